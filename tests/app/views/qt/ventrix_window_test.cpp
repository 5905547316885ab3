// The translation engine's window on Qt's offscreen platform: made through the engine's window
// host, laid out by the engine's layout functions, driven by clicks.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <QClipboard>
#include <QListView>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QProgressBar>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "app/views/qt/host_input.h"
#include "app/views/qt/rowlex_widget.h"
#include "app/views/qt/ventrix_window.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "tests/app/app_fixture.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/job_commands.h"
#include "translator/editor/panel_layouts.h"
#include "translator/editor/run_commands.h"
#include "translator/files/source_file.h"
#include "translator/editor/step_grids.h"
#include "translator/editor/window_life.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/format_step.h"
#include "translator/steps/load_step.h"
#include "translator/steps/print_report_step.h"
#include "translator/steps/prompt_step.h"
#include "translator/steps/selection_step.h"
#include "translator/ventrix.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

class VentrixWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApp();
    ventrix::ResetState();
    platform::ResetServices();
    messages_ = platform::UseScriptedMessages();
    dir_ = folder_.Path();
    fs::create_directories(dir_ / "config");
    ::setenv("QUORVEX_CONFIG_DIR", (dir_ / "config").c_str(), 1);
    if (const char* data = std::getenv("QUORVEX_DATA_DIR")) dataDir_ = data;
    ::setenv("QUORVEX_DATA_DIR", (dir_ / "data").c_str(), 1);
    VentrixWindow::SetMenusModal(false);
    RegisterVentrixWindow();
    engine_ = std::make_unique<ventrix::Ventrix>();
    engine_->Events.JobDone = [this](int16_t&) { ++done_; };
    window_ = dynamic_cast<VentrixWindow*>(ventrix::WindowHost());
    product_ = std::make_shared<qsb::Product>();
    board_ = std::make_shared<qsb::CircuitBoard>();
    engine_->SetProduct(product_);
    engine_->SetCircuitBoard(board_);
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    engine_->UnloadVentrix();
    engine_.reset();
    ventrix::RegisterWindowHost(nullptr);
    ventrix::ResetState();
    platform::ResetServices();
    ::unsetenv("QUORVEX_CONFIG_DIR");
    // Back to the test program's scratch data folder, never the user's own.
    if (dataDir_.empty())
      ::unsetenv("QUORVEX_DATA_DIR");
    else
      ::setenv("QUORVEX_DATA_DIR", dataDir_.c_str(), 1);
  }
  // The Gerber load job: the primary step, a layer prompt and a load of Gerber layers.
  std::shared_ptr<ventrix::clsJob> MakeJob() {
    std::string key;
    auto job = ventrix::State().gJobs->Add("Load", key);
    job->JobStep->ShowAtRun = false;
    for (const std::string code : {"PF", "LL"}) {
      std::string type = code, stepKey;
      job->Steps().Add(type, job.get(), 1, stepKey);
      int32_t at = job->LastPosition() + 1;
      job->InsertLine(at, stepKey);
    }
    Prompt(job).PromptType = 3;
    static_cast<ventrix::clsLoad*>(job->Steps().Item(std::string("LL1"))->GetClass())->LoadType = 1;
    ventrix::State().gCurrentJob = job;
    return job;
  }
  // A job of the given steps, each on a line of its own at level 1, made the current job.
  static std::shared_ptr<ventrix::clsJob> AddJob(const std::string& name, std::initializer_list<const char*> codes) {
    std::string key;
    auto job = ventrix::State().gJobs->Add(name, key);
    for (const char* code : codes) {
      std::string type = code, stepKey;
      job->Steps().Add(type, job.get(), 1, stepKey);
      int32_t at = job->LastPosition() + 1;
      job->InsertLine(at, stepKey);
    }
    ventrix::State().gCurrentJob = job;
    return job;
  }
  // Lists the current job, shows the window at its test size and shows a step for editing as a
  // click on its node in the job tree does.
  void EditStep(const std::string& stepKey) {
    ventrix::gfListJobs(ventrix::State().gCurrentJob->Name, false);
    engine_->ShowMain();
    window_->resize(1000, 700);
    ventrix::State().jobTree.UserClick(stepKey);
    QApplication::processEvents();
  }
  // Shows the window at its test size and runs the job up to its prompt step, where it waits.
  bool RunToThePrompt(const std::shared_ptr<ventrix::clsJob>& job) {
    engine_->ShowMain();
    window_->resize(1000, 700);
    engine_->RunJob();
    QApplication::processEvents();
    return job->CurrentStep && job->CurrentStep->Key == "PF1";
  }
  static ventrix::clsPrompt& Prompt(const std::shared_ptr<ventrix::clsJob>& job) {
    return *static_cast<ventrix::clsPrompt*>(job->Steps().Item(std::string("PF1"))->GetClass());
  }
  std::string NoStepText() const {
    return static_cast<QLabel*>(window_->Control("lblNoStepView"))->text().toStdString();
  }

  // Runs a job of two steps under the program's event pump; `user` posts the user's input while
  // the first step works, and that input must cancel the job (answered Yes).
  void CancelWhileAStepWorks(const std::function<void()>& user) {
    struct WorkingKind final : ventrix::StepKind {
      std::function<void()> user;
      int runs = 0;
      bool Run(ventrix::clsStep&) override {
        ++runs;
        if (user) user();
        platform::DoEvents();  // as a long step does between its items
        return true;
      }
    };
    int cancelled = 0;
    engine_->Events.JobCancelled = [&] { ++cancelled; };
    std::string key;
    auto job = ventrix::State().gJobs->Add("Long", key);
    job->JobStep->ShowAtRun = false;
    std::vector<WorkingKind*> kinds;
    for (int i = 0; i < 2; ++i) {
      std::string type = "LL", stepKey;
      auto step = job->Steps().Add(type, job.get(), 1, stepKey);
      auto kind = std::make_unique<WorkingKind>();
      kinds.push_back(kind.get());
      step->StepClass = std::move(kind);
      int32_t at = job->LastPosition() + 1;
      job->InsertLine(at, stepKey);
    }
    kinds[0]->user = user;
    ventrix::State().gCurrentJob = job;
    engine_->ShowMain();
    QApplication::processEvents();
    platform::SetEventPump(std::make_shared<platform::QtEventPump>(0));
    messages_->QueueAnswer(platform::MsgBoxResult::Yes);
    engine_->RunJob();
    platform::SetEventPump(nullptr);
    ASSERT_FALSE(messages_->Shown().empty());
    EXPECT_EQ(messages_->Shown().back().text, "Cancel the current job?");
    EXPECT_EQ(messages_->Shown().back().title, "Cancel Job");
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(ventrix::State().gJobsEnded);
    EXPECT_EQ(ventrix::State().cancelCode, 30001);
    EXPECT_EQ(kinds[0]->runs, 1);
    EXPECT_EQ(kinds[1]->runs, 0);
  }

  std::shared_ptr<platform::ScriptedMessages> messages_;
  quorvex::test::TempFolder folder_{"qvx_vxwindow"};
  fs::path dir_;
  std::unique_ptr<ventrix::Ventrix> engine_;
  VentrixWindow* window_ = nullptr;
  std::shared_ptr<qsb::Product> product_;
  std::shared_ptr<qsb::CircuitBoard> board_;
  int done_ = 0;
  std::string dataDir_;
};

TEST_F(VentrixWindowTest, ShownWindowIsLaidOutByTheEngine) {
  ASSERT_NE(window_, nullptr);
  engine_->ShowMain();
  QApplication::processEvents();
  EXPECT_TRUE(window_->isVisible());
  EXPECT_NEAR(window_->x(), 1000 / 15, 3);
  // A window of 1200 by 800 pixels: each control where the frame layout puts it.
  window_->resize(1200, 800);
  QApplication::processEvents();
  const ventrix::WindowModel& m = ventrix::State().window;
  EXPECT_EQ(m.innerWidth, 1200 * 15);
  EXPECT_EQ(m.innerHeight, 800 * 15);
  const ventrix::FrameLayout f = ventrix::SizeControls(m.splitterX, m.splitterY, m.width, m.innerHeight);
  for (int i = 0; i < 4; ++i) {
    const ventrix::TwipRect& r = f.cmdRunJob[static_cast<size_t>(i)];
    EXPECT_EQ(window_->RunButton(i)->geometry(),
              QRect(HostPixels(r.Left), HostPixels(r.Top), HostPixels(r.Width), HostPixels(r.Height)))
        << i;
  }
  EXPECT_EQ(window_->Control("tvJob")->geometry().width(), HostPixels(f.tvJob.Width));
  // A tiny window: no control gets a negative size.
  window_->resize(40, 30);
  QApplication::processEvents();
  for (QWidget* w : window_->findChildren<QWidget*>()) {
    EXPECT_GE(w->width(), 0);
    EXPECT_GE(w->height(), 0);
  }
  // The vertical splitter dragged with the mouse, and a drag whose release is lost.
  window_->resize(1200, 800);
  QApplication::processEvents();
  QWidget* splitter = window_->Control("imgSplitter");
  const int32_t before = ventrix::State().window.splitterX;
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 50), QPointF(2, 50), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(splitter, &press);
  EXPECT_TRUE(window_->Control("picSplitter")->isVisible());
  QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), QPointF(100, 50), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(splitter, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(100, 50), QPointF(100, 50), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(splitter, &release);
  EXPECT_FALSE(window_->Control("picSplitter")->isVisible());
  EXPECT_NEAR(ventrix::State().window.splitterX, before + 98 * 15, 30);
  QApplication::sendEvent(splitter, &press);
  QEvent lost(QEvent::UngrabMouse);
  QApplication::sendEvent(splitter, &lost);
  EXPECT_FALSE(window_->Control("picSplitter")->isVisible());
}

TEST_F(VentrixWindowTest, TheStepProgressBarTakesTheMaximumItIsShownWith) {
  engine_->ShowMain();
  ventrix::gsShowStepProgress(1, 200);  // the window is refreshed by the call itself
  auto* bar = qobject_cast<QProgressBar*>(window_->Control("pbStepProgress"));
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isVisibleTo(window_));
  EXPECT_FALSE(window_->Control("optViewFiles(0)")->isVisibleTo(window_));
  EXPECT_EQ(bar->maximum(), 200);
  EXPECT_EQ(bar->value(), 6);  // 0.03 of the maximum
  ventrix::gsShowStepProgress(0, 0);
  ventrix::gsWindowModelChanged();
  EXPECT_EQ(bar->value(), 0);
}

// Visible = False hides the window on screen and True shows it again.
TEST_F(VentrixWindowTest, VisibleHidesAndShowsTheWindow) {
  engine_->ShowMain();
  QApplication::processEvents();
  ASSERT_TRUE(window_->isVisible());
  engine_->SetVisible(false);
  QApplication::processEvents();
  EXPECT_FALSE(window_->isVisible());
  engine_->SetVisible(true);
  QApplication::processEvents();
  EXPECT_TRUE(window_->isVisible());
}

// A step that reports itself cancelled asks whether to cancel the job; Yes takes the window off
// the screen itself, not only out of the engine's model (this host's JobDone hides nothing).
TEST_F(VentrixWindowTest, YesToTheCancelPromptOfACancelledStepHidesTheWindow) {
  struct CancelledKind final : ventrix::StepKind {
    bool Run(ventrix::clsStep& step) override {
      step.RunError = 31003;
      return false;
    }
  };
  std::string key, type = "SR", stepKey;
  auto job = ventrix::State().gJobs->Add("Cancel", key);
  job->JobStep->ShowAtRun = false;
  auto step = job->Steps().Add(type, job.get(), 1, stepKey);
  step->StepClass = std::make_unique<CancelledKind>();
  int32_t at = job->LastPosition() + 1;
  job->InsertLine(at, stepKey);
  ventrix::State().gCurrentJob = job;
  engine_->ShowMain();
  QApplication::processEvents();
  ASSERT_TRUE(window_->isVisible());
  messages_->QueueAnswer(platform::MsgBoxResult::Yes);
  engine_->RunJob();
  QApplication::processEvents();
  ASSERT_FALSE(messages_->Shown().empty());
  EXPECT_EQ(messages_->Shown().back().text, "Cancel the current job?");
  EXPECT_EQ(done_, 1);
  EXPECT_FALSE(engine_->Visible());
  EXPECT_FALSE(window_->isVisible());
}

// The file-test panel's five frames show while the step is edited and are hidden while it runs,
// so that the run's message stands alone on the panel.
TEST_F(VentrixWindowTest, TheFileTestPanelsFramesHideAtRun) {
  std::string key;
  auto job = ventrix::State().gJobs->Add("Test", key);
  std::string type = "FI", stepKey;
  auto step = job->Steps().Add(type, job.get(), 1, stepKey);
  int32_t at = job->LastPosition() + 1;
  job->InsertLine(at, stepKey);
  ventrix::State().gCurrentJob = job;
  engine_->ShowMain();
  const char* const captions[] = {"Search For...", "Message If False", "Match If", "Message If True",
                                  "Lines To Search"};
  step->Show(1, false);
  ventrix::gsWindowModelChanged();
  for (int i = 0; i < 5; ++i) {
    auto* frame = qobject_cast<QGroupBox*>(window_->Control("frameFI(" + std::to_string(i) + ")"));
    ASSERT_TRUE(frame) << i;
    EXPECT_EQ(frame->title().toStdString(), captions[i]);
    EXPECT_FALSE(frame->isHidden()) << i;
  }
  step->ShowAtRun = true;
  step->Show(3, false);
  ventrix::gsWindowModelChanged();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(window_->Control("frameFI(" + std::to_string(i) + ")")->isHidden()) << i;
}

// A right-button release over a list pops up the View menu: its first three items name the three
// lists, as the option buttons do, and the second shows the log.
TEST_F(VentrixWindowTest, TheViewMenuOverAListNamesTheThreeLists) {
  const ventrix::WindowModel& m = ventrix::State().window;
  const std::vector<std::string> captions = {"Source File", "Log File", "Read Me File"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.Find("optViewFiles(" + std::to_string(i) + ")")->Caption, captions[i]) << i;
    EXPECT_EQ(m.Find("mnuViewSource(" + std::to_string(i) + ")")->Caption, captions[i]) << i;
  }
  engine_->ShowMain();
  QApplication::processEvents();
  auto* list = qobject_cast<QAbstractScrollArea*>(window_->Control("lstSourcePreview"));
  ASSERT_NE(list, nullptr);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), list->viewport()->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &release);
  QMenu* menu = window_->LastMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_GE(menu->actions().size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->actions()[i]->text().toStdString(), captions[i]) << i;
  menu->actions()[1]->trigger();
  EXPECT_TRUE(window_->Control("lstJobResults")->isVisible());
  EXPECT_FALSE(window_->Control("lstReadMe")->isVisible());
}

// The run layout and a placed step panel reach the shown window at once.
TEST_F(VentrixWindowTest, TheRunLayoutAndAPlacedPanelShowAtOnce) {
  engine_->ShowMain();
  ventrix::gsShowStepOptions();
  window_->Sync();
  ASSERT_TRUE(window_->Control("tvJob")->isVisible());
  ventrix::gsHideStepOptions();
  EXPECT_FALSE(window_->Control("tvJob")->isVisible());
  EXPECT_FALSE(window_->Control("chkShowAtRun")->isVisible());
  EXPECT_TRUE(window_->Control("frameMarginNote")->isVisible());
  ASSERT_FALSE(window_->Control("picSearch")->isVisible());
  const ventrix::WindowModel& m = ventrix::State().window;
  ventrix::gsShowStepPanel("Search", m.panelTop, m.panelWidth, m.panelHeight);
  EXPECT_TRUE(window_->Control("picSearch")->isVisible());
  EXPECT_FALSE(window_->Control("picJob")->isVisible());
}

TEST_F(VentrixWindowTest, JobTreeClicksAndTheEditStepsMenu) {
  MakeJob();
  ventrix::gfListJobs("Load", false);
  engine_->ShowMain();
  window_->Sync();
  auto* tree = static_cast<QTreeView*>(window_->Control("tvJob"));
  ASSERT_NE(tree, nullptr);
  ventrix::State().jobTree.UserClick("PF1");
  QApplication::processEvents();
  EXPECT_EQ(ventrix::State().gCurrentJob->CurrentStep->Key, "PF1");
  EXPECT_TRUE(window_->Control("picPrompt")->isVisible());
  EXPECT_TRUE(tree->isVisible());
  ventrix::State().jobTree.UserRightPress("PF1");  // as the tree's window reports a right press
  QMenu* menu = window_->LastMenu();
  ASSERT_NE(menu, nullptr);
  QStringList captions;
  for (QAction* a : menu->actions())
    if (!a->isSeparator() && a->isVisible()) captions << a->text();
  EXPECT_TRUE(captions.contains("Rename Step"));
  EXPECT_FALSE(captions.contains("Skip Step"));
  QMenu* add = nullptr;
  for (QAction* a : menu->actions())
    if (a->menu() && a->text() == "Add Step..") add = a->menu();
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->actions().size(), 19);
  // "Add Step.." > "Pop Up Message" through the menu.
  const int32_t count = ventrix::State().gCurrentJob->Steps().Count();
  add->actions()[5]->trigger();
  EXPECT_EQ(ventrix::State().gCurrentJob->Steps().Count(), count + 1);
  EXPECT_TRUE(ventrix::State().gCurrentJob->Steps().Item(std::string("PM1")));
  EXPECT_TRUE(window_->Control("picPopUpMessage")->isVisible());
}

// The save step's mapping grid and the print step's field grid, shown for editing from the job
// tree: each has its two columns, headed as its step gives them; the print grid's second is hidden.
TEST_F(VentrixWindowTest, TheStepGridsShowTheirStepsColumns) {
  auto job = AddJob("Report", {"SD", "RR", "PR"});
  auto* print = static_cast<ventrix::clsPrintReport*>(job->Steps().Item(std::string("PR1"))->GetClass());
  print->SetPrintField(0, "Ref");
  print->SetPrintField(1, "Val");
  ventrix::gfListJobs("Report", false);
  engine_->ShowMain();
  window_->resize(1000, 700);
  window_->Sync();
  auto headers = [&](const std::string& grid) {
    QAbstractItemModel* model = window_->Grid(grid)->View()->model();
    std::vector<std::string> shown;
    for (int c = 0; c < model->columnCount(); ++c)
      shown.push_back(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    return shown;
  };
  const std::pair<const char*, std::vector<std::string>> mappings[] = {{"SD1", {"Source", "Destination"}},
                                                                       {"RR1", {"Name", "Rename"}}};
  for (const auto& [step, captions] : mappings) {
    ventrix::State().jobTree.UserClick(step);
    QApplication::processEvents();
    ASSERT_TRUE(window_->Grid("dbgSaveToDB")->View()->isVisible()) << step;
    EXPECT_EQ(headers("dbgSaveToDB"), captions) << step;
  }
  ventrix::State().jobTree.UserClick("PR1");
  QApplication::processEvents();
  QTableView* fields = window_->Grid("dbgPrintReport")->View();
  ASSERT_TRUE(fields->isVisible());
  EXPECT_EQ(headers("dbgPrintReport"), (std::vector<std::string>{"Print Fields", ""}));
  EXPECT_FALSE(fields->isColumnHidden(0));
  EXPECT_TRUE(fields->isColumnHidden(1));
  EXPECT_EQ(fields->model()->index(1, 0).data().toString().toStdString(), "Val");
}

TEST_F(VentrixWindowTest, APressOnTheLayerGridOpensThePickListBelowTheCell) {
  auto job = MakeJob();
  ASSERT_TRUE(RunToThePrompt(job));
  platform::QtDataGrid* grid = window_->Grid("dbgLayers");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->View()->isVisible());
  QTableView* view = grid->View();
  ASSERT_GE(view->model()->rowCount(), 1);
  const QPoint at(view->columnViewportPosition(2) + 3, view->rowViewportPosition(0) + 3);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  EXPECT_EQ(ventrix::State().gGridCellRow, 0);
  EXPECT_EQ(ventrix::State().gGridCellCol, 2);
  const ventrix::WindowControl& list = ventrix::State().window["lstPrompt"];
  EXPECT_TRUE(list.Visible);
  EXPECT_EQ(list.Items.size(), 34u);
  QWidget* shown = window_->Control("lstPrompt");
  EXPECT_TRUE(shown->isVisible());
  // Below the pressed cell, in the panel.
  EXPECT_GE(shown->y(), view->y() + view->rowViewportPosition(0));
}

// The layer grid as the user sees it: its columns take their shares of the grid's width, and a
// file chosen with Browse for the pressed row's path cell leaves that row current, though the
// grid read its rows again.
TEST_F(VentrixWindowTest, TheLayerGridsColumnsAndTheRowAFileWentInto) {
  auto job = MakeJob();
  ASSERT_TRUE(RunToThePrompt(job));
  QTableView* view = window_->Grid("dbgLayers")->View();
  ASSERT_TRUE(view->isVisible());
  const double width = view->width();
  const double shares[] = {0.5, 0.15, 0.1, 0.1, 0.1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(view->columnWidth(i), shares[i] * width, 1.5) << i;
    EXPECT_FALSE(view->isColumnHidden(i)) << i;
  }
  for (int i = 1; i <= 3; ++i) Prompt(job).SetLayerPath(i, "/b/l" + std::to_string(i) + ".gbr");
  ventrix::gsRefreshGrid("dbgLayers");
  QApplication::processEvents();
  ASSERT_EQ(view->model()->rowCount(), 4);
  const std::string inner = (dir_ / "inner.gbr").string();
  std::ofstream(inner) << "M02*\n";
  messages_->QueueText(inner);
  const QPoint at(view->columnViewportPosition(0) + 3, view->rowViewportPosition(2) + 3);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  QApplication::processEvents();
  auto* browse = qobject_cast<QPushButton*>(window_->Control("cmdBrowse"));
  ASSERT_NE(browse, nullptr);
  browse->click();
  QApplication::processEvents();
  EXPECT_EQ(Prompt(job).LayerPath(3), inner);
  EXPECT_EQ(view->model()->index(2, 0).data().toString().toStdString(), inner);
  EXPECT_EQ(view->currentIndex().row(), 2);
  // An apertures prompt with one file per layer: four columns, the fifth hidden.
  Prompt(job).PromptType = 7;
  auto* perLayer = qobject_cast<QRadioButton*>(window_->Control("optSingleFile(1)"));
  ASSERT_NE(perLayer, nullptr);
  perLayer->click();
  QApplication::processEvents();
  ASSERT_FALSE(Prompt(job).SingleFileView);
  ASSERT_TRUE(view->isVisible());
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Aperture Path");
  EXPECT_FALSE(view->isColumnHidden(3));
  EXPECT_TRUE(view->isColumnHidden(4));
}

// Types a text into a cell of a grid: the view's model takes it as its editor would commit it.
void TypeIntoCell(QTableView* view, int row, int column, const QString& text) {
  const QModelIndex cell = view->model()->index(row, column);
  ASSERT_TRUE(view->model()->flags(cell) & Qt::ItemIsEditable) << "column " << column;
  view->model()->setData(cell, text, Qt::EditRole);
  QApplication::processEvents();
}

TEST_F(VentrixWindowTest, ATypedCellOfThePromptGridIsStoredByTheStep) {
  auto job = MakeJob();
  const std::string top = (dir_ / "top.gtl").string();
  std::ofstream(top) << "G04 top*\n";
  ASSERT_TRUE(RunToThePrompt(job));
  QTableView* view = window_->Grid("dbgLayers")->View();
  ASSERT_TRUE(view->isVisible());
  ASSERT_EQ(view->model()->rowCount(), 1);
  // A stack typed into the empty row stores nothing: the path has to come first.
  TypeIntoCell(view, 0, 2, "Bottom");
  EXPECT_EQ(Prompt(job).LayersCount(), 0);
  EXPECT_EQ(view->model()->rowCount(), 1);
  // The path of an existing file makes the entry, named from the file; the empty row follows.
  TypeIntoCell(view, 0, 0, QString::fromStdString(top));
  EXPECT_EQ(Prompt(job).LayerPath(1), top);
  EXPECT_EQ(Prompt(job).LayerTitle(1), "top");
  EXPECT_EQ(view->model()->rowCount(), 2);
  EXPECT_EQ(view->model()->index(0, 0).data().toString().toStdString(), top);
  // Now the stack of that row is taken.
  TypeIntoCell(view, 0, 2, "Bottom");
  EXPECT_EQ(Prompt(job).LayerSort(1), "Bottom");
}

// Calls an action whenever a run lets events through.
class CallingPump final : public platform::EventPump {
 public:
  explicit CallingPump(std::function<void()> action) : action_(std::move(action)) {}
  void DoEvents() override { action_(); }

 private:
  std::function<void()> action_;
};

// The load panel's "Data" frame is the one the load step shows and hides (a drill load at run
// time hides it).
TEST_F(VentrixWindowTest, TheLoadPanelsDataFrameFollowsTheStep) {
  engine_->ShowMain();
  QWidget* frame = window_->Control("framDataType");
  ASSERT_NE(frame, nullptr);
  for (const bool visible : {false, true}) {
    ventrix::State().window["framDataType"].Visible = visible;
    window_->Sync();
    EXPECT_EQ(frame->isHidden(), !visible);
  }
}

// A click on a panel's option or a pick in its box stays shown after the window syncs with the
// engine's model: the model holds the choice made.
TEST_F(VentrixWindowTest, APanelsChoiceStaysShownAfterTheSync) {
  engine_->ShowMain();
  ventrix::WindowModel& m = ventrix::State().window;
  m["optDataStyle(0)"].Value = 1;
  m["optDataStyle(1)"].Value = 0;
  m["cmbDrillType"].Items = {"Excellon", "Hole Type 1"};
  m["cmbDrillType"].Text = "Excellon";
  window_->Sync();
  auto* incremental = qobject_cast<QRadioButton*>(window_->Control("optDataStyle(1)"));
  auto* drillType = qobject_cast<QComboBox*>(window_->Control("cmbDrillType"));
  ASSERT_NE(incremental, nullptr);
  ASSERT_NE(drillType, nullptr);
  incremental->click();
  drillType->setCurrentIndex(1);
  Q_EMIT drillType->activated(1);
  window_->Sync();
  EXPECT_TRUE(incremental->isChecked());
  EXPECT_EQ(m["optDataStyle(1)"].Value, 1);
  EXPECT_EQ(m["optDataStyle(0)"].Value, 0);
  EXPECT_EQ(drillType->currentText().toStdString(), "Hole Type 1");
}

TEST_F(VentrixWindowTest, TheStatusBarNamesTheLayerWhileItLoads) {
  auto job = MakeJob();
  std::string text = "%FSLAX24Y24*%\n%ADD10C,0.01*%\nD10*\n";
  for (int i = 1; i <= 80; ++i) text += "X" + std::to_string(i * 1000) + "Y10000D03*\n";
  const std::string path = (dir_ / "big.gbr").string();
  std::ofstream(path) << text << "M02*\n";
  engine_->ShowMain();
  window_->resize(1000, 700);
  engine_->RunJob();
  QApplication::processEvents();
  messages_->QueueText(path);
  ASSERT_EQ(Prompt(job).SelectFiles(false), 0);
  window_->Sync();
  const QLabel* status = qobject_cast<QLabel*>(window_->Control("sbStepStatus"));
  ASSERT_NE(status, nullptr);
  std::vector<std::string> shown;
  platform::SetEventPump(std::make_shared<CallingPump>([&] { shown.push_back(status->text().toStdString()); }));
  for (int i = 0; i < 4 && NoStepText() != "JOB DONE"; ++i) {
    window_->RunButton(2)->click();
    QApplication::processEvents();
  }
  platform::SetEventPump(nullptr);
  EXPECT_EQ(NoStepText(), "JOB DONE");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Loading Layer: Top Trace, big (1 of 1)"), shown.end())
      << ::testing::PrintToString(shown);
  EXPECT_EQ(status->text().toStdString(), "Done Loading Layers");
}

TEST_F(VentrixWindowTest, GerberLoadJobRunsToJobDoneByNextClicks) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/gerber");
  const std::string folder = quorvex::test::SharedDataDir() + "/gerber/kicad9-video/gerber/";
  const std::vector<std::string> files = {"video-top_copper.gtl", "video-B_Cu.gbl"};
  for (const auto& f : files)
    if (!fs::exists(folder + f)) GTEST_SKIP() << "missing " << folder + f;
  auto job = MakeJob();
  ASSERT_TRUE(RunToThePrompt(job));
  EXPECT_TRUE(window_->RunButton(2)->isEnabled());
  EXPECT_TRUE(window_->Control("dbgLayers")->isVisible());
  for (size_t i = 0; i < files.size(); ++i) {
    ventrix::State().gGridCellRow = static_cast<int32_t>(i);
    messages_->QueueText(folder + files[i]);
    ASSERT_EQ(Prompt(job).SelectFiles(false), 0);
  }
  Prompt(job).SetLayerSort(2, "Bottom");
  window_->Sync();
  for (int i = 0; i < 4 && NoStepText() != "JOB DONE"; ++i) {
    ASSERT_TRUE(window_->RunButton(2)->isEnabled()) << i;
    window_->RunButton(2)->click();
    QApplication::processEvents();
  }
  EXPECT_EQ(NoStepText(), "JOB DONE");
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(board_->Layers()->Count(), 2);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(window_->RunButton(i)->isEnabled()) << i;
  const std::string picture = (dir_ / "quorvex_ventrix_window.png").string();
  ASSERT_TRUE(window_->grab().save(QString::fromStdString(picture)));
  EXPECT_GT(fs::file_size(picture), 1000u);
  // Closing after the run asks nothing.
  messages_->ClearShown();
  EXPECT_TRUE(window_->close());
  EXPECT_TRUE(messages_->Shown().empty());
  QApplication::processEvents();
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

void Press(QWidget* on, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), on->mapToGlobal(QPointF(at)), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(on, &press);
  QApplication::processEvents();
}

// The empty last row's typed cells reach the step with its path: a stack typed before the path
// is stored with the new entry; one typed into a row that the user then left goes with that row.
TEST_F(VentrixWindowTest, TheEmptyRowsTypedCellsAreStoredWithItsPath) {
  auto job = MakeJob();
  std::vector<std::string> files;
  for (const char* name : {"top.gtl", "inner.g2", "bottom.gbl"}) {
    files.push_back((dir_ / name).string());
    std::ofstream(files.back()) << "G04 layer*\n";
  }
  ASSERT_TRUE(RunToThePrompt(job));
  Prompt(job).SetLayerPath(1, files[0]);
  ventrix::gsRefreshGrid("dbgLayers");
  QApplication::processEvents();
  QTableView* view = window_->Grid("dbgLayers")->View();
  ASSERT_EQ(view->model()->rowCount(), 2);
  TypeIntoCell(view, 1, 2, "Mid1");
  EXPECT_EQ(Prompt(job).LayersCount(), 1);
  TypeIntoCell(view, 1, 0, QString::fromStdString(files[1]));
  ASSERT_EQ(Prompt(job).LayersCount(), 2);
  EXPECT_EQ(Prompt(job).LayerPath(2), files[1]);
  EXPECT_EQ(Prompt(job).LayerSort(2), "Mid1");
  EXPECT_EQ(view->model()->index(1, 2).data().toString().toStdString(), "Mid1");
  // A stack typed into the new empty row, then a press on another row: the stack is dropped.
  ASSERT_EQ(view->model()->rowCount(), 3);
  TypeIntoCell(view, 2, 2, "Mid2");
  Press(view->viewport(), QPoint(view->columnViewportPosition(1) + 3, view->rowViewportPosition(0) + 3));
  TypeIntoCell(view, 2, 0, QString::fromStdString(files[2]));
  ASSERT_EQ(Prompt(job).LayersCount(), 3);
  EXPECT_NE(Prompt(job).LayerSort(3), "Mid2");
}

// A right press on the job tree opens Edit Steps wherever it lands and moves neither the
// highlight nor the step the commands act on.
TEST_F(VentrixWindowTest, ARightPressOnTheJobTreeOpensEditStepsAndKeepsTheSelection) {
  MakeJob();
  ventrix::gfListJobs("Load", false);
  engine_->ShowMain();
  window_->resize(1000, 700);
  QApplication::processEvents();
  auto* tree = static_cast<QTreeView*>(window_->Control("tvJob"));
  ventrix::State().jobTree.UserClick("PF1");
  QApplication::processEvents();
  const QRect other = tree->visualRect(tree->model()->index(1, 0));  // "End Job"
  ASSERT_TRUE(other.isValid());
  Press(tree->viewport(), other.center(), Qt::RightButton);
  ASSERT_NE(window_->LastMenu(), nullptr);
  EXPECT_EQ(ventrix::State().jobTree.Selected()->Key(), "PF1");
  EXPECT_EQ(ventrix::State().gCurrentNodeKey, "PF1");
  EXPECT_EQ(ventrix::State().gCurrentJob->CurrentStep->Key, "PF1");
  QMenu* first = window_->LastMenu();
  Press(tree->viewport(), QPoint(tree->viewport()->width() - 3, tree->viewport()->height() - 3), Qt::RightButton);
  EXPECT_NE(window_->LastMenu(), first);  // a new Edit Steps menu below the nodes
  ASSERT_NE(window_->LastMenu(), nullptr);
  QStringList captions;
  for (QAction* a : window_->LastMenu()->actions()) captions << a->text();
  EXPECT_TRUE(captions.contains("Rename Step"));
}

// The vertical splitter dragged onto the job tree and let go there is a drop on the tree: the
// frame is laid out at the drop and the tree's next click only clears the ignore flag, the one
// after shows its step. Let go over the step area, the tree's clicks work at once.
TEST_F(VentrixWindowTest, TheSplitterDroppedOnTheJobTreeKeepsItsNextClickFromShowingAStep) {
  auto job = MakeJob();
  ventrix::gfListJobs("Load", false);
  engine_->ShowMain();
  window_->resize(1000, 700);
  ventrix::State().jobTree.UserClick("StartJobLoad");  // the edit view, with the tree
  int32_t x = 4000, y = ventrix::State().window.splitterY;
  ventrix::gsSizeControls(x, y);
  window_->Sync();
  QApplication::processEvents();
  auto* tree = static_cast<QTreeView*>(window_->Control("tvJob"));
  QWidget* splitter = window_->Control("imgSplitter");
  ASSERT_TRUE(tree->isVisible());
  const auto drag = [&](QPoint global) {
    const QPointF from(splitter->width() / 2.0, splitter->height() / 2.0);
    const QPointF to = splitter->mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, from, splitter->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, QPointF(global), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(splitter, &press);
    QApplication::sendEvent(splitter, &move);
    QApplication::sendEvent(splitter, &release);
    QApplication::processEvents();
  };
  const auto clickPrompt = [&] {
    const QModelIndex start = tree->model()->index(0, 0);
    tree->expandAll();
    const QRect at = tree->visualRect(tree->model()->index(0, 0, start));  // the prompt step's node
    ASSERT_TRUE(at.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
  };
  const int32_t before = ventrix::State().window.splitterX;
  drag(tree->mapToGlobal(QPoint(tree->width() / 2, tree->height() / 2)));
  EXPECT_LT(ventrix::State().window.splitterX, before);
  EXPECT_TRUE(ventrix::State().window.ignoreNodeClick);
  clickPrompt();
  EXPECT_NE(job->CurrentStep ? job->CurrentStep->Key : "", "PF1");
  EXPECT_FALSE(ventrix::State().window.ignoreNodeClick);
  clickPrompt();
  ASSERT_TRUE(job->CurrentStep);
  EXPECT_EQ(job->CurrentStep->Key, "PF1");
  // Let go right of the tree: only the layout.
  ventrix::gsJobTreeNodeClick("StartJobLoad");
  drag(window_->mapToGlobal(QPoint(window_->width() * 3 / 4, tree->y() + tree->height() / 2)));
  EXPECT_FALSE(ventrix::State().window.ignoreNodeClick);
  clickPrompt();
  ASSERT_TRUE(job->CurrentStep);
  EXPECT_EQ(job->CurrentStep->Key, "PF1");
}

// The prompt grid as the user presses it: a path cell of a file that is there makes that file
// the source; a press on the column headers closes the open pick list.
TEST_F(VentrixWindowTest, PressesOnThePromptGridsCellsAndHeaders) {
  auto job = MakeJob();
  ASSERT_TRUE(RunToThePrompt(job));
  const std::string top = (dir_ / "top.gbr").string();
  std::ofstream(top) << "G04 top*\nM02*\n";
  Prompt(job).SetLayerPath(1, "/no/such/first.gbr");
  Prompt(job).SetLayerPath(2, top);
  ventrix::gsRefreshGrid("dbgLayers");
  QApplication::processEvents();
  QTableView* view = window_->Grid("dbgLayers")->View();
  ASSERT_GE(view->model()->rowCount(), 2);
  Press(view->viewport(), QPoint(view->columnViewportPosition(0) + 3, view->rowViewportPosition(1) + 3));
  EXPECT_EQ(ventrix::State().gSourceFile, top);
  const ventrix::WindowControl& preview = ventrix::State().window["lstSourcePreview"];
  ASSERT_FALSE(preview.Items.empty());
  EXPECT_EQ(preview.Items[0], "G04 top*");
  Press(view->viewport(), QPoint(view->columnViewportPosition(2) + 3, view->rowViewportPosition(0) + 3));
  ASSERT_TRUE(window_->Control("lstPrompt")->isVisible());
  QWidget* header = view->horizontalHeader()->viewport();
  const std::vector<std::string> lines = ventrix::State().window["lstPrompt"].Items;
  Press(header, QPoint(view->columnViewportPosition(1) + 10, 3));
  // On no row, in the column under the mouse; the list keeps its lines.
  EXPECT_EQ(ventrix::State().gGridCellCol, 1);
  EXPECT_EQ(ventrix::State().gGridCellRow, -1);
  EXPECT_EQ(ventrix::State().window["lstPrompt"].Items, lines);
  EXPECT_FALSE(ventrix::State().window["lstPrompt"].Visible);
  EXPECT_FALSE(window_->Control("lstPrompt")->isVisible());
}

void Key(QWidget* on, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(on, &down);
  QApplication::processEvents();
}

// A move by key in a prompt grid changes the current cell as a press does: with the pick cell on
// the path column, the row the key moves to names the source, and the move stays where the key
// put it. The key leaves the pick cell as the press set it.
TEST_F(VentrixWindowTest, AMoveByKeyInAPromptGridNamesTheSource) {
  auto job = MakeJob();
  ASSERT_TRUE(RunToThePrompt(job));
  const std::string top = (dir_ / "top.gbr").string(), bottom = (dir_ / "bottom.gbr").string();
  std::ofstream(top) << "G04 top*\n";
  std::ofstream(bottom) << "G04 bottom*\nM02*\n";
  Prompt(job).SetLayerPath(1, "/no/such/first.gbr");
  Prompt(job).SetLayerPath(2, top);
  Prompt(job).SetLayerPath(3, bottom);
  ventrix::gsRefreshGrid("dbgLayers");
  QApplication::processEvents();
  QTableView* view = window_->Grid("dbgLayers")->View();
  ASSERT_GE(view->model()->rowCount(), 4);
  Press(view->viewport(), QPoint(view->columnViewportPosition(0) + 3, view->rowViewportPosition(1) + 3));
  ASSERT_EQ(ventrix::State().gSourceFile, top);
  Key(view, Qt::Key_Down);
  EXPECT_EQ(ventrix::State().gSourceFile, bottom);
  const ventrix::WindowControl& preview = ventrix::State().window["lstSourcePreview"];
  ASSERT_EQ(preview.Items.size(), 2u);
  EXPECT_EQ(preview.Items[0], "G04 bottom*");
  EXPECT_EQ(view->currentIndex(), view->model()->index(2, 0));
  EXPECT_EQ(ventrix::State().gGridCellRow, 1);
  // Across the row: the cell moves, the source stays the row's file.
  Key(view, Qt::Key_Right);
  EXPECT_EQ(view->currentIndex(), view->model()->index(2, 1));
  EXPECT_EQ(ventrix::State().gSourceFile, bottom);
  // With the pick cell on another column a move by key names nothing.
  Press(view->viewport(), QPoint(view->columnViewportPosition(1) + 3, view->rowViewportPosition(1) + 3));
  Key(view, Qt::Key_Up);
  EXPECT_EQ(ventrix::State().gSourceFile, bottom);
}

// The list over a drill cell takes the keyboard. A press on a record selector is a press left of
// the first column on that row: the pick cell takes column -1 and the list closes.
TEST_F(VentrixWindowTest, TheDrillGridsPickListTakesTheKeyboardAndARecordSelectorClosesIt) {
  auto job = MakeJob();
  Prompt(job).PromptType = 4;
  for (int i = 1; i <= 3; ++i) Prompt(job).SetDrillPath(i, "/b/d" + std::to_string(i) + ".drl");
  ASSERT_TRUE(RunToThePrompt(job));
  QTableView* drill = window_->Grid("dbgDrill")->View();
  ASSERT_TRUE(drill->isVisible());
  ASSERT_GE(drill->model()->rowCount(), 4);
  Press(drill->viewport(), QPoint(drill->columnViewportPosition(4) + 3, drill->rowViewportPosition(0) + 3));
  QWidget* list = window_->Control("lstPrompt");
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(window_->focusWidget(), list);
  QWidget* selectors = drill->verticalHeader()->viewport();
  Press(selectors, QPoint(3, drill->rowViewportPosition(2) + 3));
  EXPECT_EQ(ventrix::State().gGridCellRow, 2);
  EXPECT_EQ(ventrix::State().gGridCellCol, -1);
  EXPECT_FALSE(list->isVisible());
}

// The Delete key in a prompt grid removes the entry of each selected row once, whether the row
// was selected by its record selector or by a press on one of its cells, and with several rows
// selected each one's own entry goes; the grid then shows the entries left.
TEST_F(VentrixWindowTest, TheDeleteKeyRemovesEachSelectedRowsEntryOnce) {
  struct Case {
    const char* what;
    int16_t promptType;
    const char* grid;
    std::vector<int> pressRows;  // Ctrl held for every press after the first
    bool onSelector;             // else a press on the row's "Name" cell
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"drill row by its selector", 4, "dbgDrill", {1}, true, {"d1", "d3", "d4"}},
      {"drill row by a cell", 4, "dbgDrill", {0}, false, {"d2", "d3", "d4"}},
      {"two drill rows, Ctrl held for the second", 4, "dbgDrill", {0, 2}, false, {"d2", "d4"}},
      {"layer row by its selector", 3, "dbgLayers", {3}, true, {"d1", "d2", "d3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_->UnloadVentrix();
    engine_ = std::make_unique<ventrix::Ventrix>();
    window_ = dynamic_cast<VentrixWindow*>(ventrix::WindowHost());
    ASSERT_NE(window_, nullptr);
    auto job = MakeJob();
    Prompt(job).PromptType = c.promptType;
    std::vector<std::string> files;
    for (int i = 1; i <= 4; ++i) {
      files.push_back((dir_ / ("d" + std::to_string(i) + ".gbr")).string());
      std::ofstream(files.back()) << "G04 d*\n";
    }
    const bool drill = std::string(c.grid) == "dbgDrill";
    ASSERT_TRUE(RunToThePrompt(job));
    for (int i = 1; i <= 4; ++i) {
      if (drill)
        Prompt(job).SetDrillPath(i, files[i - 1]);
      else
        Prompt(job).SetLayerPath(i, files[i - 1]);
    }
    ventrix::gsRefreshGrid(c.grid);
    QApplication::processEvents();
    QTableView* view = window_->Grid(c.grid)->View();
    ASSERT_TRUE(view->isVisible());
    ASSERT_EQ(view->model()->rowCount(), 5);
    for (size_t i = 0; i < c.pressRows.size(); ++i) {
      const Qt::KeyboardModifiers mods = i == 0 ? Qt::NoModifier : Qt::ControlModifier;
      QWidget* on = c.onSelector ? view->verticalHeader()->viewport() : view->viewport();
      const QPoint at(c.onSelector ? 3 : view->columnViewportPosition(1) + 3,
                      view->rowViewportPosition(c.pressRows[i]) + 10);
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), on->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::LeftButton, mods);
      QApplication::sendEvent(on, &press);
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), on->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::NoButton, mods);
      QApplication::sendEvent(on, &release);
      QApplication::processEvents();
    }
    view->setFocus();
    Key(view, Qt::Key_Delete);
    std::vector<std::string> left;
    const int32_t count = drill ? Prompt(job).DrillFileCount() : Prompt(job).LayersCount();
    for (int32_t i = 1; i <= count; ++i)
      left.push_back(fs::path(drill ? Prompt(job).DrillPath(i) : Prompt(job).LayerPath(i)).stem().string());
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(view->model()->rowCount(), static_cast<int>(c.left.size()) + 1);
  }
}

TEST_F(VentrixWindowTest, TheLayerGridTakesTheKeyboardBackFromItsPickList) {
  auto job = MakeJob();
  ASSERT_TRUE(RunToThePrompt(job));
  QTableView* layers = window_->Grid("dbgLayers")->View();
  ASSERT_TRUE(layers->isVisible());
  QWidget* list = window_->Control("lstPrompt");
  window_->Control("cmdBrowse")->setFocus();
  Press(layers->viewport(), QPoint(layers->columnViewportPosition(3) + 3, layers->rowViewportPosition(0) + 3));
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(window_->focusWidget(), layers);
}

// The print grid's list opens at a press on a record selector too.
TEST_F(VentrixWindowTest, APrintGridsRecordSelectorOpensItsPickList) {
  AddJob("Report", {"PR"});
  EditStep("PR1");
  QTableView* fields = window_->Grid("dbgPrintReport")->View();
  ASSERT_TRUE(fields->isVisible());
  QWidget* panel = window_->Control("picPrintReport");
  Press(panel, QPoint(panel->width() - 3, panel->height() - 3));
  ASSERT_FALSE(window_->Control("lstPrintReport")->isVisible());
  Press(fields->verticalHeader()->viewport(), QPoint(3, fields->rowViewportPosition(1) + 3));
  EXPECT_EQ(ventrix::State().gGridCellRow, 1);
  EXPECT_EQ(ventrix::State().gGridCellCol, -1);
  EXPECT_TRUE(window_->Control("lstPrintReport")->isVisible());
}

// The selected file's label stands inside its frame, in the frame's own coordinates, and goes
// out of view with it.
TEST_F(VentrixWindowTest, TheSelectedFileLabelStandsInsideItsFrame) {
  auto job = MakeJob();  // a layer prompt: the grid covers the panel, the frame is hidden
  ASSERT_TRUE(RunToThePrompt(job));
  QWidget* frame = window_->Control("Frame6");
  QWidget* label = window_->Control("lblPromptResult");
  EXPECT_EQ(label->parentWidget(), frame);
  const ventrix::WindowControl& placed = ventrix::State().window["Frame6"];
  EXPECT_EQ(label->pos(), QPoint(HostPixels(placed.Left + 50), HostPixels(placed.Top + 200)));
  EXPECT_EQ(label->width(), HostPixels(placed.Width - 200));
  EXPECT_FALSE(frame->isVisible());
  EXPECT_FALSE(label->isVisible());
}

// The frame's size: never narrower than 2000 twips outside, and the template control fills its
// panel.
TEST_F(VentrixWindowTest, TheWindowKeepsItsLeastWidthAndTheTemplateControlFillsItsPanel) {
  engine_->ShowMain();
  window_->resize(40, 600);
  QApplication::processEvents();
  EXPECT_GE(ventrix::State().window.width, 2000 - 15);
  EXPECT_GE(window_->width() * 15 + 120, 2000 - 15);
  window_->resize(1000, 700);
  QApplication::processEvents();
  ventrix::WindowModel& m = ventrix::State().window;
  m["picGridmere"].Width = 6000;
  m["picGridmere"].Height = 4500;
  ventrix::gsLayoutPanel("picGridmere");
  window_->Sync();
  EXPECT_EQ(window_->TemplateWidget()->geometry(), QRect(0, 0, 400, 300));
}

// Picking a job in the selector: the selector shows the job the tree shows.
TEST_F(VentrixWindowTest, TheJobSelectorShowsTheJobPicked) {
  MakeJob();
  std::string key;
  ventrix::State().gJobs->Add("Other", key);
  ventrix::State().jobCombo = {"Load", "Other"};
  ventrix::State().jobComboText = "Load";
  engine_->ShowMain();
  window_->Sync();
  auto* combo = qobject_cast<QComboBox*>(window_->Control("cmbJobs"));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  combo->setCurrentIndex(1);
  combo->activated(1);  // the user picks the second entry
  QApplication::processEvents();
  window_->Sync();
  EXPECT_EQ(ventrix::State().gCurrentJob->Name, "Other");
  EXPECT_EQ(combo->currentText().toStdString(), "Other");
}


// A job picked in one select-job step's combo is not carried to the next select-job step shown:
// its combo shows no pick, "Add Job" adds nothing and leaves the step unmarked.
TEST_F(VentrixWindowTest, TheSelectionComboShowsNoPickLeftFromAnotherStep) {
  std::string key;
  auto job = ventrix::State().gJobs->Add("A", key);
  ventrix::State().gJobs->Add("B", key);
  ventrix::State().gJobs->Add("C", key);
  std::vector<std::shared_ptr<ventrix::clsStep>> steps;
  for (int i = 0; i < 2; ++i) {
    std::string type = "SJ", stepKey;
    steps.push_back(job->Steps().Add(type, job.get(), 1, stepKey));
    int32_t at = job->LastPosition() + 1;
    job->InsertLine(at, stepKey);
  }
  ventrix::State().gCurrentJob = job;
  ventrix::State().jobCombo = {"A", "B", "C"};
  ventrix::State().jobComboText = "A";
  engine_->ShowMain();
  ventrix::gsJobTreeNodeClick(steps[0]->Key);
  window_->Sync();
  auto* combo = qobject_cast<QComboBox*>(window_->Control("cmbSelection"));
  auto* add = qobject_cast<QPushButton*>(window_->Control("cmdAddSelection"));
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(add, nullptr);
  ASSERT_EQ(combo->count(), 2);
  combo->setCurrentIndex(1);
  Q_EMIT combo->activated(1);  // "C" in the first step
  ventrix::gsJobTreeNodeClick(steps[1]->Key);
  window_->Sync();
  steps[1]->StepChanged = false;
  EXPECT_EQ(combo->currentIndex(), -1);
  add->click();
  window_->Sync();
  const auto& second = *static_cast<ventrix::clsSelection*>(steps[1]->GetClass());
  for (const std::string& j : second.JobList) EXPECT_NE(j, "C");
  EXPECT_FALSE(steps[1]->StepChanged);
  // A pick made here is the one added.
  combo->setCurrentIndex(0);
  Q_EMIT combo->activated(0);
  add->click();
  EXPECT_EQ(second.JobList.back(), "B");
  EXPECT_TRUE(steps[1]->StepChanged);
}

// The prompt panel's selected file: a double click on it asks for the file as "Browse" does.
TEST_F(VentrixWindowTest, ADoubleClickOnTheSelectedFileAsksForTheFile) {
  auto job = MakeJob();
  Prompt(job).PromptType = 0;
  ASSERT_TRUE(RunToThePrompt(job));
  QWidget* label = window_->Control("lblPromptResult");
  ASSERT_TRUE(label->isVisible());
  const std::string chosen = (dir_ / "board.txt").string();
  std::ofstream(chosen) << "x\n";
  messages_->QueueText(chosen);
  messages_->ClearShown();
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(label, &twice);
  QApplication::processEvents();
  ASSERT_FALSE(messages_->Shown().empty());
  EXPECT_EQ(messages_->Shown()[0].kind, platform::PromptKind::OpenFile);
  EXPECT_EQ(Prompt(job).ResultPath, chosen);
}

// A press on the print panel itself, outside its controls, closes the field pick list.
TEST_F(VentrixWindowTest, APressOnThePrintPanelClosesItsPickList) {
  auto job = AddJob("Report", {"PR"});
  static_cast<ventrix::clsPrintReport*>(job->Steps().Item(std::string("PR1"))->GetClass())->SetPrintField(0, "Ref");
  EditStep("PR1");
  QTableView* fields = window_->Grid("dbgPrintReport")->View();
  ASSERT_TRUE(fields->isVisible());
  Press(fields->viewport(), QPoint(fields->columnViewportPosition(0) + 3, fields->rowViewportPosition(0) + 3));
  ASSERT_TRUE(window_->Control("lstPrintReport")->isVisible());
  QWidget* panel = window_->Control("picPrintReport");
  Press(panel, QPoint(panel->width() - 3, panel->height() - 3));
  EXPECT_FALSE(ventrix::State().window["lstPrintReport"].Visible);
  EXPECT_FALSE(window_->Control("lstPrintReport")->isVisible());
}

// A double click on a line of a grid's pick list puts the line into the grid, hides the list and
// gives the grid the keyboard focus, for the four grids with a pick list.
TEST_F(VentrixWindowTest, APickFromAGridsListGivesTheGridTheFocus) {
  struct Case {
    const char* code;  // "PF" with its prompt type, else the step shown for editing
    int16_t promptType;
    const char* grid;
    const char* list;
    int32_t column;
  };
  const Case cases[] = {{"PF", 3, "dbgLayers", "lstPrompt", 2},
                        {"PF", 4, "dbgDrill", "lstPrompt", 1},
                        {"SD", 0, "dbgSaveToDB", "lstSaveToDB", 1},
                        {"PR", 0, "dbgPrintReport", "lstPrintReport", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    engine_->UnloadVentrix();
    engine_ = std::make_unique<ventrix::Ventrix>();
    window_ = dynamic_cast<VentrixWindow*>(ventrix::WindowHost());
    ASSERT_NE(window_, nullptr);
    std::shared_ptr<ventrix::clsJob> job;
    if (std::string(c.code) == "PF") {
      job = MakeJob();
      Prompt(job).PromptType = c.promptType;
      engine_->ShowMain();
      window_->resize(1000, 700);
      engine_->RunJob();
    } else {
      job = AddJob("Edit", {c.code});
      EditStep(std::string(c.code) + "1");
    }
    QApplication::processEvents();
    QTableView* grid = window_->Grid(c.grid)->View();
    ASSERT_TRUE(grid->isVisible());
    // The list as the grid's press opened it over the pick cell.
    ventrix::State().gGridCellRow = 0;
    ventrix::State().gGridCellCol = c.column;
    ventrix::WindowControl& list = ventrix::State().window[c.list];
    list.Items = {"Top", "Bottom"};
    list.Visible = true;
    window_->Sync();
    auto* shown = static_cast<QListView*>(window_->Control(c.list));
    ASSERT_TRUE(shown->isVisible());
    shown->setFocus();
    const QRect line = shown->visualRect(shown->model()->index(0, 0));
    ASSERT_TRUE(line.isValid());
    const QPointF at(line.center());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
      const bool down = type != QEvent::MouseButtonRelease;
      QMouseEvent e(type, at, shown->viewport()->mapToGlobal(at), Qt::LeftButton,
                    down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(shown->viewport(), &e);
    }
    QApplication::processEvents();
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(window_->focusWidget(), grid);
    if (std::string(c.grid) == "dbgLayers") {
      EXPECT_EQ(Prompt(job).LayerSort(1), "Top");
    }
  }
}

// The text boxes send their key events for every key, also one that changes no text: an arrow
// in the prompt title marks the step changed, and each key in the scale factor box checks it
// once; a text that comes without a key still reaches the box's option.
TEST_F(VentrixWindowTest, EveryKeyInATextBoxReachesItsHandlers) {
  auto job = MakeJob();
  ventrix::gfListJobs("Load", false);
  engine_->ShowMain();
  window_->resize(1000, 700);
  ventrix::State().jobTree.UserClick("PF1");
  QApplication::processEvents();
  auto step = job->Steps().Item(std::string("PF1"));
  step->StepChanged = false;
  auto* title = static_cast<QLineEdit*>(window_->Control("txtPromptTitle"));
  ASSERT_TRUE(title->isVisible());
  QTest::keyClick(title, Qt::Key_Left);
  EXPECT_TRUE(step->Changed());
  // A key in the format step's scale factor box: "0" is refused at its KeyUp, once.
  std::string type = "GF", key;
  auto format = job->Steps().Add(type, job.get(), 1, key);
  int32_t at = job->LastPosition() + 1;
  job->InsertLine(at, key);
  ventrix::gfListJobs("Load", false);
  ventrix::State().jobTree.UserClick(key);
  QApplication::processEvents();
  auto* factor = static_cast<QLineEdit*>(window_->Control("txtSF"));
  ASSERT_TRUE(factor->isVisible());
  auto* f = static_cast<ventrix::clsFormat*>(format->GetClass());
  f->ScaleFactor = 0;  // the refused text is put back as "0", refused again at a second KeyUp
  factor->clear();
  messages_->ClearShown();
  messages_->QueueAnswer(platform::MsgBoxResult::OK);
  QTest::keyClick(factor, Qt::Key_0);
  ASSERT_EQ(messages_->Shown().size(), 1u);
  EXPECT_EQ(messages_->Shown()[0].text, "Invalid Scale Factor!");
  // A text pasted from the box's own menu, with no key, is still stored.
  factor->selectAll();
  QApplication::clipboard()->setText("2.5");
  factor->paste();
  EXPECT_FLOAT_EQ(f->ScaleFactor, 2.5f);
}


// The aperture buttons fill the prompt panel again and leave the lower right area's list as the
// user chose it.
TEST_F(VentrixWindowTest, TheApertureButtonsRefillThePanelOnly) {
  auto job = MakeJob();
  Prompt(job).PromptType = 7;
  job->Steps().Item(std::string("PF1"))->ShowSource = true;
  const std::string source = (dir_ / "apertures.txt").string();
  std::ofstream(source) << "D10 C 0.01\n";
  std::string title;
  ASSERT_TRUE(ventrix::gfSetSourceFile(source, title));
  ASSERT_TRUE(RunToThePrompt(job));
  ventrix::gsViewFilesClick(1);  // the user looks at the log
  QApplication::processEvents();
  ASSERT_TRUE(window_->Control("lstJobResults")->isVisible());
  auto* perLayer = qobject_cast<QRadioButton*>(window_->Control("optSingleFile(1)"));
  ASSERT_NE(perLayer, nullptr);
  ASSERT_TRUE(perLayer->isVisible());
  perLayer->click();
  QApplication::processEvents();
  EXPECT_FALSE(Prompt(job).SingleFileView);
  EXPECT_TRUE(window_->Grid("dbgLayers")->View()->isVisible());
  EXPECT_TRUE(window_->Control("lstJobResults")->isVisible());
  EXPECT_FALSE(window_->Control("lstSourcePreview")->isVisible());
}

// The Templates menu's "View" > caption row, triggered as the user picks it.
void TriggerTemplatesRow(VentrixWindow* window, const QString& sub, const QString& caption) {
  window->PopupMenu("Templates");
  QMenu* menu = window->LastMenu();
  ASSERT_NE(menu, nullptr);
  for (QAction* a : menu->actions())
    if (a->menu() && a->text() == sub)
      for (QAction* item : a->menu()->actions())
        if (item->text() == caption) {
          item->trigger();
          return;
        }
  FAIL() << "no row " << caption.toStdString();
}

void PressAndRelease(QWidget* button) {
  const QPointF at(button->width() / 2.0, button->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QApplication::sendEvent(button, &release);
}

// While a step works and lets the window's events through the program's pump, the user's click
// on "Cancel" (or Esc) reaches the run: after Yes to the question the job is cancelled, the step's
// work still ends as usual and the run does not go on to the next step.
TEST_F(VentrixWindowTest, CancelClickedWhileAStepWorksCancelsTheJob) {
  auto* cancel = qobject_cast<QPushButton*>(window_->Control("cmdRunJob(0)"));
  ASSERT_NE(cancel, nullptr);
  CancelWhileAStepWorks([cancel] {
    const QPointF at(cancel->width() / 2.0, cancel->height() / 2.0);
    QApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonPress, at, cancel->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonRelease, at, cancel->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  });
}

TEST_F(VentrixWindowTest, EscWhileAStepWorksCancelsTheJob) {
  QWidget* focus = window_->Control("cmdRunJob(2)");
  CancelWhileAStepWorks([focus] {
    QApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  });
}

// The Debugger row shows the control's debugger panel; a run from the Templates menu then halts
// at each match, shows the pause in the panel with the question-arrow pointer, and the user's
// click on "Continue" runs on until the next match and the end of the run.
TEST_F(VentrixWindowTest, TheDebuggerRowsPanelAnswersAPausedRun) {
  rowlex::Rowlex& control = ventrix::State().translator;
  auto t = control.AddNewTemplate("T", false);
  t->AddLine("Format: N(Integer)", 1);
  t->AddLine("\"V\" N Name Save", 1);
  control.SetSelectedTemplate("T");
  control.SetResultsVisible(true);
  const std::string source = (dir_ / "src.txt").string();
  std::ofstream(source) << "V 1 a\nV 2 b\n";
  ventrix::State().gSourceFile = source;
  engine_->ShowMain();
  window_->Sync();
  auto* rowlex = dynamic_cast<RowlexWidget*>(window_->Control("Rowlex1"));
  ASSERT_NE(rowlex, nullptr);
  auto* panel = rowlex->findChild<QWidget*>("picDebug");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisibleTo(rowlex));
  TriggerTemplatesRow(window_, "View", "Debugger");
  ASSERT_TRUE(control.ShowDebugger());
  EXPECT_TRUE(panel->isVisibleTo(rowlex));
  const std::vector<std::pair<const char*, const char*>> boxes = {
      {"chkSingleStep", "Halt On Each Line"}, {"chkHaltOnMatch", "Halt On Match"},
      {"chkHaltOnLine", "Halt On Line Number"}};
  for (const auto& [name, caption] : boxes) {
    auto* box = panel->findChild<QCheckBox*>(name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(box->text().toStdString(), caption);
    EXPECT_EQ(box->isChecked(), std::string(name) == "chkHaltOnMatch") << name;
  }
  // Hidden and shown again, the switches are off and the halt-on-match box still shows checked;
  // a click on it sets its switch again.
  TriggerTemplatesRow(window_, "View", "Debugger");
  TriggerTemplatesRow(window_, "View", "Debugger");
  ASSERT_TRUE(control.ShowDebugger());
  auto* onMatch = panel->findChild<QCheckBox*>("chkHaltOnMatch");
  EXPECT_FALSE(control.Run().debugger.haltOnMatch);
  EXPECT_TRUE(onMatch->isChecked());
  onMatch->click();
  onMatch->click();
  EXPECT_TRUE(control.Run().debugger.haltOnMatch);
  for (const char* key : {"MatchLine", "TruncatedLine", "Row", "TemplateLine", "Group", "GroupValue"})
    EXPECT_NE(panel->findChild<QLabel*>(key), nullptr) << key;
  auto* next = panel->findChild<QPushButton*>("cmdNext");
  auto* cont = panel->findChild<QPushButton*>("cmdContinue");
  ASSERT_NE(next, nullptr);
  ASSERT_NE(cont, nullptr);
  EXPECT_EQ(cont->text().toStdString(), "Continue");
  EXPECT_FALSE(next->isEnabled());
  EXPECT_FALSE(cont->isEnabled());
  // Halt on line number 12, typed as "12abc".
  auto* lineNumber = panel->findChild<QLineEdit*>("txtLineNumber");
  ASSERT_NE(lineNumber, nullptr);
  lineNumber->setText("12abc");
  EXPECT_EQ(control.Run().debugger.haltLineNumber, 12);
  lineNumber->clear();

  platform::SetEventPump(std::make_shared<platform::QtEventPump>(0));
  std::vector<std::string> shown;  // what each pause showed: the match, the remainder and the row
  int ticks = 0;
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    if (++ticks > 4000) control.CancelTemplateRun();  // a run that never sees a pause ends anyway
    if (!control.Run().debugger.waiting || !cont->isEnabled()) return;
    shown.push_back(panel->findChild<QLabel*>("MatchLine")->text().toStdString() + "|" +
                    panel->findChild<QLabel*>("TruncatedLine")->text().toStdString() + "|" +
                    panel->findChild<QLabel*>("Row")->text().toStdString());
    EXPECT_EQ(control.MousePointer(), rowlex::Rowlex::kPointerQuestionArrow);
    EXPECT_EQ(rowlex->cursor().shape(), Qt::WhatsThisCursor);
    PressAndRelease(cont);
    EXPECT_EQ(control.MousePointer(), rowlex::Rowlex::kPointerHourglass) << "Continue: the hourglass";
  });
  clicker.start(1);
  TriggerTemplatesRow(window_, "Run..", "Template");
  clicker.stop();
  platform::SetEventPump(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"V| 1 a|1", "V| 2 b|2"}));
  EXPECT_EQ(control.Error("T"), 0);
  EXPECT_EQ(control.ResultsCount("T"), 2);
  EXPECT_FALSE(cont->isEnabled() && control.Run().debugger.waiting);
}

// A press in a scrolled grid leaves the grid as the user sees it: the same first row in view,
// the pressed row current, and the pick list just below the pressed cell.
TEST_F(VentrixWindowTest, APressInAScrolledGridKeepsItsRowsAndOpensTheListBelowTheCell) {
  auto job = MakeJob();
  ASSERT_TRUE(RunToThePrompt(job));
  for (int i = 1; i <= 40; ++i) Prompt(job).SetLayerPath(i, "/no/such/f" + std::to_string(i) + ".gbr");
  ventrix::gsRefreshGrid("dbgLayers");
  QApplication::processEvents();
  QTableView* view = window_->Grid("dbgLayers")->View();
  ASSERT_EQ(view->model()->rowCount(), 41);
  view->verticalScrollBar()->setValue(10);
  QApplication::processEvents();
  ASSERT_EQ(view->rowAt(0), 10);
  Press(view->viewport(), QPoint(view->columnViewportPosition(2) + 3, view->rowViewportPosition(12) + 3));
  EXPECT_EQ(ventrix::State().gGridCellRow, 12);
  EXPECT_EQ(view->rowAt(0), 10);
  EXPECT_EQ(view->currentIndex().row(), 12);
  QWidget* list = window_->Control("lstPrompt");
  ASSERT_TRUE(list->isVisible());
  EXPECT_NEAR(list->y(), view->y() + view->horizontalHeader()->height() + view->rowViewportPosition(12) +
                             view->rowHeight(12), 1);
  EXPECT_NEAR(list->x(), view->x() + view->verticalHeader()->width() + view->columnViewportPosition(2), 1);
}

TEST_F(VentrixWindowTest, APressInAScrolledPrintGridKeepsItsRows) {
  auto report = AddJob("Report", {"PR"});
  EditStep("PR1");
  QTableView* fields = window_->Grid("dbgPrintReport")->View();
  ASSERT_TRUE(fields->isVisible());
  fields->verticalScrollBar()->setValue(5);
  QApplication::processEvents();
  ASSERT_EQ(fields->rowAt(0), 5);
  Press(fields->viewport(), QPoint(fields->columnViewportPosition(0) + 3, fields->rowViewportPosition(7) + 3));
  EXPECT_EQ(ventrix::State().gGridCellRow, 7);
  EXPECT_EQ(fields->rowAt(0), 5);
  EXPECT_EQ(fields->currentIndex().row(), 7);
  EXPECT_NEAR(window_->Control("lstPrintReport")->y(),
              fields->y() + fields->horizontalHeader()->height() + fields->rowViewportPosition(7) +
                  fields->rowHeight(7),
              1);
}

// The Instructions frame of the run view shows its logo picture at the picture's own size,
// centred across the frame with as much room below it as on either side.
TEST_F(VentrixWindowTest, TheInstructionsFrameShowsItsLogo) {
  MakeJob();
  engine_->ShowMain();
  window_->resize(1000, 700);
  engine_->RunJob();
  QApplication::processEvents();
  QWidget* frame = window_->Control("frameMarginNote");
  QWidget* logo = window_->Control("imgLogo");
  ASSERT_NE(logo, nullptr);
  ASSERT_TRUE(frame->isVisible());
  EXPECT_TRUE(logo->isVisible());
  EXPECT_EQ(logo->parentWidget(), frame);
  const ventrix::WindowControl& f = ventrix::State().window["frameMarginNote"];
  const double side = (f.Width - 1215) / 2.0;
  EXPECT_EQ(logo->geometry(), QRect(HostPixels(side), HostPixels(f.Height - 855 - side), HostPixels(1215),
                                    HostPixels(855)));
}

// The save panel's overwrite buttons stand at their designed height, the "Source" label 40 below.
TEST_F(VentrixWindowTest, TheSavePanelsOverwriteButtonsKeepTheirDesignedHeight) {
  AddJob("Report", {"SD"});
  EditStep("SD1");
  for (int i = 0; i < 4; ++i) {
    QWidget* button = window_->Control("optOverwrite(" + std::to_string(i) + ")");
    ASSERT_TRUE(button->isVisible()) << i;
    EXPECT_EQ(button->height(), HostPixels(252)) << i;
  }
  EXPECT_EQ(window_->Control("Label7")->y(), HostPixels(252 + 40));
}

}  // namespace
}  // namespace qx
