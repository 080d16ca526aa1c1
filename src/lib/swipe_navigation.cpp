#include "swipe_navigation.h"

#include <algorithm>
#include <vector>

#include "shell/gobject_ref.h"

namespace {

// The sources of the seat's pointing devices, less `leaving` (a device being
// unplugged may still be listed while its signal runs).
std::vector<GdkInputSource> pointing_sources(GdkSeat* seat, GdkDevice* leaving) {
  std::vector<GdkInputSource> sources;
  // The list is ours, the devices in it the seat's.
  shell::GHandle<GList, g_list_free> devices(gdk_seat_get_slaves(seat, GDK_SEAT_CAPABILITY_ALL_POINTING));
  for (GList* item = devices.get(); item; item = item->next) {
    auto* device = static_cast<GdkDevice*>(item->data);
    if (device != leaving) sources.push_back(gdk_device_get_source(device));
  }
  return sources;
}

void follow_seat(WebKitWebView* web_view, GdkSeat* seat, GdkDevice* leaving) {
  webkit_settings_set_enable_back_forward_navigation_gestures(webkit_web_view_get_settings(web_view),
                                                              can_swipe_with(pointing_sources(seat, leaving)));
}

void on_device_added(GdkSeat* seat, GdkDevice*, gpointer web_view) {
  follow_seat(WEBKIT_WEB_VIEW(web_view), seat, nullptr);
}

void on_device_removed(GdkSeat* seat, GdkDevice* device, gpointer web_view) {
  follow_seat(WEBKIT_WEB_VIEW(web_view), seat, device);
}

}  // namespace

bool can_swipe_with(std::span<const GdkInputSource> sources) {
  return std::ranges::any_of(
      sources, [](GdkInputSource source) { return source == GDK_SOURCE_TOUCHPAD || source == GDK_SOURCE_TOUCHSCREEN; });
}

void enable_swipe_navigation(WebKitWebView* web_view) {
  if (!web_view) return;
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(web_view)));
  if (!seat) return;
  follow_seat(web_view, seat, nullptr);
  // Both handlers go with the view.
  g_signal_connect_object(seat, "device-added", G_CALLBACK(on_device_added), web_view, G_CONNECT_DEFAULT);
  g_signal_connect_object(seat, "device-removed", G_CALLBACK(on_device_removed), web_view, G_CONNECT_DEFAULT);
}
