// For the tests' flavour of the program only (never installed): scripts the
// page from standard input and reports when the page was first shown.
#pragma once

#include <webkit/webkit.h>

namespace ahp::shell {

// After the page's load has finished, prints "painted <microseconds of the
// realtime clock>" at the next frame. Then, per line read from standard input:
// "uri" prints the view's address, "zoom" its zoom level and magnification (as
// a JSON array), "frames" how many frames the window painted since the page was
// shown, "dialogs" every other visible window (an array of {title, texts,
// buttons: [{label, x, y}]}, a button's x and y its centre in its window),
// "print-to <path>" sends the page's next print to that PDF file without a
// dialog (A4 portrait; "printed" is printed once the file is written, "print
// failed <message>" if it is not), "await <expression>" the expression's value
// once its promise has settled, anything else is run as script in the page and
// its result printed as JSON. Each answer is one line starting with "= ",
// or "! " and a message for an error.
void attachProbe(WebKitWebView* view);

}  // namespace ahp::shell
