// Two-finger swipe through the page's history, where the machine can swipe.
#pragma once

#include <webkit2/webkit2.h>

#include <span>

// Whether a display with these pointing devices can make a swipe: a touchpad
// or a touchscreen can, a mouse or a pen cannot.
bool can_swipe_with(std::span<const GdkInputSource> sources);

// Turns on swipe navigation in `web_view` while its display has a device that
// can swipe, following devices plugged in or out. With the gestures on, the
// engine keeps a picture of every page left (the size of the view, one for
// each page in the history) to show during a swipe; where no swipe can
// happen that memory is spent for nothing.
void enable_swipe_navigation(WebKitWebView* web_view);
