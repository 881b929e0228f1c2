#include "shell/window.hpp"

#include <glib/gstdio.h>

#include <string>

#include "shell/close_guard.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/host_services.hpp"
#include "shell/lockdown.hpp"
#include "shell/page_scheme.hpp"
#include "shell/rules.hpp"
#include "shell/slots.hpp"

namespace ahp::shell {

namespace {

constexpr int kWidth = 1180, kHeight = 820;
constexpr int kMinWidth = 900, kMinHeight = 650;

// Start-up is settled once the page has loaded or a failure was reported;
// what happens after that is the view's to show. Owned by the view (freed
// with it through its data's destroy notify).
struct Startup {
  OnSetupFailed onFailed;
  bool settled = false;
};

bool fail(WebKitWebView* view, Startup* startup, const std::string& message) {
  if (startup->settled) return false;
  startup->settled = true;
  GtkWindow* window = GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view)));
  startup->onFailed(gtk_window_get_application(window), {message, false});
  return true;
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer startup) {
  if (event == WEBKIT_LOAD_FINISHED) static_cast<Startup*>(startup)->settled = true;
}

// Only the page's own load can fail before start-up is settled: every other
// navigation is refused before it starts.
gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent, const char* uri, GError* error,
                      gpointer startup) {
  return fail(view, static_cast<Startup*>(startup), std::string(uri) + ": " + error->message);
}

void onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason,
                            gpointer startup) {
  fail(view, static_cast<Startup*>(startup),
       "the web content process ended before the page was shown");
}

// WebKit starts its web and network processes from its own folder and
// aborts when it cannot (g_error in its process launcher), too late for a
// message. Their presence is checked first, so a broken or partial
// installation gets the error box instead of a crash.
bool hasWebViewRuntime(std::string& missing) {
  for (const char* helper : {"WebKitWebProcess", "WebKitNetworkProcess"}) {
    g_autofree char* path = g_build_filename(AHP_WEBKIT_HELPERS, helper, nullptr);
    if (!g_file_test(path, G_FILE_TEST_IS_REGULAR) ||
        !g_file_test(path, G_FILE_TEST_IS_EXECUTABLE)) {
      missing = path;
      return false;
    }
  }
  return true;
}

// Persistent, so the page's localStorage (its recovery copy of the model)
// outlives the process, even a killed one. WebKit keeps in the data folder
// only what it must: storage/ (a salt and, per origin, the LocalStorage
// database) and mediakeys/ (a salt it creates for every persistent session;
// no setting turns it off). Tracking prevention and stored credentials
// (the keyring) are off: the page talks to no site. Caches go to the user's
// cache folder; with nothing cached (see newView) what WebKit leaves there is
// its cache's version stamp, the network stack's empty HSTS list and the
// Cache API's salt.
// The folders are this copy's slot (slots.hpp): copies running at once keep
// their storage apart.
GObjectPtr<WebKitNetworkSession> persistentSession() {
  const Slot slot = takeSlot(g_get_user_data_dir(), g_get_user_cache_dir());
  auto session = adopt(webkit_network_session_new(slot.data.c_str(), slot.cache.c_str()));
  webkit_network_session_set_itp_enabled(session.get(), FALSE);
  webkit_network_session_set_persistent_credential_storage_enabled(session.get(), FALSE);
  return session;
}

WebKitWebView* newView() {
  // A context of its own, so the page's scheme is in place before its first
  // load. The page is served from memory: there is nothing worth caching.
  g_autoptr(WebKitWebContext) context = webkit_web_context_new();
  registerPageScheme(context);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  GObjectPtr<WebKitNetworkSession> session = persistentSession();
  GObjectPtr<WebKitSettings> settings = lockedSettings();
  // The view keeps its own references to all three.
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                      "network-session", session.get(), "settings", settings.get(),
                                      nullptr));
}

}  // namespace

WebKitWebView* createMainWindow(GtkApplication* app, OnSetupFailed onFailed) {
  GtkWidget* widget = gtk_application_window_new(app);  // owned by GTK's toplevel list
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_widget_set_name(widget, "main");
  gtk_window_set_title(window, kCaption);
  gtk_window_set_icon_name(window, kIconName);
  gtk_window_set_default_size(window, kWidth, kHeight);

  std::string missing;
  WebKitWebView* view = hasWebViewRuntime(missing) ? newView() : nullptr;
  if (!view) {
    gtk_window_destroy(window);
    onFailed(app, {missing.empty() ? "the web view could not be created"
                                   : "the web view runtime is missing: " + missing + " not found",
                   true});
    return nullptr;
  }
  // The minimum belongs on the view: the window's size then includes it and
  // whatever frame the desktop draws, and the client area stays at least this.
  gtk_widget_set_size_request(GTK_WIDGET(view), kMinWidth, kMinHeight);
  gtk_window_set_child(window, GTK_WIDGET(view));  // the window takes the floating ref

  auto* startup = new Startup{onFailed};
  g_object_set_data_full(G_OBJECT(view), "ahp-startup", startup,
                         [](gpointer p) { delete static_cast<Startup*>(p); });
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), startup);
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), startup);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), startup);
  lockDown(window, view);
  guardClose(window, view);
  attachHostServices(window, view, webkit_web_view_get_network_session(view));

  webkit_web_view_load_uri(view, std::string(kPageUri).c_str());
  gtk_window_present(window);
  return view;
}

}  // namespace ahp::shell
