// The services the page takes from its host through standard web calls:
// the file input's open dialog (offering model files), the save dialog for
// downloads (see downloads.hpp), and the message box (alert). Printing is
// the view's own.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace ahp::shell {

// The window is the dialogs' parent. The session is where downloads start;
// it is the view's alone (made for it), so every download comes from it.
void attachHostServices(GtkWindow* window, WebKitWebView* view, WebKitNetworkSession* session);

}  // namespace ahp::shell
