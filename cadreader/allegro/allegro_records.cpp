/*
 * Breaks "!"-separated lines into fields, ties header names to column positions and walks tables
 * on behalf of the readers. ReadTableFile takes whole blocks from the file reader and closes the
 * file at the end, while ReadSection draws lines from a shared LineCursor and leaves the file open
 * for the next section. In both, a data row goes to the caller's handler, which fetches its fields
 * through the ColumnTable, and a row that fails does not stop the walk. Fields are views into the
 * current line, so they must not be kept once its block is refilled.
 */
#include "cadreader/allegro/allegro_records.h"

#include <algorithm>
#include <exception>

#include "boardlib/model/product_header.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr::allegro {

// The caller's vector is reused from line to line. "S!R1!" gives "S", "R1" and "", and an empty
// line still gives one empty field.
void SplitRecord(std::string_view line, Fields& fields) {
  fields.clear();
  size_t start = 0;
  for (;;) {
    const size_t bang = line.find('!', start);
    if (bang == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return;
    }
    fields.push_back(line.substr(start, bang - start));
    start = bang + 1;
  }
}

// Field 0 must be exactly one character, so "S1" or "S " counts as Other and the walks pass over
// it.
RecordKind KindOf(const Fields& fields) {
  if (fields.empty() || fields[0].size() != 1) return RecordKind::Other;
  switch (fields[0][0]) {
    case 'A':
    case 'a': return RecordKind::Header;
    case 'S':
    case 's': return RecordKind::Data;
    case 'J':
    case 'j': return RecordKind::Job;
    default: return RecordKind::Other;
  }
}

// The name array is kept by pointer, not copied, so it must outlive the table and hold at least
// count entries.
ColumnTable::ColumnTable(const char* const* names, int32_t count)
    : names_(names), index_(static_cast<size_t>(count), 0) {}

// Positions count from the record kind: "A!REFDES!PIN_X" puts REFDES at 1 and PIN_X at 2.
bool ColumnTable::Bind(const Fields& header) {
  bool any = false;
  // A column beyond the 16-bit index cannot be named.
  const size_t last = header.size() < 32768 ? header.size() : 32768;
  for (size_t i = 0; i < last; ++i)
    for (size_t n = 0; n < index_.size(); ++n)
      if (names_[n][0] != '\0' && platform::EqualsNoCase(header[i], names_[n])) {
        index_[n] = static_cast<int16_t>(i);
        any = true;
      }
  return any;
}

// True also for a column not named yet, since index 0 exists on every split line; ask Named to
// tell the two apart.
bool ColumnTable::Reaches(const Fields& fields, int32_t name) const {
  return static_cast<size_t>(index_[static_cast<size_t>(name)]) < fields.size();
}

std::string_view ColumnTable::Field(const Fields& fields, int32_t name) const {
  if (!Reaches(fields, name)) throw ShortRecord();
  return fields[static_cast<size_t>(index_[static_cast<size_t>(name)])];
}

void ColumnTable::Reset() { std::fill(index_.begin(), index_.end(), int16_t{0}); }

bool LineCursor::Next(std::string_view& line) {
  // A loop, because a successful read may still deliver an empty block.
  while (index_ >= block_.size()) {
    index_ = 0;
    block_.clear();
    if (!reader_.GetLines(block_)) {
      block_.clear();
      return false;
    }
  }
  line = block_[index_++];
  return true;
}

void LineCursor::Back() {
  // Next refills only when a further line is asked for, so the last line is still in the block
  // even when it was the block's final one.
  if (index_ > 0) --index_;
}

std::string pfJobLineUnits(const Fields& fields, std::string_view line) {
  // The job line's units field names the units; a path or title that merely holds a units word
  // must not decide.
  // The words are tried in the line's own order of preference: inches, then mils, then millimetres.
  auto field = [&](auto&& is) {
    // Starts at 1 because field 0 is the record kind. For "J!C:/mils/a.brd!millimeters" no field
    // equals "mils", so this pass yields "MM"; a search of the whole line first would have
    // answered "THOU".
    for (size_t i = 1; i < fields.size(); ++i)
      if (is(platform::TrimBlanks(fields[i]))) return true;
    return false;
  };
  if (field([](std::string_view f) { return platform::EqualsNoCase(f, "inches"); })) return "INCH";
  if (field([](std::string_view f) { return platform::EqualsNoCase(f, "mils"); })) return "THOU";
  if (field([](std::string_view f) {
        return platform::EqualsNoCase(f, "millimeters") || platform::EqualsNoCase(f, "millimeter");
      }))
    return "MM";
  if (platform::ContainsNoCase(line, "inches")) return "INCH";
  if (platform::ContainsNoCase(line, "mils")) return "THOU";
  if (platform::ContainsNoCase(line, "millimeter")) return "MM";
  return {};
}

bool psCheckForUnits(const Fields& fields, std::string_view line) {
  const std::string units = pfJobLineUnits(fields, line);
  if (units.empty()) return false;
  if (qsb::Header* header = ImportContext().gHeader) header->Units(units);
  return true;
}

namespace {

// A step of a record that fails is skipped; reading goes on.
void Guarded(const RowHandler& handler, const Fields& fields) {
  try {
    handler(fields);
  } catch (const platform::Cancelled&) {
    // Cancellation has to end the whole walk. Other standard exceptions cost only the rest of the
    // row, and what the handler already stored stays.
    throw;
  } catch (const std::exception&) {
  }
}

}  // namespace

bool ReadTableFile(cFileReader& reader, ColumnTable& columns, const std::vector<int32_t>& required,
                   const RowHandler& row, const RowHandler& job) {
  bool found = false;
  std::vector<std::string> block;
  Fields fields;
  while (reader.GetLines(block)) {
    for (const std::string& line : block) {
      if (line.empty()) continue;
      SplitRecord(line, fields);
      switch (KindOf(fields)) {
        case RecordKind::Header:
          columns.Bind(fields);
          for (int32_t name : required)
            if (columns.Named(name)) found = true;
          break;
        case RecordKind::Data: Guarded(row, fields); break;
        case RecordKind::Job:
          if (job) Guarded(job, fields);
          break;
        case RecordKind::Other: break;
      }
    }
  }
  reader.CloseFile();
  return found;
}

void ReadSection(LineCursor& cursor, std::string_view header, ColumnTable& columns, const RowHandler& row) {
  Fields fields;
  // Without this, columns named only by the section before would keep their old positions and read
  // wrong fields here.
  columns.Reset();
  SplitRecord(header, fields);
  // The header may be a view into the cursor's block, so it is bound before Next can refill that
  // block.
  columns.Bind(fields);
  std::string_view line;
  while (cursor.Next(line)) {
    if (line.empty()) continue;
    SplitRecord(line, fields);
    switch (KindOf(fields)) {
      case RecordKind::Header: cursor.Back(); return;
      case RecordKind::Data: Guarded(row, fields); break;
      case RecordKind::Job: psCheckForUnits(fields, line); break;
      case RecordKind::Other: break;
    }
  }
}

double Number(std::string_view text) { return gfDRLeadingValue(text); }

void psWarnNoTable(const std::string& fileKind, const std::string& filePath) {
  gsDRLogWarning("No Table Found", "Allegro " + fileKind + " File",
                 "No header line of the " + fileKind + " table in " + filePath);
}

}  // namespace qdr::allegro
