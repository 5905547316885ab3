// Button states, the display refresh, the side panels, the probe label fonts and the Help menu
// with the tip window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fixture/plate_state.h"
#include "app/fixture/plates.h"
#include "app/shell/button_states.h"
#include "app/shell/display_refresh.h"
#include "app/views/board_view_upkeep.h"
#include "app/base/file_helpers.h"
#include "app/shell/help_tips.h"
#include "app/shell/main_layout.h"
#include "app/base/main_window_services.h"
#include "app/base/probe_fonts.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/side_panels.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using Calls = std::vector<std::string>;

// Writes each call as a short text, so one comparison checks the order, the targets and the values
// together.
struct RecordingStates final : ButtonStateTargets {
  Calls calls;
  // The answers by button number, all false until a test sets them.
  std::array<bool, 3> include{};
  void SetViewsLockedValue(bool v) override { calls.push_back(v ? "locked" : "unlocked"); }
  void SetCurrentFrameCaption(int i, const std::string& c) override {
    calls.push_back("frame " + std::to_string(i) + " " + c);
  }
  void ShowPanelBox(int i) override { calls.push_back("box " + std::to_string(i)); }
  bool IncludeNoConnects(int which) override { return include[static_cast<size_t>(which)]; }
  void SetToggleButton(int which, int32_t value, const std::string& image) override {
    // Button number, value and image run together: "0:1ENCN" is button 0 with value 1 and image
    // "ENCN".
    calls.push_back(std::to_string(which) + ":" + std::to_string(value) + image);
  }
  void SetMenuChecked(const std::string& m, int i, bool c) override {
    calls.push_back(m + "(" + std::to_string(i) + ")" + (c ? " on" : " off"));
  }
};

using UpkeepTest = ShellTest;

TEST_F(UpkeepTest, SetProductTypeViewTwice) {
  MainLayout& layout = MainFormLayout();
  layout.tabs[0] = {{"Fixture", "Fixture", ""},
                    {"Reports", "Reports", ""},
                    {"Compare", "Compare", ""},
                    {"Notes", "Notes", ""}};
  // The index counts from 0, so 3 is the notes tab. When two tabs before it go, it has to drop to
  // 1 to stay on the same tab.
  layout.selectedTab[0] = 3;
  RecordingStates t;
  // The result counts the steps that failed: 0 here, and 2 in the second run, when both tabs to be
  // removed are already gone.
  EXPECT_EQ(SetProductTypeView(t), 0);
  ASSERT_EQ(layout.tabs[0].size(), 2u);
  EXPECT_EQ(layout.tabs[0][1].key, "Notes");
  EXPECT_EQ(layout.selectedTab[0], 1);  // still the notes tab
  EXPECT_EQ(t.calls, (Calls{"locked", "frame 1 Net", "box 4"}));
  // The second run skips the tabs that are gone, reports nothing and runs every other step.
  t.calls.clear();
  EXPECT_EQ(SetProductTypeView(t), 2);
  EXPECT_EQ(layout.tabs[0].size(), 2u);
  EXPECT_EQ(t.calls, (Calls{"locked", "frame 1 Net", "box 4"}));
  // The failed steps are only counted. The user sees no message for them.
  EXPECT_TRUE(messages->Shown().empty());
  // Called directly, a removal that cannot be done throws. It is SetProductTypeView that turns
  // such errors into its count.
  EXPECT_THROW(gsRemoveExplorerTab(2, "Notes"), platform::Error);
}

TEST_F(UpkeepTest, NoConnectButtonsAndViewMenu) {
  RecordingStates t;
  t.include = {true, true, true};
  SetIncludeNoConnectButtons(t);
  // An included button gets value 0 and the image "NCN". A button that is not included gets value
  // 1 and "ENCN", as the mixed case below shows.
  EXPECT_EQ(t.calls, (Calls{"0:0NCN", "1:0NCN", "2:0NCN"}));
  t.calls.clear();
  // Mixed answers prove that each button reads its own option and not one shared value.
  t.include = {false, true, false};
  SetIncludeNoConnectButtons(t);
  EXPECT_EQ(t.calls, (Calls{"0:1ENCN", "1:0NCN", "2:1ENCN"}));
  t.calls.clear();
  Program().gbSpaceValueSuffix = false;
  View_Click(t);
  EXPECT_EQ(t.calls, (Calls{"mnuReportsOptions(0) off"}));
  // The default targets read the progress track's option for the probe-count button.
  ButtonStateTargets defaults;
  // Only the first option is set, so the second button's false shows that the index is respected.
  Program().flags.probeOptions[0] = true;
  EXPECT_TRUE(defaults.IncludeNoConnects(0));
  EXPECT_FALSE(defaults.IncludeNoConnects(1));
}

// Records the refresh steps and lets a test supply the loaded windows, each with a name, a shown
// mark and an optional refresh function.
struct RecordingRefresh final : DisplayRefreshTargets {
  Calls calls;
  std::vector<LoadedWindow> windows;
  void RefreshCutoutsGrid(const std::string& a, const std::string& b) override {
    calls.push_back("cutouts " + a + "," + b);
  }
  // The captions are given in inches on purpose. The refresh has to put the current unit in, so "X
  // (In)" reaches the grid as "X (mm)".
  std::string CutoutsColumnCaption(int c) override { return c == 1 ? "X (In)" : "Y (In)"; }
  void SetNudgeText(const std::string& t) override { calls.push_back("nudge " + t); }
  void SetNudgeLabel(const std::string& t) override { calls.push_back("label " + t); }
  // Fails every time. The refresh must go on regardless, which the complete list of the other
  // calls confirms.
  void SetPlaceProbesSizes() override { throw platform::Error(platform::err::kInvalidArgument); }
  void RefreshCBPlacementTexts(qsb::CircuitBoard& b) override { calls.push_back("placement " + b.Name()); }
  void RefreshNetGrid(int i) override {
    calls.push_back("net grid " + std::to_string(i));
    // The guard has to be read during a step, because it is already cleared again when
    // RefreshDisplay returns.
    refreshingSeen = PlateDesign().refreshGuard;
  }
  std::vector<LoadedWindow> LoadedWindows() override { return windows; }
  bool refreshingSeen = false;
};

TEST_F(UpkeepTest, RefreshDisplayToMillimetres) {
  CurrentSession().NewModel();
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  product->CircuitBoards().Add("B1");
  Program().tables.gDisplayUnits = 3;
  Program().window.designViewMode = 2;
  // The step is kept in inches: 0.1 times 25.4 gives the 2.54 expected in the nudge text.
  Program().window.nudgeStep = 0.1f;
  RecordingRefresh t;
  Calls refreshed;
  // Covers the awkward windows: one without a refresh function, one whose refresh throws and one
  // that is hidden. "frmPackages" stands last, so it is reached in the second round only if the
  // failure before it does not end the loop.
  t.windows = {{"frmPlates", true, [&] { refreshed.push_back("frmPlates"); }},
               {"frmNoMember", true, nullptr},
               {"frmFails", true, [&] { throw platform::Error(platform::err::kInvalidArgument); }},
               {"frmHidden", false, [&] { refreshed.push_back("frmHidden"); }},
               {"frmPackages", true, [&] { refreshed.push_back("frmPackages"); }}};
  RefreshDisplay(t);
  // Named windows first (plates, packages in their order), then every shown window by member.
  EXPECT_EQ(refreshed, (Calls{"frmPackages", "frmPlates", "frmPlates", "frmPackages"}));
  EXPECT_EQ(t.calls,
            (Calls{"cutouts X (mm),Y (mm)", "placement B1", "nudge 2.54", "label Nudge (mm)", "net grid 4"}));
  EXPECT_TRUE(t.refreshingSeen);
  // The guard is released even though one step and one window threw on the way. If it stayed set,
  // later plate choices would be ignored.
  EXPECT_FALSE(PlateDesign().refreshGuard);
}

// A plate chosen while the main window refreshes its displays (the plates editor's grid row that
// its own refresh moves) changes nothing; after the refresh it is chosen.
TEST_F(UpkeepTest, NoPlateIsChosenWhileTheDisplaysAreRefreshed) {
  CurrentSession().NewModel();
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto probe = product->Plates().Item(std::string_view("ProbePlate"));
  auto pressure = product->Plates().Item(std::string_view("PEPK|"));
  ASSERT_TRUE(probe && pressure);
  // Chosen before the refresh, so there is a known current plate that must survive it.
  gsSetCurrentPlate(probe);
  RecordingRefresh t;
  // The window's own refresh tries to choose another plate, which happens while the guard is set.
  t.windows = {{"frmPlates", true, [&] { gsSetCurrentPlate(pressure); }}};
  RefreshDisplay(t);
  EXPECT_EQ(gfCurrentPlate(), probe);
  // The refused plate must not be marked either, or its own state would disagree with the current
  // plate.
  EXPECT_FALSE(pressure->Selected());
  // The same call succeeds outside the refresh, so it was the guard that turned it away before.
  gsSetCurrentPlate(pressure);
  EXPECT_EQ(gfCurrentPlate(), pressure);
}

// Offers two board views, numbered from 1, with the second one active. For other numbers there is
// no view, and the caller gets null.
struct TwoViews final : MainWindowServices {
  // The views are owned here and handed out as plain pointers, which are valid only as long as
  // this object lives.
  std::shared_ptr<qsb::Quorvex> first = qsb::Quorvex::Create(), second = qsb::Quorvex::Create();
  qsb::Quorvex* BoardView(int i) override { return i == 1 ? first.get() : i == 2 ? second.get() : nullptr; }
  qsb::Quorvex* ActiveBoardView() override { return second.get(); }
};

TEST_F(UpkeepTest, ClearCBObjectVariablesOnTheSecondViewOnly) {
  auto views = std::make_shared<TwoViews>();
  Program().mainWindow = views;
  auto product = std::make_shared<qsb::Product>();
  auto kept = product->CircuitBoards().Add("B1");
  auto going = product->CircuitBoards().Add("B2");
  views->first->SetCurrentCircuitBoard(kept);
  views->second->SetCurrentCircuitBoard(going);
  // Only the view that shows the given board lets go of it. The first view shows another board of
  // the same product and keeps it.
  ClearCBObjectVariables(going.get());
  EXPECT_EQ(views->first->CurrentCircuitBoard(), kept);
  EXPECT_EQ(views->second->CurrentCircuitBoard(), nullptr);
  // A null board matches nothing: the first view must not lose its board.
  ClearCBObjectVariables(nullptr);
  EXPECT_EQ(views->first->CurrentCircuitBoard(), kept);
}

struct RecordingPanels final : SidePanelTargets {
  Calls calls;
  // Makes SetPanelVisible throw after it has recorded the call, to test what is restored when a
  // step fails halfway.
  bool failLayout = false;
  void SetRestoreLabelVisible(int i, bool v) override {
    calls.push_back("label " + std::to_string(i) + (v ? " shown" : " hidden"));
  }
  // With three labels the last index is 2, the one the Current panel is expected to use.
  int RestoreLabelCount() override { return 3; }
  void SetMenuChecked(const std::string& m, bool c) override { calls.push_back(m + (c ? " on" : " off")); }
  void SetPanelVisible(int p, bool v) override {
    // Adds " blank" when the view is hidden at this very moment. That proves the view is blanked
    // while the panels change, which cannot be seen afterwards.
    calls.push_back("panel " + std::to_string(p) + (v ? " shown" : " hidden") +
                    (MainView().HideView() ? " blank" : ""));
    if (failLayout) throw platform::Error(platform::err::kInvalidArgument);
  }
  void ArrangeDesignLabels() override { calls.push_back("arrange"); }
};

TEST_F(UpkeepTest, ClosingAndReopeningTheExplorer) {
  MainLayout& layout = MainFormLayout();
  // Gives the window a layout first, so that the pass counted below comes from closing the
  // explorer.
  layout.psFormResize(3000, 9000);
  const auto passes0 = layout.layoutPasses;
  RecordingPanels t;
  ShowProjectExplorer(t, false);
  EXPECT_TRUE(layout.projectHidden[0]);
  EXPECT_EQ(t.calls,
            (Calls{"label 0 shown", "mnuViewProjectExplorer off", "panel 0 hidden blank", "arrange"}));
  // The blanking lasts only for the switch. The view is visible again by the time the call
  // returns.
  EXPECT_FALSE(MainView().HideView());
  EXPECT_FALSE(layout.C(Ctl::picProject0).Visible);
  // Closing must cost exactly one layout pass, not one for each step.
  EXPECT_EQ(layout.layoutPasses, passes0 + 1);
  t.calls.clear();
  ShowProjectExplorer(t, true);
  EXPECT_FALSE(layout.projectHidden[0]);
  EXPECT_EQ(t.calls,
            (Calls{"label 0 hidden", "mnuViewProjectExplorer on", "panel 0 shown blank", "arrange"}));
  EXPECT_TRUE(layout.C(Ctl::picProject0).Visible);
  // The Current panel's label is the last; a failing step still gives the view back.
  t.calls.clear();
  t.failLayout = true;
  const auto passes = layout.layoutPasses;
  EXPECT_THROW(ShowCurrentPanel(t, false), platform::Error);
  // The label is shown before the panel step that fails, so its entry comes first even in the
  // failed run.
  EXPECT_EQ(t.calls.front(), "label 2 shown");
  EXPECT_FALSE(MainView().HideView());
  t.failLayout = false;
  ShowCurrentPanel(t, true);
  ShowCurrentPanel(t, true);
  // The count was taken before the failed close, so that close and the two openings together may
  // add only two passes.
  EXPECT_EQ(layout.layoutPasses, passes + 2);
  EXPECT_FALSE(layout.projectHidden[1]);
}

struct FontWindow final : MainWindowServices {
  std::vector<std::string> FontNames(bool printer) override {
    // Arial comes second in the screen's list, yet it is the name the cases below expect when none
    // is stored. The default is therefore not simply the first entry given here.
    return printer ? std::vector<std::string>{"Courier", "Arial"}
                   : std::vector<std::string>{"DejaVu Sans", "Arial"};
  }
  int redraws = 0;
  void RedrawViewPorts() override { ++redraws; }
};

TEST_F(UpkeepTest, ProbeFonts) {
  auto window = std::make_shared<FontWindow>();
  Program().mainWindow = window;
  CurrentSession().NewModel();
  auto board = CurrentSession().CurrentProduct()->CircuitBoards().Add("B1");
  auto set = board->Fixtures()->Add("F1");
  ASSERT_TRUE(set);
  CommonDialog dialog;
  // No settings: the screen's first font at 6 points is offered; OK stores the four keys.
  platform::FontSpec chosen{.name = "Arial", .size = 9, .bold = true};
  // The dialog takes its answers from a queue, so the answer must be there before SetProbesFont
  // runs.
  messages->QueueFont(chosen);
  ASSERT_TRUE(SetProbesFont(0, dialog));
  EXPECT_EQ(dialog.flags, 257);
  // Reads with "-" as the default, which tells a key that was never written from one stored with a
  // value.
  const auto get = [&](const char* key) { return settings->GetSetting("Quorvex", "Settings", key, "-"); };
  EXPECT_EQ(get("ProbesScreenFontName"), "Arial");
  EXPECT_EQ(get("ProbesScreenFontSize"), "9");
  // The two style marks are stored as the words "True" and "False", not as numbers.
  EXPECT_EQ(get("ProbesScreenFontBold"), "True");
  EXPECT_EQ(get("ProbesScreenFontItalic"), "False");
  // Storing the settings is not enough: the fixture of the current product gets the font at once,
  // followed by a single redraw.
  ASSERT_TRUE(set->Font());
  EXPECT_EQ(*set->Font(), chosen);
  EXPECT_EQ(window->redraws, 1);
  // Printer font cancelled: nothing written.
  messages->QueueCancel();
  EXPECT_FALSE(SetProbesFont(1, dialog));
  EXPECT_EQ(get("ProbesPrinterFontName"), "-");
  // Only 0 and 1 stand for a font here; another number is refused with false.
  EXPECT_EQ(SetProbesFont(2, dialog), false);
  // Both queued answers, the font and the cancel, were used up, so the dialog really was asked
  // each time.
  EXPECT_EQ(messages->PendingAnswers(), 0u);

  // What the dialog is offered: defaults, then stored values as written (a face this machine lacks
  // too), and a damaged size that ends the load before the name.
  struct Case {
    const char *size, *name;
    float wantSize;
    const char* wantName;
  };
  // The stored name keeps its case, as in "arial". With "big" the size cannot be read, so the load
  // stops and the name stays Arial although "Nowhere" is stored. The sizes 0, -3 and 1e30 are
  // numbers but unusable, and leave the default of 6.
  const Case cases[] = {{"", "", 6, "Arial"},                   {"11", "arial", 11, "arial"},
                        {"10", "Nowhere", 10, "Nowhere"},       {"big", "Nowhere", 6, "Arial"},
                        {"0", "", 6, "Arial"},
                        {"-3", "", 6, "Arial"},                 {"1e30", "", 6, "Arial"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Both keys are written in every round, so no case sees the values of the one before.
    settings->SaveSetting("Quorvex", "Settings", "ProbesScreenFontSize", c.size);
    settings->SaveSetting("Quorvex", "Settings", "ProbesScreenFontName", c.name);
    platform::FontSpec font;
    // The defaults go in first, because the load replaces only those values it can use.
    font.name = gfPickFontName(false);
    font.size = kDefaultProbeFontSize;
    gsLoadFontSetting(kProbesScreenFont, font, false);
    EXPECT_EQ(font.size, c.wantSize);
    EXPECT_EQ(font.name, c.wantName);
  }
}

struct HelpRecorder final : HelpMenuTargets {
  Calls calls;
  void ShowTipWindow() override { calls.push_back("tip"); }
  void ShowAboutWindow() override { calls.push_back("about"); }
  void SetHelpEntryVisible(const std::string& e, bool v) override {
    calls.push_back(e + (v ? " shown" : " hidden"));
  }
};

TEST_F(UpkeepTest, TipWindowOnAFixedRandomSource) {
  // The lines end in CR and LF, and the expected tips contain neither.
  WriteFile("tips/TIPOFDAY.TXT", "first\r\nsecond\r\nthird\r\n");
  TipWindow tip;
  // With three tips each draw picks a different one: 0.0 gives the first, 0.5 times 3 is 1.5 and
  // gives the second, 0.999 times 3 is 2.997 and gives the third. A draw just below 1 must not run
  // past the end.
  std::vector<double> draws = {0.0, 0.5, 0.999};
  size_t next = 0;
  // Wraps round after the last draw, since the second load further down draws again.
  tip.random = [&] { return draws[next++ % draws.size()]; };
  // Takes the folder and not the file, and already draws and shows the first tip.
  tip.Form_Load((dir / "tips").string());
  EXPECT_EQ(tip.Tips(), (Calls{"first", "second", "third"}));
  EXPECT_EQ(tip.TipText(), "first");
  tip.cmdNextTip_Click();
  EXPECT_EQ(tip.TipText(), "second");
  tip.cmdNextTip_Click();
  EXPECT_EQ(tip.TipText(), "third");
  // The current tip is counted from 1, so the third tip is 3.
  EXPECT_EQ(tip.CurrentTip(), 3);
  tip.chkLoadTipsAtStartup_Click(false);
  // Clearing the box is stored at once as "0", without waiting for the window to close.
  EXPECT_EQ(settings->GetSetting("Quorvex", "Options", "Show Tips at Startup", ""), "0");
  tip.Form_Load((dir / "tips").string());
  EXPECT_TRUE(tip.ShowAtStartup());  // ticked at every opening

  // Zero lines: the label keeps its design text.
  WriteFile("empty/TIPOFDAY.TXT", "");
  TipWindow none;
  none.random = [] { return 0.3; };
  none.Form_Load((dir / "empty").string());
  EXPECT_TRUE(none.Tips().empty());
  EXPECT_EQ(none.TipText(), TipWindow::kDesignTip);
  // Asking for the next tip with an empty list must not pick anything; the text stays as it was.
  none.cmdNextTip_Click();
  EXPECT_EQ(none.TipText(), TipWindow::kDesignTip);

  // No file: the instructions.
  TipWindow missing;
  missing.Form_Load((dir / "nowhere").string());
  // A search from position 0 that returns 0 means the text begins with this sentence. What follows
  // it is left open.
  EXPECT_EQ(missing.TipText().rfind(
                "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT", 0),
            0u);
  EXPECT_FALSE(missing.LoadTips(""));
}

TEST_F(UpkeepTest, HelpWithoutUpdateConfiguration) {
  HelpRecorder t;
  // Without an update configuration the separator goes along with its two entries, so no stray
  // line is left in the menu.
  SetHelpMenus(t);
  EXPECT_EQ(t.calls,
            (Calls{"UpdateSeparator hidden", "CheckForUpdate hidden", "DownloadInstallation hidden"}));
  t.calls.clear();
  mnuHelp_Click(t, 1);
  mnuHelp_Click(t, 3);
  // Entry 2 reaches neither window and adds nothing, so the log keeps just the tip and about
  // entries.
  mnuHelp_Click(t, 2);
  EXPECT_EQ(t.calls, (Calls{"tip", "about"}));
  // Contents without a help file says so; with one (and a viewer) it opens it.
  Program().installFolder = (dir / "install").string();
  std::vector<std::string> opened;
  // Takes the place of the viewer: it notes the path and reports success, so nothing is really
  // opened.
  Program().window.openLocalFile = [&](const std::string& p) {
    opened.push_back(p);
    return true;
  };
  // The install folder has no help file yet, so the message appears and the viewer is not called.
  mnuHelp_Click(t, 0);
  EXPECT_EQ(messages->Last().text,
            "Unable to display Help Contents. There is no Help associated with this project.");
  EXPECT_TRUE(opened.empty());
  WriteFile("install/help/index.html", "<html></html>");
  // Clears the earlier message, so that the final check speaks only for the successful call.
  messages->ClearShown();
  EXPECT_TRUE(gsShowHelpContents());
  ASSERT_EQ(opened.size(), 1u);
  // Only the end of the path is compared, as the test's folder varies.
  EXPECT_NE(opened[0].find("help/index.html"), std::string::npos);
  EXPECT_TRUE(messages->Shown().empty());
}

}  // namespace
}  // namespace qx::test
