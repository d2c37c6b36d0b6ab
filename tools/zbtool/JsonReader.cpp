/*
 * Parses a JSON text by recursive descent into a tree of TJsonValue. Value looks at the first
 * character and hands over to Object, Array, String, Number or Literal, which move the shared
 * position Pos forward; Object and Array call Value again for their contents. Once a step returns
 * false its callers return false too, and Document then replaces the partial tree with the
 * message. A parser object serves one text, as its position and counters are never reset.
 */
#include "zbtool/JsonReader.h"

#include <optional>
#include <unordered_set>

#include "base/Charset.h"

namespace {

constexpr int MaxDepth = 64;
// Far more than 500 records of six fields and the few values around them;
// the bound keeps the memory of any input small.
constexpr size_t MaxValues = 100000;

class TJsonParser {
 public:
  explicit TJsonParser(std::string_view text) : Text(text) {}

  TJsonDocument Document() {
    TJsonDocument document;
    if (Value(document.Root, 0)) {
      PassBlanks();
      // A value followed by anything but blanks is refused, which also catches "01" and "truex",
      // where the value ends before the rest.
      if (Pos < Text.size()) Fail("hinter dem JSON-Wert folgt noch etwas");
    }
    if (!Failure.empty()) document = {{}, "Zeile " + std::to_string(FailedLine) + ": " + Failure};
    return document;
  }

 private:
  // Keeps the first failure with the line reached at that moment. It returns false so that callers
  // can write return Fail(...).
  bool Fail(std::string what) {
    if (Failure.empty()) {
      Failure = std::move(what);
      FailedLine = Line;
    }
    return false;
  }

  void PassBlanks() {
    while (Pos < Text.size()) {
      const char c = Text[Pos];
      // The only place where lines are counted. That suffices, since a raw line feed inside a
      // string is refused.
      if (c == '\n') ++Line;
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return;
      ++Pos;
    }
  }

  bool Literal(std::string_view word) {
    if (Text.substr(Pos, word.size()) != word) return Fail("unbekanntes Wort im JSON");
    Pos += word.size();
    return true;
  }

  bool Value(TJsonValue& value, int depth) {
    PassBlanks();
    if (Pos >= Text.size()) return Fail("das JSON endet, wo ein Wert stehen müsste");
    // Counted before the value is filled, so lists and objects stop growing at the bound.
    if (++Values > MaxValues) return Fail("das JSON hat mehr Werte, als eine Sammlung von 500 Datensätzen braucht");
    value.Line = Line;
    switch (Text[Pos]) {
      case '{':
        value.Kind = TJsonValue::TKind::Object;
        // The outermost value has depth 0, so 64 nested objects or arrays pass and the 65th is
        // refused before it recurses.
        return depth < MaxDepth ? Object(value, depth + 1) : Fail("das JSON ist zu tief verschachtelt");
      case '[':
        value.Kind = TJsonValue::TKind::Array;
        return depth < MaxDepth ? Array(value, depth + 1) : Fail("das JSON ist zu tief verschachtelt");
      case '"':
        value.Kind = TJsonValue::TKind::String;
        return String(value.Text);
      case 't':
        value.Kind = TJsonValue::TKind::Boolean;
        value.Truth = true;
        return Literal("true");
      case 'f':
        value.Kind = TJsonValue::TKind::Boolean;
        return Literal("false");
      case 'n':
        // Kind is left alone because a new value is already Null.
        return Literal("null");
      default:
        // Whatever starts no other value lands here, and Number reports the character if it is
        // neither a digit nor a minus.
        value.Kind = TJsonValue::TKind::Number;
        return Number(value.Text);
    }
  }

  // Passes over c behind blanks; false, passing nothing, when another
  // character stands there.
  bool Take(char c) {
    PassBlanks();
    if (Pos >= Text.size() || Text[Pos] != c) return false;
    ++Pos;
    return true;
  }

  bool Object(TJsonValue& object, int depth) {
    ++Pos;
    if (Take('}')) return true;
    std::unordered_set<std::string> keys;
    do {
      PassBlanks();
      // After a comma a key must follow, so {"a":1,} fails here at the closing brace.
      if (Pos >= Text.size() || Text[Pos] != '"') return Fail("erwartet wird ein Schlüssel in Anführungszeichen");
      std::string key;
      if (!String(key)) return false;
      if (!keys.insert(key).second) return Fail("der Schlüssel \"" + key + "\" steht zweimal im selben Objekt");
      if (!Take(':')) return Fail("erwartet wird \":\" hinter dem Schlüssel");
      object.Members.push_back({std::move(key), {}});
      // The reference to the new member stays valid during the call, because nested values grow
      // their own vectors and not this one.
      if (!Value(object.Members.back().Value, depth)) return false;
    } while (Take(','));
    return Take('}') || Fail("erwartet wird \",\" oder \"}\" im Objekt");
  }

  bool Array(TJsonValue& array, int depth) {
    ++Pos;
    if (Take(']')) return true;
    do {
      array.Items.emplace_back();
      if (!Value(array.Items.back(), depth)) return false;
    } while (Take(','));
    return Take(']') || Fail("erwartet wird \",\" oder \"]\" in der Liste");
  }

  // Reads four hex digits in either case, "00e4" giving 0xE4. On failure Pos may stand amid the
  // digits, which does not matter as the parse ends there.
  std::optional<char32_t> Hex4() {
    if (Pos + 4 > Text.size()) return std::nullopt;
    char32_t u = 0;
    for (int n = 0; n < 4; ++n) {
      const char c = Text[Pos++];
      u <<= 4;
      if (c >= '0' && c <= '9')
        u |= static_cast<char32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        u |= static_cast<char32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        u |= static_cast<char32_t>(c - 'A' + 10);
      else
        return std::nullopt;
    }
    return u;
  }

  // Entered with Pos behind the backslash. From and To run in parallel: the character found at an
  // index in From stands for the one at that index in To.
  bool Escape(std::string& out) {
    if (Pos >= Text.size()) return Fail("die Zeichenkette wird nie geschlossen");
    const char c = Text[Pos++];
    constexpr std::string_view From = "\"\\/bfnrt", To = "\"\\/\b\f\n\r\t";
    if (const size_t at = From.find(c); at != std::string_view::npos) {
      out += To[at];
      return true;
    }
    if (c != 'u') return Fail("unbekannte Escape-Folge \"\\" + std::string(1, c) + "\"");
    auto u = Hex4();
    if (!u) return Fail("hinter \\u stehen keine vier Hexziffern");
    if (*u >= 0xDC00 && *u <= 0xDFFF) return Fail("zweite Hälfte eines Ersatzpaars ohne die erste");
    if (*u >= 0xD800 && *u <= 0xDBFF) {
      if (Text.substr(Pos, 2) != "\\u") return Fail("erste Hälfte eines Ersatzpaars ohne die zweite");
      Pos += 2;
      const auto low = Hex4();
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return Fail("erste Hälfte eines Ersatzpaars ohne die zweite");
      *u = 0x10000 + ((*u - 0xD800) << 10) + (*low - 0xDC00);
    }
    base::AppendUtf8(out, *u);
    return true;
  }

  bool String(std::string& out) {
    ++Pos;
    while (Pos < Text.size()) {
      const char c = Text[Pos];
      if (c == '"') {
        ++Pos;
        // Bytes were copied unchecked, so the whole string is validated once at its end. Looking
        // for quotes and backslashes bytewise is sound, as neither occurs inside a UTF-8 sequence.
        return base::IsValidUtf8(out) ? true : Fail("keine gültige UTF-8-Folge in einer Zeichenkette");
      }
      if (static_cast<unsigned char>(c) < 0x20)
        return Fail(c == '\n' ? "die Zeichenkette wird in ihrer Zeile nicht geschlossen"
                              : "ein Steuerzeichen steht ohne Escape-Folge in einer Zeichenkette");
      ++Pos;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (!Escape(out)) return false;
    }
    return Fail("die Zeichenkette wird nie geschlossen");
  }

  bool Number(std::string& out) {
    const size_t from = Pos;
    const auto digits = [&] {
      const size_t start = Pos;
      while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9') ++Pos;
      return Pos > start;
    };
    if (Pos < Text.size() && Text[Pos] == '-') ++Pos;
    // A leading 0 stands alone, so digits after it are left for the caller to refuse. The message
    // quotes the offending character only if it is printable ASCII; part of a UTF-8 sequence would
    // make the message malformed.
    if (Pos < Text.size() && Text[Pos] == '0')
      ++Pos;
    else if (!digits())
      return Fail(Text[from] > 0x20 && Text[from] < 0x7F ? "unerwartetes Zeichen \"" + std::string(1, Text[from]) + "\" im JSON"
                                                         : "unerwartetes Zeichen im JSON");
    // The comma expression steps over the point and then demands a digit, so "1." is refused.
    if (Pos < Text.size() && Text[Pos] == '.' && (++Pos, !digits())) return Fail("unvollständige Zahl im JSON");
    if (Pos < Text.size() && (Text[Pos] == 'e' || Text[Pos] == 'E')) {
      ++Pos;
      if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-')) ++Pos;
      if (!digits()) return Fail("unvollständige Zahl im JSON");
    }
    // Kept as written and never converted, so no precision is lost and no range can be exceeded.
    out.assign(Text.substr(from, Pos - from));
    return true;
  }

  // A view only: the text must live until Document returns, while the tree holds copies.
  std::string_view Text;
  size_t Pos = 0;
  size_t Line = 1;
  size_t Values = 0;
  std::string Failure;
  size_t FailedLine = 0;
};

}  // namespace

// Returns the address inside this value, valid as long as Members is unchanged. A value that is no
// object has no members and gives nullptr.
const TJsonValue* TJsonValue::Member(std::string_view key) const {
  for (const TJsonMember& member : Members)
    if (member.Key == key) return &member.Value;
  return nullptr;
}

namespace zbtool {

TJsonDocument ReadJson(std::string_view utf8) { return TJsonParser(utf8).Document(); }

}  // namespace zbtool
