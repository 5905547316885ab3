// Boards and panels entering a project from the real main window, offscreen: "Load Circuit
// Board" opens the add-board dialog, which reads the video board into the main view; "Load
// Panel" opens the panel editor, whose Create Grid and Load Panel add the instances.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/views/qt/quorvex_widget.h"
#include "app/analysis/revision_products.h"
#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "platform/ui/tree_view.h"
#include "app/base/qt/list_choice_window.h"
#include "app/base/qt/qt_messages.h"
#include "app/base/session.h"
#include "app/model/my_fixture.h"
#include "app/model/plate_lookups.h"
#include "boardlib/fixtures/plate.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/views/main_views.h"
#include "app/views/view_helpers.h"
#include "app/reports/bom_records.h"
#include "app/reports/bom_wizard.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/views/qt/add_board_window.h"
#include "app/views/qt/panels_window.h"
#include "platform/archive/archiver.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_bar.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/qt/design_centre_widget.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/forwarding_messages.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

// A scripted answer that stops at a failed check leaves no modal window waiting: the window
// is closed when the answer ends without having dismissed it itself.
struct DismissOnFailure {
  bool dismissed = false;
  ~DismissOnFailure() {
    if (dismissed) return;
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  }
};

class AddBoardMainTest : public ShownMainWindowTest {
 protected:
  std::string Sample() { return quorvex::test::CopySharedSample(dir, "gencad/video.cad").string(); }
  // When the add-board dialog is up: the row chosen (the GenCAD one unless named), the file or
  // board name answered, OK pressed.
  void AnswerDialogWith(const std::string& path, bool& answered, const QString& row = "GenCAD (cad)",
                        Qt::MatchFlags match = Qt::MatchExactly) {
    QTimer::singleShot(0, [this, path, &answered, row, match] {
      DismissOnFailure guard;
      AddBoardWindow* dialog = ShownWindow<AddBoardWindow>();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle().toStdString(), "Add Circuit Board");
      const auto found = dialog->FileTypes().findItems(row, match);
      ASSERT_EQ(found.size(), 1);
      dialog->FileTypes().setCurrentItem(found.front());
      messages->QueueText(path);
      answered = true;
      guard.dismissed = true;
      dialog->OK().click();
    });
  }
  // Loads the text through the row. A file cut short (refusal: the box's first words) adds no board:
  // the current board stays, in the view and for later windows. A whole file adds its board, made
  // current, which is returned.
  std::shared_ptr<qsb::CircuitBoard> LoadWholeOrCut(const char* row, const std::string& name, const std::string& text,
                                                    const std::string& refusal) {
    auto product = CurrentSession().CurrentProduct();
    const std::string path = WriteFile(name, text);
    const int32_t before = product->CircuitBoards().Count();
    const auto current = CurrentSession().CurrentBoard();
    messages->ClearShown();
    LoadThroughAddBoardWindow(*window, *messages, row, path);
    bool refused = false;
    std::string said;
    for (const auto& p : messages->Shown()) {
      said += p.title + ": " + p.text.substr(0, 300) + "\n";
      if (refusal.empty() && p.text.find("the file is cut short") != std::string::npos) ADD_FAILURE() << p.text;
      if (refusal.empty() || p.text.rfind(refusal, 0) != 0) continue;
      refused = true;
      EXPECT_EQ(p.title, "") << "the errors question has no title of its own";
    }
    EXPECT_EQ(refused, !refusal.empty()) << said;
    if (!refusal.empty()) {
      EXPECT_EQ(product->CircuitBoards().Count(), before);
      EXPECT_EQ(CurrentSession().CurrentBoard(), current);
      const auto shown = window->Quorvex1().View().CurrentCircuitBoard();
      EXPECT_TRUE(!shown || shown == current) << "the view shows no board of the refused file";
      EXPECT_EQ(product->CircuitBoards().LastLoaded(), current) << "later windows find no board of it";
      return nullptr;
    }
    EXPECT_EQ(product->CircuitBoards().Count(), before + 1);
    if (product->CircuitBoards().Count() != before + 1) return nullptr;
    auto board = product->CircuitBoards().Item(before + 1);
    EXPECT_EQ(CurrentSession().CurrentBoard(), board);
    return board;
  }
};

TEST_F(AddBoardMainTest, LoadCircuitBoardReadsVideoIntoTheMainView) {
  const std::string path = Sample();
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  QAction* entry = window->MainBars().EntryAction("mnuCircuitBoard(0)");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text().remove('&').toStdString(), "Load Circuit Board");
  ASSERT_TRUE(entry->isEnabled());
  bool answered = false;
  AnswerDialogWith(path, answered);
  entry->trigger();
  ASSERT_TRUE(answered);
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Parts()->Count(), 189);
  EXPECT_EQ(window->Views().Quorvex1().CurrentCircuitBoard(), board);
  EXPECT_FALSE(Program().window.gbAddBoardOpen);
  EXPECT_EQ(ShownWindow<AddBoardWindow>(), nullptr);
  // The toolbar's button menu entry reaches the same dialog.
  bool cancelled = false;
  QTimer::singleShot(0, [this, &cancelled] {
    DismissOnFailure guard;
    AddBoardWindow* dialog = ShownWindow<AddBoardWindow>();
    ASSERT_NE(dialog, nullptr);
    cancelled = guard.dismissed = true;
    dialog->Cancel().click();
  });
  window->MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "FileOpen", "LCB");
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(CurrentSession().CurrentProduct()->CircuitBoards().Count(), 1) << "a cancel adds none";
}

// The open button's "Load Revision" asks for the revision's name, adds the revision beside the
// project's product and opens the add-board dialog for it, as File > Circuit Boards does.
TEST_F(AddBoardMainTest, TheOpenButtonsLoadRevisionAddsARevisionAndAsksForItsBoard) {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  window->Views().SetCurrentCB(product, board, false);
  QAction* open = window->MainBars().ButtonAction(kMainToolbar, "FileOpen");
  ASSERT_NE(open, nullptr);
  ASSERT_NE(open->menu(), nullptr);
  QAction* item = nullptr;
  for (QAction* a : open->menu()->actions())
    if (a->objectName() == "LCBR") item = a;
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  messages->QueueText("Rev A");
  bool asked = false;
  QTimer::singleShot(0, [this, &asked] {
    DismissOnFailure guard;
    AddBoardWindow* dialog = ShownWindow<AddBoardWindow>();
    ASSERT_NE(dialog, nullptr);
    asked = guard.dismissed = true;
    dialog->Cancel().click();
  });
  item->trigger();
  EXPECT_TRUE(asked) << "the add-board dialog came for the revision";
  std::shared_ptr<qsb::Product> revision;
  for (const auto& p : CurrentSession().System().Products())
    if (p && p->Name() == "Rev A") revision = p;
  ASSERT_TRUE(revision);
  EXPECT_TRUE(gfIsRevisionProduct(revision.get()));
}

// The same board loaded again as a revision: both boards carry the same key, and the project
// tree's board data node of each product names that product's own board.
TEST_F(AddBoardMainTest, ARevisionOfTheSameBoardLeavesTheMainBoardsNodeItsOwnName) {
  const std::string path = Sample();
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  bool answered = false;
  AnswerDialogWith(path, answered);
  window->MainBars().EntryAction("mnuCircuitBoard(0)")->trigger();
  ASSERT_TRUE(answered);
  messages->QueueText("Rev A");
  answered = false;
  AnswerDialogWith(path, answered);
  window->MainBars().EntryAction("mnuCircuitBoard(1)")->trigger();
  ASSERT_TRUE(answered);
  QApplication::processEvents();
  platform::TreeView* tree = ProjectTree(trees::kCircuitBoard);
  ASSERT_NE(tree, nullptr);
  std::vector<std::string> boardNodes;
  for (const platform::TreeNode* product : tree->TopNodes())
    for (const platform::TreeNode* node : product->Children())
      if (node->Tag() == "CB|") boardNodes.push_back(product->Text() + " > " + node->Text());
  ASSERT_EQ(boardNodes.size(), 2u) << ::testing::PrintToString(boardNodes);
  EXPECT_EQ(boardNodes[0].find("Rev: Rev A"), std::string::npos) << boardNodes[0];
  EXPECT_NE(boardNodes[1].find("Rev: Rev A"), std::string::npos) << boardNodes[1];
}

// A revision loaded beside the board shows both views; File > New goes back to one board view.
TEST_F(AddBoardMainTest, FileNewAfterARevisionLeavesOneBoardView) {
  const std::string path = Sample();
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  bool answered = false;
  AnswerDialogWith(path, answered);
  window->MainBars().EntryAction("mnuCircuitBoard(0)")->trigger();
  ASSERT_TRUE(answered);
  messages->QueueText("Rev A");
  answered = false;
  AnswerDialogWith("Rev board", answered, "Blank PCB", Qt::MatchStartsWith);
  window->MainBars().EntryAction("mnuCircuitBoard(1)")->trigger();
  ASSERT_TRUE(answered);
  QApplication::processEvents();
  ASSERT_TRUE(Program().window.gbSplitView);
  ASSERT_TRUE(window->Quorvex2().isVisible());
  messages->QueueAnswer(platform::MsgBoxResult::No);  // the project is not saved
  window->MainBars().EntryAction("mnuFixture(0)")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(CurrentSession().System().Products().Count(), 1);
  EXPECT_FALSE(Program().window.gbSplitView);
  EXPECT_FALSE(window->Quorvex2().isVisible());
}

// File > Open after a revision compare: the opened project shows in one board view, the
// Revision Manager's heading names none of the closed project's boards, and no marker of the
// closed project is left standing.
TEST_F(AddBoardMainTest, FileOpenAfterARevisionStartsFromTheOpenedProjectsViews) {
  const std::string path = Sample();
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  const std::string plain = (dir / "plain.qxp").string();
  messages->QueueText(plain);
  window->MainBars().EntryAction("mnuFixture(3)")->trigger();  // Save As: a project of no board
  ASSERT_TRUE(fs::exists(plain));
  bool answered = false;
  AnswerDialogWith(path, answered);
  window->MainBars().EntryAction("mnuCircuitBoard(0)")->trigger();
  ASSERT_TRUE(answered);
  messages->QueueText("Rev A");
  answered = false;
  AnswerDialogWith(path, answered);  // the same board as its revision
  window->MainBars().EntryAction("mnuCircuitBoard(1)")->trigger();
  ASSERT_TRUE(answered);
  QApplication::processEvents();
  // The revision load opens the Revision Manager, its heading naming the two boards compared.
  QLabel* heading = window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(4)");
  ASSERT_NE(heading, nullptr);
  const std::string compared = heading->text().toStdString();
  ASSERT_NE(compared.find("Rev A"), std::string::npos) << compared;
  ASSERT_TRUE(Program().window.gbSplitView);
  qsb::Quorvex& view = window->Quorvex1().View();
  qsb::qviSides side = qsb::qviSides::qvTop;
  view.SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  ASSERT_TRUE(view.Marker(qsb::qviWhichMarker::qvMarker1));

  messages->QueueAnswer(platform::MsgBoxResult::No);  // the compared project is not saved
  messages->QueueText(plain);
  window->MainBars().EntryAction("mnuFixture(1)")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(CurrentSession().ProjectPath(), plain);
  EXPECT_FALSE(Program().window.gbSplitView);
  EXPECT_FALSE(window->Quorvex2().isVisible());
  EXPECT_EQ(heading->text().toStdString().find("Rev A"), std::string::npos) << heading->text().toStdString();
  EXPECT_EQ(heading->text().toStdString().rfind("Revision Manager", 0), 0u) << heading->text().toStdString();
  EXPECT_FALSE(view.Marker(qsb::qviWhichMarker::qvMarker1));
  EXPECT_FALSE(window->Quorvex2().View().Marker(qsb::qviWhichMarker::qvMarker1));
}

// "Load Circuit Board", from the File menu and from the open button alike, loads into the main
// product: a revision that is current gives way to the main product first (loading into a
// revision is "Load Revision"'s job).
// With split view on and no revision pair to compare, the added board's product fills the first
// view at 80 %, as in a single view.
TEST_F(AddBoardMainTest, ABoardAddedInSplitViewLeavesItsProductFittedInTheFirstView) {
  auto main = CurrentSession().System().Products().Item(1);
  ASSERT_TRUE(main);
  window->Views().SetSplitView(true);
  ASSERT_TRUE(Program().window.gbSplitView);
  QAction* add = window->MainBars().EntryAction("mnuCircuitBoard(0)");
  ASSERT_NE(add, nullptr);
  bool answered = false;
  AnswerDialogWith("Split A", answered, "Blank PCB", Qt::MatchStartsWith);
  add->trigger();
  ASSERT_TRUE(answered);
  ASSERT_TRUE(CurrentSession().CurrentBoard());
  qsb::Quorvex& view = window->Quorvex1().View();
  const float zoom = view.ViewPortZoom(), x = view.CenterX(), y = view.CenterY();
  view.FitObjectInView(main.get(), 80);
  EXPECT_FLOAT_EQ(view.ViewPortZoom(), zoom) << "the product is fitted after the load";
  EXPECT_FLOAT_EQ(view.CenterX(), x);
  EXPECT_FLOAT_EQ(view.CenterY(), y);
}

TEST_F(AddBoardMainTest, LoadCircuitBoardWithARevisionCurrentLoadsIntoTheMainProduct) {
  auto main = CurrentSession().System().Products().Item(1);
  ASSERT_TRUE(main);
  messages->QueueText("Rev A");
  auto revision = gfAddRevision();
  ASSERT_TRUE(revision);
  QAction* open = window->MainBars().ButtonAction(kMainToolbar, "FileOpen");
  ASSERT_NE(open, nullptr);
  ASSERT_NE(open->menu(), nullptr);
  QAction* item = nullptr;
  for (QAction* a : open->menu()->actions())
    if (a->objectName() == "LCB") item = a;
  struct Entry {
    const char* what;
    QAction* action;
    const char* board;
  };
  for (const Entry& e : {Entry{"File > Circuit Boards", window->MainBars().EntryAction("mnuCircuitBoard(0)"), "Main A"},
                         Entry{"FileOpen > LCB", item, "Main B"}}) {
    SCOPED_TRACE(e.what);
    ASSERT_NE(e.action, nullptr);
    gsSetCurrentProduct(revision);
    ASSERT_EQ(CurrentSession().CurrentProduct(), revision);
    const int32_t before = main->CircuitBoards().Count();
    bool answered = false;
    AnswerDialogWith(e.board, answered, "Blank PCB", Qt::MatchStartsWith);
    e.action->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(CurrentSession().CurrentProduct(), main);
    EXPECT_EQ(revision->CircuitBoards().Count(), 0) << "the revision gets no board";
    ASSERT_EQ(main->CircuitBoards().Count(), before + 1);
    EXPECT_EQ(main->CircuitBoards().Item(before + 1)->Name(), e.board);
    ASSERT_TRUE(CurrentSession().CurrentBoard());
    EXPECT_EQ(CurrentSession().CurrentBoard()->Name(), e.board);
  }
}

// The events an import lets through, each seeing the window's progress bar as it stands.
class BarWatchingPump final : public platform::EventPump {
 public:
  explicit BarWatchingPump(const platform::ProgressBar& bar) : bar_(bar) {}
  void DoEvents() override {
    if (bar_.Visible()) shown.push_back(bar_.Value());
  }
  std::vector<int32_t> shown;

 private:
  const platform::ProgressBar& bar_;
};

// An ODB++ archive read from the main window's dialog moves the window's own progress bar while
// it unpacks and hides it at the end.
TEST_F(AddBoardMainTest, AnOdbArchiveMovesTheWindowsProgressBar) {
  const fs::path source = fs::path(quorvex::test::SharedDataDir()) / "odb" / "video-odb.tgz";
  if (!fs::exists(source)) GTEST_SKIP() << "sample files not found";
  const fs::path copy = dir / "video-odb.tgz";
  fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
  const platform::ProgressBar& bar = window->MainMenuCommands().Progress().Bar();
  auto pump = std::make_shared<BarWatchingPump>(bar);
  platform::SetEventPump(pump);
  bool answered = false;
  AnswerDialogWith(copy.string(), answered, "ODB++", Qt::MatchStartsWith);
  window->MainBars().EntryAction("mnuCircuitBoard(0)")->trigger();
  platform::SetEventPump(nullptr);
  ASSERT_TRUE(answered);
  ASSERT_TRUE(CurrentSession().CurrentBoard());
  EXPECT_GT(CurrentSession().CurrentBoard()->Parts()->Count(), 0);
  EXPECT_TRUE(std::any_of(pump->shown.begin(), pump->shown.end(), [](int32_t v) { return v > 0 && v < 100; }))
      << ::testing::PrintToString(pump->shown);
  EXPECT_FALSE(bar.Visible());
}

// The scripted prompts, except that a list is the program's own list window.
class QtListMessages final : public quorvex::test::ForwardingMessages {
 public:
  explicit QtListMessages(std::shared_ptr<platform::ScriptedMessages> scripted)
      : ForwardingMessages(std::move(scripted)) {}
  platform::ListAnswer ChooseFromList(std::string_view title, const std::vector<std::string>& items,
                                      std::string_view noSelection) override {
    return QtMessages().ChooseFromList(title, items, noSelection);
  }
};

// Runs `answer` once the list window is the modal window (the load may let events through
// before it asks).
void WhenListShown(std::function<void(ListChoiceWindow&)> answer, int tries = 500) {
  QTimer::singleShot(tries == 500 ? 0 : 10, [answer = std::move(answer), tries]() mutable {
    auto* list = dynamic_cast<ListChoiceWindow*>(QApplication::activeModalWidget());
    if (list) {
      answer(*list);
    } else if (tries > 0) {
      WhenListShown(std::move(answer), tries - 1);
    } else {
      ADD_FAILURE() << "the step list was never shown";
    }
  });
}

// An ODB++ job of two steps, the video step and a copy that keeps one of its bottom parts,
// loaded from the main window's dialog: the list of steps decides which boards come.
TEST_F(AddBoardMainTest, AnOdbJobOfTwoStepsLoadsTheStepsChosenFromTheList) {
  const fs::path source = fs::path(quorvex::test::SharedDataDir()) / "odb" / "video-odb.tgz";
  if (!fs::exists(source)) GTEST_SKIP() << "sample files not found";
  const fs::path job = dir / "job";
  fs::create_directories(job);
  ASSERT_TRUE(platform::ExtractArchive(source, job).complete);
  const fs::path steps = job / "odb" / "steps";
  fs::copy(steps / "pcb", steps / "second", fs::copy_options::recursive);
  const fs::path bottom = steps / "second" / "layers" / "comp_+_bot" / "components";
  const std::string parts = ReadFile(bottom.string());
  ASSERT_NE(parts.find("# CMP 1\n"), std::string::npos);
  WriteFile(fs::relative(bottom, dir).string(), parts.substr(0, parts.find("# CMP 1\n")));
  platform::Services().messages = std::make_shared<QtListMessages>(messages);
  const std::string matrix = (job / "odb" / "matrix" / "matrix").string();
  auto product = CurrentSession().CurrentProduct();
  // pick: the item chosen; "" presses OK with nothing chosen first, then Cancel; null Cancel.
  struct Case {
    const char* pick;
    std::vector<int32_t> partsPerBoard;
  };
  const std::vector<Case> cases = {
      {"second", {87}}, {"Load All", {189, 87}}, {nullptr, {}}, {"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick ? c.pick : "Cancel");
    const int32_t before = product->CircuitBoards().Count();
    bool listed = false;
    QTimer::singleShot(0, [&] {
      DismissOnFailure guard;
      AddBoardWindow* dialog = ShownWindow<AddBoardWindow>();
      ASSERT_NE(dialog, nullptr);
      const auto found = dialog->FileTypes().findItems("ODB++", Qt::MatchStartsWith);
      ASSERT_EQ(found.size(), 1);
      dialog->FileTypes().setCurrentItem(found.front());
      messages->QueueText(matrix);
      guard.dismissed = true;
      WhenListShown([&](ListChoiceWindow& list) {
        DismissOnFailure inner;
        EXPECT_EQ(list.windowTitle().toStdString(), "Select Circuit Board To Load");
        std::vector<std::string> items;
        for (int i = 0; i < list.List().count(); ++i) items.push_back(list.List().item(i)->text().toStdString());
        EXPECT_EQ(items, (std::vector<std::string>{"pcb", "second", "Load All"}));
        listed = inner.dismissed = true;
        if (!c.pick) {
          list.Cancel().click();
          return;
        }
        if (!*c.pick) {
          messages->ClearShown();
          list.OK().click();
          ASSERT_EQ(messages->Shown().size(), 1u);
          EXPECT_EQ(messages->Last().text, "No Circuit Board Selected!");
          EXPECT_TRUE(list.isVisible()) << "the list stays";
          list.Cancel().click();
          return;
        }
        const auto item = list.List().findItems(c.pick, Qt::MatchExactly);
        ASSERT_EQ(item.size(), 1);
        list.List().setCurrentItem(item.front());
        list.OK().click();
      });
      dialog->OK().click();
    });
    window->MainBars().EntryAction("mnuCircuitBoard(0)")->trigger();
    ASSERT_TRUE(listed);
    std::vector<int32_t> loaded;
    for (int32_t i = before + 1; i <= product->CircuitBoards().Count(); ++i)
      loaded.push_back(product->CircuitBoards().Item(i)->Parts()->Count());
    EXPECT_EQ(loaded, c.partsPerBoard);
  }
}

TEST_F(AddBoardMainTest, LoadPanelOpensTheEditorWhoseGridAndLoadAddInstances) {
  const std::string path = Sample();
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  QAction* entry = window->MainBars().EntryAction("mnuCircuitBoard(3)");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  PanelsWindow* editor = ShownWindow<PanelsWindow>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->windowTitle().toStdString(), "Fixture Panels");
  EXPECT_TRUE(editor->LoadPanelButton().isEnabled());
  editor->OriginOption(1).click();
  editor->Logic().SetGridText(0, "2");
  editor->Logic().SetGridText(1, "3");
  editor->Logic().SetGridText(2, "3");
  editor->Logic().SetGridText(3, "2");
  editor->CreateGridButton().click();
  ASSERT_EQ(editor->Logic().Entries().size(), 6u);
  bool answered = false;
  AnswerDialogWith(path, answered);
  editor->LoadPanelButton().click();
  ASSERT_TRUE(answered);
  auto product = CurrentSession().CurrentProduct();
  ASSERT_EQ(product->CircuitBoards().Count(), 6);
  EXPECT_NEAR(product->CircuitBoards().Item(6)->XDatum(), 6, 1e-4);
  EXPECT_EQ(editor->CancelButton().text().toStdString(), "Done");
  editor->close();
}

// OK before any row was chosen: the window opened with no row selected (though Qt makes a row
// current when the list takes the focus), so it says so and stays open, in the main window's add
// and in the panel editor's Load Panel alike.
TEST_F(AddBoardMainTest, OkWithNoRowChosenSaysSoAndTheWindowStaysInBothModes) {
  auto product = CurrentSession().CurrentProduct();
  const int32_t before = product->CircuitBoards().Count();
  auto pressOkUnchosen = [this](bool& checked) {
    QTimer::singleShot(0, [this, &checked] {
      DismissOnFailure guard;
      AddBoardWindow* dialog = ShownWindow<AddBoardWindow>();
      ASSERT_NE(dialog, nullptr);
      QApplication::processEvents();
      EXPECT_TRUE(dialog->FileTypes().selectedItems().isEmpty());
      messages->ClearShown();
      dialog->OK().click();
      ASSERT_EQ(messages->Shown().size(), 1u);
      EXPECT_EQ(messages->Shown().front().text, "No File Format Selected!");
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_FALSE(dialog->Logic().Closed());
      checked = true;
      guard.dismissed = true;
      dialog->Cancel().click();
    });
  };
  bool checked = false;
  pressOkUnchosen(checked);
  window->MainBars().EntryAction("mnuCircuitBoard(0)")->trigger();
  EXPECT_TRUE(checked);

  window->MainBars().EntryAction("mnuCircuitBoard(3)")->trigger();
  PanelsWindow* editor = ShownWindow<PanelsWindow>();
  ASSERT_NE(editor, nullptr);
  editor->Logic().SetGridText(0, "1");
  editor->Logic().SetGridText(1, "2");
  editor->Logic().SetGridText(2, "3");
  editor->Logic().SetGridText(3, "2");
  editor->CreateGridButton().click();
  checked = false;
  pressOkUnchosen(checked);
  editor->LoadPanelButton().click();
  EXPECT_TRUE(checked);
  editor->close();
  EXPECT_EQ(product->CircuitBoards().Count(), before);
}

// Ctrl is seen whatever control has the focus: a Ctrl key that the file-type list or the check
// box uses itself still sets the diagnostic flag, and Ctrl coming up clears it.
TEST_F(AddBoardMainTest, CtrlOverAnyControlSetsTheDiagnosticFlag) {
  bool checked = false;
  QTimer::singleShot(0, [this, &checked] {
    DismissOnFailure guard;
    AddBoardWindow* dialog = ShownWindow<AddBoardWindow>();
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::pair<const char*, QWidget*>> controls = {
        {"lstFileType", &dialog->FileTypes()}, {"chkCreateNets", &dialog->CreateNets()}};
    for (const auto& [name, control] : controls) {
      SCOPED_TRACE(name);
      control->setFocus();
      QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
      QApplication::sendEvent(control, &down);
      EXPECT_TRUE(dialog->Logic().Diagnostic());
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::ControlModifier);
      QApplication::sendEvent(control, &up);
      EXPECT_FALSE(dialog->Logic().Diagnostic());
      // Ctrl pressed alone: its own press may come without the Ctrl modifier.
      QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
      QApplication::sendEvent(control, &ctrl);
      EXPECT_TRUE(dialog->Logic().Diagnostic());
      QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
      QApplication::sendEvent(control, &ctrlUp);
      EXPECT_FALSE(dialog->Logic().Diagnostic());
    }
    checked = true;
    guard.dismissed = true;
    dialog->Cancel().click();
  });
  window->MainBars().EntryAction("mnuCircuitBoard(0)")->trigger();
  EXPECT_TRUE(checked);
}

// The per-board object the fixture answers is the current one, also when it answers none: a
// product without boards leaves no per-board object current, not one of an earlier product.
TEST_F(AddBoardMainTest, ASetUpThatBindsNoBoardLeavesNoCurrentPerBoardObject) {
  MainViews* views = gfMainViews();
  ASSERT_NE(views, nullptr);
  auto product = CurrentSession().CurrentProduct();
  auto board = product->CircuitBoards().Add("Loaded");
  gsInitLoadedProduct();
  ASSERT_TRUE(views->gMyCB);
  const auto earlier = views->gMyCB;
  // The board and its per-board object go behind the views' back: the product binds none now.
  CurrentMyFixture().RemoveCircuitBoard(board.get());
  views->gMyCB = earlier;
  ASSERT_EQ(product->CircuitBoards().Count(), 0);
  gsInitLoadedProduct();
  EXPECT_EQ(views->gMyCB, nullptr);
}

// A hand-written 3070 set: the board, its XY file and the fixture file in the subfolder Fixture.
constexpr const char* kBoard3070 =
    "HEADING\n  \"Demo board\";\nRESISTOR\n  R1 10K 5 5 F PN \"RC-10K\";\nCAPACITOR\n  C7 10u 20 20 F;\n"
    "CONNECTIONS\n  GND\n    R1.1;\n  VCC\n    R1.2\n    C7.1;\n  SIG\n    C7.2;\n";
constexpr const char* kBoardXY3070 =
    "UNITS MILS;\nOUTLINE\n  0, 0\n  5000, 0\n  5000, 3000\n  0, 3000;\nNODE GND\nALTERNATES\n  1000, 1000 TOP;\n"
    "NODE VCC\nALTERNATES\n  1100, 1000 BOTH;\nNODE SIG\nALTERNATES\n  1200, 1000;\nOTHER\n  1000, 1000 R1.1 TOP;\n"
    "  1100, 1000 R1.2 TOP;\n  1100, 1000 C7.1 BOTH;\n  1200, 1000 C7.2;\nDEVICES\n  R1 top\n  950, 950\n"
    "  1150, 1050;\n  C7 bottom;\n";
constexpr const char* kFixture3070 =
    "OPTIONS\n  Fixture Type CASSETTE;\nBOARD\nNODE GND\nPROBES\n  P1 1000 1000 TOP;\nEND BOARD\n";

TEST_F(AddBoardMainTest, TheCorvane3070RowImportsItsFilesThroughTheMultiFileDialog) {
  const std::string board = WriteFile("set/Board", kBoard3070);
  const std::string xy = WriteFile("set/Board_XY", kBoardXY3070);
  const std::string fixture = WriteFile("set/Fixture/Fixture", kFixture3070);
  bool imported = false;
  QTimer::singleShot(0, [&] {
    DismissOnFailure guard;
    AddBoardWindow* dialog = ShownWindow<AddBoardWindow>();
    ASSERT_NE(dialog, nullptr);
    const auto found = dialog->FileTypes().findItems("Corvane 3070", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    dialog->FileTypes().setCurrentItem(found.front());
    guard.dismissed = true;
    QTimer::singleShot(0, [&] {
      DismissOnFailure inner;
      MultiFileImportWindow* files = ShownWindow<MultiFileImportWindow>();
      ASSERT_NE(files, nullptr);
      EXPECT_EQ(files->windowTitle().toStdString(), "Load Corvane 3070 Files");
      EXPECT_EQ(files->RowLabel(1).text().toStdString(), "BoardXY");
      EXPECT_FALSE(files->Import().isEnabled());
      messages->QueueText(board);
      files->Browse().click();
      EXPECT_EQ(files->Row(1).text().toStdString(), xy);
      EXPECT_EQ(files->Row(2).text().toStdString(), fixture);
      ASSERT_TRUE(files->Import().isEnabled());
      imported = inner.dismissed = true;
      files->Import().click();
    });
    dialog->OK().click();
  });
  window->MainBars().EntryAction("mnuCircuitBoard(0)")->trigger();
  ASSERT_TRUE(imported);
  auto product = CurrentSession().CurrentProduct();
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  auto loaded = product->CircuitBoards().Item(1);
  EXPECT_TRUE(loaded->Parts()->LookUp("R1"));
  EXPECT_EQ(CurrentSession().CurrentBoard(), loaded);
  EXPECT_EQ(ShownWindow<MultiFileImportWindow>(), nullptr);
}

TEST_F(AddBoardMainTest, PickAndPlaceDataOpensTheWizardOnTheNamedBoard) {
  const std::string pnp = WriteFile("video.pnp", "Ref,X,Y,Rot,Side\nR1,1,2,0,top\n");
  bool answered = false;
  QTimer::singleShot(0, [&] {
    DismissOnFailure guard;
    AddBoardWindow* dialog = ShownWindow<AddBoardWindow>();
    ASSERT_NE(dialog, nullptr);
    dialog->FileTypes().setCurrentRow(dialog->FileTypes().count() - 1);
    messages->QueueText(pnp);
    messages->QueueText("Video");
    answered = guard.dismissed = true;
    dialog->OK().click();
  });
  window->MainBars().EntryAction("mnuCircuitBoard(0)")->trigger();
  ASSERT_TRUE(answered);
  auto board = CurrentSession().CurrentProduct()->CircuitBoards().LastLoaded();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Name(), "Video");
  BomWizardWindow* wizard = ShownWindow<BomWizardWindow>();
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(wizard->Wizard().WizardType(), kBomWizardPickAndPlace);
  wizard->close();
}

// A reader's board that would lie off the probe plate lands centred on it (GenCAD and ODB++, whose
// CAD origin puts them below it); one lying wholly on the plate as read (an IPC-D-356 netlist, whose
// CAD origin lies in the plate's corner) stays where it was read.
TEST_F(AddBoardMainTest, EachReadersBoardLandsCentredOnTheProbePlate) {
  const fs::path data(quorvex::test::SharedDataDir());
  struct Case {
    const char* row;
    const char* file;
  };
  const Case cases[] = {{"IPC356A", "ipc356/kit-dev-coldfire-xilinx_5213.d356"},
                        {"GenCAD", "gencad/kit-dev-coldfire-xilinx_5213.cad"},
                        {"ODB++", "odb/kit-dev-coldfire-xilinx_5213-odb.zip"}};
  auto product = CurrentSession().CurrentProduct();
  auto plate = gfGetProbePlate(product.get());
  ASSERT_TRUE(plate);
  const float plateX = (plate->MinX() + plate->MaxX()) / 2, plateY = (plate->MinY() + plate->MaxY()) / 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const fs::path source = data / c.file, copy = dir / source.filename();
    if (!fs::exists(source)) GTEST_SKIP() << "sample files not found: " << source;
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
    const int32_t before = product->CircuitBoards().Count();
    ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, c.row, copy.string()));
    ASSERT_EQ(product->CircuitBoards().Count(), before + 1);
    auto board = product->CircuitBoards().Item(before + 1);
    EXPECT_GE(board->MinY(), plate->MinY());
    if (std::string(c.row) == "IPC356A") {
      EXPECT_LE(board->MaxY(), plate->MaxY());
      EXPECT_GE(board->MinX(), plate->MinX());
      EXPECT_LE(board->MaxX(), plate->MaxX());
      EXPECT_GT(std::abs((board->MinX() + board->MaxX()) / 2 - plateX), 0.5f) << "not moved to the centre";
      continue;
    }
    EXPECT_NEAR((board->MinX() + board->MaxX()) / 2, plateX, 0.01f);
    EXPECT_NEAR((board->MinY() + board->MaxY()) / 2, plateY, 0.01f);
  }
}

// Each row of the file-type list reaches its own reader: the same board from three formats gives
// the same nets; a file read through the wrong row names the format tried in the warning box's
// title (of its warnings or its errors), and a file the reader finds nothing in (another format, a
// binary file) adds no board.
TEST_F(AddBoardMainTest, EachRowReachesItsOwnReaderAndAWrongOneAddsNoBoard) {
  // Copies in the test's folder: the readers write their logs beside their input.
  const fs::path data(quorvex::test::SharedDataDir());
  const fs::path gencad = dir / "kit-dev-coldfire-xilinx_5213.cad", ipc = dir / "kit-dev-coldfire-xilinx_5213.d356",
                 odb = dir / "kit-dev-coldfire-xilinx_5213-odb.zip";
  for (const auto& [from, to] : {std::pair{data / "gencad" / gencad.filename(), gencad},
                                 std::pair{data / "ipc356" / ipc.filename(), ipc},
                                 std::pair{data / "odb" / odb.filename(), odb}}) {
    if (!fs::exists(from)) GTEST_SKIP() << "sample files not found: " << from;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  }
  auto product = CurrentSession().CurrentProduct();
  struct Case {
    const char* row;
    fs::path file;
    int32_t parts;  // -1: the format carries no parts
  };
  const Case cases[] = {{"GenCAD", gencad, 160}, {"IPC356A", ipc, -1}, {"ODB++", odb, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const int32_t before = product->CircuitBoards().Count();
    ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, c.row, c.file.string()));
    ASSERT_EQ(product->CircuitBoards().Count(), before + 1);
    auto board = product->CircuitBoards().Item(before + 1);
    EXPECT_GT(board->Nets()->Count(), 200);
    if (c.parts >= 0) { EXPECT_EQ(board->Parts()->Count(), c.parts); }
  }

  const fs::path binary = dir / "image.cad";
  {
    std::string bytes(4096, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 256);
    WriteFile("image.cad", bytes);
  }
  struct Wrong {
    const char* what;
    fs::path file;
  };
  for (const Wrong& w : {Wrong{"IPC-D-356 file", ipc}, Wrong{"binary file", binary}}) {
    SCOPED_TRACE(w.what);
    const int32_t before = product->CircuitBoards().Count();
    auto current = CurrentSession().CurrentBoard();
    messages->ClearShown();
    ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", w.file.string(), [this] {
      messages->QueueAnswer(platform::MsgBoxResult::Yes);  // "... may not be a valid  file! Continue?"
    }));
    EXPECT_EQ(product->CircuitBoards().Count(), before) << "no board is added";
    EXPECT_EQ(CurrentSession().CurrentBoard(), current);
    bool named = false, warned = false;
    std::string said;
    for (const auto& p : messages->Shown()) {
      said += p.title + ": " + p.text.substr(0, 200) + "\n";
      if (p.kind != platform::PromptKind::MsgBox) continue;
      // The GenCAD slot has no description, so the question names none.
      if (p.text == w.file.string() + " may not be a valid  file! Continue?") named = true;
      if (p.title == "CAD Load Warnings" || p.text.find("Errors occured during load!") != std::string::npos)
        warned = true;
      if (p.title == "Load GenCAD") { EXPECT_NE(p.text.find("no board was added"), std::string::npos) << p.text; }
    }
    EXPECT_TRUE(named) << said;
    if (w.file == ipc) { EXPECT_TRUE(warned) << said; }
  }
}

// GenCAD files as other programs write them: without the section end lines the board is the one
// the complete file gives, and nothing is said; a file cut short inside a section adds the board
// read up to the cut, whole (current, on the views), and the load's box says first where the file
// ends.
// A file without its end lines is read whole; a file cut short inside a section is refused: the
// boards the run began go, the current board stays, and the box says the file is cut short.
TEST_F(AddBoardMainTest, GenCadWithoutEndLinesIsAddedAndOneCutShortIsRefused) {
  const fs::path source = fs::path(quorvex::test::SharedDataDir()) / "gencad" / "kit-dev-coldfire-xilinx_5213.cad";
  if (!fs::exists(source)) GTEST_SKIP() << "sample files not found: " << source;
  const std::string text = ReadFile(source.string());
  std::string noEnds;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(start, 4, "$END") != 0) noEnds += text.substr(start, end - start);
    start = end;
  }
  const size_t signals = text.find("$SIGNALS"), signalsEnd = text.find("$ENDSIGNALS");
  ASSERT_NE(signalsEnd, std::string::npos);
  const std::string cut = text.substr(0, text.find("\nSIGNAL ", (signals + signalsEnd) / 2) + 1);
  if (auto board = LoadWholeOrCut("GenCAD", "no-ends.cad", noEnds, "")) {
    EXPECT_EQ(board->Parts()->Count(), 160);
    EXPECT_EQ(board->Nets()->Count(), 278);
  }
  LoadWholeOrCut("GenCAD", "cut.cad", cut,
                 "The file ends inside its SIGNALS section (no $ENDSIGNALS line): the file is cut short, no board was "
                 "added.\n\n");
}

// An IPC-D-356 file ends with its 999 record: one cut short before it is refused like a GenCAD
// file cut inside a section; the whole file is added.
TEST_F(AddBoardMainTest, IpcD356WithoutItsEndRecordIsRefused) {
  const fs::path source = fs::path(quorvex::test::SharedDataDir()) / "ipc356" / "kit-dev-coldfire-xilinx_5213.d356";
  if (!fs::exists(source)) GTEST_SKIP() << "sample files not found: " << source;
  const std::string text = ReadFile(source.string());
  const std::string cut = text.substr(0, text.find('\n', text.size() / 2) + 1);
  if (auto board = LoadWholeOrCut("IPC356A", "whole.d356", text, "")) { EXPECT_GT(board->Nets()->Count(), 200); }
  LoadWholeOrCut("IPC356A", "cut.d356", cut,
                 "The file ends inside its test records (no 999 line): the file is cut short, no board was added.\n\n");
}

}  // namespace
}  // namespace qx::test
