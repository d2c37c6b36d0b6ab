#include "format/TableSettings.h"

#include "store/Bytes.h"

void TTableSettings::Encode(uint8_t* out) const {
  store::PutWord(out + 0, FromRecord);
  store::PutWord(out + 2, ToRecord);
  for (int k = 0; k < 6; ++k) store::PutWord(out + 4 + 2 * k, Fields[k]);
  store::PutWord(out + 16, ShowFieldNames);
  store::PutWord(out + 18, LineNumbers);
}

TTableSettings TTableSettings::Decode(const uint8_t* in) {
  TTableSettings s;
  s.FromRecord = store::GetWord(in + 0);
  s.ToRecord = store::GetWord(in + 2);
  for (int k = 0; k < 6; ++k) s.Fields[k] = store::GetWord(in + 4 + 2 * k);
  s.ShowFieldNames = store::GetWord(in + 16);
  s.LineNumbers = store::GetWord(in + 18);
  return s;
}
