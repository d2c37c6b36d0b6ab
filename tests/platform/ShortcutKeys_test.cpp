// Shortcuts on keyboard layouts that type no Latin letter or no digit on the
// key: digits by the key that carries them, letters by the key's Latin
// letter. Without an X server the key's place on the keyboard tells.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/qt/QtBridge.h"
#include "support/RowName.h"

namespace {

struct TLayoutCase {
  const char* Name;
  int QtKey;  // what the layout types, as Qt gives it
  Qt::KeyboardModifiers Modifiers;
  quint32 Keycode;  // evdev code + 8
  uint16_t Vk;      // 0: not a key of the table
};

void PrintTo(const TLayoutCase& c, std::ostream* out) { *out << c.Name; }

const TLayoutCase kLayoutCases[] = {
    {"RussianDeIsL", 0x414, Qt::AltModifier, 46, 'L'},
    {"RussianGheWithCtrlIsU", 0x413, Qt::ControlModifier, 30, 'U'},
    {"GreekPiIsP", 0x3A0, Qt::AltModifier, 33, 'P'},
    {"GreekIotaWithCtrlIsI", 0x399, Qt::ControlModifier, 31, 'I'},
    {"FrenchAmpersandIs1", '&', Qt::AltModifier, 10, '1'},
    {"FrenchEAcuteIs2", 0xC9, Qt::AltModifier, 11, '2'},
    {"FrenchAGraveIs0", 0xC0, Qt::AltModifier, 19, '0'},
    {"FrenchAAtThePlaceOfQ", 'A', Qt::AltModifier, 24, 'A'},
    {"GermanZAtThePlaceOfY", 'Z', Qt::AltModifier, 29, 'Z'},
    {"ADigitTypedIsThatDigit", '5', Qt::AltModifier, 14, '5'},
    {"FrenchCommaAtThePlaceOfMKeepsItself", ',', Qt::AltModifier, 58, 0},
    {"GermanOUmlautKeepsItself", 0xD6, Qt::AltModifier, 47, 0},
    {"RussianZheOffTheLetterRows", 0x416, Qt::AltModifier, 47, 0},
    {"RussianDeWithoutAltOrCtrlIsText", 0x414, Qt::NoModifier, 46, 0},
    {"RussianDeWithShiftAloneIsText", 0x414, Qt::ShiftModifier, 46, 0},
};

class ShortcutKeysLayout : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(ShortcutKeysLayout, KeysStandForTheLetterOrDigitOfTheirPlace) {
  const TLayoutCase& c = GetParam();
  const QKeyEvent event(QEvent::KeyPress, c.QtKey, c.Modifiers, c.Keycode, 0, 0);
  uint16_t vk = 0;
  uint8_t modifiers = 0;
  const bool known = platform::VirtualKeyOf(event, vk, modifiers);
  EXPECT_EQ(known ? vk : 0, c.Vk);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShortcutKeysLayout, ::testing::ValuesIn(kLayoutCases), TRowName());

// The table's command comes from the key of a Cyrillic layout as from the
// Latin one, with exactly the modifiers held.
TEST(ShortcutKeysTest, ACyrillicKeyWithAltRunsTheCommandOfItsLatinLetter) {
  constexpr TAccelerator table[] = {{'L', FALT, 100}, {'U', FCONTROL, 5}, {'3', FALT, 220}};
  TApplication app("Test");
  app.SetAccelerators(table);
  auto owned = std::make_unique<TTestWindow>();
  TTestWindow* window = owned.get();
  app.SetMainWindow(std::move(owned));
  app.InitInstance();
  platform::ProcessPendingMessages();
  QWidget* frame = platform::WidgetOf(window);
  ASSERT_NE(frame, nullptr);
  auto press = [frame](int key, Qt::KeyboardModifiers modifiers, quint32 keycode) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, keycode, 0, 0, QString(QChar(char16_t(key)).toLower()));
    QApplication::sendEvent(frame->focusWidget() ? frame->focusWidget() : frame, &event);
  };
  press(0x414, Qt::AltModifier, 46);                         // д
  press(0x413, Qt::ControlModifier, 30);                     // г
  press(0x413, Qt::AltModifier | Qt::ShiftModifier, 30);     // not in the table
  press('"', Qt::AltModifier, 12);                           // the French key of 3
  EXPECT_EQ(window->Commands, (std::vector<uint16_t>{100, 5, 220}));
}

}  // namespace
