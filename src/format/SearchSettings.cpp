/*
 * Converts the search settings to and from their 76-byte record; both directions must use the same
 * offsets, and neither checks the buffer's length.
 */
#include "format/SearchSettings.h"

#include <cstring>

#include "store/Bytes.h"

void TSearchSettings::Encode(uint8_t* out) const {
  std::memcpy(out, Text, TextSize);
  PutWord(out + 56, MatchCase);
  PutWord(out + 58, WholeWords);
  PutWord(out + 60, FromStart);
  PutWord(out + 62, FromCurrent);
  // Six words from 64 to 75: Fields[5], the switch of field 6, is stored at 74.
  for (int k = 0; k < 6; ++k) PutWord(out + 64 + 2 * k, Fields[k]);
}

TSearchSettings TSearchSettings::Decode(const uint8_t* in) {
  TSearchSettings s;
  std::memcpy(s.Text, in, TextSize);
  s.MatchCase = GetWord(in + 56);
  s.WholeWords = GetWord(in + 58);
  s.FromStart = GetWord(in + 60);
  s.FromCurrent = GetWord(in + 62);
  for (int k = 0; k < 6; ++k) s.Fields[k] = GetWord(in + 64 + 2 * k);
  return s;
}

std::string_view TSearchSettings::Expression() const { return SlotText(Text, TextSize); }
