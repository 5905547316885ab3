// The import wizard's grid printing: the print lines of its main grid by wizard type and the
// source grid report.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/base/today.h"
#include "app/base/code_names.h"
#include "app/base/probe_types.h"
#include "app/base/report_columns.h"
#include "app/base/units.h"
#include "app/reports/bom_wizard.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

std::string BprnJoin(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "|" : "") + fields[i];
  // A two-line cell of a comparison view prints as one line.
  for (size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at + 2)) line.replace(at, 2, "->");
  return line;
}

const std::vector<std::string>& BprnCaptions(int32_t type) {
  static const std::vector<std::string> parts{"Part",   "Type",        "Value",  "Tol",     "Description",
                                              "Rating", "Part Number", "Device", "Package", "Mfg Part Number"};
  static const std::vector<std::string> probes{"Number", "Name", "X", "Y", "Side", "Size"};
  static const std::vector<std::string> scan{"Net", "Net Coverage", "Part", "Pin", "Pin Coverage", "Pin Type", "Pin Info"};
  static const std::vector<std::string> place{"Part", "Part Number", "Pattern Name", "X", "Y", "Side", "Rot"};
  switch (type) {
    case kBomWizardProbes: return probes;
    case kBomWizardBoundaryScan: return scan;
    case kBomWizardPickAndPlace: return place;
    default: return parts;
  }
}

}  // namespace

std::string gfBomReportDate() { return gfTodayIsoDate(); }

namespace {

// The probe, scan pin and placement tables as their grids show them (coordinates in the display
// units).
class BprnTableSource final : public platform::DataGridSource {
 public:
  explicit BprnTableSource(const BomWizard& w) : w_(w) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool backwards) override {
    const int32_t count = Count();
    int32_t row = start.empty() ? (backwards ? count - 1 : 0) : std::atoi(start.c_str()) + (backwards ? -1 : 1);
    int32_t filled = 0;
    while (filled < buffer.RowsWanted() && row >= 0 && row < count) {
      const std::vector<std::string> cells = Cells(row);
      for (size_t c = 0; c < cells.size() && static_cast<int32_t>(c) < buffer.ColumnCount(); ++c)
        buffer.SetValue(filled, static_cast<int32_t>(c), platform::GridCell::Text(cells[c]));
      buffer.SetBookmark(filled, std::to_string(row));
      ++filled;
      row += backwards ? -1 : 1;
    }
    buffer.SetRowsFilled(filled);
  }
  bool AllowRowResize() override { return false; }

 private:
  int32_t Count() const {
    switch (w_.WizardType()) {
      case kBomWizardProbes: return gfBomTableRows(w_.Probes());
      case kBomWizardBoundaryScan: return gfBomTableRows(w_.BSPins());
      case kBomWizardPickAndPlace: return gfBomTableRows(w_.PickPlace());
      default: return 0;
    }
  }
  static std::string Units(float inches) { return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 0)); }
  std::vector<std::string> Cells(int32_t row) const {
    const size_t r = static_cast<size_t>(row);
    switch (w_.WizardType()) {
      case kBomWizardProbes: {
        const ProbeRecord& p = w_.Probes()[r];
        return {std::to_string(p.Number), p.Name,          Units(p.X), Units(p.Y), gfSideName(p.Side),
                gfGetProbeTypeName(p.Series), p.Net, Units(p.Drill)};
      }
      case kBomWizardBoundaryScan: {
        const BSPinRecord& b = w_.BSPins()[r];
        return {b.Net, b.NetCoverage, b.Part, b.Pin, b.PinCoverage, b.PinType, b.PinInfo};
      }
      default: {
        const PickPlaceRecord& p = w_.PickPlace()[r];
        return {p.Part,     p.PartNumber,       p.Pattern, Units(p.X), Units(p.Y),
                gfSideName(p.Side), platform::FormatSingle(p.Rotation)};
      }
    }
  }
  const BomWizard& w_;
};

}  // namespace

platform::DataGridSource& BomWizard::TableRowsSource() {
  if (!tableRows_) tableRows_ = std::make_unique<BprnTableSource>(*this);
  return *tableRows_;
}

std::vector<std::string> BomWizard::TableCaptions() const {
  // The coordinates are shown in the display units, which their captions name.
  switch (mlWizardType) {
    case kBomWizardProbes:
      return {"Number", "Name", gfSetCaptionUnits("X"), gfSetCaptionUnits("Y"), "Side", "Series", "Net", "Drill"};
    case kBomWizardBoundaryScan: return {"Net", "Net Coverage", "Part", "Pin", "Pin Coverage", "Pin Type", "Pin Info"};
    case kBomWizardPickAndPlace:
      return {"Part", "Part Number", "Pattern Name", gfSetCaptionUnits("X"), gfSetCaptionUnits("Y"), "Side", "Rot"};
    default: return {};
  }
}

std::vector<std::string> BomWizard::PrintRows() const {
  std::vector<std::string> lines{BprnJoin(BprnCaptions(mlWizardType))};
  switch (mlWizardType) {
    case kBomWizardProbes: {
      // Every record prints, the empty table's one record too.
      auto line = [](const ProbeRecord& p) {
        return BprnJoin({std::to_string(p.Number), p.Name, platform::FormatSingle(p.X), platform::FormatSingle(p.Y),
                         gfSideName(p.Side), gfGetProbeTypeName(p.Series)});
      };
      if (mProbes.empty()) lines.push_back(line(ProbeRecord{}));
      for (const ProbeRecord& p : mProbes) lines.push_back(line(p));
      break;
    }
    case kBomWizardBoundaryScan:
      // Each type prints its own grid.
      if (gfBomTableRows(mBSPins) == 0) break;
      for (const BSPinRecord& b : mBSPins)
        lines.push_back(BprnJoin({b.Net, b.NetCoverage, b.Part, b.Pin, b.PinCoverage, b.PinType, b.PinInfo}));
      break;
    case kBomWizardPickAndPlace:
      if (gfBomTableRows(mPickPlace) == 0) break;
      for (const PickPlaceRecord& r : mPickPlace)
        lines.push_back(BprnJoin({r.Part, r.PartNumber, r.Pattern, r.HasXY ? platform::FormatSingle(r.X) : "",
                                  r.HasXY ? platform::FormatSingle(r.Y) : "", gfSideName(r.Side),
                                  r.HasRotation ? platform::FormatSingle(r.Rotation) : ""}));
      break;
    default:
      for (const PartRecord& r : mDisplay)
        lines.push_back(BprnJoin({r.Part, r.PartType, gfStripValueSpaces(r.Value), r.Tol, r.Desc, r.Rating,
                                  r.PartNumber, r.Device, r.Package, r.MfgPartNumber}));
      // A view without rows shows one empty display row, and prints it: ten empty fields.
      if (mDisplay.empty()) lines.push_back(BprnJoin(std::vector<std::string>(10)));
      break;
  }
  return lines;
}

std::string BomWizard::SourceGridReportText(const std::string& date) {
  const std::string& delim = msGridPrintDelim;
  // The rows are cut from the source as it stands, also while the text view shows it. The cut
  // runs on the wizard's grid state, so the grid shown (with any cells shifted by hand), its
  // highest column, widths, titles and the parser fields it set are put back afterwards.
  auto shownGrid = std::move(mSourceGrid);
  const int32_t shownCols = mlSourceGridCols;
  auto shownWidths = gridWidths_;
  auto shownTitles = gridTitles_;
  const auto shownParsers = mParsers;
  SetSourceGridView(miSource);
  std::vector<std::vector<std::string>> rows = std::move(mSourceGrid);
  mSourceGrid = std::move(shownGrid);
  mlSourceGridCols = shownCols;
  gridWidths_ = std::move(shownWidths);
  gridTitles_ = std::move(shownTitles);
  mParsers = shownParsers;
  std::string text = "Quorvex BOM Wizard Source Grid Report: " + date + "\r\n\r\n";
  for (const auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) line += (c ? delim : "") + row[c];
    text += line + "\r\n";
  }
  return text;
}

}  // namespace qx
