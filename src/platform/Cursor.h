#pragma once
// The two cursors that every long operation shows: the arrow when idle and the
// program's own "Busy" cursor while it works.

enum class TCursor { Arrow, Busy };

namespace platform {

// Shows the cursor over every window of the program.
void SetCursor(TCursor cursor);
TCursor CurrentCursor();

}  // namespace platform

// The busy cursor for as long as it lives: the arrow comes back however the
// scope is left, or earlier with End(), before a message the user must read.
class TBusyCursor {
 public:
  TBusyCursor() { platform::SetCursor(TCursor::Busy); }
  ~TBusyCursor() { End(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

  void End() {
    if (Shown) platform::SetCursor(TCursor::Arrow);
    Shown = false;
  }

 private:
  bool Shown = true;
};
