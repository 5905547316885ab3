// The package editor opened from the real main window's toolbar on a sample board, offscreen: a
// package picked in its grid lists its pins, its height typed into the property grid, and the
// close answered with a scripted "Yes" that keeps the change; the main window's current part
// brings its package up.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <array>
#include <filesystem>
#include <fstream>

#include "app/analysis/dft_subsystem.h"
#include "app/base/model_lookups.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/qt/form_twips.h"
#include "app/base/session.h"
#include "app/base/subsystem_registry.h"
#include "app/library/package_library.h"
#include "app/library/package_value_prompts.h"
#include "app/library/qt/package_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/qt/package_viewer_widget.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/views/package_viewer.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/packages.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/app/views/qt/widget_events.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class PackageEditorMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PackageLibrary() = PackageLibraryState{};
    PackageLibrary().libraryDir = (dir / "packages").string();
    OpenMainWindow();
  }
  PackageWindow* Shown() const { return ShownWindow<PackageWindow>(); }
  // The package editor opened from the board tools over a board read from a GenCAD file.
  PackageWindow* OpenOverBoard(const std::filesystem::path& path) {
    if (!AddGenCADBoard(*window, path)) return nullptr;
    window->MainBars().EntryAction("mnuBoardTools(10)")->trigger();
    return Shown();
  }
  // Closes the editor answering No to each of its three closing questions.
  void CloseAnsweringNo(PackageWindow* editor) {
    for (int i = 0; i < 3; ++i) messages->QueueAnswer(MsgBoxResult::No);
    editor->close();
  }
};

TEST_F(PackageEditorMainTest, OpenedFromTheToolbarPicksAPackageAndKeepsATypedHeight) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));

  QAction* button = window->MainBars().ButtonAction(kMainToolbar, "DeviceEdit");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  ASSERT_NE(button->menu(), nullptr);
  QAction* item = nullptr;
  for (QAction* a : button->menu()->actions())
    if (a->text() == "Package Editor") item = a;
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->State().Packages());
  ASSERT_GT(editor->State().PackageRowCount(), 1);

  // A package picked in the packages grid: its pins are listed.
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  ASSERT_NE(grid, nullptr);
  int row = 1;  // row 0 is the grid's current row already
  while (row < editor->State().PackageRowCount() && editor->State().PackageAtRow(row)->PinCount() < 2) ++row;
  ASSERT_LT(row, editor->State().PackageRowCount());
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
  auto package = editor->State().PackageAtRow(row);
  ASSERT_EQ(editor->State().CurrentPackage(), package);
  EXPECT_EQ(editor->windowTitle().toStdString(), "Package Editor: " + package->Name());
  auto* pins = editor->findChild<QTableWidget*>("dbgPins");
  ASSERT_NE(pins, nullptr);
  ASSERT_EQ(pins->rowCount(), package->PinCount());
  // The unit columns name the display unit once.
  EXPECT_EQ(pins->horizontalHeaderItem(2)->text().toStdString(), pfAddUnitsToCaption("X"));
  EXPECT_EQ(pins->horizontalHeaderItem(2)->text().count('('), 1);
  EXPECT_EQ(pins->item(0, 0)->text().toStdString(), package->PinName(1));

  // A part chosen in the parts grid becomes the main window's current part. After a package
  // came up through the packages grid (which leaves the current part), a click on the parts
  // grid's current row does nothing until the grid's row changes.
  auto* partsGrid = editor->findChild<QTableWidget*>("dbgParts");
  ASSERT_NE(partsGrid, nullptr);
  auto shownBoard = CurrentSession().CurrentBoard();
  ASSERT_TRUE(shownBoard);
  int multi = 0;  // a package that two parts of the board use
  while (multi < editor->State().PackageRowCount()) {
    const auto candidate = editor->State().PackageAtRow(multi);
    int32_t users = 0;
    for (int32_t k = 1; k <= shownBoard->Parts()->Count(); ++k)
      users += shownBoard->Parts()->Item(k)->PackageRef() == candidate->Name();
    if (users >= 2 && candidate != package) break;
    ++multi;
  }
  ASSERT_LT(multi, editor->State().PackageRowCount());
  grid->selectionModel()->setCurrentIndex(grid->model()->index(multi, 0), QItemSelectionModel::ClearAndSelect);
  ASSERT_EQ(editor->State().CurrentPackage(), editor->State().PackageAtRow(multi));
  ASSERT_GE(partsGrid->rowCount(), 2);
  partsGrid->setCurrentCell(0, 0);  // the fill leaves the grid without a current row: a row change
  ASSERT_TRUE(shownBoard->Parts()->Current());
  EXPECT_EQ(shownBoard->Parts()->Current()->Name(), partsGrid->item(0, 0)->text().toStdString());
  partsGrid->setCurrentCell(1, 0);  // the second pick reaches the main window too
  ASSERT_TRUE(shownBoard->Parts()->Current());
  EXPECT_EQ(shownBoard->Parts()->Current()->Name(), partsGrid->item(1, 0)->text().toStdString());
  // The switch back to the first package through the grid: the parts grid's current row, clicked
  // again, leaves the main window's part.
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
  ASSERT_EQ(editor->State().CurrentPackage(), package);
  const std::string kept = shownBoard->Parts()->Current()->Name();
  if (partsGrid->currentRow() >= 0) {
    Q_EMIT partsGrid->cellClicked(partsGrid->currentRow(), 0);
    EXPECT_EQ(shownBoard->Parts()->Current()->Name(), kept);
  }
  auto another = editor->State().PackageAtRow(row == 1 ? 2 : 1);
  ASSERT_TRUE(another && another != package);
  editor->SetPackageView(another, false);
  ASSERT_GE(partsGrid->rowCount(), 1);
  const std::string partName = partsGrid->item(partsGrid->rowCount() - 1, 0)->text().toStdString();
  ASSERT_TRUE(editor->State().PartToMakeCurrent(partsGrid->rowCount() - 1)) << partName;
  ASSERT_TRUE(editor->setCurrentPart);
  partsGrid->setCurrentCell(-1, -1);
  partsGrid->setCurrentCell(partsGrid->rowCount() - 1, 0);
  ASSERT_TRUE(shownBoard->Parts()->Current());
  EXPECT_EQ(shownBoard->Parts()->Current()->Name(), partName);
  EXPECT_EQ(editor->State().CurrentPackage(), another);
  editor->SetPackageView(package, true);
  ASSERT_EQ(editor->State().CurrentPackage(), package);

  // "WidthPlus" grows the outline by the nudge step: the width panel follows.
  auto* widthPanel = editor->findChild<QLabel*>("PackageWidth");
  ASSERT_NE(widthPanel, nullptr);
  const std::string before = widthPanel->text().toStdString();
  ASSERT_EQ(before.rfind("Outline X: ", 0), 0u);
  auto* widthPlus = editor->findChild<QAction*>("WidthPlus");
  ASSERT_NE(widthPlus, nullptr);
  widthPlus->trigger();
  EXPECT_NE(widthPanel->text().toStdString(), before);
  auto* undo = editor->findChild<QAction*>("Undo");
  ASSERT_NE(undo, nullptr);
  undo->trigger();
  EXPECT_NEAR(std::stof(widthPanel->text().toStdString().substr(11)), std::stof(before.substr(11)), 1e-4);

  // The height typed into the property grid.
  auto* properties = editor->findChild<QTableWidget*>("fgProperties");
  ASSERT_NE(properties, nullptr);
  ASSERT_EQ(properties->item(1, 0)->text().toStdString(), "Height");
  ASSERT_TRUE(properties->item(1, 1)->flags() & Qt::ItemIsEditable);
  properties->item(1, 1)->setText("0.125");
  EXPECT_FLOAT_EQ(package->PackageHeight(), 0.125f);
  EXPECT_EQ(properties->item(1, 1)->text().toStdString(), "0.125");
  EXPECT_TRUE(editor->State().PackageChanged());

  // The cell editor: Down commits the pitch and moves to the next row; Esc drops an edit.
  auto editPitch = [&](const char* text, int key) {
    properties->setCurrentCell(3, 1);
    properties->editItem(properties->item(3, 1));
    auto* line = properties->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText(text);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(line, &press);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  ASSERT_EQ(properties->item(3, 0)->text().toStdString(), "Pitch");
  editPitch("0.07", Qt::Key_Down);
  EXPECT_FLOAT_EQ(package->Pitch(), 0.07f);
  EXPECT_EQ(properties->currentRow(), 4);
  EXPECT_EQ(properties->item(3, 1)->text().toStdString(), "0.07");
  editPitch("0.09", Qt::Key_Escape);
  EXPECT_FLOAT_EQ(package->Pitch(), 0.07f);
  editPitch("2", Qt::Key_Return);  // out of range: refused with its message
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 1!");
  EXPECT_FLOAT_EQ(package->Pitch(), 0.07f);

  // The toolbar's zoom reaches the viewer.
  auto* viewer = dynamic_cast<PackageViewerWidget*>(editor->findChild<QWidget*>("PackageViewer1"));
  ASSERT_NE(viewer, nullptr);
  // Ctrl with a key on the packages grid hands the viewer the focus.
  editor->activateWindow();
  grid->setFocus();
  QKeyEvent ctrlKey(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &ctrlKey);
  EXPECT_EQ(QApplication::focusWidget(), viewer);
  const float zoom = viewer->Control().ViewPortZoom();
  auto* zoomIn = editor->findChild<QAction*>("ZoomIn");
  ASSERT_NE(zoomIn, nullptr);
  zoomIn->trigger();
  EXPECT_FLOAT_EQ(viewer->Control().ViewPortZoom(), zoom * 1.25f);

  // The pin type row chooses from its menu for every pin of the package.
  ASSERT_EQ(properties->item(6, 0)->text().toStdString(), "Pin Type");
  messages->QueuePopup({"Ball"});
  Q_EMIT properties->cellDoubleClicked(6, 1);
  EXPECT_EQ(package->PkgPinType(), qsb::qviPinType::qvPTBall);
  EXPECT_EQ(package->PinType(1), qsb::qviPinType::qvPTBall);

  // The main window's current part brings its package up (the pending change is kept on "Yes").
  std::shared_ptr<qsb::Part> other;
  auto parts = CurrentSession().CurrentBoard()
                   ? CurrentSession().CurrentBoard()->Parts()
                   : CurrentSession().CurrentProduct()->CircuitBoards().Item(1)->Parts();
  for (int32_t k = 1; k <= parts->Count() && !other; ++k)
    if (auto pk = parts->Item(k)->Package(); pk && pk != package && pk->PinCount() > 0)
      other = parts->Item(k);
  ASSERT_TRUE(other);
  // The desktop's window query is not installed in tests: the editor is the visible window.
  window->Views().Followers().isFormVisible = [](const std::string& name) { return name == "frmPackages"; };
  messages->QueueAnswer(MsgBoxResult::Yes);
  window->Views().SetCurrentPart(other, false, true, nullptr);
  EXPECT_EQ(editor->State().CurrentPackage(), other->Package());
  EXPECT_EQ(package->Tag(), "Changed");
  EXPECT_FALSE(editor->State().PackageChanged());
  properties->item(1, 1)->setText("0.2");

  // The Library menu's automatic merge item shows and turns the stored switch.
  auto* autoMerge = editor->findChild<QAction*>("mnuLibrary_2");
  ASSERT_NE(autoMerge, nullptr);
  EXPECT_EQ(autoMerge->text().toStdString(), "Auto Merge Packages After Board Load");
  ASSERT_TRUE(autoMerge->isCheckable());
  EXPECT_FALSE(autoMerge->isChecked());
  autoMerge->trigger();
  EXPECT_TRUE(autoMerge->isChecked());
  EXPECT_TRUE(PackageLibrary().autoMerge);
  EXPECT_EQ(settings->GetSetting(Program().settingsApp, "Settings", "AutoMergePackages", ""), "True");
  autoMerge->trigger();
  EXPECT_FALSE(PackageLibrary().autoMerge);
  ASSERT_NE(editor->findChild<QAction*>("mnuSavePackages_3"), nullptr);
  ASSERT_NE(editor->findChild<QAction*>("mnuDefaults_0"), nullptr);

  // The "Keepout" tab shows the main window's package-height keepout table; a value typed into
  // its blank row adds a row there.
  ASSERT_TRUE(Program().subsystems);
  auto* dft = Program().subsystems->Find<DftSubsystem>();
  ASSERT_NE(dft, nullptr);
  ProbeKeepout& keepouts = dft->KeepoutTable();
  const size_t keepoutRows = keepouts.Rows().size();
  auto* keepoutGrid = editor->findChild<QTableWidget*>("ProbeKeepout1");
  ASSERT_NE(keepoutGrid, nullptr);
  ASSERT_EQ(keepoutGrid->rowCount(), static_cast<int>(keepoutRows) + 1);
  keepoutGrid->item(keepoutGrid->rowCount() - 1, 1)->setText("0.5");
  ASSERT_EQ(keepouts.Rows().size(), keepoutRows + 1);
  EXPECT_FLOAT_EQ(keepouts.Rows().back().MaxHeight, 0.5f);
  EXPECT_EQ(keepoutGrid->rowCount(), static_cast<int>(keepoutRows) + 2);
  EXPECT_EQ(keepoutGrid->item(static_cast<int>(keepoutRows), 1)->text().toStdString(), "0.5");

  // Closed with "Yes" to the package question, "No" to the library question and "No" to the
  // keepout table's: the height stays.
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueAnswer(MsgBoxResult::No);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(editor->close());
  keepouts.Rows().resize(keepoutRows);
  keepouts.SetChanged(false);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FLOAT_EQ(package->PackageHeight(), 0.125f);
  EXPECT_FLOAT_EQ(other->Package()->PackageHeight(), 0.2f);
  EXPECT_EQ(other->Package()->Tag(), "Changed");
  EXPECT_EQ(messages->PendingAnswers(), 0u);

  // Tools > Board > "Package Editor" opens it again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(10)");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(Shown()->close());
}

// Tools > Board > "Package Editor" run again while the editor is open enters it anew for the
// current board: the current part's package is shown again after another was picked.
TEST_F(PackageEditorMainTest, OpenedAgainShowsTheCurrentPartsPackage) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard() ? CurrentSession().CurrentBoard()
                                               : CurrentSession().CurrentProduct()->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(10)");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  // A part with a package of pins (the editor made the packages from the parts).
  auto parts = board->Parts();
  std::shared_ptr<qsb::Part> current;
  for (int32_t k = 1; k <= parts->Count() && !current; ++k)
    if (auto pk = parts->Item(k)->Package(); pk && pk->PinCount() > 0 && pk != editor->State().CurrentPackage())
      current = parts->Item(k);
  ASSERT_TRUE(current);
  // The open editor follows the part made current.
  InstallFormQueries();
  window->Views().SetCurrentPart(current, false, true, nullptr);
  ASSERT_EQ(parts->Current(), current);
  const auto shown = editor->State().CurrentPackage();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown, current->Package());

  // Another package picked in the packages grid.
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  ASSERT_NE(grid, nullptr);
  int row = 0;
  while (row < editor->State().PackageRowCount() && editor->State().PackageAtRow(row) == shown) ++row;
  ASSERT_LT(row, editor->State().PackageRowCount());
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  const auto picked = editor->State().PackageAtRow(row);
  ASSERT_EQ(editor->State().CurrentPackage(), picked);
  ASSERT_EQ(parts->Current(), current);

  entry->trigger();
  EXPECT_EQ(Shown(), editor);
  EXPECT_EQ(editor->State().CurrentPackage(), shown);
  EXPECT_EQ(editor->windowTitle().toStdString(), "Package Editor: " + shown->Name());
  EXPECT_TRUE(editor->close());
}

// The toolbar's buttons carry their tool tips; the undo button's menu holds "Undo Change" and
// "Reset Package Outline", the second resetting the outline to the pins after its question; after
// a commit Undo does nothing.
// The menu bar in its order, each menu with its separators where they stand.
TEST_F(PackageEditorMainTest, MenuBarOrderAndSeparators) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  auto* bar = editor->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> titles;
  for (QAction* a : bar->actions()) titles.push_back(a->text().toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"File", "Library", "Edit", "Package Type", "Pin Type", "Technology",
                                              "Solder Process", "Drill", "ViewPort", "Keepout", "Markers"}));
  // Each menu's rows, "-" for a separator and ">" before a submenu's title.
  auto rows = [&](const std::string& title) {
    std::vector<std::string> out;
    for (QAction* m : bar->actions())
      if (m->text().toStdString() == title && m->menu())
        for (QAction* a : m->menu()->actions())
          out.push_back(a->isSeparator() ? "-" : (a->menu() ? ">" : "") + a->text().toStdString());
    return out;
  };
  auto submenu = [&](const std::string& title, const std::string& name) {
    std::vector<std::string> out;
    for (QAction* m : bar->actions())
      if (m->text().toStdString() == title && m->menu())
        for (QAction* a : m->menu()->actions())
          if (a->menu() && a->text().toStdString() == name)
            for (QAction* b : a->menu()->actions()) out.push_back(b->isSeparator() ? "-" : b->text().toStdString());
    return out;
  };
  using Rows = std::vector<std::string>;
  EXPECT_EQ(rows("File"), (Rows{"Load Pick and Place Package", "Load Quorvex Package", "-", ">Save To Library",
                                ">Defaults"}));
  EXPECT_EQ(submenu("File", "Defaults"),
            (Rows{"Load Probe Keepout Defaults", "Save Probe Keepout Defaults", "-", "New Keepout Table"}));
  EXPECT_EQ(submenu("File", "Save To Library"), (Rows{"Current Package", "Edited Packages", "Selected Packages ",
                                                      "All Packages", "-", "Overwrite Existing Packages"}));
  EXPECT_EQ(rows("Library"), (Rows{"Merge Packages From Library", "-", "Auto Merge Packages After Board Load", "-",
                                   "Set Quorvex Package Library Directory"}));
  EXPECT_EQ(rows("Edit"),
            (Rows{"Rename Current Package", "Remove String From Package Names", "-",
                  "Set All Non-Zero Package Heights", "Reset All Package Heights", "-",
                  "Set All Non-Zero Package Height Keepouts", "Reset All Package Height Keepouts", "-",
                  "Set All Non-Zero Pick And Place Tolerances", "Reset All Pick And Place Tolerances", "-",
                  "Reset All Package Outlines To Pins Outer Edge"}));
  EXPECT_EQ(rows("ViewPort"), (Rows{"Fit In View", "Zoom In", "Zoom Out", "-", "Snap To Vertex", "Snap To Pin",
                                    "Snap To Trace", "Snap To Grid"}));
  EXPECT_EQ(rows("Markers"), (Rows{"Set Mark1 To X,Y", "Set Mark2 To X,Y", "-", "Clear Markers"}));

  // The window's own progress bar, hidden until a merge drives it.
  auto* progress = editor->findChild<QProgressBar*>("ProgressBar1");
  ASSERT_NE(progress, nullptr);
  EXPECT_FALSE(progress->isVisible());
  ASSERT_TRUE(editor->State().progressBar);
  editor->State().progressBar(3, 5, true);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->value(), 3);
  EXPECT_EQ(progress->maximum(), 5);
  editor->State().progressBar(5, 5, false);
  EXPECT_FALSE(progress->isVisible());
  editor->close();
}

TEST_F(PackageEditorMainTest, ToolbarTipsAndTheUndoButtonMenu) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(10)");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* toolBar = editor->findChild<QToolBar*>("tbToolBar");
  ASSERT_NE(toolBar, nullptr);
  const std::pair<const char*, const char*> tips[] = {
      {"ZoomIn", "Zoom In"},          {"FitInWindow", "Fit Package In View"}, {"Undo", "Undo Outline Edits"},
      {"Vertex", ""},                 {"SetHeight", "Set the Package Height"}, {"Down", "Move Outline Down"},
      {"Maximize", "Maximize Window"}, {"Snap", "Set Mouse Snap To Grid"}};
  for (const auto& [key, tip] : tips) {
    SCOPED_TRACE(key);
    auto* action = toolBar->findChild<QAction*>(key);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->toolTip().toStdString(), *tip ? tip : key);
  }
  // Each button shows the picture of its image key, or words: never a key that is not a word.
  const std::pair<const char*, const char*> images[] = {
      {"ZoomIn", "ZoomIn"},           {"FitInWindow", "Part"},   {"Undo", "Undo"},
      {"Vertex", "Pencil"},           {"Left", "ArrowLeft"},     {"Down", "ArrowDown"},
      {"Maximize", "Maximize"},       {"Snap", "SnapOn"},        {"HighlightTolerance", "HighlightTolerance"}};
  for (const auto& [key, image] : images) {
    SCOPED_TRACE(key);
    auto* action = toolBar->findChild<QAction*>(key);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->property("imageKey").toString().toStdString(), image);
    auto* tool = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
    ASSERT_NE(tool, nullptr);
    const std::string shown = tool->text().toStdString();
    EXPECT_FALSE(shown.empty());
    if (std::string(key) != "Vertex" && std::string(key) != "Maximize") EXPECT_NE(shown, key);
  }
  for (const char* pictured : {"FitInWindow", "Undo", "Maximize"}) {
    SCOPED_TRACE(pictured);
    auto* tool = qobject_cast<QToolButton*>(toolBar->widgetForAction(toolBar->findChild<QAction*>(pictured)));
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->icon().isNull());
  }
  EXPECT_EQ(qobject_cast<QToolButton*>(toolBar->widgetForAction(toolBar->findChild<QAction*>("ZoomOut")))
                ->text()
                .toStdString(),
            "Zoom Out");
  EXPECT_EQ(qobject_cast<QToolButton*>(toolBar->widgetForAction(toolBar->findChild<QAction*>("HighlightTolerance")))
                ->text()
                .toStdString(),
            "Highlight Tolerance");

  // "Snap" and "HighlightTolerance" show their state: both down at the start.
  auto* snap = toolBar->findChild<QAction*>("Snap");
  auto* highlight = toolBar->findChild<QAction*>("HighlightTolerance");
  ASSERT_TRUE(snap && highlight);
  EXPECT_TRUE(snap->isCheckable() && snap->isChecked());
  EXPECT_TRUE(highlight->isCheckable() && highlight->isChecked());
  EXPECT_EQ(toolBar->findChild<QAction*>("Reset"), nullptr);  // on the undo button's menu
  auto* undo = toolBar->findChild<QAction*>("Undo");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(undo->menu(), nullptr);
  std::vector<std::string> captions;
  for (QAction* a : undo->menu()->actions()) captions.push_back(a->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Undo Change", "Reset Package Outline"}));

  // A package with pins made current; its outline grown, then reset to the pins.
  std::shared_ptr<qsb::GCPackage> package;
  for (int32_t row = 0; row < editor->State().PackageRowCount() && !package; ++row)
    if (auto p = editor->State().PackageAtRow(row); p && p->PinCount() > 1) package = p;
  ASSERT_TRUE(package);
  editor->SetPackageView(package, true);
  ASSERT_EQ(editor->State().CurrentPackage(), package);
  snap->trigger();
  EXPECT_FALSE(snap->isChecked());
  EXPECT_TRUE(editor->State().snapOff);
  EXPECT_EQ(snap->property("imageKey").toString().toStdString(), "SnapOff");
  highlight->trigger();
  EXPECT_FALSE(highlight->isChecked());
  EXPECT_FALSE(editor->State().highlightTolerance);
  snap->trigger();
  highlight->trigger();
  EXPECT_TRUE(snap->isChecked() && highlight->isChecked());
  EXPECT_EQ(snap->property("imageKey").toString().toStdString(), "SnapOn");
  EXPECT_EQ(highlight->property("imageKey").toString().toStdString(), "HighlightTolerance");
  qsb::GCPackage pinsOnly;
  package->Copy(pinsOnly);
  pinsOnly.ResetBodyOutline();
  const float width = pinsOnly.BodyOutline()->Metric(qsb::qviMetric::qvMEWidth, qsb::qviAxes::qvXAxis);
  toolBar->findChild<QAction*>("WidthPlus")->trigger();
  toolBar->findChild<QAction*>("WidthPlus")->trigger();
  ASSERT_GT(package->BodyOutline()->Metric(qsb::qviMetric::qvMEWidth, qsb::qviAxes::qvXAxis), width);
  auto* save = editor->findChild<QPushButton*>("cmdSaveOutline0");
  ASSERT_NE(save, nullptr);
  QAction* reset = nullptr;
  for (QAction* a : undo->menu()->actions())
    if (a->text() == "Reset Package Outline") reset = a;
  ASSERT_NE(reset, nullptr);
  messages->QueueAnswer(MsgBoxResult::Yes);
  reset->trigger();
  EXPECT_EQ(messages->Last().text, "This will reset the package outline to the outer edges of the pins. Continue");
  EXPECT_NEAR(package->BodyOutline()->Metric(qsb::qviMetric::qvMEWidth, qsb::qviAxes::qvXAxis), width, 1e-5);
  EXPECT_TRUE(save->isEnabled());
  // After "Save Package Changes" the Undo button does nothing until another package is opened.
  save->click();
  EXPECT_FALSE(save->isEnabled());
  toolBar->findChild<QAction*>("WidthPlus")->trigger();
  const float grown = package->BodyOutline()->Metric(qsb::qviMetric::qvMEWidth, qsb::qviAxes::qvXAxis);
  ASSERT_GT(grown, width);
  undo->trigger();
  EXPECT_FLOAT_EQ(package->BodyOutline()->Metric(qsb::qviMetric::qvMEWidth, qsb::qviAxes::qvXAxis), grown);
  messages->QueueAnswer(MsgBoxResult::No);
  messages->QueueAnswer(MsgBoxResult::No);
  editor->close();
}

// The Edit, Drill and Keepout menus from the editor's menu bar: the drill items mark the project,
// the value prompts carry their texts, the height keepouts come from the main window's keepout
// table and are drawn, a renamed package's row becomes current, the text is removed with regard
// to case, and "Save Package Changes" stays enabled after a menu edit.
TEST_F(PackageEditorMainTest, EditDrillAndKeepoutMenus) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(10)");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto menu = [&](const char* name) {
    auto* action = editor->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    if (action) action->trigger();
  };
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* save = editor->findChild<QPushButton*>("cmdSaveOutline0");
  ASSERT_TRUE(grid && save);
  auto pickRow = [&](int row) {
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
  };
  int row = 1;
  while (row < editor->State().PackageRowCount() && editor->State().PackageAtRow(row)->PinCount() < 2) ++row;
  ASSERT_LT(row + 1, editor->State().PackageRowCount());
  pickRow(row);
  auto package = editor->State().PackageAtRow(row);
  ASSERT_EQ(editor->State().CurrentPackage(), package);

  // Drill > "Delete All Drill": the drill goes and the project is marked; "No" marks it too.
  for (const MsgBoxResult answer : {MsgBoxResult::No, MsgBoxResult::Yes}) {
    CurrentSession().SetProjectChanged(false);
    messages->QueueAnswer(answer);
    menu("mnuDrill_0");
    EXPECT_TRUE(CurrentSession().ProjectChanged());
  }
  for (int32_t i = 1; i <= package->PinCount(); ++i)
    EXPECT_EQ(package->FootPrint(i, qsb::qviPadMetric::qvPMDrill, qsb::qviSides::qvAny), 0.0f);

  // Keepout > "Add Keepout To Package": the button stays enabled after the window's refresh.
  EXPECT_FALSE(save->isEnabled());
  messages->QueueText("0.01");
  menu("mnuKeepout_0");
  EXPECT_TRUE(save->isEnabled());

  // Edit > "Reset All Package Heights": the prompt carries its text.
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText("0.05");
  menu("mnuEdit_4");
  ASSERT_EQ(messages->Last().kind, platform::PromptKind::InputBox);
  EXPECT_EQ(messages->Last().text.rfind("Set All Default Package Heights in ", 0), 0u) << messages->Last().text;
  ASSERT_GT(package->PackageHeight(), 0.0f);
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText("0.02");
  menu("mnuEdit_10");
  EXPECT_EQ(messages->Last().text.rfind("Enter the Pick And Place Tolerance in ", 0), 0u) << messages->Last().text;

  // Edit > "Reset All Package Height Keepouts": the band of the main window's table holding the
  // height gives the keepout, drawn as the highlight switch says.
  auto* dft = Program().subsystems->Find<DftSubsystem>();
  ASSERT_NE(dft, nullptr);
  ProbeKeepout& keepouts = dft->KeepoutTable();
  const auto keptRows = keepouts.Rows();
  const bool keptChanged = keepouts.Changed();
  keepouts.Rows().assign(1, KeepoutRow{100.0f, 0.0f, 0.03f});
  const auto& body = package->BodyOutline();
  body->SetDrawTolerance(qsb::qviToleranceType::qvTTProbeKeepout, false);
  messages->QueueAnswer(MsgBoxResult::Yes);
  menu("mnuEdit_7");
  EXPECT_FLOAT_EQ(body->Tolerance(qsb::qviAxes::qvYAxis, qsb::qviToleranceType::qvTTProbeKeepout), 0.03f);
  EXPECT_TRUE(body->DrawTolerance(qsb::qviToleranceType::qvTTProbeKeepout));
  keepouts.Rows() = keptRows;
  keepouts.SetChanged(keptChanged);

  // Edit > "Rename Current Package" on the package's row: the renamed package, last in the list,
  // is the current row.
  pickRow(row);
  messages->QueueText("RENAMED_X");
  menu("mnuEdit_0");
  const int last = editor->State().PackageRowCount() - 1;
  EXPECT_EQ(grid->currentIndex().row(), last);
  ASSERT_EQ(editor->State().PackageAtRow(last), package);
  EXPECT_EQ(package->Name(), "RENAMED_X");
  EXPECT_EQ(editor->State().CurrentPackage(), package);
  // A second package, renamed from its own current row, holds the text in another letter case.
  messages->QueueAnswer(MsgBoxResult::No);
  pickRow(0);
  auto second = editor->State().CurrentPackage();
  ASSERT_TRUE(second && second != package);
  // The first package's edits declined: its new name stays.
  EXPECT_EQ(messages->Last().text, "Save package changes?");
  EXPECT_EQ(package->Name(), "RENAMED_X");
  messages->QueueText("OTHER_x");
  menu("mnuEdit_0");
  EXPECT_EQ(second->Name(), "OTHER_x");

  // Edit > "Remove String From Package Names": both counted, only the exact case loses the text.
  messages->QueueText("_X");
  messages->QueueAnswer(MsgBoxResult::Yes);
  menu("mnuEdit_1");
  EXPECT_EQ(messages->Last().text, "About to rename 2 packages. Continue?");
  EXPECT_EQ(package->Name(), "RENAMED");
  EXPECT_EQ(second->Name(), "OTHER_x");

  CurrentSession().SetProjectChanged(false);
  CloseAnsweringNo(editor);
}

// Menu-bar commands on the current package refill its grids and leave the packages grid on its
// row, so that a following rename takes the package shown; the toolbar's highlight switch
// re-colours the tolerance captions.
TEST_F(PackageEditorMainTest, PackageCommandsKeepThePackagesGridOnTheShownPackage) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* properties = editor->findChild<QTableWidget*>("fgProperties");
  ASSERT_TRUE(grid && properties);
  int row = 1;
  while (row < editor->State().PackageRowCount() && editor->State().PackageAtRow(row)->PinCount() < 2) ++row;
  ASSERT_LT(row, editor->State().PackageRowCount());
  // A whole row chosen, as a click on it does.
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  auto package = editor->State().PackageAtRow(row);
  ASSERT_EQ(editor->State().CurrentPackage(), package);
  auto menu = [&](const char* name) {
    auto* action = editor->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  };
  const auto gridRow = [&] { return grid->currentIndex().row(); };

  struct Step {
    const char* item;
    std::vector<const char*> texts;
    int answers;  // Yes answers before the texts
  };
  const Step steps[] = {
      {"mnuEdit_3", {"0.1"}, 0},  {"mnuEdit_9", {"0.01"}, 0}, {"mnuSolder_1", {}, 0},
      {"mnuPinType_10", {}, 0},   {"mnuDrill_0", {}, 1},      {"mnuKeepout_0", {"0.01"}, 0},
      // The keepout table and the library saves leave the package list as it is.
      {"mnuDefaults_3", {}, 0},   {"mnuSavePackages_0", {}, 0}, {"mnuSavePackages_2", {}, 0},
      // So does the "Save Package To Library" button.
      {"cmdSaveOutline1", {}, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.item);
    for (int k = 0; k < step.answers; ++k) messages->QueueAnswer(MsgBoxResult::Yes);
    for (const char* text : step.texts) messages->QueueText(text);
    if (std::string(step.item) == "cmdSaveOutline1") {
      auto* button = editor->findChild<QPushButton*>(step.item);
      ASSERT_NE(button, nullptr);
      button->click();
    } else {
      menu(step.item);
    }
    EXPECT_EQ(gridRow(), row);
    EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(row, 0)));
    EXPECT_EQ(editor->State().CurrentPackage(), package);
  }
  // The property grid shows what the commands set.
  EXPECT_EQ(properties->item(5, 1)->text().toStdString(), "Reflow");
  EXPECT_EQ(properties->item(6, 1)->text().toStdString(), "Ball");
  // "Rename Current Package" proposes the shown package's name.
  messages->QueueText("");
  menu("mnuEdit_0");
  EXPECT_EQ(messages->Last().defaultText, package->Name());

  // The probe keepout is drawn and its caption coloured; the highlight switch turned off takes
  // the colour away, turned on brings it back.
  ASSERT_EQ(properties->item(2, 0)->text().toStdString(), "Probe KO");
  ASSERT_NE(properties->item(2, 0)->background().style(), Qt::NoBrush);
  auto* highlight = editor->findChild<QAction*>("HighlightTolerance");
  ASSERT_NE(highlight, nullptr);
  highlight->trigger();
  EXPECT_EQ(properties->item(2, 0)->background().style(), Qt::NoBrush);
  highlight->trigger();
  EXPECT_NE(properties->item(2, 0)->background().style(), Qt::NoBrush);
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  CloseAnsweringNo(editor);
}

// "Pin Type" from the menu bar keeps the scope of its last pop-up: after the pins grid's, one
// pin, also once another package is chosen.
TEST_F(PackageEditorMainTest, PinTypeFromTheMenuBarKeepsTheLastPopupsScope) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* pins = editor->findChild<QTableWidget*>("dbgPins");
  ASSERT_TRUE(grid && pins);
  std::vector<int> rows;
  // From row 1: row 0 is current when the window opens.
  for (int r = 1; r < editor->State().PackageRowCount() && rows.size() < 2; ++r)
    if (editor->State().PackageAtRow(r)->PinCount() > 1) rows.push_back(r);
  ASSERT_EQ(rows.size(), 2u);
  auto choose = [&](int row) {
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  };
  choose(rows[0]);
  auto first = editor->State().CurrentPackage();
  ASSERT_EQ(first, editor->State().PackageAtRow(rows[0]));
  // A right click over the second pin's "Pin" cell pops nothing up.
  const size_t shownBefore = messages->Shown().size();
  const QPoint onName = pins->visualItemRect(pins->item(1, 0)).center();
  QContextMenuEvent nameEvent(QContextMenuEvent::Mouse, onName, pins->viewport()->mapToGlobal(onName));
  QCoreApplication::sendEvent(pins->viewport(), &nameEvent);
  EXPECT_EQ(messages->Shown().size(), shownBefore);
  // A right click over the second pin's "Type": "Gullwing" for that pin only.
  const QPoint at = pins->visualItemRect(pins->item(1, PackageEditorState::kPinType)).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, pins->viewport()->mapToGlobal(at));
  messages->QueuePopup({"Gullwing"});
  QCoreApplication::sendEvent(pins->viewport(), &event);
  EXPECT_EQ(first->PinType(2), qsb::qviPinType::qvPTGullWing);
  EXPECT_NE(first->PkgPinType(), qsb::qviPinType::qvPTGullWing);
  // From the menu bar the pins grid's scope stays: the pin of the grid's current row only.
  const auto firstPackageType = first->PkgPinType();
  const auto firstPin2 = first->PinType(2);
  ASSERT_NE(first->PinType(1), qsb::qviPinType::qvPTColumn);
  pins->setCurrentCell(0, 0);
  editor->findChild<QAction*>("mnuPinType_11")->trigger();
  EXPECT_EQ(first->PinType(1), qsb::qviPinType::qvPTColumn);
  EXPECT_EQ(first->PinType(2), firstPin2);
  EXPECT_EQ(first->PkgPinType(), firstPackageType);

  // A package picked in the packages grid: from then on the menu bar's "Pin Type" sets the
  // package's pin type and that of every pin.
  messages->QueueAnswer(MsgBoxResult::Yes);  // keep the pin type edits
  choose(rows[1]);
  auto second = editor->State().CurrentPackage();
  ASSERT_EQ(second, editor->State().PackageAtRow(rows[1]));
  pins->setCurrentCell(0, 0);
  editor->findChild<QAction*>("mnuPinType_10")->trigger();
  for (int32_t pin = 1; pin <= second->PinCount(); ++pin)
    EXPECT_EQ(second->PinType(pin), qsb::qviPinType::qvPTBall) << pin;
  EXPECT_EQ(second->PkgPinType(), qsb::qviPinType::qvPTBall);
  CloseAnsweringNo(editor);
}

// The vertex menu and "Reset Package Outline" refresh the packages grid on its row: its "Source"
// cell shows the outline's new source.
TEST_F(PackageEditorMainTest, VertexMenuAndResetRefreshThePackagesGrid) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* outline = editor->findChild<QTableWidget*>("dbgOutline");
  ASSERT_TRUE(grid && outline);
  int row = 1;
  while (row < editor->State().PackageRowCount() &&
         (editor->State().PackageAtRow(row)->PinCount() < 2 || editor->State().PackageRow(row)[1] == "Edit"))
    ++row;
  ASSERT_LT(row, editor->State().PackageRowCount());
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  auto package = editor->State().CurrentPackage();
  ASSERT_EQ(package, editor->State().PackageAtRow(row));
  const QString before = grid->model()->index(row, 1).data().toString();
  ASSERT_NE(before.toStdString().rfind("Edit", 0), 0u);
  ASSERT_GT(outline->rowCount(), 0);
  // The vertex menu dismissed: the outline counts as edited all the same.
  const QPoint at = outline->visualItemRect(outline->item(0, 1)).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, outline->viewport()->mapToGlobal(at));
  messages->QueueCancel();
  QCoreApplication::sendEvent(outline->viewport(), &event);
  EXPECT_EQ(grid->currentIndex().row(), row);
  EXPECT_EQ(grid->model()->index(row, 1).data().toString().toStdString(), editor->State().PackageRow(row)[1]);
  EXPECT_EQ(grid->model()->index(row, 1).data().toString().toStdString().rfind("Edit", 0), 0u);
  // "Reset Package Outline": the source the reset gives.
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->findChild<QAction*>("UndoMenu_Reset")->trigger();
  EXPECT_EQ(grid->currentIndex().row(), row);
  EXPECT_EQ(grid->model()->index(row, 1).data().toString().toStdString(), editor->State().PackageRow(row)[1]);
  CloseAnsweringNo(editor);
}

// The property grid: a right click opens the current value cell's editor or pops up its menu, a
// key on a menu row pops the menu up. The alias grid: a press opens the cell's editor, and its
// heading names the package.
TEST_F(PackageEditorMainTest, PropertyClicksAndKeysAndTheAliasGrid) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  std::shared_ptr<qsb::GCPackage> package;
  for (int32_t r = 0; r < editor->State().PackageRowCount() && !package; ++r)
    if (auto p = editor->State().PackageAtRow(r); p && p->PinCount() > 1) package = p;
  ASSERT_TRUE(package);
  editor->SetPackageView(package, true);
  auto* properties = editor->findChild<QTableWidget*>("fgProperties");
  auto* aliases = editor->findChild<QTableWidget*>("fgAlias");
  auto* tabs = editor->findChild<QTabWidget*>("tabProperties");
  ASSERT_TRUE(properties && aliases && tabs);
  // The tabs keep their captions; the headings above the two grids name the package.
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Properties");
  EXPECT_EQ(tabs->tabText(1).toStdString(), "Aliases");
  EXPECT_EQ(tabs->tabText(2).toStdString(), "Keepout");
  auto* txtProperties = editor->findChild<QLineEdit*>("txtProperties");
  auto* txtAlias = editor->findChild<QLineEdit*>("txtAlias");
  ASSERT_TRUE(txtProperties && txtAlias);
  EXPECT_EQ(txtProperties->text().toStdString(), package->Name());
  EXPECT_EQ(txtAlias->text().toStdString(), package->Name());

  // The grid as built: captions 1200 twips wide, the values filling the rest.
  EXPECT_EQ(properties->columnWidth(0), 1200 / kFormTwipsPerPixel);
  EventDevices devices;
  // A right button press over a cell, the grid's current cell set first.
  auto rightPressOver = [&](int row, int column) {
    const QPoint at = properties->visualItemRect(properties->item(row, column)).center();
    Press(*properties->viewport(), at, Qt::RightButton);
    Release(*properties->viewport(), at, Qt::RightButton);
  };
  auto rightClick = [&](int row, int column) {
    properties->setCurrentCell(row, column);
    rightPressOver(row, column);
  };
  // "Height": the editor opens over the value.
  ASSERT_EQ(properties->item(1, 0)->text().toStdString(), "Height");
  rightClick(1, 1);
  auto* line = qobject_cast<QLineEdit*>(properties->indexWidget(properties->model()->index(1, 1)));
  ASSERT_NE(line, nullptr);  // the editor is open over the value
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(line, &escape);
  QCoreApplication::processEvents();
  // "Solder": its menu; on a caption cell nothing pops up.
  ASSERT_EQ(properties->item(5, 0)->text().toStdString(), "Solder");
  messages->QueuePopup({"Reflow"});
  rightClick(5, 1);
  EXPECT_EQ(package->SolderProcess(), qsb::qviSolderProcessType::qvSPReflow);
  EXPECT_EQ(properties->item(5, 1)->text().toStdString(), "Reflow");
  const size_t shown = messages->Shown().size();
  rightClick(5, 0);
  EXPECT_EQ(messages->Shown().size(), shown);
  // The press acts on the current cell as it was: over the value while the caption is current
  // nothing pops up, and the caption stays current.
  rightPressOver(5, 1);
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_EQ(properties->currentRow(), 5);
  EXPECT_EQ(properties->currentColumn(), 0);
  // Over the caption while the value is current: the solder menu.
  properties->setCurrentCell(5, 1);
  messages->QueuePopup({"Wave"});
  rightPressOver(5, 0);
  EXPECT_EQ(package->SolderProcess(), qsb::qviSolderProcessType::qvSPWave);
  EXPECT_EQ(properties->currentColumn(), 1);
  // A letter typed on "Type" pops up the package types.
  messages->QueuePopup({"BGA"});
  properties->setCurrentCell(0, 1);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QCoreApplication::sendEvent(properties, &letter);
  EXPECT_EQ(package->PackageType(), "BGA");
  EXPECT_EQ(properties->item(0, 1)->text().toStdString(), "BGA");

  // A press on the empty alias row opens its editor; Enter adds the alias and a new empty row.
  const int32_t before = package->AliasCount();
  const int last = aliases->rowCount() - 1;
  Press(*aliases->viewport(), aliases->visualItemRect(aliases->item(last, 0)).center(), Qt::LeftButton);
  Release(*aliases->viewport(), aliases->visualItemRect(aliases->item(last, 0)).center(), Qt::LeftButton);
  auto* aliasLine = qobject_cast<QLineEdit*>(aliases->indexWidget(aliases->model()->index(last, 0)));
  ASSERT_NE(aliasLine, nullptr);  // the editor is open over the empty row
  aliasLine->setText("SO8X");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(aliasLine, &enter);
  QCoreApplication::processEvents();
  ASSERT_EQ(package->AliasCount(), before + 1);
  EXPECT_EQ(package->Alias(before + 1), "SO8X");
  EXPECT_EQ(aliases->rowCount(), before + 2);
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  CloseAnsweringNo(editor);
}

TEST_F(PackageEditorMainTest, TypeAndSourceEditsPopTheirMenusAndATypedVertexIsAnOutlineEdit) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  // The progress bar shown while the packages were made is down again.
  auto* progress = editor->findChild<QProgressBar*>("ProgressBar1");
  ASSERT_NE(progress, nullptr);
  EXPECT_FALSE(progress->isVisible());
  // The viewer as the window's load leaves it: its status bar shown (mark, X/Y and units), a
  // ruler in the display unit and the selected outline drawn as selected; the counts on white.
  {
    auto* shownViewer = dynamic_cast<PackageViewerWidget*>(editor->findChild<QWidget*>("PackageViewer1"));
    ASSERT_NE(shownViewer, nullptr);
    EXPECT_TRUE(shownViewer->Control().StatusBarVisible());
    EXPECT_TRUE(shownViewer->Control().DrawSelectedOutline());
    EXPECT_EQ(shownViewer->Control().Grid().View(), qsb::qviGridView::qvGVRuler);
    EXPECT_EQ(shownViewer->Control().Units(), window->Views().Quorvex1().Units());
    auto* counts = editor->findChild<QLabel*>("lblSourceCounts");
    ASSERT_NE(counts, nullptr);
    counts->ensurePolished();
    EXPECT_EQ(counts->palette().color(counts->backgroundRole()), QColor(0xFF, 0xFF, 0xFF));
  }
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* pins = editor->findChild<QTableWidget*>("dbgPins");
  auto* outline = editor->findChild<QTableWidget*>("dbgOutline");
  ASSERT_TRUE(grid && pins && outline);
  int row = 1;
  while (row < editor->State().PackageRowCount()) {
    auto p = editor->State().PackageAtRow(row);
    if (p->PinCount() > 1 && p->pfBodyOutlineIfAny() && p->pfBodyOutlineIfAny()->VertexCount() > 2 &&
        p->PinType(2) != qsb::qviPinType::qvPTBall)
      break;
    ++row;
  }
  ASSERT_LT(row, editor->State().PackageRowCount());
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
  auto package = editor->State().PackageAtRow(row);
  ASSERT_EQ(editor->State().CurrentPackage(), package);

  // An edit started in the pins grid's "Type" sets the type of that row's pin only, no editor.
  const auto pin2Type = package->PinType(2);
  messages->QueuePopup({"Ball"});
  pins->setCurrentCell(0, PackageEditorState::kPinType);
  pins->editItem(pins->item(0, PackageEditorState::kPinType));
  QCoreApplication::processEvents();
  EXPECT_EQ(pins->indexWidget(pins->model()->index(0, PackageEditorState::kPinType)), nullptr);
  EXPECT_EQ(package->PinType(1), qsb::qviPinType::qvPTBall);
  EXPECT_EQ(package->PinType(2), pin2Type);
  EXPECT_EQ(pins->item(0, PackageEditorState::kPinType)->text().toStdString(), "Ball");

  // An edit started in the packages grid's "Source" pops the package types up; "Name" takes none.
  messages->QueuePopup({"BGA"});
  grid->edit(grid->model()->index(row, 1));
  QCoreApplication::processEvents();
  EXPECT_EQ(package->PackageType(), "BGA");
  const size_t shown = messages->Shown().size();
  grid->edit(grid->model()->index(row, 0));
  QCoreApplication::processEvents();
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_EQ(package->PackageType(), "BGA");

  // A typed Y of a part's outline: its source becomes "Edit" in the packages grid, every vertex is
  // selected, the viewer's arrow marks the vertex and the grids show the stored value.
  auto& body = *package->pfBodyOutlineIfAny();
  body.SetDesignSource(1);
  for (int32_t v = 1; v <= body.VertexCount(); ++v) body.SetVertexSelect(v, false);
  auto* viewer = dynamic_cast<PackageViewerWidget*>(editor->findChild<QWidget*>("PackageViewer1"));
  ASSERT_NE(viewer, nullptr);
  viewer->Control().SetArrow(1, false);
  auto* widthPanel = editor->findChild<QLabel*>("PackageHeight");
  ASSERT_NE(widthPanel, nullptr);
  const std::string heightBefore = widthPanel->text().toStdString();
  outline->setCurrentCell(1, PackageEditorState::kVertexY);
  outline->item(1, PackageEditorState::kVertexY)->setText("0.75");
  QCoreApplication::processEvents();
  EXPECT_NEAR(body.VertexLoc(qsb::qviAxes::qvYAxis, 2), 0.75f, 1e-6);
  EXPECT_EQ(body.DesignSource(), 4);
  EXPECT_EQ(grid->model()->index(row, 1).data().toString().toStdString(), "Edit");
  for (int32_t v = 1; v <= body.VertexCount(); ++v) EXPECT_TRUE(body.VertexSelect(v)) << v;
  EXPECT_TRUE(viewer->Control().Arrow(1));
  EXPECT_EQ(outline->item(1, PackageEditorState::kVertexY)->text().toStdString(),
            PackageEditorState::ValueText(0.75f, 5));
  EXPECT_NE(widthPanel->text().toStdString(), heightBefore);
  EXPECT_EQ(outline->currentRow(), 1);
  auto* save = editor->findChild<QPushButton*>("cmdSaveOutline0");
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->isEnabled());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The shapes the main window's pointer takes, in order.
class PkgCursorLog final : public QObject {
 public:
  explicit PkgCursorLog(QWidget& w) : QObject(&w), w_(w) { w.installEventFilter(this); }
  std::vector<Qt::CursorShape> shapes;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == &w_ && event->type() == QEvent::CursorChange) shapes.push_back(w_.cursor().shape());
    return QObject::eventFilter(object, event);
  }

 private:
  QWidget& w_;
};

// An outline grown and saved: the pads in the area of the package's parts lose their type and
// status so that they are typed again, under the hourglass.
TEST_F(PackageEditorMainTest, SavedOutlineEditsRetypeThePadsUnderTheParts) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  ASSERT_NE(grid, nullptr);
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board && board->Parts());
  auto top = gfGetTopLayer(board.get());
  ASSERT_TRUE(top);
  // A top part whose package is listed, and the pad nearest its centre.
  int row = -1;
  int32_t pad = 0;
  std::shared_ptr<qsb::Part> part;
  for (int32_t k = 1; k <= board->Parts()->Count() && row < 0; ++k) {
    part = board->Parts()->Item(k);
    if (part->Side() != qsb::qviSides::qvTop) continue;
    for (int r = 1; r < editor->State().PackageRowCount(); ++r)
      if (editor->State().PackageAtRow(r)->Name() == part->PackageRef() &&
          editor->State().PackageAtRow(r)->PinCount() >= 2) {
        std::vector<int32_t> found;
        if (top->FindClosestPads(part->Centroid(qsb::qviAxes::qvXAxis), part->Centroid(qsb::qviAxes::qvYAxis),
                                 0.05f, found) > 0 && found.size() > 1) {
          row = r;
          pad = found[1];
        }
        break;
      }
  }
  ASSERT_GE(row, 1);
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_EQ(editor->State().CurrentPackage()->Name(), part->PackageRef());
  top->SetQVPadType(pad, qsb::qviPadType::qvPTPad);
  top->SetPadStatus(pad, 3);

  editor->findChild<QAction*>("WidthPlus")->trigger();
  PkgCursorLog cursor(*window);
  editor->findChild<QPushButton*>("cmdSaveOutline0")->click();
  EXPECT_EQ(top->PadStatus(pad), 0);
  ASSERT_FALSE(cursor.shapes.empty());
  EXPECT_EQ(cursor.shapes.front(), Qt::WaitCursor);
  EXPECT_NE(cursor.shapes.back(), Qt::WaitCursor);
  EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
  CloseAnsweringNo(editor);
}

// "All Packages" of the "Save To Library" menu and the library menu's merge run under the
// hourglass, which is taken off again when they end.
TEST_F(PackageEditorMainTest, LibrarySaveAndMergeShowTheHourglass) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  ASSERT_GT(editor->State().PackageRowCount(), 0);
  struct Case {
    const char* item;
    std::vector<MsgBoxResult> answers;
    const char* reportStart;
  };
  const Case cases[] = {{"mnuSavePackages_3", {}, "Saved "}, {"mnuLibrary_0", {MsgBoxResult::Yes}, "Merged "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    auto* item = editor->findChild<QAction*>(c.item);
    ASSERT_NE(item, nullptr);
    for (MsgBoxResult answer : c.answers) messages->QueueAnswer(answer);
    PkgCursorLog cursor(*window);
    item->trigger();
    EXPECT_EQ(messages->Last().text.rfind(c.reportStart, 0), 0u) << messages->Last().text;
    ASSERT_FALSE(cursor.shapes.empty());
    EXPECT_EQ(cursor.shapes.front(), Qt::WaitCursor);
    EXPECT_NE(cursor.shapes.back(), Qt::WaitCursor);
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
  }
  // The save wrote the library that the merge then read.
  EXPECT_FALSE(std::filesystem::is_empty(PackageLibrarySaveFolder()));

  // Merged again, the library folder read from the settings: the hourglass is on already while
  // the folder is listed, and a stop left over from an earlier run does not end the merge.
  class FolderReadLog final : public platform::SettingsStore {
   public:
    FolderReadLog(std::shared_ptr<platform::SettingsStore> inner, QWidget& w) : inner_(std::move(inner)), w_(w) {}
    std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view defaultValue) override {
      if (key == "DefaultPackageDir") shapes.push_back(w_.cursor().shape());
      return inner_->GetSetting(app, section, key, defaultValue);
    }
    void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) override {
      inner_->SaveSetting(app, section, key, value);
    }
    void DeleteSection(std::string_view app, std::string_view section) override { inner_->DeleteSection(app, section); }
    void DeleteSetting(std::string_view app, std::string_view section, std::string_view key) override {
      inner_->DeleteSetting(app, section, key);
    }
    platform::SettingPairs GetAllSettings(std::string_view app, std::string_view section) override {
      return inner_->GetAllSettings(app, section);
    }
    std::string GetMachineValue(std::string_view keyPath, std::string_view name, std::string_view defaultValue) override {
      return inner_->GetMachineValue(keyPath, name, defaultValue);
    }
    void SetMachineValue(std::string_view keyPath, std::string_view name, std::string_view value) override {
      inner_->SetMachineValue(keyPath, name, value);
    }
    std::vector<Qt::CursorShape> shapes;

   private:
    std::shared_ptr<platform::SettingsStore> inner_;
    QWidget& w_;
  };
  const auto inner = platform::Services().settings;
  auto log = std::make_shared<FolderReadLog>(inner, *window);
  platform::Services().settings = log;
  SaveTarnwickSetting("DefaultPackageDir", PackageLibrary().libraryDir);
  PackageLibrary().libraryDir.clear();
  Program().flags.gbRunCancel = true;
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->findChild<QAction*>("mnuLibrary_0")->trigger();
  Program().flags.gbRunCancel = false;
  platform::Services().settings = inner;
  ASSERT_FALSE(log->shapes.empty());
  EXPECT_EQ(log->shapes.front(), Qt::WaitCursor);
  const std::string merged = messages->Last().text;
  EXPECT_EQ(merged.rfind("Merged ", 0), 0u) << merged;
  EXPECT_EQ(merged.rfind("Merged 0 ", 0), std::string::npos) << merged;
  CloseAnsweringNo(editor);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The package lists' tabs: the counts only over the product's packages, the library listed once
// under the hourglass with its count in the tab's caption; a size panel's edit shows in the
// packages grid; the property cells want a package and start with the caret after the text.
TEST_F(PackageEditorMainTest, ListTabsSizePanelsAndPropertyCells) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  const auto library = dir / "packages";
  std::filesystem::create_directories(library);
  std::ofstream(library / "one.xml") << "<Package>\n<Name>ONE</Name>\n<PinCount>2</PinCount>\n</Package>\n";
  window->MainBars().EntryAction("mnuBoardTools(10)")->trigger();
  PackageWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  auto* tabs = editor->findChild<QTabWidget*>("tabPackages");
  auto* libraryGrid = editor->findChild<QTableView*>("dbgLibrary");
  ASSERT_NE(libraryGrid, nullptr);
  auto* counts = editor->findChild<QWidget*>("picViewCBPackages");
  auto* properties = editor->findChild<QTableWidget*>("fgProperties");
  ASSERT_TRUE(grid && tabs && counts && properties);
  EXPECT_EQ(editor->findChild<QLabel*>("lblSourceCounts0")->text().toStdString(), "Source Counts");
  auto* keepoutHeading = editor->findChild<QLineEdit*>("txtKeepout");
  ASSERT_NE(keepoutHeading, nullptr);
  EXPECT_EQ(keepoutHeading->text().toStdString(), "Package Height Keepout");

  // Without a package a double click on the "Type" value pops nothing up.
  EventDevices devices;
  ASSERT_FALSE(editor->State().CurrentPackage());
  {
    const size_t shown = messages->Shown().size();
    properties->setCurrentCell(0, 1);
    DoubleClick(*properties->viewport(), properties->visualItemRect(properties->item(0, 1)).center());
    EXPECT_EQ(messages->Shown().size(), shown);
  }

  // A package of the board saved into the library folder, listed with the others.
  ASSERT_GE(editor->State().PackageRowCount(), 2);
  const auto saved = editor->State().PackageAtRow(1);
  ASSERT_EQ(saved->Save((library / "saved.xml").string()), 0);
  EXPECT_FALSE(counts->isHidden());
  tabs->setCurrentIndex(1);
  EXPECT_TRUE(counts->isHidden());
  {
    PkgCursorLog cursor(*window);
    tabs->setCurrentIndex(2);
    ASSERT_FALSE(cursor.shapes.empty());
    EXPECT_EQ(cursor.shapes.front(), Qt::WaitCursor);
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
  }
  EXPECT_TRUE(counts->isHidden());
  EXPECT_FALSE(editor->findChild<QProgressBar*>("ProgressBar1")->isVisibleTo(editor));
  // The library grid in the packages grid's place: each file's package name and pin count.
  EXPECT_TRUE(grid->isHidden());
  EXPECT_FALSE(libraryGrid->isHidden());
  const int listed = libraryGrid->model()->rowCount();
  ASSERT_GE(listed, 1);
  ASSERT_EQ(libraryGrid->model()->columnCount(), 2);
  EXPECT_EQ(libraryGrid->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Name");
  EXPECT_EQ(libraryGrid->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Pins");
  {
    int one = 0;
    while (one < listed && libraryGrid->model()->index(one, 0).data().toString() != "ONE") ++one;
    ASSERT_LT(one, listed);
    EXPECT_EQ(libraryGrid->model()->index(one, 1).data().toString().toStdString(), "2");
    // The saved package's row opens the file's package.
    int row = 0;
    while (row < listed && libraryGrid->model()->index(row, 0).data().toString().toStdString() != saved->Name()) ++row;
    ASSERT_LT(row, listed);
    EXPECT_EQ(libraryGrid->model()->index(row, 1).data().toString().toStdString(), std::to_string(saved->PinCount()));
    libraryGrid->selectionModel()->setCurrentIndex(libraryGrid->model()->index(row == 0 ? 1 : 0, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    libraryGrid->selectionModel()->setCurrentIndex(libraryGrid->model()->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(editor->State().CurrentPackage());
    EXPECT_NE(editor->State().CurrentPackage(), saved);
    EXPECT_EQ(editor->State().CurrentPackage()->Name(), saved->Name());
  }
  EXPECT_EQ(tabs->tabText(2).toStdString(), "Library: " + std::to_string(listed));
  // A file added later, a library command run: the list stays as it was read.
  std::ofstream(library / "two.xml") << "<Package>\n<Name>TWO</Name>\n<PinCount>2</PinCount>\n</Package>\n";
  tabs->setCurrentIndex(0);
  EXPECT_FALSE(counts->isHidden());
  EXPECT_FALSE(grid->isHidden());
  EXPECT_TRUE(libraryGrid->isHidden());
  editor->findChild<QAction*>("mnuLibrary_2")->trigger();
  editor->findChild<QAction*>("mnuLibrary_2")->trigger();
  tabs->setCurrentIndex(2);
  EXPECT_EQ(libraryGrid->model()->rowCount(), listed);
  EXPECT_EQ(tabs->tabText(2).toStdString(), "Library: " + std::to_string(listed));
  tabs->setCurrentIndex(0);

  // A width typed through the size panel: the package's source in the grid reads "Edit".
  int row = 1;
  while (row < editor->State().PackageRowCount() &&
         (editor->State().PackageAtRow(row)->PinCount() < 2 || editor->State().PackageRow(row)[1] == "Edit"))
    ++row;
  ASSERT_LT(row, editor->State().PackageRowCount());
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_NE(grid->model()->index(row, 1).data().toString().toStdString().rfind("Edit", 0), 0u);
  auto* widthPanel = editor->findChild<QLabel*>("PackageWidth");
  ASSERT_NE(widthPanel, nullptr);
  messages->QueueText("1.5");
  Press(*widthPanel, QPoint(2, 2), Qt::LeftButton);
  EXPECT_EQ(grid->currentIndex().row(), row);
  EXPECT_EQ(grid->model()->index(row, 1).data().toString().toStdString().rfind("Edit", 0), 0u);

  // The "Pitch" value opened by a right click: the caret after the text, nothing selected.
  int pitch = 0;
  while (pitch < properties->rowCount() && properties->item(pitch, 0)->text() != "Pitch") ++pitch;
  ASSERT_LT(pitch, properties->rowCount());
  properties->setCurrentCell(pitch, 1);
  const QPoint at = properties->visualItemRect(properties->item(pitch, 1)).center();
  Press(*properties->viewport(), at, Qt::RightButton);
  Release(*properties->viewport(), at, Qt::RightButton);
  auto* line = qobject_cast<QLineEdit*>(properties->indexWidget(properties->model()->index(pitch, 1)));
  ASSERT_NE(line, nullptr);
  QCoreApplication::processEvents();
  EXPECT_FALSE(line->hasSelectedText());
  EXPECT_EQ(line->cursorPosition(), line->text().size());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(line, &escape);
  QCoreApplication::processEvents();

  CloseAnsweringNo(editor);
}


// The window's layout on a resize, in its scale units: the package lists and the properties
// above, the parts grids below, the viewer panel on the right half with the save buttons under
// it; inside the viewer panel the toolbar, the status bar and the viewer, top to bottom.
TEST_F(PackageEditorMainTest, ResizedWindowArrangesItsPanels) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  auto* client = editor->findChild<QWidget*>("frmPackagesClient");
  ASSERT_NE(client, nullptr);
  // The client area 10000 by 8000 units.
  constexpr int k = PackageWindow::kScale;
  editor->resize(editor->width() + 10000 / k - client->width(), editor->height() + 8000 / k - client->height());
  QCoreApplication::processEvents();
  ASSERT_EQ(client->size(), QSize(10000 / k, 8000 / k));
  auto units = [](const QWidget* w) {
    const QRect g = w->geometry();
    return std::array<int, 4>{g.x() * k, g.y() * k, g.width() * k, g.height() * k};
  };
  auto* lists = editor->findChild<QWidget*>("tabPackages");
  auto* properties = editor->findChild<QWidget*>("tabProperties");
  auto* parts = editor->findChild<QWidget*>("tabParts");
  auto* panel = editor->findChild<QWidget*>("picPackage");
  auto* save = editor->findChild<QWidget*>("cmdSaveOutline0");
  auto* saveToLibrary = editor->findChild<QWidget*>("cmdSaveOutline1");
  auto* ok = editor->findChild<QWidget*>("cmdOK");
  auto* progress = editor->findChild<QWidget*>("ProgressBar1");
  ASSERT_TRUE(lists && properties && parts && panel && save && saveToLibrary && ok && progress);
  EXPECT_EQ(units(lists), (std::array<int, 4>{40, 40, 2920, 4000}));
  EXPECT_EQ(units(properties), (std::array<int, 4>{3000, 40, 1960, 4000}));  // ends at 4960
  const int saveHeight = save->height() * k;
  EXPECT_EQ(units(parts), (std::array<int, 4>{40, 4040, 4960, 4000 - ok->height() * k - 80}));  // ends at 5000
  EXPECT_EQ(units(panel), (std::array<int, 4>{5000, 0, 5000, 8000 - saveHeight - 80}));
  EXPECT_EQ(units(save), (std::array<int, 4>{5000, 8000 - saveHeight - 40, 2460, saveHeight}));
  EXPECT_EQ(units(saveToLibrary)[0], 5000 + 2460 + 40);
  EXPECT_EQ(units(saveToLibrary)[1], 8000 - saveHeight - 40);
  EXPECT_EQ(units(saveToLibrary)[2], 2460);
  EXPECT_EQ(units(ok)[0], 40);
  EXPECT_EQ(units(ok)[1], 8000 - saveHeight - 40);
  EXPECT_EQ(units(ok)[3], saveHeight);
  EXPECT_EQ(units(progress)[0], 40 + ok->width() * k + 40);
  EXPECT_EQ(progress->y(), ok->y());
  // The lists in the strip's client area: the counts above the packages grid, the library grid
  // over both.
  auto* counts = editor->findChild<QWidget*>("picViewCBPackages");
  auto* grid = editor->findChild<QWidget*>("dbgPackages");
  auto* library = editor->findChild<QWidget*>("dbgLibrary");
  ASSERT_TRUE(counts && grid && library);
  EXPECT_EQ(counts->x(), lists->x());
  EXPECT_GT(counts->y(), lists->y());
  EXPECT_EQ(counts->width(), lists->width());
  EXPECT_EQ(grid->y(), counts->y() + counts->height());
  EXPECT_EQ(grid->geometry().bottom(), lists->geometry().bottom());
  EXPECT_EQ(library->geometry().top(), counts->y());
  EXPECT_EQ(library->geometry().bottom(), lists->geometry().bottom());
  // Inside the viewer panel, top to bottom, each the panel's width.
  auto* toolBar = editor->findChild<QWidget*>("tbToolBar");
  auto* statusBar = editor->findChild<QWidget*>("sbPackageSize");
  auto* viewer = editor->findChild<QWidget*>("PackageViewer1");
  ASSERT_TRUE(toolBar && statusBar && viewer);
  for (QWidget* w : {toolBar, statusBar, viewer}) {
    EXPECT_EQ(w->parentWidget(), panel) << w->objectName().toStdString();
    EXPECT_EQ(w->x(), 0) << w->objectName().toStdString();
    EXPECT_EQ(w->width(), panel->width()) << w->objectName().toStdString();
  }
  EXPECT_EQ(toolBar->y(), 0);
  EXPECT_EQ(statusBar->y(), toolBar->height());
  EXPECT_EQ(viewer->y(), toolBar->height() + statusBar->height());
  EXPECT_EQ(viewer->height(), panel->height() - toolBar->height() - statusBar->height());
  EXPECT_EQ(editor->findChild<QLabel*>("PackageWidth")->parentWidget(), statusBar);
  CloseAnsweringNo(editor);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The menu commands that change a package mark it changed, so the close offers the edited
// packages to the library; the packages read with the board are not marked.
TEST_F(PackageEditorMainTest, MenuEditsMarkThePackageChangedForTheCloseQuestion) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  const qsb::GCPackages* packages = editor->State().Packages();
  ASSERT_TRUE(packages);
  EXPECT_EQ(gfCountChangedPackages(packages), 0);
  auto* grid = editor->findChild<QTableView*>("dbgPackages");
  ASSERT_TRUE(grid);
  int row = 1;
  while (row < editor->State().PackageRowCount() && editor->State().PackageAtRow(row)->PinCount() < 2) ++row;
  ASSERT_LT(row, editor->State().PackageRowCount());
  grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  auto package = editor->State().PackageAtRow(row);
  ASSERT_EQ(editor->State().CurrentPackage(), package);
  struct Step {
    const char* item;
    std::vector<const char*> texts;
    int answers;  // Yes answers before the texts
  };
  const Step steps[] = {
      {"mnuPackageType_2", {}, 0}, {"mnuSolder_1", {}, 0},          {"mnuPinType_10", {}, 0},
      {"mnuDrill_0", {}, 1},       {"mnuKeepout_0", {"0.01"}, 0},   {"mnuEdit_4", {"0.2"}, 1},
      {"mnuEdit_10", {"0.01"}, 1}, {"mnuEdit_12", {}, 1},           {"WidthPlus", {}, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.item);
    gsClearPackagesChanged(editor->State().Packages());
    for (int k = 0; k < step.answers; ++k) messages->QueueAnswer(MsgBoxResult::Yes);
    for (const char* text : step.texts) messages->QueueText(text);
    auto* action = editor->findChild<QAction*>(step.item);
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_TRUE(package->Changed());
    EXPECT_GT(gfCountChangedPackages(packages), 0);
  }
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  messages->ClearShown();
  CloseAnsweringNo(editor);
  bool asked = false;
  for (const auto& shown : messages->Shown()) asked = asked || shown.text == "Save edited packages to the package library?";
  EXPECT_TRUE(asked);
}

// Space, Backspace or another control key on a typed property value or an alias cell opens the
// cell's editor holding the cell's text; a letter starts the text with itself.
TEST_F(PackageEditorMainTest, SpaceAndControlKeysStartTheCellEditorWithTheCellsText) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  PackageWindow* editor = OpenOverBoard(path);
  ASSERT_NE(editor, nullptr);
  std::shared_ptr<qsb::GCPackage> package;
  for (int32_t r = 0; r < editor->State().PackageRowCount() && !package; ++r)
    if (auto p = editor->State().PackageAtRow(r); p && p->PinCount() > 1) package = p;
  ASSERT_TRUE(package);
  editor->SetPackageView(package, true);
  package->SetAlias(package->AliasCount() + 1, "QXALIAS");
  editor->SetPackageView(package, true);
  auto* properties = editor->findChild<QTableWidget*>("fgProperties");
  auto* aliases = editor->findChild<QTableWidget*>("fgAlias");
  ASSERT_TRUE(properties && aliases);
  struct Key {
    Qt::Key key;
    const char* text;
    bool cellText;  // the editor starts with the cell's text, else with the key's own
  };
  const Key keys[] = {{Qt::Key_Space, " ", true}, {Qt::Key_Backspace, "\b", true}, {Qt::Key_7, "7", false}};
  auto editorText = [](QTableWidget& grid, int row, int column) -> std::string {
    auto* line = qobject_cast<QLineEdit*>(grid.indexWidget(grid.model()->index(row, column)));
    return line ? line->text().toStdString() : "(no editor)";
  };
  auto close = [](QTableWidget& grid, int row, int column) {
    if (auto* line = qobject_cast<QLineEdit*>(grid.indexWidget(grid.model()->index(row, column)))) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(line, &escape);
    }
    QCoreApplication::processEvents();
  };
  ASSERT_EQ(properties->item(3, 0)->text().toStdString(), "Pitch");
  const int alias = package->AliasCount() - 1;
  ASSERT_EQ(aliases->item(alias, 0)->text().toStdString(), "QXALIAS");
  for (const Key& k : keys) {
    SCOPED_TRACE(k.text);
    properties->setFocus();
    properties->setCurrentCell(3, 1);
    const std::string shown = properties->item(3, 1)->text().toStdString();
    QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
    QCoreApplication::sendEvent(properties, &press);
    EXPECT_EQ(editorText(*properties, 3, 1), k.cellText ? shown : std::string(k.text));
    close(*properties, 3, 1);
    aliases->setFocus();
    aliases->setCurrentCell(alias, 0);
    QKeyEvent aliasPress(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
    QCoreApplication::sendEvent(aliases, &aliasPress);
    EXPECT_EQ(editorText(*aliases, alias, 0), k.cellText ? std::string("QXALIAS") : std::string(k.text));
    close(*aliases, alias, 0);
  }
  EXPECT_EQ(package->Alias(package->AliasCount()), "QXALIAS");
  CloseAnsweringNo(editor);
}

}  // namespace
}  // namespace qx::test
