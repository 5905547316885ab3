// The bead analysis run on the hand-made board: its list layout, the no-beads question, the
// temporary sets and the engine switches on the normal and refused paths (a cancel request ends
// nothing), the numbers in the user's locale, and a set of the board that happens to be keyed "A1".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/model/bead_edit.h"
#include "app/model/my_fixture.h"
#include "app/probes/macro_template.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/tester_options.h"
#include "app/probes/place_probes.h"
#include "app/probes/nets_group.h"
#include "app/probes/probe_series.h"
#include "app/probes/bead_macro_run.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/list_view.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/settings.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class BeadAnalysisRun : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    top->SetSurface(qsb::qviSides::qvTop);
    bottom->SetSurface(qsb::qviSides::qvBottom);
    auto my = CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(true);
    ASSERT_TRUE(edit.SetCB(board));
    clsBeadEdit::InitBeadAnalysisListView(list);
    TesterOptions().MechanicalDensityThreshold = 123.0f;
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    ProbeModelTest::TearDown();
  }
  // A template of one group a side whose step takes any pad, one probe a net.
  void MakeAnalysisMacro() {
    edit.AnalysisMacro = std::make_shared<colProbeSeries>();
    for (int32_t side : {1, 2}) {
      auto series = std::make_shared<clsProbeSeries>();
      series->SetKey(std::to_string(side));
      series->SetSide(side);
      edit.AnalysisMacro->Add(series, series->Key());
      auto group = series->Groups().Add();
      group->SetProbeSeries(series.get());
      group->SetPlaceOnNets(4);
      group->SetProbesPerNet(0, 1);
      group->SetProbesPerNet(1, 1);
      auto step = group->PlaceProbes().AddPlaceProbesStep(group);
      step->SetPlaceOnPads(true), step->SetPlaceOnVias(true), step->SetPlaceOnSMPins(true);
      step->SetPlaceOnTHPins(true), step->SetPlaceOnTHLegs(true), step->SetPlaceOnFingers(true);
      step->SetPadSizeMatch(0);
      step->SetReliefType(4);
      step->SetIgnoreDrill(true);
    }
  }
  int32_t SetCount() const { return board->Fixtures()->Count(); }
  void ExpectSwitchesBack() const {
    const auto& sw = ProbeLib().macroRuns;
    EXPECT_FALSE(sw.ExcludeBeadPads);
    EXPECT_FALSE(sw.ExcludeViaPads);
    EXPECT_EQ(Program().flags.glTestPointCeiling, 0);
    EXPECT_FLOAT_EQ(TesterOptions().MechanicalDensityThreshold, 123.0f);
    for (const char* key : {"A1_2", "A2", "A3"}) EXPECT_EQ(board->Fixtures()->Item(key), nullptr) << key;
  }
  clsBeadEdit edit;
  platform::ListView list;
  platform::ProgressBar progress;
};

TEST_F(BeadAnalysisRun, ListLayoutSevenColumnsAndSixteenKeyedRows) {
  ASSERT_EQ(list.Columns().size(), 7u);
  const std::pair<const char*, const char*> columns[] = {
      {"Type", "Item"},          {"Before", "Before"}, {"After", "After"},      {"PercentBefore", "% Before"},
      {"PercentAfter", "% After"}, {"Abs", "Change"},  {"Change", "% Change"}};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(list.Columns()[i].key, columns[i].first) << i;
    EXPECT_EQ(list.Columns()[i].caption, columns[i].second) << i;
  }
  ASSERT_EQ(list.Count(), 16u);
  EXPECT_EQ(list.At(0).key, "Nets");
  EXPECT_EQ(list.At(7).key, "TSFT");
  EXPECT_EQ(list.At(7).text, "Top Total Spring Force (Oz)");
  EXPECT_EQ(list.At(15).key, "Other");
  EXPECT_EQ(list.At(15).Column(1), "");
  // A second set-up empties the list and keeps the columns.
  list.SetText("Nets", 1, "9");
  clsBeadEdit::InitBeadAnalysisListView(list);
  EXPECT_EQ(list.Count(), 16u);
  EXPECT_EQ(list.Columns().size(), 7u);
  EXPECT_EQ(list.At(0).Column(1), "");
  // A column whose key the list has already stays as it is; the missing ones are added after it.
  list.SetColumns({{"Kept", 40, "Before"}});
  clsBeadEdit::InitBeadAnalysisListView(list);
  ASSERT_EQ(list.Columns().size(), 7u);
  EXPECT_EQ(list.Columns()[0].caption, "Kept");
  EXPECT_EQ(list.Columns()[0].width, 40);
  EXPECT_EQ(list.Columns()[1].key, "Type");
  EXPECT_EQ(list.Columns()[6].key, "Change");
}

// Percentages and forces are written with the locale's decimal character; counts as integers.
TEST_F(BeadAnalysisRun, NumbersInTheListFollowTheLocale) {
  MakeAnalysisMacro();
  clsBeadEdit::IncludeNoConnectNetsSwitch() = true;  // six nets included: a share of 5 is 83.3 %
  platform::Services().decimalSeparator = ',';
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  const bool ran = edit.RunAnalysis(list, progress);
  clsBeadEdit::IncludeNoConnectNetsSwitch() = false;
  ASSERT_TRUE(ran);
  EXPECT_EQ(list.Find("ProbedNetCount")->Column(3), "83,3");
  bool comma = false;
  for (size_t r = 1; r < list.Count(); ++r)
    for (int c = 1; c <= 6; ++c) {
      const std::string cell = list.At(r).Column(c);
      EXPECT_EQ(cell.find('.'), std::string::npos) << list.At(r).key << " " << c << " " << cell;
      comma = comma || cell.find(',') != std::string::npos;
    }
  EXPECT_TRUE(comma);
  platform::Services().decimalSeparator = '.';
}

TEST_F(BeadAnalysisRun, NoToTheNoBeadsQuestionChangesNothing) {
  ProbeLib().macroRuns.ExcludeViaPads = true;
  const int32_t sets = SetCount();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(edit.RunAnalysis(list, progress));
  EXPECT_EQ(SetCount(), sets);
  EXPECT_EQ(list.At(0).Column(1), "");
  EXPECT_TRUE(ProbeLib().macroRuns.ExcludeViaPads);
  EXPECT_FLOAT_EQ(TesterOptions().MechanicalDensityThreshold, 123.0f);
  ProbeLib().macroRuns.ExcludeViaPads = false;
}

// A set of the board keyed "A1" is neither measured nor removed: the run takes keys no set uses.
// The rows hold the counts of the board; every switch is back and the main set is current.
TEST_F(BeadAnalysisRun, RunKeepsTheBoardsOwnSetsAndRestoresTheSwitches) {
  auto own = board->Fixtures()->Add("A1", "A1");
  ASSERT_NE(own, nullptr);
  own->TPAdd(1, "TP1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  const int32_t sets = SetCount();
  ProbeLib().macroRuns.ExcludeViaPads = true;
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  ASSERT_TRUE(edit.RunAnalysis(list, progress));
  EXPECT_EQ(SetCount(), sets);
  ASSERT_EQ(board->Fixtures()->Item("A1"), own);
  EXPECT_EQ(own->TPCount(), 1);
  ExpectSwitchesBack();
  ASSERT_NE(board->Fixtures()->Current(), nullptr);
  EXPECT_EQ(board->Fixtures()->Current()->Key(), "MFK|");
  EXPECT_EQ(list.At(0).text.rfind("Nets, ", 0), 0u) << list.At(0).text;
  EXPECT_EQ(list.Find("Nets")->Column(1), std::to_string(edit.CountIncludedNets()));
  EXPECT_EQ(list.Find("NetsWithBeads")->Column(1), "0");
  // Nothing placed: counts, percentages and changes 0, the probe count's percentages empty.
  EXPECT_EQ(list.Find("ProbeCount")->Column(1), "0");
  EXPECT_EQ(list.Find("ProbeCount")->Column(3), "");
  EXPECT_EQ(list.Find("100M")->Column(3), "0");
  EXPECT_EQ(list.Find("TSFT")->Column(6), "0");
  EXPECT_EQ(list.Find("Other")->Column(5), "0");
}

// The runs place for real into their own sets: the probe counts of the rows are those of the
// template run into a set of the test's own with the same switches, and the main set is untouched.
TEST_F(BeadAnalysisRun, RowsCountWhatTheTemplatePlacesIntoASetOfItsOwn) {
  MakeAnalysisMacro();
  // The test's own run, with the analysis's switches of its first run.
  auto my = gfGetMyCB(board.get());
  ASSERT_TRUE(my);
  auto own = board->Fixtures()->Add("T", "T");
  ProbeLib().macroRuns.ExcludeBeadPads = true;
  TesterOptions().MechanicalDensityThreshold = 0;
  platform::ProgressBar scratch;
  gsRunBeadMacroOnBoard(edit.AnalysisMacro.get(), *my, own, edit.TopTraceLayer.get(), edit.BottomTraceLayer.get(),
                        scratch);
  ProbeLib().macroRuns.ExcludeBeadPads = false;
  TesterOptions().MechanicalDensityThreshold = 123.0f;
  const int32_t placed = own->TPCount();
  ASSERT_GT(placed, 0);
  board->Fixtures()->Remove("T");
  board->Fixtures()->SetCurrent(my->movCBTestPoints);

  const int32_t mainCount = my->movCBTestPoints->TPCount();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  ASSERT_TRUE(edit.RunAnalysis(list, progress));
  EXPECT_EQ(list.Find("ProbeCount")->Column(1), std::to_string(placed));
  EXPECT_EQ(list.Find("ProbeCount")->Column(2), std::to_string(placed));  // no beads: the same after
  EXPECT_EQ(my->movCBTestPoints->TPCount(), mainCount);
  ExpectSwitchesBack();
}

// The second run (beads allowed) is held to the baseline's probe count by the run-wide test-point
// ceiling that each net's placement reads; the first and third runs have none, and it is cleared
// at the end.
TEST_F(BeadAnalysisRun, TheSecondRunIsHeldToTheBaselinesProbeCount) {
  MakeAnalysisMacro();
  struct CeilingPerSet final : platform::EventPump {
    qsb::CircuitBoard* board = nullptr;
    std::map<std::string, std::set<int32_t>> seen;  // current set's key: the ceilings seen
    void DoEvents() override {
      if (auto set = board->Fixtures()->Current()) seen[set->Key()].insert(Program().flags.glTestPointCeiling);
    }
  };
  auto pump = std::make_shared<CeilingPerSet>();
  pump->board = board.get();
  platform::SetEventPump(pump);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  ASSERT_TRUE(edit.RunAnalysis(list, progress));
  const int32_t baseline = std::stoi(list.Find("ProbeCount")->Column(1));
  ASSERT_GT(baseline, 0);
  EXPECT_TRUE(pump->seen["A1"].contains(0));
  EXPECT_TRUE(pump->seen["A2"].contains(baseline));
  EXPECT_EQ(pump->seen["A3"], std::set<int32_t>{0});
  ExpectSwitchesBack();
}

// The analysis has no cancel: a cancel request raised while it pumps events (what Esc sets
// during a bead placement) neither ends it nor leaves the list unwritten.
TEST_F(BeadAnalysisRun, ACancelRequestDoesNotEndTheAnalysis) {
  MakeAnalysisMacro();
  const int32_t sets = SetCount();
  struct EscOnEveryPump final : platform::EventPump {
    clsBeadEdit* design = nullptr;
    void DoEvents() override { design->Cancel = true; }
  };
  auto pump = std::make_shared<EscOnEveryPump>();
  pump->design = &edit;
  platform::SetEventPump(pump);
  edit.Cancel = true;
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(edit.RunAnalysis(list, progress));
  EXPECT_EQ(SetCount(), sets);
  ExpectSwitchesBack();
  EXPECT_NE(list.Find("ProbeCount")->Column(1), "");
  EXPECT_NE(list.Find("TSFB")->Column(2), "");
  EXPECT_NE(list.Find("Other")->Column(2), "");
  edit.Cancel = false;
}

// A template of the system's own kind is read and remembered in "BeadAnalysisFile"; a file of
// another kind is refused with the message and the loaded template stays.
TEST_F(BeadAnalysisRun, LoadAnalysisMacroReadsOnlyTheSystemsTemplates) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("qx_bead_analysis_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  platform::Services().settings = std::make_shared<platform::FileSettingsStore>(dir.string());
  colProbeSeries empty;
  platform::MemoryTextWriter text;
  gsWriteMacroTemplateLines(text, &empty, false, "");
  const std::string good = (dir / "Beads.twt").string(), other = (dir / "Other.twt").string();
  std::ofstream(good) << text.Text();
  std::ofstream(other) << "no template here\n";
  ASSERT_TRUE(edit.LoadAnalysisMacro(good));
  EXPECT_EQ(edit.AnalysisMacroFile, good);
  EXPECT_NE(edit.AnalysisMacro, nullptr);
  EXPECT_EQ(GetTarnwickSetting("BeadAnalysisFile", ""), good);
  EXPECT_FALSE(edit.LoadAnalysisMacro(other));
  EXPECT_EQ(messages->Last().text, other + " is not a Ruvavudez Macro File!");
  EXPECT_EQ(edit.AnalysisMacroFile, good);
  EXPECT_EQ(GetTarnwickSetting("BeadAnalysisFile", ""), good);
  // An empty path takes the stored one.
  clsBeadEdit fresh;
  EXPECT_EQ(fresh.AnalysisMacroFile, good);
  // A missing template: the current macro's series as they stand in the program (a series added
  // since the macro's file was written, which holds none) stand in, under the path of the setting
  // "DefaultTemplateFile", which is stored as the analysis template's path.
  SaveTarnwickSetting("DefaultTemplateFile", other);
  Placement().macroFilePath = good;
  std::shared_ptr<colProbeSeries> current;
  gfAddProbeSeries(current)->SetSide(2);
  const auto kept = Placement().active.series;
  Placement().active.series = current;
  SaveTarnwickSetting("BeadAnalysisFile", (dir / "Gone.twt").string());
  clsBeadEdit later;
  EXPECT_EQ(later.AnalysisMacroFile, other);
  EXPECT_EQ(later.AnalysisMacro, current);
  EXPECT_EQ(GetTarnwickSetting("BeadAnalysisFile", ""), other);
  Placement().active.series = kept;
  platform::ResetServices();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qx::test
