#pragma once
// A tiny writer of its own for building file fixtures field by field, so
// that the tests do not trust the code under test to lay out the bytes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "store/Article.h"

struct TFileBytes {
  std::vector<uint8_t> Bytes;

  TFileBytes& Text(std::string_view text) {
    Bytes.insert(Bytes.end(), text.begin(), text.end());
    return *this;
  }
  TFileBytes& Byte(uint8_t b) {
    Bytes.push_back(b);
    return *this;
  }
  // Both bytes in one insert: two push_backs onto an empty vector draw a
  // false array-bounds warning from GCC 12.
  TFileBytes& Word(uint16_t w) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8)};
    return Block(bytes, 2);
  }
  TFileBytes& Zeros(size_t n) {
    Bytes.insert(Bytes.end(), n, 0);
    return *this;
  }
  TFileBytes& Block(const uint8_t* data, size_t n) {
    Bytes.insert(Bytes.end(), data, data + n);
    return *this;
  }
  // The four settings records of 76, 16, 176 and 20 bytes in their order, each
  // encoded by its own record; the order and sizes are the file's.
  template <typename TRecords>
  TFileBytes& SettingsRecords(const TRecords& records) {
    uint8_t search[76], sort[16], print[176], table[20];
    records.Search.Encode(search);
    records.Sort.Encode(sort);
    records.Print.Encode(print);
    records.Table.Encode(table);
    return Block(search, 76).Block(sort, 16).Block(print, 176).Block(table, 20);
  }
  // text in a slot of size bytes, NUL-padded (cut to size when longer).
  TFileBytes& Slot(std::string_view text, size_t size) {
    const size_t n = text.size() < size ? text.size() : size;
    Text(text.substr(0, n));
    return Zeros(size - n);
  }
};

// A record whose field k holds text[k - 1], built at the offsets 0, 81, 162,
// 203, 264 and 325 written out here rather than taken from the header.
inline TArticle ArticleOf(const std::vector<std::string_view>& text) {
  static constexpr size_t offsets[] = {0, 81, 162, 203, 264, 325};
  TArticle article;
  for (size_t k = 0; k < text.size() && k < 6; ++k)
    for (size_t i = 0; i < text[k].size(); ++i) article.Bytes[offsets[k] + i] = static_cast<uint8_t>(text[k][i]);
  return article;
}
