// A window with controls and drawings, to look at on a real display:
//   platform_demo [--dialog] [--box] [--abort] [--capture FILE]
// --capture writes the client area to FILE after the first paint and ends;
// --abort reports AbortRequested() for five seconds; commands and
// notifications are printed as they come.
#include <chrono>
#include <cstdio>
#include <thread>
#include <cstring>
#include <string>

#include "platform/Abort.h"
#include "platform/Application.h"
#include "base/Charset.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace {

// Each row gives kind, id, text, position and size, then the style; -1 is the id of controls that
// the program need not tell apart. CS_GROUP starts a new group, so the radio buttons 510 and 520
// exclude each other, and 530 and 540 do so separately.
constexpr TControlTemplate kControls[] = {
    {TControlKind::DefPushButton, 1, "&Sortieren", 112, 9, 48, 13},
    {TControlKind::PushButton, 2, "&Abbrechen", 112, 25, 48, 13},
    {TControlKind::CheckBox, 550, "&Groß-/Kleinschreibung", 10, 7, 83, 13},
    {TControlKind::CheckBox, 560, "&lexikografisch (Sprache)", 10, 20, 91, 12},
    {TControlKind::RadioButton, 510, "&Quicksort", 110, 62, 45, 10, CS_GROUP},
    {TControlKind::RadioButton, 520, "&Heapsort", 110, 74, 45, 9},
    {TControlKind::RadioButton, 530, "au&fsteigend", 107, 109, 48, 10, CS_GROUP},
    {TControlKind::RadioButton, 540, "a&bsteigend", 107, 120, 49, 10},
    {TControlKind::GroupBox, -1, "Methode", 102, 48, 57, 40, CS_GROUP},
    {TControlKind::GroupBox, -1, "Richtung", 102, 95, 57, 40},
    {TControlKind::Static, -1, "Datei&name:", 10, 40, 40, 10},
    {TControlKind::Edit, 100, "", 10, 52, 85, 12, ES_AUTOHSCROLL | ES_BORDER},
    {TControlKind::ListBox, 102, "", 10, 68, 85, 60, LBS_STANDARD},
    {TControlKind::BlackFrame, -1, "", 8, 36, 89, 95},
};
constexpr TDialogTemplate kDialog{"DEMO_BOX", "Datensätze sortieren", 77, 47, 168, 143, DS_SYSMENU, kControls};

// The constructor places the controls and Paint() draws frames and shadows around them from the
// same numbers. Whoever moves a control has to move its drawing too.
class TDemoWindow : public TWindow {
 public:
  explicit TDemoWindow(const char* capture)
      : TWindow(nullptr, base::Ansi("Zettlbox v1.3  -  [Demo]")), Capture(capture) {
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 640;
    Attr.H = 480;
    Attr.Style = WS_OVERLAPPED | WS_MINIMIZEBOX | WS_VISIBLE;
    new TStatic(this, -1, "3/120 (15)", 14, 91, 129, 16, TTextAlign::Center);
    new TStatic(this, -1, "Gesamtmenge", 14, 109, 129, 16, TTextAlign::Center);
    for (int k = 0; k < 6; ++k) {
      // Six rows, 36 pixels apart, from 148 to 328. The edit fields start 3 pixels higher, at 145
      // + 36 * k, which is the y that Paint() uses for their shadows.
      const int y = 148 + 36 * k;
      new TStatic(this, -1, "<" + std::to_string(k + 1) + ">", 13, y, 25, 16);
      new TStatic(this, -1, base::Ansi(k == 0 ? "Artikel" : "Stichworte"), 39, y, 102, 16, TTextAlign::Right);
      new TEdit(this, 200 + 10 * k, base::Ansi(k == 0 ? "Größere Zeitung" : ""), 150, y - 3, 375, 25, 80);
    }
    const char* right[] = {"&Laden", "S&peichern", "&Drucken", "&Tabelle", "&Anleitung", "&ENDE"};
    // The ids run from 100 to 105. Notify() acts on the first, which opens the dialog, and on the
    // last, which closes the window.
    for (int k = 0; k < 6; ++k) new TButton(this, 100 + k, right[k], 540, 143 + 36 * k, 85, 30);
    const char* bottom[] = {"[...", "<<--", "<---", "o&Oo", "x&Xx", "--->", "-->>", "...]", "?&S?", "A&BC"};
    for (int k = 0; k < 10; ++k) new TButton(this, 300 + k, bottom[k], 13 + 62 * k, 422, 53, 30);
    AppendSystemMenuSeparator();
    AppendSystemMenu(50, base::Ansi("Wichtige &Informationen\tSTRG+I"));
  }

  void SysCommand(uint16_t id) override {
    std::printf("syscommand %d\n", id);
    // Flushed after every line, so that the output appears at once even when it goes to a pipe or
    // a file.
    std::fflush(stdout);
  }

  void Paint(TDC& dc) override {
    dc.SetBkMode(OPAQUE);
    for (int c = 0; c < 6; ++c) {
      // c goes up to 5, so 40 * c reaches 200 at most and both colour parts stay within a byte.
      dc.SelectObject(TBrush{platform::RGB(uint8_t(40 * c), 128, uint8_t(255 - 40 * c))});
      dc.Rectangle(104 * c + 12, 12, 104 * c + 105, 71);
    }
    dc.SelectObject(TPen{6, platform::RGB(255, 0, 0)});
    // Without the hollow brush the red frame would fill its inside and cover the first coloured
    // box, which it surrounds.
    dc.SelectObject(HOLLOW_BRUSH);
    dc.Rectangle(9, 9, 109, 74);
    dc.SelectObject(BLACK_PEN);
    dc.Rectangle(12, 86, 145, 130);
    // Two passes make a shadow two pixels deep, dark grey next to the frame and light grey outside
    // it. For the first edit field, at 150,145 and 375 by 25, d = 2 draws along row 170 and up
    // column 525, just past its edges; d = 3 lies one pixel further out.
    for (int d : {2, 3}) {
      dc.SelectObject(TPen{1, d == 2 ? platform::RGB(128, 128, 128) : platform::RGB(192, 192, 192)});
      dc.MoveTo(d + 11, d + 128);
      dc.LineTo(d + 143, d + 128);
      dc.LineTo(d + 143, d + 84);
      for (int k = 0; k < 6; ++k) {
        const int y = 145 + 36 * k;
        dc.MoveTo(d + 149, y + 23 + d);
        dc.LineTo(d + 523, y + 23 + d);
        dc.LineTo(d + 523, y - 2 + d);
      }
    }
    dc.SelectObject(OEM_FIXED_FONT);
    // The OEM font expects OEM bytes, so the UTF-8 literal is turned into ANSI first and then into
    // OEM.
    dc.TextOut(320, 90, base::AnsiToOem(base::Ansi("OEM: Größe ÄÖÜ ß")));
    dc.SelectObject(SYSTEM_FONT);
    // The stops count from 320, the last argument below: the leading tab puts the first column at
    // 321 and the next one starts at 400.
    const int stops[] = {1, 80};
    dc.SetBkColor(platform::RGB(0, 0, 0));
    dc.SetTextColor(platform::RGB(255, 255, 255));
    dc.TabbedTextOut(320, 110, "\tSpalte 1\tSpalte 2", stops, 320);
    Painted = true;
  }

  void Command(uint16_t id) override {
    std::printf("command %d\n", id);
    std::fflush(stdout);
  }

  void Notify(int id, uint16_t code) override {
    std::printf("notify %d %d\n", id, code);
    std::fflush(stdout);
    if (id == 100 && code == BN_CLICKED) RunDialog();
    if (id == 105 && code == BN_CLICKED) Close();
  }

  void RunDialog() {
    TDialog dialog(this, kDialog);
    static_cast<void>(dialog.Execute());  // the demo only shows it
  }

  bool Painted = false;
  // Not a copy: it points into argv, which lasts as long as the program runs.
  const char* Capture;
};

}  // namespace

int main(int argc, char** argv) {
  const char* capture = nullptr;
  bool dialog = false, box = false, abort = false;
  for (int k = 1; k < argc; ++k) {
    // Takes the next argument as the file name and steps over it. As the last argument, with no
    // name after it, the option has no effect.
    if (std::strcmp(argv[k], "--capture") == 0 && k + 1 < argc) capture = argv[++k];
    if (std::strcmp(argv[k], "--dialog") == 0) dialog = true;
    if (std::strcmp(argv[k], "--box") == 0) box = true;
    if (std::strcmp(argv[k], "--abort") == 0) abort = true;
  }
  TApplication app("Zettlbox");
  static constexpr TAccelerator table[] = {
      {VK_RETURN, 0, 13}, {'O', FALT, 15}, {VK_ESCAPE, 0, 27}, {VK_TAB, 0, 9},
      {VK_DOWN, 0, 310},  {'L', FALT, 100}, {VK_F1, 0, 400},
  };
  app.SetAccelerators(table);
  auto window = std::make_unique<TDemoWindow>(capture);
  // Fetched before the window is moved into the application, which owns it from then on. The
  // pointer is good only as long as the application keeps the window.
  TDemoWindow* demo = window.get();
  app.SetMainWindow(std::move(window));
  app.InitInstance();
  if (capture) {
    // Paints at once, so that the drawing is there before the capture. This branch returns without
    // entering the message loop, so --capture takes precedence over the other options; the exit
    // code is 1 if the file could not be written.
    demo->UpdateWindow();
    platform::ProcessPendingMessages();
    return demo->CaptureClient().SavePng(capture) ? 0 : 1;
  }
  if (dialog) demo->RunDialog();
  if (box) {
    // Lets the window appear and paint itself before the box opens over it.
    platform::ProcessPendingMessages();
    const int answer = platform::MessageBox(demo, base::Ansi("Soll die Sammlung gespeichert werden?\rZweite Zeile"),
                                            base::Ansi("..Datei speichern.."), MB_YESNOCANCEL | MB_ICONQUESTION);
    std::printf("answer %d\n", answer);
    std::fflush(stdout);
  }
  if (abort) {
    platform::ProcessPendingMessages();
    // 50 rounds of 100 milliseconds make the five seconds. The loop processes no messages of its
    // own, so what it prints rests on AbortRequested() alone.
    for (int k = 0; k < 50; ++k) {
      std::printf("abort %d\n", platform::AbortRequested() ? 1 : 0);
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
  }
  return app.Run();
}
