#pragma once
// Inside the platform layer only: the window system the program runs on.
//
// An X server that answers is taken, since its keyboard and pointer can be
// asked at any moment; else a Wayland compositor that answers. A platform the
// user named (QT_QPA_PLATFORM) is always kept.

struct xcb_connection_t;

namespace platform {

// Before the window system's application object exists: names the platform
// for it, or leaves the choice to it when neither answers.
void ChooseWindowSystem();

// The connection to the X server, or null when the program is not on X.
xcb_connection_t* X11Connection();

}  // namespace platform
