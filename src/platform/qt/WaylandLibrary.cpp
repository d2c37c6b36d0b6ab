/*
 * Opens Wayland's client library at run time and sends requests through the functions found in it.
 * WaylandLibrary loads it on the first call and returns a table only if every symbol was found;
 * the methods of TWaylandLibrary rely on that and check no pointer. Each method builds its request
 * by hand from an opcode, an interface and a version.
 */
#include "platform/qt/WaylandLibrary.h"

#include <dlfcn.h>

namespace {

// The soname of Wayland's client library, as every distribution installs it.
constexpr const char* LibraryFile = "libwayland-client.so.0";

wl_proxy* Proxy(void* object) { return static_cast<wl_proxy*>(object); }

struct TLoaded {
  TWaylandLibrary Library;
  bool Complete = false;
};

TLoaded Load() {
  TLoaded loaded;
  // On Wayland Qt's platform plugin has it open already.
  void* handle = dlopen(LibraryFile, RTLD_NOW | RTLD_LOCAL);
  // The handle is not closed after success, as the table's pointers lead into the library.
  if (!handle) return loaded;
  TWaylandLibrary& l = loaded.Library;
  bool complete = true;
// The member's name is also the symbol's name, and the cast takes the member's own type, so one
// macro serves functions and interfaces. A single missing symbol makes the whole table unusable.
#define ZB_WAYLAND_RESOLVE(name)                                     \
  l.name = reinterpret_cast<decltype(l.name)>(dlsym(handle, #name)); \
  complete = complete && l.name;
  ZB_WAYLAND_FUNCTIONS(ZB_WAYLAND_RESOLVE)
  ZB_WAYLAND_INTERFACES(ZB_WAYLAND_RESOLVE)
#undef ZB_WAYLAND_RESOLVE
  loaded.Complete = complete;
  return loaded;
}

}  // namespace

namespace platform {

const TWaylandLibrary* WaylandLibrary() {
  // A failed load is remembered too and not tried again.
  static const TLoaded loaded = Load();
  return loaded.Complete ? &loaded.Library : nullptr;
}

}  // namespace platform

// The registry joins the queue of the display proxy passed in, so a wrapper set to another queue
// keeps its events there.
wl_registry* TWaylandLibrary::GetRegistry(wl_display* display) const {
  return reinterpret_cast<wl_registry*>(wl_proxy_marshal_flags(
      reinterpret_cast<wl_proxy*>(display), WL_DISPLAY_GET_REGISTRY, wl_registry_interface,
      wl_proxy_get_version(reinterpret_cast<wl_proxy*>(display)), 0, nullptr));
}

void* TWaylandLibrary::Bind(wl_registry* registry, uint32_t name, const wl_interface* interface,
                            uint32_t version) const {
  // The version goes in twice, for the local proxy and for the compositor. The last null holds the
  // place of the new object's id.
  return wl_proxy_marshal_flags(Proxy(registry), WL_REGISTRY_BIND, interface, version, 0, name, interface->name,
                                version, nullptr);
}

// The keyboard takes the seat's version, which Release compares later.
wl_keyboard* TWaylandLibrary::GetKeyboard(wl_seat* seat) const {
  return reinterpret_cast<wl_keyboard*>(wl_proxy_marshal_flags(Proxy(seat), WL_SEAT_GET_KEYBOARD,
                                                               wl_keyboard_interface, Version(seat), 0, nullptr));
}

wl_pointer* TWaylandLibrary::GetPointer(wl_seat* seat) const {
  return reinterpret_cast<wl_pointer*>(wl_proxy_marshal_flags(Proxy(seat), WL_SEAT_GET_POINTER,
                                                              wl_pointer_interface, Version(seat), 0, nullptr));
}

// Older objects are only dropped locally: on a version 4 seat a keyboard is released by request,
// as that exists since 3, but the seat, since 5, is not. The object is gone either way.
void TWaylandLibrary::Release(void* object, uint32_t opcode, uint32_t sinceVersion) const {
  if (Version(object) >= sinceVersion)
    wl_proxy_marshal_flags(Proxy(object), opcode, nullptr, Version(object), WL_MARSHAL_FLAG_DESTROY);
  else wl_proxy_destroy(Proxy(object));
}

uint32_t TWaylandLibrary::Version(void* object) const { return wl_proxy_get_version(Proxy(object)); }

// The library keeps the pointer and calls the listener's members by event number, so the structure
// must outlive the object.
void TWaylandLibrary::AddListener(void* object, const void* listener, void* data) const {
  wl_proxy_add_listener(Proxy(object), reinterpret_cast<void (**)(void)>(const_cast<void*>(listener)), data);
}
