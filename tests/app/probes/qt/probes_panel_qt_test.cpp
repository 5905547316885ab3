// The probe placement panel in the main window, offscreen: opened from the design centre's
// "Probes" header with its five tabs, the macro tree's step node showing the step's rules, a pad
// size typed and committed, and "Run" placing probes on the video board with the count shown.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>
#include <string>

#include "app/analysis/dft_subsystem.h"
#include "app/base/fixture_lookups.h"
#include "app/base/subsystem_registry.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/probe_keepout.h"
#include "app/base/program_settings.h"
#include "app/base/session.h"
#include "app/probes/macro_library.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/probes_panel.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/probes/qt/rule_panels_widget.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_keys.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/qt/design_centre_widget.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/text_compare.h"
#include "platform/qt/qt_list_view.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class ProbesPanelQtTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // An empty library folder: the panel starts with a new "Probe Macro".
    std::filesystem::create_directories(dir / "templates");
    SaveTarnwickSetting("DefaultPlaceProbesDir", (dir / "templates").string() + "/");
  }
  // The main window with the placement section open.
  ProbesPanelWidget* OpenPanel(MainForm& w) {
    w.resize(1600, 1000);
    w.show();
    return OpenProbesPanel(w);
  }
  // Macros "Alpha" and "Beta" of one placement step each, saved in the library folder.
  void SaveTwoMacros() {
    for (const char* name : {"Alpha", "Beta"}) {
      clsMacro macro;
      macro.SetName(name);
      macro.SetFile((dir / "templates" / (std::string(name) + ".twt")).string());
      auto s = gfAddProbeSeries(macro.ProbeSeriesPtr());
      auto g = gfAddGroupToSeries(*s);
      g->PlaceProbes().AddPlaceProbesStep(g);
      ASSERT_TRUE(macro.Save());
    }
  }
};

TEST_F(ProbesPanelQtTest, OpensFromTheDesignCentreWithItsTabsGridTreeAndToolbar) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(w.Panes().DesignCentre()->Page(0), panel->parentWidget());
  EXPECT_EQ(Program().window.designViewMode, 1);
  QTabBar* tabs = panel->Tabs();
  ASSERT_EQ(tabs->count(), 5);
  const char* const captions[] = {"Macro Library", "Edit Macro", "Manual", "Settings", "Number Probes"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->tabText(i).toStdString(), captions[i]);
  // The library: the new macro's row, the grid and the tree shown, the pages hidden.
  EXPECT_TRUE(panel->MacroGrid()->isVisible());
  ASSERT_GE(panel->MacroGrid()->rowCount(), 1);
  EXPECT_EQ(panel->MacroGrid()->item(0, 0)->text().toStdString(), "Probe Macro");
  EXPECT_EQ(panel->MacroGrid()->currentRow(), 0);
  EXPECT_TRUE(panel->Tree()->isVisible());
  for (int p : {0, 1, 2, 4}) EXPECT_FALSE(panel->Page(p)->isVisible()) << p;
  // The macro toolbar carries its buttons; "Run" with its items.
  QToolBar* bar = panel->RunTemplateBar();
  ASSERT_NE(bar, nullptr);
  QAction* run = w.MainBars().ButtonAction(kRunTemplateToolbar, "Run");
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->isEnabled());
  ASSERT_NE(run->menu(), nullptr);
  EXPECT_EQ(run->menu()->actions().front()->text().toStdString(), "Run Entire Macro");
  for (const char* key : {"FileOpen", "Print", "Delete", "ShowMacro", "Undo", "Save", "Restore", "PlaceOnCurrent",
                          "ProbeSep", "DFT", "Edit", "HighlightNets", "Keepout", "NoFly", "Lock", "PadRules"})
    EXPECT_NE(w.MainBars().ButtonAction(kRunTemplateToolbar, key), nullptr) << key;

  // View > "Probes" pops the probe view menu.
  QAction* probesView = w.MainBars().EntryAction("ProbeViewMenu");
  ASSERT_NE(probesView, nullptr);
  EXPECT_TRUE(probesView->isEnabled());
  messages->ClearShown();
  probesView->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::Popup);
  // The nets without probes highlighted from the button's menu, and cleared by the button.
  QAction* highlight = w.MainBars().ButtonAction(kRunTemplateToolbar, "HighlightNets");
  ASSERT_NE(highlight, nullptr);
  w.MainMenuCommands().tbRunTemplate_ButtonMenuClick("HighlightNets", "NWOP");
  EXPECT_TRUE(DisplaySwitches().gbUnprobedNetsHighlighted);
  EXPECT_EQ(w.MainMenuCommands().RunTemplateBar().Find("HighlightNets")->value, 1);
  highlight->trigger();
  EXPECT_FALSE(DisplaySwitches().gbUnprobedNetsHighlighted);
  EXPECT_EQ(w.MainMenuCommands().RunTemplateBar().Find("HighlightNets")->value, 0);

  // "Number Probes" disables "Run" and shows the numbering page; "Settings" the settings page.
  panel->SelectTab("Probes");
  EXPECT_TRUE(panel->Page(3)->isVisible());
  EXPECT_FALSE(run->isEnabled());
  EXPECT_EQ(Placement().mode, 2);
  // Its probes grid fills the page to the right of the numbering options.
  QWidget* grid = panel->Page(3)->findChild<QWidget*>("dbgProbes");
  QWidget* option = panel->Page(3)->findChild<QWidget*>("chkNumberZero");
  ASSERT_TRUE(grid && option);
  EXPECT_GT(grid->mapTo(panel, QPoint(0, 0)).x(), option->mapTo(panel, QPoint(option->width(), 0)).x());
  panel->SelectTab("Settings");
  EXPECT_TRUE(panel->Page(4)->isVisible());
  EXPECT_FALSE(panel->Page(3)->isVisible());
  EXPECT_TRUE(run->isEnabled());
  panel->SelectTab("Manual");
  EXPECT_EQ(Placement().mode, 1);
  EXPECT_FALSE(panel->Tree()->isVisible());
  EXPECT_EQ(run->menu()->actions().front()->text().toStdString(), "Run Manual Step");
  EXPECT_FALSE(run->menu()->actions().back()->isVisible());
}

// The settings page's "When Probe Is Placed.." options: each click sets the pad access given to
// a pad under a hand-placed probe and keeps it among the user's settings.
TEST_F(ProbesPanelQtTest, ThePadAccessOptionsAreKeptAmongTheUsersSettings) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  panel->SelectTab("Settings");
  const struct {
    int option;
    int16_t access;
    const char* stored;
  } cases[] = {{2, 4, "4"}, {0, -1, "-1"}, {1, 3, "3"}};
  for (const auto& c : cases) {
    const std::string name = "optSetPadAccess(" + std::to_string(c.option) + ")";
    auto* option = qobject_cast<QAbstractButton*>(panel->Control(name));
    ASSERT_NE(option, nullptr) << c.option;
    ASSERT_TRUE(option->isVisible()) << c.option;
    option->click();
    QApplication::processEvents();
    EXPECT_EQ(ProbeLib().params.SetPadAccess, c.access) << c.option;
    EXPECT_EQ(GetTarnwickSetting("DefaultPadAccess", ""), c.stored) << c.option;
  }
  // A settings file whose probe parameters hold some other code leaves the options as they were
  // when the rules display is shown again (here by the change of placement mode).
  const std::vector<std::string> lines = {"<SETPADACCESS>7</SETPADACCESS>", "</PROBEPARAMETERS>"};
  size_t at = 0;
  gsReadProbeParameters(lines, at);
  ASSERT_EQ(ProbeLib().params.SetPadAccess, 7);
  panel->SelectTab("Manual");
  panel->SelectTab("Settings");
  QApplication::processEvents();
  for (int i = 0; i < 3; ++i) {
    auto* option = qobject_cast<QAbstractButton*>(panel->Control("optSetPadAccess(" + std::to_string(i) + ")"));
    ASSERT_NE(option, nullptr) << i;
    EXPECT_EQ(option->isChecked(), i == 1) << i;
  }
}

// "Use Package Height Keepout" on the settings page: while the main toolbar's "PackageKeepout" is
// down the part outlines show at once the keep-out the switch now gives (the height table's, or
// none); with the button up the outlines stay hidden and the part takes the table at its next use.
TEST_F(ProbesPanelQtTest, ThePackageKeepoutSwitchShowsTheOutlinesAgainWhileTheToolbarShowsThem) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  auto* dft = ProgramSubsystems().Find<DftSubsystem>();
  ASSERT_NE(dft, nullptr);
  const ProbeKeepout savedTable = dft->KeepoutTable();
  const bool savedUse = dft->UseDefaultHeightKeepouts();
  dft->KeepoutTable().Rows() = {{0.2f, 0.0f, 0.05f}, {0.5f, 0.2f, 0.1f}};
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  part->PinAdd1("1", 1.8f, 3.0f, qsb::qviSides::qvTop, 0, {}, {});
  part->PinAdd1("2", 2.2f, 3.0f, qsb::qviSides::qvTop, 0, {}, {});
  part->SetPackageHeight(0.1f);
  CurrentSession().SetCurrentProduct(product);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  w.Views().SetCurrentCB(product, board, false);
  const auto keepout = [&] {
    return part->BodyOutline()->Tolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTProbeKeepout);
  };
  QAction* shown = w.MainBars().ButtonAction(0, "PackageKeepout");
  ASSERT_NE(shown, nullptr);
  panel->SelectTab("Settings");
  auto* box = qobject_cast<QCheckBox*>(panel->Control("chkPackageKeepouts(0)"));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  if (box->isChecked()) box->click();  // the switch off to begin
  ASSERT_FALSE(dft->UseDefaultHeightKeepouts());
  shown->trigger();  // "PackageKeepout" down: the outlines shown without the table
  QApplication::processEvents();
  ASSERT_EQ(w.MainMenuCommands().ToolbarAt(kMainToolbar).Find("PackageKeepout")->value, 1);
  ASSERT_FLOAT_EQ(keepout(), 0.0f);
  struct Case {
    bool pressed;  // "PackageKeepout" down at the click
    bool ticked;   // the switch after the click
    float keepout;  // the part's keep-out just after the click
  };
  const Case cases[] = {{true, true, 0.05f}, {true, false, 0.0f}, {false, true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pressed ? "pressed " : "up ") + (c.ticked ? "on" : "off"));
    const bool down = w.MainMenuCommands().ToolbarAt(kMainToolbar).Find("PackageKeepout")->value == 1;
    if (down != c.pressed) shown->trigger();
    QApplication::processEvents();
    box->click();
    QApplication::processEvents();
    EXPECT_EQ(box->isChecked(), c.ticked);
    EXPECT_EQ(dft->UseDefaultHeightKeepouts(), c.ticked);
    EXPECT_EQ(GetTarnwickSetting("UseDefaultHeightTolerance", ""), c.ticked ? "True" : "False");
    EXPECT_FLOAT_EQ(keepout(), c.keepout);
  }
  dft->KeepoutTable() = savedTable;
  dft->UseDefaultHeightKeepouts() = savedUse;
}

TEST_F(ProbesPanelQtTest, AStepNodeShowsItsRulesAndATypedPadSizeIsStoredOnLeaving) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  panel->SelectTab("Macro");
  for (int p : {0, 1, 2}) EXPECT_TRUE(panel->Page(p)->isVisible()) << p;
  EXPECT_TRUE(panel->Tree()->isVisible());
  EXPECT_FALSE(panel->MacroGrid()->isVisible());
  // A click on the step node makes that step current and fills the step page from it.
  const auto& series = Placement().active.series;
  ASSERT_TRUE(series && series->Count() > 0);
  auto group = gfGetFirstGroup(series->Item(1).get());
  ASSERT_TRUE(group);
  auto step = gfGetFirstStep(group.get());
  ASSERT_TRUE(step);
  step->SetPadWidth(0, 0.05f);
  gCurrentStep() = nullptr;
  ASSERT_FALSE(step->NodeKey.empty());
  MacroTree().UserClick(step->NodeKey);
  QApplication::processEvents();
  EXPECT_EQ(gCurrentStep(), step);
  // The series page lists the probe families with the series' own chosen.
  auto* families = qobject_cast<QComboBox*>(panel->Control("cmbProbeSize"));
  ASSERT_NE(families, nullptr);
  EXPECT_GT(families->count(), 4);
  EXPECT_EQ(families->currentIndex(), step->ProbeSize() - 1);
  auto* min = qobject_cast<QLineEdit*>(panel->Control("txtWidth(0)"));
  ASSERT_NE(min, nullptr);
  EXPECT_EQ(min->text().toStdString(), "0.05");
  EXPECT_TRUE(min->isVisible());

  // "Pad Size >=" typed 0.03 and left: the step holds 0.03 and the macro is changed.
  Program().flags.gbMacroChanged = false;
  min->setFocus();
  QApplication::processEvents();
  min->setText("0.03");
  QEvent out(QEvent::FocusOut);
  QApplication::sendEvent(min, &out);
  EXPECT_FLOAT_EQ(step->PadWidth(0), 0.03f);
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  EXPECT_EQ(min->text().toStdString(), "0.03");
  // A refused size shows the stored one again.
  min->setText("0");
  QTest::keyClick(min, Qt::Key_Return);
  EXPECT_FLOAT_EQ(step->PadWidth(0), 0.03f);
  EXPECT_EQ(min->text().toStdString(), "0.03");
}

// The step page's rule boxes in the edit view: the focus in "Parts Like" marks the macro changed,
// and leaving it unchanged is a rule edit that marks it again; "Lock Probes" sets the current
// step's lock and marks the macro changed.
class ProbesPanelStepQtTest : public ProbesPanelQtTest {
 protected:
  // The panel's edit view with the macro's first step chosen in the tree.
  std::shared_ptr<clsPlaceProbes> ChooseFirstStep(ProbesPanelWidget* panel) {
    panel->SelectTab("Macro");
    const auto& series = Placement().active.series;
    if (!series || series->Count() == 0) return nullptr;
    auto step = gfGetFirstStep(gfGetFirstGroup(series->Item(1).get()).get());
    if (!step) return nullptr;
    MacroTree().UserClick(step->NodeKey);
    QApplication::processEvents();
    return step;
  }
  static void SendFocus(QWidget* control, QEvent::Type type) {
    QFocusEvent event(type);
    QApplication::sendEvent(control, &event);
  }
};

TEST_F(ProbesPanelStepQtTest, FocusInARuleBoxAndLeavingItUnchangedMarkTheMacroChanged) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  auto step = ChooseFirstStep(panel);
  ASSERT_TRUE(step);
  auto group = gCurrentGroup();
  ASSERT_TRUE(group);
  const auto macro = Placement().macros->CurrentMacro();
  ASSERT_TRUE(macro);
  auto* parts = qobject_cast<QLineEdit*>(panel->Control("txtPartsLike"));
  ASSERT_NE(parts, nullptr);
  ASSERT_TRUE(parts->isVisible());
  const std::string pattern = group->PartsLike();
  Program().flags.gbMacroChanged = false;
  macro->Changed = false;
  SendFocus(parts, QEvent::FocusIn);
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  EXPECT_TRUE(macro->Changed);
  Program().flags.gbMacroChanged = false;
  SendFocus(parts, QEvent::FocusOut);
  EXPECT_EQ(group->PartsLike(), pattern);
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  // A pad size box marks nothing on the focus alone.
  auto* min = qobject_cast<QLineEdit*>(panel->Control("txtWidth(0)"));
  ASSERT_NE(min, nullptr);
  Program().flags.gbMacroChanged = false;
  SendFocus(min, QEvent::FocusIn);
  EXPECT_FALSE(Program().flags.gbMacroChanged);
  SendFocus(min, QEvent::FocusOut);
  EXPECT_TRUE(Program().flags.gbMacroChanged);
}

// The focus moves of the rule boxes on the shown window: "At Least" in "Pad Relief" moves the focus
// into the relief value box it enables, and "Nets Like .." in the manual mode into the pattern
// box with the current net's name, its whole text selected.
TEST_F(ProbesPanelStepQtTest, AtLeastAndNetsLikeMoveTheFocusIntoTheBoxTheyEnable) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto step = ChooseFirstStep(panel);
  ASSERT_TRUE(step);
  const auto choose = [&](QComboBox* box, const char* text) {
    const int index = box->findText(QString::fromLatin1(text));
    ASSERT_GE(index, 0) << text;
    panel->Tabs()->setFocus(Qt::MouseFocusReason);  // the box takes the focus anew, as a click gives it
    QApplication::processEvents();
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
    QApplication::processEvents();
  };
  auto* relief = qobject_cast<QComboBox*>(panel->Control("cmbRelief"));
  auto* unmask = qobject_cast<QLineEdit*>(panel->Control("txtUnmask"));
  ASSERT_TRUE(relief && unmask);
  ASSERT_TRUE(relief->isVisible());
  for (const char* from : {"Masked", "Ignore"}) {
    SCOPED_TRACE(from);
    choose(relief, from);
    ASSERT_FALSE(unmask->isEnabled());
    choose(relief, "At Least");
    EXPECT_EQ(step->ReliefType(), 0);
    EXPECT_TRUE(unmask->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), unmask);
  }

  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  auto net = board->Nets()->Add("CLK1");
  board->Nets()->psSetCurrentNetID(1, net->ID());
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  panel->SelectTab("Manual");
  ASSERT_EQ(Placement().mode, 1);
  auto* what = qobject_cast<QComboBox*>(panel->Control("cmbPlaceOnWhat"));
  auto* pattern = qobject_cast<QLineEdit*>(panel->Control("txtSelectedNet"));
  ASSERT_TRUE(what && pattern);
  ASSERT_TRUE(what->isVisible());
  ASSERT_GT(what->count(), 2);
  choose(what, what->itemText(what->count() > 3 ? 3 : 0).toLatin1().constData());
  ASSERT_FALSE(pattern->isEnabled());
  choose(what, what->itemText(2).toLatin1().constData());
  ASSERT_TRUE(gCurrentGroup());
  EXPECT_EQ(gCurrentGroup()->PlaceOnNets(), 2);
  EXPECT_EQ(gCurrentGroup()->Net(), "CLK1");
  EXPECT_TRUE(pattern->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), pattern);
  EXPECT_EQ(pattern->text().toStdString(), "CLK1");
  EXPECT_EQ(pattern->selectedText().toStdString(), "CLK1");
}

TEST_F(ProbesPanelStepQtTest, LockProbesSetsTheCurrentStepsLock) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  auto step = ChooseFirstStep(panel);
  ASSERT_TRUE(step);
  auto* lock = qobject_cast<QCheckBox*>(panel->Control("chkLockProbes"));
  ASSERT_NE(lock, nullptr);
  ASSERT_TRUE(lock->isVisible());
  EXPECT_TRUE(lock->isEnabled());
  EXPECT_EQ(lock->isChecked(), step->LockProbes());
  for (bool ticked : {!step->LockProbes(), step->LockProbes()}) {
    SCOPED_TRACE(ticked);
    Program().flags.gbMacroChanged = false;
    lock->click();
    EXPECT_EQ(step->LockProbes(), ticked);
    EXPECT_EQ(lock->isChecked(), ticked);
    EXPECT_TRUE(Program().flags.gbMacroChanged);
  }
  // Shown again from the step after another node was chosen.
  step->SetLockProbes(true);
  MacroTree().UserClick(Placement().active.series->Item(1)->NodeKey);
  MacroTree().UserClick(step->NodeKey);
  QApplication::processEvents();
  EXPECT_TRUE(lock->isChecked());
}

// The rule list beside the step page in the wide edit view: its first two columns take 34 % and
// 64 % of the list's width, and follow it when the panel is widened.
TEST_F(ProbesPanelQtTest, TheRuleListColumnsFollowTheListWidth) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  panel->SelectTab("Macro");
  auto* rules = panel->findChild<RulePanelsWidget*>("lsvPadRules");
  ASSERT_NE(rules, nullptr);
  // The panel widened as a splitter drag or the window's size change widens it.
  int previous = 0;
  for (int width : {1500, 1900}) {
    SCOPED_TRACE(width);
    panel->resize(width, panel->height());
    ASSERT_TRUE(gProbesPanel().WidePadRulesView) << panel->width();
    ASSERT_TRUE(rules->isVisible());
    const QHeaderView* header = rules->List(0).View()->header();
    EXPECT_NEAR(header->sectionSize(0), 0.34 * rules->width(), 2);
    EXPECT_NEAR(header->sectionSize(1), 0.64 * rules->width(), 2);
    EXPECT_GT(header->sectionSize(0), previous + 100);
    previous = header->sectionSize(0);
  }
}

// A row of another macro chosen in the library grid makes that macro current for the panel.
TEST_F(ProbesPanelQtTest, AGridRowChoosesTheMacro) {
  ASSERT_NO_FATAL_FAILURE(SaveTwoMacros());
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  const std::string first = Placement().macros->CurrentMacro()->Name();
  const std::string other = first == "Alpha" ? "Beta" : "Alpha";
  QTableWidget* grid = panel->MacroGrid();
  int row = -1;
  for (int r = 0; r < grid->rowCount() && row < 0; ++r)
    if (grid->item(r, 0) && grid->item(r, 0)->text().toStdString() == other) row = r;
  ASSERT_GE(row, 0);
  grid->setCurrentCell(row, 1);
  EXPECT_EQ(Placement().macros->CurrentMacro()->Name(), other);
  EXPECT_EQ(MacroTree().TopNodes().front()->Text(), other);
  EXPECT_EQ(grid->item(grid->currentRow(), 0)->text().toStdString(), other);
}

// The library grid shows each macro's name, description and lock once over its four rows and
// its side once per side, with a thin grey separator row; a key typed on a name (or a double
// click) edits it in place, Enter renames the macro, Esc leaves it, a taken name is refused.
TEST_F(ProbesPanelQtTest, TheLibraryGridMergesItsCellsAndEditsNamesInPlace) {
  ASSERT_NO_FATAL_FAILURE(SaveTwoMacros());
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  QTableWidget* grid = panel->MacroGrid();
  ASSERT_EQ(grid->rowCount(), 10) << "four rows and a separator per macro";
  for (int first : {0, 5}) {
    for (int column : {0, 1, 2}) EXPECT_EQ(grid->rowSpan(first, column), 4) << first << "," << column;
    EXPECT_EQ(grid->rowSpan(first, 3), 2);
    EXPECT_EQ(grid->item(first, 3)->text().toStdString(), "Top");
    EXPECT_EQ(grid->rowSpan(first + 2, 3), 2);
    EXPECT_EQ(grid->item(first + 2, 3)->text().toStdString(), "Bottom");
    EXPECT_EQ(grid->rowSpan(first + 4, 0), 1) << "a separator merges with nothing";
    EXPECT_EQ(grid->rowHeight(first + 4), 7) << "100 twips";
    EXPECT_GT(grid->rowHeight(first), 7);
  }
  EXPECT_TRUE(grid->wordWrap());

  const std::string current = Placement().macros->CurrentMacro()->Name();
  const std::string other = current == "Alpha" ? "Beta" : "Alpha";
  const int row = grid->item(0, 0)->text().toStdString() == current ? 0 : 5;
  grid->setCurrentCell(row, 0);
  QLineEdit* editor = panel->MacroEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->objectName().toStdString(), "txtMacros(0)");
  EXPECT_FALSE(editor->isVisible());
  QTest::keyClick(grid, Qt::Key_G, Qt::NoModifier);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text().toStdString(), "g");
  EXPECT_EQ(editor->geometry(), grid->visualRect(grid->model()->index(row, 0))) << "over the whole merged cell";
  QTest::keyClicks(editor, "amma");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  ASSERT_TRUE(Placement().macros->CurrentMacro());
  EXPECT_EQ(Placement().macros->CurrentMacro()->Name(), "gamma");
  EXPECT_TRUE(Placement().macros->CurrentMacro()->Changed);
  EXPECT_EQ(Placement().macroName, "gamma");
  EXPECT_EQ(MacroTree().TopNodes().front()->Text(), "gamma");
  bool listed = false;
  for (int r = 0; r < grid->rowCount(); ++r) listed = listed || grid->item(r, 0)->text() == "gamma";
  EXPECT_TRUE(listed);

  // A double click starts with the cell's text; Esc leaves the name as it was.
  const int renamed = grid->currentRow();
  ASSERT_EQ(grid->item(renamed, 0)->text().toStdString(), "gamma");
  Q_EMIT grid->cellDoubleClicked(renamed, 0);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text().toStdString(), "gamma");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_FALSE(editor->isVisible());
  // The other macro's name (any letter case) is refused.
  Q_EMIT grid->cellDoubleClicked(renamed, 0);
  editor->setText(QString::fromStdString(other).toUpper());
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(Placement().macros->CurrentMacro()->Name(), "gamma");
  EXPECT_NE(messages->Last().text.find("already"), std::string::npos) << messages->Last().text;
}

// The macro tree in the main window: a right click on a node pops the menu of its kind, whose
// choice is carried out (the series menu's "Insert New" adds a series).
TEST_F(ProbesPanelQtTest, RightClicksOnTheTreePopTheNodesMenus) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  panel->SelectTab("Macro");
  platform::TreeView& tree = MacroTree();
  ASSERT_FALSE(tree.TopNodes().empty());
  const std::string root = tree.TopNodes().front()->Key();
  messages->ClearShown();
  tree.UserRightClick(root);
  ASSERT_FALSE(messages->Shown().empty());
  const platform::ShownPrompt& popup = messages->Last();
  EXPECT_EQ(popup.kind, platform::PromptKind::Popup);
  bool saveMacro = false;
  for (const auto& row : popup.menuRows) saveMacro = saveMacro || row.caption == "Save Macro";
  EXPECT_TRUE(saveMacro);
  // The series node: "Insert New" puts a second series before it.
  const auto& series = Placement().active.series;
  ASSERT_EQ(series->Count(), 1);
  const std::string seriesKey = series->Item(1)->NodeKey;
  ASSERT_FALSE(seriesKey.empty());
  messages->QueuePopup({"Insert New"});
  tree.UserRightClick(seriesKey);
  EXPECT_EQ(series->Count(), 2);
  // A "WS" step node: the step menu opens at the point the tree was pressed, not at the mouse.
  tree.Add("", platform::TreeRelation::Last, {.key = "WSNODE", .text = "step", .tag = "WS1"});
  QWidget* viewport = static_cast<QAbstractScrollArea*>(panel->Tree())->viewport();
  const QPoint pressed(37, 21);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(pressed), viewport->mapToGlobal(QPointF(pressed)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  messages->ClearShown();
  tree.UserRightClick("WSNODE");
  ASSERT_FALSE(messages->Shown().empty());
  ASSERT_TRUE(messages->Last().menuAt.has_value());
  const QPoint expected = viewport->mapToGlobal(pressed);
  EXPECT_EQ(messages->Last().menuAt->x, expected.x());
  EXPECT_EQ(messages->Last().menuAt->y, expected.y());
  bool insert = false;
  for (const auto& row : messages->Last().menuRows) insert = insert || row.caption == "Insert New";
  EXPECT_TRUE(insert);
}

TEST_F(ProbesPanelQtTest, RunPlacesProbesOnTheVideoBoardAndShowsTheCount) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  panel->SelectTab("Macro");
  // The macro's first step, chosen in the tree, takes any pad of any net on the top.
  auto first = gfGetFirstStep(gfGetFirstGroup(Placement().active.series->Item(1).get()).get());
  ASSERT_TRUE(first);
  MacroTree().UserClick(first->NodeKey);
  auto step = gCurrentStep();
  ASSERT_TRUE(step);
  auto group = step->Group();
  ASSERT_TRUE(group);
  group->SetPlaceOnNets(4);
  group->ProbeSeries()->SetSide(1);
  group->ProbeSeries()->SetTearUpAndMove(false);
  step->SetPlaceOnSMPins(true), step->SetPlaceOnTHPins(true), step->SetPlaceOnPads(true);
  step->SetPadSizeMatch(0), step->SetReliefType(4), step->SetIgnoreDrill(true);
  // The board's pins compile unreliable under the user's default pad-access setting.
  step->SetAccessPermission(true, true, true, true);
  QAction* run = w.MainBars().ButtonAction(kRunTemplateToolbar, "Run");
  ASSERT_NE(run, nullptr);
  run->trigger();
  QApplication::processEvents();
  auto set = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(set);
  EXPECT_GT(set->TPCount(), 0);
  const std::string caption = panel->RunResults()->text().toStdString();
  const size_t placed = caption.find("Placed ");
  ASSERT_NE(placed, std::string::npos) << caption;
  EXPECT_GT(std::stoi(caption.substr(placed + 7)), 0) << caption;
  // The run can be undone from the toolbar.
  QAction* undo = w.MainBars().ButtonAction(kRunTemplateToolbar, "Undo");
  ASSERT_NE(undo, nullptr);
  EXPECT_TRUE(undo->isEnabled());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  undo->trigger();
  EXPECT_EQ(set->TPCount(), 0);
  EXPECT_FALSE(undo->isEnabled());
  // Run again: a probe among the step's results, clicked in the tree, gives its index to the main
  // window as the clicked test point, which the board views' next click reads.
  run->trigger();
  QApplication::processEvents();
  ASSERT_GT(set->TPCount(), 0);
  platform::TreeView& tree = MacroTree();
  panel->Panel().activeControl = "tvTemplate";  // the user's own expansions fill the nodes
  const platform::TreeNode* probe = nullptr;
  int32_t index = 0;
  for (size_t pass = 0; pass < 6 && !probe; ++pass) {
    std::vector<const platform::TreeNode*> open(tree.TopNodes().begin(), tree.TopNodes().end());
    while (!open.empty() && !probe) {
      const platform::TreeNode* node = open.back();
      open.pop_back();
      if (platform::ContainsNoCase(node->Tag(), "PO|"))
        if (const auto my = gfGetMyCBFromNode(*node); my && (index = my->GetTPIndexFromNode(*node)) > 0) {
          probe = node;
          break;
        }
      if (node->HasChildren() && !node->Expanded()) tree.UserExpand(node->Key());
      open.insert(open.end(), node->Children().begin(), node->Children().end());
    }
  }
  ASSERT_NE(probe, nullptr);
  w.Views().Clicked().gClickedTestPoint = 0;
  tree.UserClick(probe->Key());
  QApplication::processEvents();
  EXPECT_EQ(w.Views().Clicked().gClickedTestPoint, index);
}

// A Ctrl key in the macro tree goes to the board view that last had the focus: the second view
// port when the user was last in it, the first otherwise.
TEST_F(ProbesPanelQtTest, CtrlInTheMacroTreeFocusesTheViewThatLastHadTheFocus) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  panel->SelectTab("Macro");
  w.Views().SetSplitView(true);
  QApplication::processEvents();
  ASSERT_TRUE(w.Quorvex2().isVisible());
  for (QuorvexWidget* last : {&w.Quorvex2(), &w.Quorvex1()}) {
    SCOPED_TRACE(last->objectName().toStdString());
    last->setFocus();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(last, &in);
    ASSERT_EQ(w.Views().gFocusView, &last->View());
    panel->Tree()->setFocus();
    ASSERT_EQ(w.focusWidget(), panel->Tree());
    MacroTree().UserKey(keys::kControl, keys::kCtrlMask);
    EXPECT_EQ(w.focusWidget(), last);
  }
}

// The "Number Probes" page in a main window of a laptop's height: every option keeps the height it
// needs to be read and clicked (the column scrolls instead), at any panel height.
TEST_F(ProbesPanelQtTest, TheNumberProbesPageKeepsItsControlsReadableWhenThePanelIsLow) {
  MainForm w;
  ProbesPanelWidget* panel = OpenPanel(w);
  ASSERT_NE(panel, nullptr);
  panel->SelectTab("Probes");
  for (int height : {700, 420}) {
    SCOPED_TRACE(height);
    w.resize(1000, height);
    QApplication::processEvents();
    QWidget* page = panel->Page(3);
    ASSERT_TRUE(page->isVisible());
    int checked = 0;
    for (QWidget* control : page->findChildren<QWidget*>()) {
      if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
          !qobject_cast<QComboBox*>(control))
        continue;
      if (control->objectName().isEmpty() || !control->isVisibleTo(page)) continue;
      ++checked;
      EXPECT_GE(control->height(), control->minimumSizeHint().height()) << control->objectName().toStdString();
    }
    EXPECT_GT(checked, 10);
  }
}

}  // namespace
}  // namespace qx::test
