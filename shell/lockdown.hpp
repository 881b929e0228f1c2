// What keeps the page the page: no zoom, no developer tools or inspector, no
// navigation away from it, no new windows, no dropped files, and a context
// menu with the editing entries only.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "shell/gobject_ptr.hpp"

namespace ahp::shell {

// Settings to construct the view with (a view's settings are read at
// construction; some, developer extras among them, act on creation only).
GObjectPtr<WebKitSettings> lockedSettings();

// Call once the view is inside the window: the key controller goes on the
// window so it sees keys before the view and GTK's own window bindings.
void lockDown(GtkWindow* window, WebKitWebView* view);

}  // namespace ahp::shell
