// The tester reports under a board's "Testers" node: the KZ3070 pad stack (trace) report, the
// CheckSum netlist by probe number and test point report, and the Testronics IPL.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/tree_helpers.h"
#include "app/reports/board_reports.h"
#include "app/reports/report_indexes.h"
#include "app/reports/reports_form.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

// The first fixture of the board, or null when the board has no fixture collection or an empty
// one. Items count from 1. The tree and the Testronics list both take their test points from here,
// so they agree on which set is used.
std::shared_ptr<qsb::Fixture> FirstTestPointSet(qsb::CircuitBoard& board) {
  auto sets = board.Fixtures();
  return sets && sets->Count() > 0 ? sets->Item(1) : nullptr;
}

}  // namespace

// Builds the subtree by extending each parent's key with a word that ends in a bar.
// psSelectTesterReport looks for those same words in the key of the chosen node, so a word changed
// here must be changed there too.
void ExpandTesterReports(frmReports& form, qsb::CircuitBoard& board, const std::string& testersKey) {
  const auto boardObject = form.GetCB(form.TagOf(testersKey));
  const std::string kzKey = testersKey + "KZ3070|";
  form.AddNode(testersKey, kzKey, "KZ3070", "KZ3070|", form.AddObjectToReportArray(boardObject));
  form.AddNode(kzKey, kzKey + "KZPadStack|", "KZ Pad Stack", "KZPadStack|", form.AddObjectToReportArray(boardObject));
  const std::string checkKey = testersKey + "CheckSum|";
  form.AddNode(testersKey, checkKey, "CheckSum", "CheckSum|", form.AddObjectToReportArray(boardObject));
  // The CheckSum reports need a test point set. Without one the branch gets only a "None"
  // placeholder. The test point nodes carry the set as their object, while the netlist node
  // carries the board.
  if (auto set = FirstTestPointSet(board)) {
    form.AddNode(checkKey, checkKey + "CheckSumNets|", "Netlist Sorted By Probe Numbers", "CheckSumNets|",
                 form.AddObjectToReportArray(boardObject));
    const std::string pointsKey = checkKey + "StandardTestPoints|";
    form.AddNode(checkKey, pointsKey, "Standard Test Point Report", "StandardTestPoints|",
                 form.AddObjectToReportArray(set));
    form.AddNode(pointsKey, pointsKey + "TopSide|", "Top", "TopSide|", form.AddObjectToReportArray(set));
    form.AddNode(pointsKey, pointsKey + "BottomSide|", "Bottom", "BottomSide|", form.AddObjectToReportArray(set));
    form.AddNode(pointsKey, pointsKey + "BothSides|", "Both Sides", "BothSides|", form.AddObjectToReportArray(set));
  } else {
    form.AddPlaceholder(checkKey, "None");
  }
  const std::string testronicsKey = testersKey + "Testronics|";
  form.AddNode(testersKey, testronicsKey, "Testronics", "Testronics|", form.AddObjectToReportArray(boardObject));
  form.AddNode(testronicsKey, testronicsKey + "TestronicsIPL|", "Testronics IPL", "TestronicsIPL|",
               form.AddObjectToReportArray(boardObject));
}

// True when the top pad is at most 0.001 wider and at most 0.001 taller than the bottom pad.
bool pfPadsAreSameSize(qsb::Layer& top, int32_t topPad, qsb::Layer& bottom, int32_t bottomPad) {
  // Lengths are subtracted as top minus bottom, so the order of the arguments matters. A top pad
  // 0.0305 wide over a bottom pad 0.030 wide differs by 0.0005 and passes; at 0.032 the difference
  // is 0.002 and the test fails.
  return top.PadWidth(topPad) - bottom.PadWidth(bottomPad) <= 0.001f &&
         top.PadHeight(topPad) - bottom.PadHeight(bottomPad) <= 0.001f;
}

// Prints a heading, then one line per pad, net by net, with the top pads of a net before its
// bottom pads. A via whose pads match on both layers gets one line instead of two. Either layer
// may be null, and its pass is then skipped.
void PrintKZTraceReport(frmReports& form, qsb::CircuitBoard& board, int16_t where) {
  ReportPage& page = form.page;
  auto top = gfFindLayer(&board, "Top", 0);
  auto bottom = gfFindLayer(&board, "Bottom", 0);
  page.psClearPreview(where);
  const std::string title = "KZ Trace Report";
  // The origin is subtracted from pad positions only; widths and heights are printed unshifted.
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  page.PrintLine(where, "! " + title);
  page.psPrintReportDateLine(where);
  page.psPrintBoardLine(&board, where);
  auto nets = board.Nets();
  // The no-connect table belongs to the form and outlives this call, so it is emptied even when
  // the board has no nets. It has to be filled before the net loop asks pfNetIsNoConnect.
  form.noConnectNets.clear();
  if (nets) psFillNoConnectTable(form, *nets);
  const int32_t counted = pfCountNets(form, board);
  page.PrintLine(where, std::string("! Total Nets, ") + (form.includeNoConnect ? "Including" : "Excluding") +
                            " No Connect: " + std::to_string(counted));
  if (!originText.empty()) page.PrintLine(where, "! " + originText);
  page.PrintLine(where, "");
  // The column numbers here are repeated where the pad lines are built below. Both places must
  // change together or the values drift away from their headings.
  std::string header = "Net Name";
  header = ReportPage::pfAppendAtColumn(header, "Type", 25);
  header = ReportPage::pfAppendRightToColumn(header, "X", 40);
  header = ReportPage::pfAppendRightToColumn(header, "Y", 55);
  header = ReportPage::pfAppendRightToColumn(header, "W", 66);
  header = ReportPage::pfAppendRightToColumn(header, "H", 77);
  header = ReportPage::pfAppendAtColumn(header, "Side", 83);
  header = ReportPage::pfAppendAtColumn(header, "Mask", 92);
  header = ReportPage::pfAppendAtColumn(header, "Access", 100);
  page.PrintLine(where, header);
  page.psPrintRuleLine(header.size(), where);
  page.PrintLine(where, "");
  page.ShowProgress(nets ? nets->Count() : 0);
  auto shown = [&](float inches) { return page.pfFormatReportValue(page.pfInchesToDisplayUnits(inches, 0), ""); };
  // One pass over a layer's pads of the net; side 1 top, 2 bottom.
  const LayerPadsByNet topPads(top.get()), bottomPads(bottom.get());
  // The other layer may be null; a via is then listed under its own side.
  auto pass = [&](qsb::Net& net, qsb::Layer& layer, qsb::Layer* other, int32_t side) {
    for (const int32_t pad : (side == 1 ? topPads : bottomPads).Of(net.ID())) {
      if (pad <= 0) continue;
      const std::string description = layer.PadType(pad);
      // The type stays empty when the description matches none of the words, and the pad is still
      // printed. The tests run in order, so a description holding both "Via" and "Pad" counts as a
      // via.
      std::string type;
      const bool via = platform::ContainsNoCase(description, "Via");
      if (via) {
        type = "Via";
      } else if (platform::ContainsNoCase(description, "Pad")) {
        type = "Pad";
      } else if (platform::ContainsNoCase(description, "SM Pin") || platform::ContainsNoCase(description, "TH Pin")) {
        type = ReportPage::pfGetPinFromPadText(description, " ");
      } else if (platform::ContainsNoCase(description, "TH Leg")) {
        // Through-hole legs get no line at all.
        continue;
      }
      std::string sideText = side == 1 ? "Top" : "Bottom";
      if (via) {
        // The matching pad is looked up by position on the other layer. Zero stands for no match,
        // which leaves the via with its own side's name.
        const int32_t opposite = other ? other->FindPad(layer.PadX(pad), layer.PadY(pad)) : 0;
        if (opposite > 0) {
          // The top pad goes first from either side because the size test works in one direction.
          // Both passes then reach the same answer for a via. With swapped arguments one pass
          // could print "All" while the other still printed its own line.
          const bool same = side == 1 ? pfPadsAreSameSize(layer, pad, *other, opposite)
                                      : pfPadsAreSameSize(*other, opposite, layer, pad);
          if (same && side == 2) continue;  // listed as "All" with the top side
          if (same) sideText = "All";
        }
      }
      std::string line = net.Name();
      line = ReportPage::pfAppendAtColumn(line, type, 25);
      line = ReportPage::pfAppendRightToColumn(line, shown(layer.PadX(pad) - originX), 40);
      line = ReportPage::pfAppendRightToColumn(line, shown(layer.PadY(pad) - originY), 55);
      line = ReportPage::pfAppendRightToColumn(line, shown(layer.PadWidth(pad)), 66);
      line = ReportPage::pfAppendRightToColumn(line, shown(layer.PadHeight(pad)), 77);
      line = ReportPage::pfAppendAtColumn(line, sideText, 83);
      // The mask column is left blank for other pads; the access type is placed by its own column
      // number, so it doesn't depend on this text.
      if (platform::ContainsNoCase(description, "Masked")) line = ReportPage::pfAppendAtColumn(line, "Masked", 92);
      line = ReportPage::pfAppendAtColumn(line, gfGetAccessTypeName(static_cast<int32_t>(layer.PadAccess(pad))), 100);
      page.PrintLine(where, line);
    }
  };
  if (nets) {
    for (const auto& net : *nets) {
      if (net && (form.includeNoConnect || !form.pfNetIsNoConnect(net->ID()))) {
        if (top) pass(*net, *top, bottom.get(), 1);
        if (bottom) pass(*net, *bottom, top.get(), 2);
      }
      // Skipped nets advance the bar as well, because its total is the count of the whole net
      // collection.
      page.IncrementProgress();
    }
  }
  page.SetStatusBarCaptions(title, counted);
  if (form.appendTooling) form.psAppendToolingHoles(&board, where);
}

// Turns a part type into its Testronics class code, ignoring case. The class names are tried as
// prefixes first, then the model's words as whole texts, and whatever is left becomes "U".
std::string pfGetTestronicsPartType(const std::string& partType) {
  static const std::pair<const char*, const char*> classes[] = {
      {"ResP", "RP"}, {"ResCapP", "RC"}, {"Res", "R"},        {"Cap", "C"},    {"Jumper", "E"},     {"Conn", "J"},
      {"Ind", "L"},   {"Open", "O"},     {"Transistor", "q"}, {"Switch", "S"}, {"Transformer", "T"}};
  // The first matching prefix wins, so "ResP" and "ResCapP" must stay ahead of "Res". "ResPack"
  // gives "RP" this way; with "Res" first it would give "R".
  for (const auto& [start, code] : classes)
    if (platform::StartsWithNoCase(partType, start)) return code;
  // The board model's own type words for the same classes.
  static const std::pair<const char*, const char*> modelTypes[] = {
      {"RPCK", "RP"}, {"NPN", "q"}, {"PNP", "q"}, {"XFMR", "T"}};
  // These must match in full: "npn" gives "q", but "NPN2" falls through to "U".
  for (const auto& [type, code] : modelTypes)
    if (platform::EqualsNoCase(partType, type)) return code;
  return "U";
}

// Prints a parts table with one line per part, then a pins table with one line per pin. The two
// tables share the part order, and the part name is the first field of both.
void PrintTestronicsIPLReport(frmReports& form, qsb::CircuitBoard& board, int16_t where) {
  ReportPage& page = form.page;
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  page.psClearPreview(where);
  page.PrintLine(where, "#TESTRONICS-A");
  page.PrintLine(where, "!" + originText);
  page.psPrintReportDateLine(where);
  page.psPrintBoardLine(&board, where);
  // The test point on each net (the highest index of the set's order wins), by net ID.
  std::unordered_map<int32_t, int32_t> probeOfNet;
  const auto set = FirstTestPointSet(board);
  // A later index overwrites an earlier one: if points 3 and 8 are both on net 12, the map holds 8
  // for that net. The map stores the index within the set, not the printed probe number.
  if (set)
    for (int32_t i = 1; i <= set->TPCount(); ++i) probeOfNet[set->TPNetID(i)] = i;
  auto parts = board.Parts();
  const int32_t partCount = parts ? parts->Count() : 0;
  page.PrintLine(where, "");
  // The total is twice the part count because the parts are walked once for each table.
  page.ShowProgress(2 * static_cast<int64_t>(partCount));
  page.PrintLine(where, "#PARTS TABLE");
  page.PrintLine(where, "");
  // Texts holding a comma or a quote are quoted, so that no field moves.
  if (parts) {
    for (const auto& part : *parts) {
      if (!part) continue;
      page.PrintLine(where, CsvReportField(part->Name()) + "," + pfGetTestronicsPartType(part->PartType()) + "," +
                                CsvReportField(part->Value()) + "," + CsvReportField(part->Tolerance()) + "," +
                                CsvReportField(part->Description()));
      page.IncrementProgress();
    }
  }
  page.PrintLine(where, "");
  page.PrintLine(where, "#PINS TABLE");
  page.PrintLine(where, "");
  auto nets = board.Nets();
  auto shown = [&](float inches) { return platform::FormatSingle(page.pfInchesToDisplayUnits(inches, 0)); };
  if (parts) {
    for (const auto& part : *parts) {
      if (!part) continue;
      const std::string name = CsvReportField(part->Name());
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        const int32_t netID = part->PinNetID(i);
        std::string netName;
        // Net ID 0 marks a pin without a net, which prints an empty net name.
        if (netID != 0 && nets) {
          // A failed lookup costs only the net name. The pin keeps its line, and the rest of the
          // table is still printed.
          try {
            if (auto net = nets->LookUpID(netID)) netName = net->Name();
          } catch (const std::exception&) {
            netName.clear();
          }
        }
        // "9999" remains when the pin has no net, the board has no test point set, or no point
        // lies on the net. Otherwise the index from the map is turned into the point's own number:
        // index 8 with number 105 prints 105.
        std::string probe = "9999";
        if (netID != 0 && set) {
          const auto found = probeOfNet.find(netID);
          if (found != probeOfNet.end() && found->second > 0) probe = std::to_string(set->TPNumber(found->second));
        }
        // The closing commas leave two empty fields, so a line has eight fields, of which six are
        // filled.
        page.PrintLine(where, name + "," + CsvReportField(part->PinName(i)) + "," + CsvReportField(netName) + "," +
                                  probe + "," + shown(part->PinX(i) - originX) + "," + shown(part->PinY(i) - originY) +
                                  ",,");
      }
      page.IncrementProgress();
    }
  }
  page.SetStatusBarCaptions("", partCount);
}

// Picks the report from the words in the node's key. A key with tag 0 prints nothing, and neither
// does a group node such as KZ3070 or Testronics itself.
bool psSelectTesterReport(const BoardReportCall& call) {
  frmReports& form = call.form;
  if (form.TagOf(call.key) == 0) return false;
  // Switched off for each tagged node first, so that the tooling option of the pad stack report
  // doesn't stay enabled when another tester node is chosen.
  form.appendToolingEnabled = false;
  if (form.HasWord(call.key, "KZ3070|")) {
    if (!form.HasWord(call.key, "KZPadStack|")) return false;
    form.appendToolingEnabled = true;
    PrintKZTraceReport(form, call.board, call.where);
    return true;
  }
  if (form.HasWord(call.key, "CheckSum|")) {
    if (form.HasWord(call.key, "CheckSumNets|")) {
      PrintNetsReport(form, call.board, 3, call.where, 3);
      return true;
    }
    if (form.HasWord(call.key, "StandardTestPoints|")) form.psSelectTestPointReport(&call.board, call.key, call.where);
    return false;
  }
  if (form.HasWord(call.key, "Testronics|") && form.HasWord(call.key, "TestronicsIPL|")) {
    PrintTestronicsIPLReport(form, call.board, call.where);
    return true;
  }
  return false;
}

}  // namespace qx
