// "Save Package To Library" in the package editor opened from the main window on a sample board:
// the saved package's pending edits (outline, pin name, tolerance) reach the board's parts, the
// project is marked changed and the source counts line follows; a second save asks before
// replacing the library file.
#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/base/session.h"
#include "app/library/package_library.h"
#include "app/library/qt/package_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/outline_span.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using qsb::qviAxes;
using qsb::qviToleranceType;

class PackageSaveMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PackageLibrary() = PackageLibraryState{};
    PackageLibrary().libraryDir = (dir / "packages").string();
    OpenMainWindow();
  }
  PackageWindow* Shown() const { return ShownWindow<PackageWindow>(); }
  // The first packages grid row after row 0 (the grid's current row at opening) whose package has
  // two pins or more and a part of the shown board named after it; that part.
  static int RowWithAPart(PackageWindow& editor, std::shared_ptr<qsb::Part>& part) {
    auto board = CurrentSession().CurrentBoard();
    for (int row = 1; board && board->Parts() && row < editor.State().PackageRowCount(); ++row) {
      auto package = editor.State().PackageAtRow(row);
      if (package->PinCount() < 2) continue;
      for (int32_t k = 1; k <= board->Parts()->Count(); ++k) {
        part = board->Parts()->Item(k);
        if (part->PackageRef() == package->Name() && part->PinCount() >= 1) return row;
      }
    }
    part.reset();
    return -1;
  }
};

// The number after "Edit: " in the source counts line.
int EditCount(const QLabel& label) {
  const std::string text = label.text().toStdString();
  const size_t at = text.find("Edit: ");
  return at == std::string::npos ? -1 : std::stoi(text.substr(at + 6));
}

TEST_F(PackageSaveMainTest, SaveToLibraryButtonGivesThePendingEditsToTheParts) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  window->MainBars().EntryAction("mnuBoardTools(10)")->trigger();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* pins = editor->findChild<QTableWidget*>("dbgPins");
  auto* properties = editor->findChild<QTableWidget*>("fgProperties");
  auto* counts = editor->findChild<QLabel*>("lblSourceCounts");
  auto* widthPlus = editor->findChild<QAction*>("WidthPlus");
  auto* toLibrary = editor->findChild<QPushButton*>("cmdSaveOutline1");
  ASSERT_TRUE(grid && pins && properties && counts && widthPlus && toLibrary);

  std::shared_ptr<qsb::Part> part;
  const int row = RowWithAPart(*editor, part);
  ASSERT_TRUE(part);
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  auto package = editor->State().PackageAtRow(row);
  ASSERT_EQ(editor->State().CurrentPackage(), package);
  const auto body = package->BodyOutline();
  ASSERT_TRUE(body);
  const int editsBefore = EditCount(*counts);
  ASSERT_GE(editsBefore, 0) << counts->text().toStdString();
  const bool wasEdited = body->DesignSource() == 4;

  // The edits: the outline one nudge wider, pin 1 renamed, the package tolerance typed.
  widthPlus->trigger();
  pins->item(0, PackageEditorState::kPinName)->setText("QX_PIN_1");
  ASSERT_EQ(properties->item(8, 0)->text().toStdString(), "Pkg Tol");
  properties->item(8, 1)->setText("0.5");
  const float tolerance = body->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPackageDimension);
  ASSERT_GT(tolerance, 0.0f);
  ASSERT_NE(part->PinName(1), "QX_PIN_1");
  ASSERT_NE(part->BodyOutline()->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPackageDimension), tolerance);
  ASSERT_GT(std::abs(OutlineSpan(*part->BodyOutline()) - OutlineSpan(*body)), 1e-3f);
  CurrentSession().SetProjectChanged(false);

  toLibrary->click();
  const std::string file = PackageLibrarySaveFolder() + "/" + gfGetPackageFileName(package->Name()) + ".xml";
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(messages->Last().text, "Package " + package->Name() + " saved in folder " + PackageLibrarySaveFolder() + ".");
  // The board's part carries every edit, and the project has something to save.
  EXPECT_EQ(part->PinName(1), "QX_PIN_1");
  EXPECT_FLOAT_EQ(part->BodyOutline()->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPackageDimension), tolerance);
  EXPECT_NEAR(OutlineSpan(*part->BodyOutline()), OutlineSpan(*body), 1e-3f);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // The edited outline now counts under "Edit" in the window's line.
  EXPECT_EQ(EditCount(*counts), wasEdited ? editsBefore : editsBefore + 1) << counts->text().toStdString();
  EXPECT_EQ(counts->text().toStdString(), editor->State().SourceCounts());
  EXPECT_EQ(editor->State().CurrentPackage(), package);

  // The file is there now: the save asks before replacing it; No writes nothing.
  const auto written = std::filesystem::last_write_time(file);
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::No);
  toLibrary->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, file + " already exists! Do you want to replace it?");
  EXPECT_EQ(messages->Last().title, "Write File");
  EXPECT_EQ(std::filesystem::last_write_time(file), written);
  messages->QueueAnswer(MsgBoxResult::Yes);
  toLibrary->click();
  EXPECT_EQ(messages->Last().text, "Package " + package->Name() + " saved in folder " + PackageLibrarySaveFolder() + ".");
  EXPECT_EQ(messages->PendingAnswers(), 0u);

  // The package just written is not offered to the library again at the close.
  messages->ClearShown();
  EXPECT_TRUE(editor->close());
  for (const auto& shown : messages->Shown()) EXPECT_NE(shown.text, "Save edited packages to the package library?");
}

// A package whose outline came from the library, left with a renamed pin for another package and
// "Save package changes?" answered Yes: it is written to the library and the part takes the name.
// A library file that cannot be written: the message shows the save's error value, and the edits
// stay pending, not given to the parts.
TEST_F(PackageSaveMainTest, AFailedSaveToLibraryShowsItsErrorValueAndCommitsNothing) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  window->MainBars().EntryAction("mnuBoardTools(10)")->trigger();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* pins = editor->findChild<QTableWidget*>("dbgPins");
  auto* toLibrary = editor->findChild<QPushButton*>("cmdSaveOutline1");
  ASSERT_TRUE(grid && pins && toLibrary);
  std::shared_ptr<qsb::Part> part;
  const int row = RowWithAPart(*editor, part);
  ASSERT_TRUE(part);
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  auto package = editor->State().PackageAtRow(row);
  pins->item(0, PackageEditorState::kPinName)->setText("QX_PIN_1");
  const std::string before = part->PinName(1);
  ASSERT_NE(before, "QX_PIN_1");
  // A folder stands where the package's file would go.
  const std::string file = PackageLibrarySaveFolder() + "/" + gfGetPackageFileName(package->Name()) + ".xml";
  std::filesystem::create_directories(std::filesystem::path(file) / "blocker");
  toLibrary->click();
  const std::string text = messages->Last().text;
  ASSERT_EQ(text.rfind("Error ", 0), 0u) << text;
  const int value = std::stoi(text.substr(6));
  EXPECT_NE(value, 0) << text;
  EXPECT_NE(text.find(package->Name()), std::string::npos) << text;
  EXPECT_EQ(part->PinName(1), before);
  EXPECT_TRUE(editor->State().SaveChangesEnabled());
  std::filesystem::remove_all(file);
  messages->QueueAnswer(MsgBoxResult::No);
  messages->QueueAnswer(MsgBoxResult::No);
  messages->QueueAnswer(MsgBoxResult::No);
  editor->close();
}

TEST_F(PackageSaveMainTest, LibraryPackageSavedOnASwitchGivesItsPinNamesToTheParts) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  window->MainBars().EntryAction("mnuBoardTools(10)")->trigger();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* pins = editor->findChild<QTableWidget*>("dbgPins");
  ASSERT_TRUE(grid && pins);
  std::shared_ptr<qsb::Part> part;
  const int row = RowWithAPart(*editor, part);
  ASSERT_TRUE(part);
  ASSERT_LT(row + 1, editor->State().PackageRowCount());
  auto pick = [&](int r) {
    grid->selectionModel()->setCurrentIndex(grid->model()->index(r, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  };
  pick(row);
  auto package = editor->State().PackageAtRow(row);
  ASSERT_EQ(editor->State().CurrentPackage(), package);
  package->BodyOutline()->SetDesignSource(3);  // as a merge from the library leaves it

  pins->item(0, PackageEditorState::kPinName)->setText("QX_PIN_1");
  CurrentSession().SetProjectChanged(false);
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::Yes);
  pick(row + 1);
  ASSERT_EQ(messages->Shown().size(), 1u);  // the save does not ask or report
  EXPECT_EQ(messages->Last().text, "Save package changes?");
  EXPECT_TRUE(std::filesystem::exists(PackageLibrarySaveFolder() + "/" + gfGetPackageFileName(package->Name()) + ".xml"));
  EXPECT_EQ(part->PinName(1), "QX_PIN_1");
  EXPECT_TRUE(CurrentSession().ProjectChanged());

  messages->QueueAnswer(MsgBoxResult::No);
  messages->QueueAnswer(MsgBoxResult::No);
  messages->QueueAnswer(MsgBoxResult::No);
  editor->close();
}

}  // namespace
}  // namespace qx::test
