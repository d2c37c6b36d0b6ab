/*
 * Stands in for a program's window by overriding the TWindow hooks, each of which adds to a public
 * counter or list. The constructor only fills in Attr and the client size, so a test can still
 * change them before Create(). The test then pumps messages and compares the lists, while Painter,
 * AnsweredCommands and AllowClose steer what the hooks do or answer.
 */
#pragma once
// A window for platform tests: records its hooks and paints what the test
// gives it.

#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Window.h"

class TTestWindow : public TWindow {
 public:
  explicit TTestWindow(int clientWidth = 240, int clientHeight = 160, unsigned style = WS_OVERLAPPED | WS_VISIBLE)
      : TWindow(nullptr, "Test") {
    Attr.Style = style;
    SetClientSize(clientWidth, clientHeight);
  }

  std::function<void(TDC&)> Painter;
  int Paints = 0;
  std::vector<uint16_t> Commands;
  std::vector<std::pair<int, uint16_t>> Notifications;
  std::vector<bool> Activations;
  std::vector<bool> ReturnsFromOutsideSeen;  // at each activation
  std::vector<uint16_t> AnsweredCommands;
  std::vector<uint16_t> Keys;
  std::vector<int> VScrolls;  // the codes
  bool AllowClose = true;
  int DestroyedCalls = 0;

  void Paint(TDC& dc) override {
    ++Paints;
    if (Painter) Painter(dc);
  }
  void Command(uint16_t id) override { Commands.push_back(id); }
  bool AnswersCommand(uint16_t id) const override {
    for (uint16_t answered : AnsweredCommands)
      if (answered == id) return true;
    return false;
  }
  void Notify(int id, uint16_t code) override { Notifications.emplace_back(id, code); }
  void Activate(bool active, bool) override {
    Activations.push_back(active);
    // ReturnsFromOutside() is asked inside the hook, for this activation. Deactivations add
    // nothing here, so this list can be shorter than Activations.
    if (active) ReturnsFromOutsideSeen.push_back(ReturnsFromOutside());
  }
  void KeyDown(uint16_t vk) override { Keys.push_back(vk); }
  void VScroll(int code, int) override { VScrolls.push_back(code); }
  bool CanClose() override { return AllowClose; }
  void Destroyed() override { ++DestroyedCalls; }
};
