#pragma once
// The reading position of the manual window, apart from any drawing: which
// line is on top, whether a move needs a new drawing, and the caption that
// tells the position in percent.

#include <string>

constexpr int ManualPageLines = 27;

class TManualPager {
 public:
  // lineCount: the number of manual lines. Starts at the top, never drawn.
  explicit TManualPager(int lineCount);

  // The commands move the top line without limit; Clamp() brings it back.
  void LineDown() { Top += 1; }
  void LineUp() { Top -= 1; }
  void PageDown() { Top += ManualPageLines - 1; }
  void PageUp() { Top -= ManualPageLines - 1; }
  void ToStart() { Top = 0; }
  void ToEnd() { Top = HighestTop(); }

  // Clamps the top line to 0 .. HighestTop(); true when the page must be drawn:
  // forced, or the top line differs from the one drawn last.
  [[nodiscard]] bool BeginDrawing(bool force);
  // Records that the page at the current top line has been drawn.
  void EndDrawing() { LastDrawn = Top; }

  int TopLine() const { return Top; }
  int HighestTop() const;
  int LineCount() const { return Lines; }
  // 0 at the top, 100 at the end (integer division).
  int Percent() const;
  std::string Caption() const;  // ANSI

 private:
  int Lines;
  int Top = 0;
  int LastDrawn = -1;
};
