// The "Plates Design" page's cutouts grid in the shown main window (offscreen): a value typed
// into a cell is read back as stored, with what follows from it in the same row.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QApplication>

#include <string>
#include <utility>
#include <vector>

#include "app/base/program_settings.h"
#include "app/base/session.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plates.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/views/qt/plates_page_widget.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/core/conversions.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/plate_samples.h"

namespace qx::test {
namespace {

using PlatesPageGridMainTest = ShownMainWindowTest;

TEST_F(PlatesPageGridMainTest, TypedDepthMakesAThroughCutAPocketInItsRow) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(plate);
  ASSERT_GT(plate->Thickness(), 0);
  auto cutout = qsb::test::MakeCutout("A", 1, 1, qsb::qviSides::qvTop);
  cutout->SetName("A");
  auto circle = qsb::test::MakeCircle(0.2f);
  cutout->Shapes().Add(circle);
  plate->Cutouts().Add(cutout, "A");
  cutout->psSetCutoutPlate(plate.get());
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  page->Page().SetPlatesView(true);
  page->PlateList().UserCheck(plate->Key(), true);
  ASSERT_EQ(gfCurrentPlate(), plate);

  QTableView* table = page->Grid().View();
  auto cell = [&](int column) { return table->model()->index(0, column).data().toString().toStdString(); };
  ASSERT_EQ(cell(10), "No");  // a depth of 0: through the plate
  const std::string before = cell(9);
  // Half the plate's thickness typed as the depth: the shape becomes a pocket, and the row says so.
  const QModelIndex depth = table->model()->index(0, 9);
  table->setCurrentIndex(depth);
  ASSERT_TRUE(table->model()->flags(depth) & Qt::ItemIsEditable);
  const std::string typed = platform::FormatSingle(plate->Thickness() / 2);
  EXPECT_TRUE(table->model()->setData(depth, QString::fromStdString(typed), Qt::EditRole));
  EXPECT_TRUE(circle->Pocket());
  EXPECT_EQ(cell(10), "Yes");
  EXPECT_NE(cell(9), before);
  // The row stays the current one.
  EXPECT_EQ(table->currentIndex().row(), 0);
}

// An edit started from the keyboard on a choice column opens that column's menu as a double click
// does: F2 on "Line", a typed letter on "Surface"; a menu closed without a choice changes nothing.
TEST_F(PlatesPageGridMainTest, KeysThatStartAnEditOpenTheChoiceColumnsMenus) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(plate);
  auto cutout = qsb::test::MakeCutout("A", 1, 1, qsb::qviSides::qvTop);
  cutout->SetName("A");
  cutout->Shapes().Add(qsb::test::MakeCircle(0.2f));
  plate->Cutouts().Add(cutout, "A");
  cutout->psSetCutoutPlate(plate.get());
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  page->Page().SetPlatesView(true);
  page->PlateList().UserCheck(plate->Key(), true);
  QTableView* table = page->Grid().View();
  ASSERT_EQ(table->model()->rowCount(), 1);
  auto cell = [&](int column) { return table->model()->index(0, column).data().toString().toStdString(); };
  QApplication::setActiveWindow(window.get());
  table->setFocus();
  struct Case {
    int column;
    Qt::Key key;
    const char* choice;  // nullptr: the menu closed without a choice
    const char* shown;
  };
  const Case cases[] = {
      {3, Qt::Key_F2, "Outside", "Outside"},
      {3, Qt::Key_I, nullptr, "Outside"},
      {4, Qt::Key_B, "Bottom", "Bottom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    // The cell made current by a click on it, as the user does.
    const QModelIndex target = table->model()->index(0, c.column);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(target).center());
    ASSERT_EQ(table->currentIndex().column(), c.column);
    if (c.choice)
      messages->QueuePopup({c.choice});
    else
      messages->QueueCancel();
    QTest::keyClick(table, c.key);
    EXPECT_EQ(cell(c.column), c.shown);
    EXPECT_EQ(table->indexWidget(table->currentIndex()), nullptr);  // no in-place editor
  }
  EXPECT_EQ(static_cast<int32_t>(cutout->CutLine()), 2);
  EXPECT_EQ(cutout->Side(), qsb::qviSides::qvBottom);
}

// A choice made from a column's menu on a row further down the grid: the row stays the current one
// with its cutout's mark, the grid stays where it was, and the next key on that column opens the
// menu for the same row's cutout again.
TEST_F(PlatesPageGridMainTest, MenuChoicesKeepTheRowTheMarksAndTheGridsPlace) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(plate);
  std::vector<std::shared_ptr<qsb::Cutout>> cutouts;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "C" + std::to_string(i);
    auto cutout = qsb::test::MakeCutout(name, 0.5f * i, 1, qsb::qviSides::qvTop);
    cutout->SetName(name);
    cutout->Shapes().Add(qsb::test::MakeCircle(0.2f));
    plate->Cutouts().Add(cutout, name);
    cutout->psSetCutoutPlate(plate.get());
    cutouts.push_back(cutout);
  }
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  page->Page().SetPlatesView(true);
  page->PlateList().UserCheck(plate->Key(), true);
  QTableView* table = page->Grid().View();
  ASSERT_EQ(table->model()->rowCount(), 40);
  // A grid tall enough to show several rows (the offscreen window's design centre is short).
  table->setMinimumHeight(240);
  QApplication::processEvents();
  const auto before = [&] {
    std::vector<std::pair<int, int>> values;
    for (const auto& c : cutouts) values.emplace_back(static_cast<int>(c->CutLine()), static_cast<int>(c->Side()));
    return values;
  }();
  QApplication::setActiveWindow(window.get());
  table->setFocus();
  QScrollBar* scroll = table->verticalScrollBar();
  ASSERT_GE(scroll->maximum(), 5);
  scroll->setValue(5);
  QApplication::processEvents();
  const int row = 6;
  const auto cell = [&](int column) { return table->model()->index(row, column).data().toString().toStdString(); };
  const auto marks = [&] {
    std::vector<std::string> m;
    for (int32_t i = 0; i < page->Grid().SelBookmarkCount(); ++i) m.push_back(page->Grid().SelBookmark(i));
    return m;
  };
  // The row chosen by a click on its "Line" cell.
  const QModelIndex target = table->model()->index(row, 3);
  ASSERT_TRUE(table->viewport()->rect().contains(table->visualRect(target).center()))
      << table->viewport()->height();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(target).center());
  ASSERT_EQ(table->currentIndex().row(), row);
  ASSERT_EQ(marks(), std::vector<std::string>{std::to_string(row)});
  // Where the grid stands once the row is chosen (the selection's own re-marking may move it).
  const int shown = scroll->value();
  struct Case {
    int column;
    Qt::Key key;
    const char* choice;
    int cutLine;
    qsb::qviSides side;
  };
  const Case cases[] = {
      {3, Qt::Key_F2, "Outside", 2, qsb::qviSides::qvTop},
      {3, Qt::Key_F2, "Inside", 3, qsb::qviSides::qvTop},
      {4, Qt::Key_B, "Bottom", 3, qsb::qviSides::qvBottom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // The column chosen by the keyboard in the same row (a click would choose the row again).
    table->setCurrentIndex(table->model()->index(table->currentIndex().row(), c.column));
    messages->QueuePopup({c.choice});
    QTest::keyClick(table, c.key);
    EXPECT_EQ(static_cast<int>(cutouts[row]->CutLine()), c.cutLine);
    EXPECT_EQ(cutouts[row]->Side(), c.side);
    EXPECT_EQ(cell(c.column), c.choice);
    EXPECT_EQ(table->currentIndex().row(), row);
    EXPECT_EQ(table->currentIndex().column(), c.column);
    EXPECT_EQ(scroll->value(), shown);
    EXPECT_EQ(marks(), std::vector<std::string>{std::to_string(row)});
    EXPECT_TRUE(table->selectionModel()->isRowSelected(row, QModelIndex()));
  }
  // No other cutout took a choice.
  for (int i = 0; i < static_cast<int>(cutouts.size()); ++i) {
    if (i == row) continue;
    EXPECT_EQ(static_cast<int>(cutouts[i]->CutLine()), before[i].first) << i;
    EXPECT_EQ(static_cast<int>(cutouts[i]->Side()), before[i].second) << i;
  }
}

// File > New empties the page's cutouts grid: no row of the closed project's plate stays.
TEST_F(PlatesPageGridMainTest, ANewProjectEmptiesTheCutoutsGrid) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(plate);
  auto cutout = qsb::test::MakeCutout("A", 1, 1, qsb::qviSides::qvTop);
  cutout->Shapes().Add(qsb::test::MakeCircle(0.2f));
  plate->Cutouts().Add(cutout, "A");
  cutout->psSetCutoutPlate(plate.get());
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  page->Page().SetPlatesView(true);
  page->PlateList().UserCheck(plate->Key(), true);
  QTableView* table = page->Grid().View();
  ASSERT_EQ(table->model()->rowCount(), 1);
  CurrentSession().SetProjectChanged(false);
  window->MainBars().EntryAction("mnuFixture(0)")->trigger();
  EXPECT_NE(CurrentSession().CurrentProduct(), product);
  EXPECT_EQ(table->model()->rowCount(), 0);
}

// The cutouts toolbar's last button, "Show Polygon Cutlines", shows the tool paths of the polygon
// cutouts while it is pressed.
TEST_F(PlatesPageGridMainTest, DrawCutlinesButtonShowsThePolygonToolPaths) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(plate);
  auto cutout = qsb::test::MakeCutout("P", 1, 1, qsb::qviSides::qvTop);
  cutout->SetToolDiam(0.125f);
  auto shape = qsb::test::MakeShape(qsb::qviClosedShapeType::qvCSPolygon, 0.5f, 0.5f);
  qsb::test::AddRectangle(*shape->pfGetPolyGon(), 0, 0, 0.5f, 0.5f);
  cutout->Shapes().Add(shape);
  plate->Cutouts().Add(cutout, "P");
  cutout->psSetCutoutPlate(plate.get());
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  auto* button = page->findChild<QToolButton*>("DrawCutlines");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isCheckable());
  EXPECT_EQ(button->toolTip().toStdString(), "Show Polygon Cutlines");
  button->click();
  EXPECT_TRUE(button->isChecked());
  EXPECT_TRUE(shape->pfGetPolyGon()->DrawCutLine());
  button->click();
  EXPECT_FALSE(shape->pfGetPolyGon()->DrawCutLine());
}

// A page too narrow for its toolbar: the bar's ">>" arrow lists the buttons it hides, and the
// last one, "Show Polygon Cutlines", chosen there, does what its button does.
TEST_F(PlatesPageGridMainTest, TheToolbarsArrowOffersTheHiddenButtons) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(plate);
  auto cutout = qsb::test::MakeCutout("P", 1, 1, qsb::qviSides::qvTop);
  auto shape = qsb::test::MakeShape(qsb::qviClosedShapeType::qvCSPolygon, 0.5f, 0.5f);
  qsb::test::AddRectangle(*shape->pfGetPolyGon(), 0, 0, 0.5f, 0.5f);
  cutout->Shapes().Add(shape);
  plate->Cutouts().Add(cutout, "P");
  cutout->psSetCutoutPlate(plate.get());
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  auto* bar = page->findChild<QToolBar*>("tbCutouts");
  ASSERT_NE(bar, nullptr);
  bar->setFixedWidth(bar->sizeHint().width() / 2);
  QApplication::processEvents();
  auto* arrow = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
  ASSERT_NE(arrow, nullptr);
  ASSERT_TRUE(arrow->isVisible());
  ASSERT_FALSE(page->findChild<QToolButton*>("DrawCutlines")->isVisible());
  QStringList offered;
  bool chosen = false;
  QTimer::singleShot(0, page, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions()) {
      offered << a->text();
      if (a->text() == "Show Polygon Cutlines") {
        chosen = true;
        a->trigger();
      }
    }
    menu->close();
  });
  arrow->click();
  QApplication::processEvents();
  EXPECT_TRUE(chosen) << offered.join(", ").toStdString();
  EXPECT_TRUE(offered.contains("Pressure Rods Editor")) << offered.join(", ").toStdString();
  EXPECT_TRUE(shape->pfGetPolyGon()->DrawCutLine());
}

// The window's load reads the stored nudge steps over the plate defaults; a stored step that is
// no number fails its read alone: the window opens, the steps read before it stand.
TEST_F(PlatesPageGridMainTest, TheWindowsLoadReadsTheStoredNudgeSteps) {
  struct Case {
    const char *loc, *size;
    float locStep, sizeStep;
  };
  for (const Case& c : {Case{"0.5", "0.25", 0.5f, 0.25f}, Case{"0.6", "wide", 0.6f, 0.01f}}) {
    SCOPED_TRACE(std::string(c.loc) + " " + c.size);
    window.reset();
    SaveTarnwickSetting("LocNudge", c.loc);
    SaveTarnwickSetting("SizeNudge", c.size);
    OpenMainWindow();
    PlatesPageWidget* page = window->Panes().DesignCentre()->PlatesPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(PlateDesign().locNudge, c.locStep);
    EXPECT_FLOAT_EQ(PlateDesign().sizeNudge, c.sizeStep);
  }
  // The steps read in full show in the menus.
  window.reset();
  SaveTarnwickSetting("SizeNudge", "0.25");
  OpenMainWindow();
  auto* item = window->Panes().DesignCentre()->PlatesPage()->findChild<QAction*>("SLNV");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), "Nudge Value: 0.6");
}

// Ticking a plate row in the explorer's plate list hands the keyboard to the main board view.
TEST_F(PlatesPageGridMainTest, TickingAPlateRowFocusesTheMainView) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(plate);
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  page->Page().SetPlatesView(true);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QWidget* mainView = window->findChild<QWidget*>("Quorvex1");
  ASSERT_NE(mainView, nullptr);
  QTableView* grid = page->Grid().View();
  grid->setFocus();
  ASSERT_TRUE(grid->hasFocus());
  page->PlateList().UserCheck(plate->Key(), true);
  EXPECT_EQ(gfCurrentPlate(), plate);
  EXPECT_TRUE(mainView->hasFocus());
}

// The plate status bar's panels carry their tool tips, and the cutouts grid's rows keep their
// height: the row header offers no resizing once the grid holds a plate's cutouts.
TEST_F(PlatesPageGridMainTest, StatusPanelToolTipsAndFixedGridRows) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  const std::pair<const char*, const char*> panels[] = {{"Plate", "Selected Plate"},
                                                        {"Rod", "Selected Pressure Rod"},
                                                        {"Drill", "Selected Drill"},
                                                        {"Router", "Selected Router"},
                                                        {"CounterSink", "Selected Counter Sink Drill"}};
  for (const auto& [key, tip] : panels) {
    QWidget* panel = page->findChild<QWidget*>(QString("sbPlates_") + key);
    ASSERT_NE(panel, nullptr) << key;
    EXPECT_EQ(panel->toolTip().toStdString(), tip) << key;
  }
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(plate);
  auto cutout = qsb::test::MakeCutout("A", 1, 1, qsb::qviSides::qvTop);
  cutout->SetName("A");
  cutout->Shapes().Add(qsb::test::MakeCircle(0.2f));
  plate->Cutouts().Add(cutout, "A");
  cutout->psSetCutoutPlate(plate.get());
  page->Page().SetPlatesView(true);
  page->PlateList().UserCheck(plate->Key(), true);
  QTableView* table = page->Grid().View();
  ASSERT_EQ(table->model()->rowCount(), 1);
  EXPECT_EQ(table->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

}  // namespace
}  // namespace qx::test
