// The import wizard's grid printing: the print lines of its main grid by wizard type and the
// source grid report.
#include <ctime>
#include <string>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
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

std::string gfBomReportDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

std::vector<std::string> BomWizard::PrintCaptions() const { return BprnCaptions(mlWizardType); }

std::vector<std::string> BomWizard::PrintRows() const {
  std::vector<std::string> lines{BprnJoin(BprnCaptions(mlWizardType))};
  switch (mlWizardType) {
    case kBomWizardProbes:
      for (const ProbeRecord& p : mProbes)
        lines.push_back(BprnJoin({std::to_string(p.Number), p.Name, platform::FormatSingle(p.X),
                                  platform::FormatSingle(p.Y), gfGetSideName(p.Side), gfGetProbeTypeName(p.Series)}));
      break;
    case kBomWizardBoundaryScan:
      // Each type prints its own grid.
      for (const BSPinRecord& b : mBSPins)
        lines.push_back(BprnJoin({b.Net, b.NetCoverage, b.Part, b.Pin, b.PinCoverage, b.PinType, b.PinInfo}));
      break;
    case kBomWizardPickAndPlace:
      for (const PickPlaceRecord& r : mPickPlace)
        lines.push_back(BprnJoin({r.Part, r.PartNumber, r.Pattern, r.HasXY ? platform::FormatSingle(r.X) : "",
                                  r.HasXY ? platform::FormatSingle(r.Y) : "", gfGetSideName(r.Side),
                                  r.HasRotation ? platform::FormatSingle(r.Rotation) : ""}));
      break;
    default:
      for (const PartRecord& r : mDisplay)
        lines.push_back(BprnJoin({r.Part, r.PartType, r.Value, r.Tol, r.Desc, r.Rating, r.PartNumber, r.Device,
                                  r.Package, r.MfgPartNumber}));
      break;
  }
  return lines;
}

std::string BomWizard::SourceGridReportText(const std::string& date) const {
  const std::string delim = GetTarnwickSetting("GridPrintDelim", "|");
  std::string text = "Quorvex BOM Wizard Source Grid Report: " + date + "\r\n\r\n";
  for (const auto& row : mSourceGrid) {
    bool any = false;
    for (const auto& cell : row) any = any || !cell.empty();
    if (!any) continue;
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) line += (c ? delim : "") + row[c];
    text += line + "\r\n";
  }
  return text;
}

}  // namespace qx
