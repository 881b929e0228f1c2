// Closing the main window (its close button, the desktop, Ctrl+Q) asks the
// page first. A page with unsaved work has the user choose: save and close,
// close without saving, or stay.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace ahp::shell {

// Call once the view is inside the window.
void guardClose(GtkWindow* window, WebKitWebView* view);

// The download service's word on a save that has ended: written, or not
// (cancelled, failed). A save the user chose in the question closes the
// window once it is written.
void saveEnded(WebKitWebView* view, bool saved);

}  // namespace ahp::shell
