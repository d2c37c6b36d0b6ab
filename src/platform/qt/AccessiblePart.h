#pragma once
// Inside the platform layer only: one painted part of a window's canvas, an
// object of its own for a screen reader, without a widget behind it.

#include <QAccessibleInterface>
#include <QPointer>

class TCanvas;
struct TAccessiblePart;

class TPartAccessible : public QAccessibleInterface {
 public:
  TPartAccessible(TCanvas* canvas, int index) : Index(index), Canvas(canvas) {}
  int Index;

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

 private:
  [[nodiscard]] bool Read(TAccessiblePart& part) const;
  QPointer<TCanvas> Canvas;
};
