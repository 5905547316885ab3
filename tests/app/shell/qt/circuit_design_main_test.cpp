// The Circuit Designer opened from the real main window, offscreen, on the video board: Tools
// "Circuits Editor" loads it on the current board; "Empty Circuit" named "Rail Test" and "Add
// Part" U1 (scripted prompts) list U1's included pins in the Pins listing; a picture is saved.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QImage>
#include <QTableWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/session.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/step_list.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_progress.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/circuit_edit.h"
#include "app/testers/qt/circuit_design_window.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_flex_grid.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class CircuitDesignMainTest : public ShownMainWindowTest {};

TEST_F(CircuitDesignMainTest, ToolsEntryOpensTheDesignerAndAddPartListsU1) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(9)");
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->text().remove('&').toStdString(), "Circuits Editor");
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  auto* w = ShownWindow<CircuitDesignWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Circuit Designer");
  EXPECT_EQ(w->Form().mCB(), board.get());
  EXPECT_FALSE(w->isModal());

  messages->QueueText("Rail Test");
  QAction* empty = w->MenuAction("mnuAddCircuit", 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text().toStdString(), "Empty Circuit");
  empty->trigger();
  ASSERT_TRUE(w->Form().mCurrentCircuit());
  EXPECT_EQ(w->Form().mCurrentCircuit()->Key(), "Rail_Test");
  QTableWidget* circuits = w->CircuitsGrid().Table();
  ASSERT_EQ(circuits->rowCount(), 3);
  EXPECT_EQ(circuits->item(0, 0)->text().toStdString(), "Rail Test");

  messages->QueueText("U1");
  QAction* add = w->MenuAction("mnuParts", 0);
  ASSERT_NE(add, nullptr);
  add->trigger();
  auto u1 = board->Parts()->LookUp("U1");
  ASSERT_TRUE(u1);
  // The board's current part is U1.
  EXPECT_EQ(board->Parts()->Current(), u1);
  // A part sharing U1's first connected net, added the same way: the shared pins are included.
  std::string neighbour;
  for (int32_t i = 1; i <= u1->PinCount() && neighbour.empty(); ++i) {
    const int32_t net = u1->PinNetID(i);
    if (net <= 0) continue;
    for (const auto& p : *board->Parts())
      if (p != u1)
        for (int32_t j = 1; j <= p->PinCount() && neighbour.empty(); ++j)
          if (p->PinNetID(j) == net) neighbour = p->Name();
  }
  ASSERT_FALSE(neighbour.empty());
  messages->QueueText(neighbour);
  add->trigger();
  auto circuit = w->Form().mCurrentCircuit();
  auto element = circuit->Elements().Item(std::string_view(u1->Key()));
  ASSERT_TRUE(element);
  ASSERT_GT(element->IncludedPinsCount(), 0);
  int32_t total = 0;
  for (const auto& e : circuit->Elements()) total += e->IncludedPinsCount();
  QTableWidget* pins = w->Listing(0).Table();
  ASSERT_EQ(pins->rowCount(), total);
  // U1's rows list its included pins in pin order.
  std::vector<std::string> listed, expected;
  for (int r = 0; r < pins->rowCount(); ++r)
    if (pins->item(r, 1) && pins->item(r, 1)->text() == "U1") listed.push_back(pins->item(r, 3)->text().toStdString());
  for (int32_t i = 1; i <= u1->PinCount(); ++i)
    if (element->IncludePartPin(i)) expected.push_back(u1->PinName(i));
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(pins->horizontalHeaderItem(8)->text().toStdString(), "Connector");

  const QImage picture = w->grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString((dir / "circuit_designer.png").string())));
  EXPECT_GT(std::filesystem::file_size(dir / "circuit_designer.png"), 0u);
  // Reopened after closing: a new load, nothing bound.
  w->close();
  entry->trigger();
  auto* again = ShownWindow<CircuitDesignWindow>();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->Form().mCurrentCircuit());
}

// "Run Probes Macro" on a circuit: while each step runs, the main window's status bar reads
// "Running Step: " and the step; the last step's text stays after the run.
TEST_F(CircuitDesignMainTest, MacroRunShowsTheRunningStepInTheMainStatusBar) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  // One series of one group with one placement step, one probe per net a side.
  auto seriesList = std::make_shared<colProbeSeries>();
  auto series = std::make_shared<clsProbeSeries>();
  seriesList->Add(series, "PS1");
  series->SetSide(1);
  auto group = series->Groups().Add();
  group->SetProbeSeries(series.get());
  group->SetPlaceOnNets(4);
  group->SetProbesPerNet(0, 1);
  auto step = group->PlaceProbes().AddPlaceProbesStep(group);
  Placement().active.series = seriesList;
  struct SeriesBack {
    ~SeriesBack() { Placement().active.series.reset(); }
  } back;

  window->MainBars().EntryAction("mnuBoardTools(9)")->trigger();
  auto* w = ShownWindow<CircuitDesignWindow>();
  ASSERT_NE(w, nullptr);
  messages->QueueText("Rail Test");
  w->MenuAction("mnuAddCircuit", 0)->trigger();
  messages->QueueText("U1");
  w->MenuAction("mnuParts", 0)->trigger();
  ASSERT_TRUE(w->Form().mCurrentCircuit());
  QPushButton* run = nullptr;
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == "Run Probes Macro") run = b;
  ASSERT_NE(run, nullptr);
  const platform::StatusBar& status = window->MainMenuCommands().Progress().Status();
  run->click();
  EXPECT_EQ(status.SimpleText(), "Running Step: " + step->Description());
  EXPECT_FALSE(status.Simple());  // the panels are back after the run
}

// The designer's "Nets" menu, as the Tools entry opens it: the net probe submenu stands between
// the two separators before "Set Net Class", its five items change nothing.
TEST_F(CircuitDesignMainTest, NetsMenuOffersTheNetProbeItemsBeforeTheNetClasses) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  window->MainBars().EntryAction("mnuBoardTools(9)")->trigger();
  auto* w = ShownWindow<CircuitDesignWindow>();
  ASSERT_NE(w, nullptr);
  QMenu* nets = nullptr;
  for (QAction* a : w->menuBar()->actions())
    if (a->text() == "Nets") nets = a->menu();
  ASSERT_NE(nets, nullptr);
  std::vector<std::string> items;
  for (QAction* a : nets->actions()) items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  const std::vector<std::string> expected = {"Add Pins On Current Net", "Add Pins On Power (Fixed) Nets",
                                             "Add Pins On Ground Nets", "Add Pins On BSCAN Tap Ports", "-",
                                             "Remove Net", "-", "Set Net Probe", "-", "Set Net Class"};
  EXPECT_EQ(items, expected);
  QMenu* probe = nets->actions().at(7)->menu();
  ASSERT_NE(probe, nullptr);
  std::vector<std::string> probes;
  for (QAction* a : probe->actions()) probes.push_back(a->text().toStdString());
  EXPECT_EQ(probes, (std::vector<std::string>{"None", "Analog", "Digital", "Power", "Ground"}));
  messages->QueueText("Rail Test");
  w->MenuAction("mnuAddCircuit", 0)->trigger();
  ASSERT_TRUE(w->Form().mCurrentCircuit());
  const int32_t rows = w->Form().fgCircuit[0].Rows();
  for (QAction* a : probe->actions()) a->trigger();
  EXPECT_EQ(w->Form().fgCircuit[0].Rows(), rows);
  EXPECT_TRUE(w->Form().mCurrentCircuit());
}

}  // namespace
}  // namespace qx::test
