#include "shell/dialogs.hpp"

#include <vector>

#include "shell/gobject_ptr.hpp"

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

// A close sent by the desktop reaches GTK as an event of the window's
// surface. GTK drops it while a modal dialog holds the input (the dialog's
// grab), so the main window and its dialog would both stay. The dialogs are
// dismissed first, which ends the grab, and GTK then delivers the close as
// usual. An emission hook, because GTK's own handler of the surface's events
// is connected before any of ours can be, and it ends the emission.
gboolean beforeSurfaceEvent(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
  auto* event = static_cast<GdkEvent*>(g_value_peek_pointer(&params[1]));
  if (gdk_event_get_event_type(event) != GDK_DELETE) return TRUE;
  GtkNative* target = gtk_native_get_for_surface(gdk_event_get_surface(event));
  if (GTK_IS_APPLICATION_WINDOW(target)) dismissDialogs(GTK_WINDOW(target));
  return TRUE;  // stays installed
}

}  // namespace

GtkDialog* showMessage(GtkWindow* parent, const std::string& text, const std::string& detail) {
  GtkDialog* box = newBox(parent, GTK_MESSAGE_INFO, text, detail);
  gtk_dialog_add_button(box, "U redu", GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(box, GTK_RESPONSE_OK);
  gtk_window_present(GTK_WINDOW(box));
  return box;
}

GtkDialog* askBeforeClosing(GtkWindow* parent) {
  GtkDialog* box = newBox(parent, GTK_MESSAGE_QUESTION, "Model ima nesačuvane izmene.",
                          "Ako zatvorite bez čuvanja, izmene će biti izgubljene.");
  gtk_dialog_add_button(box, "_Zatvori bez čuvanja", kCloseDiscard);
  gtk_dialog_add_button(box, "_Otkaži", GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(box, "_Sačuvaj", kCloseSave);
  gtk_dialog_set_default_response(box, kCloseSave);
  // The desktop's colours for the safe choice and the one that loses work.
  gtk_widget_add_css_class(gtk_dialog_get_widget_for_response(box, kCloseSave), "suggested-action");
  gtk_widget_add_css_class(gtk_dialog_get_widget_for_response(box, kCloseDiscard),
                           "destructive-action");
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

void dismissDialogs(GtkWindow* window) {
  GListModel* toplevels = gtk_window_get_toplevels();  // GTK's list; items come with a ref
  std::vector<GObjectPtr<GtkWindow>> dialogs;          // copied: answering one changes the list
  for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
    auto other = adopt(GTK_WINDOW(g_list_model_get_item(toplevels, i)));
    if (other.get() != window && GTK_IS_DIALOG(other.get())) dialogs.push_back(std::move(other));
  }
  // One answered is hidden or gone, perhaps with others (a file chooser's
  // question whether to replace); none is answered twice.
  for (const auto& dialog : dialogs)
    if (gtk_widget_get_visible(GTK_WIDGET(dialog.get())))
      gtk_dialog_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_CANCEL);
}

void dismissDialogsOnDesktopClose() {
  // The surface's class holds the signal; it is set up with the first
  // surface, unless referenced before. Kept for the process's life.
  g_type_class_ref(GDK_TYPE_SURFACE);
  g_signal_add_emission_hook(g_signal_lookup("event", GDK_TYPE_SURFACE), 0, beforeSurfaceEvent,
                             nullptr, nullptr);
}

}  // namespace ahp::shell
