// The program's dialogs over the main window: its file choosers and its
// message box.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace ahp::shell {

inline constexpr const char* kAppName = "AHP Workbench";

// Shows a modal box with `text`, `detail` below it (none when empty) and one
// button, "U redu". It destroys itself once answered; handlers the caller
// connects to its "response" run first.
GtkDialog* showMessage(GtkWindow* parent, const std::string& text, const std::string& detail);

// A modal file chooser offering files with one extension. GTK 4.8 has no
// GtkFileDialog; the native chooser also uses the desktop's portal where
// there is one. The caller owns the returned reference and drops it once
// the chooser has answered.
GtkFileChooserNative* newFileChooser(GtkWindow* parent, const char* title,
                                     GtkFileChooserAction action, const char* accept,
                                     const char* filterName, const char* suffix);

}  // namespace ahp::shell
