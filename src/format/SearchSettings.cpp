#include "format/SearchSettings.h"

#include <cstring>

#include "store/Bytes.h"

void TSearchSettings::Encode(uint8_t* out) const {
  std::memcpy(out, Text, TextSize);
  store::PutWord(out + 56, MatchCase);
  store::PutWord(out + 58, WholeWords);
  store::PutWord(out + 60, FromStart);
  store::PutWord(out + 62, FromCurrent);
  for (int k = 0; k < 6; ++k) store::PutWord(out + 64 + 2 * k, Fields[k]);
}

TSearchSettings TSearchSettings::Decode(const uint8_t* in) {
  TSearchSettings s;
  std::memcpy(s.Text, in, TextSize);
  s.MatchCase = store::GetWord(in + 56);
  s.WholeWords = store::GetWord(in + 58);
  s.FromStart = store::GetWord(in + 60);
  s.FromCurrent = store::GetWord(in + 62);
  for (int k = 0; k < 6; ++k) s.Fields[k] = store::GetWord(in + 64 + 2 * k);
  return s;
}

std::string_view TSearchSettings::Expression() const { return store::SlotText(Text, TextSize); }
