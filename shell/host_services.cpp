#include "shell/host_services.hpp"

#include <string>
#include <vector>

#include "shell/dialogs.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/rules.hpp"

namespace ahp::shell {

namespace {

// ---- the file input of "Učitaj model" ----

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

// The view's own chooser offers every file; the input accepts ".json" only.
gboolean pickFile(WebKitWebView*, WebKitFileChooserRequest* request, gpointer window) {
  GtkFileChooserNative* chooser =
      newFileChooser(GTK_WINDOW(window), "Učitaj model", GTK_FILE_CHOOSER_ACTION_OPEN, "_Učitaj",
                     "JSON model (*.json)", "json");
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser),
                                       webkit_file_chooser_request_get_select_multiple(request));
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

// ---- downloads: the model file of "Sačuvaj model" ----

void finishSave(GtkNativeDialog* dialog, int response, gpointer data) {
  auto* download = WEBKIT_DOWNLOAD(data);
  g_autoptr(GFile) file = response == GTK_RESPONSE_ACCEPT
                              ? gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog))
                              : nullptr;
  g_autofree char* path = file ? g_file_get_path(file) : nullptr;
  if (path) {
    // The dialog has asked before replacing a file; WebKit would otherwise
    // refuse to write over it.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, path);
  } else {
    webkit_download_cancel(download);
  }
  g_object_unref(dialog);
}

// The folder the dialog opens in: the user's downloads folder when it exists.
GObjectPtr<GFile> downloadFolder() {
  const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (!dir || !g_file_test(dir, G_FILE_TEST_IS_DIR)) dir = g_get_home_dir();
  return adopt(g_file_new_for_path(dir));
}

// Left alone, WebKit saves silently into the downloads folder and refuses or
// renames on a second save; the user is asked instead. Answered later: WebKit
// holds the download until a destination is set or it is cancelled.
gboolean chooseDestination(WebKitDownload* download, const char* suggested, gpointer window) {
  GtkFileChooserNative* chooser =
      newFileChooser(GTK_WINDOW(window), "Sačuvaj model", GTK_FILE_CHOOSER_ACTION_SAVE, "_Sačuvaj",
                     "JSON model (*.json)", "json");
  GObjectPtr<GFile> folder = downloadFolder();
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder.get(), nullptr);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser),
                                    downloadName(suggested ? suggested : "").c_str());
  g_signal_connect_data(
      chooser, "response", G_CALLBACK(finishSave), g_object_ref(download),
      [](gpointer data, GClosure*) { g_object_unref(data); }, GConnectFlags{});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  return TRUE;
}

void watchDownload(WebKitNetworkSession*, WebKitDownload* download, gpointer window) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(chooseDestination), window);
}

}  // namespace

void attachHostServices(GtkWindow* window, WebKitWebView* view, WebKitNetworkSession* session) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(pickFile), window);
  g_signal_connect(view, "script-dialog", G_CALLBACK(showAlert), window);
  // The session is the view's alone (made for it), so every
  // download it starts comes from this window.
  g_signal_connect_object(session, "download-started", G_CALLBACK(watchDownload), window,
                          GConnectFlags{});
}

}  // namespace ahp::shell
