#include "shell/host_services.hpp"

#include <string>
#include <vector>

#include "shell/dialogs.hpp"
#include "shell/downloads.hpp"

namespace ahp::shell {

namespace {

// ---- the file inputs: "Učitaj model", and the group step's members ----

void finishOpen(GtkNativeDialog* dialog, int response, gpointer data) {
  auto* request = WEBKIT_FILE_CHOOSER_REQUEST(data);
  std::vector<std::string> paths;
  if (response == GTK_RESPONSE_ACCEPT) {
    g_autoptr(GListModel) files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(dialog));
    for (guint i = 0; i < g_list_model_get_n_items(files); ++i) {
      g_autoptr(GFile) file = G_FILE(g_list_model_get_item(files, i));
      g_autofree char* path = g_file_get_path(file);
      if (path) paths.emplace_back(path);
    }
  }
  if (paths.empty()) {
    // As in a browser, a cancelled dialog raises no change event in the page.
    webkit_file_chooser_request_cancel(request);
  } else {
    std::vector<const char*> list;
    for (const std::string& p : paths) list.push_back(p.c_str());
    list.push_back(nullptr);
    webkit_file_chooser_request_select_files(request, list.data());
  }
  // The dialog was created in pickFile and is ours to drop; with it goes the
  // closure holding the request.
  g_object_unref(dialog);
}

// The view's own chooser offers every file; the inputs accept ".json" only.
// An input that takes several files (the group's members) gets a chooser
// that selects several.
gboolean pickFile(WebKitWebView*, WebKitFileChooserRequest* request, gpointer window) {
  const bool several = webkit_file_chooser_request_get_select_multiple(request);
  GtkFileChooserNative* chooser =
      newFileChooser(GTK_WINDOW(window), several ? "Učitaj modele" : "Učitaj model",
                     GTK_FILE_CHOOSER_ACTION_OPEN, "_Učitaj", "JSON model (*.json)", "json");
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), several);
  g_signal_connect_data(
      chooser, "response", G_CALLBACK(finishOpen), g_object_ref(request),
      [](gpointer data, GClosure*) { g_object_unref(data); }, GConnectFlags{});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  return TRUE;
}

// ---- the page's message box (alert) ----

// The program's own box instead of WebKit's (titled with the page's address,
// its button in English). The page's script waits until the box is answered.
gboolean showAlert(WebKitWebView*, WebKitScriptDialog* dialog, gpointer window) {
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_ALERT) return FALSE;
  GtkDialog* box = showMessage(GTK_WINDOW(window), webkit_script_dialog_get_message(dialog), "");
  g_signal_connect_data(
      box, "response", G_CALLBACK(+[](GtkDialog*, int, gpointer d) {
        webkit_script_dialog_close(static_cast<WebKitScriptDialog*>(d));
      }),
      webkit_script_dialog_ref(dialog),
      [](gpointer d, GClosure*) {
        webkit_script_dialog_unref(static_cast<WebKitScriptDialog*>(d));
      },
      GConnectFlags{});
  return TRUE;
}

}  // namespace

void attachHostServices(GtkWindow* window, WebKitWebView* view, WebKitNetworkSession* session) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(pickFile), window);
  g_signal_connect(view, "script-dialog", G_CALLBACK(showAlert), window);
  attachDownloads(session);
}

}  // namespace ahp::shell
