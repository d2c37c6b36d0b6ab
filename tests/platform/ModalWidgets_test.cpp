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

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/MessageBoxWidget.h"
#include "platform/qt/QtBridge.h"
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
      ProcessPendingMessages();
    }
    if (!box->isVisible()) return;
    run->StayedOpen = true;
    run->Minimised = box->isMinimized();
    for (QPushButton* button : box->findChildren<QPushButton*>())
      if (button->text() == QString::fromUtf8(lastButton)) button->click();
  });
  run->Answer = ShowMessageBoxWidget(nullptr, "Frage", "..Test..", style);
  return *run;
}

TEST(MessageBoxWidgetTest, EscapeAndTheCloseBoxAnswerCancelOrOkAndNeverAYesNoBox) {
  struct TCase {
    unsigned Style;
    int Answer;  // of Esc and the close box; 0: the box stays open
  };
  const TCase cases[] = {
      {MB_OK | MB_ICONINFORMATION, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNOCANCEL | MB_ICONSTOP, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, 0},
  };
  for (const TCase& c : cases)
    for (TWayOut way : {TWayOut::Escape, TWayOut::CloseBox}) {
      SCOPED_TRACE("style " + std::to_string(c.Style) + (way == TWayOut::Escape ? " by Esc" : " by close box"));
      const TBoxRun run = RunBox(c.Style, way, "&Nein");
      EXPECT_EQ(run.StayedOpen, c.Answer == 0);
      EXPECT_EQ(run.Answer, c.Answer == 0 ? IDNO : c.Answer);
    }
}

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
  PostQuitMessage(0);
  const TBoxRun run = RunBox(MB_YESNO, TWayOut::Escape, "&Ja");
  EXPECT_TRUE(run.StayedOpen);
  EXPECT_EQ(run.Answer, IDYES);
  EXPECT_EQ(app.Run(), 0);
}

TEST(MessageBoxWidgetTest, AMinimisedDialogComesBack) {
  QDialog dialog;
  KeepFromMinimising(&dialog);
  dialog.show();
  dialog.showMinimized();
  ProcessPendingMessages();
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
  dialog.Execute();
  EXPECT_EQ(leadsTo, (std::map<std::string, int>{{"&Name", 20}, {"&Feld #0", 63}}));
}

}  // namespace
