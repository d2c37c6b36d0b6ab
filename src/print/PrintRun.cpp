#include "print/PrintRun.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/Abort.h"
#include "base/Charset.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "print/PrintText.h"

namespace print {

namespace {

std::string Caption() { return base::Ansi("..Datensätze drucken.."); }

constexpr std::array<char, 256> kBlanks = [] {
  std::array<char, 256> blanks{};
  blanks.fill(' ');
  return blanks;
}();

// A message with the channel's reason, if it knows one, on a line of its own.
std::string WithReason(const char* text, const TOutputChannel& channel) {
  const std::string reason = channel.FailureReason();
  return reason.empty() ? base::Ansi(text) : base::Ansi(text) + "\r" + reason;
}

void ShowWriteError(TPrintTarget target, const TOutputChannel& channel, TWindow* owner) {
  const char* text = target == TPrintTarget::Printer ? "Fehler bei der Ausgabe auf den Drucker!"
                                                     : "Fehler beim Schreiben der Datei!";
  platform::MessageBox(owner, WithReason(text, channel), base::Ansi("Ein-/Ausgabe-Fehler"), MB_OK | MB_ICONEXCLAMATION);
}

void ShowOpenFailure(TPrintTarget target, const TOutputChannel* channel, TWindow* owner) {
  const char* text = target == TPrintTarget::Printer ? "Drucker ist nicht bereit!"
                                                     : "Angegebene Datei kann nicht\rgeschrieben werden!";
  platform::MessageBox(owner, channel ? WithReason(text, *channel) : base::Ansi(text), Caption(),
                       MB_OK | MB_ICONEXCLAMATION);
}

// Ends the run after a check said stop: a write error is reported before
// the channel is closed, an abort after it. Always true.
bool ReportStop(TOutputChannel& channel, TPrintTarget target, TWindow* owner) {
  if (channel.WriteFailed()) {
    ShowWriteError(target, channel, owner);
    static_cast<void>(channel.Close());  // the failure is told already
  } else if (channel.Abandon()) {
    platform::MessageBox(owner, base::Ansi("Manueller Abbruch des Ausgabevorgangs!"), Caption(),
                         MB_OK | MB_ICONINFORMATION);
  } else {
    ShowWriteError(target, channel, owner);
  }
  return true;
}

// One run of a job over all its copies. Every piece written is followed by
// the output check; once it says stop, nothing more is written or asked.
class TPrintRun {
 public:
  TPrintRun(const TPrintSettings& s, const TPrintJob& job, const TPrintSource& records, const TPrintFieldNames& names,
            TOutputChannel& channel, TWindow* owner, bool preview)
      : S(s),
        Job(job),
        Records(records),
        Names(names),
        Channel(channel),
        Owner(owner),
        Target(format::TargetOf(s)),
        Code(TextCodeOf(Target, channel.TakesPrinterControl())),
        Format(format::FormatOf(s)),
        M(s.LeftMargin),
        T(s.TopMargin),
        B(s.BottomMargin),
        P(s.LinesPerPage),
        N(static_cast<int>(job.Fields.size())),
        Preview(preview) {}

  // False when the run stopped; the channel is closed then.
  bool WriteCopies() {
    for (int copy = 1; copy <= S.Copies && !Stopped; ++copy) {
      // Every copy but a mail merge begins on a sheet of its own.
      if (copy > 1 && Format != TPrintFormat::MailMerge) Ended(Channel.EndSheet());
      Line = 0;
      // Page is the number of the page to be started next, so 1 means that no page heading has
      // been written yet in this copy. Labels and mail merge leave it at 1.
      Page = 1;
      if (Format != TPrintFormat::MailMerge) BlankLines(T);
      if (HasPages() && !Job.TitleLine.empty()) TitleBlock();
      switch (Format) {
        case TPrintFormat::List: ListRecords(); break;
        case TPrintFormat::Form: FormRecords(); break;
        case TPrintFormat::Labels: LabelRecords(); break;
        case TPrintFormat::MailMerge: MailMergeRecords(); break;
      }
      // Only between copies on the printer, not after the last. Labels and mail merge run on
      // without a pause unless single sheets are set.
      if (!Stopped && copy < S.Copies && Target == TPrintTarget::Printer && (HasPages() || S.SingleSheet))
        CopyPause(copy);
    }
    return !Stopped;
  }

 private:
  bool HasPages() const { return Format == TPrintFormat::List || Format == TPrintFormat::Form; }

  void Put(std::string_view piece) {
    if (Stopped) return;
    Check(Channel.Write(piece));
  }

  // CheckOutputStep, inline for the common case of going on.
  void Check(bool written) {
    if (!written || platform::AbortRequested()) Stopped = ReportStop(Channel, Target, Owner);
  }

  // The end of a sheet or a job is no output step: only its failure stops.
  void Ended(bool ok) {
    // Without the second test a run already stopped would report again and close the channel
    // twice.
    if (!ok && !Stopped) Stopped = ReportStop(Channel, Target, Owner);
  }

  // A text in the target's character set, converted piecewise on the stack.
  void PutText(std::string_view ansi) {
    if (Code != TTextCode::Oem) return Put(ansi);
    if (Stopped) return;
    char converted[256];
    bool written = true;
    while (!ansi.empty()) {
      const size_t n = std::min(ansi.size(), sizeof converted);
      ConvertToOem(ansi.substr(0, n), converted);
      written = Channel.Write(std::string_view(converted, n));
      ansi.remove_prefix(n);
    }
    Check(written);
  }

  void PutBlanks(int count) {
    const size_t n = static_cast<size_t>(std::max(count, 0));
    if (n <= kBlanks.size()) return Put(std::string_view(kBlanks.data(), n));
    Scratch.assign(n, ' ');
    Put(Scratch);
  }

  void PutNumber(unsigned number, int width) {
    const std::string digits = std::to_string(number);
    Scratch.assign(static_cast<size_t>(std::max(width - static_cast<int>(digits.size()), 0)), ' ');
    Scratch += digits;
    Put(Scratch);
  }

  // Text already in the target's character set, centred in the line width.
  void PutCentred(std::string_view text) {
    const size_t width = Job.LineWidth;
    // Only the left side is padded, with half the rest rounded down: 10 characters in a width of
    // 21 get 5 blanks. The text must not be a view of Scratch, which is overwritten here before
    // the text is appended.
    Scratch.assign(text.size() < width ? (width - text.size()) / 2 : 0, ' ');
    Scratch += text;
    Put(Scratch);
  }

  void LineEnd() { Put("\r\n"); }

  void BlankLines(int count) {
    for (int k = 0; k < count && !Stopped; ++k) LineEnd();
  }

  void TitleBlock() {
    PutBlanks(M);
    PutCentred(Code == TTextCode::Sheet ? Job.TitleAnsi : Job.TitleLine);
    LineEnd();
    PutBlanks(M);
    PutCentred(std::string(Job.TitleLine.size(), RuleCharacter(DoubleRule, Code)));
    LineEnd();
    LineEnd();
    Line = 3;
  }

  void PageNumberLine() {
    PutBlanks(M);
    PutCentred("Seite " + std::to_string(Page));
    LineEnd();
    LineEnd();
    Line += 2;
  }

  void PageChange() {
    BlankLines(std::max(P - Line + B, 0));
    if (!Stopped) Ended(Channel.EndSheet());
    if (Stopped) return;
    if (S.SingleSheet && Target == TPrintTarget::Printer &&
        !Pause(base::Ansi("Bitte neues Blatt einlegen und OK drücken!")))
      return;
    BlankLines(T);
    Line = 0;
  }

  void CopyPause(int copy) {
    Pause(base::Ansi("Kopie ") + std::to_string(copy) + " von " + std::to_string(S.Copies) + " gedruckt...\r" +
          base::Ansi("Bitte neues Blatt einlegen!"));
  }

  // What was printed is a finished job before the user is asked for a new
  // sheet, so it can be on paper by then; a preview ends its job there too,
  // without asking. False when the user cancelled or the job failed; the run
  // is over then.
  bool Pause(const std::string& text) {
    Ended(Channel.EndJob());
    if (Stopped) return false;
    if (Preview) return true;
    const std::string printer = Channel.PrinterName();
    const std::string named = printer.empty() ? text : text + "\r" + base::Ansi("Drucker: ") + printer;
    if (platform::MessageBox(Owner, named, Caption(), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK) return true;
    Stopped = true;
    if (!Channel.Close()) ShowWriteError(Target, Channel, Owner);
    return false;
  }

  // Counts from the start of the range, not of the set: position 41 in a range from 40 is number
  // 2. It therefore fits into the digits of RecordCount.
  unsigned RunningNumber(uint32_t position) const { return position - Job.RangeStart + 1; }
  int ColumnWidth(int field) const { return Job.ColumnWidth[field - 1]; }
  bool IsLast(size_t k) const { return k + 1 == Job.Fields.size(); }

  void LineNumberSpace() {
    if (S.LineNumbers) PutBlanks(Job.LineNumberWidth + 2);
  }

  void ListHeaderLines() {
    PutBlanks(M);
    LineNumberSpace();
    for (size_t k = 0; k < Job.Fields.size(); ++k) {
      const int f = Job.Fields[k];
      PutText(Names[f - 1]);
      if (!IsLast(k)) PutBlanks(ColumnWidth(f) + 2 - static_cast<int>(Names[f - 1].size()));
    }
    LineEnd();
    PutBlanks(M);
    LineNumberSpace();
    for (size_t k = 0; k < Job.Fields.size(); ++k) {
      Scratch.assign(static_cast<size_t>(ColumnWidth(Job.Fields[k])), RuleCharacter(SingleRule, Code));
      Put(Scratch);
      if (!IsLast(k)) PutBlanks(2);
    }
    LineEnd();
    Line += 2;
  }

  void ListRecords() {
    for (uint32_t j = Job.RangeStart; j <= Job.RangeEnd && !Stopped; ++j) {
      // Page == 1 lets the first heading through with no page change before it. The page end is a
      // test for equality and Line grows by one per record, so the heading has to leave Line below
      // P: title and field names take 5 lines, which needs a P of at least 6.
      if (Line == P || Page == 1) {
        if (Page > 1) PageChange();
        if (S.PageNumbers && (Page > 1 || Job.TitleLine.empty())) PageNumberLine();
        // Later pages repeat the field names only when page numbers are on.
        if (S.FieldNames && (Page == 1 || S.PageNumbers)) ListHeaderLines();
        ++Page;
      }
      PutBlanks(M);
      if (S.LineNumbers) {
        PutNumber(RunningNumber(j), Job.LineNumberWidth);
        PutBlanks(2);
      }
      for (size_t k = 0; k < Job.Fields.size(); ++k) {
        const int f = Job.Fields[k];
        const std::string_view text = Records.FieldText(static_cast<uint16_t>(j), f);
        PutText(text);
        if (!IsLast(k)) PutBlanks(ColumnWidth(f) - static_cast<int>(text.size()) + 2);
      }
      LineEnd();
      ++Line;
    }
  }

  void FormRecords() {
    for (uint32_t j = Job.RangeStart; j <= Job.RangeEnd && !Stopped; ++j) {
      if (N + Line >= P || Page == 1) {
        if (Page > 1) PageChange();
        if (S.PageNumbers && (Page > 1 || Job.TitleLine.empty())) PageNumberLine();
        ++Page;
      }
      for (size_t k = 0; k < Job.Fields.size(); ++k) {
        const int f = Job.Fields[k];
        PutBlanks(M);
        if (S.LineNumbers) {
          // Only the first line of a record is numbered; the others get blanks of the same width
          // so that the text stays aligned.
          if (k == 0) {
            PutNumber(RunningNumber(j), Job.LineNumberWidth);
            PutBlanks(2);
          } else {
            PutBlanks(Job.LineNumberWidth + 2);
          }
        }
        if (S.FieldNames) {
          PutBlanks(Job.NameWidth - static_cast<int>(Names[f - 1].size()));
          PutText(Names[f - 1]);
          Put(" :  ");
        }
        PutText(Records.FieldText(static_cast<uint16_t>(j), f));
        LineEnd();
        ++Line;
      }
      RecordGap(j);
    }
  }

  void LabelRecords() {
    for (uint32_t j = Job.RangeStart; j <= Job.RangeEnd && !Stopped; ++j) {
      // The same fit test as in the form, but with no first-page case, since labels have no
      // heading.
      if (N + Line >= P) PageChange();
      for (int f : Job.Fields) {
        PutBlanks(M);
        PutText(Records.FieldText(static_cast<uint16_t>(j), f));
        LineEnd();
        ++Line;
      }
      RecordGap(j);
    }
  }

  // The blank line after a record, left out where it would overfill the page.
  void RecordGap(uint32_t j) {
    // After the last record the line is written even on a full page, which may leave Line above P;
    // no page change follows in that copy.
    if (Line < P || j == Job.RangeEnd) {
      LineEnd();
      ++Line;
    }
  }

  void MailMergeRecords() {
    // The first line names the fields by number, such as Feld1;Feld3 when fields 1 and 3 are
    // printed. A mail merge has no margins or pages, so Line is not kept up, and each further copy
    // repeats this line.
    for (size_t k = 0; k < Job.Fields.size(); ++k) {
      if (k > 0) Put(";");
      Put("Feld" + std::to_string(Job.Fields[k]));
    }
    LineEnd();
    for (uint32_t j = Job.RangeStart; j <= Job.RangeEnd && !Stopped; ++j) {
      for (size_t k = 0; k < Job.Fields.size(); ++k) {
        if (k > 0) Put(";");
        PutText(Records.FieldText(static_cast<uint16_t>(j), Job.Fields[k]));
      }
      LineEnd();
    }
  }

  const TPrintSettings& S;
  const TPrintJob& Job;
  const TPrintSource& Records;
  const TPrintFieldNames& Names;
  TOutputChannel& Channel;
  TWindow* Owner;
  const TPrintTarget Target;
  const TTextCode Code;
  const TPrintFormat Format;
  const int M, T, B, P, N;
  const bool Preview;  // the pauses end jobs but ask nothing
  int Line = 0;
  int Page = 1;
  bool Stopped = false;
  std::string Scratch;
};

// The longest line of a mail merge: its header or a record's fields with
// their separators.
int MailMergeWidth(const TPrintJob& job, const TPrintSource& records) {
  const int separators = static_cast<int>(job.Fields.size()) - 1;
  int widest = static_cast<int>(job.Fields.size()) * 5 + separators;  // "FeldN;..."
  for (uint32_t j = job.RangeStart; j <= job.RangeEnd; ++j) {
    int width = separators;
    for (int f : job.Fields) width += static_cast<int>(records.FieldText(static_cast<uint16_t>(j), f).size());
    widest = std::max(widest, width);
  }
  return widest;
}

}  // namespace

// A page of the settings on one sheet (a label on a sheet of labels), the
// widest line of the job across it.
TPrinterPages PagesOf(const TPrintSettings& s, const TPrintJob& job, const TPrintSource& records,
                      const std::string& title) {
  TPrinterPages pages;
  pages.LinesPerSheet = std::max(s.TopMargin + s.LinesPerPage + s.BottomMargin, 1);
  pages.Columns =
      format::FormatOf(s) == TPrintFormat::MailMerge ? MailMergeWidth(job, records) : s.LeftMargin + job.LineWidth;
  pages.Labels = format::FormatOf(s) == TPrintFormat::Labels;
  pages.Title = title;
  return pages;
}

bool CheckOutputStep(TOutputChannel& channel, TPrintTarget target, TWindow* owner) {
  return (channel.WriteFailed() || platform::AbortRequested()) && ReportStop(channel, target, owner);
}

bool RunPrintJob(const TPrintSettings& settings, const TPrintJob& job, const TPrintSource& records,
                 const TPrintFieldNames& fieldNames, const TPrintOutput& output) {
  const TPrintTarget target = format::TargetOf(settings);
  std::string path;
  if (target != TPrintTarget::Printer) {
    path = target == TPrintTarget::AsciiFile ? "*.asc" : "*.ans";
    const TBusyCursor::TPause asking;
    if (!output.ChooseExportFile || !output.ChooseExportFile(path)) return false;
  }
  TBusyCursor busy;
  std::unique_ptr<TOutputChannel> made;
  TOutputChannel* channel = target == TPrintTarget::Printer ? output.Printer : nullptr;
  if (!channel) {
    made = output.OpenChannel ? output.OpenChannel(target, path) : MakeOutputChannel(target, path);
    channel = made.get();
    if (channel) channel->PlanPages(PagesOf(settings, job, records, output.JobTitle));
  }
  if (!channel || !channel->Open()) {
    if (channel) static_cast<void>(channel->Close());  // it never opened; the failure is told below
    const TBusyCursor::TPause telling;
    ShowOpenFailure(target, channel, output.Owner);
    return false;
  }
  // The init string is printer control: a printer with a driver would print it.
  if (target == TPrintTarget::Printer && !output.Preview && !output.PrinterInit.empty() &&
      channel->TakesPrinterControl()) {
    // A failure stays marked; the run's first check reports it.
    static_cast<void>(channel->WriteControl(output.PrinterInit) && channel->WriteControl("\r\n"));
  }
  TPrintRun run(settings, job, records, fieldNames, *channel, output.Owner, output.Preview);
  if (!run.WriteCopies()) return false;
  if (channel->Close()) return true;
  ShowWriteError(target, *channel, output.Owner);
  return false;
}

}  // namespace print
