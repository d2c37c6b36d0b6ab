#pragma once
// The two cursors that every long operation shows: the arrow when idle and the
// program's own "Busy" cursor while it works.

enum class TCursor { Arrow, Busy };

// Shows the cursor over every window of the program.
void SetCursor(TCursor cursor);
TCursor CurrentCursor();
