/*
 * Holds the main window's pens and pictures, paints its frames, and composes the position and
 * caption texts. Pictures are loaded when first asked for, between LoadBitmaps and
 * FreeDrawingTools; outside that span a picture request gives an empty bitmap.
 */
#include "shell/MainLayout.h"

#include "base/Charset.h"
#include "platform/Color.h"
#include "store/TextHelpers.h"

namespace {

// One shared empty bitmap lets Picture return a reference even when it has nothing to show.
const TBitmap& NoBitmap() {
  static const TBitmap empty;
  return empty;
}

// Three pixels wide in the caption colour of the time of start-up.
TPen MakeCaptionPen() { return TPen{3, platform::GetSysColor(COLOR_ACTIVECAPTION)}; }

bool HasHighBytes(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

void TDrawingTools::CreateDrawingTools() {
  CaptionPen = MakeCaptionPen();
  ThickWhitePen = TPen{6, platform::RGB(255, 255, 255)};
  GreyPen = TPen{1, platform::RGB(128, 128, 128)};
  LightGreyPen = TPen{1, platform::RGB(192, 192, 192)};
}

// Just opens the way for Picture, which does the loading.
void TDrawingTools::LoadBitmaps() { Loaded = true; }

void TDrawingTools::FreeDrawingTools() {
  CaptionPen = ThickWhitePen = GreyPen = LightGreyPen = NULL_PEN;
  Loaded = false;
  for (auto* pictures : {&CategoryPictures, &TitlePictures})
    for (TPicture& picture : *pictures) {
      // Bitmap and flag are reset together, so a later LoadBitmaps makes Picture load afresh.
      picture.Bitmap = TBitmap();
      picture.Decoded = false;
    }
}

const TBitmap& TDrawingTools::Picture(std::array<TPicture, 6>& pictures, const char* prefix, int c) const {
  if (!Loaded || c < 1 || c > 6) return NoBitmap();
  TPicture& picture = pictures[c - 1];
  if (!picture.Decoded) picture.Bitmap = platform::LoadBitmap(prefix + std::to_string(c));
  // Set whatever the load gave, so a picture is tried once and not at every repaint.
  picture.Decoded = true;
  return picture.Bitmap;
}

const TBitmap& TDrawingTools::CategoryPicture(int c) const { return Picture(CategoryPictures, "btn-", c); }

const TBitmap& TDrawingTools::TitlePicture(int c) const { return Picture(TitlePictures, "titel-", c); }

namespace shell {

void PaintFramesAndShadows(TDC& dc, const TDrawingTools& tools) {
  // With a hollow brush, Rectangle draws the outline and leaves the inside as it is.
  dc.SelectObject(HOLLOW_BRUSH);
  dc.SelectObject(BLACK_PEN);
  dc.Rectangle(12, 86, 145, 130);
  // For d = 2 the grey line runs from (13, 130) to (145, 130) and up to (145, 86), just outside
  // the frame; d = 3 adds a light grey one a pixel further out.
  for (int d : {2, 3}) {
    dc.SelectObject(d == 2 ? tools.GreyPen : tools.LightGreyPen);
    dc.MoveTo(d + 11, d + 128);
    dc.LineTo(d + 143, d + 128);
    dc.LineTo(d + 143, d + 84);
    for (int k = 1; k <= 6; ++k) {
      const int y = EditTop(k);
      dc.MoveTo(d + 149, y + 23 + d);
      dc.LineTo(d + 523, y + 23 + d);
      dc.LineTo(d + 523, y - 2 + d);
    }
  }
  // Uses the light grey pen left selected by the loop's last pass, for a line just inside the
  // black frame.
  dc.Rectangle(13, 87, 144, 129);
}

std::string PositionText(const TRecordStore& store) {
  const TSet s = store.CurrentSet();
  const TSet other = s == FullSet ? SelectionSet : FullSet;
  std::string text = store::NumText(store.Current(s)) + "/" + store::NumText(store.Count(s)) + " (" +
                     store::NumText(store.Count(other)) + ")";
  if (text.size() > 40) text.resize(40);
  return text;
}

std::string CaptionText(std::string_view text) {
  const TCaptionParts parts = CaptionParts(text);
  const bool utf8 = HasHighBytes(parts.Text) && base::IsValidUtf8(parts.Text);
  // Converted after the cut, because CaptionParts counts characters in the UTF-8 form.
  return parts.Before + (utf8 ? base::Ansi(parts.Text) : parts.Text) + parts.After;
}

// A UTF-8 name counts its characters, as its ANSI form has a byte for each.
TCaptionParts CaptionParts(std::string_view text) {
  constexpr size_t Limit = 255;
  TCaptionParts parts{"Zettlbox v1.3  -  [", std::string(text), "]"};
  const bool utf8 = HasHighBytes(text) && base::IsValidUtf8(text);
  const size_t room = Limit - parts.Before.size();
  size_t characters = 0, cut = 0;
  for (; cut < text.size(); ++cut) {
    const bool starts = !utf8 || (static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80;
    // The prefix has 19 characters, so room is 236. The loop stops at the first byte of character
    // 237 and never splits a UTF-8 sequence.
    if (starts && characters++ == room) break;
  }
  parts.Text.resize(cut);
  // With 235 characters the closing bracket still fits, 19 + 235 + 1 = 255; from 236 on it is
  // dropped.
  if (characters > room - parts.After.size()) parts.After.clear();
  return parts;
}

}  // namespace shell
