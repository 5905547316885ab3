#pragma once
// The grid print dialog's behaviour (frmPrintGrid, "Print Grid"): the rows of another window's
// data grid, handed over as texts with the fields joined by "|" (entry 0 the column captions),
// written to a delimited report file with the ticked columns, the field delimiter, an optional
// line prefix and, for the parts grid, only the rows whose first field is not empty. The window
// shows this state and passes the user's actions on.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"

namespace platform {
class GridView;
}

namespace qx {

class PrintGridDialog {
 public:
  // One check box per grid column; fields past the last check box are never written.
  static constexpr int32_t kIncludeColumns = 13;
  struct IncludeBox {
    std::string caption;
    bool visible = true;
    bool checked = false;
  };

  // Reads the delimiter setting "GridPrintDelim" (default "|") and selects "Non-Empty Parts Only".
  void Form_Load();
  // Keeps a copy of the rows, captions the check boxes from the grid's columns, hides those past
  // the grid's last column and ticks the first.
  void SetGrid(const platform::GridView& grid, const std::vector<std::string>& rows);
  void SetGrid(const std::vector<std::string>& columnCaptions, const std::vector<std::string>& rows);
  // True for the parts grid: the rows frame shows. False hides it and writes every row.
  void PrintType(bool partsGrid);
  // 0 "Non-Empty Parts Only", 1 "All Rows".
  void optIncludeRows_Click(int32_t index);
  // Stores the delimiter text box as the delimiter and as the setting.
  void txtDelimiter_LostFocus();
  // Asks for the report file ("Save Report To File", "rpt") and writes it. False when the user
  // cancelled the file dialog or refused to replace a file (the dialog stays open); true when
  // the dialog is to unload (written, or the file could not be opened).
  bool cmdPrint_Click();

  // The lines of the report after its heading, as psWriteGridReport writes them.
  std::vector<std::string> ReportLines() const;

  std::array<IncludeBox, kIncludeColumns> chkInclude{};
  bool rowsFrameVisible = true;
  int32_t optIncludeRows = 0;
  std::string txtDelimiter;
  std::string txtLinePrefix;
  bool NonEmptyOnly() const { return nonEmptyOnly_; }
  const std::string& Delimiter() const { return delimiter_; }
  CommonDialog& Dialog() { return dialog_; }

 private:
  bool psWriteGridReport();
  std::vector<std::string> rows_;
  std::string delimiter_ = "|";
  bool nonEmptyOnly_ = true;
  CommonDialog dialog_;
};

}  // namespace qx
