// Drags a file as a file manager does, for the drop test. Its window,
// "drag source", shows two labels: "file" carries the file named by the
// argument, "target" accepts files and proves the drag itself works.
// Prints "dropped <uri>" for a drop on its own target, "drag-cancel <reason>"
// or "drag-end" when a drag is over. Usage: drag_source <file>
#include <gtk/gtk.h>

#include <cstdio>

namespace {

GFile* dragged = nullptr;  // owned for the program's life

GdkContentProvider* offerFile(GtkDragSource*, double, double, gpointer) {
  GSList one = {dragged, nullptr};
  GdkFileList* files = gdk_file_list_new_from_list(&one);
  GdkContentProvider* provider = gdk_content_provider_new_typed(GDK_TYPE_FILE_LIST, files);
  g_boxed_free(GDK_TYPE_FILE_LIST, files);  // the provider keeps a copy
  return provider;
}

void say(const char* what, const char* detail) {
  std::printf("%s %s\n", what, detail);
  std::fflush(stdout);
}

gboolean onCancel(GtkDragSource*, GdkDrag*, GdkDragCancelReason reason, gpointer) {
  say("drag-cancel", reason == GDK_DRAG_CANCEL_NO_TARGET       ? "no-target"
                     : reason == GDK_DRAG_CANCEL_USER_CANCELLED ? "user"
                                                                 : "error");
  return FALSE;
}

void onEnd(GtkDragSource*, GdkDrag*, gboolean, gpointer) { say("drag-end", ""); }

gboolean onDrop(GtkDropTarget*, const GValue* value, double, double, gpointer) {
  GSList* files = gdk_file_list_get_files(static_cast<GdkFileList*>(g_value_get_boxed(value)));
  g_autofree char* uri = files ? g_file_get_uri(G_FILE(files->data)) : g_strdup("");
  g_slist_free(files);
  say("dropped", uri);
  return TRUE;
}

GtkWidget* box(const char* text) {
  GtkWidget* label = gtk_label_new(text);
  gtk_widget_set_size_request(label, 180, 120);
  return label;
}

void onActivate(GtkApplication* app, gpointer) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_title(GTK_WINDOW(window), "drag source");
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  GtkWidget* source = box("file");
  GtkWidget* target = box("target");
  GtkDragSource* drag = gtk_drag_source_new();
  g_signal_connect(drag, "prepare", G_CALLBACK(offerFile), nullptr);
  g_signal_connect(drag, "drag-cancel", G_CALLBACK(onCancel), nullptr);
  g_signal_connect(drag, "drag-end", G_CALLBACK(onEnd), nullptr);
  gtk_widget_add_controller(source, GTK_EVENT_CONTROLLER(drag));
  GtkDropTarget* drop = gtk_drop_target_new(GDK_TYPE_FILE_LIST, GDK_ACTION_COPY);
  g_signal_connect(drop, "drop", G_CALLBACK(onDrop), nullptr);
  gtk_widget_add_controller(target, GTK_EVENT_CONTROLLER(drop));
  gtk_box_append(GTK_BOX(row), source);
  gtk_box_append(GTK_BOX(row), target);
  gtk_window_set_child(GTK_WINDOW(window), row);
  gtk_window_present(GTK_WINDOW(window));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return std::fprintf(stderr, "usage: drag_source <file>\n"), 2;
  dragged = g_file_new_for_commandline_arg(argv[1]);
  g_autoptr(GtkApplication) app = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(onActivate), nullptr);
  return g_application_run(G_APPLICATION(app), 1, argv);
}
