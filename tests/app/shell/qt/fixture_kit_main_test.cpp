// A fixture kit opened from the main window's open button: the kit's plates come into the
// current product, and the views and both thumbnails show the whole product, top side up.
#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "app/base/session.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/tool_windows.h"
#include "app/views/main_views.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/thumbnail.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using FixtureKitMainTest = ShownMainWindowTest;

// The extents a thumbnail last fitted, as one comparable value.
struct Fitted {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool operator==(const Fitted&) const = default;
};
Fitted FittedIn(const qsb::ThumbNail& thumb) {
  Fitted f;
  thumb.FitExtents(f.minX, f.minY, f.maxX, f.maxY);
  return f;
}

TEST_F(FixtureKitMainTest, OpeningAKitFitsTheProductInBothThumbnailsTopSideUp) {
  quorvex::test::TempFolder folder("fixture_kit_main");
  auto kit = std::make_shared<qsb::Product>();
  kit->SetName("Kit");
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetKey("KitProbe");
  plate->SetName("KitProbe");
  kit->Plates().Add(plate, "KitProbe");
  const std::string path = (folder.Path() / "head.thk").string();
  ASSERT_TRUE(kit->Save(path));

  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto first = product->CircuitBoards().Add("B1");
  first->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  auto second = product->CircuitBoards().Add("B2");
  second->Parts()->Add("U2", qsb::qviSides::qvTop, 9.0f, 7.0f, 1.0f, 1.0f);
  MainViews& views = window->Views();
  views.SetCurrentCB(product, first, false);
  // The product's thumbnail shows the bottom of one board first.
  views.ThumbNail2().FitObjectInView(
      qsb::ThumbViewObject{nullptr, [](float& x0, float& y0, float& x1, float& y1) { x0 = 8, y0 = 6, x1 = 10, y1 = 8; }},
      80, qsb::qviSides::qvBottom);
  ASSERT_EQ(views.ThumbNail2().CurrentSide(), qsb::qviSides::qvBottom);
  CurrentSession().SetProjectChanged(false);

  messages->QueueText(path);
  window->MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "FileOpen", "LFK");
  QApplication::processEvents();

  ASSERT_TRUE(product->Plates().Contains("KitProbe"));
  const Fitted whole{product->MinX(), product->MinY(), product->MaxX(), product->MaxY()};
  ASSERT_GT(whole.maxX, whole.minX);
  // Both thumbnails fit the whole product, not only the current board.
  EXPECT_EQ(FittedIn(views.ThumbNail1()), whole);
  EXPECT_EQ(FittedIn(views.ThumbNail2()), whole);
  EXPECT_EQ(views.ThumbNail1().CurrentSide(), qsb::qviSides::qvTop);
  EXPECT_EQ(views.ThumbNail2().CurrentSide(), qsb::qviSides::qvTop);
}

// The kit load closes the plates window, whose plates it replaces, and leaves every other window
// open.
TEST_F(FixtureKitMainTest, AKitLoadClosesThePlatesWindowAlone) {
  quorvex::test::TempFolder folder("fixture_kit_forms");
  auto kit = std::make_shared<qsb::Product>();
  kit->SetName("Kit");
  const std::string path = (folder.Path() / "head.thk").string();
  ASSERT_TRUE(kit->Save(path));
  InstallFormQueries();  // as the program's start installs them with the desktop services
  auto product = CurrentSession().System().Products().Add("P", "P|");
  CurrentSession().SetCurrentProduct(product);
  window->CommandHost().OpenForm(FormRequest{"frmPlates", FormPlacement::Own});
  window->CommandHost().OpenForm(FormRequest{"frmOptions", FormPlacement::Own});
  QApplication::processEvents();
  auto shown = [](const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) return true;
    return false;
  };
  ASSERT_TRUE(shown("frmPlates"));
  ASSERT_TRUE(shown("frmOptions"));

  CurrentSession().SetProjectChanged(false);

  messages->QueueText(path);
  window->MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "FileOpen", "LFK");
  QApplication::processEvents();

  EXPECT_FALSE(shown("frmPlates"));
  EXPECT_TRUE(shown("frmOptions"));
}

}  // namespace
}  // namespace qx::test
