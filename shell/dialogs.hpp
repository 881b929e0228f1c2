// The program's dialogs over the main window (its file choosers and its
// message box), and the rule that no dialog outlives that window's close.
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

// Cancels every dialog that is open beside `window`: file choosers, the
// print dialog, the program's own boxes. Each one's owner gets its answer
// ("cancel") as if the user had given it.
void dismissDialogs(GtkWindow* window);

// From now on a close of a main window by the desktop first dismisses its
// dialogs, as above. Call once, before the first window is shown.
void dismissDialogsOnDesktopClose();

}  // namespace ahp::shell
