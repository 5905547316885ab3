// The bead analysis run of the bead design: the analysis template placed three times into
// temporary test-point sets (beads excluded, beads up to the first run's probe count, beads
// free) and the counts of both situations written side by side into the analysis list.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/base/calc_percent.h"
#include "app/base/fixture_lookups.h"
#include "app/base/net_inclusion.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/tester_options.h"
#include "app/probes/bead_macro_run.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/spring_force.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/locale_number.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/list_view.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_bar.h"

namespace qx {

namespace {

// What one run yields. Slot 0 of families, total and spot is never filled: families is indexed by
// family number 1 to 4, the two force arrays by board side 1 or 2. padTypes has slots 0 to 10,
// indexed by pad type number.
struct BeadAnalysisMeasures {
  int32_t probes = 0;
  std::array<int32_t, 5> families{};
  std::vector<int32_t> padTypes = std::vector<int32_t>(11, 0);
  std::array<float, 3> total{}, spot{};
  int32_t probedNets = 0;
};

// One decimal; a tie goes to the even digit in the default rounding mode, so 2.25 becomes 22.5,
// then 22, then 2.2.
float BeadAnalysisRound1(double value) { return static_cast<float>(std::nearbyint(value * 10.0) / 10.0); }

// The probed nets are counted on the board, not on the set passed in, so this has to be called
// while the run's set is still on the board and before it is dropped.
BeadAnalysisMeasures MeasureBeadAnalysisSet(qsb::CircuitBoard& board, const qsb::Fixture& set) {
  BeadAnalysisMeasures m;
  m.probes = set.TPCount();
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    const int32_t family = set.TPFamily(i);
    // A probe of another family still counts in probes, so the family counts need not add up to
    // the probe count.
    if (family >= 1 && family <= 4) ++m.families[static_cast<size_t>(family)];
  }
  int32_t standard = 0, low = 0;
  gsCountProbePadTypesAndSprings(&set, 4, m.padTypes, standard, low);
  // Whatever length the counting call leaves, the vector ends with eleven slots, so the fixed type
  // numbers read by RunAnalysis stay in range.
  m.padTypes.resize(11, 0);
  for (int32_t side = 1; side <= 2; ++side) {
    int32_t index = 0;
    m.total[static_cast<size_t>(side)] = BeadAnalysisRound1(gfGetTotalSpringForce(&set, side));
    m.spot[static_cast<size_t>(side)] = BeadAnalysisRound1(gfGetMaxSpringForceDensity(&set, side, index));
  }
  m.probedNets = gfCountProbedNets(&board);
  return m;
}

// The restore of every path: the temporary sets removed (only those the run added), the main set
// current again, the engine switches and the density threshold back.
class BeadAnalysisRestore {
 public:
  // Takes the threshold as an argument because the run sets the global one to 0; the caller has to
  // read it before that.
  BeadAnalysisRestore(qsb::CircuitBoard& board, float density) : board_(board), density_(density) {}
  // Runs on each exit after construction, an exception included. Only the density returns to a
  // remembered value; the two switches go to false and the ceiling to 0, whatever they were before
  // the run.
  ~BeadAnalysisRestore() {
    for (const auto& key : added_)
      if (board_.Fixtures() && board_.Fixtures()->Item(key)) board_.Fixtures()->Remove(key);
    // Comes after the removals, so that the main set is the last one made current.
    if (const auto main = gfGetFixture(&board_, "MFK|"); main && board_.Fixtures())
      board_.Fixtures()->SetCurrent(main);
    auto& sw = ProbeLib().macroRuns;
    sw.ExcludeBeadPads = false;
    Program().flags.glTestPointCeiling = 0;
    sw.ExcludeViaPads = false;
    TesterOptions().MechanicalDensityThreshold = density_;
  }
  BeadAnalysisRestore(const BeadAnalysisRestore&) = delete;
  BeadAnalysisRestore& operator=(const BeadAnalysisRestore&) = delete;

  // A new set under the first of "A1", "A1_2", "A1_3", ... that the board does not use.
  std::shared_ptr<qsb::Fixture> AddSet(const std::string& base) {
    std::string key = base;
    for (int32_t n = 2; board_.Fixtures()->Item(key); ++n) key = base + "_" + std::to_string(n);
    auto set = board_.Fixtures()->Add(key, key);
    // Only keys this object created are noted, so a set of the project that already has the key
    // "A1" is not removed at the end.
    if (set) added_.push_back(key);
    return set;
  }
  // Ends a temporary set early, between two runs. Its key also leaves the list, so the destructor
  // has nothing left to do for it.
  void Drop(const std::shared_ptr<qsb::Fixture>& set) {
    if (!set) return;
    // The key is copied first because it is still needed after the set has left the board.
    const std::string key = set->Key();
    board_.Fixtures()->Remove(key);
    std::erase(added_, key);
  }

 private:
  qsb::CircuitBoard& board_;
  float density_;
  std::vector<std::string> added_;
};

}  // namespace

// Prepares the list for RunAnalysis, which writes cells by row key and column number. Those
// numbers, 1 for Before up to 6 for % Change, follow the order of the table below and fit a list
// that had no foreign columns in front.
void clsBeadEdit::InitBeadAnalysisListView(platform::ListView& list) {
  list.Clear();
  static const std::array<std::array<const char*, 2>, 7> kColumns = {{{"Type", "Item"},
                                                                     {"Before", "Before"},
                                                                     {"After", "After"},
                                                                     {"PercentBefore", "% Before"},
                                                                     {"PercentAfter", "% After"},
                                                                     {"Abs", "Change"},
                                                                     {"Change", "% Change"}}};
  // Columns are added after those there; a column whose key the list has already stays as it is.
  std::vector<platform::ListColumn> columns = list.Columns();
  for (const auto& column : kColumns) {
    const bool present = std::any_of(columns.begin(), columns.end(),
                                     [&](const platform::ListColumn& c) { return c.key == column[0]; });
    if (!present) columns.push_back({column[1], 100, column[0]});
  }
  // The columns are set again only when one was added, which leaves an already prepared list's
  // columns alone.
  if (columns.size() != list.Columns().size()) list.SetColumns(std::move(columns));
  static const std::array<std::array<const char*, 2>, 16> kRows = {
      {{"Nets", "Nets"},
       {"NetsWithBeads", "Nets With Beads"},
       {"ProbedNetCount", "Probed Nets"},
       {"ProbeCount", "Probe Count"},
       {"100M", "100 Mil Probes"},
       {"75M", "75 Mil Probes"},
       {"50M", "50 Mil Probes"},
       {"TSFT", "Top Total Spring Force (Oz)"},
       {"SSFT", "Top Max Spot Spring Force (Oz)"},
       {"TSFB", "Bottom Total Spring Force (Oz)"},
       {"SSFB", "Bottom Max Spot Spring Force (Oz)"},
       {"Beads", "Probes On Beads"},
       {"Pads", "Probes On Test Pads"},
       {"Vias", "Probes On Vias"},
       {"Legs", "Probes On Thru-Hole Legs"},
       {"Other", "Probes On Other"}}};
  // The row keys are the same strings RunAnalysis passes to SetText, so a key renamed here has to
  // be renamed there too.
  for (const auto& row : kRows) {
    platform::ListItem item;
    item.key = row[0];
    item.text = row[1];
    list.Add(std::move(item));
  }
}

// Runs the macro three times, measures each temporary set before dropping it, and fills the list
// only after the third run. A false return comes before the first run, so the list then keeps its
// contents.
bool clsBeadEdit::RunAnalysis(platform::ListView& list, platform::ProgressBar& progress) {
  if (!cb_ || !cb_->Fixtures()) return false;
  const float density = TesterOptions().MechanicalDensityThreshold;
  // The question appears only when both sides have no beads; one bead on either side skips the
  // message box.
  if (TopBeadsCount == 0 && BottomBeadsCount == 0 &&
      platform::MsgBox("There are no beads on the circuit board! Continue?", platform::MsgBoxStyle::YesNo,
                       "Run Analysis") != platform::MsgBoxResult::Yes)
    return false;
  auto my = gfGetMyCB(cb_.get());
  if (!my) return false;
  // Nothing has been changed up to here, so the earlier returns need no restore. From here on the
  // destructor cleans up.
  BeadAnalysisRestore restore(*cb_, density);
  auto& sw = ProbeLib().macroRuns;
  Program().flags.glTestPointCeiling = 0;
  const int32_t steps = gfCountMacroSteps(AnalysisMacro.get());
  progress.SetMax(steps);
  // The bar covers three runs. Above 715,827,882 steps the product would overflow 32 bits, so
  // 800,000,000 steps give INT32_MAX instead of 2,400,000,000.
  progress.SetMax(steps > INT32_MAX / 3 ? INT32_MAX : steps * 3);
  qsb::Layer* top = TopTraceLayer.get();
  qsb::Layer* bottom = BottomTraceLayer.get();

  // Baseline: no beads.
  sw.ExcludeBeadPads = true;
  auto set = restore.AddSet("A1");
  // Stays 0 for all three runs; the restore object brings the former threshold back at the end.
  TesterOptions().MechanicalDensityThreshold = 0;
  gsRunBeadMacroOnBoard(AnalysisMacro.get(), *my, set, top, bottom, progress);
  const BeadAnalysisMeasures r1 = MeasureBeadAnalysisSet(*cb_, *set);
  Program().flags.glTestPointCeiling = r1.probes;
  // Dropped before the next set is added, so the runs do not pile up their probes on the board.
  restore.Drop(set);

  // Beads allowed, up to the baseline's probe count: the spring forces compare like with like.
  set = restore.AddSet("A2");
  sw.ExcludeBeadPads = false;
  gsRunBeadMacroOnBoard(AnalysisMacro.get(), *my, set, top, bottom, progress);
  const BeadAnalysisMeasures r2 = MeasureBeadAnalysisSet(*cb_, *set);
  restore.Drop(set);
  // The ceiling must go before the third run, which would otherwise stop at the first run's count
  // again.
  Program().flags.glTestPointCeiling = 0;

  // Beads allowed without limit.
  set = restore.AddSet("A3");
  gsRunBeadMacroOnBoard(AnalysisMacro.get(), *my, set, top, bottom, progress);
  const BeadAnalysisMeasures r3 = MeasureBeadAnalysisSet(*cb_, *set);
  restore.Drop(set);
  // The destructor does this too, but only after the list is filled; here the main set is current
  // before the nets are counted.
  if (const auto main = gfGetFixture(cb_.get(), "MFK|")) cb_->Fixtures()->SetCurrent(main);

  const int32_t included = CountIncludedNets();
  const int32_t withBeads = CountNetsWithBeads("With", "", "", "");
  auto pct = [](double x, double y) { return gfCalcPercent(x, y, 1); };
  auto text = [](float v) { return platform::FormatSingleLocale(v); };
  auto count = [](int64_t v) { return platform::FormatInt(v); };
  // A count row: before, after, their percentages of the totals, the change and its points.
  auto countRow = [&](const std::string& key, int32_t before, int32_t after, double totalBefore,
                      double totalAfter) {
    const float pb = pct(before, totalBefore), pa = pct(after, totalAfter);
    list.SetText(key, 1, count(before));
    list.SetText(key, 2, count(after));
    list.SetText(key, 3, text(pb));
    list.SetText(key, 4, text(pa));
    // Widened to 64 bits so that the subtraction cannot overflow.
    list.SetText(key, 5, count(static_cast<int64_t>(after) - before));
    // Subtracts the percentages already rounded, so the cell agrees with the two shown beside it;
    // the second rounding removes float residue.
    list.SetText(key, 6, text(BeadAnalysisRound1(static_cast<double>(pa) - pb)));
  };
  // Forces have no total to be a share of, so columns 3 and 4 are not written. Unlike in the count
  // rows, column 6 is the change relative to the before value.
  auto forceRow = [&](const std::string& key, float before, float after) {
    list.SetText(key, 1, text(before));
    list.SetText(key, 2, text(after));
    list.SetText(key, 5, text(BeadAnalysisRound1(static_cast<double>(after) - before)));
    list.SetText(key, 6, text(gfCalcPercentChange(before, after, 1)));
  };
  auto pads = [](const BeadAnalysisMeasures& m, std::initializer_list<int> types) {
    int32_t n = 0;
    for (int t : types) n += m.padTypes[static_cast<size_t>(t)];
    return n;
  };
  if (list.Find("Nets")) {
    list.SetText("Nets", 0,
                 "Nets, " + gfNetsInclusionSummary(IncludeNoConnectNetsSwitch(), IncludeScannedNetsSwitch(),
                                                   true, *cb_));
    list.SetText("Nets", 1, count(included));
  }
  // Depends on the board and not on a run, so only the Before value and its percentage are filled.
  list.SetText("NetsWithBeads", 1, count(withBeads));
  list.SetText("NetsWithBeads", 3, text(pct(withBeads, included)));
  countRow("ProbedNetCount", r1.probedNets, r3.probedNets, included, included);
  if (list.Find("ProbeCount")) {
    list.SetText("ProbeCount", 1, count(r1.probes));
    list.SetText("ProbeCount", 2, count(r3.probes));
    list.SetText("ProbeCount", 3, "");
    list.SetText("ProbeCount", 4, "");
    list.SetText("ProbeCount", 5, count(static_cast<int64_t>(r3.probes) - r1.probes));
    list.SetText("ProbeCount", 6, "");
  }
  // Each share is taken of its own run's probe count. Family 4 is measured but has no row.
  countRow("100M", r1.families[1], r3.families[1], r1.probes, r3.probes);
  countRow("75M", r1.families[2], r3.families[2], r1.probes, r3.probes);
  countRow("50M", r1.families[3], r3.families[3], r1.probes, r3.probes);
  // The After values of the four force rows come from the second run, while the count rows take
  // theirs from the third.
  forceRow("TSFT", r1.total[1], r2.total[1]);
  forceRow("SSFT", r1.spot[1], r2.spot[1]);
  forceRow("TSFB", r1.total[2], r2.total[2]);
  forceRow("SSFB", r1.spot[2], r2.spot[2]);
  // The five pad rows cover types 1 to 8 once each; slots 0, 9 and 10 appear in no row.
  countRow("Beads", pads(r1, {8}), pads(r3, {8}), r1.probes, r3.probes);
  countRow("Pads", pads(r1, {1}), pads(r3, {1}), r1.probes, r3.probes);
  countRow("Vias", pads(r1, {2, 7}), pads(r3, {2, 7}), r1.probes, r3.probes);
  countRow("Legs", pads(r1, {3}), pads(r3, {3}), r1.probes, r3.probes);
  countRow("Other", pads(r1, {4, 5, 6}), pads(r3, {4, 5, 6}), r1.probes, r3.probes);
  return true;
}

}  // namespace qx
