#pragma once
// A JSON text (RFC 8259) read whole into values, for the import of what the
// export and scripts write. Nesting is limited, so that no input can exhaust
// the stack.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TJsonMember;

struct TJsonValue {
  enum class TKind { Null, Boolean, Number, String, Array, Object };
  TKind Kind = TKind::Null;
  std::string Text;  // a string's UTF-8, a number as written
  bool Truth = false;
  std::vector<TJsonValue> Items;                            // an array's
  std::vector<TJsonMember> Members;                          // an object's, in file order, keys unique
  size_t Line = 1;                                          // where the value begins

  // The member of an object with this key; nullptr when there is none.
  const TJsonValue* Member(std::string_view key) const;
};

struct TJsonMember {
  std::string Key;
  TJsonValue Value;
};

struct [[nodiscard]] TJsonDocument {
  TJsonValue Root;
  std::string Problem;  // empty when read; else "Zeile N: ..." in German
};

namespace zbtool {

// utf8 without a byte order mark. Refused: anything that is not one JSON
// value, invalid UTF-8 in a string, a lone surrogate, a key twice in one
// object, more than 64 levels of nesting.
TJsonDocument ReadJson(std::string_view utf8);

}  // namespace zbtool
