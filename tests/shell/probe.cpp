#include "tests/shell/probe.hpp"

#include <cstdio>
#include <string>

namespace ahp::shell {

namespace {

void answer(const char* mark, const std::string& text) {
  std::printf("%s %s\n", mark, text.c_str());
  std::fflush(stdout);
}

gboolean reportFrame(GtkWidget*, GdkFrameClock*, gpointer) {
  std::printf("painted %lld\n", static_cast<long long>(g_get_real_time()));
  std::fflush(stdout);
  return G_SOURCE_REMOVE;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  static bool reported = false;
  if (event != WEBKIT_LOAD_FINISHED || reported) return;
  reported = true;
  gtk_widget_add_tick_callback(GTK_WIDGET(view), reportFrame, nullptr, nullptr);
}

void scriptDone(GObject* view, GAsyncResult* result, gpointer) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (!value) return answer("!", error->message);
  g_autofree char* json = jsc_value_to_json(value, 0);
  answer("=", json ? json : "undefined");
}

gboolean readCommand(GIOChannel* channel, GIOCondition, gpointer data) {
  auto* view = WEBKIT_WEB_VIEW(data);
  g_autofree char* line = nullptr;
  gsize length = 0;
  if (g_io_channel_read_line(channel, &line, &length, nullptr, nullptr) != G_IO_STATUS_NORMAL)
    return G_SOURCE_REMOVE;
  g_strchomp(line);
  const std::string command = line;
  if (command == "uri") {
    answer("=", webkit_web_view_get_uri(view) ? webkit_web_view_get_uri(view) : "");
  } else if (command == "zoom") {
    char text[64];
    g_snprintf(text, sizeof text, "[%g]", webkit_web_view_get_zoom_level(view));
    answer("=", text);
  } else if (!command.empty()) {
    webkit_web_view_evaluate_javascript(view, command.c_str(), -1, nullptr, nullptr, nullptr,
                                        scriptDone, nullptr);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

void attachProbe(WebKitWebView* view) {
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), nullptr);
  GIOChannel* in = g_io_channel_unix_new(0);
  // The watch holds the channel; the view outlives the process's last read.
  g_io_add_watch(in, GIOCondition(G_IO_IN | G_IO_HUP), readCommand, view);
  g_io_channel_unref(in);
}

}  // namespace ahp::shell
