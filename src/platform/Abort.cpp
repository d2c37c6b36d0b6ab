#include "platform/Abort.h"

#include <xcb/xcb.h>

#include <time.h>

#include <cstdint>
#include <optional>

#include "platform/StandIn.h"
#include "platform/qt/WaylandInput.h"
#include "platform/qt/WindowSystem.h"

namespace platform {

namespace {

constexpr uint32_t kEscapeKeysym = 0xff1b;

// The keycode that the server's keyboard map gives the Escape keysym.
std::optional<uint8_t> EscapeKeycode(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const uint8_t first = setup->min_keycode;
  const int count = setup->max_keycode - first + 1;
  auto cookie = xcb_get_keyboard_mapping(connection, first, static_cast<uint8_t>(count));
  xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(connection, cookie, nullptr);
  if (!reply) return std::nullopt;
  std::optional<uint8_t> keycode;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
  const int perCode = reply->keysyms_per_keycode;
  for (int k = 0; k < count && !keycode; ++k)
    for (int s = 0; s < perCode; ++s)
      if (syms[k * perCode + s] == kEscapeKeysym) {
        keycode = static_cast<uint8_t>(first + k);
        break;
      }
  free(reply);
  return keycode;
}

bool EscapeDown(xcb_connection_t* connection) {
  static const std::optional<uint8_t> escape = EscapeKeycode(connection);
  bool held = false;
  if (escape) {
    xcb_query_keymap_reply_t* keys = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (keys) {
      held = keys->keys[*escape / 8] & (1u << (*escape % 8));
      free(keys);
    }
  }
  return held;
}

bool XServerSaysAbort(xcb_connection_t* connection) {
  bool held = EscapeDown(connection);
  if (!held) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (pointer) {
      held = pointer->mask & XCB_BUTTON_MASK_3;
      free(pointer);
    }
  }
  return held;
}

// On X the server is asked; on Wayland the program's own input tells, since
// no client may ask for the keyboard as a whole.
bool DeviceSaysAbort() {
  if (xcb_connection_t* connection = X11Connection()) return XServerSaysAbort(connection);
  return WaylandAbortKeysHeld();
}

}  // namespace

bool AbortRequested() {
  if (TUserStandIn* standIn = ActiveStandIn()) return standIn->AskAbort();
  // Printing asks after every piece of a line and the search for every
  // record; a key is held far longer than this, so asking the server once
  // per interval is the same to the user and spares thousands of round
  // trips. The coarse clock is read from memory the kernel keeps current, in
  // a few nanoseconds, where the precise one took some 40 per cent of a
  // search's time; its few milliseconds of grain do not matter here.
  static int64_t lastAsked = -1000;  // ms; the clock starts at 0
  static bool lastAnswer = false;
  timespec clock{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &clock);
  const int64_t now = int64_t(clock.tv_sec) * 1000 + clock.tv_nsec / 1000000;
  if (now - lastAsked < 5) return lastAnswer;
  lastAsked = now;
  lastAnswer = DeviceSaysAbort();
  return lastAnswer;
}

bool EscapeKeyHeld() {
  if (xcb_connection_t* connection = X11Connection()) return EscapeDown(connection);
  return WaylandEscapeHeld();
}

}  // namespace platform
