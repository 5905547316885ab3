// The drill reports of board drill tables and plate drawing objects, the tool table (diameters
// kept in inches and converted once, where they are listed), the tooling holes section, the
// TestJet plate report and the NC program frame.
#include <algorithm>
#include <cmath>

#include "app/base/program_state.h"
#include "app/fixture/drill_defs.h"
#include "app/reports/reports_form.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

const char* DrillReportTitle(int32_t form) {
  switch (form) {
    case 1: return "NC Drill Report";
    case 2: return "Standard Drill Report";
    case 3: return "XY Prefix Drill Report";
    default: return "";
  }
}

// Two hole sizes are one tool's when they agree to the 0.0001" the tool list writes.
bool SameDrillSize(float a, float b) { return std::fabs(a - b) < 0.00005f; }

bool ToolTaken(const std::vector<ReportTool>& tools, int32_t id) {
  return std::any_of(tools.begin(), tools.end(), [id](const ReportTool& tool) { return tool.ID == id; });
}

bool WithinDefinition(float gap) { return ReportPage::RoundHalfEven(gap, 3) <= 0.001; }

// The size of the report a loaded drill definition's number belongs to: the size nearest the
// definition within 0.001" (the first met of two as near), 0 when none is.
float DefinitionOwnerSize(const DrillDef& def, const std::vector<float>& sizes) {
  float owner = 0, ownerGap = 0;
  for (float size : sizes) {
    const float gap = std::fabs(def.Diameter - size);
    if (!WithinDefinition(gap)) continue;
    if (owner == 0 || gap < ownerGap) {
      owner = size;
      ownerGap = gap;
    }
  }
  return owner;
}

// The tool of the loaded drill definition (drills only) whose number belongs to the diameter,
// the nearest of several, and that no other size of the table has; 0 when none: one number never
// names two sizes, and a definition numbers the size nearest it.
int32_t DrillDefinitionToolOf(float diameter, const std::vector<float>& sizes, const std::vector<ReportTool>& tools) {
  int32_t best = 0;
  float bestGap = 0;
  for (const DrillDef& def : gDrillDefs().defs) {
    const float gap = std::fabs(def.Diameter - diameter);
    if (def.Type != 0 || !WithinDefinition(gap) || ToolTaken(tools, def.ID)) continue;
    if (!SameDrillSize(DefinitionOwnerSize(def, sizes), diameter)) continue;
    if (best == 0 || gap < bestGap) {
      best = def.ID;
      bestGap = gap;
    }
  }
  return best;
}

// A table of plated holes: electrical, or of no hole type.
bool IsPlatedTable(const qsb::Drill& drill) {
  const auto type = drill.HoleType();
  return type == qsb::qviGCHoleType::qvHTElectrical || type == qsb::qviGCHoleType::qvHTNone;
}

std::string ToolChangeLine(int32_t id) { return (id < 10 ? "T0" : "T") + std::to_string(id); }

}  // namespace

void frmReports::psSetDrillReportFields(int32_t form, int32_t decimals, ReportLayout& layout) {
  layout.clear();
  const std::string numbers = ReportPage::pfGetNumberFormat(decimals);
  const std::string nc = ReportPage::pfGetNCDrillFormatCode(decimals);
  switch (form) {
    case 1:
      ReportPage::psAddReportField(layout, 0, "X", "X", 0, "", nc, "L", 0, "Single", "X");
      ReportPage::psAddReportField(layout, 1, "Y", "Y", 0, "", nc, "L", 0, "Single", "Y");
      break;
    case 2:
      ReportPage::psAddReportField(layout, 0, "X", "X", 5, numbers, "", "", 0, "Single");
      ReportPage::psAddReportField(layout, 1, "Y", "Y", 20, numbers, "", "", 0, "Single");
      ReportPage::psAddReportField(layout, 2, "Diameter", "Diameter", 55, numbers, "", "", 0, "Single");
      break;
    case 3:
      ReportPage::psAddReportField(layout, 0, "X", "X", 1, numbers, "", "", 0, "Single", "X");
      ReportPage::psAddReportField(layout, 1, "Y", "Y", 16, numbers, "", "", 0, "Single", "Y");
      break;
    default: break;
  }
}

int32_t frmReports::BuildCBDrillRecordset(const qsb::Drill* drill, float originX, float originY) {
  page.records.clear();
  recordDiameters.clear();
  if (drill) AppendDrillRecords(*drill, originX, originY, HolePlating::Any);
  return static_cast<int32_t>(page.records.size());
}

int32_t frmReports::BuildBoardDrillRecordset(qsb::CircuitBoard* board, const qsb::Drill* drill, float originX,
                                             float originY) {
  page.records.clear();
  recordDiameters.clear();
  if (!drill) return 0;
  // The board's unplated table: its first mechanical one.
  std::shared_ptr<qsb::Drill> unplated;
  auto drills = board ? board->DrillCollection() : nullptr;
  if (drills)
    for (const auto& d : *drills)
      if (d && d->HoleType() == qsb::qviGCHoleType::qvHTMechanical) {
        unplated = d;
        break;
      }
  // Holes the board marks unplated belong to the unplated table's program, after its own holes,
  // not to the plated table that holds them; a board without an unplated table keeps them there.
  if (!unplated || !IsPlatedTable(*drill)) {
    AppendDrillRecords(*drill, originX, originY, HolePlating::Any);
    if (unplated.get() == drill)
      for (const auto& d : *drills)
        if (d && IsPlatedTable(*d)) AppendDrillRecords(*d, originX, originY, HolePlating::Unplated);
  } else {
    AppendDrillRecords(*drill, originX, originY, HolePlating::Plated);
  }
  return static_cast<int32_t>(page.records.size());
}

void frmReports::AppendDrillRecords(const qsb::Drill& drill, float originX, float originY, HolePlating plating) {
  const int32_t places = page.decimals;
  for (int32_t i = 1; i <= drill.DrillCount(); ++i) {
    if ((plating == HolePlating::Plated && !drill.DrillPlated(i)) ||
        (plating == HolePlating::Unplated && drill.DrillPlated(i)))
      continue;
    const float diameter = drill.DrillDiameter(i);
    page.records.push_back(
        "X|" + platform::FormatSingle(page.pfInchesToDisplayUnits(drill.DrillX(i) - originX, places)) + "|Y|" +
        platform::FormatSingle(page.pfInchesToDisplayUnits(drill.DrillY(i) - originY, places)) + "|Diameter|" +
        platform::FormatSingle(page.pfInchesToDisplayUnits(diameter, places)));
    recordDiameters.push_back(diameter);
  }
}

int32_t frmReports::BuildDODrillRecordset(const qsb::DrawingObject& object, float originX, float originY,
                                          int32_t elementID) {
  page.records.clear();
  recordDiameters.clear();
  for (int32_t i = 1; i <= object.ElementCount(); ++i) {
    const int32_t id = object.ElementID(i);
    if (id < 0 && id != elementID) continue;
    const float diameter = 2 * object.Radius(i);
    page.records.push_back("X|" + platform::FormatSingle(object.XStart(i) - originX) + "|Y|" +
                           platform::FormatSingle(object.YStart(i) - originY) + "|Diameter|" +
                           platform::FormatSingle(diameter));
    recordDiameters.push_back(diameter);
  }
  return static_cast<int32_t>(page.records.size());
}

int32_t frmReports::pfFindToolByDiameter(const std::vector<ReportTool>& tools, float diameter) {
  for (const ReportTool& tool : tools)
    if (tool.ID != 0 && SameDrillSize(tool.Diameter, diameter)) return tool.ID;
  return 0;
}

void frmReports::psBuildToolTable() {
  toolTable.assign(1, ReportTool{});
  // The report's sizes, each once, in the order met.
  std::vector<float> sizes;
  for (float diameter : recordDiameters)
    if (std::none_of(sizes.begin(), sizes.end(), [diameter](float size) { return SameDrillSize(size, diameter); }))
      sizes.push_back(diameter);
  float previous = 0;
  for (float diameter : recordDiameters) {
    if (diameter == previous) continue;
    if (pfFindToolByDiameter(toolTable, diameter) == 0) {
      int32_t id = DrillDefinitionToolOf(diameter, sizes, toolTable);
      if (id == 0) {
        id = gfMaxDrillDefID({});
        for (const ReportTool& tool : toolTable) id = std::max(id, tool.ID);
        ++id;
      }
      if (toolTable.back().ID == 0) {
        toolTable.back() = ReportTool{id, diameter};
      } else {
        toolTable.push_back(ReportTool{id, diameter});
      }
    }
    previous = diameter;
  }
}

void frmReports::psPrintToolTable(int16_t where) {
  for (const ReportTool& tool : toolTable) {
    const float shown = page.pfInchesToDisplayUnits(tool.Diameter, 0);
    if (shown == 0) continue;
    page.PrintLine(where, std::string("!") + (tool.ID > 9 ? " T" : " T0") + std::to_string(tool.ID) + "  " +
                              ReportPage::FormatWithPattern(shown, "##.###"));
  }
}

void frmReports::WriteDrillBody(const ReportLayout& layout, int32_t form, int16_t where, int32_t count) {
  page.ShowProgress(count);
  auto print = [&](size_t i) {
    page.psPrintRecordLine(page.records[i], layout, where);
    page.IncrementProgress();
  };
  if (form != 1) {
    for (size_t i = 0; i < page.records.size(); ++i) print(i);
    return;
  }
  // An NC program drills the holes in record order and changes the tool before each hole whose
  // size differs from the one before it (the first compares with 0).
  float previous = 0;
  for (size_t i = 0; i < page.records.size(); ++i) {
    const float diameter = i < recordDiameters.size() ? recordDiameters[i] : 0;
    if (diameter != previous) page.PrintLine(where, ToolChangeLine(pfFindToolByDiameter(toolTable, diameter)));
    previous = diameter;
    print(i);
  }
}

void frmReports::BeginExcellon(int16_t where, const std::string& fixedDigits, int32_t units) {
  excellonUnits_ = units == 3 ? 3 : 0;
  page.PrintLine(where, "M48");
  page.commentMark = ";";
  // The number format comes before the units: readers take "INCH,LZ" with the format in force
  // when they read it, and one stated after it scales every coordinate read.
  if (fixedDigits.size() == 2)
    page.PrintLine(where, std::string(";FILE_FORMAT=") + fixedDigits[0] + ":" + fixedDigits[1]);
  page.PrintLine(where, excellonUnits_ == 3 ? "METRIC,LZ" : "INCH,LZ");
}

void frmReports::EndExcellonHeader(int16_t where) {
  excellonTools_ = 0;
  for (const ReportTool& tool : toolTable) {
    if (tool.Diameter <= 0) continue;
    ++excellonTools_;
    const float size = ReportPage::pfConvertUnits(tool.Diameter, 0, excellonUnits_);
    page.PrintLine(where, ToolChangeLine(tool.ID) + "C" + ReportPage::FormatWithPattern(size, "0.####"));
  }
  page.PrintLine(where, "%");
}

void frmReports::EndExcellon(int16_t where) {
  page.commentAll = false;
  // A program without tools still selects one, "T0" (no tool), as a program's end does, so that
  // readers know it for a drill program with no holes.
  if (excellonTools_ == 0) page.PrintLine(where, "T0");
  page.PrintLine(where, "M30");
  page.commentMark.clear();
}

void frmReports::psPrintCBDrillReport(qsb::CircuitBoard* board, const qsb::Drill* drill, int32_t form, int16_t where) {
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  ReportLayout layout;
  psSetDrillReportFields(form, page.decimals, layout);
  page.psClearPreview(where);
  // The NC program drills the holes the board marks unplated with its unplated table's program;
  // the Standard and XY Prefix lists list each drill point of their own table.
  const int32_t count = form == 1 ? BuildBoardDrillRecordset(board, drill, originX, originY)
                                  : BuildCBDrillRecordset(drill, originX, originY);
  page.psFitFixedDigits(layout);
  psBuildToolTable();
  const std::string title = DrillReportTitle(form);
  const bool nc = form == 1 && page.viewMode == 1;
  if (nc) BeginExcellon(where, layout[0].FixedDigits, Program().tables.gDisplayUnits);
  if (includeTitle) {
    page.psPrintReportDateLine(where);
    page.psPrintBoardLine(board, where);
    page.psPrintUnitsLine(where);
    page.PrintLine(where, "! " + title);
    if (drill && where == ReportPage::kPreview)
      page.PrintLine(where, title + ": Layers " + drill->FromLayer() + " to " + drill->ToLayer());
    if (count == 0) {
      if (where == ReportPage::kPreview) page.PrintLine(where, "No Records To Print");
      page.SetStatusBarCaptions(title, 0);
      if (nc) {
        EndExcellonHeader(where);
        EndExcellon(where);
      }
      return;
    }
    page.PrintLine(where, "! Total Drill Points: " + std::to_string(count));
    page.PrintLine(where, "! " + originText);
    if (form == 1) {
      page.PrintLine(where, "! Format " + layout[0].FixedDigits);
      psPrintToolTable(where);
      page.PrintLine(where, "");
    } else if (form == 2) {
      page.PrintLine(where, "");
      page.psPrintFieldHeader(layout, where);
    } else if (form == 3) {
      page.PrintLine(where, "");
    }
  }
  if (nc) EndExcellonHeader(where);
  WriteDrillBody(layout, form, where, count);
  if (appendTooling) {
    page.commentAll = nc;
    psAppendToolingHoles(board, where);
    page.commentAll = false;
  }
  page.SetStatusBarCaptions(includeTitle ? title : "", count);
  if (nc) EndExcellon(where);
}

void frmReports::psPrintDODrillReport(const qsb::DrawingObject& object, int32_t form, int16_t where) {
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  ReportLayout layout;
  psSetDrillReportFields(form, page.decimals, layout);
  page.psClearPreview(where);
  const int32_t elementID = platform::ContainsNoCase(object.Key(), "StandOff") ? -6 : 0;
  const int32_t count = BuildDODrillRecordset(object, originX, originY, elementID);
  // The tool table is this object's: without records it is empty, whatever the run before listed.
  psBuildToolTable();
  page.psFitFixedDigits(layout);
  const std::string title = DrillReportTitle(form);
  const bool nc = form == 1 && page.viewMode == 1;
  // The records of drawing objects are inches.
  if (nc) BeginExcellon(where, layout[0].FixedDigits, 0);
  if (where == ReportPage::kPreview)
    page.PrintLine(where, "! " + (object.Name().empty() ? object.Key() : object.Name()) + " " + title);
  if (count > 0) {
    page.PrintLine(where, "! Total Drill Points: " + std::to_string(count));
    page.PrintLine(where, "! " + originText);
    if (form == 1) {
      page.PrintLine(where, "! Format " + layout[0].FixedDigits);
      psPrintToolTable(where);
      page.PrintLine(where, "");
    } else if (form == 2) {
      page.PrintLine(where, "");
      page.psPrintFieldHeader(layout, where);
    }
    if (nc) EndExcellonHeader(where);
    WriteDrillBody(layout, form, where, count);
  } else {
    if (nc) EndExcellonHeader(where);
    if (where == ReportPage::kPreview) page.PrintLine(where, "No Records To Print");
  }
  page.SetStatusBarCaptions(title, count);
  if (nc) EndExcellon(where);
}

void frmReports::psAppendToolingHoles(qsb::CircuitBoard* board, int16_t where) {
  std::shared_ptr<qsb::Drill> tooling;
  if (auto drills = board ? board->DrillCollection() : nullptr)
    for (const auto& drill : *drills)
      if (drill && drill->HoleType() == qsb::qviGCHoleType::qvHTTooling) tooling = drill;
  if (!tooling) {
    page.PrintLine(where, "! No Tooling Holes");
    return;
  }
  float originX = 0, originY = 0;
  page.GetOrigin(originX, originY);
  ReportLayout layout;
  psSetDrillReportFields(2, page.decimals, layout);
  const int32_t count = BuildCBDrillRecordset(tooling.get(), originX, originY);
  if (count > 0) {
    page.PrintLine(where, "");
    page.PrintLine(where, "! Total Tooling Holes: " + std::to_string(count));
    page.psPrintFieldHeader(layout, where);
    for (const std::string& record : page.records) page.psPrintRecordLine(record, layout, where);
  } else if (where == ReportPage::kPreview) {
    page.PrintLine(where, "! No Tooling Holes");
  }
}

int32_t frmReports::TestJetsInPlate(const qsb::DrawingObject& object) {
  int32_t count = 0;
  for (int32_t i = 1; i <= object.ElementCount(); ++i)
    if (object.ElementID(i) == 0 || object.ElementID(i) == 1) ++count;
  return count;
}

int32_t frmReports::BuildTestJetPlateReport(const qsb::DrawingObject& object, float originX, float originY) {
  page.records.clear();
  recordDiameters.clear();
  testJetNameWidth_ = 0;
  for (int32_t i = 1; i <= object.ElementCount(); ++i) {
    if (object.ElementID(i) != 0 && object.ElementID(i) != 1) continue;
    std::string name = object.ElementTag(i);
    if (name.empty()) name = "TJ" + std::to_string(i);
    float width, height, x, y;
    // A figure with an end point spans the rectangle of its two corners, others a circle.
    if (qsb::pfShapeHasEndPoint(object.ElementShape(i))) {
      width = std::fabs(object.XEnd(i) - object.XStart(i));
      height = std::fabs(object.YEnd(i) - object.YStart(i));
      x = (object.XStart(i) + object.XEnd(i)) / 2;
      y = (object.YStart(i) + object.YEnd(i)) / 2;
    } else {
      width = height = 2 * object.Radius(i);
      x = object.XStart(i);
      y = object.YStart(i);
    }
    auto shown = [this](float inches) {
      return platform::FormatSingle(page.pfInchesToDisplayUnits(inches, page.decimals));
    };
    page.records.push_back("Plate|" + name + "|Width|" + shown(width) + "|Height|" + shown(height) + "|XCenter|" +
                           shown(x - originX) + "|YCenter|" + shown(y - originY));
    testJetNameWidth_ = std::max(testJetNameWidth_, static_cast<int32_t>(name.size()));
  }
  return static_cast<int32_t>(page.records.size());
}

void frmReports::PrintTestJetPlateReport(const qsb::DrawingObject& object, int16_t where) {
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  const int32_t count = BuildTestJetPlateReport(object, originX, originY);
  const int32_t w = std::max(testJetNameWidth_, 8);
  ReportLayout layout;
  ReportPage::psAddReportField(layout, 0, "Plate", "Plate", 1, "", "", "", 0, "String");
  const char* names[] = {"Width", "Height", "XCenter", "YCenter"};
  for (size_t i = 0; i < 4; ++i)
    ReportPage::psAddReportField(layout, i + 1, names[i], names[i], static_cast<int16_t>(w + 5 + 10 * i), "##.####",
                                 "", "", 0, "Single");
  page.psClearPreview(where);
  page.PrintLine(where, "!" + object.Key() + " TestJet Probe Report");
  if (count > 0) {
    page.PrintLine(where, "! Total Probes: " + std::to_string(count));
    page.PrintLine(where, "! " + originText);
    page.PrintLine(where, "");
    if (page.viewMode == 1) page.psPrintFieldHeader(layout, where);
    page.ShowProgress(count);
    for (const std::string& record : page.records) {
      page.psPrintRecordLine(record, layout, where);
      page.IncrementProgress();
    }
    page.SetStatusBarCaptions("TestJet Probe Report", count);
  } else {
    page.PrintLine(where, "No Records To Print");
  }
}

}  // namespace qx
