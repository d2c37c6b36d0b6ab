/*
 * Carries the print command from the dialog to the run. ExecutePrintCommand renders the numbers of
 * the settings into the dialog record, runs the dialog, takes the typed values back, corrects them
 * and measures a job from them. File output, or a channel supplied by the context, gets one plain
 * confirmation; the printer goes through ConfirmAndPrint, where the user can preview or change
 * printers first. The settings belong to the caller and keep the values taken over even when the
 * confirmation is cancelled.
 */
#include "print/PrintCommand.h"

#include <algorithm>

#include "base/Charset.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "print/InitString.h"
#include "print/PrintConfirmation.h"
#include "print/PrintDialog.h"
#include "print/PrinterChoiceDialog.h"
#include "print/PrinterOutput.h"
#include "store/Bytes.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace print {

namespace {

using D = TPrintDialogData;

std::string Caption() { return base::Ansi("..Datensätze drucken.."); }

std::string Num(unsigned n) { return std::to_string(n); }

// Title, init string and switches stay in the record as they are. SetText cuts what exceeds the
// slot: a margin slot of size 3 holds two digits and the NUL.
void RenderNumbers(const TPrintSettings& s, TPrintDialogData& data) {
  data.SetText(D::LeftMargin, Num(s.LeftMargin));
  data.SetText(D::TopMargin, Num(s.TopMargin));
  data.SetText(D::LinesPerPage, Num(s.LinesPerPage));
  data.SetText(D::BottomMargin, Num(s.BottomMargin));
  data.SetText(D::RangeStart, Num(s.RangeStart));
  data.SetText(D::RangeEnd, Num(s.RangeEnd));
  data.SetText(D::Copies, Num(s.Copies));
}

// Reads back what SettingsToDialogData and RenderNumbers put into the record. The pointer arrays
// must list the members in the order of the record's words: k = 2 in formats reads offset 94 + 4 =
// 98, the labels word. Correct has to run next, since the range and copies may still be 0 or
// reversed.
void TakeOver(const TPrintDialogData& data, TPrintSettings& s) {
  store::SetSlotText(s.Title, TPrintSettings::TitleSize, data.Text(D::Title));
  s.LeftMargin = store::ReadDialogByte(data.Text(D::LeftMargin));
  s.TopMargin = store::ReadDialogByte(data.Text(D::TopMargin));
  s.LinesPerPage = store::ReadDialogWord(data.Text(D::LinesPerPage));
  s.BottomMargin = store::ReadDialogByte(data.Text(D::BottomMargin));
  s.RangeStart = store::ReadDialogWord(data.Text(D::RangeStart));
  s.RangeEnd = store::ReadDialogWord(data.Text(D::RangeEnd));
  s.Copies = store::ReadDialogByte(data.Text(D::Copies));
  uint16_t* formats[] = {&s.FormatList, &s.FormatForm, &s.FormatLabels, &s.FormatMailMerge};
  uint16_t* targets[] = {&s.TargetPrinter, &s.TargetAscii, &s.TargetAnsi};
  uint16_t* options[] = {&s.FieldNames, &s.LineNumbers, &s.PageNumbers, &s.SingleSheet};
  for (size_t k = 0; k < 4; ++k) *formats[k] = data.Word(D::FormatWords + 2 * k);
  for (size_t k = 0; k < 3; ++k) *targets[k] = data.Word(D::TargetWords + 2 * k);
  for (size_t k = 0; k < 4; ++k) *options[k] = data.Word(D::OptionWords + 2 * k);
  store::SetSlotText(s.InitString, TPrintSettings::InitStringSize, data.Text(D::InitString));
  for (size_t k = 0; k < 6; ++k) s.Fields[k] = data.Word(D::FieldWords + 2 * k);
}

// The end is settled first because it is the upper bound for the start; being at least 1, it keeps
// the limits of the second clamp in order. A typed range of 50 to 20 becomes 20 to 20, and 0 to 0
// becomes 1 to 1.
void Correct(TPrintSettings& s) {
  s.RangeEnd = std::clamp<uint16_t>(s.RangeEnd, 1, MaxRecords);
  s.RangeStart = std::clamp<uint16_t>(s.RangeStart, 1, s.RangeEnd);
  s.Copies = std::max<uint8_t>(s.Copies, 1);
}

// The printer's lines of the confirmation, or why it is not ready.
std::string PrinterState(const TPrinterOutput& printer, bool found) {
  if (found) return PrinterLines(printer.Sheets());
  return base::Ansi("Drucker:  nicht bereit\r") + printer.FailureReason();
}

// The printer is looked up before the confirmation, which names it; the
// preview and the printer choice come back to the confirmation.
void ConfirmAndPrint(TPrintCommandContext& c, const TPrintJob& job, TPrintOutput& output) {
  const TPrintSettings& s = c.Settings;
  TPrinterOutput printer;
  printer.PlanPages(PagesOf(s, job, c.Records, output.JobTitle));
  // Points at a local object, so output can serve runs only until this function returns.
  output.Printer = &printer;
  bool found = printer.Find();
  for (;;) {
    // The confirmation, the printer choice and the preview are the user's.
    const TBusyCursor::TPause asking;
    const int answer = RunPrintConfirmation(c.Owner, ConfirmationText(s, job, PrinterState(printer, found)));
    if (answer == IDCHOOSEPRINTER) {
      // A cancelled choice leaves found as it was; after a new choice the next turn of the loop
      // builds the text from the new lookup.
      if (ChoosePrinterDialog(c.Owner)) found = printer.Find();
      continue;
    }
    if (answer == IDPREVIEW) {
      // The preview flag is set on a copy, so the real run below still goes out with the caller's
      // output.
      TPrintOutput preview = output;
      preview.Preview = true;
      printer.PreviewNext();
      // The sheets are shown only if the preview run succeeded. OK in the preview falls through to
      // the real run without a second confirmation.
      if (!RunPrintJob(s, job, c.Records, c.FieldNames, preview) || printer.ShowPreview(c.Owner) != IDOK) continue;
    } else if (answer != IDOK) {
      return;
    }
    static_cast<void>(RunPrintJob(s, job, c.Records, c.FieldNames, output));  // it has told of any failure
    return;
  }
}

}  // namespace

// Counts the heading lines of the first page plus one record. A list with title and field names
// needs 3 + 2 + 1 = 6: ListRecords changes the page only when Line == P, and with P = 5 the first
// record would take Line from 5 to 6, past the test for good. Mail merge has no pages, so 0 never
// raises the setting.
uint16_t MinimumPageHeight(const TPrintSettings& s) {
  int fields = 0;
  for (uint16_t on : s.Fields) fields += on ? 1 : 0;
  const TPrintFormat format = format::FormatOf(s);
  if (format == TPrintFormat::Labels) return static_cast<uint16_t>(fields);
  if (format == TPrintFormat::MailMerge) return 0;
  const bool hasTitle = !s.TitleText().empty();
  int lines = 1;
  if (hasTitle) lines += 3;
  if (s.PageNumbers && !hasTitle) lines += 2;
  if (format == TPrintFormat::List && s.FieldNames) lines += 2;
  if (format == TPrintFormat::Form) lines += fields - 1;
  return static_cast<uint16_t>(lines);
}

// Type below this size needs a magnifier.
constexpr double SmallestReadableType = 6;

std::string PrinterLines(const TPrinterSheets& sheets) {
  std::string text = "Drucker:  " + base::Ansi(platform::DescribeSheets(sheets));
  // Raw sheets get no warning whatever their PointSize; exactly 6 points still counts as readable.
  if (!sheets.Raw && sheets.PointSize < SmallestReadableType)
    text += base::Ansi("\rAchtung: Die Schrift wird kleiner als 6 pt und ist schwer zu lesen!");
  return text;
}

std::string JobTitle(const TPrintSettings& s, std::string_view collectionPath) {
  // Indexed by the numeric value of TPrintFormat, so the order must follow that enumeration.
  const char* names[] = {"Liste", "Formular", "Etiketten", "Serienbrief"};
  std::string title = std::string("Zettlbox: ") + names[static_cast<int>(format::FormatOf(s))];
  // Only the part behind the last slash is used, or the whole path if it has none. A path that is
  // empty or ends in a slash adds nothing, not even the blank.
  const size_t slash = collectionPath.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? collectionPath : collectionPath.substr(slash + 1);
  if (!file.empty()) title += " " + base::Ansi(file);
  return title;
}

std::string ConfirmationText(const TPrintSettings& s, const TPrintJob& job, const std::string& printer) {
  std::string text;
  // PreparePrintJob leaves the line width of a mail merge at 0 and its run uses no margins, so
  // there are no measures to show.
  if (format::FormatOf(s) != TPrintFormat::MailMerge) {
    text += "Breite einer Druckzeile:  " + Num(job.LineWidth) + " Zeichen  (mit Rand " +
            Num(s.LeftMargin + job.LineWidth) + ")\r";
    text += base::Ansi("Höhe einer Druckseite:   ") + Num(s.LinesPerPage) + " Zeilen  (mit Rand " +
            Num(s.TopMargin + s.LinesPerPage + s.BottomMargin) + ")\r";
  }
  // The range comes from the job, not the settings: an end of 500 in a set of 120 records is shown
  // as 120.
  text += base::Ansi("Anzahl der Datensätze:  ") + Num(job.RecordCount) + "  (von " + Num(job.RangeStart) + " bis " +
          Num(job.RangeEnd) + ")\r\r";
  if (!printer.empty()) text += printer + "\r\r";
  // Escape is the key that AbortRequested reads.
  text += "Abbruch mit ESCAPE oder der RECHTEN Maustaste";
  return text;
}

void ExecutePrintCommand(TPrintCommandContext& c) {
  TPrintSettings& s = c.Settings;
  if (c.Records.Count() == 0) {
    platform::MessageBox(c.Owner,
                         base::Ansi("In der ") + std::string(c.SetName) + " sind\r" +
                             base::Ansi("keine Datensätze vorhanden.\r") + base::Ansi("Daher kein Drucken möglich!"),
                         Caption(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Zero means not set yet, and the dialog should open with usable numbers. A 0 typed in the
  // dialog is treated differently: Correct turns an end of 0 into 1.
  if (s.RangeEnd == 0) s.RangeEnd = MaxRecords;
  if (s.RangeStart == 0) s.RangeStart = 1;
  if (s.Copies == 0) s.Copies = 1;

  RenderNumbers(s, c.DialogData);
  // Taken after RenderNumbers, so cancelling restores the record with the freshly rendered
  // numbers.
  const TPrintDialogData kept = c.DialogData;
  const int answer = c.RunDialog ? c.RunDialog(c.DialogData, c.Owner) : RunPrintDialog(c.DialogData, c.Owner);
  if (answer != IDOK) {
    c.DialogData = kept;
    return;
  }

  TBusyCursor busy;
  // The order matters: Correct works on the values just taken over, and the job is measured from
  // the corrected range.
  TakeOver(c.DialogData, s);
  Correct(s);
  c.PrinterInit = ConvertInitString(s.InitText());
  const std::optional<TPrintJob> job = PreparePrintJob(s, c.Records, c.FieldNames);
  if (!job) {
    busy.End();
    platform::MessageBox(c.Owner, base::Ansi("Es wurde kein Feld ausgewählt.\rDaher kein Drucken möglich!"), Caption(),
                         MB_OK | MB_ICONINFORMATION);
    return;
  }
  const uint16_t minimum = MinimumPageHeight(s);
  // Has to come before the confirmation, which shows the page height, and before the run, which
  // relies on it. The measured job stays valid because it does not depend on the height.
  if (s.LinesPerPage < minimum) {
    s.LinesPerPage = minimum;
    c.DialogData.SetText(D::LinesPerPage, Num(minimum));
  }
  TPrintOutput output{c.Owner, c.PrinterInit, c.ChooseExportFile, c.OpenChannel};
  output.JobTitle = JobTitle(s, c.CollectionPath);
  // A supplied channel stands in for the printer as well, so no printer is looked up and the
  // confirmation has no printer lines.
  if (format::TargetOf(s) != TPrintTarget::Printer || c.OpenChannel) {
    if (platform::MessageBox(c.Owner, ConfirmationText(s, *job), Caption(), MB_OKCANCEL) == IDOK)
      static_cast<void>(RunPrintJob(s, *job, c.Records, c.FieldNames, output));  // it has told of any failure
  } else {
    ConfirmAndPrint(c, *job, output);
  }
}

}  // namespace print
