#pragma once
// What a screen reader learns of the manual window: the manual's lines as
// read-only text, the reading position at the first line shown.

#include "manual/ManualPager.h"
#include "platform/Accessible.h"

class TManualView : public TAccessibleView {
 public:
  explicit TManualView(const TManualPager& pager) : Pager(pager) {}
  TAccessibleKind Kind() const override { return TAccessibleKind::Text; }
  int Lines() const override;
  // Without the blanks that pad it to the page's width.
  std::string Line(int line) const override;
  int CurrentLine() const override { return Pager.TopLine(); }
  int ShownLines() const override { return ManualPageLines; }

 private:
  const TManualPager& Pager;
};
