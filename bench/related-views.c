/* Whether a second web view can share the first one's web process, and
 * what that saves: a window with one web view, then a second window whose
 * view is either related to the first (WebKitGTK then puts both pages in
 * one web process) or not. Prints "one" once the first page has loaded and
 * "two" once the second has; the caller measures the memory in between.
 * Usage: related-views related|separate */
#include <stdio.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char* kPage =
    "<!doctype html><html><body style='background:#f6f5f2'><script>"
    "document.body.append(String(Array.from({length: 2000}, (_, i) => i).reduce((a, b) => a + b)));"
    "</script></body></html>";

static gboolean related;
static WebKitWebView* first;

static GtkWidget* window_with(WebKitWebView* view, const char* title) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), title);
  gtk_window_set_default_size(GTK_WINDOW(window), 356, 236);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
  return window;
}

static void on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer label) {
  (void)view;
  if (event != WEBKIT_LOAD_FINISHED) return;
  printf("%s\n", (const char*)label);
  fflush(stdout);
}

/* A line on standard input asks for the second window. */
static gboolean on_input(GIOChannel* channel, GIOCondition condition, gpointer data) {
  (void)condition;
  (void)data;
  gchar* line = NULL;
  if (g_io_channel_read_line(channel, &line, NULL, NULL, NULL) != G_IO_STATUS_NORMAL) return G_SOURCE_REMOVE;
  g_free(line);
  WebKitWebView* second =
      related ? WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(first)) : WEBKIT_WEB_VIEW(webkit_web_view_new());
  g_signal_connect(second, "load-changed", G_CALLBACK(on_load), "two");
  window_with(second, "second");
  webkit_web_view_load_html(second, kPage, "app://localhost/");
  return G_SOURCE_CONTINUE;
}

int main(int argc, char** argv) {
  if (argc != 2 || (strcmp(argv[1], "related") && strcmp(argv[1], "separate"))) {
    fprintf(stderr, "usage: related-views related|separate\n");
    return 2;
  }
  related = strcmp(argv[1], "related") == 0;
  gtk_init(&argc, &argv);
  first = WEBKIT_WEB_VIEW(webkit_web_view_new());
  g_signal_connect(first, "load-changed", G_CALLBACK(on_load), "one");
  g_signal_connect(window_with(first, "first"), "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_html(first, kPage, "app://localhost/");
  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, G_IO_IN | G_IO_HUP, on_input, NULL);
  gtk_main();
  return 0;
}
