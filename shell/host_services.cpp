#include "shell/host_services.hpp"

#include <string>
#include <vector>

#include "shell/gobject_ptr.hpp"
#include "shell/rules.hpp"

namespace ahp::shell {

namespace {

// GTK 4.8 has no GtkFileDialog; the native chooser also uses the desktop
// portal where there is one. The caller owns the returned reference and
// drops it in the response handler.
GtkFileChooserNative* newChooser(GtkWindow* parent, const char* title, GtkFileChooserAction action,
                                 const char* accept) {
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(title, parent, action, accept, "_Otkaži");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  return chooser;
}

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
      newChooser(GTK_WINDOW(window), "Učitaj model", GTK_FILE_CHOOSER_ACTION_OPEN, "_Učitaj");
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser),
                                       webkit_file_chooser_request_get_select_multiple(request));
  g_autoptr(GtkFileFilter) filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, "JSON model (*.json)");
  gtk_file_filter_add_suffix(filter, "json");  // any case: .JSON too
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
  g_signal_connect_data(
      chooser, "response", G_CALLBACK(finishOpen), g_object_ref(request),
      [](gpointer data, GClosure*) { g_object_unref(data); }, GConnectFlags{});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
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
      newChooser(GTK_WINDOW(window), "Sačuvaj model", GTK_FILE_CHOOSER_ACTION_SAVE, "_Sačuvaj");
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
  // The session is the view's alone (made for it), so every
  // download it starts comes from this window.
  g_signal_connect_object(session, "download-started", G_CALLBACK(watchDownload), window,
                          GConnectFlags{});
}

}  // namespace ahp::shell
