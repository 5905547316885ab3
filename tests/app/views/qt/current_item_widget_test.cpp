// The current-item page in the main window: a click on a pad of the video board lists its net's
// pins in the Net frame, and "Maximize" gives a frame the page and gives it back; the page's
// thumbnails are the main views' and follow the window's splitter.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/base/model_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/views/my_part_lookup.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/net_clicks.h"
#include "boardlib/layers/layer.h"
#include "boardlib/nets/nets.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layers.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include <QKeyEvent>
#include <QLineEdit>
#include "app/analysis/compare_report_find.h"
#include "app/analysis/dft_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "app/analysis/qt/testability_window.h"
#include "app/probes/part_separation.h"
#include "app/probes/probe_keepout.h"
#include "boardlib/shapes/outline.h"
#include "app/model/qt/net_identifier_forms.h"
#include "app/shell/qt/main_window.h"
#include "app/views/board_probe_counts.h"
#include "app/views/current_item_page.h"
#include "app/views/main_views.h"
#include "app/views/schematic_view.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "app/base/session.h"
#include "app/base/program_state.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/qt/thumbnail_widget.h"
#include "app/shell/main_layout.h"
#include "app/shell/qt/main_panes.h"
#include "boardlib/views/thumbnail.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/list_view.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/qt/qt_typed_children.h"
#include "platform/ui/desktop.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/views/qt/widget_events.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using CurrentItemWidgetTest = ShellTest;

TEST_F(CurrentItemWidgetTest, PadClickListsTheNetsPinsAndMaximizeFillsThePage) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  EventDevices devices;
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isEnabled());
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  qsb::Quorvex& view = w.Quorvex1().View();
  auto board = view.CurrentCircuitBoard();
  ASSERT_TRUE(board);
  view.FitObjectInView(board.get(), 80);
  w.Quorvex1().Refresh();
  std::shared_ptr<qsb::Layer> top = gfGetTopLayer(board.get());
  ASSERT_TRUE(top);
  // A pad on a net of several pins.
  int32_t pad = 1;
  while (pad < top->PadCount()) {
    auto net = board->Nets()->LookUpID(top->PadNetID(pad));
    if (net && net->PinCount() > 2) break;
    ++pad;
  }
  ASSERT_LT(pad, top->PadCount());
  platform::QtRasterSurface& picture = w.Quorvex1().Picture();
  const QPoint at(static_cast<int>(view.PictureLeft() / 15 + picture.UserToPixelX(top->PadX(pad))),
                  static_cast<int>(view.PictureTop() / 15 + picture.UserToPixelY(top->PadY(pad))));
  Press(w.Quorvex1(), at, Qt::LeftButton);
  Release(w.Quorvex1(), at, Qt::LeftButton);
  QApplication::processEvents();
  auto current = board->Nets()->Current(qsb::qviWhichNet::qvNet1);
  ASSERT_TRUE(current);
  EXPECT_EQ(current->ID(), top->PadNetID(pad));
  QTableView* pins = page->NetGrid(kNetPinsGrid).View();
  EXPECT_TRUE(pins->isVisible());
  EXPECT_EQ(pins->model()->rowCount(), current->PinCount());
  EXPECT_EQ(pins->model()->headerData(2, Qt::Horizontal).toString(), "Part");
  EXPECT_TRUE(pins->isColumnHidden(1));  // one board: no "CB" column
  // The Net frame's tree shows the net's node (its "Tree View" tab).
  QWidget* netTree = page->Control("tvProject(8)");
  ASSERT_NE(netTree, nullptr);
  auto* treeView = netTree->findChild<QTreeView*>();
  ASSERT_NE(treeView, nullptr);
  ASSERT_EQ(treeView->model()->rowCount(), 1);
  EXPECT_TRUE(treeView->model()->index(0, 0).data().toString().startsWith(QString::fromStdString(current->Name())));

  // "Maximize" of the Net frame: the Part frame hides and the Net frame takes the page; again
  // gives the layout back.
  QWidget* netFrame = page->Control("framCurrent(1)");
  QWidget* partFrame = page->Control("framCurrent(0)");
  const QRect before = netFrame->geometry();
  ASSERT_TRUE(partFrame->isVisible());
  QToolButton* maximize = page->ToolButton(1, "Maximize");
  ASSERT_NE(maximize, nullptr);
  maximize->click();
  EXPECT_FALSE(partFrame->isVisible());
  EXPECT_GT(netFrame->geometry().height(), before.height() * 3 / 2);
  EXPECT_EQ(maximize->property("imageKey").toString(), "Minimize");
  EXPECT_EQ(maximize->text(), "Minimize");
  maximize->click();
  EXPECT_TRUE(partFrame->isVisible());
  EXPECT_EQ(netFrame->geometry(), before);
  EXPECT_EQ(maximize->property("imageKey").toString(), "Maximize");
  EXPECT_EQ(maximize->text(), "Maximize");

  // "Print Circuit Board Testability Report" of the Probe Coverage frame opens the report.
  QAction* testability = page->findChild<QAction*>("PCBTR");
  ASSERT_NE(testability, nullptr);
  testability->trigger();
  QApplication::processEvents();
  auto* report = platform::FindTypedChild<TestabilityWindow>(w);
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->isVisible());
  // "Show Nets Probes Identifier" of the Net frame opens the net probe identifier.
  QAction* netProbe = page->findChild<QAction*>("SNPI");
  ASSERT_NE(netProbe, nullptr);
  netProbe->trigger();
  QApplication::processEvents();
  bool shown = false;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (dynamic_cast<NetProbeForm*>(top) && top->isVisible()) shown = true;
  EXPECT_TRUE(shown);
}

// Pixels of the picture other than its most common colour (the background).
int ThumbnailDrawnPixels(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  return image.width() * image.height() - most;
}

TEST_F(CurrentItemWidgetTest, ThumbnailsOfTheCurrentPageAreTheMainViewsAndFollowTheSplitter) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  ThumbNailWidget* first = page->ThumbNail(1);
  ThumbNailWidget* second = page->ThumbNail(2);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(&first->Control(), &w.Views().ThumbNail1());
  EXPECT_EQ(&second->Control(), &w.Views().ThumbNail2());
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  ASSERT_TRUE(w.Views().CurrentCB());

  // Stacked under the page's toolbar, the same size, the frames below them.
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  EXPECT_GE(first->y(), page->Control("tbCurrent(3)")->geometry().bottom());
  EXPECT_EQ(second->y(), first->y() + first->height());
  EXPECT_EQ(second->size(), first->size());
  EXPECT_GT(first->height(), 20);
  EXPECT_GT(page->Control("framCurrent(1)")->y(), second->y() + second->height());
  // Each shows the board (the video board is the product's one board).
  EXPECT_GT(ThumbnailDrawnPixels(first->Picture(1).Image()), 50);
  EXPECT_GT(ThumbnailDrawnPixels(second->Picture(1).Image()), 50);

  // The window's splitter spans the thumbnails; dragged down, both get half of the extra height.
  MainLayout& layout = w.Panes().Layout();
  const TwipRect splitter = layout.C(Ctl::imgViewSplitter1);
  EXPECT_EQ(MainPanes::Px(splitter.Width), first->width());
  const int before = first->height();
  layout.imgViewSplitter_MouseDown(1);
  layout.imgViewSplitter_MouseMove(1, 0, 1500);
  layout.imgViewSplitter_MouseUp(1);
  QApplication::processEvents();
  EXPECT_NEAR(first->height(), before + 50, 1);  // 750 twips, 15 twips a pixel
  EXPECT_EQ(second->height(), first->height());
  EXPECT_GT(page->Control("framCurrent(1)")->y(), second->y() + second->height());
  // The window's layout pass fits both again: each still shows the board at its new size.
  w.psFormResize(w.SplitterLeft(0), w.SplitterLeft(1));
  QApplication::processEvents();
  EXPECT_GT(ThumbnailDrawnPixels(first->Picture(1).Image()), 50);
  EXPECT_GT(ThumbnailDrawnPixels(second->Picture(1).Image()), 50);
}

// The plan's include-no-connect option shows on the Probe Coverage frame's "NCN" button whenever
// the plan's rules are published: included is up with "NCN", excluded down with "ENCN".
// Shown by its "Coverage" button, the probe counts list shares its width among its columns as
// the page's layout says: the type column the widest, the count and percent columns alike.
TEST_F(CurrentItemWidgetTest, TheProbeCountsColumnsShareTheListsWidth) {
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  QToolButton* coverage = page->ToolButton(3, "Coverage");
  ASSERT_NE(coverage, nullptr);
  coverage->click();
  QApplication::processEvents();
  QWidget* list = page->Control("lvCB");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  const auto& columns = gCBProbeCountsList().Columns();
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_GT(columns[0].width, columns[1].width);
  EXPECT_EQ(columns[1].width, columns[2].width);
  EXPECT_NEAR(columns[0].width + columns[1].width + columns[2].width, 0.89 * list->width(), 3);
}

// A compared pair gives the detail grids two-line rows and their second column; one item takes
// them back to one line without it.
TEST_F(CurrentItemWidgetTest, DetailGridsShowTheComparedPairsRowsAndSecondColumn) {
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  std::map<bool, int> rowHeight;
  for (bool pair : {true, false, true}) {
    w.Views().psSetDetailGridRows(pair ? kTwoLineRow : kOneLineRow, pair);
    for (QTableView* grid : {page->NetGrid(0).View(), page->PinsGrid(0).View()}) {
      EXPECT_EQ(grid->isColumnHidden(1), !pair) << pair;
      rowHeight[pair] = grid->verticalHeader()->defaultSectionSize();
    }
  }
  EXPECT_GT(rowHeight[true], rowHeight[false]);
}

TEST_F(CurrentItemWidgetTest, NoConnectButtonFollowsThePlansOption) {
  class MainWindow w;
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  QToolButton* ncn = page->ToolButton(2, "NCN");
  ASSERT_NE(ncn, nullptr);
  TesterTrackState& track = TesterTrack();
  const auto kept = track.gProbesList;
  for (bool include : {false, true, false}) {
    SCOPED_TRACE(include);
    track.gProbesList[0] = include;
    gsPublishTesterRules();
    EXPECT_EQ(ncn->isChecked(), !include);
    EXPECT_EQ(ncn->property("imageKey").toString().toStdString(), include ? "NCN" : "ENCN");
    EXPECT_EQ(ncn->text().toStdString(), "Exclude No Connect Nets");
    EXPECT_EQ(page->Commands().Button(2, "NCN")->value, include ? 0 : 1);
  }
  track.gProbesList = kept;
  gsPublishTesterRules();
}

// The panels' tool buttons show a picture or words, never an image key such as "FileSave" or "DNAL".
TEST_F(CurrentItemWidgetTest, ToolButtonsShowPicturesOrWordsNotImageKeys) {
  class MainWindow w;
  w.show();
  int32_t buttons = 0;
  for (const char* panel : {"picCurrent", "tbCutouts"}) {
    QWidget* host = w.findChild<QWidget*>(panel);
    ASSERT_NE(host, nullptr) << panel;
    for (QToolButton* button : host->findChildren<QToolButton*>()) {
      const QString image = button->property("imageKey").toString();
      if (image.isEmpty()) continue;
      ++buttons;
      SCOPED_TRACE(button->objectName().toStdString() + " " + image.toStdString());
      if (image != "Maximize" && image != "Minimize") { EXPECT_NE(button->text(), image); }
      EXPECT_FALSE(button->text().isEmpty() && button->icon().isNull());
    }
  }
  EXPECT_GT(buttons, 15);
  QToolButton* print = w.findChild<CurrentItemWidget*>("picCurrent")->ToolButton(1, "Print");
  ASSERT_NE(print, nullptr);
  EXPECT_FALSE(print->icon().isNull()) << "the save picture";
  EXPECT_EQ(w.findChild<CurrentItemWidget*>("picCurrent")->ToolButton(1, "DNAL")->text(), "Draw Net On All Layers");
}

TEST_F(CurrentItemWidgetTest, SchematicAreaTakesTheLowerSlotForABoardWithSheets) {
  class MainWindow w;
  w.resize(1200, 800);
  w.show();
  auto& schematic = MainSchematic();
  ASSERT_TRUE(schematic);
  QWidget* area = w.findChild<QWidget*>("picSchematic");
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(schematic->commandsEnabled);  // no board yet
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  auto sheet = board->Drawings()->Add("S1", "S1");
  sheet->SetName("S1");
  sheet->SetDrawingType(qsb::qviDrawingType::qvDTSchematic);
  sheet->SetVisible(true);
  w.Views().SetCurrentCB(product, board, false);
  EXPECT_TRUE(schematic->commandsEnabled);
  w.MainMenuCommands().MenuClick("ViewSchematicMenu");
  QApplication::processEvents();
  EXPECT_TRUE(schematic->Shown());
  EXPECT_TRUE(area->isVisible());
  EXPECT_EQ(schematic->CurrentSheet(), sheet);
  // While the area is shown and locked, a new current part is looked up among the sheet's texts.
  sheet->SetTextObjects(std::make_shared<qsb::TextObjects>());
  sheet->TextObjects().Add("T")->AddText("U7", 3, 4, 0);
  auto part = board->Parts()->Add("U7", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  w.Views().SetCurrentPart(part, false, false, nullptr);
  EXPECT_EQ(schematic->gSchematicFindText, "U7");
  EXPECT_FLOAT_EQ(schematic->qxSchematic().CenterX(), 3);
  EXPECT_FLOAT_EQ(schematic->qxSchematic().CenterY(), 4);
  // "^" gives the area the whole view space; pressed again it shares the space once more.
  auto* box = area->findChild<QPushButton*>("cmdControlBox");
  ASSERT_NE(box, nullptr);
  const int shared = area->height();
  box->click();
  QApplication::processEvents();
  EXPECT_EQ(box->text().toStdString(), "_");
  EXPECT_EQ(schematic->Tag(), "Max");
  EXPECT_GT(area->height(), shared);
  box->click();
  QApplication::processEvents();
  EXPECT_EQ(box->text().toStdString(), "^");
  EXPECT_EQ(area->height(), shared);
  // Hiding a maximised area empties its tag: shown again it shares the space, and the box
  // maximises it at the next press (the caption stays as it was).
  box->click();
  QApplication::processEvents();
  ASSERT_GT(area->height(), shared);
  w.MainMenuCommands().MenuClick("ViewSchematicMenu");
  QApplication::processEvents();
  EXPECT_FALSE(area->isVisible());
  EXPECT_EQ(schematic->Tag(), "");
  w.MainMenuCommands().MenuClick("ViewSchematicMenu");
  QApplication::processEvents();
  ASSERT_TRUE(area->isVisible());
  EXPECT_EQ(area->height(), shared);
  box->click();
  QApplication::processEvents();
  EXPECT_EQ(schematic->Tag(), "Max");
  EXPECT_GT(area->height(), shared);
  // The maximised area covers the first view port's box and lies above it.
  QWidget* first = w.Panes().Widget(Ctl::picQuorvex0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(area->geometry().contains(first->geometry()));
  const QPoint middle = first->geometry().center();
  QWidget* hit = area->parentWidget()->childAt(middle);
  EXPECT_TRUE(hit == area || area->isAncestorOf(hit));
  box->click();
  QApplication::processEvents();
  w.MainMenuCommands().MenuClick("ViewSchematicMenu");
  QApplication::processEvents();
  EXPECT_FALSE(area->isVisible());
  EXPECT_FALSE(Program().window.gbSchematicView);
}

TEST_F(CurrentItemWidgetTest, PackageHeightCellIsEditedInPlace) {
  EventDevices devices;
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  part->SetPackageHeight(0.1f);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  ASSERT_NE(gfGetMyPart(part.get()), nullptr);
  CurrentPage().ShowPartPair(gfGetMyPart(part.get()), nullptr);
  QApplication::processEvents();
  QTableView* grid = page->PinsGrid(kPartPropertiesGrid).View();
  ASSERT_GT(grid->model()->rowCount(), kPackageHeightRow);
  ASSERT_EQ(grid->model()->index(kPackageHeightRow, 2).data().toString(), "Height (In)");
  // Cells other than the height value take no edit.
  EXPECT_FALSE(page->EditPropertyCell(grid->model()->index(kPackageHeightRow, 2)));
  EXPECT_FALSE(page->EditPropertyCell(grid->model()->index(1, 3)));
  EXPECT_EQ(page->CellEditor(), nullptr);
  struct Case {
    const char* text;
    int key;  // what closes the editor
    float height;
    const char* message;  // "" when none
  };
  const Case cases[] = {
      {"12", Qt::Key_Return, 0.1f, "Enter a value from 0 to 10!"},  // refused, cell restored
      {"0.25", Qt::Key_Escape, 0.1f, ""},                            // Esc keeps nothing
      {"0.25", Qt::Key_Return, 0.25f, ""},
      {"abc", Qt::Key_Return, 0.25f, "'abc' is not a valid value!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.key));
    messages->ClearShown();
    const QModelIndex cell = grid->model()->index(kPackageHeightRow, 3);
    DoubleClick(*grid->viewport(), grid->visualRect(cell).center());
    QApplication::processEvents();
    QLineEdit* editor = page->CellEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(c.text);
    // Through the application, so the page's filter on the editor sees the key as well.
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, 0, 0, 0, QString(), false, 1,
                    &EventDevices::Current()->keyboard);
    QApplication::sendEvent(editor, &press);
    QApplication::processEvents();
    EXPECT_EQ(page->CellEditor(), nullptr);
    EXPECT_FLOAT_EQ(part->PackageHeight(), c.height);
    if (*c.message) {
      ASSERT_EQ(messages->Shown().size(), 1u);
      EXPECT_EQ(messages->Shown()[0].text, c.message);
    } else {
      EXPECT_TRUE(messages->Shown().empty());
    }
    // The cell shows the stored height again.
    EXPECT_FLOAT_EQ(grid->model()->index(kPackageHeightRow, 3).data().toString().toFloat(), c.height);
  }
}

// A new package height while the package keep-outs are shown ("PackageKeepout" down): the part's
// keep-out becomes at once the one the height table gives for the new height, and the views are
// drawn again. With the button up the views are left as they are.
void EditPackageHeight(bool shown) {
  EventDevices devices;
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  auto* dft = ProgramSubsystems().Find<DftSubsystem>();
  ASSERT_NE(dft, nullptr);
  const ProbeKeepout savedTable = dft->KeepoutTable();
  const bool savedUse = dft->UseDefaultHeightKeepouts();
  dft->UseDefaultHeightKeepouts() = true;
  dft->KeepoutTable().Rows() = {{0.2f, 0.0f, 0.05f}, {0.5f, 0.2f, 0.1f}};
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  part->PinAdd1("1", 1.8f, 3.0f, qsb::qviSides::qvTop, 0, {}, {});
  part->PinAdd1("2", 2.2f, 3.0f, qsb::qviSides::qvTop, 0, {}, {});
  part->SetPackageHeight(0.1f);
  CurrentSession().SetCurrentProduct(product);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  w.Views().SetCurrentCB(product, board, false);
  const auto keepout = [&] {
    return part->BodyOutline()->Tolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTProbeKeepout);
  };
  if (shown) {
    QAction* keepouts = w.MainBars().ButtonAction(0, "PackageKeepout");
    ASSERT_NE(keepouts, nullptr);
    keepouts->trigger();
    QApplication::processEvents();
    ASSERT_FLOAT_EQ(keepout(), 0.05f);
  }
  CurrentPage().ShowPartPair(gfGetMyPart(part.get()), nullptr);
  QApplication::processEvents();
  QTableView* grid = page->PinsGrid(kPartPropertiesGrid).View();
  const QModelIndex cell = grid->model()->index(kPackageHeightRow, 3);
  DoubleClick(*grid->viewport(), grid->visualRect(cell).center());
  QApplication::processEvents();
  QLineEdit* editor = page->CellEditor();
  ASSERT_NE(editor, nullptr);
  editor->setText("0.25");
  qsb::Quorvex& view = w.Views().Quorvex1();
  int paints = 0;
  auto refresh = view.Events().PaintDone;
  view.Events().PaintDone = [&] {
    ++paints;
    if (refresh) refresh();
  };
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 0, 0, 0, QString(), false, 1,
                  &EventDevices::Current()->keyboard);
  QApplication::sendEvent(editor, &press);
  QApplication::processEvents();
  view.Events().PaintDone = refresh;
  EXPECT_FLOAT_EQ(part->PackageHeight(), 0.25f);
  if (shown) EXPECT_FLOAT_EQ(keepout(), 0.1f);
  EXPECT_EQ(paints > 0, shown);
  dft->KeepoutTable() = savedTable;
  dft->UseDefaultHeightKeepouts() = savedUse;
}

TEST_F(CurrentItemWidgetTest, PackageHeightEditRedrawsTheShownPackageKeepouts) { EditPackageHeight(true); }

TEST_F(CurrentItemWidgetTest, PackageHeightEditLeavesTheViewsWhileTheKeepoutsAreHidden) {
  EditPackageHeight(false);
}

// A part on the current board with two pins on nets N1 and N2, shown on the current page.
std::shared_ptr<qsb::Part> ShowTwoPinPart(class MainWindow& w) {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  auto n1 = board->Nets()->Add("N1"), n2 = board->Nets()->Add("N2");
  auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  part->PinAdd1("1", 1.8f, 3.0f, qsb::qviSides::qvTop, n1->ID(), {}, {});
  part->PinAdd1("2", 2.2f, 3.0f, qsb::qviSides::qvTop, n2->ID(), {}, {});
  board->psSetExtents(0, 0, 10, 10);
  CurrentSession().SetCurrentProduct(product);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  w.Views().SetCurrentCB(product, board, false);
  CurrentPage().ShowPartPair(gfGetMyPart(part.get()), nullptr);
  QApplication::processEvents();
  return part;
}

// Every use of a grid's scroll bars (arrow, page step, thumb) ends the grid's activity, so the
// row change a scroll raises selects nothing.
TEST_F(CurrentItemWidgetTest, AnyScrollBarActionIsTheGridsScroll) {
  EventDevices devices;
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  ShowTwoPinPart(w);
  struct Row {
    int kind, index;
    QAbstractSlider::SliderAction action;
    bool vertical;
  };
  const Row rows[] = {{0, kNetPinsGrid, QAbstractSlider::SliderSingleStepAdd, true},
                      {0, kNetProbesGrid, QAbstractSlider::SliderPageStepAdd, true},
                      {0, kNetAltsGrid, QAbstractSlider::SliderSingleStepAdd, false},
                      {1, kPartPinsGrid, QAbstractSlider::SliderSingleStepSub, true},
                      {1, kPartPropertiesGrid, QAbstractSlider::SliderMove, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.kind) + " " + std::to_string(r.index) + " " + std::to_string(r.action));
    QTableView* view = r.kind == 0 ? page->NetGrid(r.index).View() : page->PinsGrid(r.index).View();
    ASSERT_NE(view, nullptr);
    bool& active = r.kind == 0 ? CurrentPage().mbNetGridActive : CurrentPage().mbPinsGridActive;
    active = true;
    (r.vertical ? view->verticalScrollBar() : view->horizontalScrollBar())->triggerAction(r.action);
    EXPECT_FALSE(active);
  }
}

// A press on a row of the part pins grid's record selector (its row header) selects that row's
// pin: the views point at the pin, and the selection acts once.
TEST_F(CurrentItemWidgetTest, TheRecordSelectorOfThePartPinsGridPointsAtThePin) {
  EventDevices devices;
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  ShowTwoPinPart(w);
  QTableView* grid = page->PinsGrid(kPartPinsGrid).View();
  ASSERT_EQ(grid->model()->rowCount(), 2);
  QHeaderView* selector = grid->verticalHeader();
  ASSERT_TRUE(selector->isVisible());
  qsb::Quorvex& view = w.Views().Quorvex1();
  for (int row : {1, 0}) {
    SCOPED_TRACE(row);
    view.SetArrow(1, qsb::ArrowArguments{}, false);
    const QPoint at(selector->width() / 2,
                    selector->sectionViewportPosition(row) + selector->sectionSize(row) / 2);
    Press(*selector->viewport(), at, Qt::LeftButton);
    Release(*selector->viewport(), at, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(view.Arrow(1));
    EXPECT_FLOAT_EQ(view.ArrowLoc(1, qsb::qviAxes::qvXAxis), row == 1 ? 2.2f : 1.8f);
    EXPECT_EQ(gCompareGridHit().ColumnKind, 0);
  }
}

TEST_F(CurrentItemWidgetTest, ViewGridMenuItemShowsAndHidesTheMainViewsGrid) {
  class MainWindow w;
  w.show();
  QAction* item = w.MainBars().EntryAction("GridMenu");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  const std::shared_ptr<qsb::GridView>& grid = w.Quorvex1().View().Grid();
  ASSERT_TRUE(grid);
  grid->SetView(qsb::qviGridView::qvGVNone);
  grid->SetVisible(false);
  const ToolbarButton* button = w.MainMenuCommands().ToolbarAt(kMainToolbar).Find("ShowGrid");
  ASSERT_NE(button, nullptr);
  // Each click inverts the tick; a grid without a view takes the ruler, a coordinates grid keeps it.
  struct Case {
    qsb::qviGridView before, after;
    bool shown;
  };
  const Case cases[] = {{qsb::qviGridView::qvGVNone, qsb::qviGridView::qvGVRuler, true},
                        {qsb::qviGridView::qvGVRuler, qsb::qviGridView::qvGVRuler, false},
                        {qsb::qviGridView::qvGVCoordinates, qsb::qviGridView::qvGVCoordinates, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    grid->SetView(c.before);
    item->trigger();
    QApplication::processEvents();
    EXPECT_EQ(grid->View(), c.after);
    EXPECT_EQ(grid->Visible(), c.shown);
    EXPECT_EQ(item->isChecked(), c.shown);
    EXPECT_EQ(button->value, c.shown ? 1 : 0);
  }
}

TEST_F(CurrentItemWidgetTest, MainToolbarHighlightsColourPadsAndSwitchTheirButtons) {
  class MainWindow w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto net = board->Nets()->Add("N1");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(1, 1, round, net->ID(), 0, 0, 0, "", "", 0, 0);
  board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  ASSERT_TRUE(my->movCBTestPoints);
  my->movCBTestPoints->TPAdd(1, "1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  w.Views().SetCurrentCB(product, board, false);
  MainCommands& commands = w.MainMenuCommands();
  auto value = [&](const char* key) { return commands.ToolbarAt(kMainToolbar).Find(key)->value; };
  // "Highlight Probed Pads" from the pad colour button's menu, as the user picks it.
  QAction* probed = w.findChild<QAction*>("HPP");
  ASSERT_NE(probed, nullptr);
  ASSERT_TRUE(probed->isEnabled());
  probed->trigger();
  EXPECT_EQ(top->PadColor(1), 65280);
  EXPECT_EQ(value("PadColor"), 1);
  // Each click of a switch button turns it over.
  for (const char* key : {"PadColor", "Unprobed", "ShowAlts", "ShowParts"}) {
    SCOPED_TRACE(key);
    for (int click = 0; click < 2; ++click) {
      const int32_t before = value(key);
      commands.tbToolBar_ButtonClick(kMainToolbar, key, before);
      EXPECT_EQ(value(key), before == 0 ? 1 : 0);
    }
  }
  EXPECT_EQ(top->PadColor(1), 0);  // the net highlights took the pad colouring off
  const bool partsShown = board->Parts()->Visible();
  commands.tbToolBar_ButtonClick(kMainToolbar, "ShowParts", value("ShowParts"));
  EXPECT_NE(board->Parts()->Visible(), partsShown);
}

// "Report Format" of a page toolbar's menu opens the format prompt; its OK stores the choice.
// The part test button without a board sounds the beep and opens nothing.
TEST_F(CurrentItemWidgetTest, PartTestButtonWithoutABoardBeeps) {
  class MainWindow w;
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  page->Commands().ButtonClick(0, "PartTest");
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  EXPECT_EQ(w.findChild<QWidget*>("frmPartTests"), nullptr);
}

TEST_F(CurrentItemWidgetTest, ReportFormatOpensTheFormatPrompt) {
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  Program().reportFormat = 1;
  // The prompt is modal: the command returns once it is answered, with the new format in force.
  bool answered = false;
  QTimer::singleShot(0, &w, [&w, &answered] {
    // The window is deleted once closed: held through a guard.
    QPointer<QDialog> prompt = w.findChild<QDialog*>("frmFormatPrompt");
    if (!prompt || !prompt->isVisible()) return;
    auto* tab = prompt->findChild<QRadioButton*>("optFormat1");
    if (!tab || tab->isChecked()) return;
    tab->setChecked(true);
    prompt->findChild<QPushButton*>("cmdOK")->click();
    answered = true;
  });
  page->Commands().ButtonMenuClick(1, "RF");
  ASSERT_TRUE(answered) << "the format prompt did not show, or the command did not wait for it";
  EXPECT_EQ(Program().reportFormat, 2);
  QPointer<QDialog> prompt = w.findChild<QDialog*>("frmFormatPrompt");
  EXPECT_TRUE(!prompt || !prompt->isVisible());

  // Cancel ends the prompt as rejected; once it closes the "RF" items show the format again.
  auto* bar = page->findChild<QToolBar*>("tbCurrent(1)");
  ASSERT_NE(bar, nullptr);
  QAction* item = bar->findChild<QAction*>("RF");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), "Report Format: Tab Delimitted");
  int result = -1;
  QTimer::singleShot(0, &w, [&w, &result] {
    QPointer<QDialog> open = w.findChild<QDialog*>("frmFormatPrompt");
    if (!open || !open->isVisible()) return;
    QObject::connect(open, &QDialog::finished, [&result](int code) { result = code; });
    Program().reportFormat = 3;  // changed while the prompt is open
    open->findChild<QPushButton*>("cmdCancel")->click();
  });
  page->Commands().ButtonMenuClick(1, "RF");
  QApplication::processEvents();
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Program().reportFormat, 3);
  EXPECT_EQ(item->text().toStdString(), "Report Format: Comma Delimitted");
}

// A net is located at its copper: a pad on the side the view shows, else on the other side, the
// view turned there; a net without copper is not located.
TEST_F(CurrentItemWidgetTest, ANetIsLocatedAtItsCopper) {
  class MainWindow w;
  w.resize(1200, 800);
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  auto copper = board->Nets()->Add("BOTTOMNET");
  auto bare = board->Nets()->Add("BARE");
  bottom->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 1.5f, 2.5f, 0.05f, 0.05f, 0, 0, copper->ID(),
                  qsb::qviAccessType::qvATAccessible, "SMD");
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  w.Views().SetCurrentCB(product, board, false);
  w.Views().Quorvex1().SetSide(qsb::qviSides::qvTop);
  GridPointing pointing;
  float x = 0, y = 0;
  ASSERT_TRUE(pointing.LocateNet(1, gfGetMyNet(copper.get()).get(), x, y));
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(y, 2.5f);
  EXPECT_EQ(w.Views().Quorvex1().Side(), qsb::qviSides::qvBottom);
  EXPECT_FALSE(pointing.LocateNet(1, gfGetMyNet(bare.get()).get(), x, y));
  EXPECT_FALSE(pointing.LocateNet(1, nullptr, x, y));
}

}  // namespace
}  // namespace qx::test
