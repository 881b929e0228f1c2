// The main window: its one description, the web view filling it, and the
// page loaded into it.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

namespace ahp::shell {

inline constexpr const char* kCaption = "AHP - alat za visekriterijumsko odlucivanje";
inline constexpr const char* kIconName = "ahp-workbench";

// Why the window could not be set up. noWebView: WebKit's runtime is missing
// or the view could not be made at all.
struct SetupFailure {
  std::string message;
  bool noWebView = false;
};
using OnSetupFailed = void (*)(GtkApplication* app, const SetupFailure& failure);

// Creates, shows and focuses the window and starts loading the page. A
// failure now or before the page has loaded is reported through onFailed
// (at most once); the caller then ends the program.
WebKitWebView* createMainWindow(GtkApplication* app, OnSetupFailed onFailed);

}  // namespace ahp::shell
