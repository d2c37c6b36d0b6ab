/*
 * Holds written text in Pending and hands it to the terminal's buffer in escaped form. overflow
 * and xsputn append and let PassLines send the complete lines; sync also sends an unfinished one.
 * Pending is emptied before the write, so nothing goes out twice.
 */
#include "zbtool/TerminalStream.h"

#include "zbtool/SafeOutput.h"

TTerminalStreamBuffer::int_type TTerminalStreamBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  Pending += traits_type::to_char_type(c);
  PassLines();
  return c;
}

std::streamsize TTerminalStreamBuffer::xsputn(const char* text, std::streamsize count) {
  Pending.append(text, static_cast<size_t>(count));
  PassLines();
  return count;
}

int TTerminalStreamBuffer::sync() {
  // A line cut off without its line feed is passed on as it stands so far.
  const std::string shown = zbtool::TerminalText(Pending, true);
  Pending.clear();
  Terminal->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
  return Terminal->pubsync();
}

void TTerminalStreamBuffer::PassLines() {
  // Searching from the end sends several lines at once: of "a\nb\nc" only "c" stays.
  const size_t end = Pending.rfind('\n');
  if (end == std::string::npos) return;
  const std::string shown = zbtool::TerminalText(std::string_view(Pending).substr(0, end + 1), true);
  Pending.erase(0, end + 1);
  Terminal->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
}
