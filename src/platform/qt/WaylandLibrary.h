#pragma once
// Inside the platform layer only: Wayland's client library, opened at run
// time when the program is on Wayland (or asks whether a compositor answers),
// so that a start on X maps none of it. Its headers give the types and the
// request numbers; the protocol's inline requests call the library by name,
// so they are made here with its functions from the table instead.

#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#define ZB_WAYLAND_FUNCTIONS(X)        \
  X(wl_display_cancel_read)            \
  X(wl_display_connect)                \
  X(wl_display_create_queue)           \
  X(wl_display_disconnect)             \
  X(wl_display_dispatch_queue_pending) \
  X(wl_display_flush)                  \
  X(wl_display_get_fd)                 \
  X(wl_display_prepare_read_queue)     \
  X(wl_display_read_events)            \
  X(wl_event_queue_destroy)            \
  X(wl_proxy_add_listener)             \
  X(wl_proxy_create_wrapper)           \
  X(wl_proxy_destroy)                  \
  X(wl_proxy_get_version)              \
  X(wl_proxy_marshal_flags)            \
  X(wl_proxy_set_queue)                \
  X(wl_proxy_wrapper_destroy)

#define ZB_WAYLAND_INTERFACES(X) \
  X(wl_keyboard_interface)       \
  X(wl_pointer_interface)        \
  X(wl_registry_interface)       \
  X(wl_seat_interface)

struct TWaylandLibrary {
#define ZB_WAYLAND_POINTER(name) decltype(&::name) name = nullptr;
  ZB_WAYLAND_FUNCTIONS(ZB_WAYLAND_POINTER)
  ZB_WAYLAND_INTERFACES(ZB_WAYLAND_POINTER)
#undef ZB_WAYLAND_POINTER

  // The protocol's requests that the program makes, as its header makes them.
  wl_registry* GetRegistry(wl_display* display) const;
  void* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t version) const;
  wl_keyboard* GetKeyboard(wl_seat* seat) const;
  wl_pointer* GetPointer(wl_seat* seat) const;
  // The release request where the object's version has it, else a plain
  // destruction of the proxy; either way the proxy is gone.
  void Release(void* object, uint32_t opcode, uint32_t sinceVersion) const;
  uint32_t Version(void* object) const;
  void AddListener(void* object, const void* listener, void* data) const;
};

namespace platform {

// The library, opened on the first call; null when it is missing or lacks
// one of the names above.
const TWaylandLibrary* WaylandLibrary();

}  // namespace platform
