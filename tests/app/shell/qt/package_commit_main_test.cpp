// The package editor opened from the main window on a sample board: "Save Package Changes" gives
// the parts only what was edited (a part keeps its own outline and rotation, and takes the
// tolerances only after a tolerance or keepout edit), and opening the editor removes the packages
// no part uses only when the user agrees.
#include <QAction>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "app/analysis/dft_subsystem.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/subsystem_registry.h"
#include "app/library/package_library.h"
#include "app/library/qt/package_window.h"
#include "app/probes/probe_keepout.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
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

constexpr qviToleranceType kCommitTolerances[] = {qviToleranceType::qvTTPackageDimension,
                                                  qviToleranceType::qvTTPickAndPlace,
                                                  qviToleranceType::qvTTProbeKeepout};

class PackageCommitMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PackageLibrary() = PackageLibraryState{};
    PackageLibrary().libraryDir = (dir / "packages").string();
    OpenMainWindow();
  }
  PackageWindow* Shown() const { return ShownWindow<PackageWindow>(); }
  // Loads video.cad; false when the samples are absent.
  bool LoadVideo() {
    const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!std::filesystem::exists(path)) return false;
    EXPECT_TRUE(AddGenCADBoard(*window, path));
    return true;
  }
  void OpenEditor() { window->MainBars().EntryAction("mnuBoardTools(10)")->trigger(); }
  // The names the packages grid shows.
  static std::vector<std::string> GridNames(PackageWindow& editor) {
    auto* grid = editor.findChild<QTableView*>("dbgPackages");
    std::vector<std::string> names;
    for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
      names.push_back(grid->model()->index(row, 0).data().toString().toStdString());
    return names;
  }
  // The "Remove the ..." questions shown since the last ClearShown.
  std::vector<platform::ShownPrompt> RemoveQuestions() const {
    std::vector<platform::ShownPrompt> out;
    for (const auto& shown : messages->Shown())
      if (shown.text.rfind("Remove the ", 0) == 0) out.push_back(shown);
    return out;
  }
};

// Each edit, committed by "Save Package Changes": the part's outline (made to differ from the
// package's) and rotation stay; the tolerances reach the part only after a tolerance edit.
TEST_F(PackageCommitMainTest, SavePackageChangesGivesThePartsOnlyWhatWasEdited) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  OpenEditor();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* pins = editor->findChild<QTableWidget*>("dbgPins");
  auto* properties = editor->findChild<QTableWidget*>("fgProperties");
  auto* save = editor->findChild<QPushButton*>("cmdSaveOutline0");
  ASSERT_TRUE(grid && pins && properties && save);
  auto menu = [&](const char* name) {
    auto* action = editor->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  };

  // A package of two pins or more with a part of the board named after it.
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board && board->Parts());
  std::shared_ptr<qsb::Part> part;
  int row = 1;
  for (; row < editor->State().PackageRowCount() && !part; ++row) {
    auto package = editor->State().PackageAtRow(row);
    if (package->PinCount() < 2 || !package->pfBodyOutlineIfAny()) continue;
    for (int32_t k = 1; k <= board->Parts()->Count() && !part; ++k)
      if (board->Parts()->Item(k)->PackageRef() == package->Name() && board->Parts()->Item(k)->PinCount() >= 1)
        part = board->Parts()->Item(k);
  }
  ASSERT_TRUE(part);
  --row;
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  auto package = editor->State().PackageAtRow(row);
  ASSERT_EQ(editor->State().CurrentPackage(), package);
  ASSERT_EQ(properties->item(8, 0)->text().toStdString(), "Pkg Tol");
  // Tolerances of the package's own, not yet given to its parts.
  for (auto kind : kCommitTolerances)
    for (auto axis : {qviAxes::qvXAxis, qviAxes::qvYAxis}) package->BodyOutline()->SetTolerance(axis, kind, 0.02f);

  struct Case {
    const char* edit;
    std::function<void()> run;
    qviToleranceType given;  // the kind the edit sets (read on the part)
    bool tolerancesGiven;
  };
  const Case cases[] = {
      {"pin renamed", [&] { pins->item(0, PackageEditorState::kPinName)->setText("QX_PIN_1"); },
       qviToleranceType::qvTTPackageDimension, false},
      {"pin type chosen", [&] { menu("mnuPinType_0"); }, qviToleranceType::qvTTPackageDimension, false},
      {"keepout added",
       [&] {
         messages->QueueText("0.01");
         menu("mnuKeepout_0");
       },
       qviToleranceType::qvTTProbeKeepout, true},
      {"package tolerance typed", [&] { properties->item(8, 1)->setText("0.5"); },
       qviToleranceType::qvTTPackageDimension, true},
      // The main window's height keepout table has one band, up to 1 inch.
      {"height typed above the keepout band", [&] { properties->item(1, 1)->setText("5"); },
       qviToleranceType::qvTTProbeKeepout, false},
      {"height typed in the keepout band", [&] { properties->item(1, 1)->setText("0.25"); },
       qviToleranceType::qvTTProbeKeepout, true},
  };
  auto* dft = Program().subsystems->Find<DftSubsystem>();
  ASSERT_NE(dft, nullptr);
  ProbeKeepout& keepouts = dft->KeepoutTable();
  const auto keptRows = keepouts.Rows();
  const bool keptChanged = keepouts.Changed();
  keepouts.Rows().assign(1, KeepoutRow{1.0f, 0.0f, 0.03f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    // The part's own outline: wider than the package's, small tolerances not drawn.
    const auto& outline = part->BodyOutline();
    ASSERT_TRUE(outline);
    outline->Resize(0.05f, qviAxes::qvXAxis);
    for (auto kind : kCommitTolerances) {
      for (auto axis : {qviAxes::qvXAxis, qviAxes::qvYAxis}) outline->SetTolerance(axis, kind, 0.001f);
      outline->SetDrawTolerance(kind, false);
    }
    const float span = OutlineSpan(*outline);
    ASSERT_GT(std::abs(span - OutlineSpan(*package->BodyOutline())), 1e-3f);
    const float rotation = part->Rotation();
    const float tolerance = outline->Tolerance(qviAxes::qvXAxis, c.given);

    c.run();
    ASSERT_TRUE(save->isEnabled());
    save->click();
    EXPECT_FALSE(save->isEnabled());

    EXPECT_NEAR(OutlineSpan(*part->BodyOutline()), span, 1e-4f);
    EXPECT_EQ(part->Rotation(), rotation);
    if (c.tolerancesGiven) {
      EXPECT_TRUE(part->BodyOutline()->DrawTolerance(c.given));
      EXPECT_FLOAT_EQ(part->BodyOutline()->Tolerance(qviAxes::qvXAxis, c.given),
                      package->BodyOutline()->Tolerance(qviAxes::qvXAxis, c.given));
    } else {
      for (auto kind : kCommitTolerances) EXPECT_FALSE(part->BodyOutline()->DrawTolerance(kind));
      EXPECT_FLOAT_EQ(part->BodyOutline()->Tolerance(qviAxes::qvXAxis, c.given), tolerance);
    }
  }
  EXPECT_EQ(part->PinName(1), "QX_PIN_1");  // the pin name did reach the part
  EXPECT_FLOAT_EQ(part->BodyOutline()->Tolerance(qviAxes::qvYAxis, qviToleranceType::qvTTProbeKeepout), 0.03f);
  keepouts.Rows() = keptRows;
  keepouts.SetChanged(keptChanged);
}

// A pin type chosen and committed: "Save Package Changes" is spent, but the package still counts
// as changed, so choosing another package asks about it.
TEST_F(PackageCommitMainTest, ACommittedPinTypeStillCountsWhenAnotherPackageIsChosen) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  OpenEditor();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* save = editor->findChild<QPushButton*>("cmdSaveOutline0");
  ASSERT_TRUE(grid && save);
  ASSERT_GT(grid->model()->rowCount(), 2);
  auto choose = [&](int row) {
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  };
  choose(1);
  auto* pinType = editor->findChild<QAction*>("mnuPinType_0");
  ASSERT_NE(pinType, nullptr);
  pinType->trigger();
  ASSERT_TRUE(save->isEnabled());
  save->click();
  EXPECT_FALSE(save->isEnabled());
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::No);
  choose(2);
  bool asked = false;
  for (const auto& shown : messages->Shown()) asked = asked || shown.text == "Save package changes?";
  EXPECT_TRUE(asked);
}

// "Save Package Changes" is offered only for edits not yet committed: a refused outline value
// after a commit leaves it off.
TEST_F(PackageCommitMainTest, SavePackageChangesIsOfferedOnlyForEditsNotYetCommitted) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  OpenEditor();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* outline = editor->findChild<QTableWidget*>("dbgOutline");
  auto* properties = editor->findChild<QTableWidget*>("fgProperties");
  auto* save = editor->findChild<QPushButton*>("cmdSaveOutline0");
  ASSERT_TRUE(grid && outline && properties && save);
  int row = 1;
  while (row < editor->State().PackageRowCount() && !editor->State().PackageAtRow(row)->pfBodyOutlineIfAny()) ++row;
  ASSERT_LT(row, editor->State().PackageRowCount());
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_GT(outline->rowCount(), 0);
  // The viewer's refill after a drag or a pin rename in it edits nothing by itself.
  ASSERT_TRUE(editor->State().packageShown);
  editor->State().packageShown();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(editor->State().PackageChanged()) << "refilling the grids marks no pin renamed";
  // Undo after a typed height turns the button off.
  properties->item(1, 1)->setText("0.125");
  ASSERT_TRUE(save->isEnabled());
  auto* toolBar = editor->findChild<QToolBar*>("tbToolBar");
  ASSERT_NE(toolBar, nullptr);
  auto* undo = toolBar->findChild<QAction*>("Undo", Qt::FindDirectChildrenOnly);
  ASSERT_NE(undo, nullptr);
  undo->trigger();
  EXPECT_FALSE(save->isEnabled()) << "Undo turns the button off";

  editor->findChild<QAction*>("mnuPinType_0")->trigger();
  ASSERT_TRUE(save->isEnabled());
  save->click();
  ASSERT_FALSE(save->isEnabled());
  messages->QueueAnswer(MsgBoxResult::OK);
  outline->item(0, PackageEditorState::kVertexX)->setText("abc");
  EXPECT_FALSE(save->isEnabled()) << "a refused value commits nothing";
}

// A package that no part uses, added to the product: opening the editor asks before removing
// it; No keeps it in the product and the grid, Yes removes it, and then nothing is asked.
TEST_F(PackageCommitMainTest, OpeningAsksBeforeRemovingPackagesNoPartUses) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  OpenEditor();  // the packages are made from the parts
  ASSERT_NE(Shown(), nullptr);
  ASSERT_GT(product->Packages().Count(), 0);
  ASSERT_TRUE(Shown()->close());
  ASSERT_EQ(Shown(), nullptr);

  auto unused = std::make_shared<qsb::GCPackage>();
  product->Packages().Item(1)->Copy(*unused);
  unused->SetName("QX_NO_PARTS");
  unused->SetKey("QX_NO_PARTS");
  unused->SetAliasCount(0);
  product->Packages().AddExisting(unused);

  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::No);
  OpenEditor();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto asked = RemoveQuestions();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Remove the 1 package no part uses?");
  EXPECT_EQ(asked[0].title, "Package Editor");
  EXPECT_EQ(asked[0].style, platform::MsgBoxStyle::YesNo);
  EXPECT_EQ(product->Packages().LookUp("QX_NO_PARTS"), unused);
  auto names = GridNames(*editor);
  EXPECT_NE(std::find(names.begin(), names.end(), "QX_NO_PARTS"), names.end());

  // "Package Editor" again while it is shown reads the board again: Yes removes the package.
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::Yes);
  OpenEditor();
  ASSERT_EQ(Shown(), editor);
  ASSERT_EQ(RemoveQuestions().size(), 1u);
  EXPECT_EQ(product->Packages().LookUp("QX_NO_PARTS"), nullptr);
  names = GridNames(*editor);
  EXPECT_EQ(std::find(names.begin(), names.end(), "QX_NO_PARTS"), names.end());

  messages->ClearShown();
  OpenEditor();
  EXPECT_TRUE(RemoveQuestions().empty());
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

}  // namespace
}  // namespace qx::test
