// The embedded page, served from memory under the private scheme ahp:.
#pragma once

#include <webkit/webkit.h>

namespace ahp::shell {

// True when the executable carries the page; *error says why not otherwise.
bool hasEmbeddedPage(GError** error);

// Must run before the context's first load: WebKit looks a scheme up when
// the request starts, and an unknown scheme fails the load.
void registerPageScheme(WebKitWebContext* context);

}  // namespace ahp::shell
