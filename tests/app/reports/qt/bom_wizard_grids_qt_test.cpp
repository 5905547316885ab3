// The import wizard's parts grid and source grid offscreen: cell edits as the grid stores them,
// the "CB To BOM Value Changes" view, the board lists after a run stopped at Esc, and "Print" >
// "Parts Grid" and "Source Grid".
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <string>

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/qt/print_grid_window.h"
#include "app/base/session.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/reports/qt/bom_run_watch.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class BomWizardGridsTest : public ShellTest {
 protected:
  // A current board for "Bill Of Materials Import" to open over.
  void SetUp() override {
    ShellTest::SetUp();
    product = CurrentSession().System().Products().Add("PROD", "PROD|");
    board = product->CircuitBoards().Add("B1", "");
    CurrentSession().SetCurrentBoard(board);
  }
  // "Bill Of Materials Import" from the Tools menu over the current board, a comma-delimited
  // source opened and its columns given the codes, then "&Run".
  BomWizardWindow* OpenAndRun(MainForm& w, const std::string& text, std::initializer_list<int32_t> codes) {
    BomWizardWindow* wizard = OpenWithSource(w, text, codes);
    if (wizard) wizard->findChild<QPushButton*>("cmdRun")->click();
    return wizard;
  }
  // As OpenAndRun, without the run.
  BomWizardWindow* OpenWithSource(MainForm& w, const std::string& text, std::initializer_list<int32_t> codes) {
    // The main window's load leaves no board current: the board is made current again, as the
    // user's pick in the views makes it.
    CurrentSession().SetCurrentBoard(board);
    QAction* entry = w.MainBars().EntryAction("mnuBoardTools(0)");
    if (!entry || !entry->isEnabled()) return nullptr;
    entry->trigger();
    BomWizardWindow* wizard = nullptr;
    for (QMainWindow* m : w.findChildren<QMainWindow*>("frmBOM"))
      if (auto* typed = dynamic_cast<BomWizardWindow*>(m); typed && typed->isVisible()) wizard = typed;
    if (!wizard) return nullptr;
    messages->QueueText(WriteFile("bom.csv", text));
    wizard->findChild<QAction*>("mnuFile(0)")->trigger();
    wizard->findChild<QComboBox*>("cmbDelimiter")->setCurrentIndex(2);
    auto& fields = wizard->Wizard().MutableParsers()[1].Fields;
    size_t i = 0;
    for (int32_t code : codes) fields[i++].FieldCode = code;
    return wizard;
  }
  void ShowView(BomWizardWindow& wizard, const char* name) {
    auto* view = wizard.findChild<QComboBox*>("cmbView");
    const int index = view->findText(name);
    ASSERT_GE(index, 0) << name;
    view->setCurrentIndex(index);
    Q_EMIT view->activated(index);
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(BomWizardGridsTest, AnEmptiedTolIsPercentAndColumnsFromMfgNameStoreNothing) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  BomWizardWindow* wizard = OpenAndRun(w, "R1,10K,5\n", {1, 3, 4});
  ASSERT_NE(wizard, nullptr);
  auto* parts = wizard->findChild<QTableView*>("DBGrid1");
  ASSERT_EQ(parts->model()->rowCount(), 1);
  ASSERT_EQ(wizard->Wizard().BOMItems(0).Items[0].Tol, "5");

  EXPECT_TRUE(parts->model()->setData(parts->model()->index(0, 3), ""));
  QCoreApplication::processEvents();
  EXPECT_EQ(parts->model()->index(0, 3).data().toString().toStdString(), "%");
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Items[0].Tol, "%");

  // "Mfg Name" takes the typing, but the rebuilt view shows the stored text again.
  ASSERT_EQ(parts->model()->headerData(10, Qt::Horizontal).toString().toStdString(), "Mfg Name");
  ASSERT_TRUE(parts->model()->flags(parts->model()->index(0, 10)) & Qt::ItemIsEditable);
  parts->model()->setData(parts->model()->index(0, 10), "Acme");
  QCoreApplication::processEvents();
  EXPECT_EQ(parts->model()->index(0, 10).data().toString().toStdString(), "");
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Items[0].MfgName, "");
  EXPECT_TRUE(wizard->Wizard().BOMItems(0).Items[0].Changed);
}

TEST_F(BomWizardGridsTest, ZeroAgainstAnEmptyBoardValueIsNoValueChange) {
  for (const char* name : {"R1", "R2"}) {
    auto part = board->Parts()->Add(name);
    part->SetPartType("RES");
  }
  board->Parts()->LookUp("R2")->SetValue("10K");
  MainForm w;
  w.resize(1000, 700);
  w.show();
  BomWizardWindow* wizard = OpenAndRun(w, "R1,0,RES\nR2,12K,RES\n", {1, 3, 2});
  ASSERT_NE(wizard, nullptr);
  ASSERT_EQ(wizard->Wizard().CircuitBoard(0), board);
  ASSERT_EQ(wizard->Wizard().BOMItems(0).Items[0].Value, "0");
  ShowView(*wizard, "CB To BOM Value Changes");
  auto* parts = wizard->findChild<QTableView*>("DBGrid1");
  ASSERT_EQ(parts->model()->rowCount(), 1);  // R2 only: R1's "0" against nothing is no change
  EXPECT_EQ(parts->model()->index(0, 0).data().toString().toStdString(), "R2");
}

// A search text typed into "Search For String" asks for a new search only: the value the user
// typed into an extracted item stays, and "CB To BOM Value Changes" lists it.
TEST_F(BomWizardGridsTest, ANewSearchTextKeepsTheEditsOfTheExtractedItems) {
  auto part = board->Parts()->Add("R1");
  part->SetPartType("RES");
  part->SetValue("10K");
  MainForm w;
  w.resize(1000, 700);
  w.show();
  BomWizardWindow* wizard = OpenAndRun(w, "R1,12K\n", {1, 3});
  ASSERT_NE(wizard, nullptr);
  auto* parts = wizard->findChild<QTableView*>("DBGrid1");
  ASSERT_EQ(wizard->Wizard().View(), 1);
  ASSERT_TRUE(parts->model()->setData(parts->model()->index(0, 2), "15000"));
  QCoreApplication::processEvents();
  ASSERT_EQ(wizard->Wizard().BOMItems(0).Items[0].Value, "15000");

  ShowView(*wizard, "Search For String");
  auto* search = wizard->findChild<QLineEdit*>("txtSearch");
  ASSERT_TRUE(search && search->isVisible());
  QTest::keyClicks(search, "X");
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_EQ(wizard->Wizard().SearchText(), "X");

  ShowView(*wizard, "CB To BOM Value Changes");
  ASSERT_EQ(parts->model()->rowCount(), 1);
  EXPECT_EQ(parts->model()->index(0, 0).data().toString().toStdString(), "R1");
  EXPECT_TRUE(parts->model()->index(0, 2).data().toString().contains("15000"))
      << parts->model()->index(0, 2).data().toString().toStdString();
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Items[0].Value, "15000");
}

// A BOM wizard open while the main window makes another board current takes that board: its
// parts show in "Circuit Board Parts" and the caption names it, while the source grid keeps the
// cells shifted by hand and the field chosen on it.
TEST_F(BomWizardGridsTest, ANewCurrentBoardKeepsTheShiftedSourceGridAndItsChosenField) {
  auto other = product->CircuitBoards().Add("B2", "");
  other->SetName("B2");
  other->Parts()->Add("R9");
  MainForm w;
  w.resize(1000, 700);
  w.show();
  BomWizardWindow* wizard = OpenWithSource(w, "R1,10K\nR2,22K\n", {1, 3});
  ASSERT_NE(wizard, nullptr);
  ASSERT_EQ(wizard->Wizard().CircuitBoard(0), board);
  auto* grid = wizard->findChild<QTableView*>("dbgSource");
  ASSERT_TRUE(grid && grid->isVisible());
  // "Shift Selected Rows" > "Right" on the first row.
  grid->selectRow(0);
  wizard->findChild<QAction*>("mnuShiftRows(0)")->trigger();
  const std::vector<std::vector<std::string>> shifted = wizard->Wizard().SourceGrid();
  ASSERT_FALSE(shifted.empty());
  ASSERT_EQ(shifted[0].front(), "");
  // A click on the second row's value cell chooses that column's field.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
  ASSERT_EQ(wizard->Wizard().SelectedGridColumn(), 1);

  w.Views().SetCurrentCB(product, other, false);
  EXPECT_EQ(wizard->Wizard().CircuitBoard(0), other);
  EXPECT_EQ(wizard->Wizard().View(), 0);
  auto* parts = wizard->findChild<QTableView*>("DBGrid1");
  ASSERT_EQ(parts->model()->rowCount(), 1);
  EXPECT_EQ(parts->model()->index(0, 0).data().toString().toStdString(), "R9");
  EXPECT_NE(wizard->windowTitle().toStdString().find("CB: B2"), std::string::npos)
      << wizard->windowTitle().toStdString();
  EXPECT_EQ(wizard->Wizard().SourceGrid(), shifted);
  EXPECT_EQ(grid->model()->index(0, 0).data().toString().toStdString(), "");
  EXPECT_EQ(grid->model()->index(0, 1).data().toString().toStdString(), shifted[0][1]);
  EXPECT_EQ(wizard->Wizard().SelectedGridColumn(), 1);
}

// Esc during "&Run" does not stop it: the source is read whole, the lists pair every item with
// the board and "Merge" is offered.
TEST_F(BomWizardGridsTest, EscDuringARunLeavesTheSourceWholeForThePairing) {
  for (const char* name : {"R1", "R2", "R3", "C9"}) board->Parts()->Add(name)->SetValue("1K");
  std::string text;
  for (int i = 1; i <= 3000; ++i) text += "R" + std::to_string(i) + ",1K\n";
  BomRunWatch watch;  // the program's pump lets Esc reach the window during the run
  MainForm w;
  w.resize(1000, 700);
  w.show();
  BomWizardWindow* wizard = OpenWithSource(w, text, {1, 3});
  ASSERT_NE(wizard, nullptr);
  auto* run = wizard->findChild<QPushButton*>("cmdRun");
  auto* merge = wizard->findChild<QPushButton*>("cmdMerge");
  auto* parts = wizard->findChild<QTableView*>("DBGrid1");
  QCoreApplication::postEvent(wizard, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  run->click();
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Count(), 3000);
  EXPECT_TRUE(merge->isEnabled());
  ShowView(*wizard, "CB Parts Not In BOM");
  ASSERT_EQ(parts->model()->rowCount(), 1);
  EXPECT_EQ(parts->model()->index(0, 0).data().toString().toStdString(), "C9");
  ShowView(*wizard, "BOM Matches To CB Parts");
  EXPECT_EQ(parts->model()->rowCount(), 3);
  merge->click();
  EXPECT_TRUE(wizard->Wizard().Merged(0));
}

// A stored "Remove Leading Zeros In Part" choice of off changes the box as the wizard opens, and
// that change is the box's click: "&Run" is offered.
TEST_F(BomWizardGridsTest, AStoredLeadingZerosChoiceOfOffOffersRun) {
  SaveTarnwickSetting("SuppressZeros", "False");
  MainForm w;
  w.resize(1000, 700);
  w.show();
  QAction* entry = w.MainBars().EntryAction("mnuBoardTools(0)");
  ASSERT_TRUE(entry && entry->isEnabled());
  entry->trigger();
  BomWizardWindow* wizard = nullptr;
  for (QMainWindow* m : w.findChildren<QMainWindow*>("frmBOM"))
    if (auto* typed = dynamic_cast<BomWizardWindow*>(m); typed && typed->isVisible()) wizard = typed;
  ASSERT_NE(wizard, nullptr);
  EXPECT_FALSE(wizard->findChild<QCheckBox*>("chkSuppressZeros")->isChecked());
  EXPECT_FALSE(wizard->Wizard().SuppressZeros());
  EXPECT_TRUE(wizard->findChild<QPushButton*>("cmdRun")->isEnabled());
  EXPECT_EQ(GetTarnwickSetting("SuppressZeros", ""), "False");
}

TEST_F(BomWizardGridsTest, ACurrentRowShowsItsPartInTheMainWindowOrItsSourceRow) {
  for (const char* name : {"R1", "R2", "R3"}) board->Parts()->Add(name);
  MainForm w;
  w.resize(1000, 700);
  w.show();
  BomWizardWindow* wizard = OpenAndRun(w, "R3,1K\n,\nR1,2K\nR2,3K\n", {1, 3});
  ASSERT_NE(wizard, nullptr);
  auto* parts = wizard->findChild<QTableView*>("DBGrid1");
  auto* source = wizard->findChild<QTableView*>("dbgSource");
  ASSERT_TRUE(parts && source);
  ASSERT_EQ(source->model()->rowCount(), 4);
  ASSERT_EQ(wizard->Wizard().BOMItems(0).Count(), 3);  // the row "," makes no item

  // "Extracted BOM Items": the source grid follows to the row the item came from.
  ASSERT_EQ(wizard->Wizard().View(), 1);
  parts->setCurrentIndex(parts->model()->index(2, 1));
  EXPECT_EQ(parts->model()->index(2, 0).data().toString().toStdString(), "R2");
  EXPECT_EQ(source->currentIndex().row(), 3);
  parts->setCurrentIndex(parts->model()->index(0, 1));
  EXPECT_EQ(source->currentIndex().row(), 0);

  // "Circuit Board Parts": the part becomes the main window's current part.
  ShowView(*wizard, "Circuit Board Parts");
  ASSERT_EQ(parts->model()->rowCount(), 3);
  parts->setCurrentIndex(parts->model()->index(1, 0));
  ASSERT_TRUE(board->Parts()->Current());
  EXPECT_EQ(board->Parts()->Current()->Name(), "R2");
  parts->setCurrentIndex(parts->model()->index(2, 0));
  EXPECT_EQ(board->Parts()->Current()->Name(), "R3");
}

TEST_F(BomWizardGridsTest, PrintedPartsGridValuesLoseTheirBlanksWhileSpaceValueSuffixIsOff) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  BomWizardWindow* wizard = OpenAndRun(w, "C1,4.7 uF\n", {1, 3});
  ASSERT_NE(wizard, nullptr);
  ASSERT_EQ(wizard->Wizard().BOMItems(0).Items[0].Value, "4.7 uF");
  Program().gbSpaceValueSuffix = false;
  wizard->findChild<QAction*>("mnuPrint(0)")->trigger();
  auto* grid = wizard->findChild<PrintGridWindow*>("frmPrintGrid");
  ASSERT_NE(grid, nullptr);
  grid->ChkInclude(2).click();  // the value column beside the ticked part column
  const std::string path = (dir / "grid.rpt").string();
  messages->QueueText(path);
  grid->CmdPrint().click();
  const std::string report = ReadFile(path);
  EXPECT_NE(report.find("4.7uF"), std::string::npos) << report;
  EXPECT_EQ(report.find("4.7 uF"), std::string::npos) << report;
}

TEST_F(BomWizardGridsTest, SourceGridReportFromTheTextViewCutsTheSourceAtItsFields) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  QAction* entry = w.MainBars().EntryAction("mnuBoardTools(0)");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  BomWizardWindow* wizard = nullptr;
  for (QMainWindow* m : w.findChildren<QMainWindow*>("frmBOM"))
    if (auto* typed = dynamic_cast<BomWizardWindow*>(m); typed && typed->isVisible()) wizard = typed;
  ASSERT_NE(wizard, nullptr);
  messages->QueueText(WriteFile("bom.txt", "R1    10K\nR2    22K\n"));
  wizard->findChild<QAction*>("mnuFile(0)")->trigger();
  ASSERT_EQ(wizard->Wizard().SourceViewMode(), 0);  // "Columns": the text view
  wizard->Wizard().MutableParsers()[0].Fields = {{false, false, 1, 1, 7, 0}, {false, false, 3, 7, 10, 0}};

  // The print delimiter is the one the wizard read when it was made.
  ASSERT_EQ(GetTarnwickSetting("GridPrintDelim", "|"), "|");
  SaveTarnwickSetting("GridPrintDelim", ";");
  const std::string path = (dir / "source.rpt").string();
  messages->QueueText(path);
  wizard->findChild<QAction*>("mnuPrint(1)")->trigger();
  const std::string report = ReadFile(path);
  const std::string rows = "\r\n\r\nR1    |10K\r\nR2    |22K\r\n";
  ASSERT_GE(report.size(), rows.size()) << report;
  EXPECT_EQ(report.substr(0, 39), "Quorvex BOM Wizard Source Grid Report: ");
  EXPECT_EQ(report.substr(report.size() - rows.size()), rows) << report;
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// "Parts" > "Set No Population From BOM" > "Clear All No Pop On CB" of the wizard the Tools menu
// opens: the board views' command asks, shows every hidden part of board 0 and tells the count.
TEST_F(BomWizardGridsTest, ClearAllNoPopShowsTheHiddenPartsOfTheBoard) {
  for (const char* name : {"R1", "R2", "R3"}) board->Parts()->Add(name);
  board->Parts()->LookUp("R1")->SetVisible(false);
  board->Parts()->LookUp("R3")->SetVisible(false);
  MainForm w;
  w.resize(1000, 700);
  w.show();
  BomWizardWindow* wizard = OpenWithSource(w, "R1,10K\n", {1, 3});
  ASSERT_NE(wizard, nullptr);
  auto* clear = wizard->findChild<QAction*>("mnuSetNoPop(3)");
  ASSERT_NE(clear, nullptr);
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  clear->trigger();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Clear all No-Pop (Hidden) parts on the circuit board?");
  EXPECT_FALSE(board->Parts()->LookUp("R1")->Visible());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  clear->trigger();
  EXPECT_EQ(messages->Last().text, "Set 2 parts visible.");
  for (const auto& part : *board->Parts()) EXPECT_TRUE(part->Visible()) << part->Name();
}

}  // namespace
}  // namespace qx::test
