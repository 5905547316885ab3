// The import wizard's window offscreen: Tools > "Bill Of Materials Import" from the main window
// opens it over the current board; a source opened through the File menu with a scripted path,
// "Comma" chosen, fills the source grid; a text selection draws the ruler; the splitter drag
// stops at its limits.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QFont>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

#include "app/analysis/compare_state.h"
#include "app/base/qt/find_windows.h"
#include "app/base/qt/print_grid_window.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/model/compare_records.h"
#include "app/model/part_selection.h"
#include "app/reports/qt/bom_reporter_window.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_event_pump.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/reports/qt/bom_run_watch.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using BomWizardQtTest = ShellTest;

BomWizardWindow* BwqShown(QWidget& main) {
  for (QMainWindow* w : main.findChildren<QMainWindow*>("frmBOM"))
    if (auto* typed = dynamic_cast<BomWizardWindow*>(w); typed && typed->isVisible()) return typed;
  return nullptr;
}

TEST_F(BomWizardQtTest, OpenedFromTheToolsMenuOverTheCurrentBoardAndFedACsv) {
  const auto cad = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  const auto csv = std::filesystem::path(quorvex::test::SharedDataDir()) / "pnp" / "video-pos.csv";
  if (!std::filesystem::exists(cad) || !std::filesystem::exists(csv))
    GTEST_SKIP() << "sample files not found";
  MainForm w;
  w.resize(1000, 700);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, cad));

  QAction* entry = w.MainBars().EntryAction("mnuBoardTools(0)");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text().remove('&').toStdString(), "Bill Of Materials Import");
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  BomWizardWindow* wizard = BwqShown(w);
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(wizard->Wizard().WizardType(), 0);
  ASSERT_TRUE(wizard->Wizard().CircuitBoard(0));
  auto* parts = wizard->findChild<QTableView*>("DBGrid1");
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(parts->model()->rowCount(), 189);
  EXPECT_EQ(parts->model()->headerData(2, Qt::Horizontal).toString().toStdString(), "Value");
  auto* partsPanel = wizard->statusBar()->findChild<QLabel*>("sbPartsCount");
  ASSERT_NE(partsPanel, nullptr);
  EXPECT_EQ(partsPanel->text().toStdString(), "Parts: 189");
  EXPECT_EQ(wizard->findChild<QComboBox*>("cmbView")->count(), 9);
  EXPECT_TRUE(wizard->windowTitle().startsWith("BOM Wizard - CB: "));

  // The source opened through the File menu with a scripted path.
  messages->QueueText(csv.string());
  auto* open = wizard->findChild<QAction*>("mnuFile(0)");
  ASSERT_NE(open, nullptr);
  open->trigger();
  EXPECT_EQ(wizard->Wizard().SourceLines(0), 187);
  auto* text = wizard->findChild<QPlainTextEdit*>("rtfPreview0");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->document()->blockCount(), 188);  // the last line break opens an empty block
  EXPECT_TRUE(wizard->windowTitle().endsWith("Source File: video-pos.csv"));

  // A selection in the text draws the ruler: "Val" of the heading is columns 5 to 7.
  QTextCursor cursor = text->textCursor();
  cursor.setPosition(4);
  cursor.setPosition(7, QTextCursor::KeepAnchor);
  text->setTextCursor(cursor);
  EXPECT_EQ(wizard->Wizard().RulerSelStart(), 5);
  EXPECT_EQ(wizard->Wizard().RulerSelEnd(), 8);
  EXPECT_EQ(wizard->findChild<QLineEdit*>("txtRuler")->text().mid(4, 4).toStdString(), "|**|");

  auto* delimiter = wizard->findChild<QComboBox*>("cmbDelimiter");
  ASSERT_NE(delimiter, nullptr);
  delimiter->setCurrentIndex(delimiter->findText("Comma"));
  auto* grid = wizard->findChild<QTableView*>("dbgSource");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisible());
  EXPECT_FALSE(text->isVisible());
  EXPECT_EQ(grid->model()->rowCount(), 187);
  EXPECT_EQ(grid->model()->columnCount(), 7);
  EXPECT_EQ(grid->model()->data(grid->model()->index(1, 0)).toString().toStdString(), "C2");
  EXPECT_EQ(grid->model()->data(grid->model()->index(1, 1)).toString().toStdString(), "100nF");
  EXPECT_EQ(grid->model()->data(grid->model()->index(186, 6)).toString().isEmpty(), false);

  // A cell shifted right from the grid's "Shift Cell" popup: "100nF" of the heading row's neighbour.
  messages->QueuePopup({"Shift Cell", "Right"});
  Q_EMIT grid->customContextMenuRequested(grid->visualRect(grid->model()->index(0, 1)).center());
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, 2)).toString().toStdString(), "Val");
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString().toStdString(), "");
  messages->QueuePopup({"Shift Cell", "Left"});
  Q_EMIT grid->customContextMenuRequested(grid->visualRect(grid->model()->index(0, 2)).center());
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString().toStdString(), "Val");

  // Fields for Ref and Val, then "&Run": the parts grid shows the 187 items, the heading one of them.
  auto& fields = wizard->Wizard().MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  fields[1].Scan = true;
  auto* run = wizard->findChild<QPushButton*>("cmdRun");
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(run->isEnabled());
  run->click();
  EXPECT_EQ(parts->model()->rowCount(), 187);
  EXPECT_EQ(parts->model()->data(parts->model()->index(1, 0)).toString().toStdString(), "C2");
  EXPECT_EQ(parts->model()->data(parts->model()->index(1, 2)).toString().toStdString(), "100nF");
  EXPECT_EQ(wizard->findChild<QComboBox*>("cmbView")->currentText().toStdString(), "Extracted BOM Items");
  EXPECT_TRUE(wizard->findChild<QPushButton*>("cmdMerge")->isEnabled());

  // A tolerance typed into the parts grid is stored as a percentage; a refused value keeps its cell.
  ASSERT_TRUE(parts->model()->flags(parts->model()->index(1, 3)) & Qt::ItemIsEditable);
  EXPECT_FALSE(parts->model()->flags(parts->model()->index(1, 6)) & Qt::ItemIsEditable);
  EXPECT_TRUE(parts->model()->setData(parts->model()->index(1, 3), "5"));
  QCoreApplication::processEvents();
  EXPECT_EQ(parts->model()->data(parts->model()->index(1, 3)).toString().toStdString(), "5%");
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Items[1].Tol, "5%");
  EXPECT_FALSE(parts->model()->setData(parts->model()->index(1, 2), "abc"));
  EXPECT_EQ(messages->Last().text, "Invalid Value Entry!");
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Items[1].Value, "100nF");

  // The splitter stops within its limits.
  wizard->resize(900, 800);
  QCoreApplication::processEvents();
  wizard->DragSplitterTo(10);
  EXPECT_EQ(wizard->SplitterTop(), 133);
  wizard->DragSplitterTo(10000);
  EXPECT_EQ(wizard->SplitterTop(), wizard->frameGeometry().height() - 267);  // window height less 4000 twips
  EXPECT_EQ(grid->y(), wizard->SplitterTop() + 6);
  // The action frame sits 4 pixels (60 twips) above the status bar, "&Cancel" inside the window.
  auto* action = wizard->findChild<QGroupBox*>("framAction");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->y() + action->height(), wizard->centralWidget()->height() - 4);
  auto* cancel = wizard->findChild<QPushButton*>("cmdCancel");
  EXPECT_LE(cancel->y() + cancel->height(), wizard->centralWidget()->height());

  // The probe tools' "Probe Import Wizard" turns the same window to the probes type.
  QAction* probes = w.MainBars().EntryAction("mnuProbeTools(1)");
  ASSERT_NE(probes, nullptr);
  ASSERT_TRUE(probes->isEnabled());
  probes->trigger();
  EXPECT_EQ(BwqShown(w), wizard);
  EXPECT_EQ(wizard->Wizard().WizardType(), 1);
  EXPECT_FALSE(parts->isVisible());
  EXPECT_TRUE(wizard->close());
}

// The splitter starts at a third of the client area below the menu bar, not of the whole window.
TEST_F(BomWizardQtTest, TheSplitterStartsAtAThirdOfTheAreaBelowTheMenu) {
  BomWizardWindow window;
  window.show();
  QCoreApplication::processEvents();
  const int menuH = window.menuBar()->height();
  ASSERT_GT(menuH, 0);
  EXPECT_EQ(window.SplitterTop(), (window.height() - menuH) / 3);
}

TEST_F(BomWizardQtTest, SearchSourceUsesTheTextFindWindowInTextViewAndTheGridFindOtherwise) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.LoadAndShowSource(WriteFile("s.csv", "R1,10K\nR22,22K\nR2,4K7\n"));
  auto* text = window.findChild<QPlainTextEdit*>("rtfPreview0");
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->isVisible());
  window.findChild<QAction*>("mnuFind(1)")->trigger();
  TextFindWindow* rtb = window.TextFindDialogWindow();
  ASSERT_NE(rtb, nullptr);
  EXPECT_TRUE(rtb->isVisible());
  EXPECT_EQ(rtb->objectName().toStdString(), "frmRTBFind");
  EXPECT_EQ(window.FindDialogWindow(), nullptr);
  // Whole word: "R2" passes over "R22" and selects the third line's name.
  rtb->TxtFind().setText("R2");
  rtb->ChkWholeWord().setChecked(true);
  rtb->CmdFind().click();
  EXPECT_EQ(text->textCursor().selectedText().toStdString(), "R2");
  EXPECT_EQ(text->textCursor().selectionStart(), 15);
  EXPECT_EQ(window.Wizard().SourceText(0), "R1,10K\nR22,22K\nR2,4K7\n");
  // In grid view the same item searches the source grid.
  window.findChild<QCheckBox*>("chkSourceView1")->click();
  ASSERT_FALSE(text->isVisible());
  window.findChild<QAction*>("mnuFind(1)")->trigger();
  ASSERT_NE(window.FindDialogWindow(), nullptr);
  EXPECT_TRUE(window.FindDialogWindow()->isVisible());
  EXPECT_EQ(window.Wizard().FindTargetGrid(), 1);
}

TEST_F(BomWizardQtTest, ShowTabsDrawsArrowsButKeepsTheText) {
  const std::string path = WriteFile("tabs.txt", "R1\t10K->x\nR2\t22K\n");
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.LoadAndShowSource(path);
  auto* text = window.findChild<QPlainTextEdit*>("rtfPreview0");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->toPlainText().toStdString(), "R1\t10K->x\nR2\t22K\n");
  window.findChild<QCheckBox*>("chkShowTabs")->click();
  EXPECT_EQ(text->toPlainText().toStdString(), "R1->10K->x\nR2->22K\n");
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_EQ(window.Wizard().SourceText(0), "R1\t10K->x\nR2\t22K\n");
  // "x" is shown at offset 9 and stands in column 12 (the arrow in the file is text).
  QTextCursor cursor = text->textCursor();
  cursor.setPosition(9);
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  text->setTextCursor(cursor);
  EXPECT_EQ(window.Wizard().RulerSelStart(), 12);
  EXPECT_EQ(window.Wizard().RulerSelEnd(), 13);
  window.findChild<QCheckBox*>("chkShowTabs")->click();
  EXPECT_EQ(text->toPlainText().toStdString(), "R1\t10K->x\nR2\t22K\n");
  EXPECT_FALSE(text->isReadOnly());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BomWizardQtTest, RunMergeAndSaveToTheBoardThenCloseWithoutAQuestion) {
  const auto cad = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  const auto csv = std::filesystem::path(quorvex::test::SharedDataDir()) / "pnp" / "video-pos.csv";
  if (!std::filesystem::exists(cad) || !std::filesystem::exists(csv)) GTEST_SKIP() << "sample files not found";
  MainForm w;
  w.resize(1000, 700);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, cad));
  QAction* entry = w.MainBars().EntryAction("mnuBoardTools(0)");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  QPointer<BomWizardWindow> wizard = BwqShown(w);
  ASSERT_NE(wizard, nullptr);
  auto board = wizard->Wizard().CircuitBoard(0);
  ASSERT_TRUE(board);
  for (const auto& part : *board->Parts()) part->SetValue("");
  wizard->LoadAndShowSource(csv.string());
  auto* delimiter = wizard->findChild<QComboBox*>("cmbDelimiter");
  ASSERT_NE(delimiter, nullptr);
  delimiter->setCurrentIndex(2);
  auto& fields = wizard->Wizard().MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  auto* run = wizard->findChild<QPushButton*>("cmdRun");
  auto* merge = wizard->findChild<QPushButton*>("cmdMerge");
  auto* save = wizard->findChild<QPushButton*>("cmdSave");
  ASSERT_TRUE(run && merge && save);
  run->click();
  ASSERT_EQ(wizard->Wizard().BOMItems(0).Count(), 187);
  ASSERT_TRUE(merge->isEnabled());
  EXPECT_FALSE(save->isEnabled());
  merge->click();
  EXPECT_FALSE(merge->isEnabled());
  EXPECT_TRUE(save->isEnabled());
  auto* versions = wizard->findChild<QComboBox*>("cmbVersions");
  ASSERT_NE(versions, nullptr);
  EXPECT_TRUE(versions->isVisible());
  EXPECT_EQ(versions->itemText(0).toStdString(), "Save To Base Version");
  save->click();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(board->Parts()->LookUp("C2")->Value(), "100nF");
  EXPECT_TRUE(wizard->findChild<QMenu*>("PartsMenu")->menuAction()->isVisible());
  messages->ClearShown();
  EXPECT_TRUE(wizard->close());
  for (const auto& shown : messages->Shown()) ADD_FAILURE() << "asked: " << shown.text;
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BomWizardQtTest, DataViewPopupSelectedListAndSetPartTypeFromTheDefaultsMenu) {
  const auto cad = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  const auto csv = std::filesystem::path(quorvex::test::SharedDataDir()) / "pnp" / "video-pos.csv";
  if (!std::filesystem::exists(cad) || !std::filesystem::exists(csv)) GTEST_SKIP() << "sample files not found";
  MainForm w;
  w.resize(1000, 700);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, cad));
  w.MainBars().EntryAction("mnuBoardTools(0)")->trigger();
  QPointer<BomWizardWindow> wizard = BwqShown(w);
  ASSERT_NE(wizard, nullptr);
  wizard->LoadAndShowSource(csv.string());
  wizard->findChild<QComboBox*>("cmbDelimiter")->setCurrentIndex(2);
  auto& fields = wizard->Wizard().MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  wizard->findChild<QPushButton*>("cmdRun")->click();
  ASSERT_EQ(wizard->Wizard().BOMItems(0).Count(), 187);
  // "&Data View" opens in view 1 only; "&Add Record" does nothing, "&Delete Record" takes the row.
  wizard->Wizard().ShowView(0);
  messages->ClearShown();
  wizard->DataViewPopup();
  EXPECT_TRUE(messages->Shown().empty());
  wizard->Wizard().ShowView(1);
  wizard->ShowState();
  // Esc on the Type column's pick list closes it and leaves the cell as it was.
  QTableView* parts = wizard->PartsGrid().View();
  const QModelIndex typeCell = parts->model()->index(0, 1);
  const QString typeBefore = typeCell.data().toString();
  parts->setCurrentIndex(typeCell);
  parts->edit(typeCell);
  QPointer<QComboBox> list = parts->findChild<QComboBox*>("lstType");
  ASSERT_NE(list, nullptr);
  list->setCurrentText("XYZZY");
  QTest::keyClick(list, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!list || !list->isVisible());
  EXPECT_EQ(parts->model()->index(0, 1).data().toString(), typeBefore);
  const std::string second = wizard->Wizard().BOMItems(0).Items[1].Part;
  messages->QueuePopup({"&Add Record"});
  wizard->DataViewPopup();
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Items.size(), 187u);
  messages->QueuePopup({"&Delete Record"});
  wizard->DataViewPopup();
  ASSERT_EQ(wizard->Wizard().BOMItems(0).Items.size(), 186u);
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Items[0].Part, second);
  EXPECT_EQ(wizard->PartsGrid().View()->model()->rowCount(), 186);
  messages->QueuePopup({"&Find"});
  wizard->DataViewPopup();
  ASSERT_NE(wizard->FindDialogWindow(), nullptr);
  EXPECT_TRUE(wizard->FindDialogWindow()->isVisible());
  // "Clear Selected Parts List" asks its own question; No keeps the list, Yes clears it.
  auto board = wizard->Wizard().CircuitBoard(0);
  ASSERT_TRUE(board);
  auto c2 = board->Parts()->LookUp("C2");
  gsSetPartSelected(*c2, true);
  const std::string selectedTag = c2->Tag();
  auto* clear = wizard->findChild<QAction*>("mnuEditParts(1)");
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->isEnabled());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  clear->trigger();
  EXPECT_EQ(messages->Last().text, "Clear the selected parts list?");
  EXPECT_EQ(c2->Tag(), selectedTag);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  clear->trigger();
  EXPECT_NE(c2->Tag(), selectedTag);
  // A Ctrl key on the wizard pans the main board view; a plain key does not.
  const float centreX = w.Views().Quorvex1().CenterX();
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(wizard.data(), &plain);
  EXPECT_EQ(w.Views().Quorvex1().CenterX(), centreX);
  QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
  QCoreApplication::sendEvent(wizard.data(), &ctrl);
  EXPECT_NE(w.Views().Quorvex1().CenterX(), centreX);
  // "&Defaults" > "Set Part Types From Name" opens the set-type window.
  auto* setType = wizard->findChild<QAction*>("mnuSetPartType(0)");
  ASSERT_NE(setType, nullptr);
  setType->trigger();
  QWidget* shown = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "frmSetPartType" && top->isVisible()) shown = top;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parentWidget(), wizard.data());  // it belongs to the wizard
  // "Edit Defaults Values" opens the device defaults grid.
  auto* editDefaults = wizard->findChild<QAction*>("mnuDefaults(0)");
  ASSERT_NE(editDefaults, nullptr);
  editDefaults->trigger();
  QWidget* defaultsGrid = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "frmDefaults" && top->isVisible()) defaultsGrid = top;
  ASSERT_NE(defaultsGrid, nullptr);
  EXPECT_EQ(defaultsGrid->parentWidget(), wizard.data());
}

TEST_F(BomWizardQtTest, CompareViewOfTwoBomsAndFindInTheGrid) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  QAction* entry = w.MainBars().EntryAction("mnuBoardTools(1)");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text().remove('&').toStdString(), "Bill Of Materials Compare");
  entry->trigger();
  BomWizardWindow* wizard = BwqShown(w);
  ASSERT_NE(wizard, nullptr);
  ASSERT_EQ(wizard->Wizard().WizardType(), 2);
  const std::string files[] = {WriteFile("one.csv", "R1,10K\nR2,1K\nC1,1u\n"),
                               WriteFile("two.csv", "R1,12K\nR2,1K\nC1,2u\n")};
  for (int s = 0; s < 2; ++s) {
    wizard->Wizard().SelectSource(s);
    wizard->LoadAndShowSource(files[s]);
    wizard->Wizard().SetDelimiterIndex(2);
    auto& fields = wizard->Wizard().MutableParsers()[1].Fields;
    fields[0].FieldCode = 1;
    fields[1].FieldCode = 3;
  }
  auto* view = wizard->findChild<QComboBox*>("cmbView");
  ASSERT_NE(view, nullptr);
  const int index = view->findText("BOM To BOM Value Changes");
  ASSERT_GE(index, 0);
  auto* count = wizard->findChild<QLabel*>("lblCount");
  ASSERT_NE(count, nullptr);
  const QString countBefore = count->text();
  view->setCurrentIndex(index);
  Q_EMIT view->activated(index);
  // The value changes view only refreshes its grid: the count label keeps its text.
  EXPECT_EQ(count->text(), countBefore);
  EXPECT_NE(count->text().toStdString(), "2");
  auto* parts = wizard->findChild<QTableView*>("DBGrid1");
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Count(), 3);
  EXPECT_EQ(wizard->Wizard().BOMItems(1).Count(), 3);
  EXPECT_EQ(wizard->Wizard().View(), 13);
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Items[0].Value, "10K");
  EXPECT_EQ(wizard->Wizard().BOMItems(1).Items[0].Value, "12K");
  EXPECT_EQ(wizard->Wizard().Display().size(), 2u);
  ASSERT_EQ(parts->model()->rowCount(), 2);  // R1 and C1 parsed on demand, both sources
  EXPECT_EQ(parts->model()->index(0, 2).data().toString().toStdString(), "10K\r\n12K");

  // A part number view shows the parts groups grid.
  wizard->Wizard().EnsurePartsGroups();
  const int groupsIndex = view->findText("Merged BOM Part Numbers");
  ASSERT_GE(groupsIndex, 0);
  view->setCurrentIndex(groupsIndex);
  Q_EMIT view->activated(groupsIndex);
  auto* groups = wizard->findChild<QTableView*>("dbgPartsGroups");
  ASSERT_NE(groups, nullptr);
  EXPECT_TRUE(groups->isVisible());
  EXPECT_FALSE(parts->isVisible());
  EXPECT_EQ(groups->model()->rowCount(), static_cast<int>(wizard->Wizard().GroupRows().size()));
  view->setCurrentIndex(index);
  Q_EMIT view->activated(index);
  EXPECT_TRUE(parts->isVisible());

  // "F&ind" > "Search Parts Grid": the find window's "Find &Next" selects the row.
  QAction* find = wizard->findChild<QAction*>("mnuFind(0)");
  ASSERT_NE(find, nullptr);
  find->trigger();
  ASSERT_NE(wizard->FindDialogWindow(), nullptr);
  EXPECT_TRUE(wizard->FindDialogWindow()->isVisible());
  wizard->FindDialogWindow()->TxtFind().setText("2u");
  wizard->FindDialogWindow()->CmdFind().click();
  EXPECT_EQ(parts->currentIndex().row(), 1);

  // "Print" > "Parts Grid" hands the view's rows to the print grid window, two-line cells as "->".
  EXPECT_TRUE(wizard->findChild<QMenu*>("ComparisonReportMenu")->menuAction()->isVisible());
  QAction* print = wizard->findChild<QAction*>("mnuPrint(0)");
  ASSERT_NE(print, nullptr);
  print->trigger();
  auto* grid = wizard->findChild<PrintGridWindow*>("frmPrintGrid");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisible());
  EXPECT_TRUE(grid->RowsFrame().isVisible());
  grid->ChkInclude(2).click();  // the value column beside the ticked part column
  const std::string path = (dir / "grid.rpt").string();
  messages->QueueText(path);
  grid->CmdPrint().click();
  EXPECT_NE(ReadFile(path).find("10K->12K"), std::string::npos);

  // "BOM Reporter" opens with the rows of the view shown; "Print" writes its preview text.
  QAction* reporterItem = wizard->findChild<QAction*>("mnuBOMReporter(0)");
  ASSERT_NE(reporterItem, nullptr);
  reporterItem->trigger();
  auto* reporter = wizard->findChild<BomReporterWindow*>("frmBOMReports");
  ASSERT_NE(reporter, nullptr);
  EXPECT_TRUE(reporter->isVisible());
  EXPECT_EQ(reporter->windowTitle().toStdString(), "BOM Reporter");
  ASSERT_EQ(reporter->Reporter().Rows().size(), 2u);
  EXPECT_EQ(reporter->Grid().View()->model()->rowCount(), 2);
  const std::string preview = reporter->Preview().toPlainText().toStdString();
  EXPECT_EQ(preview.substr(0, 5), "Part\t");
  EXPECT_NE(preview.find("R1\t"), std::string::npos);
  const std::string printed = (dir / "bom.rpt").string();
  messages->QueueText(printed);
  reporter->findChild<QPushButton*>("cmdPrint")->click();
  // The report file holds the preview's lines, each ended by CR LF.
  std::string crlf;
  for (char c : preview) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ReadFile(printed), crlf);
  // The "String" delimiter: typed text is only stored; choosing the item rebuilds the preview.
  auto* combo = reporter->findChild<QComboBox*>("cmbFormat");
  auto* text = reporter->findChild<QLineEdit*>("txtFormat");
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(text, nullptr);
  combo->setCurrentIndex(3);
  Q_EMIT combo->activated(3);
  auto delimitedBy = [&preview](const char* delimiter) {
    return QString::fromStdString(preview).replace('\t', QString::fromLatin1(delimiter)).toStdString();
  };
  EXPECT_EQ(reporter->Preview().toPlainText().toStdString(), delimitedBy(""));
  QTest::keyClicks(text, ";");
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(reporter->Preview().toPlainText().toStdString(), delimitedBy(""));
  Q_EMIT combo->activated(3);
  EXPECT_EQ(reporter->Preview().toPlainText().toStdString(), delimitedBy(";"));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BomWizardQtTest, PlacementRowsInTheirGridWithSetSide) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardPickAndPlace);
  window.LoadAndShowSource(WriteFile("p.csv", "R1,1.5,2.5,90,bottom\nR2,1,2,0,bottom\n"));
  window.Wizard().SetDelimiterIndex(2);
  const int32_t codes[] = {1, 4, 5, 7, 6};
  for (size_t i = 0; i < 5; ++i) window.Wizard().MutableParsers()[1].Fields[i].FieldCode = codes[i];
  window.findChild<QPushButton*>("cmdRun")->click();
  auto* grid = window.findChild<QTableView*>("dbgPickAndPlace");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisible());
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString().toStdString(), "Pattern Name");
  EXPECT_EQ(window.findChild<QLabel*>("lblCount")->text().toStdString(), "2");
  EXPECT_EQ(grid->model()->index(0, 6).data().toString().toStdString(), "90");
  EXPECT_TRUE(window.findChild<QMenu*>("SetSideMenu")->menuAction()->isVisible());
  // "&Edit" > "Delete" > "Selected Rows" is offered while rows are selected.
  QMenu* edit = nullptr;
  for (QAction* a : window.menuBar()->actions())
    if (a->text() == "&Edit") edit = a->menu();
  ASSERT_NE(edit, nullptr);
  QAction* deleteRows = window.findChild<QAction*>("mnuDelete(0)");
  grid->clearSelection();
  Q_EMIT edit->aboutToShow();
  EXPECT_FALSE(deleteRows->isEnabled());
  grid->selectRow(1);
  Q_EMIT edit->aboutToShow();
  EXPECT_TRUE(deleteRows->isEnabled());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QAction*>("mnuSetSideSelected(0)")->trigger();
  EXPECT_EQ(messages->Last().text, "About to set the side on 1 rows.  Continue?");
  EXPECT_EQ(window.Wizard().PickPlace()[0].Side, 2);
  EXPECT_EQ(window.Wizard().PickPlace()[1].Side, 1);
  // The grid selects the row again and makes it current.
  const auto again = grid->selectionModel()->selectedRows();
  ASSERT_EQ(again.size(), 1);
  EXPECT_EQ(again.front().row(), 1);
  EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(BomWizardQtTest, ProbeAndPlacementOptionsApplyToTheNextRun) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardProbes);
  auto* autoNumber = window.findChild<QCheckBox*>("chkAutoNumber");
  auto* run = window.findChild<QPushButton*>("cmdRun");
  ASSERT_NE(autoNumber, nullptr);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(autoNumber->isVisible());
  EXPECT_FALSE(autoNumber->isChecked());
  EXPECT_FALSE(window.findChild<QGroupBox*>("framMirror")->isVisible());
  for (const char* menu : {"ScanMenu", "ScanFileMenu", "ComparisonReportMenu", "PartsMenu"})
    EXPECT_FALSE(window.findChild<QMenu*>(menu)->menuAction()->isVisible()) << menu;
  EXPECT_FALSE(run->isEnabled());
  autoNumber->click();
  EXPECT_TRUE(window.Wizard().AutoNumber());
  EXPECT_TRUE(run->isEnabled());

  // The numbers of the file give way to 1, 2 in file order; millimetres chosen in the units list.
  window.LoadAndShowSource(WriteFile("probes.csv", "$12,P1,25.4,50.8,top\n$7,P2,0,0,bottom\n"));
  window.Wizard().SetDelimiterIndex(2);
  for (int i = 0; i < 5; ++i) window.Wizard().MutableParsers()[1].Fields[static_cast<size_t>(i)].FieldCode = i + 1;
  auto* units = window.findChild<QComboBox*>("cmbUnits");
  ASSERT_NE(units, nullptr);
  EXPECT_TRUE(units->isVisible());
  units->setCurrentIndex(3);
  Q_EMIT units->activated(3);
  run->click();
  ASSERT_EQ(window.Wizard().Probes().size(), 2u);
  EXPECT_EQ(window.Wizard().Probes()[0].Number, 1);
  EXPECT_EQ(window.Wizard().Probes()[1].Number, 2);
  EXPECT_NEAR(window.Wizard().Probes()[0].X, 1.0f, 1e-5);

  // Pick and place: the box hidden and off, the mirror choice of three shown.
  window.SetWizardType(kBomWizardPickAndPlace);
  EXPECT_FALSE(autoNumber->isVisible());
  EXPECT_FALSE(autoNumber->isChecked());
  EXPECT_FALSE(window.Wizard().AutoNumber());
  EXPECT_TRUE(window.findChild<QGroupBox*>("framMirror")->isVisible());
  window.LoadAndShowSource(WriteFile("p.csv", "R1,1.5,2.5,90,bottom\nR2,1,2,0,top\n"));
  window.Wizard().SetDelimiterIndex(2);
  const int32_t codes[] = {1, 4, 5, 7, 6};
  for (size_t i = 0; i < 5; ++i) window.Wizard().MutableParsers()[1].Fields[i].FieldCode = codes[i];
  window.findChild<QComboBox*>("cmbUnits")->setCurrentIndex(0);
  Q_EMIT units->activated(0);
  struct Mirrored {
    int option;
    float x, y;
  };
  for (const Mirrored& m : {Mirrored{1, -1.5f, 2.5f}, Mirrored{2, 1.5f, -2.5f}, Mirrored{0, 1.5f, 2.5f}}) {
    auto* option = window.findChild<QRadioButton*>(QString("optMirror(%1)").arg(m.option));
    ASSERT_NE(option, nullptr);
    option->click();
    EXPECT_EQ(window.Wizard().Mirror(), m.option);
    run->click();
    ASSERT_EQ(window.Wizard().PickPlace().size(), 2u) << m.option;
    EXPECT_FLOAT_EQ(window.Wizard().PickPlace()[0].X, m.x) << m.option;
    EXPECT_FLOAT_EQ(window.Wizard().PickPlace()[0].Y, m.y) << m.option;
  }

  // "&Edit" > "Set Selected Values" > "Side" sets the side of the selected rows.
  auto* grid = window.findChild<QTableView*>("dbgPickAndPlace");
  ASSERT_NE(grid, nullptr);
  grid->selectRow(0);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QAction*>("mnuSetSide(0)")->trigger();
  EXPECT_EQ(messages->Last().text, "About to set the side on 1 rows.  Continue?");
  EXPECT_EQ(window.Wizard().PickPlace()[0].Side, 1);
  EXPECT_EQ(window.Wizard().PickPlace()[1].Side, 1);

  // The coordinates show in the display units, which their captions name.
  Program().tables.gDisplayUnits = 3;
  window.ShowState();
  EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString().toStdString(), "X (mm)");
  EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString().toStdString(), "Y (mm)");
  EXPECT_EQ(grid->model()->index(0, 3).data().toString().toStdString(), "38.1");
}

TEST_F(BomWizardQtTest, ScanMenuEntriesFollowTheScanPanelAndSearchShowsTheSearchView) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  auto* scanMenu = window.findChild<QMenu*>("ScanMenu");
  ASSERT_NE(scanMenu, nullptr);
  auto* addScan = window.findChild<QMenu*>("mnuAddScan");
  ASSERT_NE(addScan, nullptr);
  EXPECT_EQ(addScan->title().toStdString(), "Add Scan Element");
  auto* deleteScan = window.findChild<QAction*>("mnuScan(3)");
  for (const int view : {1, 20}) {
    window.Wizard().ShowView(view);
    Q_EMIT scanMenu->aboutToShow();
    EXPECT_EQ(addScan->menuAction()->isEnabled(), view == 20) << view;
    EXPECT_EQ(deleteScan->isEnabled(), view == 20) << view;
  }
  // "Show Scan" shows the scan panel and the view box reads "Scan Function".
  auto* viewBox = window.findChild<QComboBox*>("cmbView");
  window.Wizard().ShowView(1);
  window.findChild<QAction*>("mnuScan(0)")->trigger();
  EXPECT_TRUE(window.findChild<QWidget*>("picScan")->isVisible());
  EXPECT_EQ(viewBox->currentIndex(), -1);
  EXPECT_EQ(viewBox->placeholderText().toStdString(), "Scan Function");
  auto* search = window.findChild<QAction*>("mnuSearch");
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->text().toStdString(), "Search File For String");
  search->trigger();
  EXPECT_EQ(window.Wizard().View(), 41);
  EXPECT_TRUE(window.findChild<QLineEdit*>("txtSearch")->isVisible());
  EXPECT_EQ(window.findChild<QComboBox*>("cmbView")->currentText().toStdString(), "Search For String");
}

// The scan grid follows its lists: an added element is the current row, a loaded file and a reset
// show their own lists, and opening a Value Type cell's editor marks the scan function changed and
// the sources for a new run, even when the edit is then dropped with Esc.
TEST_F(BomWizardQtTest, ScanGridFollowsAddLoadResetAndTheStartOfAnEdit) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.findChild<QAction*>("mnuScan(0)")->trigger();
  auto* scanGrid = window.findChild<QTableView*>("dbgScan");
  ASSERT_NE(scanGrid, nullptr);
  const int tolerances = static_cast<int>(window.Wizard().Scan()[kScanTolerance].size());
  ASSERT_GT(tolerances, 1);
  window.findChild<QAction*>("mnuAddScan(1)")->trigger();
  ASSERT_EQ(scanGrid->model()->rowCount(), tolerances + 1);
  EXPECT_EQ(scanGrid->currentIndex().row(), tolerances);
  // "Load": the file's two tolerance elements.
  const std::string file = WriteFile("two.sff",
                                     "<ScanFile>\r\n <Value>\r\n   <Field>pF|2||1E-12</Field>\r\n </Value>\r\n"
                                     " <Tolerance>\r\n   <Field>%|0|</Field>\r\n   <Field>PCT|0|</Field>\r\n"
                                     " </Tolerance>\r\n <Rating>\r\n </Rating>\r\n <PartType>\r\n </PartType>\r\n"
                                     "</ScanFile>\r\n");
  messages->QueueText(file);
  window.findChild<QAction*>("mnuScanFile(0)")->trigger();
  ASSERT_EQ(window.Wizard().Scan()[kScanTolerance].size(), 2u);
  ASSERT_EQ(scanGrid->model()->rowCount(), 2);
  EXPECT_EQ(scanGrid->model()->index(1, 0).data().toString().toStdString(), "PCT");
  // "Reset": the built-in lists again (nothing was edited, so no question).
  window.findChild<QAction*>("mnuScanFile(3)")->trigger();
  EXPECT_EQ(scanGrid->model()->rowCount(), tolerances);
  ASSERT_FALSE(window.Wizard().ScanFileChanged());
  // Opening column 1's editor, then Esc.
  window.findChild<QRadioButton*>("optViewScanType(0)")->click();
  const QModelIndex cell = scanGrid->model()->index(0, 1);
  scanGrid->setCurrentIndex(cell);
  scanGrid->edit(cell);
  QCoreApplication::processEvents();
  QWidget* editor = scanGrid->indexWidget(cell);
  if (!editor) editor = scanGrid->findChild<QComboBox*>("lstValueType");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.Wizard().ScanFileChanged());
  EXPECT_FALSE(window.Wizard().Parsed(0));
  EXPECT_FALSE(window.Wizard().Parsed(1));
  EXPECT_TRUE(window.findChild<QPushButton*>("cmdRun")->isEnabled());
  EXPECT_EQ(window.Wizard().Scan()[kScanValue][0].ValueType, 2);  // nothing stored
}

TEST_F(BomWizardQtTest, PlacementPartCellOpensEditPartNameAndCtrlAltWidensProbeSelection) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardPickAndPlace);
  window.LoadAndShowSource(WriteFile("p.csv", "R1,1.5,2.5,90,bottom\nR2,1,2,0,bottom\n"));
  window.Wizard().SetDelimiterIndex(2);
  const int32_t codes[] = {1, 4, 5, 7, 6};
  for (size_t i = 0; i < 5; ++i) window.Wizard().MutableParsers()[1].Fields[i].FieldCode = codes[i];
  window.findChild<QPushButton*>("cmdRun")->click();
  auto* grid = window.findChild<QTableView*>("dbgPickAndPlace");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->model()->rowCount(), 2);
  auto part = [&](int row) { return grid->model()->index(row, 0).data().toString().toStdString(); };
  // Rename with an answer, rename cancelled, menu dismissed, tooling; other columns do nothing.
  const struct {
    const char* choice;  // nullptr: the menu closed without a choice
    const char* typed;   // nullptr: the name prompt cancelled
    int row;
    const char* expected;
    int action;
  } cases[] = {{"Rename", "R10", 1, "R10", 0},
               {"Rename", nullptr, 1, "R10", 0},
               {nullptr, nullptr, 1, "R10", -1},
               {"Set As Tooling", nullptr, 0, "Tooling", 1}};
  for (const auto& c : cases) {
    if (c.choice) {
      messages->QueuePopup({c.choice});
    } else {
      messages->QueueCancel();
    }
    if (c.choice && std::string(c.choice) == "Rename") {
      if (c.typed) {
        messages->QueueText(c.typed);
      } else {
        messages->QueueCancel();
      }
    }
    Q_EMIT grid->doubleClicked(grid->model()->index(c.row, 0));
    EXPECT_EQ(window.Wizard().PickPlace()[static_cast<size_t>(c.row)].Part, c.expected) << c.row;
    EXPECT_EQ(part(c.row), c.expected);
    EXPECT_EQ(window.Wizard().PartNameAction(), c.action);
  }
  int prompts = 0;
  for (const auto& shown : messages->Shown())
    if (shown.text == "Enter the part name" && shown.title == "Edit Part") ++prompts;
  EXPECT_EQ(prompts, 2);
  messages->ClearShown();
  Q_EMIT grid->doubleClicked(grid->model()->index(1, 3));
  EXPECT_TRUE(messages->Shown().empty());

  // Probes: Ctrl+Alt with rows 0 and 3 selected selects 0 to 3.
  window.SetWizardType(kBomWizardProbes);
  window.LoadAndShowSource(WriteFile("pr.csv", "1,P1,1,1,top,GND\n2,P2,2,1,top,GND\n3,P3,3,1,top,GND\n4,P4,4,1,top,GND\n"));
  window.Wizard().SetDelimiterIndex(2);
  for (int i = 0; i < 6; ++i) window.Wizard().MutableParsers()[1].Fields[static_cast<size_t>(i)].FieldCode = i + 1;
  window.findChild<QPushButton*>("cmdRun")->click();
  auto* probes = window.findChild<QTableView*>("dbgProbes");
  ASSERT_NE(probes, nullptr);
  ASSERT_EQ(probes->model()->rowCount(), 4);
  auto selected = [&] { return probes->selectionModel()->selectedRows().size(); };
  probes->selectRow(0);
  const QPoint row3 = probes->visualRect(probes->model()->index(3, 0)).center();
  QTest::mouseClick(probes->viewport(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, row3);
  EXPECT_EQ(selected(), 4);
  probes->clearSelection();
  probes->selectRow(1);
  window.WidenTableSelection();  // one row: nothing to widen
  EXPECT_EQ(selected(), 1);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BomWizardQtTest, VideoCsvFieldsSetThroughTheColumnPopupThenRun) {
  const auto csv = std::filesystem::path(quorvex::test::SharedDataDir()) / "pnp" / "video-pos.csv";
  if (!std::filesystem::exists(csv)) GTEST_SKIP() << "sample files not found";
  MainForm w;
  w.resize(1000, 700);
  w.show();
  QAction* entry = w.MainBars().EntryAction("mnuBoardTools(0)");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  BomWizardWindow* wizard = BwqShown(w);
  ASSERT_NE(wizard, nullptr);
  wizard->LoadAndShowSource(csv.string());
  auto* delimiter = wizard->findChild<QComboBox*>("cmbDelimiter");
  ASSERT_NE(delimiter, nullptr);
  delimiter->setCurrentIndex(2);
  // Column 0 becomes the part field, column 1 the value field, through the heading's pop-up.
  auto* header = wizard->SourceGrid().View()->horizontalHeader();
  const struct {
    int column;
    const char* item;
  } picks[] = {{0, "Part"}, {1, "Value"}};
  for (const auto& p : picks) {
    messages->QueuePopup({"Set Field Type", p.item});
    const int x = header->sectionViewportPosition(p.column) + 5;
    Q_EMIT header->customContextMenuRequested(QPoint(x, 5));
  }
  EXPECT_EQ(wizard->Wizard().Parsers()[1].Fields[0].FieldCode, 1);
  EXPECT_EQ(wizard->Wizard().Parsers()[1].Fields[1].FieldCode, 3);
  EXPECT_EQ(wizard->Wizard().SourceGridTitles()[1], "Val");
  // The marker pop-up of a field offers its flags.
  messages->QueuePopup({"Scan Field"});
  Q_EMIT header->customContextMenuRequested(QPoint(header->sectionViewportPosition(1) + 5, 5));
  EXPECT_TRUE(wizard->Wizard().Parsers()[1].Fields[1].Scan);
  auto* run = wizard->findChild<QPushButton*>("cmdRun");
  ASSERT_TRUE(run->isEnabled());
  run->click();
  auto* parts = wizard->findChild<QTableView*>("DBGrid1");
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(parts->model()->rowCount(), 187);  // the heading line is one of them
  EXPECT_EQ(parts->model()->index(1, 0).data().toString().toStdString(), "C2");
  // Navigation to the last row, its labels, and "Select" > "All".
  wizard->findChild<QPushButton*>("cmdNavigate(3)")->click();
  EXPECT_EQ(parts->currentIndex().row(), 186);
  EXPECT_EQ(wizard->findChild<QLabel*>("lblRow")->text().toStdString(), "187");
  wizard->findChild<QPushButton*>("cmdNavigate(1)")->click();
  EXPECT_EQ(parts->currentIndex().row(), 185);
  wizard->findChild<QAction*>("mnuSelect(0)")->trigger();
  EXPECT_EQ(parts->selectionModel()->selectedRows().size(), 187);
  // The "Type" column is edited through the device type list.
  const QModelIndex typeCell = parts->model()->index(1, 1);
  QAbstractItemDelegate* typeList = parts->itemDelegateForColumn(1);
  ASSERT_NE(typeList, nullptr);
  QWidget* editor = typeList->createEditor(parts->viewport(), QStyleOptionViewItem(), typeCell);
  auto* list = dynamic_cast<QComboBox*>(editor);
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->findText("CAP"), 0);
  list->setCurrentText("CAP");
  typeList->setModelData(editor, parts->model(), typeCell);
  delete editor;
  EXPECT_EQ(wizard->Wizard().BOMItems(0).Items[1].PartType, "CAP");

  // "Scan Function" > "Add" > "Rating": the scan panel with the new element, edited in its grid.
  const size_t ratings = wizard->Wizard().Scan()[kScanRating].size();
  wizard->findChild<QAction*>("mnuAddScan(2)")->trigger();
  auto* scanGrid = wizard->findChild<QTableView*>("dbgScan");
  ASSERT_NE(scanGrid, nullptr);
  EXPECT_TRUE(scanGrid->isVisible());
  EXPECT_FALSE(parts->isVisible());
  ASSERT_EQ(scanGrid->model()->rowCount(), static_cast<int>(ratings + 1));
  EXPECT_TRUE(scanGrid->model()->setData(scanGrid->model()->index(static_cast<int>(ratings), 0), "1/2W"));
  EXPECT_EQ(wizard->Wizard().Scan()[kScanRating][ratings].Text, "1/2W");
  EXPECT_TRUE(wizard->Wizard().ScanFileChanged());
  // The value type is picked from its list of names; a multiplier of 0 is refused.
  const int last = static_cast<int>(ratings);
  QAbstractItemDelegate* valueList = scanGrid->itemDelegateForColumn(1);
  ASSERT_NE(valueList, nullptr);
  QWidget* valueEditor = valueList->createEditor(scanGrid->viewport(), QStyleOptionViewItem(),
                                                 scanGrid->model()->index(last, 1));
  auto* values = dynamic_cast<QComboBox*>(valueEditor);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->objectName().toStdString(), "lstValueType");
  EXPECT_EQ(values->count(), 14);
  values->setCurrentIndex(3);
  valueList->setModelData(valueEditor, scanGrid->model(), scanGrid->model()->index(last, 1));
  delete valueEditor;
  EXPECT_EQ(wizard->Wizard().Scan()[kScanRating][ratings].ValueType, 3);
  EXPECT_FALSE(scanGrid->model()->setData(scanGrid->model()->index(last, 3), "0"));
  EXPECT_TRUE(scanGrid->model()->setData(scanGrid->model()->index(last, 3), "0.001"));
  EXPECT_FLOAT_EQ(wizard->Wizard().Scan()[kScanRating][ratings].Multiplier, 0.001f);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

void BwqPostClick(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(at);
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                 Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                 Qt::NoButton, Qt::NoModifier));
}

// A run lets the window repaint through the program's event pump; a Run click or a close that
// arrives meanwhile must neither start a run inside the run nor free the window under it.
TEST_F(BomWizardQtTest, ARunClickOrACloseDuringARunWaitsForTheRun) {
  platform::SetEventPump(std::make_shared<platform::QtEventPump>(0));  // as the program starts up
  struct PumpReset {
    ~PumpReset() { platform::SetEventPump(nullptr); }
  } pumpReset;
  std::string lines;
  for (int i = 1; i <= 3000; ++i) lines += "R" + std::to_string(i) + ",1.5,2.5,90,bottom\n";
  const std::string source = WriteFile("many.csv", lines);
  QPointer<BomWizardWindow> window = new BomWizardWindow;
  window->setAttribute(Qt::WA_DeleteOnClose);  // as the opener makes it
  window->resize(900, 700);
  window->show();
  window->SetWizardType(kBomWizardPickAndPlace);
  window->LoadAndShowSource(source);
  window->Wizard().SetDelimiterIndex(2);
  const int32_t codes[] = {1, 4, 5, 7, 6};
  for (size_t i = 0; i < 5; ++i) window->Wizard().MutableParsers()[1].Fields[i].FieldCode = codes[i];
  auto* run = window->findChild<QPushButton*>("cmdRun");
  auto* progress = window->findChild<QProgressBar*>("ProgressBar1");
  ASSERT_TRUE(run && progress);
  int clicksDuringRun = 0;
  QObject::connect(run, &QPushButton::clicked, [&] { clicksDuringRun += progress->isVisible() ? 1 : 0; });
  std::vector<int> values;
  QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) { values.push_back(value); });

  BwqPostClick(run);  // the user clicks Run again while the run works
  run->click();
  EXPECT_EQ(clicksDuringRun, 0);
  EXPECT_EQ(window->Wizard().PickPlace().size(), 3000u);
  // The bar moves once per row, from the first to the last.
  ASSERT_EQ(values.size(), 3000u);
  EXPECT_EQ(values.front(), 0);
  EXPECT_EQ(values.back(), 2999);
  EXPECT_EQ(progress->maximum(), 2999);

  // Esc during the run does not stop it: every row is read.
  QCoreApplication::postEvent(run, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  ASSERT_TRUE(run->isEnabled());
  run->click();
  EXPECT_EQ(window->Wizard().PickPlace().size(), 3000u);

  // Closed during the run: the window stays until the run has read every row, then closes.
  bool shownAfterClose = false;
  QTimer::singleShot(0, window, [&] {
    window->close();
    shownAfterClose = window->isVisible();
  });
  ASSERT_TRUE(run->isEnabled());
  run->click();
  EXPECT_TRUE(shownAfterClose);
  ASSERT_FALSE(window.isNull());
  EXPECT_EQ(window->Wizard().PickPlace().size(), 3000u);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  delete window.data();
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The BOM wizard over a board of R1 and R2 (10K each) fed "R1,12K" and "R2,10K", part and value
// fields set, not yet run.
std::shared_ptr<qsb::CircuitBoard> BwqLoadTwoResistors(BomWizardWindow& window, const std::string& source) {
  auto product = CurrentSession().System().Products().Add("PROD", "PROD|");
  auto board = product->CircuitBoards().Add("B1", "");
  board->SetName("B1");
  for (const char* name : {"R1", "R2"}) {
    auto part = board->Parts()->Add(name);
    part->SetPartType("RES");
    part->SetValue("10K");
  }
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  window.SetCircuitBoard(0, board);
  window.LoadAndShowSource(source);
  window.Wizard().SetDelimiterIndex(2);
  auto& fields = window.Wizard().MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  return board;
}

// "CB To BOM Value Changes" lists the changes of the source as it reads now: a source opened but
// not yet run is run first.
TEST_F(BomWizardQtTest, ValueChangesViewRunsASourceNotYetRun) {
  BomWizardWindow window;
  BwqLoadTwoResistors(window, WriteFile("bom.csv", "R1,12K\nR2,10K\n"));
  auto* view = window.findChild<QComboBox*>("cmbView");
  ASSERT_NE(view, nullptr);
  const int row = view->findText("CB To BOM Value Changes");
  ASSERT_GE(row, 0);
  view->setCurrentIndex(row);
  Q_EMIT view->activated(row);
  auto* grid = window.findChild<QTableView*>("DBGrid1");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->model()->rowCount(), 1);
  EXPECT_TRUE(grid->model()->index(0, 0).data().toString().contains("R1"));
  EXPECT_EQ(window.Wizard().BOMItems(0).Count(), 2);
}

// "Find &Next" with "Current Column" and the "Value" heading chosen goes from hit to hit in that
// column only: the part named R10K (its value 5K) is passed over both times.
TEST_F(BomWizardQtTest, FindNextInTheCurrentColumnKeepsToTheChosenColumn) {
  BomWizardWindow window;
  BwqLoadTwoResistors(window, WriteFile("bom.csv", "R1,10K\nR10K,5K\nR3,10K\n"));
  window.findChild<QPushButton*>("cmdRun")->click();
  auto* parts = window.findChild<QTableView*>("DBGrid1");
  ASSERT_EQ(window.Wizard().View(), 1);
  ASSERT_EQ(parts->model()->rowCount(), 3);
  window.findChild<QAction*>("mnuFind(0)")->trigger();
  FindWindow* find = window.FindDialogWindow();
  ASSERT_NE(find, nullptr);
  Q_EMIT parts->horizontalHeader()->sectionPressed(2);  // "Value"
  find->OptSearchRows(0).click();                          // "Current Column"
  find->TxtFind().setText("10K");
  for (int hit : {0, 2}) {
    find->CmdFind().click();
    EXPECT_EQ(parts->currentIndex().row(), hit);
  }
}

// BuildBOMValueChanges lists the board parts whose value was changed since the board was loaded
// (loaded value, then the new one) and the count label shows how many.
TEST_F(BomWizardQtTest, BuildBOMValueChangesShowsItsCount) {
  BomWizardWindow window;
  BwqLoadTwoResistors(window, WriteFile("bom.csv", "R1,12K\n"));
  auto* view = window.findChild<QComboBox*>("cmbView");
  const int index = view->findText("Circuit Board Parts");
  ASSERT_GE(index, 0);
  view->setCurrentIndex(index);
  Q_EMIT view->activated(index);
  auto* parts = window.findChild<QTableView*>("DBGrid1");
  ASSERT_EQ(parts->model()->rowCount(), 2);
  EXPECT_TRUE(parts->model()->setData(parts->model()->index(0, 2), "12K"));
  auto* count = window.findChild<QLabel*>("lblCount");
  ASSERT_EQ(count->text().toStdString(), "2");
  window.BuildBOMValueChanges(0);
  EXPECT_EQ(count->text().toStdString(), "1");
  const PartsList& changes = window.Wizard().CBValueChanges(0);
  ASSERT_EQ(changes.Count(), 1);
  EXPECT_TRUE(changes.Built);
  EXPECT_EQ(changes.Items[0].Value, "10K\r\n12000");  // the entry as the value test reads it
}

// File > "Open Source File" on a file that cannot be read keeps the text, and a merged source
// stays merged: "Merge" stays off.
TEST_F(BomWizardQtTest, AFailedOpenLeavesAMergedSourceMerged) {
  BomWizardWindow window;
  BwqLoadTwoResistors(window, WriteFile("bom.csv", "R1,12K\nR2,10K\n"));
  auto* run = window.findChild<QPushButton*>("cmdRun");
  auto* merge = window.findChild<QPushButton*>("cmdMerge");
  ASSERT_TRUE(run && merge);
  run->click();
  ASSERT_TRUE(merge->isEnabled());
  merge->click();
  ASSERT_FALSE(merge->isEnabled());
  messages->QueueText(WriteFile("empty.csv", ""));
  window.findChild<QAction*>("mnuFile(0)")->trigger();
  EXPECT_EQ(window.Wizard().SourceLines(0), 2);
  EXPECT_FALSE(merge->isEnabled());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The parts grid of "Circuit Board Parts": Ctrl and Alt held while a second row is chosen take
// every row between, the count shows the bare number, the columns carry the grid's captions
// (the old part number column hidden), and Print > "Parts Grid" captions its column boxes with
// the grid's own columns.
TEST_F(BomWizardQtTest, PartsGridSelectionCountAndPrintedColumns) {
  auto product = CurrentSession().System().Products().Add("PROD", "PROD|");
  auto board = product->CircuitBoards().Add("B1", "");
  board->SetName("B1");
  for (int i = 1; i <= 10; ++i) board->Parts()->Add("R" + std::to_string(i))->SetValue("10K");
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  window.SetCircuitBoard(0, board);
  auto* grid = window.findChild<QTableView*>("DBGrid1");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->model()->rowCount(), 10);
  EXPECT_EQ(window.findChild<QLabel*>("lblCount")->text().toStdString(), "10");

  grid->selectRow(2);
  const QPoint row9 = grid->visualRect(grid->model()->index(8, 0)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, row9);
  EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 7);  // rows 3 to 9

  const char* const expected[] = {"Part",   "Type",     "Value",       "Tol",          "Description",
                                  "Rating", "Part Number_Old", "Part Number", "Package", "Mfg Part Number",
                                  "Mfg Name", "Mfg Rev", "JDE ID", "JDE Address", "Life Cycle",
                                  "Mfg Desc", "BOM Level", "Status"};
  const int columns = grid->model()->columnCount();
  ASSERT_EQ(columns, 18);
  for (int j = 0; j < columns; ++j)
    EXPECT_EQ(grid->model()->headerData(j, Qt::Horizontal).toString().toStdString(), expected[j]) << j;
  for (int j = 0; j < columns; ++j) EXPECT_EQ(grid->isColumnHidden(j), j == 6) << j;

  window.findChild<QAction*>("mnuPrint(0)")->trigger();
  auto* print = window.findChild<PrintGridWindow*>("frmPrintGrid");
  ASSERT_NE(print, nullptr);
  for (int j = 0; j < 10; ++j)
    EXPECT_EQ(print->ChkInclude(j).text(), grid->model()->headerData(j, Qt::Horizontal).toString()) << j;
  EXPECT_EQ(print->ChkInclude(6).text().toStdString(), "Part Number_Old");
  EXPECT_EQ(print->ChkInclude(7).text().toStdString(), "Part Number");  // the part number the BOM fills
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// File > "&Open Parser" loads every field of the file, one by one, without a message: fields
// that cut nothing or name a code the type does not have are kept.
TEST_F(BomWizardQtTest, OpenParserLoadsEveryFieldWithoutAMessage) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  const std::string file = WriteFile("odd.bpf",
                                     "<BOMParsers>\n<Parser>\n<ParserType>0</ParserType>\n<Fields>\n"
                                     "<Field>3|0|0|False|False</Field>\n<Field>25|1|5|False|False</Field>\n"
                                     "<Field>1|1|9|False|False</Field>\n</Fields>\n</Parser>\n</BOMParsers>\n");
  messages->ClearShown();
  messages->QueueText(file);
  window.findChild<QAction*>("mnuFile(4)")->trigger();
  for (const auto& shown : messages->Shown())
    if (shown.kind == platform::PromptKind::MsgBox) ADD_FAILURE() << "shown: " << shown.text;
  const auto& fields = window.Wizard().Parsers()[0].Fields;
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].FieldCode, 3);
  EXPECT_EQ(fields[1].FieldCode, 25);
  EXPECT_EQ(fields[2].EndCol, 9);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// "List All" / "List First Only" change what the next run lists: Run is offered.
TEST_F(BomWizardQtTest, ListAllOffersRun) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardCompare);
  auto* run = window.findChild<QPushButton*>("cmdRun");
  ASSERT_NE(run, nullptr);
  ASSERT_FALSE(run->isEnabled());
  QRadioButton* listAll = nullptr;
  for (auto* option : window.findChild<QGroupBox*>("framListParts")->findChildren<QRadioButton*>())
    if (option->text() == "List All") listAll = option;
  ASSERT_NE(listAll, nullptr);
  listAll->click();
  EXPECT_TRUE(run->isEnabled());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A comma BOM of R1 to R`lines`, each of value `value`.
std::string BwqBomText(int lines, const char* value) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "R" + std::to_string(i) + "," + value + "\n";
  return text;
}

// Bill Of Materials Compare over two comma sources (part and value fields set), source 2
// current, nothing run.
void BwqLoadTwoBoms(BomWizardWindow& window, const std::array<std::string, 2>& files) {
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardCompare);
  for (int s = 0; s < 2; ++s) {
    window.Wizard().SelectSource(s);
    window.LoadAndShowSource(files[static_cast<size_t>(s)]);
    window.Wizard().SetDelimiterIndex(2);
    auto& fields = window.Wizard().MutableParsers()[1].Fields;
    fields[0].FieldCode = 1;
    fields[1].FieldCode = 3;
  }
}

void BwqChooseView(BomWizardWindow& window, const char* name) {
  auto* view = window.findChild<QComboBox*>("cmbView");
  const int index = view->findText(name);
  ASSERT_GE(index, 0) << name;
  view->setCurrentIndex(index);
  Q_EMIT view->activated(index);
}

// A value typed into a parts grid cell far down the list keeps the grid where it was: the same
// first visible row and the same current row once the rows are read again.
TEST_F(BomWizardQtTest, AStoredCellEditKeepsTheGridPosition) {
  BomWizardWindow window;
  BwqLoadTwoResistors(window, WriteFile("bom.csv", BwqBomText(100, "10K")));
  window.findChild<QPushButton*>("cmdRun")->click();
  auto* parts = window.findChild<QTableView*>("DBGrid1");
  ASSERT_NE(parts, nullptr);
  ASSERT_EQ(window.Wizard().View(), 1);
  ASSERT_EQ(parts->model()->rowCount(), 100);
  parts->setCurrentIndex(parts->model()->index(70, 2));
  parts->verticalScrollBar()->setValue(68);
  ASSERT_EQ(parts->verticalScrollBar()->value(), 68);
  EXPECT_TRUE(parts->model()->setData(parts->model()->index(70, 2), "22"));
  QCoreApplication::processEvents();
  EXPECT_EQ(window.Wizard().BOMItems(0).Items[70].Value, "22");
  EXPECT_EQ(parts->model()->index(70, 2).data().toString().toStdString(), "22");
  EXPECT_EQ(parts->verticalScrollBar()->value(), 68);
  EXPECT_EQ(parts->currentIndex().row(), 70);
  EXPECT_EQ(window.findChild<QLabel*>("lblRow")->text().toStdString(), "71");
}

// Esc during the parse a comparison report runs does not stop it: both sources are read whole
// and the report is written.
TEST_F(BomWizardQtTest, EscDuringTheParseOfAComparisonReportDoesNotStopIt) {
  BomRunWatch watch;  // the program's pump lets Esc reach the window during the run
  BomWizardWindow window;
  BwqLoadTwoBoms(window,
                 {WriteFile("stop0.csv", BwqBomText(3000, "1K")), WriteFile("stop1.csv", BwqBomText(3000, "2K"))});
  const std::string path = (dir / "compare.rpt").string();
  messages->ClearShown();
  messages->QueueText(path);
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  window.findChild<QAction*>("mnuComparisonReport(0)")->trigger();
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(window.Wizard().Parsed(0));
  EXPECT_TRUE(window.Wizard().Parsed(1));
  EXPECT_EQ(window.Wizard().BOMItems(0).Count(), 3000);
  EXPECT_EQ(window.Wizard().BOMItems(1).Count(), 3000);

  BwqChooseView(window, "Combined BOMs, Matching Parts");
  EXPECT_EQ(window.findChild<QTableView*>("DBGrid1")->model()->rowCount(), 3000);
}

// Esc during "&Run" of BOM 1 does not stop it: its part number groups are compared with BOM 2's
// whole.
TEST_F(BomWizardQtTest, EscDuringARunOfOneBomLeavesItWholeForThePartNumberGroups) {
  std::string text;
  for (int i = 1; i <= 3000; ++i) text += "R" + std::to_string(i) + ",1K,PN" + std::to_string(i % 10) + "\n";
  BomWizardWindow window;
  BwqLoadTwoBoms(window, {WriteFile("groups0.csv", text), WriteFile("groups1.csv", text)});
  for (int s = 0; s < 2; ++s) {
    window.Wizard().SelectSource(s);
    window.Wizard().MutableParsers()[1].Fields.at(2).FieldCode = 8;  // the part number
  }
  auto* run = window.findChild<QPushButton*>("cmdRun");
  ASSERT_EQ(window.Wizard().Source(), 1);
  run->click();
  ASSERT_TRUE(window.Wizard().Parsed(1));
  window.findChild<QRadioButton*>("optSource0")->click();
  ASSERT_EQ(window.Wizard().Source(), 0);
  BomRunWatch watch;  // the program's pump lets Esc reach the window during the run
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  run->click();
  EXPECT_EQ(window.Wizard().BOMItems(0).Count(), 3000);
  auto* groups = window.findChild<QTableView*>("dbgPartsGroups");
  ASSERT_NE(groups, nullptr);
  BwqChooseView(window, "Merged BOM Part Numbers");
  EXPECT_EQ(groups->model()->rowCount(), 10);
  BwqChooseView(window, "BOM2 To BOM1 Part Numbers No Match");
  EXPECT_EQ(groups->model()->rowCount(), 0);
}

// "Select" > "All" in a part number view selects the rows of the parts grid, not the groups the
// groups grid shows; a cell edited in a source without a board leaves it with nothing to save.
TEST_F(BomWizardQtTest, SelectAllInAPartNumberViewAndAnEditWithoutABoard) {
  const std::string text = "R1,1K,PN1\nR2,2K,PN2\nR3,3K,PN1\n";
  BomWizardWindow window;
  BwqLoadTwoBoms(window, {WriteFile("sel0.csv", text), WriteFile("sel1.csv", text)});
  for (int s = 0; s < 2; ++s) {
    window.Wizard().SelectSource(s);
    window.Wizard().MutableParsers()[1].Fields.at(2).FieldCode = 8;  // the part number
  }
  auto* run = window.findChild<QPushButton*>("cmdRun");
  run->click();
  window.findChild<QRadioButton*>("optSource0")->click();
  run->click();
  ASSERT_TRUE(window.Wizard().Parsed(0) && window.Wizard().Parsed(1));
  auto* parts = window.findChild<QTableView*>("DBGrid1");
  auto* groups = window.findChild<QTableView*>("dbgPartsGroups");
  ASSERT_TRUE(parts && groups);

  // No board for "Source 1": an accepted edit stores the value and leaves the source saved.
  ASSERT_EQ(window.Wizard().Source(), 0);
  ASSERT_EQ(window.Wizard().View(), 1);
  ASSERT_TRUE(window.Wizard().Saved(0));
  EXPECT_TRUE(parts->model()->setData(parts->model()->index(1, 2), "22K"));
  EXPECT_EQ(window.Wizard().BOMItems(0).Items[1].Value, "22000");
  EXPECT_TRUE(window.Wizard().Saved(0));

  BwqChooseView(window, "Merged BOM Part Numbers");
  ASSERT_EQ(groups->model()->rowCount(), 2);
  window.findChild<QAction*>("mnuSelect(0)")->trigger();
  EXPECT_TRUE(groups->selectionModel()->selectedRows().isEmpty());
  EXPECT_EQ(parts->selectionModel()->selectedRows().size(), parts->model()->rowCount());
}

// "Remove Leading Zeros In Part" changed after a compare view was shown: each BOM-against-BOM view
// runs both sources again, so "R01" of BOM 1 and "R1" of BOM 2 stop pairing.
TEST_F(BomWizardQtTest, CompareViewsRunTheSourcesAgainAfterAnOptionChange) {
  struct Case {
    const char* view;
    int rowsWithZerosRemoved, rowsWithZerosKept;
  };
  for (const Case& c : {Case{"Combined BOMs, Matching Parts", 2, 1}, Case{"BOM 1 Parts Not In BOM 2", 0, 1},
                        Case{"BOM 2 Parts Not In BOM 1", 0, 1}, Case{"BOM To BOM Value Changes", 1, 0}}) {
    SaveTarnwickSetting("SuppressZeros", "True");
    BomWizardWindow window;
    BwqLoadTwoBoms(window, {WriteFile("zeros0.csv", "R01,1K\nR2,1K\n"), WriteFile("zeros1.csv", "R1,3K\nR2,1K\n")});
    auto* grid = window.findChild<QTableView*>("DBGrid1");
    auto* zeros = window.findChild<QCheckBox*>("chkSuppressZeros");
    ASSERT_TRUE(zeros && zeros->isChecked()) << c.view;
    BwqChooseView(window, c.view);
    EXPECT_EQ(grid->model()->rowCount(), c.rowsWithZerosRemoved) << c.view;
    zeros->click();
    ASSERT_FALSE(window.Wizard().SuppressZeros());
    BwqChooseView(window, c.view);
    EXPECT_TRUE(window.Wizard().Parsed(0) && window.Wizard().Parsed(1)) << c.view;
    EXPECT_EQ(grid->model()->rowCount(), c.rowsWithZerosKept) << c.view;
  }
}

// "&Edit" > "&Parser Fields" offers "Scan Field" only in the BOM types: the probe, boundary-scan
// and placement fields are never scanned for values.
TEST_F(BomWizardQtTest, ParserFieldsOfferScanFieldOnlyInTheBomTypes) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  for (const int type : {kBomWizardBom, kBomWizardProbes, kBomWizardCompare, kBomWizardBoundaryScan,
                         kBomWizardPickAndPlace}) {
    window.SetWizardType(type);
    messages->ClearShown();
    window.findChild<QAction*>("EditParser")->trigger();
    ASSERT_FALSE(messages->Shown().empty()) << type;
    const auto& rows = messages->Last().menuRows;
    const auto scan = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.key == "mnuScanField"; });
    ASSERT_NE(scan, rows.end()) << type;
    EXPECT_EQ(scan->visible, type == kBomWizardBom || type == kBomWizardCompare) << type;
  }
}

// Each type's caption as the tools open it (no default parser file, no source yet): the type's
// own caption, not the caption rule's text of the board set before it.
TEST_F(BomWizardQtTest, ToolsOpenEachTypeWithItsOwnCaption) {
  auto product = CurrentSession().System().Products().Add("PROD", "PROD|");
  auto board = product->CircuitBoards().Add("B1", "");
  board->Parts()->Add("R1");
  CurrentSession().SetCurrentBoard(board);
  gCompareState().CompareCB1 = board;
  gCompareState().CompareCB2 = board;
  MainForm w;
  w.resize(1000, 700);
  w.show();
  struct Case {
    const char* entry;
    int type;
    const char* caption;
  };
  for (const Case& c : {Case{"mnuBoardTools(8)", kBomWizardBoundaryScan, "Boundary Scan Wizard"},
                        Case{"mnuBoardTools(1)", kBomWizardCompare, "BOM Compare"},
                        Case{"mnuProbeTools(1)", kBomWizardProbes, "Tarnwick"}}) {
    QAction* entry = w.MainBars().EntryAction(c.entry);
    ASSERT_NE(entry, nullptr) << c.entry;
    entry->trigger();
    QPointer<BomWizardWindow> wizard = BwqShown(w);
    ASSERT_NE(wizard, nullptr) << c.entry;
    ASSERT_EQ(wizard->Wizard().WizardType(), c.type);
    EXPECT_EQ(wizard->windowTitle().toStdString(), c.caption);
    EXPECT_TRUE(wizard->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// "Probe Import Wizard" over a BOM window sets the probes type before the board: the BOM
// window's board parts are not loaded again and its view is not turned back to the board parts.
TEST_F(BomWizardQtTest, ProbeImportSetsTheTypeBeforeTheBoard) {
  auto product = CurrentSession().System().Products().Add("PROD", "PROD|");
  auto board = product->CircuitBoards().Add("B1", "");
  auto part = board->Parts()->Add("R1");
  part->SetPartType("RES");
  part->SetValue("10K");
  MainForm w;
  w.resize(1000, 700);
  w.show();
  CurrentSession().SetCurrentBoard(board);
  w.MainBars().EntryAction("mnuBoardTools(0)")->trigger();
  BomWizardWindow* wizard = BwqShown(w);
  ASSERT_NE(wizard, nullptr);
  ASSERT_EQ(wizard->Wizard().CircuitBoard(0), board);
  BwqChooseView(*wizard, "Extracted BOM Items");
  ASSERT_EQ(wizard->Wizard().View(), 1);

  w.MainBars().EntryAction("mnuProbeTools(1)")->trigger();
  ASSERT_EQ(BwqShown(w), wizard);
  EXPECT_EQ(wizard->Wizard().WizardType(), kBomWizardProbes);
  EXPECT_EQ(wizard->Wizard().CircuitBoard(0), board);
  EXPECT_EQ(wizard->Wizard().View(), 1);
}

// Ctrl keys in the wizard go to the main board view's own keys: Ctrl+Right pans it, Ctrl+PageUp
// zooms it, and Ctrl+F, the main window's "Fit In Window", is not run from the wizard.
TEST_F(BomWizardQtTest, CtrlKeysMoveTheMainBoardViewOnly) {
  const auto cad = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(cad)) GTEST_SKIP() << "sample files not found";
  MainForm w;
  w.resize(1000, 700);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, cad));
  w.MainBars().EntryAction("mnuBoardTools(0)")->trigger();
  BomWizardWindow* wizard = BwqShown(w);
  ASSERT_NE(wizard, nullptr);
  ASSERT_TRUE(wizard->passKeyToView);  // set by the program when it made the window
  auto send = [wizard](Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(wizard, &press);
  };
  const float x = w.Views().Quorvex1().CenterX();
  send(Qt::Key_Right);
  EXPECT_NE(w.Views().Quorvex1().CenterX(), x);
  const float fitted = w.Views().Quorvex1().ViewPortZoom();
  send(Qt::Key_PageUp);
  const float zoomed = w.Views().Quorvex1().ViewPortZoom();
  EXPECT_NE(zoomed, fitted);
  send(Qt::Key_F);
  EXPECT_EQ(w.Views().Quorvex1().ViewPortZoom(), zoomed);
}

// The main window's display units changed while "Probe Import Wizard" is open: the probe grid's
// X and Y captions name the new units (the main window's refresh of its visible windows).
TEST_F(BomWizardQtTest, ProbeGridCaptionsFollowTheDisplayUnits) {
  auto product = CurrentSession().System().Products().Add("PROD", "PROD|");
  auto board = product->CircuitBoards().Add("B1", "");
  CurrentSession().SetCurrentBoard(board);
  Program().tables.gDisplayUnits = 0;
  MainForm w;
  w.resize(1000, 700);
  w.show();
  w.MainBars().EntryAction("mnuProbeTools(1)")->trigger();
  BomWizardWindow* wizard = BwqShown(w);
  ASSERT_NE(wizard, nullptr);
  auto* probes = wizard->findChild<QTableView*>("dbgProbes");
  ASSERT_TRUE(probes && probes->isVisible());
  const QString inches = probes->model()->headerData(2, Qt::Horizontal).toString();
  w.Views().Quorvex_ChangedDisplayUnits(0, 3);
  const QString millimetres = probes->model()->headerData(2, Qt::Horizontal).toString();
  EXPECT_NE(millimetres, inches);
  EXPECT_TRUE(millimetres.startsWith("X")) << millimetres.toStdString();
  EXPECT_TRUE(probes->model()->headerData(3, Qt::Horizontal).toString().startsWith("Y"));
  w.Views().Quorvex_ChangedDisplayUnits(0, 0);
  EXPECT_EQ(probes->model()->headerData(2, Qt::Horizontal).toString(), inches);
}

// "Search For String" in the compare searches each BOM with its own parser: the part and value
// columns of the two files lie the other way round.
TEST_F(BomWizardQtTest, CompareSearchReadsEachSourceWithItsOwnParser) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardCompare);
  const char* const texts[] = {"R1,10K\nR2,1K\n", "10K,R1\n1K,R2\n"};
  for (int s = 0; s < 2; ++s) {
    window.Wizard().SelectSource(s);
    window.LoadAndShowSource(WriteFile("own" + std::to_string(s) + ".csv", texts[s]));
    window.Wizard().SetDelimiterIndex(2);
    auto& fields = window.Wizard().MutableParsers()[1].Fields;
    fields[s].FieldCode = 1;
    fields[1 - s].FieldCode = 3;
  }
  BwqChooseView(window, "Search For String");
  auto* search = window.findChild<QLineEdit*>("txtSearch");
  ASSERT_TRUE(search && search->isVisible());
  QTest::keyClicks(search, "10K");
  QTest::keyClick(search, Qt::Key_Return);
  auto* parts = window.findChild<QTableView*>("DBGrid1");
  ASSERT_EQ(parts->model()->rowCount(), 1);
  EXPECT_EQ(parts->model()->index(0, 0).data().toString().toStdString(), "R1");  // found in both
  EXPECT_EQ(parts->model()->index(0, 2).data().toString().toStdString(), "10K\r\n10K");
}

// "Source 1" shows the current view again, and the parse that needs shows its progress and
// "Running BOM Parse" as a Run does.
TEST_F(BomWizardQtTest, SwitchingSourcesShowsTheProgressOfItsParse) {
  BomWizardWindow window;
  BwqLoadTwoBoms(window,
                 {WriteFile("switch0.csv", BwqBomText(300, "1K")), WriteFile("switch1.csv", BwqBomText(300, "2K"))});
  BwqChooseView(window, "CB To BOM Value Changes");
  ASSERT_TRUE(window.Wizard().Parsed(0) && window.Wizard().Parsed(1));
  window.Wizard().SetDelimiterIndex(2);  // source 2 is to be read again
  ASSERT_FALSE(window.Wizard().Parsed(1));

  BomRunWatch watch;
  window.findChild<QRadioButton*>("optSource0")->click();
  EXPECT_EQ(window.Wizard().Source(), 0);
  EXPECT_TRUE(window.Wizard().Parsed(1));
  EXPECT_EQ(watch.Seen(), std::set<std::string>{"Running BOM Parse"});
  EXPECT_FALSE(window.findChild<QProgressBar*>("ProgressBar1")->isVisible());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// "&Run" shows its message only for a failure or repeated parts. A run that finds nothing says
// nothing; a failed run keeps the items it made in "Extracted BOM Items" but writes no count, so
// the status bar's "BOM Items: " reads 0 when the source view next shows the counts.
TEST_F(BomWizardQtTest, ARunSaysNothingWhenEmptyAndAFailedRunWritesNoCount) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  auto* run = window.findChild<QPushButton*>("cmdRun");
  auto* entries = window.statusBar()->findChild<QLabel*>("sbBOMEntries");
  ASSERT_TRUE(run && entries);
  window.LoadAndShowSource(WriteFile("plain.txt", "R1 10K\nR2 22K\n"));
  messages->ClearShown();
  run->click();  // no column has a field
  EXPECT_TRUE(messages->Shown().empty()) << messages->Last().text;
  EXPECT_EQ(entries->text().toStdString(), "BOM Items: 0");

  std::string list;
  for (int i = 0; i < 101; ++i) list += "R1-R1000,";  // 101 series of 1,000 parts
  window.LoadAndShowSource(WriteFile("long.txt", "C1\n" + list + "\nC2\n"));
  window.Wizard().MutableParsers()[0].Fields = {{false, false, 1, 1, 2000, 0}};
  messages->ClearShown();
  run->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown().front().text, "Error parsing file: 7");
  auto* parts = window.findChild<QTableView*>("DBGrid1");
  ASSERT_EQ(parts->model()->rowCount(), 1);
  EXPECT_EQ(parts->model()->index(0, 0).data().toString().toStdString(), "C1");
  window.findChild<QCheckBox*>("chkSourceView0")->click();  // "&Text": the counts shown again
  EXPECT_EQ(entries->text().toStdString(), "BOM Items: 0");
}

// A search over a line whose part list is too long ends at that line with the run's message
// instead of leaving the window through the search box.
TEST_F(BomWizardQtTest, AnOverlongPartListEndsTheSearchAtItsLine) {
  std::string list;
  for (int i = 0; i < 101; ++i) list += "R1-R1000,";  // 101 series of 1,000 parts
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  window.LoadAndShowSource(WriteFile("long.txt", "C1 X\n" + list + "\nC2 X\n"));
  window.Wizard().MutableParsers()[0].Fields = {{false, false, 1, 1, 2000, 0}};
  BwqChooseView(window, "Search For String");
  auto* search = window.findChild<QLineEdit*>("txtSearch");
  ASSERT_TRUE(search && search->isVisible());
  messages->ClearShown();
  QTest::keyClicks(search, "X");
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().front().text, "Error parsing file: 7");
  EXPECT_EQ(window.Wizard().View(), 41);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The source grid: column widths by its font's twips per character, Ctrl+Alt widening a chosen
// range of rows, the navigation buttons moving the row and taking the focus, and a right click on
// a fixed-column grid column that shows no field opening no popup.
TEST_F(BomWizardQtTest, SourceGridWidthsSelectionNavigationAndItsPopup) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  std::string text = "R1,abc," + std::string(200, 'x') + ",\n";
  for (int i = 2; i <= 5; ++i) text += "R" + std::to_string(i) + ",10K,y,\n";
  window.LoadAndShowSource(WriteFile("grid.csv", text));
  auto* grid = window.findChild<QTableView*>("dbgSource");
  ASSERT_NE(grid, nullptr);
  grid->setFont(QFont("Courier New"));
  auto* delimiter = window.findChild<QComboBox*>("cmbDelimiter");
  delimiter->setCurrentIndex(delimiter->findText("Comma"));
  ASSERT_TRUE(grid->isVisible());
  ASSERT_EQ(grid->model()->columnCount(), 4);
  // Courier New: 95 twips a character at 15 twips a pixel; 3 x 95 raised to 400, 200 x 95 held
  // to 10000, an empty column 1000.
  EXPECT_EQ(grid->columnWidth(1), 27);
  EXPECT_EQ(grid->columnWidth(2), 667);
  EXPECT_EQ(grid->columnWidth(3), 67);
  // Any other font: every filled column at the least width.
  grid->setFont(QFont("DejaVu Sans"));
  delimiter->setCurrentIndex(delimiter->findText("Space"));
  delimiter->setCurrentIndex(delimiter->findText("Comma"));
  EXPECT_EQ(grid->columnWidth(2), 27);

  // Ctrl+Alt with rows 0 and 3 chosen chooses 0 to 3.
  grid->selectRow(0);
  const QPoint row3 = grid->visualRect(grid->model()->index(3, 0)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, row3);
  EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 4);

  // The navigation buttons: the last row, one up, and the grid has the focus.
  window.findChild<QPushButton*>("cmdNavigateSource3")->setFocus();
  window.findChild<QPushButton*>("cmdNavigateSource3")->click();
  EXPECT_EQ(grid->currentIndex().row(), 4);
  window.findChild<QPushButton*>("cmdNavigateSource1")->click();
  EXPECT_EQ(grid->currentIndex().row(), 3);
  EXPECT_EQ(window.focusWidget(), grid);

  // Fixed columns: a column with a field opens the popup, one without opens nothing.
  delimiter->setCurrentIndex(delimiter->findText("Columns"));
  window.Wizard().MutableParsers()[0].Fields = {{false, false, 1, 3, 6, 0}};
  window.findChild<QCheckBox*>("chkSourceView1")->click();
  ASSERT_TRUE(grid->isVisible());
  ASSERT_GE(grid->model()->columnCount(), 2);
  messages->ClearShown();
  const QPoint noField = grid->visualRect(grid->model()->index(0, 0)).center();
  Q_EMIT grid->customContextMenuRequested(noField);
  EXPECT_TRUE(messages->Shown().empty());
  messages->QueueCancel();
  const QPoint field = grid->visualRect(grid->model()->index(0, 1)).center();
  Q_EMIT grid->customContextMenuRequested(field);
  EXPECT_FALSE(messages->Shown().empty());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The free delimiter text cuts the grid at Enter alone (or when the box loses the focus); Enter
// with Ctrl or Shift does nothing.
TEST_F(BomWizardQtTest, TheDelimiterTextTakesEffectAtAPlainEnter) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  window.LoadAndShowSource(WriteFile("semi.txt", "R1;10K;RES\nR2;22K;RES\n"));
  auto* delimiter = window.findChild<QComboBox*>("cmbDelimiter");
  delimiter->setCurrentIndex(delimiter->findText("String"));
  auto* grid = window.findChild<QTableView*>("dbgSource");
  ASSERT_TRUE(grid->isVisible());
  const int before = grid->model()->columnCount();
  auto* box = window.findChild<QLineEdit*>("txtDelimiter");
  box->setFocus();
  QTest::keyClicks(box, ";");
  for (const Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                           Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    QTest::keyClick(box, Qt::Key_Return, held);
    EXPECT_EQ(grid->model()->columnCount(), before);
  }
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(grid->model()->columnCount(), 3);
}

// Every press on a source grid cell picks its row and its field; moving the current cell by keys
// only takes its column.
TEST_F(BomWizardQtTest, APressOnTheSourceGridPicksTheRowTheKeysOnlyTheColumn) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  window.LoadAndShowSource(WriteFile("cols.txt", "R1  10K  RES\nR2  22K  RES\nR3  33K  RES\n"));
  window.Wizard().MutableParsers()[0].Fields = {{false, false, 1, 1, 5, 0}, {false, false, 3, 5, 10, 0}};
  window.findChild<QCheckBox*>("chkSourceView1")->click();
  auto* grid = window.findChild<QTableView*>("dbgSource");
  ASSERT_TRUE(grid->isVisible());
  ASSERT_GE(grid->model()->rowCount(), 3);
  ASSERT_GE(grid->model()->columnCount(), 2);
  const int valueColumn = window.Wizard().Parsers()[0].Fields[1].GridCol;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                    grid->visualRect(grid->model()->index(2, valueColumn)).center());
  EXPECT_EQ(window.Wizard().SelectedSourceRow(), 2);
  EXPECT_EQ(window.Wizard().SelectedGridColumn(), valueColumn);
  EXPECT_EQ(window.Wizard().SelectedField(), 1);
  // The current cell moved without a press: the row and the field stay.
  grid->setCurrentIndex(grid->model()->index(0, window.Wizard().Parsers()[0].Fields[0].GridCol));
  EXPECT_EQ(window.Wizard().SelectedGridColumn(), window.Wizard().Parsers()[0].Fields[0].GridCol);
  EXPECT_EQ(window.Wizard().SelectedSourceRow(), 2);
  EXPECT_EQ(window.Wizard().SelectedField(), 1);
}

// Text typed into the delimiter box and saved from the File menu without Enter: every ItemSep
// line carries the box's text.
TEST_F(BomWizardQtTest, SaveParserWritesTheDelimiterBoxAsTyped) {
  BomWizardWindow window;
  window.show();
  window.SetWizardType(kBomWizardBom);
  auto* box = window.findChild<QLineEdit*>("txtDelimiter");
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClicks(box, ";;");
  const std::string path = (dir / "userdata" / "Parsers" / "typed.bpf").string();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  messages->QueueText(path);
  window.findChild<QAction*>("mnuFile(5)")->trigger();
  const std::string written = ReadFile(path);
  ASSERT_FALSE(written.empty());
  size_t count = 0;
  for (size_t at = written.find("<ItemSep>;;</ItemSep>\r\n"); at != std::string::npos;
       at = written.find("<ItemSep>;;</ItemSep>\r\n", at + 1))
    ++count;
  EXPECT_EQ(count, 2u);
}

// The caption of a pop-up row as the last pop-up showed it.
std::string BwqPopupCaption(const platform::ShownPrompt& popup, const std::string& key) {
  for (const platform::Command& c : popup.menuRows)
    if (c.key == key) return c.caption;
  return {};
}

// Loading a file is a selection change of the view: the previous file's columns are gone, the
// ruler is drawn for the caret, and "Show Tabs" is turned off whatever the load gives.
TEST_F(BomWizardQtTest, LoadingAFileDropsTheColumnsSelectedInThePreviousOne) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.LoadAndShowSource(WriteFile("a.txt", "R1  10K  RES\n"));
  auto* text = window.findChild<QPlainTextEdit*>("rtfPreview0");
  ASSERT_NE(text, nullptr);
  QTextCursor cursor = text->textCursor();
  cursor.setPosition(4);
  cursor.setPosition(9, QTextCursor::KeepAnchor);
  text->setTextCursor(cursor);
  ASSERT_EQ(window.Wizard().RulerSelStart(), 5);
  ASSERT_EQ(window.Wizard().RulerSelEnd(), 10);
  window.LoadAndShowSource(WriteFile("b.txt", "C1  1u   CAP\n"));
  EXPECT_EQ(window.Wizard().RulerSelStart(), 1);
  EXPECT_EQ(window.Wizard().RulerSelEnd(), 1);
  EXPECT_EQ(window.findChild<QLineEdit*>("txtRuler")->text().toStdString(), gfBomRulerSelectionText(1, 1));
  // "Add Field" > "Value" has no usable selection now: it asks for the columns (Cancel).
  messages->ClearShown();
  messages->QueuePopup({"Add Field", "Value"});
  messages->QueueCancel();
  window.findChild<QAction*>("EditParser")->trigger();
  ASSERT_GE(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[1].text, "Enter the start column!");
  EXPECT_EQ(messages->Shown()[1].title, "Add Val Field");
  EXPECT_EQ(window.Wizard().Parsers()[0].Fields.size(), 1u);
  EXPECT_EQ(window.Wizard().Parsers()[0].Fields[0].FieldCode, 0);

  auto* tabs = window.findChild<QCheckBox*>("chkShowTabs");
  tabs->click();
  ASSERT_TRUE(tabs->isChecked());
  window.LoadAndShowSource((dir / "missing.txt").string());
  EXPECT_FALSE(tabs->isChecked());
  EXPECT_EQ(window.Wizard().SourceText(0), "C1  1u   CAP\n");
}

// A click on the ruler selects one column (start = end); a drag selects the columns it covers.
TEST_F(BomWizardQtTest, AClickOnTheRulerSelectsItsColumn) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.LoadAndShowSource(WriteFile("a.txt", "R1  10K  RES\n"));
  auto* ruler = window.findChild<QLineEdit*>("txtRuler");
  ASSERT_NE(ruler, nullptr);
  ruler->setSelection(9, 3);
  EXPECT_EQ(window.Wizard().RulerSelStart(), 10);
  EXPECT_EQ(window.Wizard().RulerSelEnd(), 13);
  ruler->setCursorPosition(4);
  EXPECT_EQ(window.Wizard().RulerSelStart(), 5);
  EXPECT_EQ(window.Wizard().RulerSelEnd(), 5);
  EXPECT_EQ(ruler->text().toStdString(), gfBomRulerSelectionText(5, 5));
  EXPECT_EQ(ruler->text().mid(4, 1).toStdString(), "|");
}

// Field commands of the delimited parser only redraw the captions: a shifted cell stays where
// the user put it, and the run reads it there.
TEST_F(BomWizardQtTest, ASetFieldTypeKeepsTheShiftedCellsOfTheGrid) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.LoadAndShowSource(WriteFile("s.csv", "R1,10K\nR2,22K\n"));
  auto* delimiter = window.findChild<QComboBox*>("cmbDelimiter");
  delimiter->setCurrentIndex(delimiter->findText("Comma"));
  QTableView* grid = window.SourceGrid().View();
  ASSERT_TRUE(grid->isVisible());
  const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
  messages->QueuePopup({"Shift Cell", "Right"});
  Q_EMIT grid->customContextMenuRequested(cell);
  ASSERT_EQ(window.Wizard().SourceGrid()[0][1], "R1");
  auto* header = grid->horizontalHeader();
  messages->QueuePopup({"Set Field Type", "Part"});
  Q_EMIT header->customContextMenuRequested(QPoint(header->sectionViewportPosition(1) + 5, 5));
  EXPECT_EQ(window.Wizard().Parsers()[1].Fields[1].FieldCode, 1);
  EXPECT_EQ(window.Wizard().SourceGrid()[0][1], "R1");
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString().toStdString(), "R1");
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "P#-P#,P#");
  window.findChild<QPushButton*>("cmdRun")->click();
  ASSERT_GE(window.Wizard().BOMItems(0).Items.size(), 1u);
  EXPECT_EQ(window.Wizard().BOMItems(0).Items[0].Part, "R1");
}

// "&Run" over a one-line probe source at (0, 0) extracts no probe: the status, the count label
// and the probe grid say 0; at (0, 0.5) they say 1.
TEST_F(BomWizardQtTest, ARunOfOneProbeAtTheOriginShowsNoProbe) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardProbes);
  const struct {
    const char* line;
    const char* count;
    int rows;
  } cases[] = {{"1,P1,0,0,top,GND", "0", 0}, {"1,P1,0,0.5,top,GND", "1", 1}};
  for (const auto& c : cases) {
    window.LoadAndShowSource(WriteFile("one.csv", std::string(c.line) + "\n"));
    auto* delimiter = window.findChild<QComboBox*>("cmbDelimiter");
    delimiter->setCurrentIndex(delimiter->findText("Comma"));
    for (int i = 0; i < 6; ++i) window.Wizard().MutableParsers()[1].Fields[static_cast<size_t>(i)].FieldCode = i + 1;
    window.findChild<QPushButton*>("cmdRun")->click();
    EXPECT_EQ(window.statusBar()->findChild<QLabel*>("sbBOMEntries")->text().toStdString(),
              std::string("Probe Count: ") + c.count)
        << c.line;
    EXPECT_EQ(window.findChild<QLabel*>("lblCount")->text().toStdString(), c.count) << c.line;
    EXPECT_EQ(window.findChild<QTableView*>("dbgProbes")->model()->rowCount(), c.rows) << c.line;
  }
}

// "&Parser Fields" of "&Edit" shows the menu as the last pop-up prepared it.
TEST_F(BomWizardQtTest, TheEditMenusParserFieldsShowsTheLastPreparedState) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.LoadAndShowSource(WriteFile("a.txt", "R1  10K  RES\n"));
  window.Wizard().MutableParsers()[0].Fields = {{false, false, 3, 5, 10, 0}};
  // A right click on the marker line over the value field prepares its menu (dismissed).
  window.Wizard().MarkerLineClick(7);
  messages->ClearShown();
  window.ShowFieldPopup();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(BwqPopupCaption(messages->Last(), "AddFields"), "Change Val Field");
  // The selection moves off the field; the Edit menu's item still shows the prepared state.
  window.Wizard().SetSelectedField(-1);
  window.findChild<QAction*>("EditParser")->trigger();
  EXPECT_EQ(BwqPopupCaption(messages->Last(), "AddFields"), "Change Val Field");
  EXPECT_EQ(BwqPopupCaption(messages->Last(), "DeleteField"), "Delete Field: Val");
}

// The main window's pointer changes, in order.
class BwqPointer final : public MainWindowServices {
 public:
  void SetWaitCursor(bool wait) override { waits.push_back(wait); }
  std::vector<bool> waits;
};

std::shared_ptr<qsb::CircuitBoard> BwqBoard(const std::string& name,
                                             std::initializer_list<std::pair<const char*, const char*>> parts) {
  auto product = CurrentSession().System().Products().Add(name, name + "|");
  auto board = product->CircuitBoards().Add(name, "");
  for (const auto& [part, type] : parts) board->Parts()->Add(part)->SetPartType(type);
  return board;
}

// "Parts" > "Merge" > "Match Filter Part Names From 1 to 2": without the "Part Name" filter no
// record changes, but the second source is marked unsaved; with it, a part of the second board
// that pairs only through the filter takes the first board's name (and, typed "OTHER", its type);
// equal names stay alone. "Merge" with source 2 current drops the new names again.
TEST_F(BomWizardQtTest, MatchFilterPartNamesFromTheMergeMenu) {
  auto pointer = std::make_shared<BwqPointer>();
  Program().mainWindow = pointer;
  auto first = BwqBoard("ONE", {{"U1", "DIODE"}, {"R1", "RES"}, {"C1", "CAP"}});
  auto second = BwqBoard("TWO", {{"U1A", "OTHER"}, {"R1", "OTHER"}, {"C1B", "DIODE"}});
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardCompare);
  window.SetCircuitBoard(0, first);
  window.SetCircuitBoard(1, second);
  auto* fromOneToTwo = window.findChild<QAction*>("mnuMerge(0)");
  ASSERT_NE(fromOneToTwo, nullptr);
  EXPECT_EQ(fromOneToTwo->text().toStdString(), "Match Filter Part Names From 1 to 2");
  auto names = [&](int32_t source) {
    std::vector<std::string> texts;
    for (const PartRecord& r : window.Wizard().BoardParts(source).Items)
      texts.push_back(r.Part + ">" + r.NewName + ":" + r.PartType);
    return texts;
  };
  const std::vector<std::string> unchanged = {"U1A>:OTHER", "R1>:OTHER", "C1B>:DIODE"};
  ASSERT_EQ(names(1), unchanged);

  MatchFilters()[0].enabled = false;
  ASSERT_TRUE(window.Wizard().Saved(1));
  pointer->waits.clear();
  fromOneToTwo->trigger();
  EXPECT_EQ(names(1), unchanged);
  EXPECT_FALSE(window.Wizard().Saved(1));
  EXPECT_EQ(pointer->waits, (std::vector<bool>{true, false}));

  auto& filter = MatchFilters()[0];
  filter.enabled = true;
  filter.defs = {MatchDef{"", "", "", "?"}};  // a name pairs with itself and one more character
  fromOneToTwo->trigger();
  EXPECT_EQ(names(1), (std::vector<std::string>{"U1A>U1:DIODE", "R1>:OTHER", "C1B>C1:DIODE"}));
  EXPECT_EQ(names(0), (std::vector<std::string>{"U1>:DIODE", "R1>:RES", "C1>:CAP"}));

  // From 2 to 1: the filter pairs either way round; typed parts keep their types.
  window.findChild<QAction*>("mnuMerge(1)")->trigger();
  EXPECT_EQ(names(0), (std::vector<std::string>{"U1>U1A:DIODE", "R1>:RES", "C1>C1B:CAP"}));
  EXPECT_FALSE(window.Wizard().Saved(0));

  window.findChild<QRadioButton*>("optSource1")->click();
  ASSERT_EQ(window.Wizard().Source(), 1);
  window.Wizard().MergeCommand();
  EXPECT_EQ(names(1), unchanged);
  filter.enabled = false;
  filter.defs.clear();
  Program().mainWindow.reset();
}

// The probe grid: "X" and "Y" in the display units, "Side" by its side name; the current row's
// number in lblRow; the bottom row's frame "Action".
TEST_F(BomWizardQtTest, ProbeGridShowsItsCurrentRowAndTheActionFrameItsTitle) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  EXPECT_EQ(window.findChild<QGroupBox*>("framAction")->title().toStdString(), "Action");
  window.SetWizardType(kBomWizardProbes);
  std::string text;
  for (int i = 1; i <= 6; ++i) text += std::to_string(i) + ",P" + std::to_string(i) + "," + std::to_string(i) + ",1,top,GND\n";
  window.LoadAndShowSource(WriteFile("probes.csv", text));
  window.Wizard().SetDelimiterIndex(2);
  for (int i = 0; i < 6; ++i) window.Wizard().MutableParsers()[1].Fields[static_cast<size_t>(i)].FieldCode = i + 1;
  window.findChild<QPushButton*>("cmdRun")->click();
  auto* probes = window.findChild<QTableView*>("dbgProbes");
  ASSERT_NE(probes, nullptr);
  ASSERT_EQ(probes->model()->rowCount(), 6);
  EXPECT_EQ(probes->model()->index(0, 4).data().toString().toStdString(), "Top");
  auto* row = window.findChild<QLabel*>("lblRow");
  ASSERT_NE(row, nullptr);
  probes->setFocus();
  probes->setCurrentIndex(probes->model()->index(4, 1));
  EXPECT_EQ(row->text().toStdString(), "5");
  // The navigation button ">" moves the current row on: lblRow follows.
  window.findChild<QPushButton*>("cmdNavigate(2)")->click();
  EXPECT_EQ(row->text().toStdString(), "6");
}

// Placement rows: "X", "Y" and "Rot" show the row's numbers also where the file gave none.
TEST_F(BomWizardQtTest, PlacementGridShowsCoordinatesAndRotationOfEveryRow) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardPickAndPlace);
  window.LoadAndShowSource(WriteFile("p.csv", "R1,1.5,2.5,90,bottom\nR2,,,,top\n"));
  window.Wizard().SetDelimiterIndex(2);
  const int32_t codes[] = {1, 4, 5, 7, 6};
  for (size_t i = 0; i < 5; ++i) window.Wizard().MutableParsers()[1].Fields[i].FieldCode = codes[i];
  window.findChild<QPushButton*>("cmdRun")->click();
  auto* grid = window.findChild<QTableView*>("dbgPickAndPlace");
  ASSERT_EQ(grid->model()->rowCount(), 2);
  ASSERT_FALSE(window.Wizard().PickPlace()[1].HasXY);
  ASSERT_FALSE(window.Wizard().PickPlace()[1].HasRotation);
  auto cell = [&](int r, int c) { return grid->model()->index(r, c).data().toString().toStdString(); };
  EXPECT_EQ(cell(0, 3), "1.5");
  EXPECT_EQ(cell(0, 5), "Bottom");
  EXPECT_EQ(cell(0, 6), "90");
  EXPECT_EQ(cell(1, 3), "0");
  EXPECT_EQ(cell(1, 4), "0");
  EXPECT_EQ(cell(1, 5), "Top");
  EXPECT_EQ(cell(1, 6), "0");
}

// Typed into the NO-STUFF box and stored by Alt+S with the caret still in it: the store takes the
// typed text (the part whose device is that text is marked not installed).
TEST_F(BomWizardQtTest, TheStoreTakesTheNoStuffTextAsTyped) {
  auto board = BwqBoard("NS", {{"R1", "RES"}, {"R2", "RES"}});
  for (const char* name : {"R1", "R2"}) board->Parts()->LookUp(name)->PinAdd("1", 0, 0, qsb::qviSides::qvTop);
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  window.SetCircuitBoard(0, board);
  window.LoadAndShowSource(WriteFile("ns.csv", "R1,10K,DNF\nR2,1K,RC0603\n"));
  window.Wizard().SetDelimiterIndex(2);
  auto& fields = window.Wizard().MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  fields[2].FieldCode = 8;  // the device
  window.findChild<QPushButton*>("cmdRun")->click();
  window.findChild<QPushButton*>("cmdMerge")->click();
  ASSERT_EQ(window.Wizard().BOMItems(0).Count(), 2);
  EXPECT_EQ(window.Wizard().BOMItems(0).Items.at(0).Device, "DNF");
  ASSERT_EQ(window.Wizard().BoardParts(0).Items.at(0).Device, "DNF");
  window.Wizard().SelectVersionChoice(1, false);
  window.Wizard().SelectNonPopChoice(3, false);  // "Set NO-STUFF Part Numbers As Non-Pop"
  auto* box = window.findChild<QLineEdit*>("txtNoStuff");
  ASSERT_NE(box, nullptr);
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "DNF");
  messages->QueueText("V1");  // "Create New Version"
  ASSERT_TRUE(box->hasFocus());
  ASSERT_TRUE(window.findChild<QPushButton*>("cmdSave")->isEnabled());
  QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
  QTest::qWait(300);  // a button's shortcut clicks it after its press shows
  ASSERT_EQ(board->VersionCount(), 1);
  EXPECT_TRUE(board->Parts()->LookUp("R1")->NotInstalled("V1"));
  EXPECT_FALSE(board->Parts()->LookUp("R2")->NotInstalled("V1"));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A heading click chooses the column of the source grid or the parts grid.
void BwqClickHeading(QTableView* grid, int column) {
  QHeaderView* header = grid->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

void BwqClickRow(QTableView* grid, int row) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                    grid->visualRect(grid->model()->index(row, 0)).center());
}

std::vector<std::string> BwqSourceColumn(BomWizardWindow& window, size_t column) {
  std::vector<std::string> cells;
  for (const auto& row : window.Wizard().SourceGrid()) cells.push_back(column < row.size() ? row[column] : "?");
  return cells;
}

QMenu* BwqSubmenu(QMenuBar* bar, const QString& menu, const QString& sub) {
  for (QAction* a : bar->actions()) {
    if (!a->menu() || a->text() != menu) continue;
    for (QAction* b : a->menu()->actions())
      if (b->menu() && b->text() == sub) return b->menu();
  }
  return nullptr;
}

TEST_F(BomWizardQtTest, EditShiftsTakeTheColumnsChosenByTheirHeadingsAndKeepTheRows) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.LoadAndShowSource(WriteFile("shift.csv", "A,x\nB,y\nC,z\n"));
  auto* delimiter = window.findChild<QComboBox*>("cmbDelimiter");
  delimiter->setCurrentIndex(delimiter->findText("Comma"));
  QTableView* grid = window.SourceGrid().View();
  ASSERT_TRUE(grid->isVisible());
  ASSERT_EQ(window.Wizard().SourceGrid().size(), 3u);

  // "&Edit" > "Shift Selected Columns" > "Up"/"Down", "Shift Selected Rows" > "Right"/"Left";
  // the cell shift is on the grid's own popup only.
  QMenu* columns = BwqSubmenu(window.menuBar(), "&Edit", "Shift Selected Columns");
  QMenu* rows = BwqSubmenu(window.menuBar(), "&Edit", "Shift Selected Rows");
  ASSERT_NE(columns, nullptr);
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(columns->actions().size(), 2);
  EXPECT_EQ(columns->actions()[0]->text().toStdString(), "Up");
  EXPECT_EQ(columns->actions()[1]->text().toStdString(), "Down");
  ASSERT_EQ(rows->actions().size(), 2);
  EXPECT_EQ(rows->actions()[0]->text().toStdString(), "Right");
  EXPECT_EQ(rows->actions()[1]->text().toStdString(), "Left");
  EXPECT_EQ(window.findChild<QAction*>("mnuShiftCell(0)"), nullptr);
  EXPECT_EQ(window.findChild<QAction*>("mnuShiftCell(1)"), nullptr);

  // A row click chooses no column: "Up" changes nothing.
  BwqClickRow(grid, 1);
  columns->actions()[0]->trigger();
  EXPECT_EQ(BwqSourceColumn(window, 0), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(BwqSourceColumn(window, 1), (std::vector<std::string>{"x", "y", "z"}));

  // The first column's heading, then "Up": A, B, C becomes B, C, C; the other column stays.
  BwqClickHeading(grid, 0);
  EXPECT_EQ(grid->selectionModel()->selectedColumns().size(), 1);
  columns->actions()[0]->trigger();
  EXPECT_EQ(BwqSourceColumn(window, 0), (std::vector<std::string>{"B", "C", "C"}));
  EXPECT_EQ(BwqSourceColumn(window, 1), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, 0)).toString().toStdString(), "B");

  // "Shift Selected Rows" > "Right" on row 1: its last cell holds text, so a column is added;
  // the row stays selected and current.
  BwqClickRow(grid, 1);
  rows->actions()[0]->trigger();
  ASSERT_EQ(grid->model()->columnCount(), 3);
  EXPECT_EQ(window.Wizard().SourceGrid()[1], (std::vector<std::string>{"", "C", "y"}));
  const auto chosen = grid->selectionModel()->selectedRows();
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.front().row(), 1);
  EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(BomWizardQtTest, PartsGridColumnScanTakesTheColumnChosenByItsHeading) {
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.LoadAndShowSource(WriteFile("bom.csv", "R1,10K\nR2,22K\nR3,4K7\n"));
  auto* delimiter = window.findChild<QComboBox*>("cmbDelimiter");
  delimiter->setCurrentIndex(delimiter->findText("Comma"));
  auto& fields = window.Wizard().MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  window.findChild<QPushButton*>("cmdRun")->click();
  ASSERT_EQ(window.Wizard().BOMItems(0).Count(), 3);
  ASSERT_EQ(window.Wizard().View(), 1);
  QTableView* parts = window.PartsGrid().View();
  auto* scan = window.findChild<QAction*>("mnuEditParts(3)");
  ASSERT_NE(scan, nullptr);

  // A row click chooses no column: "No Field Selected".
  BwqClickRow(parts, 0);
  messages->ClearShown();
  scan->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text, "No Field Selected");

  // The "Value" heading chooses its column: the scan runs without the message.
  BwqClickHeading(parts, 2);
  messages->ClearShown();
  scan->trigger();
  for (const auto& shown : messages->Shown()) EXPECT_NE(shown.text, "No Field Selected");

  // "&Delete Record" of the "&Data View" popup takes the current row, not the row under the pointer.
  BwqClickRow(parts, 0);
  messages->QueuePopup({"&Delete Record"});
  Q_EMIT parts->customContextMenuRequested(parts->visualRect(parts->model()->index(2, 0)).center());
  ASSERT_EQ(window.Wizard().BOMItems(0).Items.size(), 2u);
  EXPECT_EQ(window.Wizard().BOMItems(0).Items[0].Part, "R2");
  EXPECT_EQ(window.Wizard().BOMItems(0).Items[1].Part, "R3");

  // "&Find" of the popup opens the grid find window even when "Search Source" chose the text view.
  window.findChild<QCheckBox*>("chkSourceView0")->click();
  ASSERT_TRUE(window.findChild<QPlainTextEdit*>("rtfPreview0")->isVisible());
  window.findChild<QAction*>("mnuFind(1)")->trigger();
  ASSERT_NE(window.TextFindDialogWindow(), nullptr);
  window.TextFindDialogWindow()->hide();
  messages->QueuePopup({"&Find"});
  Q_EMIT parts->customContextMenuRequested(parts->visualRect(parts->model()->index(0, 0)).center());
  ASSERT_NE(window.FindDialogWindow(), nullptr);
  EXPECT_TRUE(window.FindDialogWindow()->isVisible());
  EXPECT_FALSE(window.TextFindDialogWindow()->isVisible());
  EXPECT_EQ(window.Wizard().FindTargetGrid(), 1);
}

// A report file that does not open: the open's own message, "Error opening file: ", and no file;
// the comparison report then parses neither source.
TEST_F(BomWizardQtTest, AReportFileThatDoesNotOpenSaysErrorOpeningFile) {
  BomWizardWindow window;
  BwqLoadTwoBoms(window, {WriteFile("open0.csv", BwqBomText(3, "1K")), WriteFile("open1.csv", BwqBomText(3, "2K"))});
  ASSERT_FALSE(window.Wizard().Parsed(0) || window.Wizard().Parsed(1));
  const std::string blocker = WriteFile("blocker.txt", "x");
  auto pointer = std::make_shared<BwqPointer>();
  Program().mainWindow = pointer;
  for (const char* item : {"mnuComparisonReport(0)", "mnuPrint(1)"}) {
    SCOPED_TRACE(item);
    const std::string path = blocker + "/report.rpt";
    messages->ClearShown();
    pointer->waits.clear();
    messages->QueueText(path);
    window.findChild<QAction*>(item)->trigger();
    ASSERT_FALSE(messages->Shown().empty());
    EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(window.Wizard().Parsed(0));
    EXPECT_FALSE(window.Wizard().Parsed(1));
    // "Source Grid" shows the hourglass while it opens and writes, then the normal pointer.
    if (std::string(item) == "mnuPrint(1)") EXPECT_EQ(pointer->waits, (std::vector<bool>{true, false}));
  }
}

// The merge of "Combined BOMs, Matching Parts" moves the bar from 0 to the highest index of the
// first BOM.
TEST_F(BomWizardQtTest, MergeMovesTheBarToTheHighestIndexOfTheFirstBom) {
  BomWizardWindow window;
  BwqLoadTwoBoms(window, {WriteFile("m0.csv", BwqBomText(6, "1K")), WriteFile("m1.csv", BwqBomText(4, "2K"))});
  auto* progress = window.findChild<QProgressBar*>("ProgressBar1");
  ASSERT_NE(progress, nullptr);
  std::vector<std::pair<int, int>> merging;  // value, maximum while the status says "Merging BOMs"
  QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
    if (window.statusBar()->currentMessage() == "Merging BOMs") merging.emplace_back(value, progress->maximum());
  });
  BwqChooseView(window, "Combined BOMs, Matching Parts");
  ASSERT_FALSE(merging.empty());
  EXPECT_EQ(merging.front().first, 0);
  EXPECT_EQ(merging.back(), std::make_pair(5, 5));
}

// The groups grid shows its current row's number in lblRow.
TEST_F(BomWizardQtTest, TheGroupsGridShowsItsCurrentRowNumber) {
  BomWizardWindow window;
  const std::string text = "R1,1K,PN1\nR2,1K,PN1\nR3,2K,PN2\n";
  BwqLoadTwoBoms(window, {WriteFile("g0.csv", text), WriteFile("g1.csv", text)});
  for (int s = 0; s < 2; ++s) {
    window.Wizard().SelectSource(s);
    window.Wizard().MutableParsers()[1].Fields.at(2).FieldCode = 8;  // the part number
    window.findChild<QRadioButton*>(s == 0 ? "optSource0" : "optSource1")->click();
    window.findChild<QPushButton*>("cmdRun")->click();
  }
  BwqChooseView(window, "Merged BOM Part Numbers");
  QTableView* groups = window.findChild<QTableView*>("dbgPartsGroups");
  ASSERT_NE(groups, nullptr);
  ASSERT_TRUE(groups->isVisible());
  ASSERT_GE(groups->model()->rowCount(), 2);
  auto* row = window.findChild<QLabel*>("lblRow");
  row->setText("");
  groups->setCurrentIndex(groups->model()->index(1, 1));
  EXPECT_EQ(row->text().toStdString(), "2");
}

// "Set Value Defaults" in view 0 rebuilds the view keeping the grid's selected and current row.
TEST_F(BomWizardQtTest, SetValueDefaultsKeepsTheGridPositionInViewZero) {
  auto board = BwqBoard("DEFAULTS", {{"R1", "RES"}, {"R2", "RES"}, {"R3", "RES"}});
  BomWizardWindow window;
  window.resize(900, 700);
  window.show();
  window.SetWizardType(kBomWizardBom);
  window.SetCircuitBoard(0, board);
  ASSERT_EQ(window.Wizard().View(), 0);
  QTableView* parts = window.PartsGrid().View();
  ASSERT_EQ(parts->model()->rowCount(), 3);
  BwqClickRow(parts, 2);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QAction*>("mnuDefaults(2)")->trigger();
  EXPECT_EQ(messages->Last().text, "This will set all undefined values to the default value.  Continue?");
  const auto kept = parts->selectionModel()->selectedRows();
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(kept.front().row(), 2);
  EXPECT_EQ(parts->currentIndex().row(), 2);
}

}  // namespace
}  // namespace qx::test
