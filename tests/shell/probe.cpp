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

// Frames the window painted since the page was shown: an idle page paints none.
int framesSincePainted = 0;

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  static bool reported = false;
  if (event != WEBKIT_LOAD_FINISHED || reported) return;
  reported = true;
  gtk_widget_add_tick_callback(GTK_WIDGET(view), reportFrame, nullptr, nullptr);
  GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(view));
  g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer) { ++framesSincePainted; }),
                   nullptr);
}

void scriptDone(GObject* view, GAsyncResult* result, gpointer) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (!value) return answer("!", error->message);
  g_autofree char* json = jsc_value_to_json(value, 0);
  answer("=", json ? json : "undefined");
}

void asyncScriptDone(GObject* view, GAsyncResult* result, gpointer) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (!value) return answer("!", error->message);
  g_autofree char* json = jsc_value_to_json(value, 0);
  answer("=", json ? json : "undefined");
}

std::string quoted(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    if (static_cast<unsigned char>(*c) < 0x20) {
      char code[8];
      g_snprintf(code, sizeof code, "\\u%04x", *c);
      out += code;
    } else {
      out += *c;
    }
  }
  return out + "\"";
}

// A button's label and its centre in the coordinates of its window's X
// window (what xdotool's --window takes).
std::string buttonJson(GtkWidget* button, GtkWidget* label) {
  GtkNative* native = gtk_widget_get_native(button);
  graphene_rect_t box;
  if (!gtk_widget_compute_bounds(button, GTK_WIDGET(native), &box)) return "";
  double dx = 0, dy = 0;
  gtk_native_get_surface_transform(native, &dx, &dy);
  char place[64];
  g_snprintf(place, sizeof place, ",\"x\":%d,\"y\":%d}",
             static_cast<int>(dx + box.origin.x + box.size.width / 2),
             static_cast<int>(dy + box.origin.y + box.size.height / 2));
  return "{\"label\":" + quoted(gtk_label_get_text(GTK_LABEL(label))) + place;
}

// The visible labels under a widget: plain texts, and buttons with the
// label each shows.
void collect(GtkWidget* widget, GtkWidget* button, std::string& texts, std::string& buttons) {
  if (!gtk_widget_get_visible(widget)) return;
  if (GTK_IS_BUTTON(widget)) button = widget;
  if (GTK_IS_LABEL(widget) && *gtk_label_get_text(GTK_LABEL(widget))) {
    std::string& list = button ? buttons : texts;
    list += (list.empty() ? "" : ",") +
            (button ? buttonJson(button, widget) : quoted(gtk_label_get_text(GTK_LABEL(widget))));
  }
  for (GtkWidget* c = gtk_widget_get_first_child(widget); c; c = gtk_widget_get_next_sibling(c))
    collect(c, button, texts, buttons);
}

// Every visible window but the view's own, with its title, texts and buttons.
std::string dialogs(WebKitWebView* view) {
  GtkRoot* main = gtk_widget_get_root(GTK_WIDGET(view));
  GListModel* toplevels = gtk_window_get_toplevels();
  std::string out;
  for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
    g_autoptr(GtkWidget) window = GTK_WIDGET(g_list_model_get_item(toplevels, i));
    if (window == GTK_WIDGET(main) || !gtk_widget_get_visible(window)) continue;
    const char* title = gtk_window_get_title(GTK_WINDOW(window));
    std::string texts, buttons;
    collect(window, nullptr, texts, buttons);
    out += (out.empty() ? "" : ",") + std::string("{\"title\":") + quoted(title ? title : "") +
           ",\"texts\":[" + texts + "],\"buttons\":[" + buttons + "]}";
  }
  return "[" + out + "]";
}

// The file the page's next print goes to ("print-to <path>"), or none: the
// page's print dialog as usual.
std::string printTarget;

// The page printed as it asked, without a dialog: to a PDF file on A4
// portrait, through GTK's file printer, as a user would choose it. A page's
// own print is synchronous (the page waits), so what prints is the page as
// its script left it when it asked.
gboolean printToFile(WebKitWebView*, WebKitPrintOperation* operation, gpointer) {
  if (printTarget.empty()) return FALSE;
  g_autoptr(GtkPrintSettings) settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, "Print to File");
  g_autofree char* uri = g_filename_to_uri(printTarget.c_str(), nullptr, nullptr);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  g_autoptr(GtkPageSetup) setup = gtk_page_setup_new();
  g_autoptr(GtkPaperSize) a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size_and_default_margins(setup, a4);
  gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_print_settings_set_paper_size(settings, a4);
  webkit_print_operation_set_print_settings(operation, settings);
  webkit_print_operation_set_page_setup(operation, setup);
  g_object_ref(operation);
  g_signal_connect(operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer) {
                     std::printf("print failed %s\n", error->message);
                     std::fflush(stdout);
                   }),
                   nullptr);
  g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation* done, gpointer) {
                     std::printf("printed\n");
                     std::fflush(stdout);
                     g_object_unref(done);
                   }),
                   nullptr);
  printTarget.clear();
  webkit_print_operation_print(operation);
  return TRUE;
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
  } else if (command == "frames") {
    answer("=", std::to_string(framesSincePainted));
  } else if (command == "dialogs") {
    answer("=", dialogs(view));
  } else if (command.rfind("print-to ", 0) == 0) {
    printTarget = command.substr(9);
    answer("=", "true");
  } else if (command.rfind("await ", 0) == 0) {
    const std::string body = "return await (" + command.substr(6) + ");";
    webkit_web_view_call_async_javascript_function(view, body.c_str(), -1, nullptr, nullptr,
                                                   nullptr, nullptr, asyncScriptDone, nullptr);
  } else if (!command.empty()) {
    webkit_web_view_evaluate_javascript(view, command.c_str(), -1, nullptr, nullptr, nullptr,
                                        scriptDone, nullptr);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

void attachProbe(WebKitWebView* view) {
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), nullptr);
  g_signal_connect(view, "print", G_CALLBACK(printToFile), nullptr);
  GIOChannel* in = g_io_channel_unix_new(0);
  // The watch holds the channel; the view outlives the process's last read.
  g_io_add_watch(in, GIOCondition(G_IO_IN | G_IO_HUP), readCommand, view);
  g_io_channel_unref(in);
}

}  // namespace ahp::shell
