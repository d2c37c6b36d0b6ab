#include "format/SortSettings.h"

#include "store/Bytes.h"

void TSortSettings::Encode(uint8_t* out) const {
  store::PutWord(out + 0, UseQuicksort);
  store::PutWord(out + 2, UseHeapsort);
  store::PutWord(out + 4, Ascending);
  store::PutWord(out + 6, Descending);
  store::PutWord(out + 8, MatchCase);
  store::PutWord(out + 10, Lexicographic);
  for (int k = 0; k < 4; ++k) out[12 + k] = Keys[k];
}

TSortSettings TSortSettings::Decode(const uint8_t* in) {
  TSortSettings s;
  s.UseQuicksort = store::GetWord(in + 0);
  s.UseHeapsort = store::GetWord(in + 2);
  s.Ascending = store::GetWord(in + 4);
  s.Descending = store::GetWord(in + 6);
  s.MatchCase = store::GetWord(in + 8);
  s.Lexicographic = store::GetWord(in + 10);
  for (int k = 0; k < 4; ++k) s.Keys[k] = in[12 + k];
  return s;
}
