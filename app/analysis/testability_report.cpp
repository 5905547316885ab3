/*
 * Builds the testability or probed pads report of one board as text lines for the in-memory list,
 * a file or a printer. SetMyCB takes the net and part counts first, then BuildReport runs the
 * sections in order, and these print the stored counts as the option flags direct. The destination
 * is held in members during a build, so each section writes through the same output. Net facts,
 * probe sizes and unprobed parts are dropped when a build starts and shared by its sections.
 * LocatePadLine works the other way and turns a finished pad line back into a side and a point.
 */
#include "app/analysis/testability_report.h"

#include <charconv>
#include <map>

#include "app/analysis/dft_count_run.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/base/report_output.h"
#include "app/base/today.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_clicks.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/model/probe_size_tally.h"
#include "app/model/unprobed_pins.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/test_point_lookups.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/reached_defaults.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// Counted from 1: a label is filled up to column 39 and its value starts in column 40.
constexpr size_t kTestabilityValueColumn = 40;
const std::string kIndent2 = "  ", kIndent4 = "    ", kIndent6 = "      ", kIndent8 = "        ";

// The static lives inside the function so that it is constructed on first use, even when the
// counter is installed while other statics are still being initialised.
DeviceTypeCountsFn& DeviceTypeCountsSlot() {
  static DeviceTypeCountsFn counts;
  return counts;
}

// The map holds each type's place in the result, which keeps the order of first appearance. Parts
// of types R, C, R give (R, 2), (C, 1).
std::vector<std::pair<std::string, int32_t>> CountPartTypesInOrder(qsb::CircuitBoard& board) {
  std::vector<std::pair<std::string, int32_t>> counts;
  std::map<std::string, size_t> at;
  if (!board.Parts()) return counts;
  for (const auto& part : *board.Parts()) {
    const std::string type = part->PartType();
    auto it = at.find(type);
    if (it == at.end()) {
      at[type] = counts.size();
      counts.emplace_back(type, 1);
    } else {
      ++counts[it->second].second;
    }
  }
  return counts;
}

// Any kind other than 0 and 1 gets the combined text.
std::string NetKindText(int32_t kind) {
  return kind == 0 ? "Connected Nets" : kind == 1 ? "No Connect Nets" : "Connected/No Connect";
}

std::string SideText(int32_t side) { return side == 1 ? "Top" : "Bottom"; }

// Reads the whole text as one number, whatever the locale, and leaves value untouched on failure.
bool ReadPadNumber(std::string_view text, float& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end pointer must reach the end of the text: "1.5x" stops at the x and is refused.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  value = static_cast<float>(v);
  return true;
}

}  // namespace

// The counter is called only from CountReportNets, so one installed later shows up when a board is
// next set, not on Rebuild. An empty function brings back the count by part type.
void gsSetDeviceTypeCounts(DeviceTypeCountsFn counts) { DeviceTypeCountsSlot() = std::move(counts); }

void TestabilityReport::SetMyCB(const std::shared_ptr<clsMyCircuitBoard>& MyCB) {
  MyCB_ = MyCB;
  CB_ = MyCB ? MyCB->CB : nullptr;
  if (!MyCB_) return;  // printing is off; the list stays as it is
  MainWindow().SetWaitCursor(true);
  // The nets' pad lists in one walk of each layer, not one walk per net.
  gsLoadDftNetPads(*MyCB_);
  // The counts must be taken before the build, because the sections print the stored members.
  // Rebuild does not take them again.
  CountReportNets();
  BuildReport(kToList, nullptr);
  MainWindow().SetWaitCursor(false);
}

void TestabilityReport::CountReportNets() {
  clsMyCircuitBoard& my = *MyCB_;
  ConnectedNets = my.NetsCount(4, 0, 0, false);
  NoConnectNets = my.NetsCount(4, 1, 0, false);
  // The total is the sum of the two kinds, so the summary's figures add up.
  TotalNets = ConnectedNets + NoConnectNets;
  NetsWithProbes = my.NetsWithProbesCount(4, 2, 0, false);
  ConnectedNetsWithProbes = my.NetsWithProbesCount(4, 0, 0, false);
  partTypeCounts_.clear();
  if (CB_) {
    if (DeviceTypeCountsSlot()) {
      partTypeCounts_ = DeviceTypeCountsSlot()(*CB_);
    } else {
      platform::NoteReachedDefault("gsSetDeviceTypeCounts");
      partTypeCounts_ = CountPartTypesInOrder(*CB_);
    }
    ScannedNets = 0;
    if (CB_->Nets())
      for (const auto& net : *CB_->Nets())
        if (net->Coverage() != qsb::qviCoverage::qvCNone) ++ScannedNets;
  }
}

// File and printer share the one writer of the build, and printWhere_ tells WriteLine which
// destination applies. For the list the writer is null.
void TestabilityReport::Line(const std::string& text) {
  ReportLineOutput out;
  out.listBox = &lines_;
  out.file = out_;
  out.printer = out_;
  out.WriteLine(printWhere_, text);
}

void TestabilityReport::Value(const std::string& label, int64_t value) { ValueText(label, platform::FormatInt(value)); }

void TestabilityReport::ValueText(const std::string& label, const std::string& value) {
  // The label filled with dots up to the value's column; a longer label keeps its value after a
  // blank.
  std::string line = label;
  // "    Total Nets" has 14 characters and is filled with 25 dots to 39. A label of 38 characters
  // still gets one dot, and one of 39 gets the blank instead.
  if (line.size() + 1 < kTestabilityValueColumn)
    line.resize(kTestabilityValueColumn - 1, '.');
  else
    line += ' ';
  Line(line + value);
}

// X, Y and Side are written only when the whole line has been read, so a caller's values survive a
// False result.
bool TestabilityReport::LocatePadLine(const std::string& Line, float& X, float& Y, int32_t& Side) {
  int32_t side = 0;
  // Top is tested first, so a line holding both texts counts as top.
  if (platform::ContainsNoCase(Line, "Top ("))
    side = 1;
  else if (platform::ContainsNoCase(Line, "Bottom ("))
    side = 2;
  else
    return false;
  const size_t open = Line.find('(');
  // Searching from npos finds nothing, so a missing opening parenthesis is caught by the same test
  // as a missing closing one.
  const size_t close = Line.find(')', open);
  if (open == std::string::npos || close == std::string::npos) return false;
  // "Top (1.25, -0.5)" leaves "1.25, -0.5", which is split at the comma into 1.25 and -0.5 with
  // side 1.
  const std::string inner = Line.substr(open + 1, close - open - 1);
  const size_t comma = inner.find(',');
  if (comma == std::string::npos) return false;
  float x = 0, y = 0;
  if (!ReadPadNumber(std::string_view(inner).substr(0, comma), x) ||
      !ReadPadNumber(std::string_view(inner).substr(comma + 1), y))
    return false;
  X = x;
  Y = y;
  Side = side;
  return true;
}

// Sets the destination, drops the cached facts, then writes the three common sections followed by
// those of the chosen format. Without a board nothing is written and the list keeps its lines.
void TestabilityReport::BuildReport(int32_t PrintWhere, platform::TextWriter* Out) {
  printWhere_ = PrintWhere;
  out_ = Out;
  // counted afresh for every report
  probeSizes_.reset();
  netFacts_.reset();
  unprobedParts_.clear();
  unprobedPartsFailure_ = nullptr;
  if (!CB_ || !MyCB_) return;
  // Only a build into the list empties it, so writing to a file or printer leaves the displayed
  // lines alone.
  if (PrintWhere == kToList) lines_.clear();
  MainWindow().SetWaitCursor(true);
  BoardSummary();
  SpacingRules();
  ProbesSummary();
  if (ReportFormat_ != 0) {
    ProbedPadsTables();
  } else {
    TestJetParts();
    NetLists();
    // This must stay the same condition as listsParts in BoardSummary, which decides whether the
    // full pin texts were collected for this section.
    if (ConnectedNetsWithProbes > 0) PartsWithoutProbedPins();
  }
  MainWindow().SetWaitCursor(false);
  // The writer belongs to the caller, so the pointer is dropped once the sections are done.
  out_ = nullptr;
  printWhere_ = kToList;
}

void TestabilityReport::BoardSummary() {
  clsMyCircuitBoard& my = *MyCB_;
  Line(kIndent2 + (ReportFormat_ == 0 ? "Quorvex Ruvavudez Testability Report: " : "Quorvex Probed Pads Report: ") +
       CB_->Name());
  Line(kIndent2 + "Created: " + (nowText ? nowText() : gfNowIsoDateTime()));
  Line(kIndent2 + "Units: Inches");
  Line("");
  // Bold needs both the printer as destination and a callback. It stays on through the probe sizes
  // and ends before the nets summary.
  const bool printer = printWhere_ == kToPrinter && printerBold;
  if (printer) printerBold(true);
  Line(kIndent2 + "***** Circuit Board Summary *****");
  Line("");
  Value(kIndent4 + "Total Nets", TotalNets);
  Value(kIndent4 + "Total Parts", CB_->Parts() ? CB_->Parts()->Count() : 0);
  // The section lists the same parts: it needs every pin's text, the count the first pin's only.
  const bool listsParts = ReportFormat_ == 0 && ConnectedNetsWithProbes > 0;
  // A failure here must not stop the summary, so it is kept and the count shows 0.
  // PartsWithoutProbedPins raises it again when that section is printed.
  try {
    unprobedParts_ = my.UnprobedParts(IncludeNoConnect, !listsParts);
  } catch (...) {
    unprobedParts_.clear();  // counted as none, as clsMyCircuitBoard::CountPartsWithoutProbes does
    unprobedPartsFailure_ = std::current_exception();
  }
  Value(kIndent6 + "Parts Without Probed Pins", static_cast<int64_t>(unprobedParts_.size()));
  Value(kIndent6 + "Parts With TestJet", gfCountPartTestsOfType(*CB_, 2));
  Line(kIndent6 + "Part Types");
  // An installed counter may return types with no parts on this board; these get no line.
  for (const auto& [type, count] : partTypeCounts_)
    if (count > 0) Value(kIndent8 + type, count);
  Line("");
  Value(kIndent4 + "Boundary Scanned Nets", ScannedNets);
  Value(kIndent4 + "Connected Nets", ConnectedNets);
  Value(kIndent6 + "Probed", ConnectedNetsWithProbes);
  Value(kIndent6 + "Unprobed", ConnectedNets - ConnectedNetsWithProbes);
  if (ConnectedNetsWithProbes > 0) {
    ProbeSizes(kIndent8, 2);
    ProbeSizes(kIndent8, 1);
  }
  if (IncludeNoConnect) {
    // Counted here because CountReportNets stores the probed figure for connected nets and for
    // both kinds together, but not for no connect nets alone.
    const int32_t probed = my.NetsWithProbesCount(4, 1, 0, false);
    Value(kIndent4 + "No Connect Nets", NoConnectNets);
    Value(kIndent6 + "Probed", probed);
    Value(kIndent6 + "Unprobed", NoConnectNets - probed);
  }
  if (printer) printerBold(false);
  Line("");
  Line(kIndent2 + "***** Nets Summary *****");
  Line("");
  Value(kIndent4 + "Connected Nets", ConnectedNets);
  Value(kIndent4 + "No Connect Nets", NoConnectNets);
  // Connected nets come before no connect nets, and within each kind the bottom (2) before the top
  // (1).
  for (int32_t kind : {0, 1}) {
    if (kind == 1 && !IncludeNoConnect) break;
    for (int32_t side : {2, 1}) {
      Line("");
      SideAccess(side, kind);
    }
  }
}

// Side 1 is the top and side 2 the bottom; any other value is headed as all sizes.
void TestabilityReport::ProbeSizes(const std::string& indent, int32_t side) {
  Line(indent + (side == 1 ? "Probe Sizes On Top" : side == 2 ? "Probe Sizes On Bottom" : "All Probe Sizes"));
  const auto& types = Program().tables.probeTypes;
  // The counts of every family and side come from one pass over the nets per report.
  if (!probeSizes_ && MyCB_->pfHasNets()) probeSizes_.emplace(NetFacts(), types.size());
  // Entry 0 of the type table is skipped. Every other type gets a line, with 0 when the board has
  // no nets to count.
  for (size_t t = 1; t < types.size(); ++t)
    Value(indent + "  " + gfGetProbeTypeName(static_cast<int16_t>(t)),
          probeSizes_ ? probeSizes_->Count(static_cast<int16_t>(t), side) : 0);
}

// The nets are walked on the first call of a build only. The reference holds until the next
// BuildReport resets the cache, and the caller must have checked pfHasNets first.
const std::vector<NetProbeFacts>& TestabilityReport::NetFacts() {
  if (!netFacts_) netFacts_ = MyCB_->colNets()->ProbeFacts();
  return *netFacts_;
}

void TestabilityReport::SideAccess(int32_t side, int32_t kind) {
  Line(kIndent4 + SideText(side) + ", " + NetKindText(kind));
  Value(kIndent6 + "Total Nets Accessible", MyCB_->NetsCount(side, kind, 0, false));
  // The last argument restricts the count to nets reachable from this side alone.
  Value(kIndent6 + "Exclusive Side Access", MyCB_->NetsCount(side, kind, 0, true));
}

void TestabilityReport::SpacingRules() {
  // Spacings are lengths (inches), written as such rather than as whole numbers.
  Line("");
  const ProbeParameters& params = ProbeLib().params;
  // Center spacing and edge spacing exclude each other in the report: the first prints a table by
  // pairs of probe types, the second four single values.
  if (params.UseCenterSpacing) {
    Line(kIndent2 + "***** Spacing Rules: Probe To Probe *****");
    Line("");
    // The inner loop starts at i, so each pair appears once: four types give 4 + 3 + 2 + 1 = 10
    // lines. A pair outside the table prints as 0.
    const auto& m = params.FamilySeparations;
    for (size_t i = 1; i <= 4; ++i)
      for (size_t j = i; j <= 4; ++j)
        ValueText(kIndent4 + gfGetProbeTypeName(static_cast<int16_t>(i)) + " To " +
                      gfGetProbeTypeName(static_cast<int16_t>(j)),
                  platform::FormatSingle(i < m.size() && j < m[i].size() ? m[i][j] : 0.0f));
    return;
  }
  Line(kIndent2 + "***** Spacing Rules: Edge To Edge *****");
  // The order of the names must match the order of the values in EdgeSeparations.
  const char* names[] = {"Drill To Drill", "Drill To Part", "50 Mil To 50 Mil", "Drill To Tooling"};
  for (size_t i = 0; i < 4; ++i)
    ValueText(kIndent4 + names[i],
              platform::FormatSingle(i < params.EdgeSeparations.size() ? params.EdgeSeparations[i] : 0.0f));
}

void TestabilityReport::ProbesSummary() {
  Line("");
  Line(kIndent2 + "***** Probes Summary *****");
  Line("");
  Value(kIndent4 + "All Nets With Probes", NetsWithProbes);
  Value(kIndent4 + "All Nets Without Probes", TotalNets - NetsWithProbes);
  Line("");
  KindBlock(0);
  if (IncludeNoConnect) {
    Line("");
    KindBlock(1);
  }
  Line("");
  ProbeSizes(kIndent4, 4);
  for (int32_t kind : {0, 1}) {
    if (kind == 1 && !IncludeNoConnect) break;
    for (int32_t side : {2, 1}) {
      Line("");
      ProbeSideBlock(side, kind);
    }
  }
}

void TestabilityReport::KindBlock(int32_t kind) {
  const int32_t with = MyCB_->NetsWithProbesCount(4, kind, 0, false);
  Line(kIndent4 + NetKindText(kind) + " Nets");
  Value(kIndent6 + "With Probes", with);
  Value(kIndent6 + "Without Probes", MyCB_->NetsCount(4, kind, 0, false) - with);
}

void TestabilityReport::ProbeSideBlock(int32_t side, int32_t kind) {
  Line(kIndent4 + SideText(side) + " Probes, " + NetKindText(kind));
  // The first pass counts every net accessible from the side, the second only those exclusive to
  // it, giving three lines each.
  for (bool exclusive : {false, true}) {
    const int32_t nets = MyCB_->NetsCount(side, kind, 0, exclusive);
    const int32_t probed = MyCB_->NetsWithProbesCount(side, kind, 0, exclusive);
    Value(kIndent6 + (exclusive ? "Exclusive Side" : "Nets Accessible"), nets);
    Value(kIndent6 + "  Nets Probed", probed);
    Value(kIndent6 + "  Nets Unprobed", nets - probed);
  }
}

void TestabilityReport::TestJetParts() {
  Line("");
  Line(kIndent2 + "***** Parts With TestJet *****");
  Line("");
  // The heading is already written, so a board without parts shows an empty section.
  if (!CB_->Parts()) return;
  for (const auto& part : *CB_->Parts()) {
    // The guard is set per part: when reading one part's tests throws, the rest of that part is
    // left out and the walk goes on with the next.
    try {
      for (const auto& test : part->Tests())
        if (test && test->TestType() == qsb::qviPartTestType::qvPTTTestJet)
          Line(kIndent4 + part->Name() + ", Pre-Amp: " + (test->pfHasTestJet() ? test->TestJet().PreAmp() : ""));
    } catch (...) {
    }
  }
}

void TestabilityReport::NetLists() {
  // ListNetPads and DFTPadsOnly are not tested here, because they only shape the lists and do not
  // ask for one.
  if (!(ListNetsWithoutProbes || ListTopOnlyNets || ListLimitedAccessNets || ListNoConnectNets)) return;
  if (!MyCB_->pfHasNets()) return;
  colNets& nets = *MyCB_->colNets();
  // The nets write their own pad lines, so they need the same three destinations that Line sets
  // up.
  ReportLineOutput out;
  out.listBox = &lines_;
  out.file = out_;
  out.printer = out_;
  const std::string dft = DFTPadsOnly ? " - List DFT Access Pads Only" : "";
  const std::string dashes(59, '-');
  Line("");
  if (ListNetsWithoutProbes) {
    Line(kIndent2 + "***** Nets Without Probes" + dft + " *****");
    for (int32_t side : {2, 1})
      nets.ListNets(NetFacts(), out, -1, side, false, kIndent4, ListNetPads, printWhere_, 0, "", {}, "",
                    DFTPadsOnly);
  }
  if (ListTopOnlyNets) {
    Line(dashes);
    Line(kIndent2 + "***** Top Side Access Only Nets" + dft + " *****");
    // Same call as for the nets without probes, but for the top side and with the exclusive flag
    // set.
    nets.ListNets(NetFacts(), out, -1, 1, true, kIndent4, ListNetPads, printWhere_, 0, "", {}, "", DFTPadsOnly);
  }
  if (ListLimitedAccessNets) {
    Line(dashes);
    Line(kIndent2 + "***** Limited Access Bottom Side Nets" + dft + " *****");
    // The side layers are looked up once, outside the loop, and serve the pads of all listed nets.
    auto top = gfGetSideLayer(CB_.get(), 1), bottom = gfGetSideLayer(CB_.get(), 2);
    for (const auto& net : nets) {
      if (!net->LimitedAccess(2)) continue;
      Line(kIndent4 + net->Name);
      if (ListNetPads)
        net->ListPads(out, kIndent6, 2, top.get(), bottom.get(), printWhere_, 0, "", {}, false, nullptr, DFTPadsOnly);
    }
  }
  if (ListNoConnectNets) {
    Line(dashes);
    Line(kIndent2 + "***** No Connect Nets" + dft + " *****");
    // Names only: ListNetPads has no effect on this list.
    for (const auto& net : nets)
      if (net->NoConnect()) Line(kIndent4 + net->Name);
  }
}

void TestabilityReport::PartsWithoutProbedPins() {
  Line("");
  Line(kIndent2 + "***** Parts Without Probed Pins *****");
  Line("");
  // Raises the failure BoardSummary kept. The section's heading has been written by then.
  if (unprobedPartsFailure_) std::rethrow_exception(unprobedPartsFailure_);
  // The parts and full pin texts the summary's count walked.
  for (const auto& [part, pins] : unprobedParts_) {
    Line(kIndent4 + part->Name());
    size_t start = 0;
    for (;;) {
      const size_t bar = pins.find('|', start);
      const std::string item = pins.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      if (!item.empty()) Line(kIndent6 + item);
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
}

// Ten column starts match the ten headings. With a longest net name of 8 they are 1, 10, 20, 30,
// 40, 60, 70, 80, 90 and 100.
void TestabilityReport::ProbedPadsTables() {
  std::vector<int16_t> cols;
  int32_t column = 1;
  cols.push_back(static_cast<int16_t>(column));
  column = gfGetMaxNetNameLength(CB_.get()) + 2;
  cols.push_back(static_cast<int16_t>(column));
  for (int32_t i = 3; i <= 10; ++i) {
    // The step to the sixth column is doubled, which leaves 20 characters for Status.
    column += i == 6 ? 20 : 10;
    cols.push_back(static_cast<int16_t>(column));
  }
  const std::string heading =
      gfBuildColumnLine({"Net", "Side", "X", "Y", "Status", "Shape", "Size", "Type", "Probe", "Nail"}, cols);
  ReportLineOutput out;
  out.listBox = &lines_;
  out.file = out_;
  out.printer = out_;
  auto top = gfGetSideLayer(CB_.get(), 1), bottom = gfGetSideLayer(CB_.get(), 2);
  for (bool probed : {false, true}) {
    if (probed) Line("");
    Line("");
    Line(kIndent2 + (probed ? "***** Nets With Probes *****" : "***** Nets Without Probes *****"));
    Line("");
    Line(heading);
    // Goes on instead of returning, so that a board without nets still shows both headings.
    if (!MyCB_->pfHasNets()) continue;
    for (const auto& net : *MyCB_->colNets()) {
      // A net goes into the table whose probed state equals its own. One without a board net goes
      // into neither.
      if (!net->mhrNet || (net->mhrNet->IsProbed(qsb::qviSides::qvAny) > 0) != probed) continue;
      if (net->NoConnect() && !IncludeNoConnect) continue;
      // Here the top pads come before the bottom ones, unlike in the testability sections.
      for (int32_t side : {1, 2})
        net->ListPads(out, "", side, top.get(), bottom.get(), printWhere_, 1, "|", cols, false,
                      CB_->Fixtures() ? CB_->Fixtures()->Current().get() : nullptr, DFTPadsOnly);
    }
  }
}

}  // namespace qx
