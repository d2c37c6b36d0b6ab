/*
 * Converts the table settings to and from their 20-byte record. Zero range limits are kept as
 * stored, not replaced here.
 */
#include "format/TableSettings.h"

#include "store/Bytes.h"

void TTableSettings::Encode(uint8_t* out) const {
  PutWord(out + 0, FromRecord);
  PutWord(out + 2, ToRecord);
  // Fields[5] goes to 14, so the next word starts at 16.
  for (int k = 0; k < 6; ++k) PutWord(out + 4 + 2 * k, Fields[k]);
  PutWord(out + 16, ShowFieldNames);
  PutWord(out + 18, LineNumbers);
}

TTableSettings TTableSettings::Decode(const uint8_t* in) {
  TTableSettings s;
  s.FromRecord = GetWord(in + 0);
  s.ToRecord = GetWord(in + 2);
  for (int k = 0; k < 6; ++k) s.Fields[k] = GetWord(in + 4 + 2 * k);
  s.ShowFieldNames = GetWord(in + 16);
  s.LineNumbers = GetWord(in + 18);
  return s;
}
