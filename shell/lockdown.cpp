#include "shell/lockdown.hpp"

#include <vector>

#include "shell/rules.hpp"

namespace ahp::shell {

namespace {

// Ctrl+Shift+I and Ctrl+Shift+D open GTK's inspector when the user has it
// enabled in their settings; that would hand the window's widgets to anyone.
gboolean swallowInspectorKeys(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                              gpointer) {
  const auto mods = state & gtk_accelerator_get_default_mod_mask();
  if (mods != (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) return FALSE;
  const guint key = gdk_keyval_to_lower(keyval);
  return key == GDK_KEY_i || key == GDK_KEY_d;
}

// WebKit has no zoom bound to Ctrl with the wheel, so the page would scroll
// instead: not what the user asked for. Consumed before the view sees it.
gboolean swallowZoomScroll(GtkEventControllerScroll* scroll, double, double, gpointer) {
  const GdkModifierType state =
      gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(scroll));
  return (state & GDK_CONTROL_MASK) != 0;
}

bool isAllowedMenuAction(WebKitContextMenuAction action) {
  switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_COPY:
    case WEBKIT_CONTEXT_MENU_ACTION_CUT:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
      return true;
    default:
      return false;
  }
}

// Keeps the editing entries; reload, back and forward would throw the model
// away. Separators go too, so none is left dangling. TRUE shows no menu.
gboolean filterContextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*,
                           gpointer) {
  std::vector<WebKitContextMenuItem*> doomed;
  for (GList* l = webkit_context_menu_get_items(menu); l; l = l->next) {
    auto* item = WEBKIT_CONTEXT_MENU_ITEM(l->data);
    if (!isAllowedMenuAction(webkit_context_menu_item_get_stock_action(item)))
      doomed.push_back(item);
  }
  // Removing drops the menu's reference, so collect first, remove after.
  for (WebKitContextMenuItem* item : doomed) webkit_context_menu_remove(menu, item);
  return webkit_context_menu_get_n_items(menu) == 0;
}

const char* requestUri(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    return webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
  }
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(navigation);
  return webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
}

// The page and its own blob: objects only. A dropped file, a link, a script
// setting location, a new window: all refused. A blob: response the view
// cannot show (the page's model file) becomes a download.
gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                      gpointer) {
  const char* uri = requestUri(decision, type);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !uri || !mayOpen(uri)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;  // the view's own decision: use, or download what it cannot show
}

// WebKit's own controllers: the pinch gesture (it zooms the page) is
// silenced, and the drop target removed so a dropped file reaches neither
// the page nor the view's loader. The view owns both; neither is recreated.
void disarmViewControllers(GtkWidget* view) {
  g_autoptr(GListModel) controllers = gtk_widget_observe_controllers(view);
  std::vector<GtkEventController*> drops;  // removing while iterating would shift the list
  for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
    g_autoptr(GtkEventController) c = GTK_EVENT_CONTROLLER(g_list_model_get_item(controllers, i));
    if (GTK_IS_GESTURE_ZOOM(c)) gtk_event_controller_set_propagation_phase(c, GTK_PHASE_NONE);
    if (GTK_IS_DROP_TARGET_ASYNC(c) || GTK_IS_DROP_TARGET(c)) drops.push_back(c);
  }
  for (GtkEventController* c : drops) gtk_widget_remove_controller(view, c);
}

}  // namespace

GObjectPtr<WebKitSettings> lockedSettings() {
  return adopt(WEBKIT_SETTINGS(g_object_new(
      WEBKIT_TYPE_SETTINGS, "enable-developer-extras", FALSE,
      "javascript-can-open-windows-automatically", FALSE, "enable-back-forward-navigation-gestures",
      FALSE, "enable-write-console-messages-to-stdout", FALSE, nullptr)));
}

void lockDown(GtkWindow* window, WebKitWebView* view) {
  // Capture phase on the window: these run before the view and before the
  // window's own key bindings. The window takes ownership of both.
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed", G_CALLBACK(swallowInspectorKeys), nullptr);
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
  GtkEventController* wheel =
      gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
  gtk_event_controller_set_propagation_phase(wheel, GTK_PHASE_CAPTURE);
  g_signal_connect(wheel, "scroll", G_CALLBACK(swallowZoomScroll), nullptr);
  gtk_widget_add_controller(GTK_WIDGET(window), wheel);

  disarmViewControllers(GTK_WIDGET(view));
  g_signal_connect(view, "context-menu", G_CALLBACK(filterContextMenu), nullptr);
  g_signal_connect(view, "decide-policy", G_CALLBACK(decidePolicy), nullptr);
}

}  // namespace ahp::shell
