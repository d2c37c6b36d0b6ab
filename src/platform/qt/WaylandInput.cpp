#include "platform/qt/WaylandInput.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <linux/input-event-codes.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/qt/WaylandLibrary.h"

namespace platform {

namespace {

struct TWaylandInput {
  const TWaylandLibrary* Library = nullptr;
  wl_display* Display = nullptr;
  wl_event_queue* Queue = nullptr;
  wl_display* OnQueue = nullptr;  // the display, its new objects on Queue
  wl_registry* Registry = nullptr;
  wl_seat* Seat = nullptr;
  wl_keyboard* Keyboard = nullptr;
  wl_pointer* Pointer = nullptr;
  bool EscapeDown = false;
  bool RightButtonDown = false;
};

TWaylandInput gInput;

const TWaylandLibrary& Wl() { return *gInput.Library; }

TWaylandInput& Input(void* data) { return *static_cast<TWaylandInput*>(data); }

void Ignore() {}

const wl_keyboard_listener kKeyboardListener = {
    .keymap = [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); },
    .enter =
        [](void* data, wl_keyboard*, uint32_t, wl_surface*, wl_array* keys) {
          const auto* first = static_cast<const uint32_t*>(keys->data);
          const auto* last = first + keys->size / sizeof(uint32_t);
          Input(data).EscapeDown = std::find(first, last, uint32_t(KEY_ESC)) != last;
        },
    .leave = [](void* data, wl_keyboard*, uint32_t, wl_surface*) { Input(data).EscapeDown = false; },
    .key =
        [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
          if (key == KEY_ESC) Input(data).EscapeDown = state == WL_KEYBOARD_KEY_STATE_PRESSED;
        },
    .modifiers = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { Ignore(); },
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) { Ignore(); },
};

bool IsOwnPopup(wl_surface* surface) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (window->type() == Qt::Popup && native->nativeResourceForWindow("surface", window) == surface) return true;
  return false;
}

// Newer versions of the library add events at the end, which a seat of
// version 5 never sends.
wl_pointer_listener MakePointerListener() {
  wl_pointer_listener listener{};
  // The pointer brings no held button along when it enters a window: a
  // button held keeps the pointer where it was pressed, and compositors that
  // let it go meanwhile do not always send its release. So the state is new
  // on such an entry, and no button stays held for ever once its release
  // went astray. Two entries are not such: into a popup of the program's
  // own, as the system menu that a right press opens takes the pointer with
  // that press still held; and into a window already gone when this queue
  // is read (late, while a long operation runs), where the pointer no
  // longer is.
  listener.enter = [](void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t, wl_fixed_t) {
    if (surface && !IsOwnPopup(surface)) Input(data).RightButtonDown = false;
  };
  listener.leave = [](void*, wl_pointer*, uint32_t, wl_surface*) { Ignore(); };
  listener.motion = [](void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) { Ignore(); };
  listener.button = [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
    if (button == BTN_RIGHT) Input(data).RightButtonDown = state == WL_POINTER_BUTTON_STATE_PRESSED;
  };
  listener.axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) { Ignore(); };
  listener.frame = [](void*, wl_pointer*) { Ignore(); };
  listener.axis_source = [](void*, wl_pointer*, uint32_t) { Ignore(); };
  listener.axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) { Ignore(); };
  listener.axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) { Ignore(); };
  return listener;
}
const wl_pointer_listener kPointerListener = MakePointerListener();

// Version 5 has every event above and no later ones.
constexpr uint32_t kSeatVersion = 5;

// Objects of old versions have no release request.
void Release(wl_keyboard* keyboard) {
  Wl().Release(keyboard, WL_KEYBOARD_RELEASE, WL_KEYBOARD_RELEASE_SINCE_VERSION);
}
void Release(wl_pointer* pointer) { Wl().Release(pointer, WL_POINTER_RELEASE, WL_POINTER_RELEASE_SINCE_VERSION); }
void Release(wl_seat* seat) { Wl().Release(seat, WL_SEAT_RELEASE, WL_SEAT_RELEASE_SINCE_VERSION); }

void SeatCapabilities(void* data, wl_seat* seat, uint32_t capabilities) {
  TWaylandInput& input = Input(data);
  const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  if (keyboard && !input.Keyboard) {
    input.Keyboard = Wl().GetKeyboard(seat);
    Wl().AddListener(input.Keyboard, &kKeyboardListener, data);
  } else if (!keyboard && input.Keyboard) {
    Release(input.Keyboard);
    input.Keyboard = nullptr;
    input.EscapeDown = false;
  }
  if (pointer && !input.Pointer) {
    input.Pointer = Wl().GetPointer(seat);
    Wl().AddListener(input.Pointer, &kPointerListener, data);
  } else if (!pointer && input.Pointer) {
    Release(input.Pointer);
    input.Pointer = nullptr;
    input.RightButtonDown = false;
  }
}

const wl_seat_listener kSeatListener = {
    .capabilities = SeatCapabilities,
    .name = [](void*, wl_seat*, const char*) { Ignore(); },
};

// The first seat is the user's.
const wl_registry_listener kRegistryListener = {
    .global =
        [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
          TWaylandInput& input = Input(data);
          const wl_interface* seatInterface = Wl().wl_seat_interface;
          if (input.Seat || std::string_view(interface) != seatInterface->name) return;
          void* seat = Wl().Bind(registry, name, seatInterface, std::min(version, kSeatVersion));
          input.Seat = static_cast<wl_seat*>(seat);
          Wl().AddListener(input.Seat, &kSeatListener, data);
        },
    .global_remove = [](void*, wl_registry*, uint32_t) { Ignore(); },
};

// Events already read from the compositor, as Qt reads them in its loop.
void DispatchQueued() {
  if (gInput.Display) Wl().wl_display_dispatch_queue_pending(gInput.Display, gInput.Queue);
}

// Reads what the compositor has sent so far, without waiting; the events of
// other queues stay where they are, for Qt.
void ReadWithoutWaiting() {
  const TWaylandLibrary& wl = Wl();
  wl_display* display = gInput.Display;
  while (wl.wl_display_prepare_read_queue(display, gInput.Queue) != 0)
    wl.wl_display_dispatch_queue_pending(display, gInput.Queue);
  wl.wl_display_flush(display);
  pollfd ready{wl.wl_display_get_fd(display), POLLIN, 0};
  if (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) wl.wl_display_read_events(display);
  else wl.wl_display_cancel_read(display);
  DispatchQueued();
}

}  // namespace

void StartWaylandInput(QObject* owner) {
  if (gInput.Display || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
  const TWaylandLibrary* wl = display ? WaylandLibrary() : nullptr;
  if (!wl) return;
  gInput.Library = wl;
  gInput.Display = display;
  gInput.Queue = wl->wl_display_create_queue(display);
  gInput.OnQueue = static_cast<wl_display*>(wl->wl_proxy_create_wrapper(display));
  wl->wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(gInput.OnQueue), gInput.Queue);
  gInput.Registry = wl->GetRegistry(gInput.OnQueue);
  wl->AddListener(gInput.Registry, &kRegistryListener, &gInput);
  wl->wl_display_flush(display);
  if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, owner, DispatchQueued);
}

void StopWaylandInput() {
  if (!gInput.Display) return;
  if (gInput.Keyboard) Release(gInput.Keyboard);
  if (gInput.Pointer) Release(gInput.Pointer);
  if (gInput.Seat) Release(gInput.Seat);
  const TWaylandLibrary& wl = Wl();
  wl.wl_proxy_destroy(reinterpret_cast<wl_proxy*>(gInput.Registry));
  wl.wl_proxy_wrapper_destroy(gInput.OnQueue);
  wl.wl_display_flush(gInput.Display);
  wl.wl_event_queue_destroy(gInput.Queue);
  gInput = TWaylandInput();
}

bool WaylandAbortKeysHeld() {
  if (!gInput.Display) return false;
  ReadWithoutWaiting();
  return gInput.EscapeDown || gInput.RightButtonDown;
}

bool WaylandEscapeHeld() {
  if (!gInput.Display) return false;
  ReadWithoutWaiting();
  return gInput.EscapeDown;
}

}  // namespace platform
