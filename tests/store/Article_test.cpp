/*
 * Checks how a record lays six text fields into one block of bytes. Each slot is its capacity plus
 * one byte for the NUL; the tests write through SetField or straight into Bytes and compare what
 * the accessors return with the raw bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "store/Article.h"

namespace {

TEST(ArticleTest, FieldsSitAtTheirOffsetsAndAreCutToCapacity) {
  TArticle article;
  // 100 characters exceed every capacity, and each field has its own letter, so a byte from a
  // neighbour would be noticed.
  for (int k = 1; k <= FieldCount; ++k) article.SetField(k, std::string(100, static_cast<char>('a' + k)));
  for (int k = 1; k <= FieldCount; ++k) {
    SCOPED_TRACE(k);
    const size_t offset = FieldOffset[k - 1];
    const size_t capacity = FieldCapacity[k - 1];
    EXPECT_EQ(article.Field(k), std::string(capacity, static_cast<char>('a' + k)));
    EXPECT_EQ(article.Bytes[offset], 'a' + k);
    // Capacity leaves out the NUL: field 1 holds 80 characters and ends at byte 80.
    EXPECT_EQ(article.Bytes[offset + capacity], 0);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(article.FieldSlot(k)), article.Bytes + offset);
  }
  // The last slot ends exactly with the record, with no bytes left over.
  EXPECT_EQ(FieldOffset[5] + FieldCapacity[5] + 1, TArticle::Size);
}

TEST(ArticleTest, ASlotWithoutNulEndsAtItsEnd) {
  TArticle article;
  std::memset(article.Bytes, 'x', TArticle::Size);
  EXPECT_EQ(article.Field(1).size(), 81u);
  EXPECT_EQ(article.Field(3).size(), 41u);
  EXPECT_EQ(article.Field(6).size(), 61u);
}

TEST(ArticleTest, ASlotTextIsTheWholeSlotWithWhatFollowsTheNul) {
  TArticle article;
  std::memset(article.Bytes, 'x', TArticle::Size);
  for (int k = 1; k <= FieldCount; ++k) {
    article.SetField(k, "ab");
    const std::string_view slot = article.FieldSlotText(k);
    EXPECT_EQ(static_cast<const void*>(slot.data()), article.Bytes + FieldOffset[k - 1]) << k;
    EXPECT_EQ(slot.size(), FieldCapacity[k - 1] + 1) << k;
    // The x behind the NUL shows that SetField does not clear the rest of the slot.
    EXPECT_EQ(slot.substr(0, 4), std::string_view("ab\0x", 4)) << k;
  }
  EXPECT_EQ(article.FieldSlotText(0), "");
  EXPECT_EQ(article.FieldSlotText(7), "");
}

TEST(ArticleTest, FieldNumbersOutsideGiveNothing) {
  TArticle article;
  article.SetField(0, "x");
  article.SetField(7, "x");
  for (uint8_t b : article.Bytes) ASSERT_EQ(b, 0);
  EXPECT_EQ(article.Field(7), "");
  EXPECT_EQ(article.FieldSlot(0), nullptr);
  EXPECT_EQ(article.FieldSlot(7), nullptr);
}

}  // namespace
