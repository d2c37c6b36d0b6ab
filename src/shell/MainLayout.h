#pragma once
// The main window's fixed layout: its child controls, its drawing tools and
// the frames and shadows that its paint draws. Pixels of the client area.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "commands/CommandIds.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "store/RecordStore.h"

// The outer size; the client area is what the frame leaves of it.
constexpr int MainWindowWidth = 640;
constexpr int MainWindowHeight = 480;

struct TButtonLayout {
  int Id;
  std::string_view Caption;  // ASCII, '&' marks the Alt letter
  int X, Y, W, H;
  std::string_view Name = {};  // UTF-8, for a screen reader where the caption is symbols
};

// In creation order: the column on the right, then the row at the bottom.
inline constexpr std::array<TButtonLayout, 16> MainButtons = {{
    {CmdLoadCollection, "&Laden", 540, 143, 85, 30},
    {CmdSaveCollection, "S&peichern", 540, 179, 85, 30},
    {CmdPrintRecords, "&Drucken", 540, 215, 85, 30},
    {CmdShowTable, "&Tabelle", 540, 251, 85, 30},
    {CmdOpenManual, "&Anleitung", 540, 287, 85, 30},
    {CmdEndProgram, "&ENDE", 540, 323, 85, 30},
    {CmdFirstRecord, "[...", 13, 422, 53, 30, "Erster Datensatz"},
    {CmdTenRecordsBack, "<<--", 75, 422, 53, 30, "10 Datensätze zurück"},
    {CmdPreviousRecord, "<---", 137, 422, 53, 30, "Ein Datensatz zurück"},
    {CmdAddRecord, "o&Oo", 199, 422, 53, 30, "Neuer Datensatz"},
    {CmdDeleteCurrentRecord, "x&Xx", 261, 422, 53, 30, "Datensatz löschen"},
    {CmdNextRecord, "--->", 323, 422, 53, 30, "Ein Datensatz weiter"},
    {CmdTenRecordsForward, "-->>", 385, 422, 53, 30, "10 Datensätze weiter"},
    {CmdLastRecord, "...]", 447, 422, 53, 30, "Letzter Datensatz"},
    {CmdSearchRecords, "?&S?", 509, 422, 53, 30, "Suchen"},
    {CmdSortRecords, "A&BC", 571, 422, 53, 30, "Sortieren"},
}};

struct TBox {
  int X, Y, W, H;
};
inline constexpr TBox PositionDisplayBox{14, 91, 129, 16};
inline constexpr TBox SetLabelBox{14, 109, 129, 16};

// Row k = 1..6 of the field table.
constexpr int EditTop(int k) { return 145 + 36 * (k - 1); }
constexpr TBox RowNumberBox(int k) { return {13, 148 + 36 * (k - 1), 25, 16}; }
constexpr TBox FieldLabelBox(int k) { return {39, 148 + 36 * (k - 1), 102, 16}; }
constexpr TBox EditBox(int k) { return {150, EditTop(k), 375, 25}; }

// Where the category pictures and the title picture go.
constexpr int CategoryPictureX(int c) { return 104 * (c - 1) + 12; }
constexpr int CategoryPictureY = 12;
constexpr int TitleCentreX = 312;
constexpr int TitleTop = 93;

// The pens and pictures of the main window; the stock pens are BLACK_PEN and
// WHITE_PEN.
struct TDrawingTools {
  TPen CaptionPen;  // for the manual window's frame
  TPen ThickWhitePen;
  TPen GreyPen;
  TPen LightGreyPen;

  void CreateDrawingTools();
  void LoadBitmaps();
  // Pictures gone, pens back to nothing: the window draws no more of them.
  void FreeDrawingTools();
  // Picture of category c = 1..6 ("btn-c", "titel-c") once LoadBitmaps ran
  // and until FreeDrawingTools; an empty bitmap otherwise.
  const TBitmap& CategoryPicture(int c) const;
  const TBitmap& TitlePicture(int c) const;

 private:
  // Decoded when first drawn: the start shows the about box before any of
  // them, and the main window shows one title at a time.
  struct TPicture {
    bool Decoded = false;
    TBitmap Bitmap;
  };
  const TBitmap& Picture(std::array<TPicture, 6>& pictures, const char* prefix, int c) const;
  bool Loaded = false;
  mutable std::array<TPicture, 6> CategoryPictures;
  mutable std::array<TPicture, 6> TitlePictures;
};

namespace shell {

// The frame of the position box with its inner line and the shadows of the
// box and of the six edit fields.
void PaintFramesAndShadows(TDC& dc, const TDrawingTools& tools);

// The position display: "3/120 (15)" for the third of 120 records of the
// current set with 15 in the other set; at most 40 characters.
std::string PositionText(const TRecordStore& store);

// The window title for a text: "Zettlbox v1.3  -  [text]", at most 255
// characters. A file name in UTF-8 is shown by its characters.
std::string CaptionText(std::string_view text);

}  // namespace shell

// The same title in its parts, the text (a file name, or "QZ 6/92") kept in
// its own bytes and cut where CaptionText cuts it.
struct TCaptionParts {
  std::string Before;
  std::string Text;
  std::string After;
};

namespace shell {
TCaptionParts CaptionParts(std::string_view text);
}  // namespace shell
