// The main window shell's interfaces in the program's real subsystem list: what the user's keys,
// commands and panels ask of other areas reaches the subsystem that owns the work, and no call
// ends in a do-nothing default.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/subsystem_registry.h"
#include "app/fixture/drill_defs.h"
#include "app/probes/macro_library.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probes_editor.h"
#include "app/probes/probes_panel.h"
#include "app/shell/button_states.h"
#include "app/shell/display_refresh.h"
#include "app/shell/main_keys.h"
#include "app/shell/main_layout.h"
#include "app/shell/settings_list.h"
#include "app/shell/side_panels.h"
#include "app/views/main_views.h"
#include "platform/ui/tree_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/messages.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

// Board "A" (current, empty main set) and board "B" with three probes, each bound in the fixture
// object; the design centre shows the coverage panel; the program's subsystems are joined.
class ShellOwnersTest : public PlacedProbesTest {
 protected:
  void SetUp() override {
    PlacedProbesTest::SetUp();
    a = AddBoard("A");
    b = AddBoard("B");
    AddSet(a, "MFK|");
    auto set = AddSet(b, "MFK|");
    for (int32_t i = 1; i <= 3; ++i) AddPoint(*set, i, static_cast<float>(i), 1.0f);
    Bind(a);
    Bind(b);
    CurrentSession().SetCurrentBoard(a);
    ProgramSubsystems();
    Program().window.designViewMode = 1;
    platform::ClearReachedDefaults();
  }
  // The key as the main window hands it over (the main view is the view it concerns).
  void Press(int32_t key, int32_t shift) {
    KeyTargets targets;
    KeyDown(targets, &MainView(), key, shift);
  }
  std::shared_ptr<qsb::CircuitBoard> a, b;
};

TEST_F(ShellOwnersTest, InsertKeysOfTheCoveragePanelPasteAndUndoThroughTheProbesEditor) {
  qsb::Fixture& from = *b->Fixtures()->Item(std::string_view("MFK|"));
  qsb::Fixture& to = *a->Fixtures()->Item(std::string_view("MFK|"));
  gsSelectTestPoint(from, 1, true);
  gsSelectTestPoint(from, 3, true);
  // Ctrl+Insert: the selected probes of board B onto the current board A, their numbers raised
  // by the editor's paste increment.
  gProbesEditor().pasteIncrement = 100;
  Press(keys::kInsert, keys::kCtrlMask);
  EXPECT_EQ(Numbers(to), (std::vector<int32_t>{101, 103}));
  EXPECT_EQ(from.TPCount(), 3);
  // Shift+Insert: the editor's "Undo Paste", asked first.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  Press(keys::kInsert, keys::kShiftMask);
  EXPECT_EQ(to.TPCount(), 2);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  Press(keys::kInsert, keys::kShiftMask);
  EXPECT_EQ(to.TPCount(), 0);
  EXPECT_EQ(messages->Last().text, "Deleted 2 probes.");
  // Outside the coverage panel Insert pastes nothing.
  Program().window.designViewMode = 2;
  Press(keys::kInsert, keys::kCtrlMask);
  EXPECT_EQ(to.TPCount(), 0);
  gProbesEditor().pasteIncrement = 0;  // the program's one editor outlives the test
  // Both keys reached the editor, not a default.
  for (const std::string& name : platform::ReachedDefaults())
    EXPECT_EQ(name.find("KeyTargets::RunPaste"), std::string::npos) << name;
}

// Leaving the fixture view of the explorer: the product's selected drawing elements are
// unselected and the side in view is shown again, with nothing to centre on.
TEST_F(ShellOwnersTest, LeavingTheFixtureViewUnselectsTheProductsDrawings) {
  struct SideRecorder final : MainWindowServices {
    std::vector<int32_t> sides;
    void SetSideView(int32_t side) override { sides.push_back(side); }
  };
  auto window = std::make_shared<SideRecorder>();
  Program().mainWindow = window;
  auto object = product->DrawingObjects().Add("KOS|");
  const int32_t e = object->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, 0, 0, 1, 1);
  object->SetElementSelected(e, true);
  MainView().SetSide(qsb::qviSides::qvBottom);
  MainLayout& layout = MainFormLayout();
  layout.SetView("Tester");
  EXPECT_FALSE(object->ElementSelected(e));
  EXPECT_EQ(window->sides, std::vector<int32_t>{2});
  // Nothing selected: no side shown again.
  layout.SetView("CBDef");
  EXPECT_EQ(window->sides.size(), 1u);
}

// The settings list names the drill definitions file and the current macro's file, changed
// (red) while they have unsaved changes.
TEST_F(ShellOwnersTest, TheSettingsListNamesTheDrillDefinitionsAndTheCurrentMacro) {
  EXPECT_EQ(CurrentSettingsInForce().drillDefinitions.path, "");
  gDrillDefs().path = (dir / "drills.ddf").string();
  gDrillDefs().changed = true;
  auto macro = Placement().macros->Add("Standard", "Standard");
  macro->SetFile((dir / "Standard.twt").string());
  Placement().macros->SetCurrentMacro(macro);
  SettingsInForce s = CurrentSettingsInForce();
  EXPECT_EQ(s.drillDefinitions.path, (dir / "drills.ddf").string());
  EXPECT_TRUE(s.drillDefinitions.changed);
  EXPECT_EQ(s.placementTemplate.path, (dir / "Standard.twt").string());
  EXPECT_FALSE(s.placementTemplate.changed);
  macro->Changed = true;
  EXPECT_TRUE(CurrentSettingsInForce().placementTemplate.changed);
}

// The window's load shows the placement panel's settings box (the load hid every box before).
TEST_F(ShellOwnersTest, TheProductTypeViewShowsThePlacementPanelsSettingsBox) {
  ProbesPanel& panel = gProbesPanel();
  for (auto& box : panel.layout.picBox) box.Visible = false;
  ButtonStateTargets targets;
  SetProductTypeView(targets);
  EXPECT_TRUE(panel.layout.picBox[4].Visible);
  for (int i : {0, 1, 2, 3}) EXPECT_FALSE(panel.layout.picBox[static_cast<size_t>(i)].Visible) << i;
  for (const std::string& name : platform::ReachedDefaults())
    EXPECT_NE(name, "ButtonStateTargets::ShowPanelBox");
}

// Every member of the shell's interfaces, called on what the program's subsystems leave (and on
// the window services' own logic, without widgets): none may end in a do-nothing default but the
// ones listed as still left, each with its reason. The list may only shrink.
TEST_F(ShellOwnersTest, NoMemberOfTheShellsInterfacesEndsInADoNothingDefault) {
  // The main window's services as the window installs them, without its widgets.
  auto views = std::make_shared<MainViews>(CurrentSession());
  Program().mainWindow = views;
  qsb::Quorvex* view = &MainView();
  KeyTargets keys;
  keys.EnableView(view);
  keys.SendKey(view, keys::kLeft, 0);
  keys.FocusView(view);
  keys.FileLoadStatus(view);
  keys.CancelFileLoad(view);
  keys.RunMarkerShortCuts(view, keys::kF1, keys::kCtrlMask);
  keys.NudgeMarkerByKey(keys::kUp, view, 1);
  keys.RunPlatesShortCuts(keys::kDelete, 0);
  keys.RunPolygonKey(keys::kF1 + 7, keys::kShiftMask);
  keys.CancelBeads();
  keys.RunPasteProbesToCBMenu();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  keys.RunPasteProbesMenu(1);
  keys.IsSchematicView(view);
  keys.FitInView(view, false, 80);
  keys.FitInView(view, true, 90);

  ButtonStateTargets buttons;
  buttons.SetViewsLockedValue(true);
  buttons.SetCompareGridRowHeights(240);
  buttons.SetDetailGridsLayout(240, true);
  buttons.ShowNetGrid(0);
  buttons.SetCurrentFrameCaption(0, "Net");
  buttons.ShowPanelBox(0);
  buttons.IncludeNoConnects(1);
  buttons.SetToggleButton(1, 1, "INCN");
  buttons.SetMenuChecked("mnuReportsOptions", 0, true);

  SidePanelTargets panels;
  panels.SetRestoreLabelVisible(0, true);
  panels.RestoreLabelCount();
  panels.SetMenuChecked("mnuViewCurrent", true);
  panels.SetPanelVisible(1, true);
  panels.ArrangeDesignLabels();
  panels.BringToFront("tabRules");
  panels.SendToBack("tvProject");
  panels.HideControl("picBox(3)");
  panels.PanelBoxCount();

  DisplayRefreshTargets refresh;
  refresh.SetKeepoutUnits(0);
  refresh.RefreshCutoutsGrid("X", "Y");
  refresh.CutoutsColumnCaption(1);
  refresh.RefreshBeadLayersGrid();
  refresh.GetNudgeSettings(0);
  refresh.RefreshCBPlacementTexts(*a);
  refresh.RefreshPlateNodes();
  refresh.SetPlaceProbesSizes();
  refresh.SetNudgeText("0.010");
  refresh.SetNudgeLabel("Nudge");
  refresh.NudgeLabel();
  refresh.ListMacroTree(false);
  refresh.RefreshBeadsDisplay();
  refresh.RefreshDFTDisplay();
  refresh.RefreshNetGrid(0);
  refresh.LoadedWindows();

  MainLayoutHost layout;
  FormMetrics form;
  layout.SetOuterWidth(9000);
  layout.SetTesterResourceButtons(false);
  layout.CompletionTester();
  layout.RedrawThumbNail1();
  layout.FitThumbNail2();
  layout.RedrawViewPorts();
  layout.SizeDesignCenter(0, 4000);
  layout.SetHideViews(false);
  layout.SetDragAutoRedraw(true);
  layout.SetBoardViewsHidden(false);
  layout.SetThumbNailsHidden(false);
  layout.SetBoardViewsAutoRedraw(true);
  layout.FocusMainView();
  layout.SaveMainFormLayout();
  layout.ResizeProbesView();
  layout.ResizeRevisionView();
  layout.SizeCurrent();
  layout.TabClientArea(0, TwipRect{});
  layout.BringToFront(Ctl::tvProject0);
  layout.RefreshSettingsList();
  layout.UnselectDrawingElements();
  layout.SetSideViewNone();
  layout.SetViewMenusVisible();
  layout.SetMousePopUpView();
  layout.Placed();
  layout.UpdateFormMetrics(form);

  MainWindowServices& w = *views;
  platform::TreeView tree;
  const platform::TreeNode* node = tree.Add("", platform::TreeRelation::Child, {.key = "N|", .text = "Net"});
  w.ShowProgressBar("", false);
  w.SetProgressMax(10);
  w.SetProgressValue(1);
  w.SetWaitCursor(false);
  w.ApplyColorsToCB(*a);
  w.BoardView(1);
  w.ThumbNail(1);
  w.SecondViewVisible();
  w.ActiveBoardView();
  w.FontNames(false);
  w.SetProjectTitle("");
  w.CancelCursor();
  w.ResetProjectControls();
  w.ClearCurrentItems();
  w.UpdateNoteCount();
  w.ShowNoteText("");
  w.SetHideViews(false);
  w.ClearHideViewsState();
  w.SetRevisionsSingleView(true);
  w.RebuildProjectTree();
  w.SetShowProbes(true);
  w.SetShowFlexProbes(false);
  w.SetSchematicView(false, false);
  w.SetInitialViewAfterLoad();
  w.RedrawThumbNail1();
  w.ClearPlateSelection();
  w.RefreshSettingsList();
  w.SetPlatesView(false);
  w.SetCursorMode(0);
  w.RedrawViewPorts();
  w.DesignPanel();
  w.SetCurrentNet(nullptr, false, view);
  w.SetSideView(1);
  w.CenterViewPorts(0, 0, 1);
  w.ViewPortMenuClick("mnuViewPort", 0);
  w.SetSnapOn(false);
  w.SetCircuitBoardView(0);
  w.SetViewArrow(0, 0, 1, false);
  w.RefreshBeadsCountView(a.get());
  w.SetCurrentTP(nullptr, 0, false);
  w.SetCurrentTPIsAlternate(false);
  w.ListCBProbeCounts();
  w.ListRunCount(0);
  w.SetViewStatusText("Net", "");
  w.ShowPadRules(0, 0, 1);
  w.RefreshPadRulesDisplay();
  w.ShowNetGroupRules(nullptr);
  w.ProbesTree();
  w.CurrentNetTree();
  w.ProbesEditorVisible();
  w.ProbesEditorClearSelectOptions();
  w.ProbesEditorShowProbes(a.get());
  w.ProbesEditorSelectProbes(a.get());
  w.RunEditNetMenu(nullptr, *node, nullptr, false);

  // Still left, with the reason.
  const std::vector<std::string> known = {
      // The plates editor belongs to its window (frmPlates); the Qt window's key targets reach it.
      "KeyTargets::RunPlatesShortCuts",
      // The window's own widgets: the Qt window binds the views' lock, the compare and detail
      // grids, the Net caption and the three no-connect toggle buttons (QtButtonStateTargets);
      // the report option's tick is the main menus' (MainCommands sets it when View opens).
      "ButtonStateTargets::SetCompareGridRowHeights", "ButtonStateTargets::SetCurrentFrameCaption",
      "ButtonStateTargets::SetDetailGridsLayout", "ButtonStateTargets::SetMenuChecked",
      "ButtonStateTargets::SetToggleButton", "ButtonStateTargets::SetViewsLockedValue",
      "ButtonStateTargets::ShowNetGrid",
      // The window's panels, trees and loaded windows, the DFT settings window's keepout control
      // and the DFT panel (QtDisplayRefreshTargets binds them).
      "DisplayRefreshTargets::CutoutsColumnCaption", "DisplayRefreshTargets::GetNudgeSettings",
      "DisplayRefreshTargets::ListMacroTree", "DisplayRefreshTargets::LoadedWindows",
      "DisplayRefreshTargets::NudgeLabel", "DisplayRefreshTargets::RefreshBeadLayersGrid",
      "DisplayRefreshTargets::RefreshBeadsDisplay", "DisplayRefreshTargets::RefreshCBPlacementTexts",
      "DisplayRefreshTargets::RefreshCutoutsGrid", "DisplayRefreshTargets::RefreshDFTDisplay",
      "DisplayRefreshTargets::RefreshNetGrid", "DisplayRefreshTargets::RefreshPlateNodes",
      "DisplayRefreshTargets::SetKeepoutUnits", "DisplayRefreshTargets::SetNudgeLabel",
      "DisplayRefreshTargets::SetNudgeText",
      // The window's geometry and panes (MainPanes binds them); the probes and revision panels and
      // their splitter bars are the Qt window's widgets (MainPanes lays them out).
      "MainLayoutHost::BringToFront", "MainLayoutHost::CompletionTester", "MainLayoutHost::FitThumbNail2",
      "MainLayoutHost::FocusMainView", "MainLayoutHost::Placed", "MainLayoutHost::ResizeProbesView",
      "MainLayoutHost::ResizeRevisionView", "MainLayoutHost::SaveMainFormLayout",
      "MainLayoutHost::SetMousePopUpView", "MainLayoutHost::SetOuterWidth",
      "MainLayoutHost::SetTesterResourceButtons", "MainLayoutHost::SizeCurrent",
      "MainLayoutHost::SizeDesignCenter", "MainLayoutHost::UpdateFormMetrics",
      // The window's panels, trees and windows, which the headless program has not: the Qt
      // window's main views reach the pointer, the plates view, the controls a clear empties, the
      // alternate flag, the pad and group rules panels, the probes and current-net trees, the
      // settings list and the probes editor.
      "MainWindowServices::ClearCurrentItems", "MainWindowServices::ClearPlateSelection",
      "MainWindowServices::CurrentNetTree",
      "MainWindowServices::ProbesEditorClearSelectOptions",
      "MainWindowServices::ProbesEditorSelectProbes", "MainWindowServices::ProbesEditorShowProbes",
      "MainWindowServices::ProbesEditorVisible", "MainWindowServices::ProbesTree",
      "MainWindowServices::RefreshPadRulesDisplay",
      "MainWindowServices::RefreshSettingsList", "MainWindowServices::ResetProjectControls",
      "MainWindowServices::SetCurrentTPIsAlternate", "MainWindowServices::SetPlatesView",
      "MainWindowServices::SetSchematicView", "MainWindowServices::SetShowFlexProbes",
      "MainWindowServices::SetShowProbes", "MainWindowServices::SetWaitCursor",
      "MainWindowServices::ShowNetGroupRules", "MainWindowServices::ShowPadRules",
      // The restore labels, the View menu's ticks, the panes, the design labels and the stacking
      // order are the window's widgets (QtSidePanelTargets binds them).
      "SidePanelTargets::ArrangeDesignLabels", "SidePanelTargets::BringToFront",
      "SidePanelTargets::HideControl", "SidePanelTargets::PanelBoxCount",
      "SidePanelTargets::RestoreLabelCount", "SidePanelTargets::SendToBack",
      "SidePanelTargets::SetMenuChecked", "SidePanelTargets::SetPanelVisible",
      "SidePanelTargets::SetRestoreLabelVisible",
  };
  // Only the shell's interfaces are judged here; the board views' calls (MainViewsCalls) that the
  // headless views reach are the views' own test's to judge, with the Qt window installed.
  const std::vector<std::string> shellInterfaces = {"KeyTargets::",          "ButtonStateTargets::",
                                                    "SidePanelTargets::",    "DisplayRefreshTargets::",
                                                    "MainLayoutHost::",      "MainWindowServices::"};
  std::string unexpected;
  for (const std::string& name : platform::ReachedDefaults()) {
    const bool shells = std::any_of(shellInterfaces.begin(), shellInterfaces.end(),
                                    [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; });
    if (shells && std::find(known.begin(), known.end(), name) == known.end()) unexpected += "\"" + name + "\",\n";
  }
  EXPECT_EQ(unexpected, "");
}

}  // namespace
}  // namespace qx::test
