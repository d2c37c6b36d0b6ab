/*
 * Works out which records and fields a job prints and how wide its lines become, before anything
 * is written. PreparePrintJob cuts the range to the records present, collects the fields switched
 * on and then measures by format. List and Form get their title last, because it needs the record
 * count and may widen the finished line.
 */
#include "print/PrintJob.h"

#include <algorithm>

#include "print/PrintText.h"

namespace print {

namespace {

uint8_t DigitCount(uint16_t n) { return static_cast<uint8_t>(std::to_string(n).size()); }

// The longest text of any printed field in any record of the range.
uint16_t LongestText(const TPrintJob& job, const TPrintSource& records) {
  // The position is counted in 32 bits: with an end of 65535 a 16-bit counter would wrap to 0 and
  // the loop would not end.
  size_t longest = 0;
  for (uint32_t j = job.RangeStart; j <= job.RangeEnd; ++j)
    for (int f : job.Fields) longest = std::max(longest, records.FieldText(static_cast<uint16_t>(j), f).size());
  return static_cast<uint16_t>(longest);
}

// The columns come in preset to the lengths of the field names and only grow here. Columns of 10
// and 20 give 12 + 22 - 2 = 32. With line numbers for 120 records it is 34 + 3 = 37, since the
// spare 2 then pays for the gap behind the number.
void MeasureList(TPrintJob& job, const TPrintSettings& s, const TPrintSource& records) {
  for (uint32_t j = job.RangeStart; j <= job.RangeEnd; ++j)
    for (int f : job.Fields) {
      const size_t length = records.FieldText(static_cast<uint16_t>(j), f).size();
      uint16_t& width = job.ColumnWidth[f - 1];
      width = std::max<uint16_t>(width, static_cast<uint16_t>(length));
    }
  unsigned width = 0;
  for (int f : job.Fields) width += job.ColumnWidth[f - 1] + 2;
  if (s.LineNumbers) {
    // Numbers run from 1 within the range, so records 101 to 120 need two digits, not three.
    job.LineNumberWidth = DigitCount(job.RecordCount);
    width += job.LineNumberWidth;
  } else if (width >= 2) {
    width -= 2;  // no separator behind the last column
  }
  job.LineWidth = static_cast<uint16_t>(width);
}

void MeasureFormOrLabels(TPrintJob& job, const TPrintSettings& s, const TPrintSource& records,
                         const TPrintFieldNames& names) {
  unsigned width = LongestText(job, records);
  if (format::FormatOf(s) == TPrintFormat::Form) {
    if (s.FieldNames) {
      for (int f : job.Fields) job.NameWidth = std::max<uint16_t>(job.NameWidth, static_cast<uint16_t>(names[f - 1].size()));
      // The 4 is the length of the separator the run writes between name and text. A longest text
      // of 30 and names up to 8 give 42; numbers for 120 records add 3 + 2, making 47.
      width += 4 + job.NameWidth;
    }
    if (s.LineNumbers) {
      job.LineNumberWidth = DigitCount(job.RecordCount);
      width += job.LineNumberWidth + 2;
    }
  }
  job.LineWidth = static_cast<uint16_t>(width);
}

// The title with the record count for the first "#D!"; it may widen the line.
void PrepareTitle(TPrintJob& job, const TPrintSettings& s) {
  AppendConverted(job.TitleLine, s.TitleText(), format::TargetOf(s));
  // The conversion keeps every character in its place, so the unconverted
  // title takes the count where the converted one has its placeholder.
  job.TitleAnsi = s.TitleText();
  const size_t placeholder = job.TitleLine.find("#D!");
  if (placeholder != std::string::npos) {
    const std::string count = std::to_string(job.RecordCount);
    job.TitleLine.replace(placeholder, 3, count);
    job.TitleAnsi.replace(placeholder, 3, count);
  }
  job.LineWidth = std::max<uint16_t>(job.LineWidth, static_cast<uint16_t>(job.TitleLine.size()));
}

}  // namespace

std::optional<TPrintJob> PreparePrintJob(const TPrintSettings& s, const TPrintSource& records,
                                         const TPrintFieldNames& names) {
  TPrintJob job;
  job.RangeStart = std::max<uint16_t>(s.RangeStart, 1);
  job.RangeEnd = std::min(s.RangeEnd, records.Count());
  // A start behind the last record gives a count of 0, and the loops over the range do not run.
  job.RecordCount = job.RangeEnd >= job.RangeStart ? static_cast<uint16_t>(job.RangeEnd - job.RangeStart + 1) : 0;
  for (int f = 1; f <= FieldCount; ++f)
    if (s.Fields[f - 1]) job.Fields.push_back(f);
  for (int f = 1; f <= FieldCount; ++f) job.ColumnWidth[f - 1] = static_cast<uint16_t>(names[f - 1].size());
  if (job.Fields.empty()) return std::nullopt;

  switch (format::FormatOf(s)) {
    case TPrintFormat::List: MeasureList(job, s, records); break;
    case TPrintFormat::Form:
    case TPrintFormat::Labels: MeasureFormOrLabels(job, s, records, names); break;
    // Leaves LineWidth at 0; PagesOf measures the width of a mail merge itself.
    case TPrintFormat::MailMerge: return job;
  }
  if (format::FormatOf(s) == TPrintFormat::List || format::FormatOf(s) == TPrintFormat::Form) PrepareTitle(job, s);
  return job;
}

}  // namespace print
