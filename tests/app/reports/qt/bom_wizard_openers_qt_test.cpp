// The import wizard opened by other windows of the main window, offscreen: the design centre's
// "Load DFT Files" reads a boundary-scan coverage report over the current board, the package
// editor's "Load Pick and Place Package" opens the placement type over the editor's board. The
// coverage report's run shows its progress as the wizard's own runs do.
#include <QCheckBox>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <filesystem>
#include <set>
#include <string>

#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/session.h"
#include "app/library/package_library.h"
#include "app/library/qt/package_window.h"
#include "app/model/qt/versions_window.h"
#include "app/model/versions_editor.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/shell/qt/bom_wizard_opener.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/reports/qt/bom_run_watch.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class BomWizardOpenersTest : public ShownMainWindowTest {
 protected:
  bool LoadVideoBoard() {
    const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    return std::filesystem::exists(path) && AddGenCADBoard(*window, path);
  }
};

TEST_F(BomWizardOpenersTest, CoverageReportFromTheDftPanelRunsTheBoundaryScanType) {
  if (!LoadVideoBoard()) GTEST_SKIP() << "sample files not found";
  // The panel class has no meta-object of its own: taken from the panes, not found by type.
  DftPanelWidget* dft = window->Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  auto* button = dft->findChild<QToolButton*>("FileOpen");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  auto* item = dft->findChild<QAction*>("CNPCDR");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), "Load Corelis Nets-and-Pins Coverage Detail Report");

  // A cancelled file dialog opens nothing.
  messages->QueueText("");
  item->trigger();
  EXPECT_EQ(ShownWindow<BomWizardWindow>(), nullptr);

  const std::string report = WriteFile("coverage.csv",
                                       "Net,Type,Count,Net Coverage,Kind,Pin,Pin Type,Pin Info,Pin Coverage\n"
                                       "CLK,Signal,2,Full,x,U1.A3,in,clock,Partial\n"
                                       "RST,Signal,1,None,x,U2.7,out,reset,None\n");
  messages->QueueText(report);
  {
    BomRunWatch watch;
    item->trigger();
    EXPECT_EQ(watch.Seen(), std::set<std::string>{"Running BOM Parse"});  // the run shows its progress
    // The window is on screen before the report is parsed: the run's progress shows on it.
    EXPECT_EQ(watch.SeenOnScreen(), std::set<std::string>{"Running BOM Parse"});
  }
  BomWizardWindow* wizard = ShownWindow<BomWizardWindow>();
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(wizard->Wizard().WizardType(), kBomWizardBoundaryScan);
  EXPECT_EQ(wizard->Wizard().CircuitBoard(0), CurrentSession().CurrentBoard());
  EXPECT_EQ(wizard->Wizard().SourceFile(0), report);
  ASSERT_EQ(wizard->Wizard().BSPins().size(), 3u);  // the heading line is a row too
  EXPECT_EQ(wizard->Wizard().BSPins()[2].Part, "U2");
  EXPECT_EQ(wizard->Wizard().BSPins()[2].Pin, "7");
  auto* grid = wizard->findChild<QTableView*>("dbgBoundaryScan");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisible());
  EXPECT_EQ(grid->model()->rowCount(), 3);
  // The report loaded again into the open window shows its text as it is: "Show Tabs" goes off,
  // as at every load of a source.
  auto* tabs = wizard->findChild<QCheckBox*>("chkShowTabs");
  ASSERT_NE(tabs, nullptr);
  tabs->setChecked(true);
  messages->QueueText(report);
  item->trigger();
  EXPECT_FALSE(tabs->isChecked());
}

// Esc during the placement type's "&Run" does not stop it: the file is read whole and its rows are
// offered for saving.
TEST_F(BomWizardOpenersTest, EscDuringAPlacementRunLeavesItWholeForSaving) {
  if (!LoadVideoBoard()) GTEST_SKIP() << "sample files not found";
  PackageLibrary() = PackageLibraryState{};
  PackageLibrary().libraryDir = (dir / "packages").string();
  window->CommandHost().OpenForm(FormRequest{"frmPackages", FormPlacement::ShowForm});
  auto* editor = ShownWindow<PackageWindow>();
  ASSERT_NE(editor, nullptr);
  editor->findChild<QAction*>("mnuFile_0")->trigger();
  BomWizardWindow* wizard = ShownWindow<BomWizardWindow>();
  ASSERT_NE(wizard, nullptr);
  ASSERT_EQ(wizard->Wizard().WizardType(), kBomWizardPickAndPlace);
  std::string text;
  for (int i = 1; i <= 3000; ++i) text += "R" + std::to_string(i) + ",1.5,2.5\n";
  messages->QueueText(WriteFile("places.csv", text));
  wizard->findChild<QAction*>("mnuFile(0)")->trigger();
  wizard->Wizard().SetDelimiterIndex(2);
  const int32_t codes[] = {1, 4, 5};
  for (size_t i = 0; i < 3; ++i) wizard->Wizard().MutableParsers()[1].Fields[i].FieldCode = codes[i];
  auto* run = wizard->findChild<QPushButton*>("cmdRun");
  auto* save = wizard->findChild<QPushButton*>("cmdSave");
  ASSERT_TRUE(run && save);
  {
    BomRunWatch watch;  // the program's pump lets Esc reach the window during the run
    QCoreApplication::postEvent(wizard, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    run->click();
  }
  EXPECT_EQ(wizard->Wizard().PickPlace().size(), 3000u);
  EXPECT_TRUE(save->isEnabled());
  EXPECT_FALSE(wizard->Wizard().Saved(0));
}

TEST_F(BomWizardOpenersTest, PackageEditorOpensThePlacementTypeOverItsBoard) {
  if (!LoadVideoBoard()) GTEST_SKIP() << "sample files not found";
  PackageLibrary() = PackageLibraryState{};
  PackageLibrary().libraryDir = (dir / "packages").string();
  window->CommandHost().OpenForm(FormRequest{"frmPackages", FormPlacement::ShowForm});
  auto* editor = ShownWindow<PackageWindow>();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->State().CB(), nullptr);
  auto* item = editor->findChild<QAction*>("mnuFile_0");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), "Load Pick and Place Package");
  item->trigger();
  BomWizardWindow* wizard = ShownWindow<BomWizardWindow>();
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(wizard->Wizard().WizardType(), kBomWizardPickAndPlace);
  EXPECT_EQ(wizard->Wizard().CircuitBoard(0).get(), editor->State().CB());
  EXPECT_TRUE(wizard->findChild<QTableView*>("dbgPickAndPlace")->isVisible());
  EXPECT_EQ(wizard->windowTitle().toStdString(), "Pick And Place Wizard");
}

TEST_F(BomWizardOpenersTest, ShowVersionsOpensTheVersionsOfTheWizardsBoard) {
  if (!LoadVideoBoard()) GTEST_SKIP() << "sample files not found";
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  auto other = product->CircuitBoards().Add("OTHER", "");
  other->SetName("OTHER");
  ASSERT_NE(other, CurrentSession().CurrentBoard());
  OpenBomWizardOnBoard(window->CommandHost(), kBomWizardBom, other.get());
  BomWizardWindow* wizard = ShownWindow<BomWizardWindow>();
  ASSERT_NE(wizard, nullptr);
  ASSERT_EQ(wizard->Wizard().CircuitBoard(0), other);
  auto* show = wizard->findChild<QPushButton*>("cmdShowVersions");
  ASSERT_NE(show, nullptr);
  ASSERT_TRUE(show->isVisible());
  show->click();
  auto* versions = ShownWindow<VersionsWindow>();
  ASSERT_NE(versions, nullptr);
  EXPECT_EQ(versions->Editor().Board(), other.get());
}

}  // namespace
}  // namespace qx::test
