// The placement template file (golden file, round trip, the reader's cases, damaged copies, free
// texts), the macro lock's verifier, the macro library (folder loading, descriptions, summaries,
// saving, the grid) and the macro file commands "Open" and "Save".
#include <gtest/gtest.h>

#include <filesystem>

#include "app/probes/macro_file_commands.h"
#include "app/probes/macro_library.h"
#include "app/probes/macro_password.h"
#include "app/probes/macro_template.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/base/program_settings.h"
#include "app/model/tester_options.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/app/probes/limit_group.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;
using platform::MsgBoxResult;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}
// The series elements of a template's text.
std::string SeriesBlock(const std::string& text) {
  const size_t begin = text.find("\r\n", text.find("<ProbeSeries>")) + 2;
  return text.substr(begin, text.find(" </ProbeSeries>") - begin);
}

class MacroLibraryTest : public PlacedProbesTest {
 protected:
  void SetUp() override {
    PlacedProbesTest::SetUp();
    library = Placement().macros.get();
    folder = (dir / "lib").string() + "/";
    fs::create_directories(folder);
    SaveTarnwickSetting("DefaultPlaceProbesDir", folder);
  }
  // Two series: the first (top, 100 Mil) with a group of a place-probes step and a wiring step,
  // the second (bottom, 75 Mil) with a group of a pad-access step.
  static void FillTwoSeries(std::shared_ptr<colProbeSeries>& series) {
    auto s1 = gfAddProbeSeries(series);
    s1->SetSide(1);
    s1->SetProbeSize(1);
    auto g1 = gfAddGroupToSeries(*s1);
    g1->SetNet("VCC*");
    g1->SetPartsLike("U*");
    auto place = g1->PlaceProbes().AddPlaceProbesStep(g1);
    place->SetPadWidth(0, 0.03f);
    g1->PlaceProbes().AddWiringStep(g1, "W");
    auto s2 = gfAddProbeSeries(series);
    s2->SetSide(2);
    s2->SetProbeSize(2);
    auto g2 = gfAddGroupToSeries(*s2);
    g2->SetPlaceOnNets(4);
    auto access = g2->PlaceProbes().AddPadAccessStep(g2);
    access->SetPlaceOnPads(false);
    access->SetPadWidth(0, 0.02f);
  }
  static std::string Text(const colProbeSeries* series, bool locked = false,
                          const std::string& verifier = {}) {
    platform::MemoryTextWriter w;
    gsWriteMacroTemplateLines(w, series, locked, verifier);
    return w.Text();
  }
  struct Parsed {
    std::shared_ptr<colProbeSeries> series;
    std::string description, password, failure;
    bool ok = false;
  };
  static Parsed Parse(const std::string& text) {
    Parsed p;
    p.ok = gsParseMacroTemplate(p.series, Lines(text), true, p.description, p.password, &p.failure);
    return p;
  }
  std::string WriteTemplate(const std::string& name, const std::string& text) {
    const std::string path = folder + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A template of one series on the side and probe type.
  static std::string OneSeries(int side = 2, int size = 1, const std::string& header = {}) {
    std::shared_ptr<colProbeSeries> series;
    auto s = gfAddProbeSeries(series);
    s->SetSide(side);
    s->SetProbeSize(static_cast<int16_t>(size));
    std::string text = Text(series.get());
    if (!header.empty()) text.insert(text.find("\r\n") + 2, header);
    return text;
  }
  colMacros* library = nullptr;
  std::string folder;
};

TEST_F(MacroLibraryTest, ATwoSeriesMacroIsWrittenAsTheGoldenFileAndReadsBackEqual) {
  std::shared_ptr<colProbeSeries> series;
  FillTwoSeries(series);
  const std::string text = Text(series.get());
  EXPECT_EQ(text, Golden("two_series_macro.twt", text));
  const Parsed back = Parse(text);
  ASSERT_TRUE(back.ok) << back.failure;
  ASSERT_EQ(back.series->Count(), 2);
  EXPECT_EQ(back.series->Item(2)->Key(), "2");
  EXPECT_EQ(Text(back.series.get()), text);
  // No series: the list's start line directly followed by its end line.
  EXPECT_NE(Text(nullptr).find(" <ProbeSeries>\r\n </ProbeSeries>\r\n</TarnwickTemplate>\r\n"),
            std::string::npos);
}

// A macro of one series whose switches, group and steps stand at the limits of their types:
// written, read, written again, the same text; read again, the same macro.
TEST_F(MacroLibraryTest, FieldsAtTheirLimitsReadBackAsTheyWereWritten) {
  for (bool highest : {true, false}) {
    std::shared_ptr<colProbeSeries> series;
    auto s = gfAddProbeSeries(series);
    s->SetSide(highest ? 2 : 1);
    s->SetOKToResize(highest), s->SetTearUpAndMove(highest), s->SetLockProbes(highest);
    s->SetDrilledAlternate(highest);
    FillGroupAtLimits(gfAddGroupToSeries(*s), highest);
    const std::string text = Text(series.get());
    const Parsed back = Parse(text);
    ASSERT_TRUE(back.ok) << back.failure;
    const std::string again = Text(back.series.get());
    EXPECT_EQ(again, text) << highest;
    const Parsed third = Parse(again);
    ASSERT_TRUE(third.ok) << third.failure;
    EXPECT_EQ(Text(third.series.get()), again) << highest;
  }
}

TEST_F(MacroLibraryTest, TheReaderTakesTheFileAsItStands) {
  const std::string one = OneSeries();
  struct Case {
    const char* name;
    std::string text;
    int series;
    std::string password;
  } cases[] = {
      {"no root end", one.substr(0, one.find("</TarnwickTemplate>")), 1, ""},
      {"lines after the root end", one + OneSeries(), 1, ""},
      {"lower-case tags", Replace(one, "<Probe>", "<probe>"), 1, ""},
      {"two series lists", "", 1, ""},
      {"Locked without Password", OneSeries(2, 1, "   <Locked>True</Locked>\r\n"), 1, ""},
      {"Password without Locked", OneSeries(2, 1, "   <Password>pw</Password>\r\n"), 1, "pw"},
      {"any version", Replace(one, "10.7", "3.1"), 1, ""},
  };
  cases[3].text = "<TarnwickTemplate>\r\n <ProbeSeries>\r\n" + SeriesBlock(one) + SeriesBlock(one) +
                  " </ProbeSeries>\r\n" + one.substr(one.find(" <ProbeSeries>"));
  for (const auto& c : cases) {
    const Parsed p = Parse(c.text);
    EXPECT_TRUE(p.ok) << c.name << ": " << p.failure;
    ASSERT_TRUE(p.series) << c.name;
    EXPECT_EQ(p.series->Count(), c.series) << c.name;
    EXPECT_EQ(p.password, c.password) << c.name;
  }
  // A Password makes a loaded macro locked; Locked alone does not.
  clsMacro locked, open;
  ASSERT_TRUE(locked.LoadTemplate(WriteTemplate("l.twt", cases[5].text)));
  ASSERT_TRUE(open.LoadTemplate(WriteTemplate("o.twt", cases[4].text)));
  EXPECT_TRUE(locked.Locked());
  EXPECT_FALSE(open.Locked());
  EXPECT_FALSE(locked.Changed);
}

TEST_F(MacroLibraryTest, TheSettingsOfATemplateAreNeverApplied) {
  std::shared_ptr<colProbeSeries> series;
  TesterOptions().HeavyProbeForce = 12.5f;
  const std::string text = Text(series.get());
  TesterOptions().HeavyProbeForce = 3.0f;
  EXPECT_TRUE(Parse(text).ok);
  clsMacro macro;
  ASSERT_TRUE(macro.LoadTemplate(WriteTemplate("s.twt", text)));
  EXPECT_FLOAT_EQ(TesterOptions().HeavyProbeForce, 3.0f);
}

// A damaged template ends its reading quietly: the series read so far stay, a series cut short is
// read to the end of the file, and the library loads the macro with what was read, no message.
TEST_F(MacroLibraryTest, DamagedTemplatesLoadWhatWasReadWithoutAMessage) {
  std::shared_ptr<colProbeSeries> series;
  FillTwoSeries(series);
  const std::string text = Text(series.get());
  const std::string word = Replace(text, "<PlaceOnNets>4</PlaceOnNets>", "<PlaceOnNets>many</PlaceOnNets>");
  const auto lines = Lines(word);
  size_t many = 0;
  while (lines[many].find("many") == std::string::npos) ++many;
  struct Case {
    const char* file;
    std::string text;
    bool readToTheEnd;
    std::string failure;  // the start of the failure text
  } cases[] = {
      {"Cut.twt", text.substr(0, text.rfind("<PadAccess>")), true, ""},
      {"Word.twt", word, false, "line " + std::to_string(many + 1) + ":"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Parsed p = Parse(c.text);
    EXPECT_EQ(p.ok, c.readToTheEnd) << p.failure;
    EXPECT_EQ(p.failure.rfind(c.failure, 0), 0u) << p.failure;
    ASSERT_TRUE(p.series);
    EXPECT_EQ(p.series->Count(), 2);  // the first series whole, the second as far as it was read
    EXPECT_EQ(p.series->Item(1)->Groups().Item(1)->Net(), "VCC*");
    WriteTemplate(c.file, c.text);
  }
  // The library's start-up takes both macros, with what was read, and says nothing.
  EXPECT_TRUE(library->LoadMacros(folder).empty());
  EXPECT_TRUE(messages->Shown().empty());
  for (const char* name : {"Cut", "Word"}) {
    auto macro = library->Item(name);
    ASSERT_TRUE(macro) << name;
    EXPECT_EQ(macro->ProbeSeries().Count(), 2) << name;
    EXPECT_EQ(macro->ProbeSeries().Item(2)->Side(), 2) << name;
    EXPECT_FALSE(macro->Changed) << name;
  }
  // Random cuts never crash.
  for (size_t n = 0; n < text.size(); n += 97) (void)Parse(text.substr(0, n));
}

TEST_F(MacroLibraryTest, FreeTextsWithTagCharactersAndLineBreaksSurvive) {
  std::shared_ptr<colProbeSeries> series;
  auto s = gfAddProbeSeries(series);
  auto g = gfAddGroupToSeries(*s);
  g->SetNet("<ProbeSeries>&A");
  g->SetPlaceOnCircuit("C>1\r\n2");
  g->SetPartsLike("R<1>");
  g->PlaceProbes().AddWiringStep(g, "W")->SetNamePrefix("T</Probe>\n");
  const std::string text = Text(series.get());
  EXPECT_NE(text.find("<Net>&lt;ProbeSeries&gt;&amp;A</Net>"), std::string::npos);
  const Parsed p = Parse(text);
  ASSERT_TRUE(p.ok) << p.failure;
  ASSERT_EQ(p.series->Count(), 1);
  auto back = p.series->Item(1)->Groups().Item(1);
  EXPECT_EQ(back->Net(), "<ProbeSeries>&A");
  EXPECT_EQ(back->PlaceOnCircuit(), "C>1\r\n2");
  EXPECT_EQ(back->PartsLike(), "R<1>");
  EXPECT_EQ(back->PlaceProbes().Item(1)->NamePrefix(), "T</Probe>\n");
  // The plain form of earlier files reads too.
  const Parsed old = Parse(Replace(text, "&lt;ProbeSeries&gt;&amp;A", "A<B"));
  EXPECT_EQ(old.series->Item(1)->Groups().Item(1)->Net(), "A<B");
}

TEST_F(MacroLibraryTest, TheVerifierIsYescryptAndAMalformedOneNeverMatches) {
  const std::string v1 = gfMakePasswordVerifier("Secret");
  const std::string v2 = gfMakePasswordVerifier("Secret");
  EXPECT_EQ(v1.rfind("$y$", 0), 0u);
  EXPECT_NE(v1, v2);  // fresh salts
  EXPECT_TRUE(gfIsPasswordVerifier(v1));
  EXPECT_TRUE(gfPasswordMatches(v1, "Secret"));
  EXPECT_TRUE(gfPasswordMatches(v2, "Secret"));
  EXPECT_FALSE(gfPasswordMatches(v1, "secret"));
  EXPECT_FALSE(gfPasswordMatches(v1, ""));
  for (std::string bad : {std::string("$y$"), std::string("$y$j9T$"), std::string("$y$zz$abc$def"),
                          v1.substr(0, v1.size() - 5), v1 + "x", std::string("$y$") + std::string(5000, 'a')})
    EXPECT_FALSE(gfPasswordMatches(bad, "Secret")) << bad;
  EXPECT_FALSE(gfPasswordMatches("", ""));
  // A clear password of an earlier file matches exactly.
  EXPECT_TRUE(gfPasswordMatches("Secret", "Secret"));
  EXPECT_FALSE(gfPasswordMatches("Secret", "SECRET"));
}

TEST_F(MacroLibraryTest, AnEarlierClearPasswordIsAcceptedAndRewrittenAsAVerifier) {
  const std::string path = WriteTemplate(
      "old.twt", OneSeries(2, 1, "   <Locked>True</Locked>\r\n   <Password>Open Sesame</Password>\r\n"));
  clsMacro macro;
  ASSERT_TRUE(macro.LoadTemplate(path));
  EXPECT_TRUE(macro.Locked());
  EXPECT_TRUE(macro.PasswordMatches("Open Sesame"));
  EXPECT_FALSE(macro.PasswordMatches("open sesame"));
  ASSERT_TRUE(macro.Save());
  const std::string written = ReadFile(path);
  EXPECT_EQ(written.find("Open Sesame"), std::string::npos);
  EXPECT_NE(written.find("<Password>$y$"), std::string::npos);
  clsMacro again;
  ASSERT_TRUE(again.LoadTemplate(path));
  EXPECT_TRUE(again.PasswordMatches("Open Sesame"));
  // Setting a password makes a verifier and marks the macro changed; empty text clears it.
  again.Changed = false;
  again.SetPassword("x");
  EXPECT_TRUE(gfIsPasswordVerifier(again.Password()));
  EXPECT_TRUE(again.Changed);
  again.SetPassword("");
  EXPECT_TRUE(again.Password().empty());
}

TEST_F(MacroLibraryTest, TheLibraryLoadsTheTemplatesOfItsFolder) {
  const std::string body = OneSeries();
  WriteTemplate("a.twt", body);
  WriteTemplate("eleven.twt", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + body);
  WriteTemplate("twelve.twt", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + body);
  WriteTemplate("notes.txt", body);
  WriteTemplate("off.twt", body);
  WriteTemplate("A.twt", body);
  SaveTarnwickSetting("LoadMacro:off", "False");
  const auto messages_ = library->LoadMacros(folder);
  std::vector<std::string> names;
  for (const auto& m : *library) names.push_back(m->Name());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[0] == "A" || names[0] == "a");
  EXPECT_EQ(names[1], "eleven");
  ASSERT_EQ(messages_.size(), 1u);  // the second of "a" and "A" is skipped, the loading goes on
  EXPECT_NE(messages_[0].find("already holds a macro of that name"), std::string::npos);
  // Loading an excluded file by hand brings it back at the next start.
  clsMacro off;
  ASSERT_TRUE(off.LoadTemplate(folder + "off.twt"));
  EXPECT_EQ(GetTarnwickSetting("LoadMacro:off", "missing"), "missing");
  EXPECT_FALSE(off.LoadTemplate(folder + "missing.twt"));
}

TEST_F(MacroLibraryTest, DescriptionsAndSummariesFollowTheRules) {
  auto macro = library->Add("D", "D");
  EXPECT_EQ(macro->Description(),
            "Probe on Connected nets only. Accessible (or better) pads only. Exclude Interconnect & Output "
            "Only BSCAN Pins.");
  EXPECT_EQ(macro->Probes(1), "None");
  EXPECT_EQ(macro->Pads(2), "None");
  EXPECT_EQ(macro->MinPad(1, 4), "None");
  auto s = gfAddProbeSeries(macro->ProbeSeriesPtr());
  s->SetSide(1);
  auto g = gfAddGroupToSeries(*s);
  auto preferred = g->PlaceProbes().AddPlaceProbesStep(g);
  preferred->SetAccessPermission(false, true, false, false);
  auto accessible = g->PlaceProbes().AddPlaceProbesStep(g);
  accessible->SetAccessPermission(true, false, false, false);
  accessible->SetPlaceOnTHPins(true);
  accessible->SetPadWidth(0, 0.02f);
  EXPECT_EQ(macro->Description(),
            "Probe on Connected nets only. Preferred pads first, then Accessible. Exclude Interconnect & "
            "Output Only BSCAN Pins.");
  g->SetNetClass(6);
  g->SetPlaceOnNets(3);
  g->SetNetScan(1);
  auto g2 = gfAddGroupToSeries(*s);
  g2->SetNetScan(2);
  EXPECT_EQ(macro->Description(),
            "Probe On all nets. Preferred pads first, then Accessible. Probe BSCAN Tap Port. Probe "
            "Interconnect and Output Only BSCAN pins.");
  // With the accessible steps first no pads phrase is added; preferred only says so.
  g->PlaceProbes().Remove(1);
  g2->PlaceProbes().AddPlaceProbesStep(g2)->SetAccessPermission(false, true, false, false);
  g->SetNetScan(4), g2->SetNetScan(4), g->SetNetClass(0), g->SetPlaceOnNets(1);
  EXPECT_EQ(macro->Description(),
            "Probe on Connected nets only. Exclude Interconnect & Output Only BSCAN Pins.");
  g->PlaceProbes().Remove(1);
  EXPECT_EQ(
      macro->Description(),
      "Probe on Connected nets only. Preferred pads only. Exclude Interconnect & Output Only BSCAN Pins.");
  // Summaries per side; side 4 takes every series.
  auto bottom = gfAddProbeSeries(macro->ProbeSeriesPtr());
  bottom->SetSide(2);
  bottom->SetProbeSize(2);
  auto gb = gfAddGroupToSeries(*bottom);
  gb->PlaceProbes().AddPlaceProbesStep(gb)->SetPadWidth(0, 0.05f);
  EXPECT_EQ(macro->Probes(1), "100Mil");
  EXPECT_EQ(macro->Probes(4), "100Mil, 75Mil");
  EXPECT_EQ(macro->Pads(1), "Pad, Via, BlindVia");  // blind vias go with vias
  bottom->Groups().Item(1)->PlaceProbes().Item(1)->SetPlaceOnVias(false);
  bottom->Groups().Item(1)->PlaceProbes().Item(1)->SetPlaceOnTHLegs(true);
  EXPECT_EQ(macro->Pads(2), "Pad, THLeg");
  EXPECT_EQ(macro->MinPad(1, 2), "0.05");
  EXPECT_EQ(macro->MinPad(6, 1), "None");
  EXPECT_EQ(macro->MinPad(1, 4), macro->MinPad(1, 1));
  bottom->SetProbeSize(21);
  EXPECT_THROW(macro->Probes(2), platform::Error);
  // Only a code above 20 fails; a series without a probe type lists nothing for its side.
  bottom->SetProbeSize(0);
  EXPECT_EQ(macro->Probes(2), "None");
  EXPECT_EQ(macro->Probes(4), "100Mil");
}

TEST_F(MacroLibraryTest, TheDescriptionIsStoredAtEachReadAndEmptiedByClear) {
  // A file's description stands until the first read replaces it with the built summary.
  const std::string text = OneSeries(2, 1, " <Description>From the file</Description>\r\n");
  auto macro = std::make_shared<clsMacro>();
  ASSERT_TRUE(macro->LoadTemplate(WriteTemplate("d.twt", text)));
  EXPECT_EQ(macro->StoredDescription(), "From the file");
  const std::string built = macro->Description();
  EXPECT_EQ(macro->StoredDescription(), built);
  EXPECT_NE(built, "From the file");
  macro->Changed = true;
  macro->Clear();
  EXPECT_TRUE(macro->StoredDescription().empty());
  EXPECT_FALSE(macro->Changed);
  EXPECT_EQ(macro->Name(), "d");
}

TEST_F(MacroLibraryTest, SavingWritesOnlyChangedMacrosIntoTheLibraryFolder) {
  auto a = library->Add("A", "A");
  auto b = library->Add("B", "B");
  a->SetFile((dir / "elsewhere" / "A.twt").string());
  a->Changed = true;
  library->SetCurrentMacro(b);
  EXPECT_TRUE(library->Changed());
  EXPECT_TRUE(library->Save().empty());
  EXPECT_EQ(a->File(), folder + "A.twt");
  EXPECT_TRUE(fs::exists(folder + "A.twt"));
  EXPECT_FALSE(fs::exists(folder + "B.twt"));
  EXPECT_FALSE(a->Changed);
  EXPECT_EQ(GetTarnwickSetting("DefaultTemplateFile", ""), "");
  library->SetCurrentMacro(a);
  a->Changed = true;
  library->Save();
  EXPECT_EQ(GetTarnwickSetting("DefaultTemplateFile", ""), folder + "A.twt");
  EXPECT_EQ(gfPromptSaveMacros(), 7);
  EXPECT_TRUE(messages->Shown().empty());
  // A failed write keeps the old file and Changed, says so and answers Cancel.
  const std::string before = ReadFile(folder + "A.twt");
  fs::create_directories(folder + "B.twt");  // a folder where the file should go
  b->Changed = true;
  a->Changed = true;
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(gfPromptSaveMacros(), 2);
  EXPECT_TRUE(b->Changed);
  EXPECT_FALSE(a->Changed);
  EXPECT_NE(messages->Last().text.find("could not be saved"), std::string::npos);
  EXPECT_EQ(ReadFile(folder + "A.twt"), before);
}

TEST_F(MacroLibraryTest, TheGridShowsFiveRowsPerMacro) {
  MacroFlexGrid grid;
  library->InitMacrosFlexGrid(grid);
  library->FillFlexGrid(grid);
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.Cell(0, 2).text, "Lock");
  EXPECT_EQ(grid.Cell(0, 7).foreColor, kMacroGridBlue);
  EXPECT_EQ(grid.colWidths[1], 3000);
  EXPECT_TRUE(grid.mergeRestricted && grid.wordWrap && grid.mergeCol[5]);
  auto a = library->Add("A", "A");
  auto b = library->Add("b", "b");
  gfAddProbeSeries(a->ProbeSeriesPtr())->SetSide(1);
  b->SetLocked(true);
  library->FillFlexGrid(grid);
  ASSERT_EQ(grid.Rows(), 11);
  EXPECT_TRUE(grid.visible);
  const char* sides[] = {"Top", "Top", "Bottom", "Bottom"};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(grid.Cell(r, 0).text, "A");
    EXPECT_EQ(grid.Cell(r, 3).text, sides[r - 1]);
    EXPECT_EQ(grid.Cell(r, 2).text, "No");
    EXPECT_EQ(grid.Cell(r + 5, 2).text, "Yes");
    EXPECT_EQ(grid.Cell(r + 5, 2).foreColor, kMacroGridRed);
  }
  EXPECT_EQ(grid.Cell(1, 4).text, "100Mil");
  EXPECT_EQ(grid.Cell(3, 4).text, "None");
  EXPECT_EQ(grid.rowHeights[5], 100);
  EXPECT_EQ(grid.Cell(5, 6).backColor, kMacroGridGrey);
  // Highlight: blue name, light blue top rows, light green bottom rows; others back to default.
  grid.topRow = 1, grid.visibleRows = 4;
  library->HighlightMacro(grid, "b", true);
  EXPECT_EQ(library->CurrentMacro(), b);
  EXPECT_EQ(grid.Cell(6, 0).foreColor, kMacroGridBlue);
  EXPECT_EQ(grid.Cell(6, 4).backColor, kMacroTopBack);
  EXPECT_EQ(grid.Cell(8, 4).backColor, kMacroBottomBack);
  EXPECT_EQ(grid.Cell(1, 4).backColor, -1);
  EXPECT_EQ(grid.Cell(10, 4).backColor, kMacroGridGrey);
  EXPECT_EQ(grid.topRow, 6);
  library->HighlightMacro(grid, "nope", true);  // an unknown name keeps the current macro
  EXPECT_EQ(library->CurrentMacro(), b);
  // UpdateFlexGrid matches the name with its letter case.
  b->SetLocked(false);
  b->SetName("B");
  library->UpdateFlexGrid(grid, *b);
  EXPECT_EQ(grid.Cell(6, 2).text, "Yes");
  b->SetName("b");
  library->UpdateFlexGrid(grid, *b);
  EXPECT_EQ(grid.Cell(6, 2).text, "No");
}

TEST_F(MacroLibraryTest, TheLibraryFolderIsTheUsersFilledFromTheInstalledTemplates) {
  settings->DeleteSetting(Program().settingsApp, "Settings", "DefaultPlaceProbesDir");
  const fs::path install = dir / "install";
  fs::create_directories(install / "Templates");
  std::ofstream(install / "Templates" / "Shipped.twt") << OneSeries();
  Program().installFolder = install.string();
  const std::string lib = gfMacroLibraryFolder();
  EXPECT_EQ(lib, (dir / "userdata" / "Templates").string() + "/");
  EXPECT_TRUE(fs::exists(lib + "Shipped.twt"));
  // Saving goes there, never into the install folder.
  auto m = library->Add("Shipped", "Shipped");
  m->Changed = true;
  library->Save();
  EXPECT_EQ(m->File(), lib + "Shipped.twt");
}

class MacroFileCommandsTest : public MacroLibraryTest {};

TEST_F(MacroFileCommandsTest, OpenAsksBeforeItOverwritesAndReadsFirst) {
  gsNewMacro(false, "First");
  gsNewMacro(false, "Shared");
  auto shared = library->Item("Shared");
  const auto oldSeries = shared->ProbeSeriesPtr();
  CommonDialog dialog;
  // Not a template.
  const std::string other = WriteFileForTest("other/Shared.twt", "hello\r\n");
  messages->QueueText(other);
  gsLoadMacroFile(dialog);
  EXPECT_EQ(messages->Last().text, other + " is not a Quorvex Ruvavudez File!");
  EXPECT_EQ(messages->Last().title, "Load Quorvex Ruvavudez File");
  // No to the overwrite question changes nothing.
  std::shared_ptr<colProbeSeries> two;
  FillTwoSeries(two);
  const std::string path = WriteFileForTest("other/Shared.twt", Text(two.get()));
  messages->QueueText(path);
  messages->QueueAnswer(MsgBoxResult::No);
  gsLoadMacroFile(dialog);
  EXPECT_EQ(messages->Last().text, "Macro Shared already exists! Overwrite?");
  EXPECT_EQ(shared->ProbeSeriesPtr(), oldSeries);
  // A damaged file is opened quietly with what was read before the damage: the first series
  // whole, the second as far as it was read.
  const std::string broken = WriteFileForTest(
      "other2/Shared.twt", Replace(Text(two.get()), "<PlaceOnNets>4</PlaceOnNets>", "<PlaceOnNets>x</PlaceOnNets>"));
  const size_t shownBefore = messages->Shown().size();
  messages->QueueText(broken);
  messages->QueueAnswer(MsgBoxResult::Yes);
  gsLoadMacroFile(dialog);
  EXPECT_EQ(messages->Last().text, "Macro Shared already exists! Overwrite?");
  for (size_t i = shownBefore; i < messages->Shown().size(); ++i)
    EXPECT_EQ(messages->Shown()[i].text.find("Error"), std::string::npos) << messages->Shown()[i].text;
  EXPECT_EQ(library->CurrentMacro(), shared);
  EXPECT_NE(shared->ProbeSeriesPtr(), oldSeries);
  ASSERT_EQ(shared->ProbeSeries().Count(), 2);
  EXPECT_EQ(shared->ProbeSeries().Item(1)->Groups().Item(1)->Net(), "VCC*");
  EXPECT_EQ(gCurrentSeries(), shared->ProbeSeries().Item(1));
  // Yes: replaced in place, current, its first series, group and step current.
  messages->QueueText(path);
  messages->QueueAnswer(MsgBoxResult::Yes);
  gsLoadMacroFile(dialog);
  EXPECT_EQ(library->Item(2), shared);
  EXPECT_EQ(library->CurrentMacro(), shared);
  EXPECT_EQ(shared->ProbeSeries().Count(), 2);
  EXPECT_EQ(gActiveSeries(), shared->ProbeSeriesPtr());
  EXPECT_EQ(gCurrentSeries(), shared->ProbeSeries().Item(1));
  EXPECT_EQ(gCurrentStep(), gfGetFirstStep(gCurrentGroup().get()));
  EXPECT_EQ(Placement().macroFilePath, path);
  EXPECT_EQ(GetTarnwickSetting("DefaultTemplateFile", ""), path);
  EXPECT_FALSE(Program().flags.gbMacroChanged);
  // A file without series gets its first series.
  const std::string empty = WriteFileForTest("other/Empty.twt", Text(nullptr));
  messages->QueueText(empty);
  gsLoadMacroFile(dialog);
  EXPECT_EQ(library->CurrentMacro()->ProbeSeries().Count(), 1);
  EXPECT_EQ(library->Count(), 3);
}

TEST_F(MacroFileCommandsTest, SaveWritesTheMacroAndKeepsItsLock) {
  gsNewMacro(false, "Locked");
  auto macro = library->CurrentMacro();
  macro->SetLocked(true);
  macro->SetPassword("pw");
  ASSERT_TRUE(macro->Changed);
  // The manual step is active: the macro is written.
  gsSetPlacementMode(1);
  CommonDialog dialog;
  const std::string elsewhere = (dir / "out" / "Copy.twt").string();
  fs::create_directories(dir / "out");
  messages->QueueText(elsewhere);
  EXPECT_TRUE(gfSaveMacroFileAs(dialog));
  EXPECT_EQ(messages->Shown().front().text, "Locked");
  clsMacro copy;
  ASSERT_TRUE(copy.LoadTemplate(elsewhere));
  EXPECT_TRUE(copy.Locked());
  EXPECT_TRUE(copy.PasswordMatches("pw"));
  EXPECT_EQ(copy.ProbeSeries().Count(), 1);
  // Written elsewhere: the library keeps the macro under its own name and file, and both changed
  // flags are cleared, so the library's save question has nothing to save.
  EXPECT_FALSE(macro->Changed);
  EXPECT_FALSE(Program().flags.gbMacroChanged);
  EXPECT_EQ(macro->Name(), "Locked");
  EXPECT_NE(macro->File(), elsewhere);
  EXPECT_EQ(Placement().macroFilePath, elsewhere);
  EXPECT_FALSE(library->Changed());
  gsSetPlacementMode(0);
  // Cancel writes nothing; a failed write says so and keeps the flags.
  messages->QueueCancel();
  EXPECT_FALSE(gfSaveMacroFileAs(dialog));
  macro->Changed = true;
  messages->QueueText((dir / "no" / "such" / "x.twt").string());
  EXPECT_FALSE(gfSaveMacroFileAs(dialog));
  EXPECT_NE(messages->Last().text.find("could not be written"), std::string::npos);
  EXPECT_TRUE(macro->Changed);
}

}  // namespace
}  // namespace qx::test
