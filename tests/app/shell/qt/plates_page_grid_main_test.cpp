// The "Plates Design" page's cutouts grid in the shown main window (offscreen): a value typed
// into a cell is read back as stored, with what follows from it in the same row.
#include <QLabel>
#include <QTableView>

#include <string>

#include "app/base/session.h"
#include "app/fixture/plates.h"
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

}  // namespace
}  // namespace qx::test
