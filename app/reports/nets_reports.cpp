// The nets reports of a board: the standard netlist, the pin locations and the Mentor netlist,
// each for all nets, the nets without probes, all nets by probe number and the nets on selected
// parts. The probed and no-connect nets are kept by net ID in maps, so an ID read from a file
// sizes nothing; the net list is the model's own (`Nets::GetNetList`).
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/reports/board_reports.h"
#include "app/reports/report_indexes.h"
#include "app/reports/reports_form.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

// One row of the two tables below. The word is a piece of a tree node's key, added by
// ExpandNetsReports and looked for again when the node is selected; the caption is the node's text
// and the title a part of the report's title line.
struct NetsReportKind {
  const char* word;
  const char* caption;
  const char* title;
};
// A row's position plus one is the report kind: 1 standard, 2 pin locations, 3 Mentor.
// PrintNetsReport indexes the table with kind - 1 and psSelectNetsReport sets the same numbers by
// hand, so a reordered row needs both changed.
constexpr NetsReportKind kNetsReportKinds[] = {{"StandardNetList|", "Standard NetList", "NetList Report: "},
                                               {"PinLocations|", "Pin Locations", "Pin Location Report: "},
                                               {"Mentor|", "Mentor Format", "Mentor Format NetList Report: "}};
// Position plus one is the selection number, which pfGetNetsSortType returns and the record
// builders test: 1 all, 2 without probes, 3 by probe number, 4 on selected parts.
constexpr NetsReportKind kNetSelections[] = {{"AN|", "All Nets", "All Nets"},
                                             {"NWOP|", "Nets Without Probes", "Nets Without Probes"},
                                             {"SortByProbeNumber|", "Sorted By Probe Number",
                                              "All Nets Sorted By Probe Number"},
                                             {"NOSP|", "Nets On Selected Parts", "Nets On Selected Parts"}};

}  // namespace

// Packs a pin as "name|value" pairs under the names the layouts of psSetNetsReportFields use. Net
// must stay first with Part right after it, because the Mentor branch of PrintNetsReport cuts the
// net name out between them. The origin is subtracted before the change to display units.
std::string pfGetPinRecord(const frmReports& form, const NetListPin& pin, float originX, float originY) {
  const ReportPage& page = form.page;
  return "Net|" + ReportPage::pfRecordValue(pin.netName) + "|Part|" + ReportPage::pfRecordValue(pin.partName) +
         "|Pin|" + ReportPage::pfRecordValue(pin.pinName) + "|X|" +
         platform::FormatSingle(page.pfInchesToDisplayUnits(pin.x - originX, page.decimals)) + "|Y|" +
         platform::FormatSingle(page.pfInchesToDisplayUnits(pin.y - originY, page.decimals)) + "|Side|" + pin.side +
         "|NetID|" + std::to_string(pin.netID) + "|PartID|" + std::to_string(pin.partID);
}

// Side 3 or 4 takes the test points of both sides, another value just those whose side equals it.
// The table is cleared first, so a null set leaves no net marked as probed.
void psFillNetProbedTable(frmReports& form, const qsb::Fixture* set, int32_t side) {
  form.probedNets.clear();
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    const int32_t tpSide = static_cast<int32_t>(set->TPSide(i));
    if (side != 3 && side != 4 && tpSide != side) continue;
    // Test points without a net (ID 0 or below) mark nothing.
    if (set->TPNetID(i) > 0) form.probedNets[set->TPNetID(i)] = true;
  }
}

// Rebuilds the table from the board's current nets. It has to be filled before nets are filtered
// or counted, or the answers would come from the board of an earlier run.
void psFillNoConnectTable(frmReports& form, qsb::Nets& nets) {
  form.noConnectNets.clear();
  for (const auto& net : nets)
    if (net && net->ID() > 0 && net->NoConnect()) form.noConnectNets.insert(net->ID());
}

// Builds the records of selections 1, 2 and 4 in net list order and returns the number of pins.
// Selection 3 would list nothing here; BuildNetListRecordsetSortByTP handles it.
int32_t BuildNetListRecordset(frmReports& form, qsb::CircuitBoard& board, float originX, float originY,
                              int32_t selection, int32_t& netCount) {
  ReportPage& page = form.page;
  page.records.clear();
  netCount = 0;
  auto nets = board.Nets();
  if (!nets) return 0;
  if (selection >= 2 && selection <= 4) {
    psFillNetProbedTable(form, pfGetBoardTestPointSet(board).get(), 4);
  }
  // The two longest-name members passed here decide the column positions later, in
  // psSetNetsReportFields.
  form.netListPins = gfBoardNetListPins(board, form.longestNetName, form.longestPartName);
  psFillNoConnectTable(form, *nets);
  int32_t previousNet = -1;
  for (const NetListPin& pin : form.netListPins) {
    if (!form.includeNoConnect && form.pfNetIsNoConnect(pin.netID)) continue;
    bool listed = false;
    if (selection == 1) listed = true;
    if (selection == 2) listed = !form.pfNetHasProbe(pin.netID);
    if (selection == 4) listed = gfIsSelectedPartOnNet(board, pin.netID, pin.partID);
    if (!listed) continue;
    page.records.push_back(pfGetPinRecord(form, pin, originX, originY));
    // Nets are counted by changes of ID between listed pins, which relies on a net's pins standing
    // together: IDs 5, 5, 9 count 2, but 5, 9, 5 would count 3. Skipped pins don't move
    // previousNet.
    if (pin.netID != previousNet) ++netCount;
    previousNet = pin.netID;
  }
  return static_cast<int32_t>(page.records.size());
}

// Lists the nets in two passes: first those with test points, each placed at its lowest probe
// number, then those without, in net list order. With probes 1 on net 9, 2 on net 5 and 3 on net
// 9, the order is 9, 5, then the unprobed nets.
int32_t BuildNetListRecordsetSortByTP(frmReports& form, qsb::CircuitBoard& board, const qsb::Fixture* set,
                                      int32_t side, float originX, float originY, int32_t& netCount) {
  ReportPage& page = form.page;
  page.records.clear();
  netCount = 0;
  auto nets = board.Nets();
  if (!set || !nets) return 0;
  form.netListPins = gfBoardNetListPins(board, form.longestNetName, form.longestPartName);
  // The set is read in probe number order through a copy: its own order stays.
  qsb::Fixture byNumber = *set;
  if (byNumber.Sort() != qsb::qviSortTestPoints::qvSortTPByNumber) byNumber.SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
  psFillNetProbedTable(form, &byNumber, 4);
  psFillNoConnectTable(form, *nets);
  // The first run of pins of each net in the net list.
  std::unordered_map<int32_t, std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < form.netListPins.size();) {
    size_t end = i + 1;
    while (end < form.netListPins.size() && form.netListPins[end].netID == form.netListPins[i].netID) ++end;
    // Each run is a half-open range of indexes: net IDs 5, 5, 9 give 5 the range 0 to 2 and 9 the
    // range 2 to 3. emplace keeps the range already stored if an ID comes up again.
    runs.emplace(form.netListPins[i].netID, std::make_pair(i, end));
    i = end;
  }
  std::unordered_set<int32_t> seen;
  for (int32_t i = 1; i <= byNumber.TPCount(); ++i) {
    const int32_t tpSide = static_cast<int32_t>(byNumber.TPSide(i));
    if (side != 3 && side != 4 && tpSide != side) continue;
    const int32_t netID = byNumber.TPNetID(i);
    // A net with several test points is listed once, at the first one met.
    if (!seen.insert(netID).second) continue;
    if (netID <= 0 || (!form.includeNoConnect && form.pfNetIsNoConnect(netID))) continue;
    const auto run = runs.find(netID);
    // A net that has a test point but no pin in the net list adds no record and is not counted.
    if (run == runs.end()) continue;
    for (size_t p = run->second.first; p < run->second.second; ++p)
      page.records.push_back(pfGetPinRecord(form, form.netListPins[p], originX, originY));
    ++netCount;
  }
  // Second pass: nets with a probe were handled above, so they are passed over here, and the
  // change-of-ID count starts afresh.
  int32_t previousNet = -1;
  for (const NetListPin& pin : form.netListPins) {
    if (form.pfNetHasProbe(pin.netID)) continue;
    if (!form.includeNoConnect && form.pfNetIsNoConnect(pin.netID)) continue;
    page.records.push_back(pfGetPinRecord(form, pin, originX, originY));
    if (pin.netID != previousNet) ++netCount;
    previousNet = pin.netID;
  }
  return static_cast<int32_t>(page.records.size());
}

// Sets the columns for a kind from the longest names, so the record builders must have run first.
// Names of up to 20 characters give the fixed columns 25 for Part and 47 for Pin. A longest net
// name of 30 and part name of 25 give p = 35 and q = 35 + 25 + 2 = 62, with X, Y and Side at 82,
// 97 and 108. mentorMore is filled for kind 3 only.
void psSetNetsReportFields(const frmReports& form, int32_t kind, ReportLayout& layout, ReportLayout& mentorMore) {
  layout.clear();
  mentorMore.clear();
  const int32_t p = form.longestNetName >= 21 ? form.longestNetName + 5 : 25;
  const int32_t q = form.longestPartName < 21 ? p + 22 : p + form.longestPartName + 2;
  // Columns are 16-bit, so a very long name is held at 32767 instead of wrapping to a wrong,
  // possibly negative column.
  auto column = [](int32_t c) { return static_cast<int16_t>(std::min(c, 32767)); };
  const std::string numbers = ReportPage::pfGetNumberFormat(form.page.decimals);
  // Mentor output has no columns. The first layout opens a line with the quoted net name and one
  // part-pin pair; mentorMore formats just a pair, for pins that continue the line.
  if (kind == 3) {
    ReportPage::psAddReportField(layout, 1, "Net", "Net", 0, "", "", "", 0, "String", "NET '", "'");
    ReportPage::psAddReportField(layout, 2, "Part", "Part", 0, "", "", "", 0, "String", " ", "-");
    ReportPage::psAddReportField(layout, 3, "Pin", "Pin", 0, "", "", "", 0, "String");
    ReportPage::psAddReportField(mentorMore, 1, "Part", "Part", 0, "", "", "", 0, "String", " ", "-");
    ReportPage::psAddReportField(mentorMore, 2, "Pin", "Pin", 0, "", "", "", 0, "String");
    return;
  }
  ReportPage::psAddReportField(layout, 1, "Net", "Net", 3, "", "", "", 0, "String");
  ReportPage::psAddReportField(layout, 2, "Part", "Part", column(p), "", "", "", 0, "String");
  ReportPage::psAddReportField(layout, 3, "Pin", "Pin", column(q), "", "", "", 0, "String");
  if (kind == 2) {
    ReportPage::psAddReportField(layout, 4, "X", "X", column(q + 20), numbers, "", "", 0, "Single");
    ReportPage::psAddReportField(layout, 5, "Y", "Y", column(q + 35), numbers, "", "", 0, "Single");
    ReportPage::psAddReportField(layout, 6, "Side", "Side", column(q + 46), "", "", "", 0, "Long");
  }
}

// Counts the board's nets whether or not they have pins, unlike the netCount of the builders.
// Unless no-connect nets are included, psFillNoConnectTable must have run for this board.
int32_t pfCountNets(const frmReports& form, qsb::CircuitBoard& board) {
  auto nets = board.Nets();
  if (!nets) return 0;
  int32_t count = 0;
  for (const auto& net : *nets)
    if (net && (form.includeNoConnect || !form.pfNetIsNoConnect(net->ID()))) ++count;
  return count;
}

// Kind must be 1 to 3 and selection 1 to 4, since both index the tables unchecked;
// psSelectNetsReport makes sure of that.
void PrintNetsReport(frmReports& form, qsb::CircuitBoard& board, int32_t kind, int16_t where, int32_t selection) {
  ReportPage& page = form.page;
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  page.psClearPreview(where);
  const std::string title = std::string(kNetsReportKinds[kind - 1].title) + kNetSelections[selection - 1].title;
  if (form.includeTitle) {
    page.psPrintReportDateLine(where);
    page.psPrintBoardLine(&board, where);
    page.psPrintUnitsLine(where);
    page.PrintLine(where, "! " + title);
  }
  auto nets = board.Nets();
  // Filled here as well because the builder for selection 3 returns before filling it when the
  // board has no test point set, and the count of nets without probes below still reads it.
  if (nets) psFillNoConnectTable(form, *nets);
  int32_t netCount = 0;
  const int32_t pinCount =
      selection == 3 ? BuildNetListRecordsetSortByTP(form, board, pfGetBoardTestPointSet(board).get(), 3, originX,
                                                     originY, netCount)
                     : BuildNetListRecordset(form, board, originX, originY, selection, netCount);
  ReportLayout layout, mentorMore;
  psSetNetsReportFields(form, kind, layout, mentorMore);
  const int32_t boardNets = nets ? nets->Count() : 0;
  page.ShowProgress(boardNets);
  // Taken from the board's nets, not from the records, so a net without pins counts too and the
  // figure can differ from netCount. It is printed for selection 2 only.
  int32_t withoutProbes = 0;
  if (nets)
    for (const auto& net : *nets)
      if (net && (form.includeNoConnect || !form.pfNetIsNoConnect(net->ID())) && !form.pfNetHasProbe(net->ID()))
        ++withoutProbes;
  if (form.includeTitle) {
    page.PrintLine(where, std::string("! Total Nets, ") + (form.includeNoConnect ? "Including" : "Excluding") +
                              " No Connect: " + std::to_string(netCount));
    if (selection == 2) page.PrintLine(where, "! Nets Without Probes: " + std::to_string(withoutProbes));
    if (selection == 4) page.PrintLine(where, "! Selected Parts: " + std::to_string(gfCountSelectedParts(board)));
    page.PrintLine(where, "! Pin Count: " + std::to_string(pinCount));
    if (!originText.empty()) page.PrintLine(where, "! " + originText);
    page.PrintLine(where, "");
    page.psPrintFieldHeader(layout, where);
  }
  if (kind != 3) {
    for (const std::string& record : page.records) {
      page.psPrintRecordLine(record, layout, where);
      page.IncrementProgress();
    }
  } else {
    // Pins of one net are gathered into a line, which is written when the net changes, when it is
    // full, or after the loop.
    std::string line, currentNet;
    for (const std::string& record : page.records) {
      page.IncrementProgress();
      // The net name stands between the leading "Net|" and "|Part".
      if (record.size() < 4 || !platform::EqualsNoCase(std::string_view(record).substr(0, 4), "Net|")) continue;
      const size_t end = platform::FindNoCase(record, "|Part", 4);
      if (end == std::string::npos) continue;
      const std::string net = record.substr(4, end - 4);
      if (net != currentNet) {
        if (!line.empty()) page.PrintLine(where, line);
        line = page.pfFormatRecordLine(record, layout);
        // The length is tested before the pair is added, so a line may end up longer than 60: one
        // of 58 characters still takes a pin, one of 65 is written out and the next pin opens a
        // new line that repeats the net name.
        currentNet = net;
      } else if (!line.empty() && line.size() <= 60) {
        line += " " + page.pfFormatRecordLine(record, mentorMore);
      } else {
        if (!line.empty()) page.PrintLine(where, line);
        line = page.pfFormatRecordLine(record, layout);
      }
    }
    if (!line.empty()) page.PrintLine(where, line);
  }
  page.SetStatusBarCaptions(form.includeTitle ? title : "", boardNets);
}

// Adds a node per report kind and under it one per selection. Keys grow by the words, so a leaf
// ends in, say, "Mentor|NWOP|", which is all psSelectNetsReport needs to find the report again.
// Every node gets its own report array entry for the board of the nets node.
void ExpandNetsReports(frmReports& form, qsb::CircuitBoard& board, const std::string& netsKey) {
  auto sets = board.Fixtures();
  const bool hasSets = sets && sets->Count() > 0;
  for (const NetsReportKind& kind : kNetsReportKinds) {
    const std::string kindKey = netsKey + kind.word;
    form.AddNode(netsKey, kindKey, kind.caption, kind.word, form.AddObjectToReportArray(form.GetCB(form.TagOf(netsKey))));
    for (const NetsReportKind& selection : kNetSelections) {
      // Sorting by probe number needs a test point set, so a board without fixtures isn't offered
      // it. The string_view makes this a comparison of text, not of pointers.
      if (std::string_view(selection.word) == "SortByProbeNumber|" && !hasSets) continue;
      form.AddNode(kindKey, kindKey + selection.word, selection.caption, selection.word,
                   form.AddObjectToReportArray(form.GetCB(form.TagOf(netsKey))));
    }
  }
}

// Gives the selection number of the first word found in the key, or 0 when there is none, as for a
// kind's own node.
int32_t pfGetNetsSortType(const frmReports& form, const std::string& key) {
  for (int32_t i = 0; i < 4; ++i)
    if (form.HasWord(key, kNetSelections[i].word)) return i + 1;
  return 0;
}

// Returns true only when a report was printed. Once the tag is known to be nonzero,
// appendToolingEnabled is set even if false is returned: on for pin locations, off for everything
// else.
bool psSelectNetsReport(const BoardReportCall& call) {
  frmReports& form = call.form;
  if (form.TagOf(call.key) == 0) return false;
  form.appendToolingEnabled = false;
  int32_t kind = 0;
  if (form.HasWord(call.key, "StandardNetList|")) {
    kind = 1;
  } else if (form.HasWord(call.key, "Mentor|")) {
    kind = 3;
  } else if (form.HasWord(call.key, "PinLocations|")) {
    kind = 2;
    form.appendToolingEnabled = true;
  }
  if (kind == 0) return false;
  const int32_t selection = pfGetNetsSortType(form, call.key);
  if (selection < 1) return false;
  PrintNetsReport(form, call.board, kind, call.where, selection);
  return true;
}

}  // namespace qx
