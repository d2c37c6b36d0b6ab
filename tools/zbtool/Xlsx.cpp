#include "zbtool/Xlsx.h"

#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Charset.h"
#include "store/Categories.h"

namespace zbtool {

namespace {

// The library writes only to a named file: a folder of our own in the
// temporary folder holds it and the library's own scratch files, and goes
// with everything in it.
struct TScratchFolder {
  TScratchFolder() {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zbtool-xlsx.XXXXXX";
    if (mkdtemp(pattern.data())) Path = pattern;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;  // empty when none could be made
};

std::string SheetName(lxw_workbook* book, int category) {
  std::string name = base::AnsiToUtf8(store::PublicationName(category));
  if (name.empty() || workbook_validate_sheet_name(book, name.c_str()) != LXW_NO_ERROR) return "Sammlung";
  return name;
}

// A text that holds the file format's own escape, _x followed by four hex
// digits and _, gets that underscore written as _x005F_, so that the text
// shows as it is and not as the character it would name.
std::string CellText(std::string_view ansi) {
  std::string text = base::AnsiToUtf8(ansi);
  auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = text.find("_x"); at != std::string::npos; at = text.find("_x", at + 1))
    if (at + 7 <= text.size() && std::all_of(text.begin() + at + 2, text.begin() + at + 6, isHex) &&
        text[at + 6] == '_') {
      text.replace(at, 1, "_x005F_");
      at += 6;
    }
  return text;
}

// Wide enough for the field's capacity, within what a screen shows.
double ColumnWidth(int field) { return std::clamp(FieldCapacity[static_cast<size_t>(field - 1)] * 0.5, 12.0, 40.0); }

lxw_error WriteSheet(lxw_workbook* book, const TCollectionScan& scan) {
  lxw_format* text = workbook_add_format(book);
  format_set_num_format(text, "@");
  lxw_format* header = workbook_add_format(book);
  format_set_num_format(header, "@");
  format_set_bold(header);
  lxw_worksheet* sheet = workbook_add_worksheet(book, SheetName(book, scan.Header.Category).c_str());
  if (!sheet) return LXW_ERROR_MEMORY_MALLOC_FAILED;
  for (int k = 1; k <= FieldCount; ++k) {
    const auto column = static_cast<lxw_col_t>(k - 1);
    // The column's own format makes what is typed into it later text too.
    if (lxw_error error = worksheet_set_column(sheet, column, column, ColumnWidth(k), text)) return error;
    const std::string name = CellText(FieldNameOf(scan, k));
    if (lxw_error error = worksheet_write_string(sheet, 0, column, name.c_str(), header)) return error;
  }
  worksheet_freeze_panes(sheet, 1, 0);
  for (size_t i = 0; i < scan.Records.size(); ++i) {
    const auto row = static_cast<lxw_row_t>(i + 1);
    for (int k = 1; k <= FieldCount; ++k) {
      const std::string value = CellText(scan.Records[i].Field(k));
      const auto column = static_cast<lxw_col_t>(k - 1);
      // An empty field is a blank text cell, so that an empty record keeps
      // its row.
      if (lxw_error error = value.empty() ? worksheet_write_blank(sheet, row, column, text)
                                          : worksheet_write_string(sheet, row, column, value.c_str(), text))
        return error;
    }
  }
  return LXW_NO_ERROR;
}

}  // namespace

TXlsxFile ExportXlsx(const TCollectionScan& scan) {
  TXlsxFile file;
  const TScratchFolder folder;
  if (folder.Path.empty()) {
    file.Problem = "kein Platz für die XLSX-Datei im temporären Ordner";
    return file;
  }
  const std::string path = folder.Path + "/export.xlsx";
  lxw_workbook_options options = {};
  options.tmpdir = const_cast<char*>(folder.Path.c_str());
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (!book) {
    file.Problem = "die XLSX-Datei kann nicht angelegt werden";
    return file;
  }
  const lxw_error written = WriteSheet(book, scan);
  const lxw_error closed = workbook_close(book);  // frees the book in every case
  if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
    file.Problem = std::string("die XLSX-Datei kann nicht geschrieben werden (") +
                   lxw_strerror(written != LXW_NO_ERROR ? written : closed) + ")";
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  file.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    file.Bytes.clear();
    file.Problem = "die XLSX-Datei kann nicht gelesen werden";
  }
  return file;
}

}  // namespace zbtool
