#pragma once
// Which session the main window runs, made on the window as its view: the
// program's own, or in tests one that records what it is asked to do.

#include <functional>
#include <memory>

class TSession;
class TSessionView;

using TSessionMaker = std::function<std::unique_ptr<TSession>(TSessionView& view)>;

namespace shell {
// The program's own session (ClippingWindow.cpp).
std::unique_ptr<TSession> MakeProgramSession(TSessionView& view);
}  // namespace shell
