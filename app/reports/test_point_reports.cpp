// The test point and transfer probe reports: the record of a test point, the six field layouts,
// the sort captions, the nets without probes and the two writers.
#include <algorithm>

#include "app/base/code_names.h"
#include "app/base/geometry_text.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/reports/reports_form.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"

namespace qx {
namespace {

// The set a report of the board lists when the node's set is missing or another board's: the
// board's "MFK|" set, else its first (none is added).
std::shared_ptr<qsb::Fixture> BoardMainTestPointSet(qsb::CircuitBoard* board) {
  // A null board and a board without sets both end as null here, so callers need just one null
  // check on the result.
  auto sets = board ? board->Fixtures() : nullptr;
  if (!sets || sets->Count() < 1) return nullptr;
  // A null result counts as "no such key" and falls through to the first set. `Item` numbers from
  // 1, and the count check above guarantees that entry 1 exists.
  if (auto main = sets->Item(std::string_view("MFK|"))) return main;
  return sets->Item(1);
}

// The sort the set is listed in. The "Net Name" choice (2) sorts by the test points' net names,
// not by their own names (`qvSortTPByName` is 2), so that a list "Sorted By Net Name" is in net
// name order.
qsb::qviSortTestPoints TestPointSortOf(int32_t probeSort) {
  if (probeSort == 2) return qsb::qviSortTestPoints::qvSortTPByNetName;
  // Every other choice is cast by number, so 1 and 3 to 10 must keep the same values in
  // `probeSort`, in `qviSortTestPoints` and in the captions of `pfGetSortCaption`.
  return static_cast<qsb::qviSortTestPoints>(probeSort);
}

}  // namespace

// The table is indexed by `probeSort` itself, so its order is part of the meaning: 3 gives
// "Location: Left-Right, Top-Bottom". A number outside 0 to 10 gives an empty caption instead of
// reading past the table.
std::string frmReports::pfGetSortCaption(int32_t sort) {
  static const char* const captions[] = {"None",
                                         "Probe Number",
                                         "Net Name",
                                         "Location: Left-Right, Top-Bottom",
                                         "Location: Left-Right, Bottom-Top",
                                         "Location: Right-Left, Top-Bottom",
                                         "Location: Right-Left, Bottom-Top",
                                         "Location: Top-Bottom, Left-Right",
                                         "Location: Top-Bottom, Right-Left",
                                         "Location: Bottom-Top, Left-Right",
                                         "Location: Bottom-Top, Right-Left"};
  return sort >= 0 && sort <= 10 ? captions[sort] : "";
}

// Lays out one of six forms. Field names such as "PadSize" must match the keys that
// BuildTestPointsRecordset writes into a record, because name and key are what tie a column to its
// value.
void frmReports::psSetTestPointReportFields(int32_t form, int32_t decimals, ReportLayout& layout) {
  layout.clear();
  const std::string numbers = ReportPage::pfGetNumberFormat(decimals);
  const std::string nc = ReportPage::pfGetNCDrillFormatCode(decimals);
  size_t i = 0;
  // `i` advances with each call, so fields take their positions from the order of the calls below.
  // `number` decides whether a field gets the decimals format or none.
  auto add = [&](const char* name, const char* caption, int16_t column, const char* type, bool number,
                 const char* prefix) {
    ReportPage::psAddReportField(layout, i++, name, caption, column, number ? numbers : "", "", "", 0, type, prefix);
  };
  switch (form) {
    case 1:
      // Form 1 bypasses `add` because its two fields take the NC format code instead of the
      // decimals format. X stays at index 0, the entry the report writers read `FixedDigits` from.
      ReportPage::psAddReportField(layout, 0, "X", "", 0, "", nc, "L", 0, "Single", "X");
      ReportPage::psAddReportField(layout, 1, "Y", "", 0, "", nc, "L", 0, "Single", "Y");
      break;
    case 2:
      add("Number", "Number", 3, "Long", false, "");
      add("Name", "Name", 10, "String", false, "");
      add("X", "X", 30, "Single", true, "");
      add("Y", "Y", 40, "Single", true, "");
      add("Side", "Side", 50, "Long", false, "");
      add("Series", "Series", 60, "String", false, "");
      add("ProbePartNumber", "PartNumber", 70, "String", false, "");
      add("Pad", "Pad Type", 90, "String", false, "");
      add("PadSize", "Pad Size", 100, "String", false, "");
      add("PadDrill", "Pad Drill", 110, "String", false, "");
      add("Net", "Net", 120, "String", false, "");
      break;
    case 3:
    case 4: {
      // Form 4 is form 3 with "Number" and "Twisted" one column further left (44 and 53 instead of
      // 45 and 54), and with pad and net columns in place of "Plotter".
      const bool modified = form == 4;
      add("Part", "Component", 1, "String", false, "");
      add("Pin", "Pin", 12, "String", false, "");
      add("X", "X-Loc", 18, "Single", true, "X");
      add("Y", "Y-Loc", 33, "Single", true, "Y");
      add("Tool", "T", 42, "Long", false, "");
      add("Number", "INTFD", modified ? 44 : 45, "String", false, "");
      add("Twisted", "W", modified ? 53 : 54, "String", false, "");
      if (modified) {
        add("Pad", "Pad", 55, "String", false, "");
        add("Net", "Net Name", 66, "String", false, "");
      } else {
        add("Plotter", "Plotter", 68, "String", false, "");
      }
      break;
    }
    case 5:
      add("X", "X-Loc", 1, "Single", true, "X");
      add("Y", "Y-Loc", 15, "Single", true, "Y");
      add("Number", "Probe", 25, "String", false, "T");
      break;
    case 6:
      add("X", "X-Loc", 1, "Single", true, "X");
      add("Y", "Y-Loc", 15, "Single", true, "Y");
      add("Number", "Probe", 25, "String", false, "TN");
      add("Net", "Net", 35, "String", false, "");
      add("Counter", "Counter", 55, "Long", false, "$");
      break;
    // An unknown form leaves the layout empty, which is why the writers test `layout.empty()`
    // before they read entry 0.
    default: break;
  }
}

void frmReports::ResetTestPointRecords() {
  page.records.clear();
  toolTable.clear();
  recordDiameters.clear();
  probedNets.clear();
  runningNumber = 0;
}

// Turns the points of the wanted side into "key|value" records and returns their number. It also
// leaves two results for the caller: `probedNets`, read by GetNetsWithoutProbes, and
// `runningNumber`, from which form 2 numbers its extra lines.
int32_t frmReports::BuildTestPointsRecordset(qsb::CircuitBoard* board, const qsb::Fixture& set, int32_t side,
                                             float originX, float originY) {
  ResetTestPointRecords();
  // The transfer probe report passes a null board. Layers and nets are then null, and its records
  // simply carry no net or pad keys.
  const auto top = board ? gfFindLayer(board, "Top", 0) : nullptr;
  const auto bottom = board ? gfFindLayer(board, "Bottom", 0) : nullptr;
  auto nets = board ? board->Nets() : nullptr;
  // The set's own order stays: the report lists a sorted copy.
  qsb::Fixture sorted = set;
  const qsb::qviSortTestPoints sort = TestPointSortOf(probeSort);
  if (sorted.Sort() != sort) sorted.SetSort(sort);
  const int32_t places = page.decimals;
  // Rounding happens in inches, before the unit conversion: with 3 decimals, 1.23456 becomes 1.235
  // inches and that value is converted. Coordinates and probe diameter both pass through here.
  auto display = [&](float inches) {
    return platform::FormatSingle(page.pfInchesToDisplayUnits(static_cast<float>(ReportPage::RoundHalfEven(inches, places)), 0));
  };
  for (int32_t i = 1; i <= sorted.TPCount(); ++i) {
    const int32_t tpSide = static_cast<int32_t>(sorted.TPSide(i));
    // Sides 3 and 4 take every point; any other value must equal the point's side. A skipped point
    // touches neither `probedNets` nor `runningNumber`.
    if (side != 3 && side != 4 && tpSide != side) continue;
    std::string name = sorted.TPName(i);
    // Keeps the part before the first comma, so "P12,A" is recorded as "P12". The sort has already
    // run on the full names.
    if (const size_t comma = name.find(','); comma != std::string::npos) name.erase(comma);
    const int32_t number = sorted.TPNumber(i);
    const int32_t netID = sorted.TPNetID(i);
    const float x = sorted.TPX(i), y = sorted.TPY(i);
    std::string record = "Name|" + name + "|Number|" + std::to_string(number) + "|Series|" +
                         gfGetProbeTypeName(sorted.TPFamily(i));
    std::shared_ptr<qsb::Net> net;
    // A net ID of 0 or less means no net. A lookup that throws is treated the same way, so a
    // dangling ID costs the record its net name but not the whole report.
    if (netID > 0 && nets) {
      try {
        net = nets->LookUpID(netID);
      } catch (const std::exception&) {
        net = nullptr;
      }
    }
    if (net) record += "|Net|" + net->Name();
    // The origin is subtracted before rounding: x 2.5 with origin 1.0 is listed as 1.5 inches
    // before conversion.
    record += "|X|" + display(x - originX) + "|Y|" + display(y - originY);
    record += std::string("|Side|") + (tpSide == 1 ? "Top" : "Bottom");
    record += "|ProbeDiameter|" + display(sorted.TPDiameter(i));
    record += "|ProbePartNumber|" + sorted.TPPartNumber(i);
    const auto& layer = tpSide == 2 ? bottom : top;
    if (layer) {
      // The pad is searched at the point's own coordinates, not at those shifted by the origin.
      // Pad numbers start at 1, so 0 or less adds no pad keys.
      const int32_t pad = layer->FindPad(x, y);
      if (pad > 0) {
        const std::string full = layer->PadType(pad);
        // The pad type is cut at the first comma and then at the first colon: "Round:60,D32"
        // leaves "Round". The uncut text is kept in `full` because the drill size is read from it.
        std::string kind = full.substr(0, full.find(','));
        kind = kind.substr(0, kind.find(':'));
        const float width = page.pfInchesToDisplayUnits(layer->PadWidth(pad), 3);
        const float height = page.pfInchesToDisplayUnits(layer->PadHeight(pad), 3);
        // The size taken from the name is scaled by 0.001 to inches, so 32 becomes 0.032 before it
        // is converted to display units.
        const float drill = page.pfInchesToDisplayUnits(
            static_cast<float>(ReportPage::RoundHalfEven(DrillSizeFromName(full) * 0.001, 3)), 0);
        record += "|Pad|" + kind + "|PadSize|" + platform::FormatSingle(gfMinNonZero(width, height)) + "|PadDrill|" +
                  platform::FormatSingle(drill);
      }
    }
    // Taken before the record is added, so the counter starts at 0 and follows the listed order,
    // not the position in the set.
    record += "|Counter|" + std::to_string(page.records.size());
    if (net && !net->Tag().empty()) record += "|Tag|" + net->Tag();
    // Tracks the highest number among the listed points, not the last one, since the sort may list
    // numbers in any order.
    runningNumber = std::max(runningNumber, number);
    // Marked by ID even when the lookup found no net object.
    if (netID > 0) probedNets[netID] = true;
    page.records.push_back(std::move(record));
  }
  return static_cast<int32_t>(page.records.size());
}

// Depends on the `probedNets` of the latest build, so it must run after BuildTestPointsRecordset.
// If that build listed one side, a net probed just from the other side is returned too. Names keep
// the board's net order and may be empty.
std::vector<std::string> frmReports::GetNetsWithoutProbes(qsb::CircuitBoard* board) {
  std::vector<std::string> names;
  auto nets = board ? board->Nets() : nullptr;
  if (!nets) return names;
  for (const auto& net : *nets) {
    if (!net) continue;
    if (!includeNoConnect && net->NoConnect()) continue;
    if (probedNets.count(net->ID()) != 0) continue;
    names.push_back(net->Name());
  }
  return names;
}

void frmReports::psPrintTestPointsReport(qsb::CircuitBoard* board, std::shared_ptr<qsb::Fixture> set, int32_t form,
                                         int16_t where, int32_t side) {
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  ReportLayout layout;
  psSetTestPointReportFields(form, page.decimals, layout);
  page.psClearPreview(where);
  // A set that belongs to another board is replaced, so points are never matched against the wrong
  // board's nets and layers. With a null board the given set is kept.
  if (!set || (board && set->CircuitBoard() != board)) set = BoardMainTestPointSet(board);
  if (!set) ResetTestPointRecords();
  const int32_t count = set ? BuildTestPointsRecordset(board, *set, side, originX, originY) : 0;
  // Comes before `FixedDigits` is first read, so the NC program's start and the "! Format" line
  // show the same value.
  page.psFitFixedDigits(layout);
  const bool nc = form == 1 && page.viewMode == 1;
  // Opened before the title lines so that they fall inside the program's header, which
  // EndExcellonHeader closes before the first coordinate is written.
  if (nc) BeginExcellon(where, layout.empty() ? "" : layout[0].FixedDigits, Program().tables.gDisplayUnits);
  if (includeTitle) {
    page.psPrintReportDateLine(where);
    page.psPrintBoardLine(board, where);
    page.psPrintUnitsLine(where);
    page.PrintLine(where, "! Test Points Report");
    // The total covers the whole set, the next line the listed side: 120 points with 70 on top
    // print 120 and then 70.
    page.PrintLine(where, "! Total Test Points: " + std::to_string(set ? set->TPCount() : 0));
    page.PrintLine(where, "! Test Points On " + gfSideName(side) + " Side: " + std::to_string(count));
    page.PrintLine(where, "! " + originText);
    page.PrintLine(where, "! Sorted By " + pfGetSortCaption(probeSort));
    if (form == 1) {
      page.PrintLine(where, "! Format " + (layout.empty() ? std::string() : layout[0].FixedDigits));
      psPrintToolTable(where);
    } else if (form == 2 || form == 6) {
      page.PrintLine(where, "");
      page.psPrintFieldHeader(layout, where);
    } else if (form == 3 || form == 4) {
      psPrintToolTable(where);
      page.PrintLine(where, "");
      page.psPrintFieldHeader(layout, where);
    } else if (form == 5) {
      page.PrintLine(where, "");
    }
  }
  if (nc) EndExcellonHeader(where);
  page.ShowProgress(count);
  for (const std::string& record : page.records) {
    if (form >= 1 && form <= 6) page.psPrintRecordLine(record, layout, where);
    page.IncrementProgress();
  }
  if (form == 2) {
    // Continues after the highest listed number: if that is 57, the first net without a probe gets
    // 58. Nets without a name use up no number, and these lines are not part of `count`.
    int32_t number = runningNumber;
    for (const std::string& net : GetNetsWithoutProbes(board)) {
      if (net.empty()) continue;  // a net without a name makes no record
      page.psPrintRecordLine(
          "Number|" + std::to_string(++number) + "|Name|NoProbe|Net|" + ReportPage::pfRecordValue(net), layout, where);
    }
  }
  page.records.clear();
  page.SetStatusBarCaptions(includeTitle ? "Test Points Report" : "", count);
  if (appendTooling) {
    // In an NC program the appended tooling holes are written with `commentAll` set. It is cleared
    // again before EndExcellon writes the program's closing lines.
    page.commentAll = nc;
    psAppendToolingHoles(board, where);
    page.commentAll = false;
  }
  if (nc) EndExcellon(where);
}

// Follows the steps of psPrintTestPointsReport but has no board: a missing set is not replaced,
// and neither nets without probes nor tooling holes are added.
void frmReports::psPrintTransferProbeReport(const std::shared_ptr<qsb::Fixture>& set, int32_t form, int16_t where) {
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  ReportLayout layout;
  psSetTestPointReportFields(form, page.decimals, layout);
  page.psClearPreview(where);
  if (!set) ResetTestPointRecords();
  // Side 4 lists both sides, so `count` equals the set's total and no separate line per side is
  // needed.
  const int32_t count = set ? BuildTestPointsRecordset(nullptr, *set, 4, originX, originY) : 0;
  page.psFitFixedDigits(layout);
  const bool nc = form == 1 && page.viewMode == 1;
  if (nc) BeginExcellon(where, layout.empty() ? "" : layout[0].FixedDigits, Program().tables.gDisplayUnits);
  if (includeTitle) {
    page.psPrintReportDateLine(where);
    page.psPrintUnitsLine(where);
    page.PrintLine(where, "! Transfer Probe Report");
    page.PrintLine(where, "! Total Probes: " + std::to_string(set ? set->TPCount() : 0));
    page.PrintLine(where, "! " + originText);
    page.PrintLine(where, "! Sorted By " + pfGetSortCaption(probeSort));
    if (form == 1) {
      page.PrintLine(where, "! Format " + (layout.empty() ? std::string() : layout[0].FixedDigits));
      psPrintToolTable(where);
    } else if (form == 2 || form == 6) {
      page.PrintLine(where, "");
      page.psPrintFieldHeader(layout, where);
    } else if (form == 3 || form == 4) {
      psPrintToolTable(where);
      page.PrintLine(where, "");
      page.psPrintFieldHeader(layout, where);
    } else if (form == 5) {
      page.PrintLine(where, "");
    }
  }
  if (nc) EndExcellonHeader(where);
  page.ShowProgress(count);
  for (const std::string& record : page.records) {
    if (form >= 1 && form <= 6) page.psPrintRecordLine(record, layout, where);
    page.IncrementProgress();
  }
  page.records.clear();
  page.SetStatusBarCaptions(includeTitle ? "Transfer Probe Report" : "", count);
  if (nc) EndExcellon(where);
}

}  // namespace qx
