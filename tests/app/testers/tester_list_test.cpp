// The tester list: the built-in testers and plans, the start-up load and its merge by name, the
// project track file written and read, and the selection with its criteria and colours.
#include <array>
#include <filesystem>
#include <functional>
#include <limits>

#include "app/base/program_settings.h"
#include "app/probes/completion.h"
#include "app/testers/project_track_file.h"
#include "app/testers/readiness_subsystem.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/combo_box.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using B7 = std::array<bool, 7>;
using B4 = std::array<bool, 4>;
using B5 = std::array<bool, 5>;
constexpr bool T = true, F = false;

class TesterListTest : public TestersTest {
 protected:
  std::string DefaultTrackFile() const { return UserData() + "/Settings/ProjectTrack.pts"; }
  // A file of one tester block per entry (name, key, kit folder), each with one plan.
  static std::string TrackBlocks(const std::vector<std::array<std::string, 3>>& entries) {
    std::string text;
    for (const auto& [name, key, dirText] : entries)
      text += "<Tester>\r\n  <TesterName>" + name + "</TesterName>\r\n  <TesterKey>" + key +
              "</TesterKey>\r\n" + "  <FixtureDir>" + dirText +
              "</FixtureDir>\r\n  <ProbePermAmp>7</ProbePermAmp>\r\n" +
              "<Job>\r\n  <JobName>Mine</JobName>\r\n</Job>\r\n</Tester>\r\n";
    return text;
  }
};

TEST_F(TesterListTest, TheBuiltInTestersAndPlans) {
  struct Row {
    const char* name;
    const char* key;
    float amp;
    int32_t perNets, additional;
    bool powerReturn;
    std::vector<std::string> plans;
    B7 cb;
    B4 tl;
    B5 pl;
  };
  const B7 icCb{F, T, T, T, T, T, T}, mdaCb{F, T, F, T, T, F, F}, off7{};
  const B5 icPl{T, F, T, F, F}, mdaPl{F, F, T, F, F}, off5{};
  const std::vector<Row> rows = {
      {"Corvane 3070", "KZ3070|", 500, 100, 2, true, {"All", "Shorts"}, icCb, {T, T, T, T}, icPl},
      {"Corvane I5000", "I5000|", 500, 100, 2, true, {"All", "Shorts"}, icCb, {T, T, T, T}, icPl},
      {"Corvane I1000", "I1000|", 0, 0, 0, false, {"All"}, mdaCb, {}, mdaPl},
      {"Corvane 5DX", "C5DX|", 0, 0, 0, false, {"All"}, off7, {}, off5},
      {"Corvane AOI", "CAOI|", 0, 0, 0, false, {"All"}, off7, {}, off5},
      {"CheckSum ICT", "CSMDA|", 0, 0, 0, false, {"All"}, mdaCb, {}, mdaPl},
      {"CR Technology RTI 6500", "CRT6500|", 0, 0, 0, false, {"All"}, off7, {}, off5},
      {"Takaya Flying Probe",
       "TKYA|",
       0,
       0,
       0,
       false,
       {"All"},
       {F, T, T, T, T, F, T},
       {T, F, T, F},
       {F, T, F, F, F}},
      {"Teradyne Z1800", "TZ1800|", 0, 0, 0, false, {"All"}, mdaCb, {}, mdaPl},
      {"Teradyne 2286", "T2286|", 500, 100, 2, false, {"All", "Shorts"}, icCb, {F, T, T, F}, icPl},
      {"Teradyne 128LX", "T128LX|", 500, 100, 2, false, {"All", "Shorts"}, icCb, {F, T, T, F}, icPl},
      {"Teradyne 2287", "T2287|", 500, 100, 2, false, {"All", "Shorts"}, icCb, {F, T, T, F}, icPl},
      {"TRI TR8000, TRI518, TRI5001", "TRI|", 0, 0, 0, false, {"All"}, mdaCb, {}, mdaPl},
      {"Vitrox AXI", "VAXI|", 0, 0, 0, false, {"All"}, off7, {}, off5},
      {"Vitrox AOI", "VAOI|", 0, 0, 0, false, {"All"}, off7, {}, off5},
      {"YESTech YTV Series AOI", "YTAOI|", 0, 0, 0, false, {"All"}, off7, {}, off5},
  };
  const TesterList list = gfBuiltInTesters();
  ASSERT_EQ(list.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const TesterEntry& t = list[i];
    EXPECT_EQ(t.TesterName, rows[i].name);
    EXPECT_EQ(t.TesterKey, rows[i].key);
    EXPECT_EQ(t.ProbePermAmp, rows[i].amp);
    EXPECT_EQ(t.ProbesPerSignalNets, rows[i].perNets);
    EXPECT_EQ(t.AdditionalProbes, rows[i].additional);
    EXPECT_EQ(t.IncludePowerReturn, rows[i].powerReturn);
    EXPECT_TRUE(t.Company.empty() && t.DefaultFixture.empty() && t.FixtureDir.empty());
    ASSERT_EQ(t.Jobs.size(), rows[i].plans.size());
    EXPECT_EQ(t.Jobs[0].JobName, rows[i].plans[0]);
    EXPECT_EQ(t.Jobs[0].CBDefList, rows[i].cb);
    EXPECT_EQ(t.Jobs[0].TesterList, rows[i].tl);
    EXPECT_EQ(t.Jobs[0].ProbesList, rows[i].pl);
    if (t.Jobs.size() == 2) {
      // "Shorts": the analyzer preset with the device and tester criteria off.
      EXPECT_EQ(t.Jobs[1].JobName, "Shorts");
      EXPECT_EQ(t.Jobs[1].CBDefList, off7);
      EXPECT_EQ(t.Jobs[1].TesterList, B4{});
      EXPECT_EQ(t.Jobs[1].ProbesList, mdaPl);
    }
  }
}

TEST_F(TesterListTest, StartUpWithoutAFileKeepsTheBuiltInListAndSelectsTheFirstTester) {
  gsLoadCompletionColors();
  gsLoadProjectTrack();
  TesterTrackState& s = TesterTrack();
  EXPECT_EQ(s.gTesters, gfBuiltInTesters());
  EXPECT_TRUE(s.gProjectTrackFile.empty());
  EXPECT_EQ(s.gCurrentTester, 0);
  EXPECT_EQ(s.gCurrentJob, 0);
  EXPECT_EQ(Program().tables.currentTesterKey, "KZ3070|");
  EXPECT_EQ(s.gTesterName, "Corvane 3070");
  EXPECT_EQ(s.gJobName, "All");
  EXPECT_EQ(Program().flags.completionColors, (std::array<int32_t, 3>{255, 0xFF8000, 0xFF0000}));
  EXPECT_TRUE(Program().flags.completionOptions[0]);  // include no-connect follows the plan
}

TEST_F(TesterListTest, FileEntriesMergeByExactNameAndGetDefaultKitFolders) {
  WriteFile("install/Settings/ProjectTrack.pts", TrackBlocks({{"Takaya Flying Probe", "NEW|", ""},
                                                              {"CheckSum ICT", "CSMDA|", ""},
                                                              {"corvane 3070", "KZ3070|", "/x"},
                                                              {"Corvane I5000 ", "I5000|", "/y"},
                                                              {"Corvane I5000", "I5000|", ""},
                                                              {"Unknown Tester", "U|", "/z"}}));
  gsLoadProjectTrack();
  const TesterList& list = TesterTrack().gTesters;
  ASSERT_EQ(list.size(), 16u);
  const std::string kits = Install() + "/FixtureKits";
  EXPECT_EQ(list[7].TesterKey, "NEW|");  // the file can change a key
  EXPECT_EQ(list[7].FixtureDir, kits);
  EXPECT_EQ(list[7].Jobs.size(), 1u);
  EXPECT_EQ(list[7].Jobs[0].JobName, "Mine");
  EXPECT_EQ(list[5].FixtureDir, kits + "/Checksum");
  EXPECT_EQ(list[1].FixtureDir, kits + "/Corvane");
  EXPECT_EQ(list[1].ProbePermAmp, 7.0f);
  // Names differing by case or a trailing blank match nothing: the first entry keeps its
  // defaults (apart from its folder).
  EXPECT_EQ(list[0].TesterKey, "KZ3070|");
  EXPECT_EQ(list[0].FixtureDir, kits + "/Corvane");
  EXPECT_EQ(list[0].Jobs.size(), 2u);
  EXPECT_EQ(list[3].FixtureDir, kits);
  // The file installed is read while the user has no copy of their own.
  EXPECT_EQ(TesterTrack().gProjectTrackFile, Install() + "/Settings/ProjectTrack.pts");
}

TEST_F(TesterListTest, AnEntryWithoutPlansKeepsTheBuiltInPlans) {
  WriteFile("own.pts",
            "<Tester>\r\n  <TesterName>Corvane 3070</TesterName>\r\n  <TesterKey>KZ|</TesterKey>\r\n"
            "</Tester>\r\n");
  SaveTarnwickSetting("ProgressTrack", (dir / "own.pts").string());
  gsLoadProjectTrack();
  const TesterEntry& t = TesterTrack().gTesters[0];
  EXPECT_EQ(t.TesterKey, "KZ|");
  EXPECT_EQ(t.Jobs, gfBuiltInTesters()[0].Jobs);
  EXPECT_EQ(TesterTrack().gProjectTrackFile, (dir / "own.pts").string());
}

TEST_F(TesterListTest, TheTrackFileAgainstItsGoldenFile) {
  const std::string golden = ReadFile(TestDataFile("BuiltIn.pts"));
  ASSERT_FALSE(golden.empty());
  const TesterList builtIn = gfBuiltInTesters();
  EXPECT_EQ(gfProjectTrackText(builtIn), golden);
  TesterList read;
  gsReadProjectTrackText(read, golden);
  EXPECT_EQ(read, builtIn);
  EXPECT_EQ(gfProjectTrackText(read), golden);

  // Written to the default file under the user's data folder, never into the install folder.
  TesterTrack().gProjectTrackChanged = true;
  EXPECT_TRUE(gsWriteProjectTrackFile(read, ""));
  EXPECT_EQ(ReadFile(DefaultTrackFile()), golden);
  EXPECT_FALSE(TesterTrack().gProjectTrackChanged);
  EXPECT_EQ(TesterTrack().gProjectTrackFile, DefaultTrackFile());
  EXPECT_FALSE(std::filesystem::exists(dir / "install" / "Settings"));
}

// Every field of a tester and its plans at its limits, read, written, read again: the same text
// and the same list.
TEST_F(TesterListTest, FieldsAtTheirLimitsReadBackAsTheyWereWritten) {
  const float kMax = std::numeric_limits<float>::max(), kTiny = std::numeric_limits<float>::min();
  struct Case {
    float amp;
    int32_t whole;
    bool on;
    std::string text;
  } cases[] = {{kMax, 2147483647, true, std::string(300, 'T')},
               {-kMax, -2147483647 - 1, false, ""},
               {kTiny, 0, true, "Two words, a comma"},
               {-kTiny, 1, false, "x"}};
  for (const Case& c : cases) {
    TesterList list = gfBuiltInTesters();
    TesterEntry& t = list[0];
    t.TesterName = t.Company = t.TesterKey = t.DefaultFixture = t.FixtureDir = c.text;
    t.ProbePermAmp = c.amp;
    t.ProbesPerSignalNets = t.AdditionalProbes = c.whole;
    t.IncludePowerReturn = c.on;
    ASSERT_FALSE(t.Jobs.empty());
    t.Jobs[0].JobName = c.text;
    t.Jobs[0].CBDefList.fill(c.on), t.Jobs[0].TesterList.fill(!c.on), t.Jobs[0].ProbesList.fill(c.on);
    const std::string written = gfProjectTrackText(list);
    TesterList back;
    gsReadProjectTrackText(back, written);
    EXPECT_EQ(gfProjectTrackText(back), written) << c.text;
    TesterList again;
    gsReadProjectTrackText(again, gfProjectTrackText(back));
    EXPECT_EQ(again, back) << c.text;
    ASSERT_EQ(back.size(), list.size());
    EXPECT_EQ(back[0].ProbesPerSignalNets, c.whole);
    EXPECT_EQ(back[0].Jobs[0], t.Jobs[0]);
  }
}

// Values that do not convert are skipped, and so is a probe current beyond the float range: the
// entry keeps its own (never infinity, which the file would then hold).
TEST_F(TesterListTest, AProbeCurrentBeyondTheFloatRangeIsSkipped) {
  for (const char* amp : {"1e39", "-1E+39", "3,5e38 A"}) {
    TesterList list = gfBuiltInTesters();
    const float before = list[0].ProbePermAmp;
    gsReadProjectTrackText(list, std::string("<Tester>\r\n  <ProbePermAmp>") + amp +
                                     "</ProbePermAmp>\r\n</Tester>\r\n<Tester>\r\n"
                                     "  <ProbePermAmp>2,5</ProbePermAmp>\r\n</Tester>\r\n");
    EXPECT_EQ(list[0].ProbePermAmp, before) << amp;
    EXPECT_EQ(list[1].ProbePermAmp, 2.5f) << amp;
  }
}

TEST_F(TesterListTest, AFailedWriteKeepsTheOldFileAndTheChangedFlag) {
  const std::string path = WriteFile("track.pts", "old");
  std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  TesterTrack().gProjectTrackChanged = true;
  const bool written = gsWriteProjectTrackFile(gfBuiltInTesters(), path);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  if (written) GTEST_SKIP() << "the folder stayed writable (running as root)";
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_TRUE(TesterTrack().gProjectTrackChanged);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_NE(messages->Last().text.find("previous file is kept"), std::string::npos);
}

// One tester block with a plan whose lists come from `lists`; the rest of the block given.
std::string OneTester(const std::string& fields, const std::string& lists) {
  return "<Tester>\r\n  <TesterName>A</TesterName>\r\n" + fields + "<Job>\r\n  <JobName>P</JobName>\r\n" +
         lists + "</Job>\r\n</Tester>\r\n";
}
std::string Vals(std::initializer_list<const char*> values) {
  std::string text;
  for (const char* v : values) text += std::string("  <Val>") + v + "</Val>\r\n";
  return text;
}

TEST_F(TesterListTest, OldAndBrokenTrackFiles) {
  struct Case {
    const char* what;
    std::string text;
    std::function<void(const TesterList&)> check;
  };
  const std::vector<Case> cases = {
      {"six device values: the seventh is on",
       OneTester("", "<CBDefList>\r\n" + Vals({"True", "False", "True", "False", "True", "False"}) +
                         "</CBDefList>\r\n"),
       [](const TesterList& l) {
         EXPECT_EQ(l[0].Jobs[0].CBDefList, (B7{T, F, T, F, T, F, T}));
       }},
      {"seven device values",
       OneTester("", "<CBDefList>\r\n" + Vals({"1", "0", "1", "0", "1", "0", "0"}) + "</CBDefList>\r\n"),
       [](const TesterList& l) {
         EXPECT_EQ(l[0].Jobs[0].CBDefList, (B7{T, F, T, F, T, F, F}));
       }},
      {"eight device values",
       OneTester("", "<CBDefList>\r\n" + Vals({"1", "0", "1", "0", "1", "0", "0", "1"}) + "</CBDefList>\r\n"),
       [](const TesterList& l) {
         EXPECT_EQ(l[0].Jobs[0].CBDefList, (B7{T, F, T, F, T, F, F}));
       }},
      {"a value that is no Boolean stays",
       OneTester("", "<ProbesList>\r\n" + Vals({"yes", "True", "x", "false", "-1"}) + "</ProbesList>\r\n"),
       [](const TesterList& l) {
         EXPECT_EQ(l[0].Jobs[0].ProbesList, (B5{F, T, F, F, T}));
       }},
      {"numbers with comma, no number, halves",
       OneTester("  <ProbePermAmp>0,5</ProbePermAmp>\r\n  <ProbesPerSignalNets>2.5</ProbesPerSignalNets>\r\n"
                 "  <AdditionalProbes>3.5</AdditionalProbes>\r\n  "
                 "<IncludePowerReturn>maybe</IncludePowerReturn>\r\n",
                 ""),
       [](const TesterList& l) {
         EXPECT_EQ(l[0].ProbePermAmp, 0.5f);
         EXPECT_EQ(l[0].ProbesPerSignalNets, 2);
         EXPECT_EQ(l[0].AdditionalProbes, 4);
         EXPECT_FALSE(l[0].IncludePowerReturn);
       }},
      {"no number",
       OneTester("  <ProbePermAmp>abc</ProbePermAmp>\r\n  <AdditionalProbes>9e99</AdditionalProbes>\r\n", ""),
       [](const TesterList& l) {
         EXPECT_EQ(l[0].ProbePermAmp, 0.0f);
         EXPECT_EQ(l[0].AdditionalProbes, 0);
       }},
      {"lower-case element names",
       "<tester>\r\n  <testername>Low</testername>\r\n  <TESTERKEY>K|</TESTERKEY>\r\n</tester>\r\n",
       [](const TesterList& l) {
         ASSERT_EQ(l.size(), 1u);
         EXPECT_EQ(l[0].TesterName, "Low");
         EXPECT_EQ(l[0].TesterKey, "K|");
       }},
      {"a missing list is filled as an old file's", OneTester("", ""),
       [](const TesterList& l) {
         EXPECT_EQ(l[0].Jobs[0].CBDefList, (B7{F, F, F, F, F, F, T}));
         EXPECT_EQ(l[0].Jobs[0].TesterList, B4{});
       }},
      {"a file ending inside a list",
       "<Tester>\r\n  <TesterName>A</TesterName>\r\n<Job>\r\n<TesterList>\r\n  <Val>True</Val>\r\n  <Val>Tr",
       [](const TesterList& l) {
         EXPECT_EQ(l[0].Jobs[0].TesterList, (B4{T, F, F, F}));
       }},
      {"values before any tester are skipped", "  <TesterName>Lost</TesterName>\r\n<Job>\r\n",
       [](const TesterList& l) { EXPECT_TRUE(l.empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TesterList list;
    gsReadProjectTrackText(list, c.text);
    if (c.text.find("Tester>") != std::string::npos || c.text.find("tester>") != std::string::npos) {
      ASSERT_FALSE(list.empty());
    }
    c.check(list);
  }
}

TEST_F(TesterListTest, NamesWithMarkupCharactersAndReadingIntoAFilledList) {
  TesterList list = gfBuiltInTesters();
  list[0].TesterName = "A<B & C>";
  list[0].Jobs[0].JobName = "x&y";
  TesterList back;
  gsReadProjectTrackText(back, gfProjectTrackText(list));
  EXPECT_EQ(back[0].TesterName, "A<B & C>");
  EXPECT_EQ(back[0].Jobs[0].JobName, "x&y");

  // Reading into a filled list: the first entry keeps what the file does not set, the list is
  // cut to the file's entries, and further entries hold only what the file sets.
  TesterList filled = gfBuiltInTesters();
  gsReadProjectTrackText(filled,
                         "<Tester>\r\n  <TesterKey>Z|</TesterKey>\r\n</Tester>\r\n<Tester>\r\n"
                         "  <TesterName>Two</TesterName>\r\n</Tester>\r\n");
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[0].TesterName, "Corvane 3070");
  EXPECT_EQ(filled[0].TesterKey, "Z|");
  EXPECT_EQ(filled[0].Jobs.size(), 2u);
  TesterEntry two;
  two.TesterName = "Two";
  EXPECT_EQ(filled[1], two);
}

TEST_F(TesterListTest, TheStoredSelection) {
  gsLoadProjectTrack();  // nothing stored: key "0" matches no tester
  EXPECT_EQ(TesterTrack().gCurrentTester, 0);
  EXPECT_EQ(Completion("Tester"), "<none>");

  struct Case {
    const char* tester;
    const char* job;
    int16_t wantTester, wantJob;
    const char* jobName;
    bool includeNoConnect;
  };
  const Case cases[] = {
      {"T2286|", "1", 9, 1, "Shorts", false}, {"T2286|", "7", 9, 0, "All", true},
      {"T2286|", "abc", 9, 0, "All", true},   {"TKYA|", "-3", 7, 0, "All", false},
      {"NOPE|", "1", 7, 0, "All", false},  // an unknown key keeps the tester; "1" is beyond its plans
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tester) + " " + c.job);
    SetCompletion("Tester", c.tester);
    SetCompletion("Job", c.job);
    gsLoadTesterSelection("");
    const TesterTrackState& s = TesterTrack();
    EXPECT_EQ(s.gCurrentTester, c.wantTester);
    EXPECT_EQ(s.gCurrentJob, c.wantJob);
    EXPECT_EQ(s.gJobName, c.jobName);
    EXPECT_EQ(Program().flags.completionOptions[0], c.includeNoConnect);
    EXPECT_EQ(Program().flags.probeOptions[0], c.includeNoConnect);
  }
  EXPECT_EQ(Program().tables.currentTesterKey, "TKYA|");
  gsSelectTesterAndJob(9, 0);
  EXPECT_EQ(Program().flags.netsPerGroundProbe, 100);  // "Identify Ground Nets" is on
  EXPECT_EQ(Program().flags.currentPerProbe, 500.0f);
  gsSelectTesterAndJob(9, 1);  // "Shorts": neither rule
  EXPECT_EQ(Program().flags.netsPerGroundProbe, 0);
  EXPECT_EQ(Program().flags.currentPerProbe, 0.0f);
  gsSaveTesterSelection();
  EXPECT_EQ(Completion("Tester"), "T2286|");
  EXPECT_EQ(Completion("Job"), "1");

  // A selection beyond the list falls back to the first tester.
  gsSelectTesterAndJob(40, 5);
  EXPECT_EQ(TesterTrack().gCurrentTester, 0);
  EXPECT_EQ(TesterTrack().gCurrentJob, 0);

  platform::ComboBox testers, plans;
  gsFillTesterCombo(testers);
  EXPECT_EQ(testers.ListCount(), 16);
  EXPECT_EQ(testers.List(12), "TRI TR8000, TRI518, TRI5001");
  gsFillTesterJobCombo(0, 1, plans);
  EXPECT_EQ(plans.ListCount(), 2);
  EXPECT_EQ(plans.ListIndex(), 1);
}

TEST_F(TesterListTest, CompletionColoursAndCombining) {
  SaveTarnwickSetting("IncompleteColor", "12");
  SaveTarnwickSetting("IncompleteDCColor", "green");
  gsLoadCompletionColors();
  EXPECT_EQ(Program().flags.completionColors, (std::array<int32_t, 3>{12, 0xFF8000, 0xFF0000}));
  Program().flags.completionColors = {1, 2, 3};
  gsSaveCompletionColors();
  EXPECT_EQ(GetTarnwickSetting("IncompleteDCColor", ""), "2");

  gsLoadCompletionColors();
  const struct {
    int32_t status;
    bool required;
    int32_t colour;
  } colours[] = {{0, true, 1}, {0, false, 2}, {1, true, 2}, {1, false, 2}, {2, true, 3}, {2, false, 3}};
  for (const auto& c : colours) EXPECT_EQ(gfGetCompletionColor(c.status, c.required), c.colour) << c.status;
  const int32_t combined[3][3] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 2}};
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) EXPECT_EQ(gfCombineCompletion(a, b), combined[a][b]) << a << " " << b;
}

TEST_F(TesterListTest, PlotDefaultsFollowTheFirstAndFourthTester) {
  gsInitTesterList();
  int runs = 0;
  TesterPlotDefaultsHook() = [&runs] { ++runs; };
  for (int tester : {0, 1, 3, 7}) {
    gsSelectTesterAndJob(tester, 0);
    gsInitTesterPlotDefaults();
  }
  TesterPlotDefaultsHook() = nullptr;
  gsSelectTesterAndJob(0, 0);
  gsInitTesterPlotDefaults();  // no view tools: nothing to run
  EXPECT_EQ(runs, 2);
}

TEST_F(TesterListTest, TheTesterKeyReachesEveryBoard) {
  qsb::Product product;
  gsSetProductTesterKey(&product, "X|");  // no boards: nothing to do
  gsSetProductTesterKey(nullptr, "X|");
  auto a = product.CircuitBoards().Add("A"), b = product.CircuitBoards().Add("B");
  gsSetProductTesterKey(&product, "TKYA|");
  EXPECT_EQ(a->Parts()->TesterKey(), "TKYA|");
  EXPECT_EQ(b->Parts()->TesterKey(), "TKYA|");
}

TEST_F(TesterListTest, TheCloseWritesAChangedListToTheChosenFile) {
  gsLoadProjectTrack();
  ReadinessSubsystem readiness;
  readiness.Closing();
  EXPECT_FALSE(std::filesystem::exists(DefaultTrackFile()));
  SaveTarnwickSetting("ProgressTrack", (dir / "chosen.pts").string());
  TesterTrack().gTesters[3].AdditionalProbes = 9;
  TesterTrack().gProjectTrackChanged = true;
  readiness.Closing();
  TesterList back;
  gsReadProjectTrackFile(back, (dir / "chosen.pts").string());
  EXPECT_EQ(back, TesterTrack().gTesters);
  EXPECT_FALSE(TesterTrack().gProjectTrackChanged);
}

}  // namespace
}  // namespace qx::test
