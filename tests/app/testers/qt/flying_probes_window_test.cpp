// The flying-probe programmer window offscreen: Testers > Print with the Takaya tester opens it
// bound to the current board; nothing before a side is chosen; "Top" fills the preview; "Print"
// to a file writes the previewed lines, a cancelled run keeps the old file; the threshold menu;
// the auto guard grid's net chooser; the tree.
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QDate>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <set>
#include <string>

#include "app/base/general_report.h"
#include "app/base/program_state.h"
#include "app/model/net_name_lists.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/model/my_circuit_board.h"
#include "app/model/qt/net_identifier_forms.h"
#include "app/shell/tool_windows.h"
#include "app/testers/qt/flying_probes_window.h"
#include "app/tree/qt/parallel_parts_window.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/testers/flying_probe_board.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"

namespace qx::test {
namespace {

using FlyingProbesWindowTest = ShellTest;

// Testers > Print with the Takaya tester on the sample's board (and product): the window it opens.
FlyingProbesWindow* FpwtOpen(MainForm& w, const FlyingProbeBoard& sample, bool withProduct = false) {
  Program().tables.currentTesterKey = "TKYA|";
  if (withProduct) CurrentSession().SetCurrentProduct(sample.product);
  CurrentSession().SetCurrentBoard(sample.board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  return w.findChild<FlyingProbesWindow*>("frmFlyingProbes");
}

std::string FpwtJoin(QListWidget& list) {
  std::string text;
  for (int i = 0; i < list.count(); ++i) text += list.item(i)->text().toStdString() + "\r\n";
  return text;
}

TEST_F(FlyingProbesWindowTest, TestersPrintOpensItAndPrintWritesThePreview) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  Program().tables.currentTesterKey = "TKYA|";
  CurrentSession().SetCurrentBoard(sample.board);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  ASSERT_NE(print, nullptr);
  print->trigger();
  auto* window = w.findChild<FlyingProbesWindow*>("frmFlyingProbes");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->ProbeProgram().Board(), sample.board);
  QListWidget& list = window->Preview();
  // No side yet: options write nothing, and "Print" to a file leaves the file as it was.
  window->findChild<QCheckBox*>("chkInclude1")->setChecked(false);
  window->findChild<QCheckBox*>("chkInclude1")->setChecked(true);
  EXPECT_EQ(list.count(), 0);
  const std::string path = WriteFile("board.ca8", "old program\r\n");
  window->askFileName = [&](const std::string& extension) {
    EXPECT_EQ(extension, "ca8");
    return path;
  };
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(ReadFile(path), "old program\r\n");
  // "Top": the shorts search is offered first.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->ProbeProgram().dateText = "2026-12-18";
  window->SideButton(0).click();
  ASSERT_GT(list.count(), 40);
  EXPECT_EQ(list.item(0)->text().toStdString(), "@M FPB CA8 Format (Top Side)");
  EXPECT_EQ(list.item(4)->text().toStdString(), "IG1IG2 P-Auto GND-AGND * R  N1 N2 @PS 15 @K OP");
  EXPECT_EQ(list.item(list.count() - 1)->text().toStdString(), "@CE");
  EXPECT_FALSE(window->Progress().isVisible());
  EXPECT_EQ(sample.board->Nets()->Item("GND")->Tag(), "Shorts:0.1||3|7");
  // A click on a part line makes its part current; a nail line its test point.
  std::vector<int32_t> parts, points;
  window->selectPart = [&](int32_t id) { parts.push_back(id); };
  window->selectTestPoint = [&](int32_t index) { points.push_back(index); };
  list.setCurrentRow(16);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0], sample.board->Parts()->Item("R1")->ID());
  list.setCurrentRow(list.count() - 2);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0], 10);
  // "Print" with "To File": exactly the previewed lines.
  window->ToFile().setChecked(true);
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(ReadFile(path), FpwtJoin(list));
  // A key during the run and No to "Continue Printing Report?": the old file stays, the user is told.
  const std::string before = ReadFile(path);
  int lines = 0;
  window->onLine = [&] {
    if (++lines == 10) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
      QCoreApplication::sendEvent(window, &key);
    }
  };
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // "... already exists! Do you want to replace it?"
  messages->QueueAnswer(platform::MsgBoxResult::No);
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint")->click();
  window->onLine = nullptr;
  EXPECT_EQ(ReadFile(path), before);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_NE(messages->Shown().back().text.find("was not changed"), std::string::npos);
  // "Bottom" rewrites the preview for the bottom.
  window->SideButton(1).click();
  EXPECT_EQ(list.item(0)->text().toStdString(), "@M FPB CA8 Format (Bottom Side)");
  // The threshold menu: 150.6 shows 151 and is stored as 151.
  messages->QueueText("150.6");
  QAction* threshold = window->findChild<QAction*>("mnuShortsFilter0");
  threshold->trigger();
  EXPECT_EQ(threshold->text().toStdString(), "Net To Net Resistance Threshold: 151");
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 150.6f);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "TakayaMaxShortRes", ""), "151");
  // Datum > Set Probe Plate Datum pops up the plates editor's datum menu, the editor not shown.
  window->findChild<QAction*>("mnuDatum0")->trigger();
  auto* plates = w.findChild<QWidget*>("frmPlates");
  ASSERT_NE(plates, nullptr);
  EXPECT_FALSE(plates->isVisible());
  auto* datumMenu = plates->findChild<QMenu*>("PlateDatumMenu");
  ASSERT_NE(datumMenu, nullptr);
  EXPECT_TRUE(datumMenu->isVisible());
  datumMenu->hide();
  // "Run Parallel Parts Find" and "Default Tolerance" open the main window's own windows.
  struct Opened {
    const char* action;
    const char* form;
  };
  for (const Opened& o : {Opened{"mnuParts", "frmParallelParts"}, Opened{"mnuEdit3", "frmDefaults"}}) {
    SCOPED_TRACE(o.form);
    window->findChild<QAction*>(o.action)->trigger();
    QWidget* shown = nullptr;
    for (QWidget* top : QApplication::allWidgets())
      if (top->objectName() == o.form && top->isVisible()) shown = top;
    ASSERT_NE(shown, nullptr);
    shown->close();
  }
  window->close();
}

// The children's texts of the tree's "Parallel Parts Tests" node.
std::vector<std::string> FpwtParallelNodes(FlyingProbesWindow& window) {
  auto* view = window.findChild<QTreeView*>("tvShorts");
  QAbstractItemModel* model = view->model();
  auto child = [model](const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < model->rowCount(parent); ++row)
      if (model->index(row, 0, parent).data().toString().startsWith(text)) return model->index(row, 0, parent);
    return QModelIndex();
  };
  const QModelIndex node = child(child(model->index(0, 0), "Parts"), "Parallel Parts Tests");
  std::vector<std::string> texts;
  for (int row = 0; node.isValid() && row < model->rowCount(node); ++row)
    texts.push_back(model->index(row, 0, node).data().toString().toStdString());
  return texts;
}

// The sample board's group of two resistors is listed under "Parallel Parts Tests".
bool FpwtListsTheGroup(FlyingProbesWindow& window) {
  for (const std::string& text : FpwtParallelNodes(window))
    if (text.rfind("R2* (2) Impedance:", 0) == 0) return true;
  return false;
}

// Testers > Print again with a key pressed during the set-up, which skips the parallel parts listing.
void FpwtSetUpWithAKey(QAction& print, FlyingProbesWindow& window) {
  bool pressed = false;
  window.onLine = [&] {
    if (pressed) return;
    pressed = true;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &key);
  };
  print.trigger();
  window.onLine = nullptr;
}

// Testers > Print sets the board up under the "Initializing Circuit Board" progress; a key pressed
// meanwhile leaves the parallel parts unlisted, and the next set-up without a key lists them.
TEST_F(FlyingProbesWindowTest, BoardSetUpShowsItsProgressAndAKeySkipsTheParallelParts) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  auto* window = FpwtOpen(w, sample);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  ASSERT_NE(window, nullptr);
  auto grouped = [&] { return FpwtListsTheGroup(*window); };
  EXPECT_TRUE(grouped());
  auto* status = window->findChild<QLabel*>("StatusBar1");
  ASSERT_NE(status, nullptr);
  std::vector<std::string> captions;
  std::vector<int> values;
  bool pressed = false;
  window->onLine = [&] {
    captions.push_back(status->text().toStdString());
    values.push_back(window->Progress().isVisible() ? window->Progress().value() : -1);
    if (!pressed) {
      pressed = true;
      QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
      QCoreApplication::sendEvent(window, &key);
    }
  };
  print->trigger();  // the tester again: the same window set up again
  ASSERT_FALSE(captions.empty());
  for (const std::string& caption : captions) EXPECT_EQ(caption, "Initializing Circuit Board");
  EXPECT_EQ(values.front(), 10);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_FALSE(window->Progress().isVisible());
  EXPECT_EQ(status->text().left(10).toStdString(), "Short Sep:");
  EXPECT_FALSE(grouped());
  window->onLine = nullptr;
  // A program with parts then takes the placeholder from "Parallel Parts Tests" (no shorts run).
  EXPECT_EQ(FpwtParallelNodes(*window).size(), 1u);
  messages->QueueAnswer(platform::MsgBoxResult::No);  // "The shorts search has not been run!  Run now?"
  window->SideButton(0).click();
  EXPECT_GT(window->Preview().count(), 0);
  EXPECT_TRUE(FpwtParallelNodes(*window).empty());
  print->trigger();
  EXPECT_TRUE(grouped());
  window->close();
}

// File > Print > "Parallel Parts Test Report" after a set-up whose listing a key skipped: the
// report lists the group, and the tree's "Parallel Parts Tests" node loses its placeholder.
TEST_F(FlyingProbesWindowTest, TheParallelPartsReportTakesThePlaceholderFromTheTree) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  auto* window = FpwtOpen(w, sample);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  ASSERT_NE(window, nullptr);
  FpwtSetUpWithAKey(*print, *window);
  ASSERT_FALSE(FpwtListsTheGroup(*window));
  ASSERT_EQ(FpwtParallelNodes(*window).size(), 1u);  // the placeholder
  window->findChild<QAction*>("mnuPrint")->trigger();
  const std::string report = frmGeneralPrint().ReportText();
  EXPECT_NE(report.find("\r\nR2* (2) Impedance:"), std::string::npos) << report;
  EXPECT_TRUE(FpwtParallelNodes(*window).empty());
  window->close();
}

// "Run Shorts": the find's progress stands at 5 % of its maximum (the net count + 1) during the
// top layer search, 10 % during the bottom one, 20 % when the tags are written, then at each net ID
// as its tag is done; a key asks "Cancel the shorts find?" under "Find Shorts", and No goes on.
TEST_F(FlyingProbesWindowTest, RunShortsShowsItsStepsAndAsksUnderItsOwnTitle) {
  FlyingProbeBoard sample;
  sample.Build();
  auto& nets = *sample.board->Nets();
  while (nets.Count() < 39) nets.Add("SPARE" + std::to_string(nets.Count()));
  MainForm w;
  auto* window = FpwtOpen(w, sample);
  ASSERT_NE(window, nullptr);
  auto* status = window->findChild<QLabel*>("StatusBar1");
  std::vector<int> values;
  bool pressed = false;
  window->onLine = [&] {
    if (!window->Progress().isVisible() || status->text() != "Running Shorts Find (Press any key to cancel)") return;
    EXPECT_EQ(window->Progress().maximum(), 40);
    if (values.empty() || values.back() != window->Progress().value()) values.push_back(window->Progress().value());
    if (!pressed) {
      pressed = true;
      QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
      QCoreApplication::sendEvent(window, &key);
    }
  };
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window->findChild<QAction*>("mnuShorts1")->trigger();
  window->onLine = nullptr;
  std::vector<int> expected{2, 4, 8};
  for (int id = 9; id <= 38; ++id) expected.push_back(id);  // the value before the ID's own step
  EXPECT_EQ(values, expected);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Cancel the shorts find?");
  EXPECT_EQ(messages->Shown()[0].title, "Find Shorts");
  EXPECT_TRUE(window->ProbeProgram().ShortsFound);
  EXPECT_FALSE(window->Progress().isVisible());
  // The tree rebuilt after the find still lists the parallel group the program tests.
  EXPECT_TRUE(FpwtListsTheGroup(*window));
  window->close();
}

// The find the program writer runs when the user agrees shows the find's own caption and asks the
// find's own question: Yes cancels the find (not the program), which is then written.
TEST_F(FlyingProbesWindowTest, TheWritersShortsFindAsksItsOwnQuestion) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  auto* window = FpwtOpen(w, sample);
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->ProbeProgram().ShortsFound);
  auto* status = window->findChild<QLabel*>("StatusBar1");
  std::set<std::string> captions;
  bool pressed = false;
  window->onLine = [&] {
    if (!window->Progress().isVisible()) return;
    captions.insert(status->text().toStdString());
    if (!pressed && status->text() == "Running Shorts Find (Press any key to cancel)") {
      pressed = true;
      QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
      QCoreApplication::sendEvent(window, &key);
    }
  };
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // run the find now
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // cancel the find
  window->ProbeProgram().dateText = "2026-12-18";
  window->SideButton(0).click();
  window->onLine = nullptr;
  EXPECT_TRUE(captions.count("Running Shorts Find (Press any key to cancel)"));
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[1].text, "Cancel the shorts find?");
  EXPECT_EQ(messages->Shown()[1].title, "Find Shorts");
  EXPECT_FALSE(window->ProbeProgram().ShortsFound) << "a cancelled find";
  QListWidget& list = window->Preview();
  ASSERT_GT(list.count(), 0);
  EXPECT_EQ(list.item(0)->text().toStdString(), "@M FPB CA8 Format (Top Side)");
  EXPECT_EQ(list.item(list.count() - 1)->text().toStdString(), "@CE") << "the program is written to its end";
  // The tree rebuilt after the writer's find still lists the parallel group.
  EXPECT_TRUE(FpwtListsTheGroup(*window));
  window->close();
}

// A board taken again refills the net list with the power and ground nets and keeps the user's
// "List All Nets" mark; a scroll of the grid hides the list.
TEST_F(FlyingProbesWindowTest, AutoGuardMarksStayAndAScrollHidesTheList) {
  FlyingProbeBoard sample;
  sample.Build();
  FlyingProbesWindow window(nullptr);
  window.SetCB(sample.board);
  window.show();
  QAction* powerGround = window.findChild<QAction*>("mnuAutoGuard0");
  QAction* all = window.findChild<QAction*>("mnuAutoGuard1");
  EXPECT_TRUE(powerGround->isChecked());
  all->trigger();
  EXPECT_TRUE(all->isChecked());
  EXPECT_FALSE(powerGround->isChecked());
  QListWidget& nets = window.NetChooser();
  EXPECT_EQ(nets.count(), sample.board->Nets()->Count());
  window.SetCB(sample.board);
  EXPECT_TRUE(all->isChecked());
  EXPECT_FALSE(powerGround->isChecked());
  EXPECT_EQ(nets.count(), 4);  // VCC, +5V, GND, AGND
  window.ProbeProgram().AutoGuardRows.resize(200);
  window.findChild<QRadioButton*>("optView1")->setChecked(true);
  QTableWidget& grid = window.AutoGuardGrid();
  QApplication::processEvents();
  ASSERT_GT(grid.verticalScrollBar()->maximum(), 0);
  grid.cellDoubleClicked(0, 0);
  EXPECT_TRUE(nets.isVisible());
  grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
  EXPECT_FALSE(nets.isVisible());
  window.close();
}

// The long runs show what they do in the lower status bar while they run: loading the nets
// under "Nets" and the shorts find.
TEST_F(FlyingProbesWindowTest, NetsLoadingAndShortsFindShowTheirCaptions) {
  FlyingProbeBoard sample;
  sample.Build();
  for (int i = 0; i < 12; ++i) sample.board->Nets()->Add("SPARE" + std::to_string(i));
  MainForm w;
  auto* window = FpwtOpen(w, sample);
  ASSERT_NE(window, nullptr);
  auto* status = window->findChild<QLabel*>("StatusBar1");
  std::set<std::string> captions;
  window->onLine = [&] {
    if (window->Progress().isVisible()) captions.insert(status->text().toStdString());
  };
  auto* view = window->findChild<QTreeView*>("tvShorts");
  const QModelIndex nets = view->model()->index(0, 0, view->model()->index(0, 0));
  ASSERT_EQ(view->model()->data(nets).toString().left(4).toStdString(), "Nets");
  view->expand(nets);
  QApplication::processEvents();
  EXPECT_EQ(captions, (std::set<std::string>{"Loading nets. Press any key to cancel."}));
  EXPECT_FALSE(window->Progress().isVisible());
  captions.clear();
  window->findChild<QAction*>("mnuShorts1")->trigger();
  EXPECT_EQ(captions, (std::set<std::string>{"Running Shorts Find (Press any key to cancel)"}));
  EXPECT_FALSE(window->Progress().isVisible());
  EXPECT_EQ(status->text().left(10).toStdString(), "Short Sep:");
  window->onLine = nullptr;
  window->close();
}

// The shorts separation is the program's settings value: the window shows it, and "Set Max Shorts
// Separation" changes it (in the display units) and marks the settings changed.
TEST_F(FlyingProbesWindowTest, TheShortsSeparationIsTheProgramsSetting) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  SettingsData* data = ProgramSettingsData();
  ASSERT_NE(data, nullptr);
  data->maxShortSep = 0.25f;
  data->changed = false;
  auto* window = FpwtOpen(w, sample);
  ASSERT_NE(window, nullptr);
  auto* status = window->findChild<QLabel*>("StatusBar1");
  EXPECT_EQ(status->text().left(15).toStdString(), "Short Sep: 0.25");
  messages->QueueText("0.2");
  window->findChild<QAction*>("mnuShorts0")->trigger();
  EXPECT_FLOAT_EQ(data->maxShortSep, 0.2f);
  EXPECT_TRUE(data->changed);
  EXPECT_EQ(status->text().left(14).toStdString(), "Short Sep: 0.2");
  // Outside 0.005 to 0.5 inch: refused, the value stays.
  messages->QueueText("0.7");
  window->findChild<QAction*>("mnuShorts0")->trigger();
  EXPECT_FLOAT_EQ(data->maxShortSep, 0.2f);
  window->close();
}

TEST_F(FlyingProbesWindowTest, NetNodeClickMakesTheMainWindowsCurrentNet) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  w.show();
  auto* window = FpwtOpen(w, sample, true);
  ASSERT_NE(window, nullptr);
  auto* view = window->findChild<QTreeView*>("tvShorts");
  ASSERT_NE(view, nullptr);
  QModelIndex nets = view->model()->index(0, 0, view->model()->index(0, 0));
  ASSERT_EQ(view->model()->data(nets).toString().left(4).toStdString(), "Nets");
  view->expand(nets);
  QApplication::processEvents();
  QModelIndex b;
  for (int row = 0; row < view->model()->rowCount(nets); ++row)
    if (view->model()->data(view->model()->index(row, 0, nets)).toString().startsWith("B "))
      b = view->model()->index(row, 0, nets);
  ASSERT_TRUE(b.isValid());
  view->scrollTo(b);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(b).center());
  EXPECT_EQ(sample.board->Nets()->Current(qsb::qviWhichNet::qvNet1), sample.board->Nets()->Item("B"));
  // Made current by the main window: the current-item page's nets tree shows it.
  QTreeView* pageTree = w.findChild<QWidget*>("tvProject(8)")->findChild<QTreeView*>();
  ASSERT_NE(pageTree, nullptr);
  ASSERT_EQ(pageTree->model()->rowCount(), 1);
  EXPECT_TRUE(pageTree->model()->index(0, 0).data().toString().startsWith("B"));
  window->close();
}

// A key pressed in the window becomes the program's last key as a virtual-key number: Esc is
// the 27 a running compare stops on.
TEST_F(FlyingProbesWindowTest, KeysPressedBecomeTheProgramsLastKeyAsVirtualKeys) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  auto* window = FpwtOpen(w, sample);
  ASSERT_NE(window, nullptr);
  const std::pair<Qt::Key, int32_t> keys[] = {{Qt::Key_Escape, 27}, {Qt::Key_A, 65}, {Qt::Key_F5, 116}};
  for (const auto& [key, code] : keys) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    EXPECT_EQ(Program().window.lastKeyCode, code) << key;
  }
  window->close();
}

// A key pressed with the focus in the tree is the window's: it asks "Cancel Load Nets?" while the
// nets load, and Yes leaves them partly loaded. The caption stays the window's own.
TEST_F(FlyingProbesWindowTest, AKeyInTheTreeCancelsTheNetLoading) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  auto* window = FpwtOpen(w, sample);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "Flying Probe Test Programmer");
  auto* tree = window->findChild<QTreeView*>("tvShorts");
  ASSERT_NE(tree, nullptr);
  Program().window.lastKeyCode = 0;
  QTest::keyClick(tree, Qt::Key_B);
  EXPECT_EQ(Program().window.lastKeyCode, 66);
  bool sent = false;
  window->onLine = [&] {
    if (sent) return;
    sent = true;
    QTest::keyClick(tree, Qt::Key_A);
  };
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->findChild<QAction*>("mnuView0")->trigger();  // "Find Max Tap Count" loads the nets first
  window->onLine = nullptr;
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().front().text, "Cancel Load Nets?");
  window->close();
}

TEST_F(FlyingProbesWindowTest, AutoGuardGridAndTree) {
  FlyingProbeBoard sample;
  sample.Build();
  settings->SaveSetting("Quorvex", "Settings", "TakayaSuppressLeadingZeros", "False");
  FlyingProbesWindow window(nullptr);
  EXPECT_FALSE(window.findChild<QAction*>("mnuOptions1")->isChecked());
  window.SetCB(sample.board);
  window.show();
  // The grid shows the stored row (C guarded by D) and an empty row for a new one.
  window.findChild<QRadioButton*>("optView1")->setChecked(true);
  QTableWidget& grid = window.AutoGuardGrid();
  EXPECT_TRUE(grid.isVisible());
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.item(0, 0)->text().toStdString(), "C");
  EXPECT_EQ(grid.item(0, 1)->text().toStdString(), "D");
  // The chooser lists the power and ground nets; picking VCC and GND on the new row adds a row.
  QListWidget& nets = window.NetChooser();
  ASSERT_EQ(nets.count(), 4);
  EXPECT_EQ(nets.item(0)->text().toStdString(), "VCC");
  grid.cellDoubleClicked(1, 0);
  EXPECT_TRUE(nets.isVisible());
  nets.setCurrentRow(0);
  nets.itemClicked(nets.item(0));
  EXPECT_FALSE(nets.isVisible());
  grid.cellDoubleClicked(1, 1);
  nets.setCurrentRow(2);
  nets.itemClicked(nets.item(2));
  ASSERT_EQ(window.ProbeProgram().AutoGuardRows.size(), 2u);
  EXPECT_EQ(window.ProbeProgram().AutoGuardRows[1].netID, sample.net["VCC"]);
  EXPECT_EQ(window.ProbeProgram().AutoGuardRows[1].guardID, sample.net["GND"]);
  EXPECT_EQ(grid.rowCount(), 3);
  // Typing into a cell: the list (VCC, +5V, GND, AGND) follows the text; a text no item begins
  // with keeps the selection; Enter takes the pick.
  grid.setFocus();
  grid.setCurrentCell(2, 0);
  QTest::keyClicks(&grid, "ag");
  EXPECT_TRUE(nets.isVisible());
  EXPECT_EQ(nets.currentItem()->text().toStdString(), "AGND");
  QTest::keyClick(&grid, Qt::Key_G);
  EXPECT_EQ(grid.item(2, 0)->text().toStdString(), "agg");
  EXPECT_EQ(nets.currentItem()->text().toStdString(), "AGND");
  QTest::keyClick(&grid, Qt::Key_Backspace);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_FALSE(nets.isVisible());
  ASSERT_EQ(window.ProbeProgram().AutoGuardRows.size(), 3u);
  EXPECT_EQ(window.ProbeProgram().AutoGuardRows[2].netName, "AGND");
  EXPECT_EQ(window.ProbeProgram().AutoGuardRows[2].netID, sample.net["AGND"]);
  // Esc hides the list: the typed name is shown, no net is picked.
  grid.setCurrentCell(2, 1);
  QTest::keyClicks(&grid, "VC");
  EXPECT_EQ(nets.currentItem()->text().toStdString(), "VCC");
  QTest::keyClick(&grid, Qt::Key_Escape);
  EXPECT_FALSE(nets.isVisible());
  // Only a picked net changes what the project stores (the rows' IDs): a typed name does not.
  CurrentSession().SetProjectChanged(false);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_FALSE(CurrentSession().ProjectChanged()) << "a name typed with the list closed marked the project";
  EXPECT_EQ(window.ProbeProgram().AutoGuardRows[2].guardName, "VC");
  EXPECT_EQ(window.ProbeProgram().AutoGuardRows[2].guardID, 0);
  EXPECT_EQ(grid.item(2, 1)->text().toStdString(), "VC");
  // The splitter: a drag is undone by the next resize, which puts the bar at 40 %.
  auto* bar = window.findChild<QSplitter*>("imgSplitter");
  ASSERT_NE(bar, nullptr);
  bar->setSizes({100, 500});
  window.resize(820, 700);
  window.resize(820, 760);
  const QList<int> sizes = bar->sizes();
  ASSERT_EQ(sizes.size(), 2);
  EXPECT_NEAR(static_cast<double>(sizes[0]) / (sizes[0] + sizes[1]), 0.4, 0.05);
  // Closing stores the rows with the board.
  window.close();
  EXPECT_EQ(sample.board->Nets()->Tag(), "7|8|3|1");
  // The tree: the board node expanded with its five branches.
  auto* view = window.findChild<QTreeView*>("tvShorts");
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->model()->rowCount(), 1);
  const QModelIndex board = view->model()->index(0, 0);
  EXPECT_EQ(view->model()->data(board).toString().toStdString(), "FPB");
  EXPECT_EQ(view->model()->rowCount(board), 4);  // nets, parts, probes, probes by tap count
  EXPECT_EQ(window.Tree().NetsNodeKey(), "CB|" + sample.board->Key() + "|Nets|");
}

// Typing a net into a cell with the net list shown, then going to another cell (a click, an arrow
// key): the pick is stored in the typed cell with its net ID, the list goes and the new cell is
// the current one.
TEST_F(FlyingProbesWindowTest, AutoGuardMoveToAnotherCellTakesThePickAndGoesOn) {
  struct Case {
    const char* how;
    int row, column;  // the cell typed into: the stored row (C guarded by D) or the new row
    const char* typed;
    const char* picked;
    Qt::Key key;  // Qt::Key_unknown: a click on the target cell
    int targetRow, targetColumn;
  };
  const Case cases[] = {
      {"a click on the first row's guard cell", 1, 0, "vc", "VCC", Qt::Key_unknown, 0, 1},
      {"Down", 0, 1, "gn", "GND", Qt::Key_Down, 1, 1},
      {"Up", 1, 0, "+", "+5V", Qt::Key_Up, 0, 0},
      {"Right", 1, 0, "ag", "AGND", Qt::Key_Right, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    FlyingProbeBoard sample;
    sample.Build();
    FlyingProbesWindow window(nullptr);
    window.SetCB(sample.board);
    window.show();
    window.findChild<QRadioButton*>("optView1")->setChecked(true);
    QApplication::processEvents();
    QTableWidget& grid = window.AutoGuardGrid();
    QListWidget& nets = window.NetChooser();
    ASSERT_EQ(grid.rowCount(), 2);  // the stored row and the empty one
    grid.setFocus();
    grid.setCurrentCell(c.row, c.column);
    QTest::keyClicks(&grid, c.typed);
    ASSERT_TRUE(nets.isVisible());
    ASSERT_EQ(nets.currentItem()->text().toStdString(), c.picked);
    if (c.key == Qt::Key_unknown) {
      const QPoint at = grid.visualRect(grid.model()->index(c.targetRow, c.targetColumn)).center();
      ASSERT_FALSE(nets.geometry().contains(grid.viewport()->mapTo(&grid, at)));
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else {
      QTest::keyClick(&grid, c.key);
    }
    EXPECT_FALSE(nets.isVisible());
    const auto& rows = window.ProbeProgram().AutoGuardRows;
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.row) + 1);  // the new row is added by its pick
    const AutoGuardRow& row = rows[static_cast<size_t>(c.row)];
    EXPECT_EQ(c.column == 0 ? row.netName : row.guardName, c.picked);
    EXPECT_EQ(c.column == 0 ? row.netID : row.guardID, sample.net[c.picked]);
    EXPECT_EQ(grid.item(c.row, c.column)->text().toStdString(), c.picked);
    EXPECT_EQ(grid.rowCount(), static_cast<int>(rows.size()) + 1);
    EXPECT_EQ(grid.currentRow(), c.targetRow);
    EXPECT_EQ(grid.currentColumn(), c.targetColumn);
    window.close();
  }
}

TEST_F(FlyingProbesWindowTest, OriginComboAndParallelPartsReport) {
  FlyingProbeBoard sample;
  sample.Build();
  sample.board->SetXDatum(0.5f);
  FlyingProbesWindow window(nullptr);
  // No board: only "(0,0)".
  window.SetDatumCombo();
  EXPECT_EQ(window.OriginCombo().count(), 1);
  // A board without a datum marker: its datum is offered and chosen.
  window.SetCB(sample.board);
  ASSERT_EQ(window.OriginCombo().count(), 2);
  EXPECT_EQ(window.OriginCombo().currentText().toStdString(), "CB Datum (0.5, 0)");
  EXPECT_FLOAT_EQ(window.ProbeProgram().OriginX, 0.5f);
  // The main view's datum marker: the probe plate datum is offered and becomes the origin.
  window.datumMarker = [](float& x, float& y) {
    x = 1.25f, y = 2;
    return true;
  };
  window.SetDatumCombo();
  ASSERT_EQ(window.OriginCombo().count(), 3);
  EXPECT_EQ(window.OriginCombo().currentIndex(), 2);
  EXPECT_EQ(window.OriginCombo().currentText().toStdString(), "Probe Plate Datum (1.25, 2)");
  EXPECT_FLOAT_EQ(window.ProbeProgram().OriginX, 1.25f);
  EXPECT_FLOAT_EQ(window.ProbeProgram().OriginY, 2);
  // Choosing "(0,0)" by hand sets the origin there.
  window.OriginCombo().activated(0);
  EXPECT_FLOAT_EQ(window.ProbeProgram().OriginX, 0);
  // The parallel parts test report goes to the report viewer, which is asked to show.
  bool shown = false;
  window.showReport = [&shown] { shown = true; };
  window.findChild<QAction*>("mnuPrint")->trigger();
  EXPECT_TRUE(shown);
  const std::string report = frmGeneralPrint().ReportText();
  EXPECT_EQ(report.rfind("FPB Parallel Parts Test Report\r\n", 0), 0u) << report;
  EXPECT_NE(report.find("R2"), std::string::npos) << report;
  EXPECT_EQ(window.Preview().count(), 0);  // the preview is left alone
  // Power/Ground > Edit Default List: the patterns window, and the lists follow the patterns.
  std::vector<std::string> opened;
  window.openForm = [&opened](const std::string& form) {
    opened.push_back(form);
    return form != "frmDefaults";
  };
  gNetNameLists().gasvPowerNets = {"VCC"};
  window.findChild<QAction*>("mnuPwrGnd0")->trigger();
  ASSERT_EQ(window.ProbeProgram().PowerNets.size(), 1u);
  EXPECT_EQ(window.ProbeProgram().PowerNets[0].name, "VCC");
  window.findChild<QAction*>("mnuParts")->trigger();
  window.findChild<QAction*>("mnuEdit3")->trigger();  // a window the program lacks: said so
  EXPECT_EQ(opened, (std::vector<std::string>{"frmNetClass", "frmParallelParts", "frmDefaults"}));
  EXPECT_EQ(messages->Last().text, "Not available in this version");
  // Datum > Set Probe Plate Datum: the plate's datum menu, then the Origin combo again.
  int datumMenus = 0;
  window.runPlateDatumMenu = [&datumMenus] { ++datumMenus; };
  window.datumMarker = nullptr;
  window.findChild<QAction*>("mnuDatum0")->trigger();
  EXPECT_EQ(datumMenus, 1);
  EXPECT_EQ(window.OriginCombo().count(), 2);
  window.close();
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The child of `parent` whose text begins with `text` (invalid when none).
QModelIndex FpwtChild(QAbstractItemModel* model, const QModelIndex& parent, const QString& text) {
  for (int row = 0; row < model->rowCount(parent); ++row)
    if (model->index(row, 0, parent).data().toString().startsWith(text)) return model->index(row, 0, parent);
  return QModelIndex();
}

// The window stays on the board it was given when another board becomes current: a part line,
// "Run Parallel Parts Find", and the windows its menus open belong to it.
TEST_F(FlyingProbesWindowTest, ItsMenusAndPartLinesWorkOnItsOwnBoard) {
  FlyingProbeBoard sample;
  sample.Build();
  // A second board of the product, without parts.
  auto other = sample.product->CircuitBoards().Add("OTHER");
  other->SetName("OTHER");
  MainForm w;
  auto* window = FpwtOpen(w, sample, true);
  ASSERT_NE(window, nullptr);
  messages->QueueAnswer(platform::MsgBoxResult::No);  // "The shorts search has not been run!  Run now?"
  window->SideButton(0).click();
  ASSERT_GT(window->Preview().count(), 16);
  CurrentSession().SetCurrentBoard(other);
  ASSERT_EQ(window->ProbeProgram().Board(), sample.board);
  // R1's step: R1 of the window's board becomes current, though that board is not.
  const CA8Lines& lines = window->PreviewLines();
  const auto r1 = std::find(lines.itemData.begin(), lines.itemData.end(), sample.board->Parts()->Item("R1")->ID());
  ASSERT_NE(r1, lines.itemData.end());
  window->Preview().setCurrentRow(static_cast<int>(r1 - lines.itemData.begin()));
  EXPECT_EQ(sample.board->Parts()->Current(), sample.board->Parts()->Item("R1"));
  // The windows its menus open are owned by it; the parallel parts find is bound to its board.
  struct Opened {
    const char* action;
    const char* form;
  };
  for (const Opened& o : {Opened{"mnuParts", "frmParallelParts"}, Opened{"mnuEdit3", "frmDefaults"},
                          Opened{"mnuPwrGnd0", "frmNetClass"}}) {
    SCOPED_TRACE(o.form);
    window->findChild<QAction*>(o.action)->trigger();
    QWidget* shown = nullptr;
    for (QWidget* top : QApplication::allWidgets())
      if ((top->objectName() == o.form || (std::string(o.form) == "frmNetClass" && dynamic_cast<NetClassForm*>(top))) &&
          top->isVisible())
        shown = top;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parentWidget(), window);
    if (auto* parallel = dynamic_cast<ParallelPartsWindow*>(shown)) {
      ASSERT_NE(parallel->Form().MyCB(), nullptr);
      EXPECT_EQ(parallel->Form().MyCB()->CB, sample.board);
    }
    shown->close();
  }
  // Opened first from the main window, the parallel parts window becomes the programmer's when
  // its menu asks for it again.
  w.CommandHost().OpenForm(FormRequest{"frmParallelParts", FormPlacement::Own});
  window->findChild<QAction*>("mnuParts")->trigger();
  ParallelPartsWindow* parallel = nullptr;
  for (auto* shown : w.findChildren<ParallelPartsWindow*>("frmParallelParts"))
    if (shown->isVisible()) parallel = shown;
  ASSERT_NE(parallel, nullptr);
  EXPECT_EQ(parallel->parentWidget(), window);
  parallel->close();
  window->close();
}

// A part node of the tree is a project-tree part node: a left click makes its part current.
TEST_F(FlyingProbesWindowTest, APartNodeClickMakesItsPartCurrent) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  w.show();
  auto* window = FpwtOpen(w, sample, true);
  ASSERT_NE(window, nullptr);
  auto* view = window->findChild<QTreeView*>("tvShorts");
  QAbstractItemModel* model = view->model();
  const QModelIndex parts = FpwtChild(model, model->index(0, 0), "Parts");
  const QModelIndex without = FpwtChild(model, parts, "Parts W/O Same Side Probes");
  ASSERT_TRUE(without.isValid());
  view->expand(parts);
  view->expand(without);
  QApplication::processEvents();
  const QModelIndex r4 = FpwtChild(model, without, "R4");
  ASSERT_TRUE(r4.isValid());
  view->scrollTo(r4);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(r4).center());
  EXPECT_EQ(sample.board->Parts()->Current(), sample.board->Parts()->Item("R4"));
  window->close();
}

// The Load event: the Origin combo holds "(0,0)" before any board; the report dates today as
// YYYY-MM-DD; the Options menu's rows.
TEST_F(FlyingProbesWindowTest, LoadOriginReportDateAndOptionsRows) {
  FlyingProbeBoard sample;
  sample.Build();
  FlyingProbesWindow window(nullptr);
  ASSERT_EQ(window.OriginCombo().count(), 1);
  EXPECT_EQ(window.OriginCombo().itemText(0).toStdString(), "(0,0)");
  window.SetCB(sample.board);
  bool shown = false;
  window.showReport = [&shown] { shown = true; };
  window.findChild<QAction*>("mnuPrint")->trigger();
  EXPECT_TRUE(shown);
  const std::string report = frmGeneralPrint().ReportText();
  const size_t second = report.find("\r\n") + 2;
  EXPECT_EQ(report.substr(second, report.find("\r\n", second) - second),
            QDate::currentDate().toString("yyyy-MM-dd").toStdString());
  QMenu* options = nullptr;
  for (QMenu* menu : window.findChildren<QMenu*>())
    if (menu->title() == "Options") options = menu;
  ASSERT_NE(options, nullptr);
  std::vector<std::string> rows;
  for (QAction* a : options->actions())
    rows.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->isVisible() ? "" : " (hidden)") +
                                                (a->isChecked() ? " (ticked)" : ""));
  EXPECT_EQ(rows, (std::vector<std::string>{"Use Part Number In Comment Field (ticked)",
                                            "Suppress Leading Zeros In Part Name (ticked)",
                                            "Minimum Shorts Resistance (hidden)", "-"}));
  window.close();
}

// The tree is rebuilt only when a run's shorts question ran the find: a preview after it keeps the
// loaded nets. "Print" asks the same question: No unticks "Shorts", Yes refills the tree.
TEST_F(FlyingProbesWindowTest, ThePreviewKeepsTheTreeAndPrintAnswersTheShortsQuestion) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  auto* window = FpwtOpen(w, sample);
  ASSERT_NE(window, nullptr);
  auto* view = window->findChild<QTreeView*>("tvShorts");
  QAbstractItemModel* model = view->model();
  auto netsLoaded = [&] {
    const QModelIndex nets = FpwtChild(model, model->index(0, 0), "Nets");
    return model->rowCount(nets) > 1;
  };
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // run the find now
  window->SideButton(0).click();
  ASSERT_TRUE(window->ProbeProgram().ShortsFound);
  view->expand(FpwtChild(model, model->index(0, 0), "Nets"));
  QApplication::processEvents();
  ASSERT_TRUE(netsLoaded());
  window->SideButton(1).click();  // no question: the shorts are found
  EXPECT_TRUE(netsLoaded()) << "a preview keeps the tree";
  // Print after "Clear Shorts": No unticks "Shorts".
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // "Clear all the shorts?"
  window->findChild<QAction*>("mnuShorts3")->trigger();
  ASSERT_FALSE(window->ProbeProgram().ShortsFound);
  const std::string path = WriteFile("print.ca8", "");
  window->askFileName = [&](const std::string&) { return path; };
  window->ToFile().setChecked(true);
  auto* shorts = window->findChild<QCheckBox*>("chkInclude0");
  ASSERT_NE(FpwtJoin(window->Preview()).find("\r\nISH1 "), std::string::npos) << "the preview has short steps";
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window->findChild<QPushButton*>("cmdPrint")->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "The shorts search has not been run!  Run now?");
  EXPECT_FALSE(shorts->isChecked());
  EXPECT_TRUE(netsLoaded());
  EXPECT_EQ(ReadFile(path).rfind("@M FPB CA8 Format (Bottom Side)", 0), 0u);
  // The unticked box wrote the preview again, without the isolation and short steps.
  const std::string preview = FpwtJoin(window->Preview());
  EXPECT_EQ(preview.rfind("@M FPB CA8 Format (Bottom Side)", 0), 0u);
  EXPECT_EQ(preview.find("\r\nI"), std::string::npos) << preview;
  EXPECT_NE(preview.find("\r\nR1 4.7KO RES-4K7 P3 R N13 N11 @T 1 1\r\n"), std::string::npos) << preview;
  // Ticked again, then Print with Yes: the find runs and the tree is new.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // "... already exists! Do you want to replace it?"
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // run the find now
  {
    const QSignalBlocker quiet(shorts);
    shorts->setChecked(true);
  }
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_TRUE(window->ProbeProgram().ShortsFound);
  EXPECT_TRUE(shorts->isChecked());
  EXPECT_FALSE(netsLoaded()) << "the tree shows the new find";
  // The file's run has no first part line for the preview: "Go To Parts" leaves the older
  // preview's selection alone.
  EXPECT_EQ(window->ProbeProgram().FirstPartLine(), 0);
  window->Preview().setCurrentRow(0);
  window->findChild<QAction*>("mnuView2")->trigger();
  EXPECT_EQ(window->Preview().currentRow(), 0);
  // A preview run has one again.
  window->SideButton(0).click();
  ASSERT_GT(window->ProbeProgram().FirstPartLine(), 0);
  window->findChild<QAction*>("mnuView2")->trigger();
  EXPECT_EQ(window->Preview().currentRow(), window->ProbeProgram().FirstPartLine());
  EXPECT_EQ(window->Preview().currentItem()->text().toStdString().rfind("R3* ", 0), 0u);
  window->close();
}

// Opened from the main window with no board, the Origin combo asks the main view for its datum
// marker: "(0,0)" and the probe plate datum, which is chosen and becomes the origin.
TEST_F(FlyingProbesWindowTest, OpenedWithoutABoardTheOriginOffersTheDatumMarker) {
  MainForm w;
  CurrentSession().SetCurrentBoard(nullptr);
  qsb::qviSides both = qsb::qviSides::qvBoth;
  w.Quorvex1().View().SetMarker(qsb::qviWhichMarker::qvMarkerDatum, 1.5f, 0.25f, both, true);
  ASSERT_TRUE(ShowSelectedTestProgrammer(w.CommandHost(), "TKYA|"));
  auto* window = w.findChild<FlyingProbesWindow*>("frmFlyingProbes");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ProbeProgram().Board(), nullptr);
  QComboBox& origin = window->OriginCombo();
  ASSERT_EQ(origin.count(), 2);
  EXPECT_EQ(origin.itemText(0).toStdString(), "(0,0)");
  EXPECT_EQ(origin.itemText(1).toStdString(), "Probe Plate Datum (1.5, 0.25)");
  EXPECT_EQ(origin.itemData(1).toInt(), 3);
  EXPECT_EQ(origin.currentIndex(), 1);
  EXPECT_FLOAT_EQ(window->ProbeProgram().OriginX, 1.5f);
  EXPECT_FLOAT_EQ(window->ProbeProgram().OriginY, 0.25f);
  window->close();
}

// "Print" without "To File" sends the program to the system printer without a print dialog.
TEST_F(FlyingProbesWindowTest, PrintWithoutToFileShowsNoPrintDialog) {
  FlyingProbeBoard sample;
  sample.Build();
  MainForm w;
  auto* window = FpwtOpen(w, sample);
  ASSERT_NE(window, nullptr);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window->SideButton(0).click();
  window->ToFile().setChecked(false);
  bool dialog = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&dialog] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible() && d->inherits("QAbstractPrintDialog")) {
        dialog = true;
        d->reject();
      }
  });
  closer.start(10);
  int checkpoints = 0;
  window->onLine = [&checkpoints] { ++checkpoints; };
  window->findChild<QPushButton*>("cmdPrint")->click();
  window->onLine = nullptr;
  closer.stop();
  EXPECT_FALSE(dialog);
  EXPECT_GT(checkpoints, 0) << "the program was run for the printer";
  window->close();
}

}  // namespace
}  // namespace qx::test
