// The application: checks the display and the embedded page, then opens the
// main window. Shared by the program and its tests' flavour.
#pragma once

#include <webkit/webkit.h>

namespace ahp::shell {

// Called with the main window's view once it is created (not when set-up
// failed before there was one).
using OnViewCreated = void (*)(WebKitWebView* view);

// Runs the application to its end and returns the process's exit status.
int runApplication(OnViewCreated onViewCreated = nullptr);

}  // namespace ahp::shell
