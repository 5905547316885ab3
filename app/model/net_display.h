#pragma once
// The pads of the current net (clsNetDisplay): the rows of the main window's pads grid, built for
// one net or side by side for the same net on a compared board, filtered by pad kind, served to
// the unbound grid, followed in both board views when the user moves in the grid, and written as
// the Net Pads Report (tab, comma or column layout). It also keeps the last selected row of each
// of the detail panel's five grids.
//
// A row has ten fields: board, name, type, ICT access, size, side, X, Y, probe, alt. The fields
// are kept apart (a name holding "|" moves no column); PadOnNet gives them joined with "|". In a
// comparison a field holds the first board's value, a carriage return and the second board's.
// Lengths are written in the display units with four decimals.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/data_grid.h"

namespace platform {
class ComboBox;
class TextWriter;
}  // namespace platform
namespace qsb {
class Layer;
class Net;
class Quorvex;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

class clsNetDisplay final : public platform::DataGridSource {
 public:
  // The report's column table: headings and 1-based positions of the column layout.
  static const std::vector<std::string>& ReportHeadings();
  static const std::vector<int16_t>& ReportColumns();

  clsNetDisplay();

  // The grid's row change: the row becomes the only selected one, both views point at the pad
  // (arrow 1, green, from the left), the view that shows it turns to its side centred on it, and
  // the pad's placement rules are shown (ShowPadRules). False when the row gives no location.
  bool NetPadsSelectChange(platform::DataGrid& dbgPads, qsb::Quorvex* view1, qsb::Quorvex* view2,
                           bool view2Visible, clsMyCircuitBoard* MyCB);
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  bool AllowRowResize() override { return false; }
  // The row's fields joined with "|"; empty beyond the last row.
  std::string PadOnNet(int32_t row) const;
  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
  const std::vector<std::string>& RowFields(int32_t row) const;
  // The location of the grid's current row (inches); false, outputs unchanged, without one.
  bool GetNetPadLocation(platform::DataGrid* dbgPads, float& X, float& Y, int32_t& Side,
                         bool& ViewPort) const;
  // Rebuilds the rows for net 1 and, when given, the same net on a compared board (either may be
  // null); LastGridRow(4) becomes -1.
  void BuildPadsOnNetArray(qsb::Net* lNet1, qsb::Net* lNet2);
  // "All Pads" -1, "ICT Access Pads" -2, then the pad kinds 1 to 10; the first selected.
  void FillPadTypeCombo(platform::ComboBox& cmbBox) const;
  void PadTypeComboClick(const platform::ComboBox& cmbBox);
  int32_t Filter() const { return filter_; }
  const std::string& FilterText() const { return filterText_; }
  // One empty row.
  void Clear();
  // Writes the report through a unique temporary file (removed afterwards) into the report
  // window: delimiter a tab ("prn"), "," ("csv", fields holding "," or a quote are quoted) or any
  // other (column layout, "txt"). A line or a viewer setting that fails is passed over and the
  // report goes on. False when the working file cannot be made.
  bool PrintNetPadsReport(const std::string& Delim);
  // The heading with its underline (when not empty), then the pad lines of every row; a row with
  // a two-line field gives two lines and an empty one.
  void PrintPads(platform::TextWriter& file, const std::string& Delim, const std::vector<int16_t>& columns,
                 const std::string& Heading) const;
  // Index 0 to 4 (4 the pads grid); others raise subscript out of range.
  int32_t LastGridRow(int32_t index) const;
  void SetLastGridRow(int32_t index, int32_t row);
  // The next row after LastGridRow(4), back to 0 after the last; then the row change.
  bool TabToPads(platform::DataGrid& dbgPads, qsb::Quorvex* view1, qsb::Quorvex* view2, bool view2Visible,
                 clsMyCircuitBoard* MyCB);

  const std::string& NetName() const { return netName_; }
  const std::string& BoardCaption() const { return boardCaption_; }

  // Shows the placement rules of a pad in the main window (pad index, its net, board, side); set
  // by the placement rules when they join the program.
  static std::function<void(int32_t, int32_t, clsMyCircuitBoard*, int32_t)>& ShowPadRules();
  // The date written in the report's first line (system short date when not set).
  std::function<std::string()> ReportDate;

 private:
  bool pfPadPassesFilter(qsb::Layer& layer, int32_t pad, std::string& status) const;
  static std::string pfGetPadSizeText(float width, float height, int32_t shape);
  std::string pfFormatReportLine(const std::vector<std::string>& parts, const std::string& Delim,
                                 const std::vector<int16_t>& columns) const;

  std::string netName_;
  std::string boardCaption_;
  std::string unitsLabel_;
  int32_t lastGridRow_[5] = {0, 0, 0, 0, 0};
  std::vector<std::vector<std::string>> rows_;
  int32_t filter_ = -1;
  std::string filterText_ = "All Pads";
};

}  // namespace qx
