/*
 * Turns rows of bar-joined text into a delimited report file. SetGrid stores the rows and labels
 * the check boxes, the option and text box handlers adjust the filter and the delimiter, and
 * ReportLines builds the text from that state when printing starts. Form_Load resets the delimiter
 * and the row filter, so PrintType(false) has to come after it to keep its effect.
 */
#include "app/base/grid_print.h"

#include <memory>

#include "app/base/busy_pointer.h"
#include "app/base/program_settings.h"
#include "boardlib/fileformat/file_helpers.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

constexpr char kDelimiterSetting[] = "GridPrintDelim";

// Keeps empty fields: "A||B" gives "A", "" and "B". Text without a bar comes back as one field, so
// the result is never empty and ReportLines can read fields[0] unchecked.
std::vector<std::string> SplitAtBars(const std::string& row) {
  std::vector<std::string> fields;
  size_t at = 0;
  for (size_t bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1)
    fields.push_back(row.substr(at, bar - at));
  fields.push_back(row.substr(at));
  return fields;
}

}  // namespace

void PrintGridDialog::Form_Load() {
  delimiter_ = GetTarnwickSetting(kDelimiterSetting, "|");
  txtDelimiter = delimiter_;
  nonEmptyOnly_ = true;
  optIncludeRows = 0;
}

void PrintGridDialog::SetGrid(const platform::GridView& grid, const std::vector<std::string>& rows) {
  std::vector<std::string> captions;
  for (const auto& column : grid.Columns()) captions.push_back(column.caption);
  SetGrid(captions, rows);
}

void PrintGridDialog::SetGrid(const std::vector<std::string>& columnCaptions,
                              const std::vector<std::string>& rows) {
  rows_ = rows;
  for (size_t i = 0; i < chkInclude.size(); ++i) {
    if (i < columnCaptions.size()) chkInclude[i].caption = columnCaptions[i];
    chkInclude[i].visible = i < columnCaptions.size();
  }
  // Only the first box is ticked here; ticks already set on the other boxes stay as they are.
  chkInclude[0].checked = true;
}

void PrintGridDialog::PrintType(bool partsGrid) {
  rowsFrameVisible = partsGrid;
  if (!partsGrid) nonEmptyOnly_ = false;
}

void PrintGridDialog::optIncludeRows_Click(int32_t index) {
  optIncludeRows = index;
  nonEmptyOnly_ = index == 0;
}

void PrintGridDialog::txtDelimiter_LostFocus() {
  delimiter_ = txtDelimiter;
  SaveTarnwickSetting(kDelimiterSetting, delimiter_);
}

std::vector<std::string> PrintGridDialog::ReportLines() const {
  std::vector<std::string> lines;
  for (const std::string& row : rows_) {
    if (row.empty()) continue;
    const std::vector<std::string> fields = SplitAtBars(row);
    // The prefix counts as the first piece of the line. With columns 0 and 2 ticked and "," as
    // delimiter, "R1|10|20" gives "R1,20", or "P,R1,20" with the prefix "P".
    std::string line = txtLinePrefix;
    for (size_t j = 0; j < fields.size() && j < chkInclude.size(); ++j) {
      if (!chkInclude[j].checked) continue;
      if (!line.empty()) {
        line += delimiter_;
        line += fields[j];
      } else {
        line = fields[j];
      }
    }
    // The filter looks at the first field even when its column is not ticked.
    if (!fields[0].empty() || !nonEmptyOnly_) lines.push_back(std::move(line));
  }
  return lines;
}

bool PrintGridDialog::cmdPrint_Click() { return psWriteGridReport(); }

bool PrintGridDialog::psWriteGridReport() {
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog_, "Save Report To File", "rpt", title, "", "", true, false, false);
  if (path.empty()) return false;
  // The report replaces an existing file only when the user agrees.
  if (!gfConfirmOverwrite(path)) return false;
  const BusyPointerScope busy;
  std::unique_ptr<platform::FileTextWriter> file;
  if (!qsb::gfOpenOutputFile(path, file) || !file) return true;
  try {
    file->WriteLine("Quorvex Report");
    file->WriteLine("");
    for (const std::string& line : ReportLines()) file->WriteLine(line);
    // Reached only when no line raised an error; a failure is told to the user and the dialog
    // still unloads.
    file->Commit();
  } catch (const platform::Error& e) {
    platform::MsgBox("Error writing file: " + path + "\r\n" + e.Description(),
                     platform::MsgBoxStyle::Exclamation);
  }
  return true;
}

}  // namespace qx
