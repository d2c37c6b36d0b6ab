/*
 * Builds a new collection's category, field names and records from JSON. ReadImportJson decodes
 * the bytes, has ReadJson build the value tree and lets ReadDocument walk it. The order there
 * matters: "fields" is read before "records", because the records' keys can be matched only once
 * TFieldKeys is filled. Problems travel up as an error text, and the first one ends the walk.
 * Texts are converted by the field helpers of ImportFields.
 */
#include "zbtool/ImportJson.h"

#include <optional>

#include "base/Charset.h"
#include "store/Categories.h"
#include "store/RecordStore.h"
#include "zbtool/JsonReader.h"

namespace zbtool {

namespace {

using TKind = TJsonValue::TKind;

// The keys of the records and the names they give the fields.
struct TFieldKeys {
  std::array<std::string, FieldCount> Keys;  // UTF-8; empty without "fields"
  bool Given = false;
};

// The field a record's key stands for, 0 for none.
int FieldOfKey(const TFieldKeys& keys, std::string_view key) {
  // Default names match in any letter case and with blanks around them, whereas keys given by
  // "fields" must match byte for byte.
  if (!keys.Given) return DefaultFieldNamed(key);
  for (int k = 1; k <= FieldCount; ++k)
    if (keys.Keys[static_cast<size_t>(k - 1)] == key) return k;
  return 0;
}

// The name behind the key of field k: the " (k)" that the export appends to
// a name an earlier field has is taken off while what is left is an earlier
// key.
std::string NameOfKey(const TFieldKeys& keys, int k) {
  // With "Titel" at field 1 and "Titel (4)" at field 4, the suffix " (4)" comes off and "Titel" is
  // left. Without an earlier "Titel" the key stays whole, since the number is then part of the
  // name.
  const std::string suffix = " (" + std::to_string(k) + ")";
  std::string name = keys.Keys[static_cast<size_t>(k - 1)];
  const auto earlier = [&](std::string_view candidate) {
    for (int j = 1; j < k; ++j)
      if (keys.Keys[static_cast<size_t>(j - 1)] == candidate) return true;
    return false;
  };
  // Each pass shortens the name, so the loop ends. It can run twice: "Titel (4) (4)" becomes
  // "Titel" when both "Titel (4)" and "Titel" are earlier keys.
  while (name.ends_with(suffix) && earlier(std::string_view(name).substr(0, name.size() - suffix.size())))
    name.resize(name.size() - suffix.size());
  return name;
}

std::string At(const TJsonValue& value) { return LineText(value.Line) + ": "; }

// "category" and "code" of the document; 0 for neither, else the category
// or a problem.
int CategoryOf(const TJsonValue& root, std::string& error) {
  int category = 0;
  if (const TJsonValue* number = root.Member("category")) {
    // The number is kept as written, so one character means one digit; "1.0" and "1e0" are refused
    // although they equal 1.
    if (number->Kind != TKind::Number || number->Text.size() != 1 || !store::IsCategory(number->Text[0] - '0')) {
      error = At(*number) + "\"category\" ist keine Kategorie 1 bis 6";
      return 0;
    }
    category = number->Text[0] - '0';
  }
  if (const TJsonValue* code = root.Member("code")) {
    // A code that is not a string is treated like an unknown one, because both give 0.
    const int named = code->Kind == TKind::String ? store::CategoryOfCode(code->Text) : 0;
    if (named == 0) {
      error = At(*code) + "\"code\" ist keiner der Codes ZT, IL, CM, HF, FM, LT";
      return 0;
    }
    if (category != 0 && named != category) {
      error = At(*code) + "\"code\" " + code->Text + " gehört zur Kategorie " + std::to_string(named) +
              ", nicht zu \"category\" " + std::to_string(category);
      return 0;
    }
    category = named;
  }
  return category;
}

// "fields" into keys and the names; false with the problem in error.
bool ReadFields(const TJsonValue& root, TFieldKeys& keys, TImportNames& names, std::string& error) {
  const TJsonValue* fields = root.Member("fields");
  if (!fields) return true;
  // The exact count is what allows Items to be indexed by field number below.
  if (fields->Kind != TKind::Array || fields->Items.size() != FieldCount) {
    error = At(*fields) + "\"fields\" ist keine Liste der " + std::to_string(FieldCount) + " Feldnamen";
    return false;
  }
  // Set before the loop so that FieldOfKey looks among the keys stored so far, which makes it the
  // test for duplicates, instead of among the default names.
  keys.Given = true;
  for (int k = 1; k <= FieldCount; ++k) {
    const TJsonValue& item = fields->Items[static_cast<size_t>(k - 1)];
    if (item.Kind != TKind::String) {
      error = At(item) + "\"fields\": Feldname " + std::to_string(k) + " ist kein Text";
      return false;
    }
    if (FieldOfKey(keys, item.Text) != 0) {
      error = At(item) + "\"fields\": \"" + item.Text + "\" steht zweimal";
      return false;
    }
    keys.Keys[static_cast<size_t>(k - 1)] = item.Text;
  }
  for (int k = 1; k <= FieldCount; ++k) {
    // The label carries the number alone, since the name is the very thing being checked. Names
    // are converted after all keys are stored, so a duplicate is reported before a name that is
    // too long.
    const TFieldPlace place{fields->Line, "\"fields\", " + FieldLabel(k, ""), false};
    if (!FieldNameText(NameOfKey(keys, k), place, names[static_cast<size_t>(k - 1)], error)) return false;
  }
  return true;
}

// What the records of one document share. It holds references only, so the keys, names and notes
// must outlive it; the notes of all records gather in the one list.
struct TRecordReading {
  const TFieldKeys& Keys;
  const TImportNames& Names;
  std::vector<std::string>& Notes;
};

// Empty when each field has its text. Missing fields are named by the keys the document itself
// uses, or by the default names without "fields".
std::string MissingKeys(const TRecordReading& reading, const std::array<const TJsonValue*, FieldCount>& texts) {
  std::vector<std::string> missing;
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t index = static_cast<size_t>(k - 1);
    if (!texts[index])
      missing.push_back(reading.Keys.Given ? reading.Keys.Keys[index] : std::string(store::DefaultFieldName(k)));
  }
  if (missing.empty()) return {};
  return (missing.size() == 1 ? "es fehlt " : "es fehlen ") + NameList(missing);
}

[[nodiscard]] bool RecordOfObject(const TJsonValue& object, size_t number, const TRecordReading& reading,
                                  TArticle& record, std::string& error) {
  const std::string which = At(object) + "Datensatz " + std::to_string(number) + ": ";
  if (object.Kind != TKind::Object) {
    error = which + "ist kein Objekt";
    return false;
  }
  // Pointers into object.Members, indexed by field; a null marks a field not met yet, which serves
  // both the duplicate and the missing check.
  std::array<const TJsonValue*, FieldCount> texts{};
  for (const auto& [key, value] : object.Members) {
    const int k = FieldOfKey(reading.Keys, key);
    // The JSON reader refuses identical keys, but without "fields" the different keys "Autor" and
    // "AUTOR" both stand for field 3 and are caught here.
    if (k == 0 || texts[static_cast<size_t>(k - 1)]) {
      error = which + (k == 0 ? "unbekannter Schlüssel \"" : "Feld doppelt: \"") + key + "\"" +
              (reading.Keys.Given ? " (die Schlüssel nennt \"fields\")" : "");
      return false;
    }
    texts[static_cast<size_t>(k - 1)] = &value;
  }
  if (const std::string missing = MissingKeys(reading, texts); !missing.empty()) {
    error = which + missing;
    return false;
  }
  // Goes by field number, not by the order in the file. MissingKeys came back empty, so no pointer
  // in texts is null.
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t index = static_cast<size_t>(k - 1);
    const TJsonValue& value = *texts[index];
    // The names are stored in ANSI while messages are UTF-8, hence the conversion back.
    const TFieldPlace place{value.Line, FieldLabel(k, base::AnsiToUtf8(reading.Names[index])), false};
    if (value.Kind != TKind::String) {
      error = LineText(value.Line) + ", " + place.Label + ": kein Text in Anführungszeichen";
      return false;
    }
    std::string text;
    if (!RecordFieldText(value.Text, value.Text.size(), k, place, reading.Notes, text, error)) return false;
    record.SetField(k, text);
  }
  return true;
}

void ReadDocument(const TJsonValue& root, TImportResult& result) {
  if (root.Kind != TKind::Object) {
    result.Error = At(root) + "das JSON ist kein Objekt mit \"records\"";
    return;
  }
  result.Category = CategoryOf(root, result.Error);
  // A category of 0 can mean "not given" as well as "refused", so the error text decides.
  if (!result.Error.empty()) return;
  TFieldKeys keys;
  if (!ReadFields(root, keys, result.Names, result.Error)) return;
  const TJsonValue* records = root.Member("records");
  if (!records || records->Kind != TKind::Array) {
    result.Error = At(records ? *records : root) + "\"records\" mit der Liste der Datensätze fehlt";
    return;
  }
  const TRecordReading reading{keys, result.Names, result.Notes};
  for (const TJsonValue& object : records->Items) {
    // Checked before the next object is read: exactly MaxRecords records pass, and the object
    // after them ends the import.
    if (result.Records.size() == MaxRecords) {
      result.Error = At(object) + "mehr als " + std::to_string(MaxRecords) +
                     " Datensätze, mehr nimmt eine Sammlung nicht auf";
      return;
    }
    TArticle record;
    if (!RecordOfObject(object, result.Records.size() + 1, reading, record, result.Error)) return;
    result.Records.push_back(record);
  }
}

}  // namespace

TImportResult ReadImportJson(std::string_view bytes) {
  TImportResult result;
  const TDecodedText decoded = DecodeText(bytes, std::nullopt);
  if (!decoded.Problem.empty()) {
    result.Error = decoded.Problem;
    return result;
  }
  const TJsonDocument document = ReadJson(decoded.Utf8);
  if (!document.Problem.empty()) {
    result.Error = document.Problem;
    return result;
  }
  ReadDocument(document.Root, result);
  if (result.Error.empty()) return result;
  // Starts from a fresh result so that a failed import hands out no records, names or notes
  // gathered before the fault.
  TImportResult failed;
  failed.Error = std::move(result.Error);
  return failed;
}

}  // namespace zbtool
