/* The yardstick: a bare WebKitGTK window of the same size loading an empty
 * page, with nothing of the application.
 *
 * bare-webview [URI [never]]: loads URI instead; "never" draws without
 * accelerated compositing, as the program does on a machine without a GPU.
 * A page that posts a text to the "benchResult" message handler ends the
 * program, which prints the text on stdout. */
#include <stdio.h>
#include <string.h>
#include <webkit2/webkit2.h>

static void on_result(WebKitUserContentManager* manager, WebKitJavascriptResult* result, gpointer data) {
  (void)manager;
  (void)data;
  char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  printf("%s\n", text);
  fflush(stdout);
  g_free(text);
  gtk_main_quit();
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare-webview");
  gtk_window_set_default_size(GTK_WINDOW(window), 1240, 800);
  GtkWidget* view = webkit_web_view_new();
  if (argc > 2 && strcmp(argv[2], "never") == 0) {
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  if (argc > 1) {  // the empty page stays as bare as it was
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(view));
    g_signal_connect(content, "script-message-received::benchResult", G_CALLBACK(on_result), NULL);
    webkit_user_content_manager_register_script_message_handler(content, "benchResult");
  }
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argc > 1 ? argv[1] : "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
