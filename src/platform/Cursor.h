#pragma once
// The two cursors that every long operation shows: the arrow when idle and the
// program's own "Busy" cursor while it works.

enum class TCursor { Arrow, Busy };

namespace platform {

// Shows the cursor over every window of the program.
void SetCursor(TCursor cursor);
TCursor CurrentCursor();

}  // namespace platform

// The busy cursor for as long as it lives. The cursor shown before comes back
// however the scope is left, or earlier with End(), before a message the user
// must read; so an operation run inside another leaves the outer one's
// cursor alone.
class TBusyCursor {
 public:
  TBusyCursor() : Before(platform::CurrentCursor()) { platform::SetCursor(TCursor::Busy); }
  ~TBusyCursor() { End(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

  void End() {
    if (Shown) platform::SetCursor(Before);
    Shown = false;
  }

  // The arrow for as long as it lives, while the user is asked or told
  // something inside a busy operation; the cursor before comes back after.
  class TPause {
   public:
    TPause() : Before(platform::CurrentCursor()) { platform::SetCursor(TCursor::Arrow); }
    ~TPause() { platform::SetCursor(Before); }
    TPause(const TPause&) = delete;
    TPause& operator=(const TPause&) = delete;

   private:
    TCursor Before;
  };

 private:
  TCursor Before;
  bool Shown = true;
};
