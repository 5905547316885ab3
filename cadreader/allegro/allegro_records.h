#pragma once
// What every Allegro extract reader shares: the "!" record splitter, the column table bound by
// header lines, the line cursor over the shared line reader, the table walk of a file of the
// five-file set, the section walk of the single file, and the units of a job line.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qdr {
class cFileReader;
}  // namespace qdr

namespace qdr::allegro {

// The fields of one record; they point into the line they were split from.
using Fields = std::vector<std::string_view>;

// Splits a line at every "!" (no quoting); a line ending in "!" has an empty last field.
void SplitRecord(std::string_view line, Fields& fields);

enum class RecordKind { Header, Data, Job, Other };
// Field 0 without regard to case: "A" header, "S" data, "J" job line.
RecordKind KindOf(const Fields& fields);

// A step read a field beyond the end of a short line: the step is skipped, and with it the rest
// of the record; reading goes on with the next line.
struct ShortRecord : std::exception {
  const char* what() const noexcept override { return "field beyond the end of the line"; }
};

// The column of every field name a reader uses. Index 0 means "not named yet": column 0 holds
// the record kind, so such a field reads "S" on a data line.
class ColumnTable {
 public:
  ColumnTable(const char* const* names, int32_t count);
  // Binds the names the header holds (a name twice takes its last place); others stay. True when
  // the header named at least one of the table's fields.
  bool Bind(const Fields& header);
  // The field of that name on a data line; ShortRecord past the end of a short line.
  std::string_view Field(const Fields& fields, int32_t name) const;
  // The line holds the field of that name.
  bool Reaches(const Fields& fields, int32_t name) const;
  bool Named(int32_t name) const { return index_[static_cast<size_t>(name)] != 0; }
  void Reset();

 private:
  const char* const* names_;
  std::vector<int16_t> index_;
};

// Hands out the lines of the open file one by one, block after block.
class LineCursor {
 public:
  explicit LineCursor(cFileReader& reader) : reader_(reader) {}
  // The next line; false at the end of the file.
  bool Next(std::string_view& line);
  // The last line handed out comes again with the next call of Next.
  void Back();

 private:
  cFileReader& reader_;
  std::vector<std::string> block_;
  size_t index_ = 0;
};

// The units a job line gives: a field that is a units word ("inches", "mils", "millimeter" or
// "millimeters") decides; only without one is the whole line searched ("inches", then "mils",
// then "millimeter"). Sets the product header's units; false when nothing was found.
bool psCheckForUnits(const Fields& fields, std::string_view line);
// The header unit word of a job line ("INCH", "THOU", "MM"), "" when none.
std::string pfJobLineUnits(const Fields& fields, std::string_view line);

using RowHandler = std::function<void(const Fields&)>;

// Reads a file of the five-file set to its end: header lines bind the columns, data lines go to
// `row`, job lines to `job` when given; a row that fails (a ShortRecord among them) is skipped. Closes the
// file. True when a header line bound one of the columns that `required` lists (indexes into the table).
bool ReadTableFile(cFileReader& reader, ColumnTable& columns, const std::vector<int32_t>& required,
                   const RowHandler& row, const RowHandler& job = {});

// Reads the section of the single file whose header is `header`: its columns are bound afresh,
// data lines go to `row`, job lines set the units; the section ends before the next header line
// (which the cursor hands out again) or at the end of the file.
void ReadSection(LineCursor& cursor, std::string_view header, ColumnTable& columns, const RowHandler& row);

// The leading number of a field ("." as decimal point, 0 when none).
double Number(std::string_view text);

// Logs the warning that a file of the set holds no header of its table.
void psWarnNoTable(const std::string& fileKind, const std::string& filePath);

}  // namespace qdr::allegro
