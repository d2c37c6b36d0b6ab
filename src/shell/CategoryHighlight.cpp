/*
 * Draws a category change: the old frame is painted over, nested frames go around the new picture,
 * and the title picture is redrawn with its bars. ShowCategoryChange settles which device context
 * to use, the window's DrawCategoryHighlight passes it to the two shell functions, and the
 * accessibility notices follow once the drawing is done. The shell functions leave their last pen
 * and brush selected, so each selects what it needs first.
 */
#include "shell/CategoryHighlight.h"

#include "shell/ClippingWindow.h"
#include "store/Categories.h"

namespace shell {

namespace {

enum class THighlightPen { ThickWhite, Grey, LightGrey, White, Black };

// One frame around picture k: left = 104(k-1) + Left, right = 104k + Right.
struct THighlightFrame {
  THighlightPen Pen;
  int Left, Top, Right, Bottom;
};

// The old highlight is erased with the first frame, around the previous
// picture; the others go around the current one, inside out.
constexpr THighlightFrame EraseFrame{THighlightPen::ThickWhite, 9, 9, 5, 75};
// For k = 2 the black frame runs from x = 110 to 215 and the first grey one from 115 to 210.
constexpr THighlightFrame HighlightFrames[] = {
    {THighlightPen::Grey, 11, 11, 2, 72},     {THighlightPen::Grey, 7, 7, 6, 76},
    {THighlightPen::LightGrey, 10, 10, 3, 73}, {THighlightPen::LightGrey, 8, 8, 5, 75},
    {THighlightPen::White, 9, 9, 4, 74},      {THighlightPen::Black, 6, 6, 7, 77},
};

TPen PenOf(THighlightPen pen, const TDrawingTools& tools) {
  switch (pen) {
    case THighlightPen::ThickWhite: return tools.ThickWhitePen;
    case THighlightPen::Grey: return tools.GreyPen;
    case THighlightPen::LightGrey: return tools.LightGreyPen;
    case THighlightPen::White: return WHITE_PEN;
    case THighlightPen::Black: return BLACK_PEN;
  }
  // Not reached for the five pens above; it gives every path a value.
  return BLACK_PEN;
}

void DrawFrame(TDC& dc, const TDrawingTools& tools, const THighlightFrame& frame, int k) {
  dc.SelectObject(PenOf(frame.Pen, tools));
  dc.Rectangle(104 * (k - 1) + frame.Left, frame.Top, 104 * k + frame.Right, frame.Bottom);
}

}  // namespace

void DrawCategoryHighlight(TDC& dc, const TDrawingTools& tools, int previous, int current) {
  // Hollow, so that Rectangle draws the outline only and the picture inside stays.
  dc.SelectObject(HOLLOW_BRUSH);
  if (previous != 0) DrawFrame(dc, tools, EraseFrame, previous);
  for (const THighlightFrame& frame : HighlightFrames) DrawFrame(dc, tools, frame, current);
}

void DrawTitlePicture(TDC& dc, const TDrawingTools& tools, int c) {
  // Without a pen the white rectangle wipes the old title and leaves no outline.
  dc.SelectObject(NULL_PEN);
  dc.SelectObject(WHITE_BRUSH);
  dc.Rectangle(160, 91, 465, 131);
  const TBitmap& title = tools.TitlePicture(c);
  const int x0 = TitleCentreX - title.Width() / 2;
  const int x1 = x0 + title.Width();
  const TPen bars[] = {BLACK_PEN, tools.GreyPen, tools.LightGreyPen, WHITE_PEN};
  dc.SelectObject(HOLLOW_BRUSH);
  // Each bar lies one unit inside the one before. For a title 200 wide x0 is 212 and x1 is 412:
  // the black bar spans 211 to 414 across and 122 to 129 down, the white one 214 to 411 and 125 to
  // 126.
  for (int j = 1; j <= 4; ++j) {
    dc.SelectObject(bars[j - 1]);
    dc.Rectangle(x0 + j - 2, 121 + j, x1 + 3 - j, 130 - j);
  }
  // SRCAND lets the white parts of the bitmap leave the ground as it is.
  dc.BitBlt(x0, TitleTop, title, SRCAND);
}

}  // namespace shell

// ---- on the window ----

void TClippingWindow::ShowCategoryChange(int previous, int current, TDC* dc) {
  if (dc) {
    DrawCategoryHighlight(previous, current, *dc);
  } else {
    TDC own = GetDC();
    DrawCategoryHighlight(previous, current, own);
  }
  // A previous of 0 has no picture whose state could have changed.
  if (store::IsCategory(previous)) AccessibleChanged(TAccessibleChange::Selected, CategoryPart(previous));
  AccessibleChanged(TAccessibleChange::Selected, CategoryPart(current));
  AccessibleChanged(TAccessibleChange::Named, TitlePart);
}

void TClippingWindow::DrawCategoryHighlight(int previous, int current, TDC& dc) {
  shell::DrawCategoryHighlight(dc, DrawingTools, previous, current);
  shell::DrawTitlePicture(dc, DrawingTools, current);
}
