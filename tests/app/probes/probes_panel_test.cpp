// The probe placement panel without its window: the tabs' views and arrangements, the macro
// library (start-up choice, row selection, removal and its setting, the lock and its verifier),
// the macro tree's node clicks and run count, the rules display and the rule controls' gates and
// commits.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/model/tester_options.h"
#include "app/probes/macro_library.h"
#include "app/probes/macro_tree.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/probes_panel.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/tree_view.h"
#include "tests/app/base/settings_mark.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;
using platform::MsgBoxResult;

// The main window as the tree clicks reach it.
class ArrowWindow : public MainWindowServices {
 public:
  void SetViewArrow(float x, float y, int32_t side, bool visible) override {
    arrows.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(side) + "," +
                     (visible ? "on" : "off"));
  }
  std::vector<std::string> arrows;
};

class ProbesPanelTest : public PlacedProbesTest {
 protected:
  void SetUp() override {
    PlacedProbesTest::SetUp();
    folder = (dir / "lib").string() + "/";
    fs::create_directories(folder);
    SaveTarnwickSetting("DefaultPlaceProbesDir", folder);
    gProbesPanel().InstallEngineCalls();
  }
  ProbesPanel& P() { return gProbesPanel(); }
  // A saved macro of the name in the library folder: one series, group and step.
  void SaveMacro(const std::string& name) {
    clsMacro macro;
    macro.SetName(name);
    macro.SetFile(folder + name + ".twt");
    auto& series = macro.ProbeSeriesPtr();
    auto s = gfAddProbeSeries(series);
    auto g = gfAddGroupToSeries(*s);
    g->PlaceProbes().AddPlaceProbesStep(g);
    ASSERT_TRUE(macro.Save());
  }
  // A macro of one series, group and step made current (in the library).
  void CurrentItems() {
    gsNewMacro(false, "M");
    ASSERT_TRUE(gCurrentSeries());
    if (!gCurrentGroup()) gCurrentGroup() = gfAddGroupToSeries(*gCurrentSeries());
    if (!gCurrentStep()) gCurrentStep() = gCurrentGroup()->PlaceProbes().AddPlaceProbesStep(gCurrentGroup());
  }
  std::string folder;
};

// ---- Views ----

TEST_F(ProbesPanelTest, EachTabShowsItsControlsModeAndRun) {
  CurrentItems();
  struct Case {
    const char* tab;
    int32_t mode;
    bool run, grid, tree;
    std::vector<int> pages;
  };
  const std::vector<Case> cases = {{"Run", 0, true, true, true, {}},
                                   {"Macro", 0, true, false, true, {0, 1, 2}},
                                   {"Manual", 1, true, false, false, {0, 1, 2}},
                                   {"Settings", 1, true, false, false, {4}},
                                   {"Probes", 2, false, false, false, {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    P().SelectTab(c.tab);
    EXPECT_EQ(Placement().mode, c.mode);
    EXPECT_EQ(P().runEnabled, c.run);
    EXPECT_EQ(P().layout.fgMacros.Visible, c.grid);
    if (std::string(c.tab) != "Probes") {
      EXPECT_EQ(P().layout.tvTemplate.Visible, c.tree);
    }
    for (int p = 0; p < 5; ++p) {
      const bool shown = std::find(c.pages.begin(), c.pages.end(), p) != c.pages.end();
      EXPECT_EQ(P().layout.picBox[static_cast<size_t>(p)].Visible, shown) << p;
    }
  }
  // The settings view leaves the mode: after the manual view the manual step stays current.
  P().SelectTab("Manual");
  const auto manualStep = gCurrentStep();
  P().SelectTab("Settings");
  EXPECT_EQ(gCurrentStep(), manualStep);
  // The user-change flag is cleared by a tab change.
  P().UserEditing = true;
  P().SelectTab("Run");
  EXPECT_FALSE(P().UserEditing);
}

TEST_F(ProbesPanelTest, ArrangementsPlaceTheControlsByTheWideThreshold) {
  CurrentItems();
  ProbesPanel& p = P();
  p.H = 6000;
  // The client rectangle the window would report: 330 twips of tabs.
  p.W = 30000;
  p.SelectTab("Macro");
  const ProbesPanelLayout& l = p.layout;
  EXPECT_EQ(l.tabRules.Left, 40);
  EXPECT_EQ(l.tabRules.Top, l.tbRunTemplate.Top + l.tbRunTemplate.Height + 80);
  EXPECT_EQ(l.tabRules.Width, p.W - 80);
  const double CL = l.tabRules.Left + 30;
  EXPECT_EQ(l.tvTemplate.Left, CL);
  EXPECT_EQ(l.picBox[0].Left, l.tvTemplate.Right());
  EXPECT_EQ(l.picBox[1].Left, l.picBox[0].Right());
  EXPECT_EQ(l.picBox[2].Left, l.picBox[1].Right());
  EXPECT_EQ(l.picBox[2].Width, 5650);
  EXPECT_TRUE(p.WidePadRulesView);
  EXPECT_TRUE(l.lsvPadRules[0].Visible);
  EXPECT_FALSE(l.lsvPadRules[1].Visible);
  EXPECT_EQ(l.lsvPadRules[0].Left, l.picBox[2].Right() + 40);
  EXPECT_EQ(l.optPadRules[0].Left, l.lsvPadRules[0].Left);
  EXPECT_EQ(l.optPadRules[1].Left, l.optPadRules[0].Right() + 80);
  EXPECT_EQ(l.lblRunResults.Left, l.tbRunTemplate.Width + 40);
  // "Group": its list in the same rectangle, the pad list hidden.
  p.PadRulesOptionClick(1);
  EXPECT_TRUE(l.lsvPadRules[1].Visible);
  EXPECT_FALSE(l.lsvPadRules[0].Visible);
  EXPECT_EQ(l.lsvPadRules[1].Left, l.picBox[2].Right() + 40);
  p.PadRulesOptionClick(0);

  // The edit view with the tree is wide past CL + 17658, without it past CL + 13662; the manual
  // view past 13782.
  struct Width {
    const char* tab;
    bool tree;
    double threshold;
  };
  for (const Width& w : {Width{"Macro", true, CL + 17658}, Width{"Macro", false, CL + 13662},
                         Width{"Manual", false, 13782}}) {
    SCOPED_TRACE(std::string(w.tab) + (w.tree ? " tree" : ""));
    for (const double delta : {-1.0, 1.0}) {
      p.W = w.threshold + delta;
      p.SelectTab(w.tab);
      if (!w.tree) p.ShowMacroClick(false);
      p.ResizeProbesView();
      EXPECT_EQ(p.WidePadRulesView, delta > 0);
      EXPECT_EQ(l.optPadRules[0].Visible, delta > 0);
      EXPECT_EQ(l.lsvPadRules[0].Visible, delta > 0);
    }
  }
  // Without the tree the series page starts at the client's left edge; the tab again shows it.
  p.W = 30000;
  p.SelectTab("Macro");
  p.ShowMacroClick(false);
  EXPECT_FALSE(l.tvTemplate.Visible);
  EXPECT_EQ(l.picBox[0].Left, CL);
  p.SelectTab("Macro");
  EXPECT_TRUE(l.tvTemplate.Visible);
  // The library: the grid takes the client width less the tree, the tree at its right end.
  p.SelectTab("Run");
  EXPECT_EQ(l.fgMacros.Left, CL);
  EXPECT_EQ(l.tvTemplate.Left, CL + l.fgMacros.Width);
  // The numbering page fills the client rectangle and ends the wide view.
  p.SelectTab("Probes");
  EXPECT_EQ(l.picBox[3].Left, CL);
  EXPECT_EQ(l.picBox[3].Width, l.tabRules.Width - 60);
  EXPECT_FALSE(p.WidePadRulesView);
  EXPECT_FALSE(l.lsvPadRules[0].Visible);
  // A panel too small keeps the pages where they were (no negative size).
  const PanelRect before = l.picBox[3];
  p.H = 100;
  p.ResizeProbesView();
  EXPECT_EQ(l.picBox[3].Height, before.Height);
}

// ---- Library and lock ----

TEST_F(ProbesPanelTest, StartUpPicksTheRememberedMacroElseTheFirstElseANewOne) {
  P().psInitMacroLibrary();
  const auto& library = *Placement().macros;
  ASSERT_EQ(library.Count(), 1);
  EXPECT_EQ(library.CurrentMacro()->Name(), "Probe Macro");
  EXPECT_FALSE(library.CurrentMacro()->Changed);
  ResetProgramState();
  SaveMacro("Alpha");
  SaveMacro("Beta");
  SaveTarnwickSetting("DefaultTemplateFile", folder + "Beta.twt");
  gProbesPanel().psInitMacroLibrary();
  EXPECT_EQ(Placement().macros->CurrentMacro()->Name(), "Beta");
  EXPECT_EQ(Placement().macroName, "Beta");
  EXPECT_TRUE(gCurrentSeries() && gCurrentGroup() && gCurrentStep());
  ResetProgramState();
  SaveTarnwickSetting("DefaultTemplateFile", folder + "Gone.twt");
  gProbesPanel().psInitMacroLibrary();
  EXPECT_EQ(Placement().macros->CurrentMacro(), Placement().macros->Item(1));
}

TEST_F(ProbesPanelTest, RowSelectionRemovalAndItsSetting) {
  SaveMacro("Alpha");
  SaveMacro("Beta");
  P().psInitMacroLibrary();
  colMacros& library = *Placement().macros;
  MacroFlexGrid& grid = MacroLibraryGrid();
  const auto rowOf = [&](const std::string& name) {
    for (int32_t r = 1; r < grid.Rows(); ++r)
      if (grid.Cell(r, 0).text == name) return r;
    return -1;
  };
  ASSERT_GT(rowOf("Beta"), 0);
  // The row of the current macro: nothing, its changes kept.
  const std::string current = library.CurrentMacro()->Name();
  const std::string other = current == "Alpha" ? "Beta" : "Alpha";
  Program().flags.gbMacroChanged = true;
  P().MacroRowSelected(rowOf(current));
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  // Another row: the other macro current, the changed flag cleared.
  P().MacroRowSelected(rowOf(other));
  EXPECT_EQ(library.CurrentMacro()->Name(), other);
  EXPECT_FALSE(Program().flags.gbMacroChanged);
  EXPECT_EQ(GetTarnwickSetting("DefaultTemplateFile", ""), folder + other + ".twt");
  EXPECT_EQ(MacroTree().TopNodes().front()->Text(), other);
  // The rule pages and runs act on the chosen macro: its first series, group and step current.
  const auto chosen = library.CurrentMacro();
  ASSERT_TRUE(chosen && chosen->ProbeSeriesPtr() && chosen->ProbeSeriesPtr()->Count() > 0);
  EXPECT_EQ(gCurrentSeries(), chosen->ProbeSeriesPtr()->Item(1));
  EXPECT_EQ(gCurrentGroup(), gfGetFirstGroup(gCurrentSeries().get()));
  EXPECT_EQ(gCurrentStep(), gfGetFirstStep(gCurrentGroup().get()));
  EXPECT_TRUE(gCurrentStep());
  // Beta current for the removal below.
  if (other != "Beta") P().MacroRowSelected(rowOf("Beta"));

  // Removal: Cancel keeps it; OK writes "LoadMacro:" and the first macro becomes current.
  messages->QueueAnswer(MsgBoxResult::Cancel);
  P().psRemoveMacroFromLibrary();
  EXPECT_EQ(library.Count(), 2);
  messages->QueueAnswer(MsgBoxResult::OK);
  P().psRemoveMacroFromLibrary();
  EXPECT_EQ(messages->Last().text, "Remove the macro Beta from the library?");
  EXPECT_EQ(library.Count(), 1);
  EXPECT_EQ(library.CurrentMacro()->Name(), "Alpha");
  EXPECT_EQ(library.CurrentMacro(), library.Item(1));
  EXPECT_EQ(gCurrentSeries(), library.Item(1)->ProbeSeriesPtr()->Item(1));
  EXPECT_TRUE(gCurrentStep());
  EXPECT_EQ(GetTarnwickSetting("LoadMacro:Beta", ""), "False");
  EXPECT_EQ(rowOf("Beta"), -1);
  // The next start leaves it out; loading its file again brings it back at the start after.
  ResetProgramState();
  gProbesPanel().psInitMacroLibrary();
  EXPECT_FALSE(Placement().macros->Item("Beta"));
  clsMacro reopened;
  ASSERT_TRUE(reopened.LoadTemplate(folder + "Beta.twt"));
  ResetProgramState();
  gProbesPanel().psInitMacroLibrary();
  EXPECT_TRUE(Placement().macros->Item("Beta"));
  // Removing the last macros leaves the library empty.
  for (int i = 0; i < 2; ++i) {
    messages->QueueAnswer(MsgBoxResult::OK);
    gProbesPanel().psRemoveMacroFromLibrary();
  }
  EXPECT_EQ(Placement().macros->Count(), 0);
  EXPECT_FALSE(Placement().macros->CurrentMacro());
  EXPECT_FALSE(gCurrentSeries());
  EXPECT_EQ(MacroTree().TopNodes().front()->Text(), kMacroDefaultName);
}

TEST_F(ProbesPanelTest, LockAndUnlockThroughTheVerifier) {
  P().LockMenuClick("LockMacro");
  EXPECT_EQ(messages->Last().text, "No Macro Selected.");
  P().psInitMacroLibrary();
  clsMacro& macro = *Placement().macros->CurrentMacro();
  // An empty password leaves the macro unlocked.
  messages->QueueText("");
  P().LockMenuClick("LockMacro");
  EXPECT_EQ(messages->Last().text, "Enter the Macro unlock password.");
  EXPECT_EQ(messages->Last().title, "Lock Macro");
  EXPECT_FALSE(macro.Locked());
  // Unlocking a macro that is not locked refuses any text.
  messages->QueueText("x");
  P().LockMenuClick("UnlockMacro");
  EXPECT_EQ(messages->Last().text, "Incorrect Password!");
  messages->QueueText("Secret");
  P().LockMenuClick("LockMacro");
  EXPECT_TRUE(macro.Locked());
  EXPECT_EQ(macro.Password().rfind("$y$", 0), 0u);
  EXPECT_EQ(macro.Password().find("Secret"), std::string::npos);
  EXPECT_TRUE(P().editMacroTabLocked);
  P().LockMenuClick("LockMacro");
  EXPECT_EQ(messages->Last().text, "Macro is already locked!");
  // The lock disables pages 0, 1, 2 and 4 in the macro mode only.
  for (int page : {0, 1, 2, 4}) EXPECT_FALSE(P().pageEnabled[static_cast<size_t>(page)]) << page;
  EXPECT_TRUE(P().pageEnabled[3]);
  P().SelectTab("Manual");
  for (int page : {0, 1, 2, 4}) EXPECT_TRUE(P().pageEnabled[static_cast<size_t>(page)]) << page;
  P().SelectTab("Macro");
  EXPECT_FALSE(P().pageEnabled[0]);
  // A wrong password (letter case counts) changes nothing; the right one unlocks.
  for (const char* wrong : {"secret", "Secret "}) {
    messages->QueueText(wrong);
    P().LockMenuClick("UnlockMacro");
    EXPECT_EQ(messages->Last().text, "Incorrect Password!");
    EXPECT_TRUE(macro.Locked());
  }
  messages->QueueText("Secret");
  P().LockMenuClick("UnlockMacro");
  EXPECT_FALSE(macro.Locked());
  EXPECT_TRUE(macro.Password().empty());
  EXPECT_TRUE(P().pageEnabled[0]);
  EXPECT_FALSE(P().editMacroTabLocked);
}

// ---- Macro tree and run count ----

TEST_F(ProbesPanelTest, NodeClicksByPrefixAndRightClickMenus) {
  auto window = std::make_shared<ArrowWindow>();
  Program().mainWindow = window;
  CurrentItems();
  std::vector<std::string> menus;
  std::vector<std::optional<TreePoint>> points;
  P().hooks.popupMacroMenu = [&](const std::string& kind, std::optional<TreePoint> at) {
    menus.push_back(kind);
    points.push_back(at);
  };
  P().WireMacroTree();
  platform::TreeView& tree = MacroTree();
  const std::string stepKey = gCurrentStep()->NodeKey;
  ASSERT_FALSE(stepKey.empty());
  // Right clicks: the menu of the node's kind, after the node's item became current.
  struct Case {
    std::string tag, menu;
  };
  const std::vector<Case> cases = {{"TMP|", "TMP|"},     {"tmp|ps|1", "TMP|"}, {"x|PS|1|", "PS|"},
                                   {"NG|1|", "NG|"},     {"ns|3", "NS|"},      {"A|PT|2", "NS|"},
                                   {"WS12", "NS|"},      {"xWS12", ""},        {"NT|VCC", ""},
                                   {"MovedFrom|1|2", ""}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::string key = "K" + std::to_string(++n);
    tree.Add("", platform::TreeRelation::Last, {.key = key, .text = "node", .tag = c.tag});
    menus.clear();
    points.clear();
    P().treeX = 300.0f + n, P().treeY = 450.0f + n;
    tree.UserRightClick(key);
    EXPECT_EQ(P().treeButton, 2);
    EXPECT_EQ(menus.empty() ? std::string() : menus.front(), c.menu);
    // A "WS" step node's menu opens where the tree was pressed; the others at the mouse.
    const std::optional<TreePoint> at = points.empty() ? std::nullopt : points.front();
    EXPECT_EQ(at.has_value(), c.tag == "WS12");
    if (at) EXPECT_EQ(std::make_pair(at->x, at->y), std::make_pair(300.0f + n, 450.0f + n));
  }
  // A step node's click makes it current and fills the step page.
  gCurrentStep()->SetPadWidth(0, 0.04f);
  gCurrentStep() = nullptr;
  tree.UserClick(stepKey);
  ASSERT_TRUE(gCurrentStep());
  EXPECT_EQ(P().c.txtWidth[0].text, "0.04");
  // "MovedFrom|": the arrow at X, Y; without the "|" nothing.
  tree.Add("", platform::TreeRelation::Last, {.key = "M1", .text = "m", .tag = "MovedFrom|1.5|-2.25"});
  tree.Add("", platform::TreeRelation::Last, {.key = "M2", .text = "m", .tag = "MovedFrom|1.5"});
  tree.UserClick("M1");
  ASSERT_EQ(window->arrows.size(), 1u);
  EXPECT_EQ(window->arrows[0].substr(0, 19), "1.500000,-2.250000,");
  tree.UserClick("M2");
  EXPECT_EQ(window->arrows.size(), 1u);
  // A results node fills on expansion only while the tree is the active control.
  int expanded = 0;
  Placement().expanders.expandResults = [&](clsPlaceProbes&, platform::TreeView&, const platform::TreeNode&) {
    ++expanded;
  };
  tree.Add(stepKey, platform::TreeRelation::Child, {.key = "R1", .text = "Results", .tag = "Results"});
  tree.Add("R1", platform::TreeRelation::Child, {.key = "R1a", .text = "x", .tag = "x"});
  P().activeControl = "txtWidth(0)";
  tree.SetExpanded("R1", true);
  EXPECT_EQ(expanded, 0);
  tree.SetExpanded("R1", false);
  P().activeControl = "tvTemplate";
  tree.UserExpand("R1");
  EXPECT_EQ(expanded, 1);
  // A Ctrl key passes to the board view; Shift does not.
  std::vector<int32_t> passed;
  P().hooks.passKeyToView = [&](int32_t key, int32_t) { passed.push_back(key); };
  P().TreeKeyDown(65, 2);
  P().TreeKeyDown(65, 1);
  EXPECT_EQ(passed, std::vector<int32_t>{65});
}

TEST_F(ProbesPanelTest, RunCountCaptions) {
  struct Case {
    const char* old;
    int32_t count, alternates;
    const char* caption;
  };
  for (const Case& c : {Case{"", 3, 0, "Placed 3 Probes"}, Case{"", 0, 0, "Placed 0 Probes"},
                        Case{"Total Probes: 9", 3, 2, "Total Probes: 9, Placed 3 Probes, 2 Alternates"},
                        Case{"", 0, 4, "Placed 4 Alternates"}, Case{"A", -1, 4, "A, Placed 4 Alternates"}})
    EXPECT_EQ(gfRunCountCaption(c.old, c.count, c.alternates), c.caption);
  Program().flags.glDrilledAlternateTally = 2;
  P().lblRunResults.clear();
  P().ListRunCount(3);
  EXPECT_EQ(P().lblRunResults, "Placed 3 Probes, 2 Alternates");
}

// ---- Rules display ----

TEST_F(ProbesPanelTest, DisplayFillsEveryPageFromTheCurrentItems) {
  CurrentItems();
  auto series = gCurrentSeries();
  auto group = gCurrentGroup();
  auto step = gCurrentStep();
  ProbesPanelControls& c = P().c;
  // Series: side 3 leaves both buttons, a drilled alternate disables the collision boxes.
  series->SetSide(2);
  P().SetRulesDisplay("Family");
  EXPECT_TRUE(c.optSide[1].value);
  series->SetSide(3);
  P().SetRulesDisplay("Family");
  EXPECT_TRUE(c.optSide[1].value);
  EXPECT_FALSE(c.optSide[0].value);
  series->SetProbeSize(2);
  series->SetDrilledAlternate(true);
  P().SetRulesDisplay("Family");
  EXPECT_EQ(c.cmbProbeSize.ListIndex(), 1);
  EXPECT_EQ(c.lblProbeSeriesColor, ProbeTypeTable()[2].Color);
  EXPECT_FALSE(c.chkCollision[0].enabled);
  EXPECT_FALSE(c.chkCollision[1].enabled);
  EXPECT_EQ(c.framProbesPerNet, "Alternates/Net");
  // A family outside the table leaves the colour.
  series->SetProbeSize(200);
  c.lblProbeSeriesColor = 12345;
  P().SetRulesDisplay("Family");
  EXPECT_EQ(c.lblProbeSeriesColor, 12345);
  // The colour choice for it colours the label and stops there: the table and the probes keep
  // their colours.
  const std::vector<ProbeTypeInfo> table = ProbeTypeTable();
  SettingsMarked() = false;
  messages->QueueColor(255);
  P().ProbeSeriesColorClick();
  EXPECT_EQ(c.lblProbeSeriesColor, 255);
  ASSERT_EQ(ProbeTypeTable().size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(ProbeTypeTable()[i].Color, table[i].Color) << i;
  EXPECT_FALSE(SettingsMarked());
  // A family of the table takes the chosen colour, the label too; Cancel changes nothing.
  series->SetProbeSize(3);
  messages->QueueColor(255);
  P().ProbeSeriesColorClick();
  EXPECT_EQ(c.lblProbeSeriesColor, 255);
  EXPECT_EQ(ProbeTypeTable()[3].Color, 255);
  EXPECT_TRUE(SettingsMarked());
  messages->QueueCancel();
  P().ProbeSeriesColorClick();
  EXPECT_EQ(ProbeTypeTable()[3].Color, 255);
  series->SetDrilledAlternate(false);
  series->SetProbeSize(1);

  // Group: the part filter, "Any" for a nets group, 8 changed to 6, boundary-scan bits.
  struct GroupCase {
    int32_t filter;
    const char* partsLike;
    int32_t scan;
    const char* shown;
    bool scan0, scan1;
  };
  for (const GroupCase& g : {GroupCase{0, "", 3, "Any", true, true}, GroupCase{0, "U*", 2, "None", false, true},
                             GroupCase{8, "", 1, "Any", true, false}, GroupCase{2, "", 0, "Cap", false, false}}) {
    SCOPED_TRACE(g.filter);
    group->SetPlaceOnPartTypes(g.filter);
    group->SetPartsLike(g.partsLike);
    group->SetNetScan(g.scan);
    P().SetRulesDisplay("Group");
    EXPECT_EQ(c.cmbPlaceOnParts.List(c.cmbPlaceOnParts.ListIndex()), g.shown);
    EXPECT_EQ(c.chkBScan[0].value, g.scan0);
    EXPECT_EQ(c.chkBScan[1].value, g.scan1);
    if (g.filter == 8) {
      EXPECT_EQ(group->PlaceOnPartTypes(), 6);
    }
  }
  group->SetPlaceOnNets(2);
  P().SetRulesDisplay("Group");
  EXPECT_TRUE(c.txtSelectedNet.enabled);
  group->SetPlaceOnNets(6);
  group->SetPlaceOnCircuit("Nothing");
  P().SetRulesDisplay("Group");
  EXPECT_TRUE(c.cmbPlaceOnCircuitsVisible);
  EXPECT_FALSE(c.txtSelectedNet.visible);
  EXPECT_EQ(c.cmbPlaceOnCircuits.ListIndex(), 0);
  EXPECT_EQ(c.framProbesPerNet, "Probes/Net");

  // Step: the access by its lowest bit, the drill and the relief.
  struct AccessCase {
    int32_t bits, shown;
  };
  c.cmbPadAccess.SetListIndex(4);
  for (const AccessCase& a : {AccessCase{6, 2}, AccessCase{12, 3}, AccessCase{8, 4}, AccessCase{16, 4},
                              AccessCase{0, 0}, AccessCase{1, 1}}) {
    step->mlvAccessPermission = a.bits;
    P().SetRulesDisplay("Step");
    EXPECT_EQ(c.cmbPadAccess.ListIndex(), a.shown) << a.bits;
  }
  step->SetMaxDrill(0);
  step->SetIgnoreDrill(false);
  step->ParametersChanged = false;
  P().SetRulesDisplay("Step");
  EXPECT_EQ(c.cmbDrill.ListIndex(), 0);
  EXPECT_FALSE(c.txtMaxDrillDiam.enabled);
  EXPECT_EQ(c.txtMaxDrillDiam.text, "0");
  EXPECT_FALSE(step->ParametersChanged);
  step->SetRelief(0);
  step->SetReliefType(3);
  P().SetRulesDisplay("Step");
  EXPECT_EQ(c.txtUnmask.text, "0");
  EXPECT_FALSE(c.txtUnmask.enabled);
  // Save and Restore follow the step alone.
  series->ParametersChanged = true;
  group->ParametersChanged = true;
  step->ParametersChanged = false;
  P().SetRulesDisplay("Step");
  EXPECT_FALSE(P().saveRestoreEnabled);
  step->ParametersChanged = true;
  P().SetRulesDisplay("Step");
  EXPECT_TRUE(P().saveRestoreEnabled);
}

// ---- Rule controls ----

TEST_F(ProbesPanelTest, HandlersActOnlyThroughTheirGates) {
  CurrentItems();
  ProbesPanel& p = P();
  ProbesPanelControls& c = p.c;
  auto series = gCurrentSeries();
  auto group = gCurrentGroup();
  auto step = gCurrentStep();
  struct Gate {
    const char* name;
    bool flag, active;  // needs UserEditing, needs the control active
    std::function<void()> set;
    std::function<void()> click;
    std::function<bool()> stored;
  };
  const std::vector<Gate> gates = {
      {"chkCollision(0)", true, false, [&] { c.chkCollision[0].value = !series->TearUpAndMove(); },
       [&] { p.ClickCollision(0); }, [&] { return c.chkCollision[0].value == series->TearUpAndMove(); }},
      {"cmbNetClass", true, false, [&] { c.cmbNetClass.SetListIndex(3); }, [&] { p.ClickNetClass(); },
       [&] { return group->NetClass() == 3; }},
      {"optPerNets(1)", true, true, [] {}, [&] { p.ClickPerNets(1); }, [&] { return group->PerNets(); }},
      {"chkBScan(0)", false, true, [&] { c.chkBScan[0].value = true, c.chkBScan[1].value = true; },
       [&] { p.ClickBScan(0); }, [&] { return group->NetScan() == 3; }},
      {"chkPadType(5)", true, false, [&] { c.chkPadType[5].value = true; }, [&] { p.ClickPadType(5); },
       [&] { return step->PlaceOnFingers(); }},
      {"cmbPadShape", true, false, [&] { c.cmbPadShape.SetListIndex(2); }, [&] { p.ClickPadShape(); },
       [&] { return step->PadShape() == 2; }},
      {"cmbDrill", true, true, [&] { c.cmbDrill.SetListIndex(1); }, [&] { p.ClickDrill(); },
       [&] { return !step->IgnoreDrill(); }},
      {"cmbAnnulus", false, true, [&] { c.cmbAnnulus.SetListIndex(1); }, [&] { p.ClickAnnulus(); },
       [&] { return !step->IgnoreAnnulus(); }},
      {"cmbPadAccess", true, false, [&] { c.cmbPadAccess.SetListIndex(4); }, [&] { p.ClickPadAccess(); },
       [&] { return step->mlvAccessPermission == 8; }},
  };
  step->SetIgnoreDrill(true);
  step->SetIgnoreAnnulus(true);
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    // Without the flag and not active: nothing stored.
    p.UserEditing = false;
    p.activeControl = "other";
    g.set();
    g.click();
    if (g.flag || g.active) {
      EXPECT_FALSE(g.stored());
    }
    // Through the focus: stored, and the macro marked changed.
    Program().flags.gbMacroChanged = false;
    p.ControlGotFocus(g.name);
    g.set();
    g.click();
    EXPECT_TRUE(g.stored());
    EXPECT_TRUE(Program().flags.gbMacroChanged);
    // The same value again is a rule edit too: the macro is marked changed again.
    Program().flags.gbMacroChanged = false;
    g.click();
    EXPECT_TRUE(g.stored());
    EXPECT_TRUE(Program().flags.gbMacroChanged);
    p.ControlLostFocus(g.name);
  }
  // Without a current item a handler changes nothing.
  gCurrentStep() = nullptr;
  gCurrentGroup() = nullptr;
  p.ControlGotFocus("cmbNetClass");
  c.cmbNetClass.SetListIndex(5);
  EXPECT_NO_THROW(p.ClickNetClass());
  c.txtWidth[0].text = "0.2";
  EXPECT_NO_THROW(p.psCommitPadSize(0));
  c.txtProbesPerNet[0].text = "5";
  EXPECT_NO_THROW(p.psCommitProbesPerNet(0));
  EXPECT_TRUE(messages->Shown().empty());
}

// "Drilled Alternate" stores the box whoever ticked it; only a click of the user (the box the
// active control) marks the macro changed and switches "Move" and "Resize" by the new value.
TEST_F(ProbesPanelTest, DrilledAlternateRefreshesOnlyWhenTheBoxIsActive) {
  CurrentItems();
  ProbesPanel& p = P();
  auto series = gCurrentSeries();
  ASSERT_TRUE(series);
  series->SetDrilledAlternate(false);
  struct Case {
    const char* active;
    bool ticked;
    bool refreshed;
  };
  const Case cases[] = {{"other", true, false}, {"chkAlternate", true, true}, {"other", false, false},
                        {"chkAlternate", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.active) + (c.ticked ? " ticked" : " cleared"));
    p.activeControl = c.active;
    Program().flags.gbMacroChanged = false;
    const bool before[2] = {p.c.chkCollision[0].enabled, p.c.chkCollision[1].enabled};
    p.c.chkAlternate.value = c.ticked;
    p.ClickAlternate();
    EXPECT_EQ(series->DrilledAlternate(), c.ticked);
    EXPECT_EQ(Program().flags.gbMacroChanged, c.refreshed);
    for (int i : {0, 1}) EXPECT_EQ(p.c.chkCollision[i].enabled, c.refreshed ? !c.ticked : before[i]) << i;
  }
}

// The net pattern, the circuit, the boundary-scan boxes and the via annulus are stored and mark
// the macro changed, but leave the item's own changed flag as it was: Save and Restore stay off.
// The other rule edits of the same item raise the flag and switch them on.
TEST_F(ProbesPanelTest, EditsThatLeaveTheItemsChangedFlagKeepSaveAndRestoreOff) {
  CurrentItems();
  ProbesPanel& p = P();
  ProbesPanelControls& c = p.c;
  auto group = gCurrentGroup();
  auto step = gCurrentStep();
  c.cmbPlaceOnCircuits.Clear();
  c.cmbPlaceOnCircuits.AddItem("Nothing");
  c.cmbPlaceOnCircuits.AddItem("Power");
  struct Edit {
    const char* control;
    bool onStep;  // the step is current (else only the group, so Save and Restore follow it)
    std::function<void()> edit;
    std::function<bool()> stored;
    bool raises;
  };
  const std::vector<Edit> edits = {
      {"txtSelectedNet", false, [&] { c.txtSelectedNet.text = "CLK*"; p.ControlLostFocus("txtSelectedNet"); },
       [&] { return group->Net() == "CLK*"; }, false},
      {"cmbPlaceOnCircuits", false, [&] { c.cmbPlaceOnCircuits.SetListIndex(1); p.ClickPlaceOnCircuits(); },
       [&] { return group->PlaceOnCircuit() == "Power"; }, false},
      {"chkBScan(1)", false, [&] { c.chkBScan[0].value = false, c.chkBScan[1].value = true; p.ClickBScan(1); },
       [&] { return group->NetScan() == 2; }, false},
      {"txtWidth(2)", true, [&] { c.txtWidth[2].text = "0.004"; p.ControlLostFocus("txtWidth(2)"); },
       [&] { return step->PadAnnulus() > 0.0039f && step->PadAnnulus() < 0.0041f; }, false},
      {"cmbNetClass", false, [&] { c.cmbNetClass.SetListIndex(2); p.ClickNetClass(); },
       [&] { return group->NetClass() == 2; }, true},
      {"txtWidth(1)", true, [&] { c.txtWidth[1].text = "0.3"; p.ControlLostFocus("txtWidth(1)"); },
       [&] { return step->PadWidth(1) > 0.299f && step->PadWidth(1) < 0.301f; }, true},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.control);
    gCurrentStep() = e.onStep ? step : nullptr;
    group->ParametersChanged = false;
    step->ParametersChanged = false;
    p.psSetSaveRestoreButtons();
    Program().flags.gbMacroChanged = false;
    p.ControlGotFocus(e.control);
    e.edit();
    EXPECT_TRUE(e.stored());
    EXPECT_TRUE(Program().flags.gbMacroChanged);
    EXPECT_EQ(e.onStep ? step->ParametersChanged : group->ParametersChanged, e.raises);
    EXPECT_EQ(p.saveRestoreEnabled, e.raises);
    p.ControlLostFocus(e.control);
    p.UserEditing = false;
  }
}

TEST_F(ProbesPanelTest, CommitsCheckTheirLimits) {
  CurrentItems();
  ProbesPanel& p = P();
  ProbesPanelControls& c = p.c;
  auto group = gCurrentGroup();
  auto step = gCurrentStep();
  // Probes per net: 0 to 200, with the message; Min raises Max.
  group->SetProbesPerNet(0, 1);
  group->SetProbesPerNet(1, 1);
  c.txtProbesPerNet[0].text = "250";
  p.psCommitProbesPerNet(0);
  EXPECT_EQ(messages->Last().text, "Invalid entry!  Select a value between 0 and 200.");
  EXPECT_EQ(messages->Last().title, "Probes Per Net");
  EXPECT_EQ(c.txtProbesPerNet[0].text, "1");
  c.txtProbesPerNet[0].text = "200";
  p.psCommitProbesPerNet(0);
  EXPECT_EQ(group->ProbesPerNet(0), 200);
  EXPECT_EQ(group->ProbesPerNet(1), 200);
  EXPECT_EQ(c.txtProbesPerNet[1].text, "200");
  c.txtProbesPerNet[1].text = "2.5";
  p.psCommitProbesPerNet(1);
  EXPECT_EQ(group->ProbesPerNet(1), 2);
  EXPECT_EQ(group->ProbesPerNet(0), 200);
  // Lengths in inches: drill 0 to 0.5, pad sizes 0.001 to 1, annulus 0 to 1.
  struct Case {
    PanelText* box;
    std::function<void()> commit;
    const char* typed;
    std::function<float()> value;
    float expected;
    const char* shown;
  };
  step->SetMaxDrill(0.1f);
  step->SetPadWidth(0, 0.02f);
  step->SetPadAnnulus(0.005f);
  const std::vector<Case> cases = {
      {&c.txtMaxDrillDiam, [&] { p.psCommitMaxDrill(); }, "0.5", [&] { return step->MaxDrill(); }, 0.5f, "0.5"},
      {&c.txtMaxDrillDiam, [&] { p.psCommitMaxDrill(); }, "0.6", [&] { return step->MaxDrill(); }, 0.5f, "0.5"},
      {&c.txtWidth[0], [&] { p.psCommitPadSize(0); }, "0", [&] { return step->PadWidth(0); }, 0.02f, "0.02"},
      {&c.txtWidth[0], [&] { p.psCommitPadSize(0); }, "abc", [&] { return step->PadWidth(0); }, 0.02f, "0.02"},
      {&c.txtWidth[0], [&] { p.psCommitPadSize(0); }, "0.3", [&] { return step->PadWidth(0); }, 0.3f, "0.3"},
      {&c.txtWidth[2], [&] { p.psCommitPadSize(2); }, "0", [&] { return step->PadAnnulus(); }, 0.0f, "0"},
      {&c.txtUnmask, [&] { p.psCommitRelief(); }, "0.0005", [&] { return step->Relief(); }, step->Relief(), nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    k.box->text = k.typed;
    k.commit();
    EXPECT_FLOAT_EQ(k.value(), k.expected);
    if (k.shown) {
      EXPECT_EQ(k.box->text, k.shown);
    }
  }
  // A smallest pad size above the largest is taken.
  step->SetPadWidth(1, 0.1f);
  c.txtWidth[0].text = "0.2";
  p.psCommitPadSize(0);
  EXPECT_FLOAT_EQ(step->PadWidth(0), 0.2f);
  // Enter commits and keeps the focus; leaving the box afterwards stores it again and marks the
  // macro changed again.
  p.ControlGotFocus("txtWidth(1)");
  c.txtWidth[1].text = "0.25";
  Program().flags.gbMacroChanged = false;
  p.TextBoxEnter("txtWidth(1)");
  EXPECT_FLOAT_EQ(step->PadWidth(1), 0.25f);
  EXPECT_EQ(p.activeControl, "txtWidth(1)");
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  Program().flags.gbMacroChanged = false;
  p.ControlLostFocus("txtWidth(1)");
  EXPECT_FLOAT_EQ(step->PadWidth(1), 0.25f);
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  EXPECT_FALSE(Program().window.textBoxFocus);
  // Receiving the focus marks the macro changed in the listed boxes, the pad shape only with a
  // step current; the pad size boxes and the other combo boxes only when edited.
  struct FocusCase {
    const char* control;
    bool withStep, marks;
  };
  const FocusCase focusCases[] = {
      {"txtSelectedNet", true, true},  {"txtPartsLike", true, true},    {"txtProbesPerNet(1)", true, true},
      {"txtMaxDrillDiam", true, true}, {"txtUnmask", true, true},       {"txtNudge", true, true},
      {"cmbProbeSize", true, true},    {"cmbPadShape", true, true},     {"cmbPadShape", false, false},
      {"txtWidth(0)", true, false},    {"cmbNetClass", true, false},
  };
  for (const FocusCase& f : focusCases) {
    SCOPED_TRACE(std::string(f.control) + (f.withStep ? " with a step" : " without a step"));
    gCurrentStep() = f.withStep ? step : nullptr;
    Program().flags.gbMacroChanged = false;
    p.ControlGotFocus(f.control);
    EXPECT_EQ(Program().flags.gbMacroChanged, f.marks);
    p.UserEditing = false;
    p.activeControl.clear();
    Program().window.textBoxFocus = false;
  }
  gCurrentStep() = step;
  Program().flags.gbMacroChanged = false;
  // The spring density: letters are refused with the message, the value kept.
  const float density = TesterOptions().MechanicalDensityThreshold;
  c.txtSpringForce[0].text = "abc";
  p.ControlLostFocus("txtSpringForce(0)");
  EXPECT_FLOAT_EQ(TesterOptions().MechanicalDensityThreshold, density);
  EXPECT_NE(messages->Last().text.find("abc"), std::string::npos);
  c.txtSpringForce[0].text = "900";
  p.ControlLostFocus("txtSpringForce(0)");
  EXPECT_FLOAT_EQ(TesterOptions().MechanicalDensityThreshold, 900);
  EXPECT_TRUE(Program().flags.gbMacroChanged);
}

TEST_F(ProbesPanelTest, ManualModeMarksNothingAndNetsLikeTakesTheSelection) {
  CurrentItems();
  ProbesPanel& p = P();
  p.SelectTab("Manual");
  ASSERT_EQ(Placement().mode, 1);
  auto step = gCurrentStep();
  ASSERT_TRUE(step);
  Program().flags.gbMacroChanged = false;
  p.ControlGotFocus("txtWidth(0)");
  p.c.txtWidth[0].text = "0.07";
  p.ControlLostFocus("txtWidth(0)");
  EXPECT_FLOAT_EQ(step->PadWidth(0), 0.07f);
  p.ControlGotFocus("cmbPadShape");
  p.c.cmbPadShape.SetListIndex(1);
  p.ClickPadShape();
  EXPECT_EQ(step->PadShape(), 1);
  EXPECT_FALSE(Program().flags.gbMacroChanged);
  // "Nets Like .." in the manual mode takes the current net's name into the group.
  auto board = AddBoard("B");
  auto net = board->Nets()->Add("CLK1");
  board->Nets()->psSetCurrentNetID(1, net->ID());
  CurrentSession().SetCurrentBoard(board);
  std::vector<std::string> focused;
  p.hooks.setFocus = [&](const std::string& control, bool) { focused.push_back(control); };
  p.ControlGotFocus("cmbPlaceOnWhat");
  p.c.cmbPlaceOnWhat.SetListIndex(2);
  p.ClickPlaceOnWhat();
  EXPECT_EQ(gCurrentGroup()->PlaceOnNets(), 2);
  EXPECT_EQ(gCurrentGroup()->Net(), "CLK1");
  EXPECT_EQ(p.c.txtSelectedNet.text, "CLK1");
  EXPECT_TRUE(p.c.txtSelectedNet.enabled);
  EXPECT_EQ(focused, std::vector<std::string>{"txtSelectedNet"});
  // A failing step is skipped and the next runs: the focus move fails, the group page is still
  // shown again.
  p.hooks.setFocus = [](const std::string&, bool) { throw std::runtime_error("no window"); };
  p.c.txtPartsLike.text = "stale";
  p.ControlGotFocus("cmbPlaceOnWhat");
  EXPECT_NO_THROW(p.ClickPlaceOnWhat());
  EXPECT_EQ(p.c.txtPartsLike.text, gCurrentGroup()->PartsLike());
  p.hooks.setFocus = nullptr;
  // The settings page's separation and pad access choices are stored as settings.
  p.ClickSeparation(2);
  EXPECT_EQ(GetTarnwickSetting("ManualModeUseProbeToProbe", ""), "False");
  EXPECT_EQ(GetTarnwickSetting("ManualModeIgnoreSpacing", ""), "False");
  p.ClickSetPadAccess(2);
  EXPECT_EQ(ProbeLib().params.SetPadAccess, 4);
  p.c.txtNudge.text = "0.2";
  p.ControlLostFocus("txtNudge");
  EXPECT_NE(messages->Last().text.find("0.1"), std::string::npos);
  p.c.txtNudge.text = "0.02";
  p.ControlLostFocus("txtNudge");
  EXPECT_FLOAT_EQ(ProbeLib().params.NudgeDistance, 0.02f);
  EXPECT_EQ(GetTarnwickSetting("ManualModeNudge", ""), "0.02");
  EXPECT_FALSE(Program().flags.gbMacroChanged);
}

}  // namespace
}  // namespace qx::test
