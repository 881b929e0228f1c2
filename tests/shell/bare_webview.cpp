// The yardstick for start-up time: a bare WebKitGTK window of the program's
// size showing a page (the file given, else an empty page), reporting its
// first frame the way the tests' flavour of the program does ("painted
// <microseconds of the realtime clock>"), then quitting.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdio>

namespace {

gboolean reportFrame(GtkWidget*, GdkFrameClock*, gpointer app) {
  std::printf("painted %lld\n", static_cast<long long>(g_get_real_time()));
  std::fflush(stdout);
  g_application_quit(G_APPLICATION(app));
  return G_SOURCE_REMOVE;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer app) {
  if (event == WEBKIT_LOAD_FINISHED)
    gtk_widget_add_tick_callback(GTK_WIDGET(view), reportFrame, app, nullptr);
}

const char* pagePath = nullptr;

void onActivate(GtkApplication* app, gpointer) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_default_size(GTK_WINDOW(window), 1180, 820);
  GtkWidget* view = webkit_web_view_new();
  gtk_window_set_child(GTK_WINDOW(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), app);
  g_autofree char* page = nullptr;
  if (!pagePath || !g_file_get_contents(pagePath, &page, nullptr, nullptr))
    page = g_strdup("<!DOCTYPE html><title>empty</title>");
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page, nullptr);
  gtk_window_present(GTK_WINDOW(window));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) pagePath = argv[1];
  g_autoptr(GtkApplication) app = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(onActivate), nullptr);
  return g_application_run(G_APPLICATION(app), 0, nullptr);
}
