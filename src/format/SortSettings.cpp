/*
 * Converts the sort settings to and from their 16-byte record, copying values unchecked; both
 * directions must keep the same offsets.
 */
#include "format/SortSettings.h"

#include "store/Bytes.h"

void TSortSettings::Encode(uint8_t* out) const {
  PutWord(out + 0, UseQuicksort);
  PutWord(out + 2, UseHeapsort);
  PutWord(out + 4, Ascending);
  PutWord(out + 6, Descending);
  PutWord(out + 8, MatchCase);
  PutWord(out + 10, Lexicographic);
  // Keys are single bytes, unlike the words before them, and fill offsets 12 to 15.
  for (int k = 0; k < 4; ++k) out[12 + k] = Keys[k];
}

TSortSettings TSortSettings::Decode(const uint8_t* in) {
  TSortSettings s;
  s.UseQuicksort = GetWord(in + 0);
  s.UseHeapsort = GetWord(in + 2);
  s.Ascending = GetWord(in + 4);
  s.Descending = GetWord(in + 6);
  s.MatchCase = GetWord(in + 8);
  s.Lexicographic = GetWord(in + 10);
  for (int k = 0; k < 4; ++k) s.Keys[k] = in[12 + k];
  return s;
}
