// The real message box and dialog windows: the ways out that the window
// system offers besides their buttons, and the underlined letters of texts.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/MessageBoxWidget.h"
#include "platform/qt/QtBridge.h"
#include "support/RowName.h"
#include "support/ScriptedTest.h"

namespace {

enum class TWayOut { Escape, CloseBox, Minimise };

// Runs a box, tries the way out once and, if the box is still open then,
// answers with the button named last.
struct TBoxRun {
  int Answer = 0;
  bool StayedOpen = false;
  bool Minimised = false;  // after the way out
};

TBoxRun RunBox(unsigned style, TWayOut way, const char* lastButton) {
  // Shared, for a box that ended before its timer came.
  auto run = std::make_shared<TBoxRun>();
  QTimer::singleShot(0, [run, way, lastButton] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    if (way == TWayOut::Escape) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(box, &escape);
    } else if (way == TWayOut::CloseBox) {
      box->close();
    } else {
      box->showMinimized();
      platform::ProcessPendingMessages();
    }
    if (!box->isVisible()) return;
    run->StayedOpen = true;
    run->Minimised = box->isMinimized();
    for (QPushButton* button : box->findChildren<QPushButton*>())
      if (button->text() == QString::fromUtf8(lastButton)) button->click();
  });
  run->Answer = platform::ShowMessageBoxWidget(nullptr, "Frage", "..Test..", style);
  return *run;
}

struct TStyleCase {
  const char* Name;
  unsigned Style;
  int Answer;  // of Esc and the close box; 0: the box stays open
};

void PrintTo(const TStyleCase& c, std::ostream* out) { *out << c.Name; }

const TStyleCase kWayOutCases[] = {
    {"Ok", MB_OK | MB_ICONINFORMATION, IDOK},
    {"OkCancel", MB_OKCANCEL, IDCANCEL},
    {"YesNoCancel", MB_YESNOCANCEL | MB_ICONSTOP, IDCANCEL},
    {"YesNo", MB_YESNO | MB_ICONQUESTION, 0},
};

using TWayOutRow = std::tuple<TStyleCase, TWayOut>;

std::string WayOutRowName(const ::testing::TestParamInfo<TWayOutRow>& row) {
  return std::string(std::get<0>(row.param).Name) + (std::get<1>(row.param) == TWayOut::Escape ? "_ByEsc" : "_ByCloseBox");
}

class MessageBoxWayOut : public ::testing::TestWithParam<TWayOutRow> {};

TEST_P(MessageBoxWayOut, EscapeAndTheCloseBoxAnswerCancelOrOkAndNeverAYesNoBox) {
  const auto& [c, way] = GetParam();
  const TBoxRun run = RunBox(c.Style, way, "&Nein");
  EXPECT_EQ(run.StayedOpen, c.Answer == 0);
  EXPECT_EQ(run.Answer, c.Answer == 0 ? IDNO : c.Answer);
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxWayOut,
                         ::testing::Combine(::testing::ValuesIn(kWayOutCases),
                                            ::testing::Values(TWayOut::Escape, TWayOut::CloseBox)),
                         WayOutRowName);

// The Escape key that stopped an operation is still held when its message
// comes: the key's repeats leave the box open; a press after letting go
// answers it.
class MessageBoxHeldEscape : public ::testing::TestWithParam<TStyleCase> {};

TEST_P(MessageBoxHeldEscape, TheRepeatsOfAHeldEscapeKeyLeaveTheBoxOpen) {
  const TStyleCase& c = GetParam();
  auto openAfterRepeats = std::make_shared<bool>(false);
  auto openAfterRelease = std::make_shared<bool>(false);
  auto closedByPress = std::make_shared<bool>(false);
  QTimer::singleShot(0, [=] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    auto send = [&](QEvent::Type type, bool repeat) {
      QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), repeat);
      QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &key);
    };
    for (int repeat = 0; repeat < 5 && box->isVisible(); ++repeat) {
      send(QEvent::KeyRelease, true);
      send(QEvent::KeyPress, true);
    }
    *openAfterRepeats = box->isVisible();
    send(QEvent::KeyRelease, false);
    *openAfterRelease = box->isVisible();
    send(QEvent::KeyPress, false);
    *closedByPress = !box->isVisible();
    if (box->isVisible()) box->findChildren<QPushButton*>().front()->click();
  });
  EXPECT_EQ(platform::ShowMessageBoxWidget(nullptr, "Manueller Abbruch des Ausgabevorgangs!", "..Datensätze drucken..",
                                           c.Style),
            c.Answer);
  EXPECT_TRUE(*openAfterRepeats);
  EXPECT_TRUE(*openAfterRelease);
  EXPECT_TRUE(*closedByPress);
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxHeldEscape,
                         ::testing::Values(TStyleCase{"Ok", MB_OK | MB_ICONINFORMATION, IDOK},
                                           TStyleCase{"OkCancel", MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL}),
                         TRowName());

struct TKeyCase {
  const char* Name;
  int QtKey;
  Qt::KeyboardModifiers Modifiers;
  quint32 Keycode;
  const char* Text;
  int Answer;
};

void PrintTo(const TKeyCase& c, std::ostream* out) { *out << c.Name; }

const TKeyCase kLetterCases[] = {
    {"J", 'J', Qt::NoModifier, 44, "j", IDYES},
    {"ShiftN", 'N', Qt::ShiftModifier, 57, "N", IDNO},
    {"AltJ", 'J', Qt::AltModifier, 44, "j", IDYES},
    {"GreekXiAtThePlaceOfJ", 0x39E, Qt::NoModifier, 44, "ξ", IDYES},
    {"RussianTeAtThePlaceOfN", 0x422, Qt::NoModifier, 57, "т", IDNO},
    {"RussianOAtThePlaceOfJWithAlt", 0x41E, Qt::AltModifier, 44, "о", IDYES},
};

class MessageBoxLetter : public ::testing::TestWithParam<TKeyCase> {};

// The box's letters answer at once, so a key typed right behind goes to what
// comes next; on a Greek or Russian layout by the key's Latin letter, as
// the shortcuts do (without an X server, by the key's place).
TEST_P(MessageBoxLetter, AnswersAtOnceOnEveryLayout) {
  const TKeyCase& c = GetParam();
  auto closedAtOnce = std::make_shared<bool>(false);
  QTimer::singleShot(0, [c, closedAtOnce] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
    QKeyEvent press(QEvent::KeyPress, c.QtKey, c.Modifiers, c.Keycode, 0, 0, QString::fromUtf8(c.Text));
    QApplication::sendEvent(focus, &press);
    *closedAtOnce = !box->isVisible();
    if (box->isVisible()) box->findChildren<QPushButton*>().back()->click();
  });
  EXPECT_EQ(platform::ShowMessageBoxWidget(nullptr, "Datenbestand sichern?", "..Test..", MB_YESNOCANCEL), c.Answer);
  EXPECT_TRUE(*closedAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxLetter, ::testing::ValuesIn(kLetterCases), TRowName());

// What a box showed: its width, its caption's and its text's lines.
struct TBoxLook {
  int Width = 0;
  int CaptionWidth = 0;  // of the caption in the box's font
  int LabelWidth = 0;
  bool Rewrapped = false;  // the label breaks its lines once more
  QStringList Lines;
  std::vector<int> LineWidths;
};

TBoxLook LookOfBox(const std::string& text, const std::string& caption, unsigned style) {
  auto look = std::make_shared<TBoxLook>();
  QTimer::singleShot(0, [look] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    platform::ProcessPendingMessages();  // the box's own sizing after it is shown
    look->Width = box->width();
    look->CaptionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      look->LabelWidth = label->contentsRect().width();
      look->Rewrapped = label->heightForWidth(label->width()) > label->heightForWidth(100000);
      look->Lines = label->text().split(QLatin1Char('\n'));
      for (const QString& line : look->Lines) look->LineWidths.push_back(label->fontMetrics().horizontalAdvance(line));
    }
    box->findChildren<QPushButton*>().front()->click();
  });
  static_cast<void>(platform::ShowMessageBoxWidget(nullptr, text, caption, style));  // the look is what counts
  return *look;
}

struct TCaptionCase {
  const char* Name;
  std::string Text;  // ANSI
  std::string Caption;
  unsigned Style;
};

void PrintTo(const TCaptionCase& c, std::ostream* out) { *out << c.Name; }

const TCaptionCase kCaptionCases[] = {
    {"PrinterNotReady", "Drucker ist nicht bereit!", "..Datens\xE4tze drucken..", MB_ICONEXCLAMATION},
    {"RecordPopUp", "(1)  a\r(2)  b\r(3)\r(4)\r(5)\r(6)", "Eintrag 4 von 12", MB_OK},
    {"ShortTextLongCaption", "OK?", "..gesamten Datenbestand l\xF6schen..", MB_YESNOCANCEL | MB_ICONSTOP},
    {"OutOfMemory", "Nicht gen\xFCgend Speicher verf\xFCgbar!", "..neuen Datensatz aufnehmen..", MB_ICONEXCLAMATION},
};

class MessageBoxCaption : public ::testing::TestWithParam<TCaptionCase> {};

// The box is as wide as its caption needs beside the title bar's buttons.
TEST_P(MessageBoxCaption, ABoxIsWideEnoughForItsCaption) {
  const TCaptionCase& c = GetParam();
  const TBoxLook look = LookOfBox(c.Text, c.Caption, c.Style);
  ASSERT_GT(look.CaptionWidth, 0);
  EXPECT_GE(look.Width, look.CaptionWidth + kTitleBarAllowance);
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxCaption, ::testing::ValuesIn(kCaptionCases), TRowName());

struct TFieldCase {
  const char* Name;
  std::string Field;
};

void PrintTo(const TFieldCase& c, std::ostream* out) { *out << c.Name; }

const TFieldCase kFieldCases[] = {
    {"Words", "Stadtrat beschliesst Haushalt und neue Bruecke am Rhein fuer das Jahr 1993 ab"},
    {"OneWordOf80Letters", std::string(80, 'W')},
    {"AShortOne", "kurz"},
};

class MessageBoxLongField : public ::testing::TestWithParam<TFieldCase> {};

// A long field in the record pop-up wraps within the box, and a line never
// holds the field's number alone: a word that would leave it so is broken.
TEST_P(MessageBoxLongField, WrapsWithItsNumber) {
  const TFieldCase& c = GetParam();
  const std::string text = "(1)  " + c.Field + "\r(2)  Politik\r(3)  \r(4)  FAZ\r(5)  \r(6)  ";
  const TBoxLook look = LookOfBox(text, "Eintrag 1 von 3", MB_OK);
  ASSERT_FALSE(look.Lines.isEmpty());
  for (int k = 0; k < look.Lines.size(); ++k) {
    const QString line = look.Lines[k].trimmed();
    EXPECT_LE(look.LineWidths[k], look.LabelWidth) << line.toStdString();
    EXPECT_NE(line, QStringLiteral("(1)")) << "the number alone";
  }
  // Every character of the field is shown, in order.
  QString shown = look.Lines.join(QString());
  shown.remove(QLatin1Char(' '));
  QString wanted = QString::fromStdString(c.Field);
  wanted.remove(QLatin1Char(' '));
  EXPECT_TRUE(shown.contains(wanted));
  EXPECT_EQ(look.Lines.size() > 6, c.Field.size() > 40);
  EXPECT_FALSE(look.Rewrapped);
}

INSTANTIATE_TEST_SUITE_P(Fields, MessageBoxLongField, ::testing::ValuesIn(kFieldCases), TRowName());

TEST(MessageBoxWidgetTest, AMinimisedBoxComesBackAndWaitsForItsAnswer) {
  const TBoxRun run = RunBox(MB_YESNO, TWayOut::Minimise, "&Ja");
  EXPECT_TRUE(run.StayedOpen);
  EXPECT_FALSE(run.Minimised);
  EXPECT_EQ(run.Answer, IDYES);
}

// The loop that was told to end before it began must not end every modal
// loop that comes meanwhile.
TEST(MessageBoxWidgetTest, AQuitBeforeTheMessageLoopLeavesLaterBoxesWaiting) {
  TApplication app("Test");
  platform::PostQuitMessage(0);
  const TBoxRun run = RunBox(MB_YESNO, TWayOut::Escape, "&Ja");
  EXPECT_TRUE(run.StayedOpen);
  EXPECT_EQ(run.Answer, IDYES);
  EXPECT_EQ(app.Run(), 0);
}

TEST(MessageBoxWidgetTest, AMinimisedDialogComesBack) {
  QDialog dialog;
  platform::KeepFromMinimising(&dialog);
  dialog.show();
  dialog.showMinimized();
  platform::ProcessPendingMessages();
  EXPECT_FALSE(dialog.isMinimized());
  EXPECT_TRUE(dialog.isVisible());
}

// A text's underlined letter leads to the next control that takes the focus,
// after the last control to the first: Alt+F of "&Feld #" to the edit field.
class DialogMnemonicTest : public ScriptedTest {};

TEST_F(DialogMnemonicTest, AStaticTextLeadsOnToTheNextFocusableControlAroundTheEnd) {
  static constexpr TControlTemplate controls[] = {
      {TControlKind::Edit, 120, "", 41, 63, 80, 12, ES_BORDER},
      {TControlKind::DefPushButton, 1, "&OK", 72, 7, 50, 14},
      {TControlKind::Static, -1, "&Name", 3, 20, 31, 8},
      {TControlKind::Edit, 130, "", 41, 20, 80, 12, ES_BORDER},
      {TControlKind::RightStatic, 110, "&Feld #0", 3, 65, 31, 8},
      {TControlKind::RightStatic, -1, "Original", 3, 49, 31, 8},
  };
  static constexpr TDialogTemplate box{"TEST", "Buddy", 0, 0, 130, 80, DS_SYSMENU, controls};
  std::map<std::string, int> leadsTo;
  User.OnDialog([&](TDialogDriver& d) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowTitle() == QStringLiteral("Buddy"))
        for (QLabel* label : top->findChildren<QLabel*>())
          if (auto* edit = qobject_cast<QLineEdit*>(label->buddy()))
            leadsTo[label->text().toStdString()] = edit->y() / 2;
    d.PressEscape();
  });
  TDialog dialog(nullptr, box);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(leadsTo, (std::map<std::string, int>{{"&Name", 20}, {"&Feld #0", 63}}));
}

}  // namespace
