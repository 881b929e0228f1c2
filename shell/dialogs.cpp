#include "shell/dialogs.hpp"

namespace ahp::shell {

namespace {

// Modal over its parent and destroyed with it. GTK 4.8 has no GtkAlertDialog.
GtkDialog* newBox(GtkWindow* parent, GtkMessageType type, const std::string& text,
                  const std::string& detail) {
  GtkWidget* box = gtk_message_dialog_new(
      parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
      GTK_BUTTONS_NONE, "%s", text.c_str());
  if (!detail.empty())
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", detail.c_str());
  gtk_window_set_title(GTK_WINDOW(box), kAppName);
  // Connected after, so the caller's handlers still find the box whole.
  g_signal_connect_after(
      box, "response",
      G_CALLBACK(+[](GtkDialog* d, int, gpointer) { gtk_window_destroy(GTK_WINDOW(d)); }), nullptr);
  return GTK_DIALOG(box);
}

}  // namespace

GtkDialog* showMessage(GtkWindow* parent, const std::string& text, const std::string& detail) {
  GtkDialog* box = newBox(parent, GTK_MESSAGE_INFO, text, detail);
  gtk_dialog_add_button(box, "U redu", GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(box, GTK_RESPONSE_OK);
  gtk_window_present(GTK_WINDOW(box));
  return box;
}

GtkFileChooserNative* newFileChooser(GtkWindow* parent, const char* title,
                                     GtkFileChooserAction action, const char* accept,
                                     const char* filterName, const char* suffix) {
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(title, parent, action, accept, "_Otkaži");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  g_autoptr(GtkFileFilter) filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, filterName);
  gtk_file_filter_add_suffix(filter, suffix);  // any case: .JSON too
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
  return chooser;
}

}  // namespace ahp::shell
