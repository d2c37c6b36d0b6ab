#pragma once
// Inside the platform layer only: the moments a start-up measurement needs,
// told to whoever started the program. When the environment variable
// ZETTLBOX_PAINT_REPORT names an open file descriptor, each top-level window's
// first complete paint, once the display has it, and each dialog's close
// are written there as lines "<CLOCK_MONOTONIC nanoseconds> painted|closed
// <window title in UTF-8>". The variable is read once; unset, both calls
// return at once.

class QWidget;

namespace platform {

// window: a top-level widget whose content has just been painted in full.
void ReportPainted(QWidget* window);
void ReportClosed(QWidget* window);

}  // namespace platform
