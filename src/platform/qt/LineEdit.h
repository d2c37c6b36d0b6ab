#pragma once
// Inside the platform layer only: the edit field's widget. What the user puts
// in goes through it, filtered to what code page 1252 holds; it keeps the
// field's modification mark and its one-step undo (see Edit.h).

#include <QLineEdit>
#include <QString>

#include <optional>

#include "platform/Control.h"

class TLineEdit : public QLineEdit {
 public:
  TLineEdit(TControl::TImpl* impl, const QString& text, QWidget* parent);

  // Text that the user puts in at the caret, in place of the selection.
  void InsertFromUser(const QString& text, bool pasted);
  // The program's text: the mark and the undo go.
  void SetProgramText(const QString& text);
  void UndoEdit();
  void DeleteToEnd();

  bool Modified = false;
  std::optional<QString> UndoText;
  bool Tinted = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void UserEdited(const QString& text);
  void CaretMoved(int caret);

  TControl::TImpl* Impl;
  bool InTypingRun = false;
  QString Previous;
  int ExpectedCaret = 0;
};
