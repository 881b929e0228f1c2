// The program's dialogs over the main window (its file choosers, messages,
// the question before closing), and the rule that no dialog outlives that
// window's close.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace ahp::shell {

inline constexpr const char* kAppName = "AHP Workbench";

// Answers of the question before closing; any other answer (Escape, the
// box closed) is "Otkaži".
inline constexpr int kCloseSave = 1;
inline constexpr int kCloseDiscard = 2;

// Shows a modal box with `text`, `detail` below it (none when empty) and one
// button, "U redu". It destroys itself once answered; handlers the caller
// connects to its "response" run first.
GtkDialog* showMessage(GtkWindow* parent, const std::string& text, const std::string& detail);

// Shows the modal question whether to save before closing: "Sačuvaj"
// (kCloseSave), "Zatvori bez čuvanja" (kCloseDiscard), "Otkaži". It destroys
// itself once answered, after the caller's "response" handlers.
GtkDialog* askBeforeClosing(GtkWindow* parent);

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
