// The reports window offscreen: opened by Print > "Standard Reports" and the button-menu items
// "PSR" and "Reports" of the main window, a click on a test point report node fills the preview,
// "Print" writes the file or prints to PDF the preview's lines, the tree follows the model.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <filesystem>

#include "app/base/program_state.h"
#include "app/reports/qt/reports_window.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/about_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/qt/qt_view_copy.h"
#include "platform/services.h"
#include "platform/ui/printers.h"
#include "tests/app/reports/reports_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using ReportsWindowQtTest = ReportsTest;

QModelIndex RwqFindKey(const QAbstractItemModel& model, const QModelIndex& parent, const QString& key) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    if (model.data(index, Qt::UserRole).toString() == key) return index;
    const QModelIndex below = RwqFindKey(model, index, key);
    if (below.isValid()) return below;
  }
  return {};
}

std::vector<std::string> RwqPreviewLines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

// Clicks the node of the key in the window's tree (opened down to it).
void RwqClickNode(ReportsWindow& window, const std::string& key) {
  auto* tree = window.findChild<QTreeView*>("tvReports");
  ASSERT_NE(tree, nullptr);
  window.Form().tvReports.EnsureVisible(key);
  const QModelIndex index = RwqFindKey(*tree->model(), {}, QString::fromStdString(key));
  ASSERT_TRUE(index.isValid()) << key;
  tree->scrollTo(index);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

// The report printed to a PDF file by "Print" with "Print To File" off, as pdftotext reads it:
// non-empty lines with their blanks run together; false when pdftotext is missing.
bool RwqPrintedLines(ReportsWindow& window, const std::string& pdf, std::vector<std::string>& printed,
                     platform::ScriptedMessages& messages) {
  {
    // The program's current printer, a PDF file: "Print" shows no printer dialog.
    auto printers = std::make_shared<platform::FixedPrinterList>();
    printers->Add(std::make_shared<platform::QtPdfPrinter>(pdf));
    auto earlier = platform::Services().printers;
    platform::Services().printers = printers;
    const size_t before = messages.Shown().size();
    auto* toFile = window.findChild<QCheckBox*>("chkPrintToFile");
    if (toFile->isChecked()) toFile->click();
    window.findChild<QPushButton*>("cmdPrint")->click();
    EXPECT_EQ(messages.Shown().size(), before) << messages.Last().text;
    platform::Services().printers = earlier;
  }
  QProcess toText;
  toText.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  if (!toText.waitForFinished(60000) || toText.exitCode() != 0) return false;
  for (const QString& line : QString::fromUtf8(toText.readAllStandardOutput()).split('\n')) {
    const std::string text = line.simplified().toStdString();
    if (!text.empty()) printed.push_back(text);
  }
  return true;
}

std::vector<std::string> RwqSimplified(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    const std::string text = QString::fromStdString(line).simplified().toStdString();
    if (!text.empty()) out.push_back(text);
  }
  return out;
}

TEST_F(ReportsWindowQtTest, OpensFromTheMainWindowRunsANodeAndPrints) {
  MainForm w;
  QAction* entry = w.MainBars().EntryAction("mnuPrint(0)");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  entry->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Quorvex System Reporter");
  // The button-menu items open the same single window.
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "FileSave", "PSR");
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "Print", "Reports");
  EXPECT_EQ(w.findChildren<ReportsWindow*>("frmReports").size(), 1);

  // Print before any report: the message, nothing else.
  window->findChild<QPushButton*>("cmdPrint")->click();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text, "No Report Selected!");

  // A click on a test point report node fills the preview.
  window->Form().page.dateText = "2026-12-18";
  const std::string key = SetKey() + "StandardTestPoints|BothSides|";
  RwqClickNode(*window, key);
  const auto shown = RwqPreviewLines(window->Preview());
  EXPECT_EQ(shown, GoldenLines("tp_standard_both_plain.txt"));
  EXPECT_EQ(window->Form().currentReportNode, key);

  // Print to a file writes the preview's lines.
  const std::string file = (dir / "points.rpt").string();
  window->askFileName = [&] { return file; };
  ASSERT_TRUE(window->findChild<QCheckBox*>("chkPrintToFile")->isChecked());
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(window->lastFailure, "");
  EXPECT_EQ(SplitFileLines(ShellTest::ReadFile(file)), shown);
  // Without the hook the save dialog asks for the name.
  const std::string asked = (dir / "asked.rpt").string();
  window->askFileName = nullptr;
  messages->QueueText(asked);
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(SplitFileLines(ShellTest::ReadFile(asked)), shown);

  // Printed to PDF, the text of the pages is the preview's lines.
  std::vector<std::string> printed;
  if (!RwqPrintedLines(*window, (dir / "points.pdf").string(), printed, *messages)) GTEST_SKIP() << "pdftotext not available";
  EXPECT_EQ(printed, RwqSimplified(shown));

  // Help > Contents without a help file in the data folder says so.
  auto* contents = window->findChild<QAction*>("mnuHelpContents");
  ASSERT_NE(contents, nullptr);
  contents->trigger();
  EXPECT_EQ(messages->Last().text,
            "Unable to display Help Contents. There is no Help associated with this project.");

  // A model change rebuilds the tree: the removed board's nodes are gone.
  product->CircuitBoards().Remove(1);
  CurrentSession().ModelChanged.Emit();
  EXPECT_EQ(window->Form().tvReports.Find(key), nullptr);
  EXPECT_TRUE(window->Form().currentReportNode.empty());
  window->close();
}

// "Print" with "Print To File" on writes through a new file of its own name: a file named as
// the target with ".part" survives; a folder that does not exist gives the open error, and the
// old file stays.
TEST_F(ReportsWindowQtTest, PrintToFileKeepsNeighboursAndSaysWhenTheFileDoesNotOpen) {
  MainForm w;
  w.MainBars().EntryAction("mnuPrint(0)")->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  RwqClickNode(*window, SetKey() + "StandardTestPoints|BothSides|");
  const auto shown = RwqPreviewLines(window->Preview());
  const std::string file = (dir / "points.rpt").string();
  const std::string neighbour = WriteFile("points.rpt.part", "the user's own file");
  std::string asked = file;
  window->askFileName = [&] { return asked; };
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(window->lastFailure, "");
  EXPECT_EQ(SplitFileLines(ShellTest::ReadFile(file)), shown);
  EXPECT_EQ(ShellTest::ReadFile(neighbour), "the user's own file");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind("points.rpt", 0) == 0) ++entries;
  EXPECT_EQ(entries, 2u);  // no new file left beside the report
  asked = (dir / "missing" / "points.rpt").string();
  const size_t before = messages->Shown().size();
  window->findChild<QPushButton*>("cmdPrint")->click();
  ASSERT_EQ(messages->Shown().size(), before + 1);
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
  // The error's text, not the path.
  EXPECT_GT(messages->Last().text.size(), std::string("Error opening file: ").size());
  EXPECT_EQ(messages->Last().text.find("missing"), std::string::npos) << messages->Last().text;
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  window->close();
}

// The option panel lies along the bottom above the status bar, the preview between the
// horizontal splitter and the sideways scroll bar, which shifts and widens the list.
TEST_F(ReportsWindowQtTest, OptionPanelAlongTheBottomAndTheSidewaysScrollBar) {
  MainForm w;
  w.MainBars().EntryAction("mnuPrint(0)")->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  window->resize(700, 600);
  QCoreApplication::processEvents();
  auto* options = window->findChild<QWidget*>("picPrint");
  auto* panel = window->findChild<QWidget*>("picPrintPreview");
  auto* status = window->findChild<QWidget*>("StatusBar1");
  auto* scroll = window->findChild<QScrollBar*>("HScroll1");
  auto* splitter = window->findChild<QSplitter*>("imgHSplitter");
  auto* tree = window->findChild<QTreeView*>("tvReports");
  ASSERT_TRUE(options && panel && status && scroll && splitter && tree);
  auto box = [window](QWidget* widget) { return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()); };
  EXPECT_GE(box(options).top(), box(panel).bottom());
  EXPECT_GE(box(options).top(), box(scroll).bottom());
  EXPECT_LE(box(options).bottom(), box(status).top());
  EXPECT_GE(box(panel).top(), box(tree).bottom());
  EXPECT_GE(box(scroll).top(), box(panel).bottom());
  EXPECT_EQ(scroll->minimum(), 0);
  EXPECT_EQ(scroll->maximum(), 100);
  EXPECT_EQ(scroll->singleStep(), 5);
  EXPECT_EQ(scroll->pageStep(), 20);
  RwqClickNode(*window, SetKey() + "StandardTestPoints|BothSides|");
  QListWidget& list = window->Preview();
  const int width = panel->width();
  EXPECT_EQ(list.geometry(), QRect(0, 0, width, panel->height()));
  scroll->setValue(50);
  EXPECT_EQ(list.x(), -(50 * width / 100));
  EXPECT_EQ(list.width(), width + 50 * width / 100);
  EXPECT_TRUE(list.hasFocus() || QApplication::focusWidget() == &list || !window->isActiveWindow());
  // The next report is placed back at the panel's left edge, filling it.
  RwqClickNode(*window, SetKey() + "StandardTestPoints|TopSide|");
  EXPECT_EQ(scroll->value(), 0);
  EXPECT_EQ(list.geometry(), QRect(0, 0, width, panel->height()));
  // So is the preview after a print of the report, to a file here.
  scroll->setValue(50);
  ASSERT_NE(list.x(), 0);
  const std::string file = (dir / "placed.rpt").string();
  window->askFileName = [&] { return file; };
  ASSERT_TRUE(window->findChild<QCheckBox*>("chkPrintToFile")->isChecked());
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(window->lastFailure, "");
  EXPECT_EQ(scroll->value(), 0);
  EXPECT_EQ(list.geometry(), QRect(0, 0, width, panel->height()));
  window->close();
}

// While a report is built (a node click) the pointer is the hourglass and the status bar shows
// "Compiling Report" alone; after it the pointer is the default and the panels come back.
TEST_F(ReportsWindowQtTest, ANodeClickRunsUnderTheHourglassAndTheSingleStatusText) {
  MainForm w;
  w.MainBars().EntryAction("mnuPrint(0)")->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  RwqClickNode(*window, SetKey() + "StandardTestPoints|TopSide|");
  auto* report = window->findChild<QLabel*>("Report");
  auto* count = window->findChild<QLabel*>("Count");
  ASSERT_TRUE(report && count);
  ASSERT_FALSE(report->text().isEmpty());
  ASSERT_FALSE(report->isHidden());
  bool seen = false, busy = false, panelsHidden = false, single = false;
  auto repaint = window->Form().page.progressChanged;
  window->Form().page.progressChanged = [&] {
    repaint();
    if (seen || window->Form().page.statusText.empty()) return;
    seen = true;
    // The hourglass is the screen's: it shows over the reports window, where the user clicked.
    busy = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    panelsHidden = report->isHidden() && count->isHidden();
    for (QLabel* label : window->findChildren<QLabel*>())
      if (!label->isHidden() && label->text() == "Compiling Report") single = true;
  };
  RwqClickNode(*window, SetKey() + "StandardTestPoints|BothSides|");
  window->Form().page.progressChanged = repaint;
  EXPECT_TRUE(seen);
  EXPECT_TRUE(busy);
  EXPECT_TRUE(panelsHidden);
  EXPECT_TRUE(single);
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(report->isHidden());
  EXPECT_FALSE(count->isHidden());
  window->close();
}

// Help: help contents that the desktop cannot open give the failure's own description, from
// "&Contents" and "&Search For Help On..." alike.
TEST_F(ReportsWindowQtTest, HelpThatDoesNotOpenSaysWhy) {
  MainForm w;
  w.MainBars().EntryAction("mnuPrint(0)")->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  Program().installFolder = (dir / "install").string();
  WriteFile("install/help/index.html", "<html></html>");
  auto opener = Program().window.openLocalFile;
  Program().window.openLocalFile = [](const std::string&) { return false; };
  for (const char* name : {"mnuHelpContents", "mnuHelpSearchForHelpOn"}) {
    SCOPED_TRACE(name);
    auto* action = window->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(messages->Last().text.rfind("The help contents ", 0), 0u) << messages->Last().text;
    EXPECT_EQ(messages->Last().title, "Quorvex System Reporter");
  }
  Program().window.openLocalFile = opener;
  window->close();
}

// Ctrl+C in the preview, which selects one line at a time, puts the whole report on the
// clipboard, a line to a line.
TEST_F(ReportsWindowQtTest, HelpAboutIsModalAndOwnedByTheReportsWindow) {
  MainForm w;
  w.MainBars().EntryAction("mnuPrint(0)")->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  QAction* about = nullptr;
  for (QAction* action : window->findChildren<QAction*>())
    if (action->text() == "&About ") about = action;
  ASSERT_NE(about, nullptr);
  about->trigger();
  auto* box = window->findChild<AboutWindow*>("frmAbout", Qt::FindDirectChildrenOnly);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isModal());
  EXPECT_EQ(box->parentWidget(), window);
  box->CmdOK().click();
  EXPECT_FALSE(box->isVisible());
}

TEST_F(ReportsWindowQtTest, CopyInThePreviewTakesTheWholeReport) {
  platform::InstallViewCopy();  // as the program installs it with its desktop
  platform::SetDesktop(std::make_shared<platform::QtDesktop>());
  MainForm w;
  w.MainBars().EntryAction("mnuPrint(0)")->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  RwqClickNode(*window, SetKey() + "StandardTestPoints|BothSides|");
  const auto shown = RwqPreviewLines(window->Preview());
  ASSERT_GT(shown.size(), 3u);
  QListWidget& preview = window->Preview();
  QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, preview.visualItemRect(preview.item(2)).center());
  ASSERT_EQ(preview.selectedItems().size(), 1);
  QTest::keyClick(&preview, Qt::Key_C, Qt::ControlModifier);
  std::string whole;
  for (const std::string& line : shown) whole += (whole.empty() ? "" : "\n") + line;
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), whole);
  platform::SetDesktop(nullptr);
  window->close();
}

// The main window's display refresh (here a change of units) runs the clicked report again.
TEST_F(ReportsWindowQtTest, MainWindowDisplayRefreshRunsTheCurrentReportAgain) {
  MainForm w;
  w.MainBars().EntryAction("mnuPrint(0)")->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  w.Views().Quorvex1().SetUnits(qsb::qviUnits::qvInches);
  RwqClickNode(*window, SetKey() + "StandardTestPoints|BothSides|");
  auto holds = [window](const std::string& text) {
    for (const std::string& line : RwqPreviewLines(window->Preview()))
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(holds("TP2"));
  ASSERT_FALSE(holds("TP77"));
  MainSet()->TPAdd(77, "TP77", 1.5f, 1.5f, qsb::qviSides::qvTop, 0.05f);
  w.Views().Quorvex1().SetUnits(qsb::qviUnits::qvMilliMeters);
  EXPECT_TRUE(holds("TP77"));
  window->close();
}

// A new report is shown from the preview's left edge, however far the user scrolled the last one.
TEST_F(ReportsWindowQtTest, ANewReportStartsAtThePreviewsLeftEdge) {
  MainSet()->TPAdd(30, "TP_WITH_A_NAME_LONG_ENOUGH_TO_RUN_PAST_THE_PREVIEW_OF_THE_WINDOW_" + std::string(60, 'X'), 1.5f,
                   1.5f, qsb::qviSides::qvTop, 0.05f);
  MainForm w;
  w.MainBars().EntryAction("mnuPrint(0)")->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  window->resize(600, 500);
  QScrollBar* scroll = window->Preview().horizontalScrollBar();
  RwqClickNode(*window, SetKey() + "StandardTestPoints|BothSides|");
  QCoreApplication::processEvents();
  ASSERT_GT(scroll->maximum(), 0);
  scroll->setValue(scroll->maximum());
  ASSERT_GT(scroll->value(), 0);
  // The next report has long lines too: scrolled or not is up to the window, not to the range.
  RwqClickNode(*window, SetKey() + "StandardTestPoints|TopSide|");
  QCoreApplication::processEvents();
  EXPECT_GT(scroll->maximum(), 0);
  EXPECT_EQ(scroll->value(), 0);
  window->close();
}

// The datum marker set anywhere, (0, 0) too, is offered as a report origin after "System (0,0)".
TEST_F(ReportsWindowQtTest, TheDatumMarkerIsAnOriginWhereverItIsSet) {
  for (const float at : {0.0f, 1.5f}) {
    MainForm w;
    qsb::qviSides side = qsb::qviSides::qvTop;
    MainView().SetMarker(qsb::qviWhichMarker::qvMarkerDatum, at, at, side, true);
    w.MainBars().EntryAction("mnuPrint(0)")->trigger();
    auto* window = w.findChild<ReportsWindow*>("frmReports");
    ASSERT_NE(window, nullptr);
    auto* origins = window->findChild<QComboBox*>("cmbOrigin");
    ASSERT_NE(origins, nullptr);
    ASSERT_EQ(origins->count(), 2) << at;
    EXPECT_EQ(origins->itemText(0).toStdString(), "System (0,0)");
    EXPECT_EQ(origins->itemText(1).toStdString(), at == 0 ? "Datum (0, 0)" : "Datum (1.5, 1.5)");
    EXPECT_EQ(origins->currentIndex(), 0);
    window->close();
  }
}

// The window keeps 3000 twips of width, and a splitter stops 500 twips short of the edges.
TEST_F(ReportsWindowQtTest, WindowAndSplittersKeepTheirLimits) {
  ReportsWindow window;
  window.resize(600, 500);
  window.show();
  window.resize(50, 500);
  EXPECT_GE(window.width(), 3000 / 15);
  window.resize(600, 500);
  for (const char* name : {"imgSplitter", "imgHSplitter"}) {
    SCOPED_TRACE(name);
    auto* splitter = window.findChild<QSplitter*>(name);
    ASSERT_NE(splitter, nullptr);
    for (const QList<int>& asked : {QList<int>{0, 2000}, QList<int>{2000, 0}}) {
      splitter->setSizes(asked);
      for (int size : splitter->sizes()) EXPECT_GE(size, 500 / 15);
    }
  }
}

// A report once started goes to its end: Esc and the close button wait for it.
TEST_F(ReportsWindowQtTest, EscAndCloseDoNotStopARunningReport) {
  for (int i = 0; i < 3000; ++i) MainSet()->TPAdd(100 + i, "X", 3.0f, 0.01f * i, qsb::qviSides::qvTop, 0.05f);
  ReportsWindow window;
  window.show();
  window.Form().allBoards = false;
  // The events wait in the queue; the run sees them when it repaints its progress.
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(&window, new QCloseEvent);
  window.ClickNode(SetKey() + "StandardTestPoints|BothSides|");
  EXPECT_EQ(window.lastFailure, "");
  EXPECT_GT(window.Preview().count(), 3000);
  // The close asked for during the run follows at its end.
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ReportsWindowQtTest, VideoAllNetsNetlistFillsThePreviewAndPrintsTheSameLines) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto video = CurrentSession().System().Products().Add("VIDEO");
  ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad", dir, video));
  auto board = video->CircuitBoards().Item(1);
  MainForm w;
  w.MainBars().EntryAction("mnuPrint(0)")->trigger();
  auto* window = w.findChild<ReportsWindow*>("frmReports");
  ASSERT_NE(window, nullptr);
  window->findChild<QCheckBox*>("chkAllCBs")->setChecked(false);
  window->Form().allBoards = false;
  const std::string key = video->Key() + "CBReport|" + board->Key() + "|Nets|StandardNetList|AN|";
  RwqClickNode(*window, key);
  const auto shown = RwqPreviewLines(window->Preview());
  ASSERT_GT(shown.size(), 1000u);
  EXPECT_EQ(shown[3], "! NetList Report: All Nets");
  EXPECT_EQ(window->Form().currentReportNode, key);
  std::vector<std::string> printed;
  if (!RwqPrintedLines(*window, (dir / "nets.pdf").string(), printed, *messages)) GTEST_SKIP() << "pdftotext not available";
  EXPECT_EQ(printed, RwqSimplified(shown));
  window->close();
}

}  // namespace
}  // namespace qx::test
