// The page's downloads (the model file, the results table), saved where the
// user chooses. A file saved over is either replaced whole or left as it
// was, and the page hears of every save that did not happen.
#pragma once

#include <webkit/webkit.h>

namespace ahp::shell {

// The session must be its view's alone: each download's dialogs go over
// the window of the view that started it.
void attachDownloads(WebKitNetworkSession* session);

}  // namespace ahp::shell
