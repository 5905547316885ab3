// The part test editor in the main window, offscreen: Tools > Board > "Part Test Editor" opens it
// on the current part of the video board; ticking "In-Circuit" adds the test and Tools "Parts Test
// Matrix" shows "X" for it; showing another
// part writes nothing, the part pop-up's "Part Test" > "Library" shows that kind, and a typed
// failure message is stored.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/part_tests_form.h"
#include "app/testers/qt/part_tests_window.h"
#include "app/testers/qt/test_matrix_window.h"
#include "app/views/main_views.h"
#include "app/testers/test_matrix_form.h"
#include "app/views/part_def_menu.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using PartTestsWindowTest = ShellTest;

PartTestsWindow* ShownPartTests(QWidget& owner) {
  for (auto* w : owner.findChildren<QWidget*>("frmPartTests"))
    if (auto* editor = dynamic_cast<PartTestsWindow*>(w); editor && editor->isVisible()) return editor;
  return nullptr;
}

TEST_F(PartTestsWindowTest, ToolsEntryOpensTheEditorOnTheCurrentPart) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  Program().tables.currentTesterKey = "KZ3070|";
  auto board = w.Quorvex1().View().CurrentCircuitBoard();
  ASSERT_TRUE(board);
  auto u1 = board->Parts()->Item(std::string_view("U1"));
  auto r1 = board->Parts()->Item(1) == u1 ? board->Parts()->Item(2) : board->Parts()->Item(1);
  ASSERT_TRUE(u1);
  ASSERT_TRUE(r1);
  board->Parts()->SetCurrent(u1);

  QAction* entry = w.MainBars().EntryAction("mnuBoardTools(6)");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  QApplication::processEvents();
  PartTestsWindow* editor = ShownPartTests(w);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->windowTitle().toStdString().rfind("U1 Tests: ", 0), 0u);
  EXPECT_EQ(editor->Form().Part(), u1.get());
  // No part made current: the boxes are cleared and disabled, the title stays as it was.
  const QString title = editor->windowTitle();
  w.Views().SetCurrentPart(nullptr, false, true, nullptr);
  EXPECT_EQ(editor->Form().Part(), nullptr);
  EXPECT_FALSE(editor->findChild<QCheckBox*>("chkPartTests1")->isEnabled());
  EXPECT_EQ(editor->windowTitle(), title);
  w.Views().SetCurrentPart(u1, false, true, nullptr);
  ASSERT_EQ(editor->Form().Part(), u1.get());

  auto* inCircuit = editor->findChild<QCheckBox*>("chkPartTests1");
  ASSERT_NE(inCircuit, nullptr);
  ASSERT_TRUE(inCircuit->isEnabled());
  inCircuit->click();
  auto test = gfGetPartTest(u1.get(), "KZ3070|1");
  ASSERT_TRUE(test);
  EXPECT_TRUE(inCircuit->isChecked());
  EXPECT_TRUE(Program().flags.gbDataChanged);
  auto* failure = editor->findChild<QLineEdit*>("txtFailureMsg");
  ASSERT_NE(failure, nullptr);
  ASSERT_TRUE(failure->isEnabled());
  failure->setText("U1 missing");
  Q_EMIT failure->editingFinished();
  EXPECT_EQ(test->FailureMessage(), "U1 missing");
  // The tolerance multiplier reads numbers as the locale writes them: "," is no point here.
  auto* tolMult = editor->findChild<QLineEdit*>("txttolMult");
  ASSERT_NE(tolMult, nullptr);
  Program().gPointDecimal = true;
  tolMult->setText("2.5");
  Q_EMIT tolMult->editingFinished();
  EXPECT_FLOAT_EQ(test->ToleranceMultiplier(), 2.5f);
  messages->ClearShown();
  tolMult->setText("1,5");
  Q_EMIT tolMult->editingFinished();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text, "Value is not valid!");
  EXPECT_FLOAT_EQ(test->ToleranceMultiplier(), 2.5f);
  EXPECT_EQ(tolMult->text().toStdString(), "2.5");

  // Tools "Parts Test Matrix" shows "X" for U1's in-circuit test.
  QAction* matrixEntry = w.MainBars().EntryAction("mnuTesterTools(2)");
  ASSERT_NE(matrixEntry, nullptr);
  ASSERT_TRUE(matrixEntry->isEnabled());
  matrixEntry->trigger();
  QApplication::processEvents();
  TestMatrixWindow* matrix = nullptr;
  for (auto* child : w.findChildren<QWidget*>("frmTestMatrix"))
    if (auto* m = dynamic_cast<TestMatrixWindow*>(child); m && m->isVisible()) matrix = m;
  ASSERT_NE(matrix, nullptr);
  frmTestMatrix& rows = matrix->Form();
  for (size_t i = 0; i < rows.partTypes.size(); ++i)
    if (rows.partTypes[i] == u1->PartType()) rows.SelectType(static_cast<int32_t>(i));
  matrix->Refresh();
  auto* grid = matrix->findChild<QTableWidget*>("DBGrid1");
  ASSERT_NE(grid, nullptr);
  int u1Row = -1;
  for (int r = 0; r < grid->rowCount(); ++r)
    if (grid->item(r, 0) && grid->item(r, 0)->text() == "U1") u1Row = r;
  ASSERT_GE(u1Row, 0);
  EXPECT_EQ(grid->horizontalHeaderItem(3)->text().toStdString(), "In-Circuit");
  EXPECT_EQ(grid->item(u1Row, 3)->text().toStdString(), "X");
  EXPECT_EQ(grid->item(u1Row, 5)->text().toStdString(), "");
  EXPECT_TRUE(matrix->close());

  // Another part shown: the boxes follow it and nothing is written to it.
  Program().flags.gbDataChanged = false;
  editor->SetPart(r1.get(), 0);
  EXPECT_FALSE(inCircuit->isChecked());
  EXPECT_EQ(r1->Tests().Count(), 0);
  EXPECT_FALSE(Program().flags.gbDataChanged);

  // The part pop-up's "Part Test" > "Library" shows U1's library test in the open editor.
  Program().window.designViewMode = 0;
  messages->QueuePopup({"Part Test", "Library"});
  RunPartMenu(u1.get());
  QApplication::processEvents();
  EXPECT_EQ(editor->Form().Part(), u1.get());
  EXPECT_TRUE(gfGetPartTest(u1.get(), "KZ3070|3"));
  auto* tabs = editor->findChild<QTabBar*>("TabStrip1");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_TRUE(editor->findChild<QCheckBox*>("chkPartTests3")->isChecked());
  // Ticking "TestJet" fills the sensor plate panel from the new plate.
  editor->findChild<QCheckBox*>("chkPartTests2")->click();
  auto jet = gfGetPartTest(u1.get(), "KZ3070|2");
  ASSERT_TRUE(jet);
  EXPECT_EQ(tabs->currentIndex(), 1);
  auto* width = editor->findChild<QLineEdit*>("txtPlateSize0");
  ASSERT_NE(width, nullptr);
  EXPECT_TRUE(width->isEnabled());
  EXPECT_NEAR(width->text().toFloat(), jet->TestJet().Width(), 5e-5);  // shown to 4 decimals
  EXPECT_TRUE(editor->findChild<QComboBox*>("cmbPreAmp")->isEnabled());
  // "Part Test" > "VTEP" adds the VTEP plate beside the TestJet without asking; the editor shows
  // the new plate and a typed height of 0 is stored as it is.
  messages->ClearShown();
  messages->QueuePopup({"Part Test", "VTEP"});
  RunPartMenu(u1.get());
  QApplication::processEvents();
  for (const auto& shown : messages->Shown()) EXPECT_EQ(shown.kind, platform::PromptKind::Popup) << shown.text;
  auto vtep = gfGetPartTest(u1.get(), "KZ3070|6");
  ASSERT_TRUE(vtep);
  EXPECT_TRUE(gfGetPartTest(u1.get(), "KZ3070|2"));
  EXPECT_EQ(tabs->currentIndex(), 5);
  EXPECT_TRUE(editor->findChild<QCheckBox*>("chkPartTests6")->isChecked());
  auto* height = editor->findChild<QLineEdit*>("txtPlateSize1");
  ASSERT_NE(height, nullptr);
  height->setText("0");
  Q_EMIT height->editingFinished();
  EXPECT_FLOAT_EQ(vtep->TestJet().Height(), 0.0f);
  // A plate size keeps the number its text starts with, "." its point: "2,5" is 2, shown so.
  auto* plateWidth = editor->findChild<QLineEdit*>("txtPlateSize0");
  plateWidth->setText("2,5");
  Q_EMIT plateWidth->editingFinished();
  EXPECT_FLOAT_EQ(vtep->TestJet().Width(), 2.0f);
  EXPECT_EQ(plateWidth->text().toStdString(), "2");
  for (const auto& shown : messages->Shown()) EXPECT_EQ(shown.kind, platform::PromptKind::Popup) << shown.text;

  // A fuse's threshold: "0,5" starts with 0, which is refused; "1,5" stores 1.
  auto fuse = board->Parts()->Add("F99", qsb::qviSides::qvTop, 7, 7, 0.1f, 0.1f);
  fuse->SetPartType("FUSE");
  editor->SetPart(fuse.get(), 1);
  auto fuseTest = gfGetPartTest(fuse.get(), "KZ3070|1");
  ASSERT_TRUE(fuseTest);
  auto* current = editor->findChild<QLineEdit*>("txtCurrent");
  ASSERT_NE(current, nullptr);
  ASSERT_TRUE(current->isEnabled());
  current->setText("0,5");
  Q_EMIT current->editingFinished();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text, "Invalid entry!");
  current->setText("1,5");
  Q_EMIT current->editingFinished();
  auto threshold = fuseTest->Values().Item(std::string_view("FT|"));
  ASSERT_TRUE(threshold);
  EXPECT_FLOAT_EQ(threshold->Value(), 1.0f);

  // Closing the editor ends whatever mouse mode the main window is in, pointer and all.
  w.Views().SetCursor(7, 2);
  EXPECT_TRUE(editor->close());
  EXPECT_EQ(w.Views().gCursorMode, 0);
  EXPECT_EQ(static_cast<int32_t>(w.Quorvex1().View().MousePointer()), 0);
}

TEST_F(PartTestsWindowTest, TestsOfTwoTestersSurviveSavingAndOpeningTheVideoProject) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  MainForm w;
  ASSERT_TRUE(AddGenCADBoard(w, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  const std::string boardKey = board->Key();
  auto u1 = board->Parts()->Item(std::string_view("U1"));
  ASSERT_TRUE(u1);
  gfGetOrAddPartTestByKey(u1.get(), 1, "KZ3070|", "", 0)->SetToleranceMultiplier(3);
  gfGetOrAddPartTestByKey(u1.get(), 3, "KZ3070|", "", 0);
  gfGetOrAddPartTestByKey(u1.get(), 5, "TR|", "", 0);
  const std::string project = (dir / "video.qxf").string();
  CurrentSession().SaveProject(project);
  CurrentSession().NewModel();
  ASSERT_TRUE(CurrentSession().Open(project)) << CurrentSession().LastFailure();
  std::shared_ptr<qsb::CircuitBoard> reopened;
  for (const auto& product : CurrentSession().System().Products())
    for (const auto& b : product->CircuitBoards())
      if (b && b->Key() == boardKey) reopened = b;
  ASSERT_TRUE(reopened);
  auto part = reopened->Parts()->Item(std::string_view("U1"));
  ASSERT_TRUE(part);
  struct Case {
    const char* tester;
    std::vector<bool> kinds;
  } cases[] = {{"KZ3070|", {false, true, false, true, false, false, false, false}},
               {"TR|", {false, false, false, false, false, true, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tester);
    Program().tables.currentTesterKey = c.tester;
    frmPartTests editor;
    editor.Load();
    editor.SetPart(part.get(), 0);
    EXPECT_EQ(std::vector<bool>(editor.kindChecked.begin(), editor.kindChecked.end()), c.kinds);
    frmTestMatrix matrix;
    matrix.SetCB(reopened);
    for (size_t i = 0; i < matrix.partTypes.size(); ++i)
      if (matrix.partTypes[i] == part->PartType()) matrix.SelectType(static_cast<int32_t>(i));
    int32_t row = -1;
    for (int32_t r = 0; r < matrix.RowCount(); ++r)
      if (matrix.Cell(r, 0) == "U1") row = r;
    ASSERT_GE(row, 0);
    for (int32_t kind = 1; kind <= 5; ++kind)
      EXPECT_EQ(matrix.Cell(row, kind + 2), c.kinds[static_cast<size_t>(kind)] ? "X" : "") << kind;
  }
  Program().tables.currentTesterKey = "KZ3070|";
  frmPartTests editor;
  editor.SetPart(part.get(), 1);
  EXPECT_EQ(editor.tolMult, "3");
}

}  // namespace
}  // namespace qx::test
