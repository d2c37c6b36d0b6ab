#pragma once
// The four settings records stand back to back, in this order and with these
// sizes, both in the settings file and in a collection's state block.
//
// OFFSET SIZE DESCRIPTION
//      0   76 TSearchSettings
//     76   16 TSortSettings
//     92  176 TPrintSettings
//    268   20 TTableSettings

#include <cstddef>
#include <cstdint>

#include "format/PrintSettings.h"
#include "format/SearchSettings.h"
#include "format/SortSettings.h"
#include "format/TableSettings.h"

constexpr size_t SettingsRecordsSize =
    TSearchSettings::Size + TSortSettings::Size + TPrintSettings::Size + TTableSettings::Size;

namespace format {

// Holder: anything with the members Search, Sort, Print and Table.
template <class Holder>
void EncodeSettingsRecords(const Holder& holder, uint8_t* out) {
  holder.Search.Encode(out);
  out += TSearchSettings::Size;
  holder.Sort.Encode(out);
  out += TSortSettings::Size;
  holder.Print.Encode(out);
  out += TPrintSettings::Size;
  holder.Table.Encode(out);
}

template <class Holder>
void DecodeSettingsRecords(const uint8_t* in, Holder& holder) {
  holder.Search = TSearchSettings::Decode(in);
  in += TSearchSettings::Size;
  holder.Sort = TSortSettings::Decode(in);
  in += TSortSettings::Size;
  holder.Print = TPrintSettings::Decode(in);
  in += TPrintSettings::Size;
  holder.Table = TTableSettings::Decode(in);
}

}  // namespace format
