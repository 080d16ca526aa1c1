// Owning handles for GLib and GObject references, so none can leak and none
// is freed by hand. `release()` only where GLib takes the reference over.
#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

namespace shell {

// Frees a pointer with the GLib function that owns its kind.
template <typename T, auto Free>
struct GFreeWith {
  void operator()(T* pointer) const {
    if (pointer) Free(pointer);
  }
};

// One owned GLib value of a kind that has its own free function.
template <typename T, auto Free>
using GHandle = std::unique_ptr<T, GFreeWith<T, Free>>;

// Holds one reference to a GObject.
template <typename T>
using GRef = GHandle<T, g_object_unref>;

// Takes over a reference the caller already owns (a "transfer full" return).
template <typename T>
GRef<T> adopt(T* object) {
  return GRef<T>(object);
}

// Adds a reference of our own to a borrowed ("transfer none") object.
template <typename T>
GRef<T> retain(T* object) {
  return GRef<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

// A GObject that starts with a floating reference (a new widget): makes the
// reference ours.
template <typename T>
GRef<T> adopt_floating(T* object) {
  return GRef<T>(object ? static_cast<T*>(g_object_ref_sink(object)) : nullptr);
}

using GErrorPtr = GHandle<GError, g_error_free>;
using GCharPtr = GHandle<gchar, g_free>;
using GBytesPtr = GHandle<GBytes, g_bytes_unref>;
using GVariantPtr = GHandle<GVariant, g_variant_unref>;
using GVariantIterPtr = GHandle<GVariantIter, g_variant_iter_free>;
using GUriPtr = GHandle<GUri, g_uri_unref>;
using GSourcePtr = GHandle<GSource, g_source_unref>;
using GMainContextPtr = GHandle<GMainContext, g_main_context_unref>;

// A C++ value handed to GLib as callback data: GLib owns it until the
// callback takes it back with `take_callback_data`, or until GLib's destroy
// notify (`free_callback_data`) drops it.
template <typename T>
gpointer give_callback_data(T value) {
  return std::make_unique<T>(std::move(value)).release();
}

template <typename T>
std::unique_ptr<T> take_callback_data(gpointer data) {
  return std::unique_ptr<T>(static_cast<T*>(data));
}

template <typename T>
void free_callback_data(gpointer data) {
  take_callback_data<T>(data);
}

}  // namespace shell
