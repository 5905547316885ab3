// The probe summary of the design-for-test analysis: the analysed side, the probe counts of that
// side by family and by pad type, and one summary item of the probes report.
#include <optional>

#include "app/base/calc_percent.h"
#include "app/analysis/dft_analysis.h"
#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/report_columns.h"
#include "app/base/report_rows.h"
#include "app/base/units.h"
#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/spring_force.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// A probe summary item: its title and what it lists (a family 1 to 4, a pad type, the rule lists).
struct ProbeSummaryItem {
  // Compared with the ItemKey given to PrintProbeItem, case included.
  const char* key;
  const char* title;
  int32_t family;   // -1 none, 0 any family
  int32_t padType;  // 0 none
};

// An entry selects by family or by pad type, not both: a family of 0 or more lists by family, and
// -1 hands the choice to padType. For example "75M" lists family 2, while "Vias" has family -1 and
// lists pad type 2.
constexpr ProbeSummaryItem kProbeSummaryItems[] = {
    {"TotalProbes", "Total Probes", 0, 0},      {"100M", "100 Mil Probes", 1, 0},
    {"75M", "75 Mil Probes", 2, 0},             {"50M", "50 Mil Probes", 3, 0},
    {"39M", "39 Mil Probes", 4, 0},             {"Pads", "Probes On Test Pads", -1, 1},
    {"Vias", "Probes On Vias", -1, 2},          {"Legs", "Probes On Legs", -1, 3},
    {"Beads", "Probes On Beads", -1, 8},        {"BeadVias", "Probes On Bead Vias", -1, 9},
    {"BeadPads", "Probes On Bead Pads", -1, 10},
};

}  // namespace

// Side 3 is stored as 4, so AnalysisSide_ does not hold 3 after this call. The counted flags of
// the parts are cleared because counts made for the former side no longer apply. Without a board
// the side stays as it was.
void clsDFTAnalysis::SetAnalysisSide(int32_t value) {
  if (!CB_) return;
  AnalysisSide_ = value == 3 ? 4 : value;
  if (auto my = MyCB_.lock())
    for (const auto& part : my->Parts()) {
      part->HasCountedProbeAccess = false;
      part->HasCountedICTPadAccess = false;
    }
}

// FamilyCounts holds the total in slot 0 and families 1 to 4 in their own slots: counts of 3, 0, 5
// and 2 make slot 0 equal 10. PadTypeCounts is indexed by pad type, 0 to 10.
void clsDFTAnalysis::psCountProbes(qsb::Fixture* Set, std::vector<int32_t>& FamilyCounts,
                                   std::vector<int32_t>& PadTypeCounts) {
  FamilyCounts.assign(5, 0);
  PadTypeCounts.assign(11, 0);
  const int32_t side = AnalysisSide_;
  std::vector<int32_t> list;
  for (int16_t f = 1; f <= 4; ++f) {
    FamilyCounts[static_cast<size_t>(f)] = gfGetFixtureTPList(Set, f, side, list);
    FamilyCounts[0] += FamilyCounts[static_cast<size_t>(f)];
  }
  // Every test point's pad is looked up and no pad moves meanwhile.
  std::optional<qsb::Layer::PadLookUpBatch> topBatch, bottomBatch;
  // The batches live until the function returns, so they span the counting call below. Ending them
  // earlier would take that call out of the batch. A missing layer simply gets none.
  if (TopLayer_) topBatch.emplace(*TopLayer_);
  if (BottomLayer_) bottomBatch.emplace(*BottomLayer_);
  int32_t standard = 0, low = 0;
  // The two spring counts are required by the call but not used here.
  gsCountProbePadTypesAndSprings(Set, side, PadTypeCounts, standard, low);
  // Slots 0 to 10 stay valid for readers whatever size the call left behind.
  PadTypeCounts.resize(11);
}

// Any side other than 1 or 2 gives the sum of both.
int32_t clsDFTAnalysis::pfSideCount(int32_t& TopCount, int32_t& BottomCount) const {
  if (AnalysisSide_ == 1) return TopCount;
  if (AnalysisSide_ == 2) return BottomCount;
  return TopCount + BottomCount;
}

// The count for both sides is passed in instead of being added up, since a thing reached from top
// and bottom would count twice in a sum.
float clsDFTAnalysis::pfSidePercent(int32_t TopCount, int32_t BottomCount, int32_t BothCount, int32_t Total) const {
  const int32_t count = AnalysisSide_ == 1 ? TopCount : AnalysisSide_ == 2 ? BottomCount : BothCount;
  return gfCalcPercent(count, Total, 1);
}

// Position is a zero-based place in List, and the entry found there is the test point's index. A
// position past the end gives an empty row.
std::string clsDFTAnalysis::psBuildProbeRow(const qsb::Fixture& /*Set*/, const std::vector<int32_t>& List,
                                            size_t Position, const std::string& Delimiter,
                                            const std::vector<int16_t>& Cols) const {
  if (Position >= List.size()) return {};
  // The fields stay apart: a "|" or "," in a name or a net shifts no column. A long last field
  // (the pad status) is cut as every report section cuts it.
  std::vector<std::string> fields = ProbeGridColumns(List[Position]);
  if (!fields.empty()) CutLastReportField(fields.back(), "..");
  return gfReportRowKeepingFields(fields, Delimiter, Cols);
}

// Writes either one summary line or a full section for the item. The summary line appears even for
// a count of 0, whereas a section without findings writes nothing, not even its title.
void clsDFTAnalysis::PrintProbeItem(const std::string& ItemKey, const std::string& sDelim,
                                    const std::vector<int16_t>& Cols, const std::string& Heading,
                                    platform::TextWriter& File, bool PrintSummary) {
  if (!MainFixture_) return;
  if (ItemKey == "Nets" || ItemKey == "ProbedNetCount" || ItemKey == "UnprobedNetCount" || ItemKey == "Other")
    return;
  const qsb::Fixture& set = *MainFixture_;
  std::string title;
  int32_t count = 0;
  // The single 0 is a placeholder for an empty list, not a test point; count tells how many
  // entries are real.
  std::vector<int32_t> rows(1, 0);
  if (ItemKey == "ProbeSep") {
    title = "Probe To Probe Spacing Violations";
    count = ProbeSepCount;
    // The three violation lists are those of the last collision run over the whole set. They are
    // not filtered by AnalysisSide_, unlike the lists fetched further down.
    rows = ProbeSepList;
  } else if (ItemKey == "PartSep") {
    title = "Probe To Part Spacing Violations";
    count = PartSepCount;
    rows = PartSepList;
  } else if (ItemKey == "ProbePadSize") {
    title = "Probing Non-DFT Pads";
    count = PadRuleCount;
    rows = PadRuleList;
  } else {
    for (const ProbeSummaryItem& item : kProbeSummaryItems) {
      if (ItemKey != item.key) continue;
      title = item.title;
      count = item.family >= 0 ? gfGetFixtureTPList(&set, static_cast<int16_t>(item.family), AnalysisSide_, rows)
                               : gfListTestPointsByPadType(&set, item.padType, AnalysisSide_, rows);
    }
  }
  if (PrintSummary) {
    // With "|" the count is lined up at column 25 after a colon; any other delimiter joins the
    // bare title and the count, as in "Probes On Vias,12".
    if (sDelim == "|")
      File.WriteLine(pfTextAtColumn(title + ":", platform::FormatInt(count), 25));
    else
      File.WriteLine(title + sDelim + platform::FormatInt(count));
    return;
  }
  if (count <= 0) return;
  File.WriteLine("");
  File.WriteLine(title + " (" + platform::FormatInt(count) + ") " + SideDesc(false));
  File.WriteLine("");
  if (!Heading.empty()) {
    File.WriteLine(Heading);
    File.WriteLine(gfGetUnderline(Heading));
  }
  // Bounded by count, so a placeholder entry is not printed, and by the list's size, so a larger
  // count cannot read past its end.
  for (size_t i = 0; i < static_cast<size_t>(count) && i < rows.size(); ++i)
    File.WriteLine(psBuildProbeRow(set, rows, i, sDelim, Cols));
}

}  // namespace qx
