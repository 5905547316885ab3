// The BOM report window's logic.
#include "app/reports/bom_reporter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/base/eng_values.h"
#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/program_settings.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "boardlib/fileformat/file_helpers.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Indexed by field code: element 0 belongs to no field, and ResetFormat gives the fields above 10
// a width of 900.
constexpr float kBrpDefaultWidths[] = {0, 1140, 696, 803, 815, 1728, 803, 1404, 1404, 1476, 1728};

// A "|" or "&" inside a heading is written as an entity so that the "|" split reads it back.
std::string BrpEscape(const std::string& text) {
  // The "&" has to be escaped as well, or a heading that really holds the text of the "|" entity
  // would read back as a "|".
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '|')
      out += "&#124;";
    else
      out += c;
  }
  return out;
}

// Reads the text once and never looks again at what it has put out, so an unescaped "&" followed
// by "#124;" stays as those characters and does not turn into a "|".
std::string BrpUnescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 6, "&#124;") == 0) {
      out += '|';
      i += 5;
    } else if (text.compare(i, 5, "&amp;") == 0) {
      out += '&';
      i += 4;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Keeps empty pieces, so a piece's index is its position in the list: "a||b" gives three pieces, a
// separator at the end adds an empty one, and an empty text gives one empty piece.
std::vector<std::string> BrpSplit(const std::string& text, char sep) {
  std::vector<std::string> chunks;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    chunks.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return chunks;
    start = at + 1;
  }
}

}  // namespace

// Feeds the grid from the reporter's current rows. A bookmark is the row's index in mRows written
// as text, so bookmarks handed out before the rows are combined, expanded or deleted may point to
// other rows afterwards.
class BomReporter::GridSource final : public platform::DataGridSource {
 public:
  explicit GridSource(BomReporter& r) : r_(r) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool backwards) override {
    const int32_t count = static_cast<int32_t>(r_.mRows.size());
    // The start row itself is not sent again: after bookmark "4" a forward read begins at row 5
    // and a backward read at row 3. Without a bookmark the read begins at the first or the last
    // row.
    int32_t row = start.empty() ? (backwards ? count - 1 : 0) : std::atoi(start.c_str()) + (backwards ? -1 : 1);
    int32_t filled = 0;
    while (filled < buffer.RowsWanted() && row >= 0 && row < count) {
      const Row& cells = r_.mRows[static_cast<size_t>(row)];
      // Grid columns are positions in mlShownOrder, not field codes. A position whose code is no
      // field, such as the 0 a short format file leaves, shows as a blank cell.
      for (size_t i = 0; i < r_.mlShownOrder.size() && static_cast<int32_t>(i) < buffer.ColumnCount(); ++i) {
        const int32_t field = r_.mlShownOrder[i];
        buffer.SetValue(filled, static_cast<int32_t>(i),
                        platform::GridCell::Text(field >= 1 && field <= kFields ? cells[static_cast<size_t>(field)]
                                                                                : std::string()));
      }
      buffer.SetBookmark(filled, std::to_string(row));
      ++filled;
      row += backwards ? -1 : 1;
    }
    buffer.SetRowsFilled(filled);
  }

 private:
  BomReporter& r_;
};

BomReporter::BomReporter() : gridRows_(std::make_unique<GridSource>(*this)) { ResetFormat(); }
BomReporter::~BomReporter() = default;

platform::DataGridSource& BomReporter::GridRows() { return *gridRows_; }

// Puts the fields in code order, all visible, with the standard titles and widths. The shown order
// is derived from these, so it is rebuilt last.
void BomReporter::ResetFormat() {
  for (int32_t i = 0; i < kFields; ++i) mlFieldOrder[static_cast<size_t>(i)] = i + 1;
  mbHidden.fill(false);
  for (int32_t f = 0; f <= kFields; ++f) {
    msHeadings[static_cast<size_t>(f)] = f >= 1 && f <= 20 ? gfGetBOMColumnName(f) : std::string();
    msngWidths[static_cast<size_t>(f)] = f == 0 ? 0 : f <= 10 ? kBrpDefaultWidths[f] : 900;
  }
  BuildShownOrder();
}

// Each row is indexed by field code, with element 0 unused. mAllRows keeps one row per part for
// expanding and grouping, while mRows is what the grid and the preview read. The old groups are
// dropped so that the next CombineParts groups the new parts.
void BomReporter::SetBOM(const std::vector<PartRecord>& parts, bool keepFormat) {
  if (!keepFormat) ResetFormat();
  mAllRows.assign(parts.size(), Row{});
  for (size_t r = 0; r < parts.size(); ++r) {
    for (int32_t c = 1; c <= kFields; ++c) mAllRows[r][static_cast<size_t>(c)] = gfGetBOMFieldText(parts[r], c);
    // Replaces the quantity read from the record: a row stands for one part until CombineParts
    // writes the size of its group here.
    mAllRows[r][20] = "1";
  }
  mRows = mAllRows;
  mbCombined = false;
  mGroups.Clear();
}

void BomReporter::SetWidth(int32_t field, float width) {
  if (field < 1 || field > kFields) return;
  msngWidths[static_cast<size_t>(field)] = width;
  mbFormatChanged = true;
}

// Takes a position among the shown columns, not a field code. The "(H)" mark appears only while
// hidden columns are being shown, because otherwise a hidden field has no position.
std::string BomReporter::Caption(int32_t position) const {
  if (position < 0 || position >= static_cast<int32_t>(mlShownOrder.size())) return {};
  const int32_t f = mlShownOrder[static_cast<size_t>(position)];
  if (f < 1 || f > kFields) return {};
  return msHeadings[static_cast<size_t>(f)] + (mbHidden[static_cast<size_t>(f)] ? "(H)" : "");
}

void BomReporter::SetShowHidden(bool on) {
  mbShowHidden = on;
  BuildShownOrder();
}

// Derives the visible columns from the field order, the hidden flags and the show-hidden switch,
// so it has to run after a change to any of them. A code that is no field is kept, and the range
// tests come first because such a code must not index mbHidden.
void BomReporter::BuildShownOrder() {
  mlShownOrder.clear();
  for (int32_t f : mlFieldOrder)
    if (mbShowHidden || f < 1 || f > kFields || !mbHidden[static_cast<size_t>(f)]) mlShownOrder.push_back(f);
}

// Carries a move made in the shown columns back into the full order, with hidden fields keeping
// their places. With order 1, 2, 3, 4 and field 2 hidden, the columns shown are 1, 3, 4; moving 4
// left makes them 1, 4, 3, and the full order becomes 1, 2, 4, 3.
void BomReporter::RebuildFieldOrder() {
  // Equal sizes mean that nothing is left out of the shown order, so it can be copied whole,
  // hidden fields included.
  if (mlShownOrder.size() >= mlFieldOrder.size()) {
    for (size_t j = 0; j < mlFieldOrder.size(); ++j) mlFieldOrder[j] = mlShownOrder[j];
    return;
  }
  size_t next = 0;
  for (size_t j = 0; j < mlFieldOrder.size(); ++j) {
    const int32_t f = mlFieldOrder[j];
    if (f >= 1 && f <= kFields && mbHidden[static_cast<size_t>(f)]) continue;
    if (next < mlShownOrder.size()) mlFieldOrder[j] = mlShownOrder[next++];
  }
}

void BomReporter::SetDelimiter(int32_t kind, std::string custom) {
  miDelimiterType = kind;
  msCustomDelimiter = std::move(custom);
}

// Any kind other than 1 to 4 gives an empty delimiter, and the cells then run together.
std::string BomReporter::Delimiter() const {
  switch (miDelimiterType) {
    case 1: return "\t";
    case 2: return ",";
    case 3: return " ";
    case 4: return msCustomDelimiter;
    default: return {};
  }
}

// Writes a heading line and then the current rows, combined or not, in the shown order. Hidden
// fields are left out even while the grid shows them. The delimiter follows each cell, the last
// one too, so a line ends with it.
std::string BomReporter::PreviewText() const {
  const std::string delim = Delimiter();
  // Comma-separated cells that hold a comma, a quote or a line break are quoted, so that every
  // line keeps its number of fields.
  auto cell = [&](const std::string& text) {
    if (miDelimiterType != 2 || text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside a quoted cell is doubled: the cell 1/4", long is written as "1/4"", long".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  };
  std::string text;
  for (int32_t f : mlShownOrder) {
    if (f >= 1 && f <= kFields && mbHidden[static_cast<size_t>(f)]) continue;
    text += cell(f >= 1 && f <= kFields ? msHeadings[static_cast<size_t>(f)] : std::string()) + delim;
  }
  text += '\n';
  for (const Row& row : mRows) {
    for (int32_t f : mlShownOrder) {
      if (f < 1 || f > kFields || mbHidden[static_cast<size_t>(f)]) continue;
      text += cell(row[static_cast<size_t>(f)]) + delim;
    }
    text += '\n';
  }
  return text;
}

// Moves the shown columns start to end one place left by carrying the column before them to their
// far side: in A B C D, moving positions 1 to 2 gives B C A D. Position 0 has nothing to its left,
// so a block starting there is refused and nothing changes.
bool BomReporter::MoveLeft(int32_t start, int32_t end) {
  if (start < 1 || end >= static_cast<int32_t>(mlShownOrder.size()) || end < start) return false;
  std::rotate(mlShownOrder.begin() + start - 1, mlShownOrder.begin() + start, mlShownOrder.begin() + end + 1);
  RebuildFieldOrder();
  mbFormatChanged = true;
  return true;
}

// The mirror of MoveLeft: in A B C D, moving positions 1 to 2 brings D in front of them and gives
// A D B C. The block needs a column to its right, so one that reaches the last position is
// refused.
bool BomReporter::MoveRight(int32_t start, int32_t end) {
  if (start < 0 || end < start || end >= static_cast<int32_t>(mlShownOrder.size()) - 1) return false;
  std::rotate(mlShownOrder.begin() + start, mlShownOrder.begin() + end + 1, mlShownOrder.begin() + end + 2);
  RebuildFieldOrder();
  mbFormatChanged = true;
  return true;
}

// An end past the last column is cut off. To show a field again the hidden columns must be on
// view, since only then does it have a position to select.
void BomReporter::Hide(int32_t start, int32_t end, bool hide) {
  if (start < 0 || end < start) return;
  for (int32_t p = start; p <= end && p < static_cast<int32_t>(mlShownOrder.size()); ++p) {
    const int32_t f = mlShownOrder[static_cast<size_t>(p)];
    if (f >= 1 && f <= kFields) mbHidden[static_cast<size_t>(f)] = hide;
  }
  // Rebuilt only after the loop: doing it inside would shift the positions still to be handled.
  BuildShownOrder();
}

// Merges the parts that share a part number into one row. Rows R1 and R2 that both hold "1001" in
// field 7 become one row with part "R1, R2" and quantity "2"; its other fields come from the first
// row of the group.
void BomReporter::CombineParts() {
  // The groups are built once and reused until SetBOM or DeleteRows clears them; filling them a
  // second time would add every part name again and double the quantities.
  if (mGroups.Count() == 0) {
    for (const Row& row : mAllRows) {
      // The part number keys the group; the wizard's rows keep theirs under "Device".
      const std::string& key = !row[7].empty() ? row[7] : row[8];
      // A part with neither number joins no group, so the combined view does not show it;
      // ExpandParts brings it back.
      if (key.empty()) continue;
      auto group = mGroups.Find(key);
      if (!group) {
        group = std::make_shared<clsPartsGroup>();
        group->SetKey(key);
        group->SetRecord(std::vector<std::string>(row.begin(), row.end()));
        mGroups.Add(group);
      }
      // Runs for the row that created the group too, since a new group holds only the key and the
      // record. Index 0 appends the name.
      group->SetPart(0, row[1]);
    }
  }
  mCombinedRows.clear();
  for (const auto& group : mGroups.Items()) {
    std::vector<std::string> record;
    group->GetRecord(record);
    Row row{};
    for (size_t c = 0; c < row.size() && c < record.size(); ++c) row[c] = record[c];
    row[1] = group->PartsGroupString();
    row[20] = std::to_string(group->PartsCount());
    mCombinedRows.push_back(row);
  }
  mRows = mCombinedRows;
  mbCombined = true;
  mbFormatChanged = true;
}

void BomReporter::ExpandParts() {
  mRows = mAllRows;
  mbCombined = false;
  mbFormatChanged = true;
}

// Gives the captions of the chosen columns as one comma-separated text, the form RenameHeadings
// takes back. The hidden marks are removed so that they do not become part of a heading.
std::string BomReporter::HeadingsToRename(int32_t start, int32_t end) const {
  std::string text;
  for (int32_t p = start; p >= 0 && p <= end && p < static_cast<int32_t>(mlShownOrder.size()); ++p) {
    if (p > start) text += ",";
    text += Caption(p);
  }
  for (size_t at = text.find("(H)"); at != std::string::npos; at = text.find("(H)")) text.erase(at, 3);
  return text;
}

// The pieces go to the shown columns from start onwards, one each. An empty piece leaves its
// heading alone: "Ref,,Count" at position 2 renames positions 2 and 4 and keeps 3. Pieces beyond
// the last column are dropped.
void BomReporter::RenameHeadings(int32_t start, const std::string& answer) {
  mbFormatChanged = true;
  if (start < 0 || answer.empty()) return;
  const auto chunks = BrpSplit(answer, ',');
  for (size_t k = 0; k < chunks.size(); ++k) {
    const size_t p = static_cast<size_t>(start) + k;
    if (chunks[k].empty() || p >= mlShownOrder.size()) continue;
    const int32_t f = mlShownOrder[p];
    if (f >= 1 && f <= kFields) msHeadings[static_cast<size_t>(f)] = chunks[k];
  }
}

void BomReporter::DeleteRows(const std::vector<int32_t>& rows) {
  const std::set<int32_t> gone(rows.begin(), rows.end());
  // The set holds each index once, so a row listed twice does not distort the comparison. A
  // request that would leave no row is ignored.
  if (gone.empty() || gone.size() >= mRows.size()) return;
  std::vector<Row> kept;
  for (size_t i = 0; i < mRows.size(); ++i)
    if (!gone.count(static_cast<int32_t>(i))) kept.push_back(mRows[i]);
  mRows = std::move(kept);
  // In the expanded view the deletion is final, and the groups are cleared because they still hold
  // the deleted parts. In the combined view only the shown rows change, so expanding or combining
  // again restores them.
  if (!mbCombined) {
    mAllRows = mRows;
    mGroups.Clear();
  }
}

// Fields lists the field codes in column order. The other three lists are indexed by field code
// and start with the unused element 0, so their piece n, counted from 0, belongs to field n;
// ReadFormat relies on the same layout.
void BomReporter::WriteFormat(platform::TextWriter& file) const {
  std::string fields, hidden, headings, widths;
  for (size_t i = 0; i < mlFieldOrder.size(); ++i) fields += (i ? "|" : "") + std::to_string(mlFieldOrder[i]);
  for (size_t i = 0; i < mbHidden.size(); ++i) hidden += std::string(i ? "|" : "") + (mbHidden[i] ? "True" : "False");
  for (size_t i = 0; i < msHeadings.size(); ++i) headings += (i ? "|" : "") + BrpEscape(msHeadings[i]);
  for (size_t i = 0; i < msngWidths.size(); ++i) widths += (i ? "|" : "") + platform::FormatSingle(msngWidths[i]);
  gsXMLWriteTag(file, "Format", true, "");
  gsXMLWriteElement(file, "Fields", fields, "  ");
  gsXMLWriteElement(file, "Hidden", hidden, "  ");
  gsXMLWriteElement(file, "Headings", headings, "  ");
  gsXMLWriteElement(file, "ColumnWidth", widths, "  ");
  gsXMLWriteTag(file, "Format", false, "");
}

std::string BomReporter::FormatFileText() const {
  platform::MemoryTextWriter text;
  WriteFormat(text);
  return text.Text();
}

// Expects each element whole on one line and stops at the closing Format tag. An element the file
// lacks leaves that part of the current format as it was.
void BomReporter::ReadFormat(const std::vector<std::string>& lines) {
  for (const std::string& raw : lines) {
    const std::string line(platform::TrimBlanks(raw));
    if (platform::ContainsNoCase(line, "</Format>")) break;
    if (platform::ContainsNoCase(line, "<Fields>")) {
      // Positions without a readable number stay 0, which is no field: "3|1" shows fields 3 and 1
      // and then blank columns.
      mlFieldOrder.fill(0);
      const auto chunks = BrpSplit(gfXMLGetValue(line, "Fields"), '|');
      // A whole number rounds as the program reads one ("2.6" is field 3).
      for (size_t h = 0; h < chunks.size() && h < mlFieldOrder.size(); ++h) {
        int32_t field = 0;
        if (platform::TryParseInt32(chunks[h], field)) mlFieldOrder[h] = field;
      }
    } else if (platform::ContainsNoCase(line, "<Hidden>")) {
      // A field with no piece, or with one that cannot be read as a flag, ends up visible.
      mbHidden.fill(false);
      const auto chunks = BrpSplit(gfXMLGetValue(line, "Hidden"), '|');
      // A flag is "True", "False" or a number (0 False, any other True).
      for (size_t h = 0; h < chunks.size() && h < mbHidden.size(); ++h) {
        bool hidden = false;
        if (platform::TryParseBool(chunks[h], hidden)) mbHidden[h] = hidden;
      }
    } else if (platform::ContainsNoCase(line, "<Headings>")) {
      msHeadings.fill({});
      const auto chunks = BrpSplit(gfXMLGetValue(line, "Headings"), '|');
      for (size_t h = 0; h < chunks.size() && h < msHeadings.size(); ++h) msHeadings[h] = BrpUnescape(chunks[h]);
    } else if (platform::ContainsNoCase(line, "<ColumnWidth>")) {
      // Made again before the pieces are read: a field the line gives no usable width (0 or
      // less, no number, no piece at all) gets 900; element 0 belongs to no field and stays 0.
      msngWidths.fill(900);
      msngWidths[0] = 0;
      const auto chunks = BrpSplit(gfXMLGetValue(line, "ColumnWidth"), '|');
      for (size_t h = 1; h < chunks.size() && h < msngWidths.size(); ++h) {
        const auto w = static_cast<float>(platform::LeadingNumber(chunks[h]));
        if (w > 0) msngWidths[h] = w;
      }
    }
  }
  BuildShownOrder();
  // The format now matches what was read, so there is nothing to ask about saving.
  mbFormatChanged = false;
}

// When the file cannot be read, the user is told and the current format stays untouched.
bool BomReporter::LoadFormatFile(const std::string& path) {
  std::vector<std::string> lines;
  if (gfReadFileLines(path, lines) != 0) {
    platform::MsgBox("Error loading XML file " + path + "!", platform::MsgBoxStyle::OK, "Load XML");
    return false;
  }
  ReadFormat(lines);
  return true;
}

void BomReporter::LoadSavedFormat() {
  const std::string path = GetTarnwickSetting("BOMReport", "");
  if (!path.empty()) LoadFormatFile(path);
}

// Gives 0 when nothing needs saving or the save succeeded, 7 when the user declines to save, and 2
// when the user cancels or the save does not go through. Callers stop on 2 only, so a failed save
// never costs the user the current format.
int32_t BomReporter::QuerySaveFormat() {
  if (!mbFormatChanged) return 0;
  const auto answer = platform::MsgBox("Current Format has not been saved. Save Now?", platform::MsgBoxStyle::YesNoCancel);
  if (answer == platform::MsgBoxResult::Cancel) return 2;
  if (answer == platform::MsgBoxResult::No) return 7;
  return SaveFormatCommand();
}

int32_t BomReporter::SaveFormatCommand() {
  CommonDialog dialog;
  const std::string path = gfGetFileNameByKind(dialog, "BOMReport", false, "");
  if (path.empty()) return 2;
  // A file of the install folder goes to the user's copy of it, whose folder may be new.
  const std::string target = gfWritablePath(path);
  if (target != path) {
    // The error code keeps a failure here from throwing; if the folder is still missing, opening
    // the file fails below.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
  }
  // A file that does not open is reported by the open itself ("Error opening file: " and why);
  // the format stays unsaved, so the caller keeps it.
  std::unique_ptr<platform::FileTextWriter> file;
  if (!qsb::gfOpenOutputFile(target, file) || !file) return 2;
  // The commit belongs inside the try: if it fails, the changed mark stays set and the setting
  // keeps its earlier file.
  try {
    WriteFormat(*file);
    file->Commit();
  } catch (const platform::Error& e) {
    platform::MsgBox("Error writing file: " + target + "\r\n" + e.Description(), platform::MsgBoxStyle::Exclamation);
    return 2;
  }
  mbFormatChanged = false;
  // Remembers the path really written, not the one chosen, so that LoadSavedFormat finds the
  // user's copy.
  SaveTarnwickSetting("BOMReport", target);
  return 0;
}

void BomReporter::NewFormatCommand() {
  if (QuerySaveFormat() == 2) return;
  ResetFormat();
}

void BomReporter::OpenFormatCommand() {
  // Asked before the file dialog opens. If the user declines to save and then cancels the dialog,
  // the format and its changed mark are both kept.
  if (QuerySaveFormat() == 2) return;
  CommonDialog dialog;
  const std::string path = gfGetFileNameByKind(dialog, "BOMReport", true, "");
  if (path.empty()) return;
  // The chosen file is remembered for the next opening, read or not.
  LoadFormatFile(path);
  SaveTarnwickSetting("BOMReport", path);
}

}  // namespace qx
