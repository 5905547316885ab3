// The main window's load runs the start-up steps that other areas own, each where the load needs
// it: the rod spacings before the settings file, the project track before the first project, the
// tester's plot settings after it, the macro library with its first step, the bead page's
// default definitions, the views' part highlight before the display options, the placement
// panel's rule controls taking the user's changes, the main view's plotter, the model's program version;
// its close unloads the other
// windows and stores the plate colours.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/dft_subsystem.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/probes/place_probes.h"
#include "app/probes/probes_panel.h"
#include "app/shell/color_options.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/thumbnail.h"
#include "platform/services.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "app/base/subsystem_registry.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/fixture/fixture_hardware.h"
#include "app/fixture/hold_down_defs.h"
#include "app/model/bead_edit.h"
#include "app/model/net_name_lists.h"
#include "app/probes/macro_library.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_keepout.h"
#include "app/shell/main_layout.h"
#include "app/shell/project_files.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "app/views/bead_design_page.h"
#include "app/views/main_views.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/schematic_view.h"
#include "app/views/view_names.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/settings.h"
#include "platform/ui/timer.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

using MainWindowLoadTest = ShownMainWindowTest;

// The load's own resize events (its tab strips emptied after the first SetView among them) start
// no deferred layout: the ready flag is cleared right after that SetView.
TEST_F(MainWindowLoadTest, TheLoadsResizeEventsStartNoDeferredLayout) {
  window.reset();
  OpenMainWindow();
  EXPECT_FALSE(Program().gbMainFormReady);
  EXPECT_FALSE(window->Panes().Layout().tmrResize.Enabled());
}

// Minimising and restoring keep the inner size (no resize event of their own): each change of
// state restarts the deferred layout; the tick while minimised lays nothing out, the one after
// the restore lays the window out once.
TEST_F(MainWindowLoadTest, RestoringAMinimisedWindowLaysItOut) {
  Program().gbMainFormReady = true;
  MainLayout& layout = window->Panes().Layout();
  ASSERT_FALSE(layout.tmrResize.Enabled());
  window->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(layout.tmrResize.Enabled());
  // A splitter top the layout pass puts back (below the least top).
  layout.C(Ctl::imgHSplitter).Top = 100;
  platform::Clock().Advance(200);
  EXPECT_FALSE(layout.tmrResize.Enabled());
  EXPECT_EQ(layout.C(Ctl::imgHSplitter).Top, 100);
  window->showNormal();
  QApplication::processEvents();
  EXPECT_TRUE(layout.tmrResize.Enabled());
  platform::Clock().Advance(200);
  EXPECT_FALSE(layout.tmrResize.Enabled());
  EXPECT_GE(layout.C(Ctl::imgHSplitter).Top, kMinHSplitterTop);
}

// The load ends its set-up by fitting the current product into the main view at 80 percent of
// the view as the restored layout sized it.
TEST_F(MainWindowLoadTest, TheLoadFitsTheProductIntoTheLaidOutMainView) {
  window.reset();
  SaveTarnwickSetting("MainFormSize", "0|0|18000|12000");
  window = std::make_unique<MainForm>();
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  const qsb::Quorvex& view = window->Quorvex1().View();
  const double width = product->MaxX() - product->MinX(), height = product->MaxY() - product->MinY();
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  // The view's scale height is negative: Y points up.
  const double across = std::abs(view.ViewScaleWidth()), down = std::abs(view.ViewScaleHeight());
  ASSERT_GT(across, 0);
  ASSERT_GT(down, 0);
  const double share = std::max(width / across, height / down);
  EXPECT_NEAR(share, 0.8, 0.01);
}

// Spacings left by an earlier load come back to their defaults before the settings file is read,
// so the file's values are the ones in force and the rest are the defaults.
TEST_F(MainWindowLoadTest, TheRodSpacingsStartAtTheirDefaultsBeforeTheSettingsFile) {
  struct Case {
    const char* name;
    const char* section;  // the settings file's hold-down section, none when empty
    float rodSpacing, standOffSpacing, fromEdge, rodToPart;
  };
  const Case cases[] = {
      {"no settings file", "", 1.0f, 0.5f, 0.25f, 0.0f},
      {"file with two spacings",
       "  <HoldDownDefs>\r\n    <HoldDownSpacing>1.5</HoldDownSpacing>\r\n    <RodToPart>0.1</RodToPart>\r\n"
       "  </HoldDownDefs>\r\n",
       1.5f, 0.5f, 0.25f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    if (*c.section) {
      const std::string path = WriteFile("Settings/Rods.tws", std::string("<TARNWICKSETTINGS>\r\n") + c.section +
                                                                   "</TARNWICKSETTINGS>\r\n");
      SaveTarnwickSetting("DefaultSettingsFile", path);
    } else {
      SaveTarnwickSetting("DefaultSettingsFile", (dir / "none.tws").string());
    }
    HoldDownState& rods = gHoldDowns();
    rods.HoldDownSpacing = 3;
    rods.StandOffSpacing = 2;
    rods.HoldDownSepFromEdge = 0.9f;
    rods.RodToPart = 0.7f;
    OpenMainWindow();
    EXPECT_FLOAT_EQ(gHoldDowns().HoldDownSpacing, c.rodSpacing);
    EXPECT_FLOAT_EQ(gHoldDowns().StandOffSpacing, c.standOffSpacing);
    EXPECT_FLOAT_EQ(gHoldDowns().HoldDownSepFromEdge, c.fromEdge);
    EXPECT_FLOAT_EQ(gHoldDowns().RodToPart, c.rodToPart);
  }
}

// The net-name lists start as built in before the settings file is read: whatever a list held
// before the load goes, a list the file holds replaces the built-in one, and the five test-flag
// lists start empty.
TEST_F(MainWindowLoadTest, TheNetNameListsStartBuiltInBeforeTheSettingsFile) {
  struct Case {
    const char* name;
    const char* section;  // the settings file's net-name lists, none when empty
    std::vector<std::string> ground;
  };
  const Case cases[] = {
      {"no settings file", "", {"Gnd", "?Gnd"}},
      {"file with a ground list", "  <GroundNets>\r\n    <Name>DGND</Name>\r\n  </GroundNets>\r\n", {"DGND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    if (*c.section) {
      const std::string path = WriteFile("Settings/NetLists.tws", std::string("<TARNWICKSETTINGS>\r\n") +
                                                                       c.section + "</TARNWICKSETTINGS>\r\n");
      SaveTarnwickSetting("DefaultSettingsFile", path);
    } else {
      SaveTarnwickSetting("DefaultSettingsFile", (dir / "none.tws").string());
    }
    NetNameLists& lists = gNetNameLists();
    lists.gasvPowerNets = {"OLDPOWER"};
    lists.gasvGroundNets = {"OLDGND"};
    lists.gasvTrueNCNets = {""};
    lists.gasvNoProbeNets = {"TP*"};
    lists.gasvDualStageNets = {"", "DS*"};
    OpenMainWindow();
    const NetNameLists builtIn;
    EXPECT_EQ(gNetNameLists().gasvPowerNets, builtIn.gasvPowerNets);
    EXPECT_EQ(gNetNameLists().gasvPowerNets.front(), "+#V");
    EXPECT_EQ(gNetNameLists().gasvTrueNCNets, builtIn.gasvTrueNCNets);
    EXPECT_EQ(gNetNameLists().gasvGroundNets, c.ground);
    EXPECT_EQ(gNetNameLists().gasvNoProbeNets, std::vector<std::string>{""});
    EXPECT_EQ(gNetNameLists().gasvDualStageNets, std::vector<std::string>{""});
  }
}

// The project track file (here giving "CheckSum ICT" a key of its own) is read and the stored
// tester chosen from it; the plot settings are refreshed after that, for the testers that plot
// (the first and the fourth) and for no other.
TEST_F(MainWindowLoadTest, TheTrackFileChoosesTheTesterWhosePlotSettingsTheLoadRefreshes) {
  const TesterList builtIn = gfBuiltInTesters();
  ASSERT_GT(builtIn.size(), 5u);
  ASSERT_EQ(builtIn[5].TesterName, "CheckSum ICT");
  WriteFile("own.pts",
            "<Tester>\r\n  <TesterName>CheckSum ICT</TesterName>\r\n  <TesterKey>MINE|</TesterKey>\r\n"
            "</Tester>\r\n");
  SaveTarnwickSetting("ProgressTrack", (dir / "own.pts").string());
  struct Case {
    std::string storedKey;
    int16_t tester;
    int plotRefreshes;
  };
  const Case cases[] = {{"MINE|", 5, 0}, {builtIn[3].TesterKey, 3, 1}, {builtIn[0].TesterKey, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedKey);
    window.reset();
    settings->SaveSetting(Program().settingsApp, "Completion", "Tester", c.storedKey);
    TesterTrack().gCurrentTester = c.tester == 0 ? 1 : 0;  // the load must choose it
    ProgramSubsystems();
    std::vector<int16_t> refreshedFor;
    auto viewTools = TesterPlotDefaultsHook();
    ASSERT_TRUE(viewTools);
    TesterPlotDefaultsHook() = [&] {
      refreshedFor.push_back(TesterTrack().gCurrentTester);
      viewTools();
    };
    OpenMainWindow();
    TesterPlotDefaultsHook() = viewTools;
    EXPECT_EQ(TesterTrack().gCurrentTester, c.tester);
    EXPECT_EQ(TesterTrack().gTesters[5].TesterKey, "MINE|");
    EXPECT_EQ(TesterTrack().gProjectTrackFile, (dir / "own.pts").string());
    ASSERT_EQ(refreshedFor.size(), static_cast<size_t>(c.plotRefreshes));
    for (int16_t tester : refreshedFor) EXPECT_EQ(tester, c.tester);
  }
}

// The macro library is loaded: its current macro's first step of its first group is the current
// step, and the macro tree marks it.
TEST_F(MainWindowLoadTest, TheFirstStepOfTheCurrentMacroIsCurrentAndMarked) {
  PlacementState& s = Placement();
  ASSERT_TRUE(s.macros);
  ASSERT_TRUE(s.macros->CurrentMacro());
  ASSERT_TRUE(s.active.series);
  const auto series = s.active.series->Item(1);
  ASSERT_TRUE(series);
  const auto step = gfGetFirstStep(gfGetFirstGroup(series.get()).get());
  ASSERT_TRUE(step);
  EXPECT_EQ(gCurrentStep(), step);
  EXPECT_EQ(gCurrentSeries(), series);
  ASSERT_FALSE(s.currentStepNodeKey.empty());
  EXPECT_TRUE(MacroTree().Exists(s.currentStepNodeKey));
}

// The bead page starts with the definitions the setting "DefaultBeadFile" names: a built-in set
// by its word, set 1 for a file that is not there.
TEST_F(MainWindowLoadTest, TheBeadPageStartsWithTheDefaultBeadDefinitions) {
  struct Case {
    const char* stored;
    size_t traceRows;
  };
  for (const Case& c : {Case{"Default2", 8}, Case{"Default1", 10}, Case{"/nowhere/beads.bdf", 10}}) {
    SCOPED_TRACE(c.stored);
    window.reset();
    settings->SaveSetting("Quorvex", "Settings", "DefaultBeadFile", c.stored);
    OpenMainWindow();
    BeadDesignPageWidget* page = window->Panes().BeadPage();
    ASSERT_NE(page, nullptr);
    clsBeadEdit* edit = page->Page().Editor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->TraceBeadDefs.size(), c.traceRows);
  }
}

// The package-height keep-outs start empty and are filled from the file last used when it holds
// anything.
TEST_F(MainWindowLoadTest, TheHeightKeepoutsComeFromTheFileLastUsed) {
  const std::string twoRows = WriteFile("two.dko",
                                        "<Default>\r\n<MinHeight>0</MinHeight>\r\n<MaxHeight>0.2</MaxHeight>\r\n"
                                        "<Keepout>0.05</Keepout>\r\n</Default>\r\n<Default>\r\n"
                                        "<MinHeight>0.2</MinHeight>\r\n<MaxHeight>0.5</MaxHeight>\r\n"
                                        "<Keepout>0.1</Keepout>\r\n</Default>\r\n");
  const std::string empty = WriteFile("empty.dko", "");
  struct Case {
    std::string stored;
    std::vector<float> maxHeights;  // a table of one row of zeros: {0}
  };
  const Case cases[] = {{twoRows, {0.2f, 0.5f}}, {empty, {0}}, {"", {0}}, {(dir / "gone.dko").string(), {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    window.reset();
    SaveTarnwickSetting("DefaultProbeKeepouts", c.stored);
    auto* dft = ProgramSubsystems().Find<DftSubsystem>();
    ASSERT_NE(dft, nullptr);
    dft->KeepoutTable().Rows() = {{0.9f, 0.8f, 0.3f}, {1.5f, 0.9f, 0.4f}, {2, 1.5f, 0.5f}};
    OpenMainWindow();
    std::vector<float> maxHeights;
    for (const KeepoutRow& row : dft->KeepoutTable().Rows()) maxHeights.push_back(row.MaxHeight);
    EXPECT_EQ(maxHeights, c.maxHeights);
    EXPECT_FALSE(dft->KeepoutTable().Changed());
  }
}

// Both board views start in the stored display units (inches when none are stored). A stored
// code no conversion knows (a hand-edited file) is taken as inches, so a length typed into a
// prompt keeps its value and captions name the unit.
TEST_F(MainWindowLoadTest, BothBoardViewsStartInTheStoredDisplayUnits) {
  struct Case {
    const char* stored;
    qsb::qviUnits units;
    const char* caption;  // "Diam" with the display unit's suffix
  };
  for (const Case& c : {Case{"3", qsb::qviUnits::qvMilliMeters, "Diam (mm)"},
                        Case{"", qsb::qviUnits::qvInches, "Diam (In)"},
                        Case{"2", qsb::qviUnits::qvMilliInches, "Diam (mils)"},
                        Case{"7", qsb::qviUnits::qvInches, "Diam (In)"},
                        Case{"-1", qsb::qviUnits::qvInches, "Diam (In)"}}) {
    SCOPED_TRACE(c.stored);
    window.reset();
    SaveTarnwickSetting("DisplayUnits", c.stored);
    OpenMainWindow();
    EXPECT_EQ(window->Quorvex1().View().Units(), c.units);
    EXPECT_EQ(window->Quorvex2().View().Units(), c.units);
    EXPECT_EQ(gfSetCaptionUnits(gfSetCaptionUnits("Diam")), c.caption);
    messages->QueueText("5");
    float typed = 0;
    ASSERT_TRUE(gfInputValue(0, typed, "", 0, 0));
    EXPECT_FLOAT_EQ(typed, gfConvUnits(5, static_cast<int32_t>(c.units), 0));
    EXPECT_NE(typed, 0.0f);
  }
}

// The views' part highlight is fill and outline in both views; the display options, applied
// after it, give the main view the user's stored choice. The second thumbnail shows one side, and
// in the first only the right button drags the view port's outline; the schematic view has no
// side indicator.
TEST_F(MainWindowLoadTest, TheViewsStartWithTheirHighlightAndThumbnailModes) {
  struct Case {
    const char* stored;  // the display options' "PartHighlight"
    qsb::qviPartHighlight mainView;
  };
  for (const Case& c : {Case{"", qsb::qviPartHighlight::qvPHFillOutline}, Case{"1", qsb::qviPartHighlight::qvPHOutline},
                        Case{"3", qsb::qviPartHighlight::qvPHFill}}) {
    SCOPED_TRACE(c.stored);
    window.reset();
    Program().displayOptions.reset();  // the options read the store again
    settings->SaveSetting("Quorvex", "Settings", "PartHighlight", c.stored);
    OpenMainWindow();
    EXPECT_EQ(window->Quorvex1().View().PartHighlight(), c.mainView);
    EXPECT_EQ(window->Quorvex2().View().PartHighlight(), qsb::qviPartHighlight::qvPHFillOutline);
    EXPECT_EQ(window->Views().ThumbNail2().View(), qsb::qviThumbNailView::qvSingleView);
    EXPECT_EQ(window->Views().ThumbNail1().View(), qsb::qviThumbNailView::qvSideBySide);
    EXPECT_EQ(window->Views().ThumbNail1().MouseAction(), qsb::qviThumbNailMouseAction::qvMMLeftZoomRightDrag);
    EXPECT_EQ(window->Views().ThumbNail2().MouseAction(), qsb::qviThumbNailMouseAction::qvMMLeftZoomDrag);
    // The schematic view shows no side indicator and leaves its status to the area's own bar.
    ASSERT_TRUE(MainSchematic());
    EXPECT_EQ(MainSchematic()->qxSchematic().SideIndicator(), qsb::qviSideIndicator::qvSINone);
    EXPECT_FALSE(MainSchematic()->qxSchematic().StatusBarVisible());
    EXPECT_EQ(window->Quorvex1().View().SideIndicator(), qsb::qviSideIndicator::qvSIOutline);
  }
}

// The display options' stored pointer settings are the look of every pointing arrow: the view
// arrow of a located net or pad and the arrow at a part's pin; with nothing stored the arrow is
// the green cross tip of width 1.
TEST_F(MainWindowLoadTest, TheStoredArrowSettingsDrawThePointingArrows) {
  struct Case {
    const char *color, *type, *width;  // the stored "Arrow1Color", "Arrow1Type", "Arrow1Width"
    int32_t drawnColor;
    qsb::qviArrowType drawnType;
    int16_t drawnWidth;
  };
  for (const Case& c : {Case{"", "", "", 65280, static_cast<qsb::qviArrowType>(5), 1},
                        Case{"255", "6", "3", 255, static_cast<qsb::qviArrowType>(6), 3}}) {
    SCOPED_TRACE(c.color);
    window.reset();
    Program().displayOptions.reset();  // the options read the store again
    settings->SaveSetting("Quorvex", "Settings", "Arrow1Color", c.color);
    settings->SaveSetting("Quorvex", "Settings", "Arrow1Type", c.type);
    settings->SaveSetting("Quorvex", "Settings", "Arrow1Width", c.width);
    OpenMainWindow();
    qsb::Quorvex& view = window->Quorvex1().View();
    const auto expectDrawn = [&](const char* what) {
      SCOPED_TRACE(what);
      ASSERT_TRUE(view.Arrow(1));
      const auto& entry = view.Arrows().arrows[0].entry;
      EXPECT_EQ(entry.arrowColor, c.drawnColor);
      EXPECT_EQ(entry.arrowType, c.drawnType);
      EXPECT_EQ(entry.arrowWidth, c.drawnWidth);
    };
    MainWindow().SetViewArrow(1, 2, 1, true);
    expectDrawn("view arrow");
    view.SetArrow(1, qsb::ArrowArguments{}, false);
    auto product = CurrentSession().System().Products().Add(std::string("Arrows ") + c.color, "");
    auto part = product->CircuitBoards().Add("B1")->Parts()->Add("U1");
    part->PinAdd("1", 1, 2, qsb::qviSides::qvTop);
    bool moved = false;
    gsPointToPin(part.get(), "1", view, true, moved);
    expectDrawn("pin arrow");
  }
}

// Right after the load the placement panel's rule controls take the user's changes into the
// current step: the rules display that ran last in the load left the user-change flag cleared,
// and the load sets it again (the drill combo also needs to be the active control).
TEST_F(MainWindowLoadTest, RightAfterTheLoadTheRuleControlsWriteIntoTheCurrentStep) {
  ProbesPanel& panel = gProbesPanel();
  const std::shared_ptr<clsPlaceProbes> step = gCurrentStep();
  ASSERT_TRUE(step);
  platform::ComboBox& shapes = panel.c.cmbPadShape;
  int32_t other = -1;
  for (int32_t i = 0; i < shapes.ListCount() && other < 0; ++i)
    if (shapes.ItemData(i) != step->PadShape()) other = i;
  ASSERT_GE(other, 0);
  shapes.SetListIndex(other);
  panel.ClickPadShape();
  EXPECT_EQ(step->PadShape(), shapes.ItemData(other));

  const bool ignored = step->IgnoreDrill();
  panel.c.cmbDrill.SetListIndex(ignored ? 1 : 0);  // 0 "Ignore", 1 "Less Than"
  panel.ClickDrill();                               // not the active control: no change
  EXPECT_EQ(step->IgnoreDrill(), ignored);
  panel.activeControl = "cmbDrill";
  panel.ClickDrill();
  EXPECT_EQ(step->IgnoreDrill(), !ignored);
}

// The main view prints on the plotter the settings name when it is installed, else on the
// current printer.
TEST_F(MainWindowLoadTest, TheMainViewPrintsOnTheStoredPlotter) {
  struct Case {
    const char* stored;
    const char* printer;
  };
  for (const Case& c : {Case{"Plotter B", "Plotter B"}, Case{"Gone", "Printer A"}}) {
    SCOPED_TRACE(c.stored);
    window.reset();
    auto list = std::make_shared<platform::FixedPrinterList>();
    for (const char* name : {"Printer A", "Plotter B"}) {
      auto printer = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
      printer->SetDeviceName(name);
      list->Add(printer);
    }
    platform::Services().printers = list;
    settings->SaveSetting(Program().settingsApp, "DefaultPrint", "Plotter", c.stored);
    OpenMainWindow();
    EXPECT_EQ(window->Quorvex1().View().PrintControl().SystemPrinter(), c.printer);
  }
}

// The explorer pane's bars after the load: the current-item page's thumbnails end at 2000 twips;
// the explorer's tab views end at half the window's inner height, since the first layout's reset
// of the horizontal splitter (set earlier in the load) replaces the load's 6000 twips.
TEST_F(MainWindowLoadTest, TheExplorerPanesBarsStartWhereTheLoadPutsThem) {
  window.reset();
  window = std::make_unique<MainForm>();  // laid out by its load, not yet resized or shown
  MainLayout& layout = window->Panes().Layout();
  EXPECT_EQ(layout.C(Ctl::imgViewSplitter1).Top, 2000);
  EXPECT_FALSE(layout.mbResetHSplitter);
  EXPECT_DOUBLE_EQ(layout.C(Ctl::imgViewSplitter0).Top, 0.5 * layout.form.innerHeight);
  const TwipRect& tabs = layout.C(Ctl::tabViews0);
  EXPECT_DOUBLE_EQ(tabs.Top + tabs.Height, layout.C(Ctl::imgViewSplitter0).Top);
  window->resize(1000, 700);
  window->show();
  EXPECT_EQ(layout.C(Ctl::imgViewSplitter1).Top, 2000);
}

// A window of the program that counts the unloads it ran.
class CountingWindow final : public QWidget {
 public:
  CountingWindow(QWidget* owner, int& closes) : QWidget(owner, Qt::Window), closes_(closes) {
    setObjectName("frmCounting");
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closes_;
    QWidget::closeEvent(event);
  }

 private:
  int& closes_;
};

// The window's close unloads the other windows first (each runs its own unload), stores the
// plate colours in force (also one changed without being stored) and lets go of the current
// placement step.
TEST_F(MainWindowLoadTest, TheCloseUnloadsTheOtherWindowsAndStoresThePlateColours) {
  ASSERT_TRUE(gCurrentStep());
  InstallFormQueries();  // the unload asks the desktop for the program's windows
  int closes = 0;
  auto* other = new CountingWindow(window.get(), closes);
  other->show();
  gFixtureColors().gHoldDownColor = 12345;
  gFixtureColors().gPlateColors[2] = 777;
  EXPECT_TRUE(window->close());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(other->isVisible());
  EXPECT_EQ(GetTarnwickSetting("HoldDownColor", ""), "12345");
  EXPECT_EQ(GetTarnwickSetting("PlateColors2", ""), "777");
  EXPECT_FALSE(gCurrentStep());
}

// The model the load makes names the program that made it, with its version; a saved project
// carries the name.
TEST_F(MainWindowLoadTest, TheModelNamesTheProgramThatMadeIt) {
  const std::string version = "Ruvavudez V" + std::to_string(kProgramVersionMajor) + "." +
                              std::to_string(kProgramVersionMinor) + "." + std::to_string(kProgramVersionRevision);
  EXPECT_EQ(CurrentSession().System().ParentVersion(), version);
  const std::string path = (dir / "saved.qxp").string();
  gsSaveFixture(path);
  EXPECT_NE(ReadFile(path).find("<ParentVersion>" + version + "</ParentVersion>"), std::string::npos);
}

// The first project starts quietly from the default kit: a kit that cannot be opened is passed
// over without a message, and the empty "Fixture" product is current.
TEST_F(MainWindowLoadTest, ADefaultKitThatCannotBeOpenedIsPassedOverQuietlyAtStartUp) {
  const std::string good = (dir / "good.qxp").string();
  gsSaveFixture(good);
  const std::string other = WriteFile("other.thk", "$HEADER\nGENCAD 1.4\n$ENDHEADER\n");
  const std::string cut = WriteFile("cut.thk", ReadFile(good).substr(0, 200) + "\r\n<Product>\r\n<<<");
  for (const std::string& kit : {other, cut, (dir / "missing.qxp").string()}) {
    SCOPED_TRACE(kit);
    window.reset();
    SaveTarnwickSetting("DefaultFixtureFile", kit);
    CurrentSession().SetProjectPath({});
    CurrentSession().SetProjectChanged(false);
    messages->ClearShown();
    OpenMainWindow();
    for (const auto& shown : messages->Shown())
      EXPECT_NE(shown.kind, platform::PromptKind::MsgBox) << shown.text;
    ASSERT_TRUE(CurrentSession().CurrentProduct());
    EXPECT_EQ(CurrentSession().CurrentProduct()->Name(), "Fixture");
  }
}

// The load ends drawing everything of the boards, also with no board yet: the View menu's
// "draw all" entry is the ticked one of the four drawing modes.
TEST_F(MainWindowLoadTest, TheLoadEndsDrawingEverything) {
  ASSERT_TRUE(CurrentSession().CurrentProduct());
  for (int item = 12; item <= 15; ++item) {
    QAction* entry = window->MainBars().EntryAction("mnuViewPort(" + std::to_string(item) + ")");
    ASSERT_NE(entry, nullptr) << item;
    EXPECT_EQ(entry->isChecked(), item == 12) << item;
  }
  EXPECT_EQ(window->Views().CircuitBoardView(), static_cast<int32_t>(qsb::qviCircuitBoardView::qvDrawAll));
}

// The close lets go of the project's objects: the fixture objects and the placement's last probe
// number.
TEST_F(MainWindowLoadTest, TheCloseReleasesTheProjectObjects) {
  ASSERT_NE(Program().myFixtures, nullptr);
  Program().flags.glLastProbeNumber = 12;
  EXPECT_TRUE(window->close());
  EXPECT_EQ(Program().myFixtures, nullptr);
  EXPECT_EQ(Program().flags.glLastProbeNumber, 0);
}

// A step that fails (a DFT settings file that cannot be read) leaves the window usable: the
// later steps still run (the caption, the first project, the rule controls' flag, the plotter).
TEST_F(MainWindowLoadTest, AFailingStepLeavesTheLaterStepsRunning) {
  struct Case {
    const char* name;
    std::string stored;
  };
  const Case cases[] = {{"a folder", dir.string()},
                        {"not settings", WriteFile("broken.dft", std::string("\x01\x02<DFT<<\xff", 9))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    auto list = std::make_shared<platform::FixedPrinterList>();
    auto printer = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
    printer->SetDeviceName("Printer A");
    list->Add(printer);
    platform::Services().printers = list;
    SaveTarnwickSetting("DFTSettings", c.stored);
    OpenMainWindow();
    EXPECT_EQ(window->windowTitle().toStdString().rfind(kProgramTitle, 0), 0u);
    ASSERT_TRUE(CurrentSession().CurrentProduct());
    EXPECT_EQ(CurrentSession().CurrentProduct()->Name(), "Fixture");
    EXPECT_TRUE(gCurrentStep());
    EXPECT_TRUE(gProbesPanel().UserEditing);
    EXPECT_EQ(window->Quorvex1().View().PrintControl().SystemPrinter(), "Printer A");
  }
}

}  // namespace
}  // namespace qx::test
