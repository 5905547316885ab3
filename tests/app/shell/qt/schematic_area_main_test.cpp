// The schematic area of the shown main window (offscreen) on a board with two schematic sheets:
// a click on a sheet's text fills the "Find" panel and points arrow 1 at the text, the view's
// drawing buttons pick the sheet, and a left click on a sheet node of the board tree shows that
// sheet.
#include <QAction>
#include <QApplication>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/base/document_open.h"
#include "app/base/program_settings.h"
#include "app/base/toolbar_indexes.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"

#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/views/main_views.h"
#include "app/views/qt/host_input.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/qt/schematic_area.h"
#include "app/views/schematic_view.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/enums/model.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/timer.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/app/views/qt/widget_events.h"

namespace qx::test {
namespace {

// Board "B1" with the sheets "S1" (shown, the text "R12" from (2, 5) to about (3.5, 6)) and "S2"
// (the text "U7" at (6, 2)), current in the main window with the schematic area shown.
class SchematicAreaMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    product = CurrentSession().System().Products().Add("P", "P|");
    board = product->CircuitBoards().Add("B1");
    s1 = AddSheet("S1", "R12", 2, 5, true);
    s2 = AddSheet("S2", "U7", 6, 2, false);
    window->Views().SetCurrentCB(product, board, false);
    ASSERT_TRUE(MainSchematic());
    MainSchematic()->SetCurrentSchematic(board.get());
    MainSchematic()->SetSchematicView(true, false);
    QApplication::processEvents();
    platform::Clock().Advance(200);  // the view's resize timer lays it out
    area = dynamic_cast<SchematicArea*>(window->findChild<QWidget*>("picSchematic"));
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->isVisible());
    // A known scale: model (0, 10) at the picture's top left, 10 by 10 inches.
    View().ScaleView(0, 10, 10, -10, qsb::qviSides::qvTop);
    area->View().Refresh();
  }
  std::shared_ptr<qsb::Drawing> AddSheet(const std::string& name, const std::string& text, float x, float y,
                                         bool visible) {
    auto sheet = board->Drawings()->Add(name, name);
    sheet->SetName(name);
    sheet->SetDrawingType(qsb::qviDrawingType::qvDTSchematic);
    sheet->SetVisible(visible);
    sheet->SetTextObjects(std::make_shared<qsb::TextObjects>());
    auto texts = sheet->TextObjects().Add("T");
    texts->SetFontHeight(1);
    texts->AddText(text, x, y, 0, int16_t{1});
    return sheet;
  }
  qsb::Quorvex& View() { return MainSchematic()->qxSchematic(); }
  // The widget pixel over a model point of the schematic view.
  QPoint PixelAt(float x, float y) {
    platform::QtRasterSurface& picture = area->View().Picture();
    return area->View().PictureRect().topLeft() +
           QPoint(static_cast<int>(picture.UserToPixelX(x)), static_cast<int>(picture.UserToPixelY(y)));
  }
  void ClickAt(QPoint at, Qt::MouseButton button) {
    Press(area->View(), at, button);
    Release(area->View(), at, button);
  }
  std::string PanelText(int index) const { return area->Panel(index)->text().toStdString(); }

  EventDevices devices;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Drawing> s1, s2;
  SchematicArea* area = nullptr;
};

TEST_F(SchematicAreaMainTest, AClickOnASheetTextFillsFindAndPointsArrowOneAtIt) {
  ASSERT_EQ(MainSchematic()->CurrentSheet(), s1);
  EXPECT_FALSE(View().Arrow(1));
  ClickAt(PixelAt(2.5f, 5.5f), Qt::LeftButton);
  EXPECT_EQ(MainSchematic()->gSchematicFindText, "R12");
  EXPECT_EQ(PanelText(2), "R12");  // the "Find" panel the user sees
  ASSERT_TRUE(View().Arrow(1));
  EXPECT_FLOAT_EQ(View().ArrowLoc(1, qsb::qviAxes::qvXAxis), 2);
  EXPECT_FLOAT_EQ(View().ArrowLoc(1, qsb::qviAxes::qvYAxis), 5);
  // Away from every text the search text stays.
  ClickAt(PixelAt(8, 8), Qt::LeftButton);
  EXPECT_EQ(PanelText(2), "R12");
}

TEST_F(SchematicAreaMainTest, TheDrawingButtonsPickTheSheetWithTheLeftButtonOnly) {
  ASSERT_TRUE(View().lblLayers[1].Visible);
  ASSERT_EQ(View().lblLayers[1].Tag, s2->Key());
  ClickAt(LabelRect(View().lblLayers[1]).center(), Qt::LeftButton);
  EXPECT_TRUE(s2->Visible());
  EXPECT_EQ(MainSchematic()->CurrentSheet(), s2);
  EXPECT_EQ(PanelText(0), "Sheet: S2");
  // The right button shows no drawing: the panel and the current sheet stay.
  ClickAt(LabelRect(View().lblLayers[0]).center(), Qt::RightButton);
  EXPECT_EQ(PanelText(0), "Sheet: S2");
  EXPECT_EQ(MainSchematic()->CurrentSheet(), s2);
  EXPECT_TRUE(s2->Visible());
}

TEST_F(SchematicAreaMainTest, ALeftClickOnASheetNodeShowsThatSheet) {
  auto fab = board->Drawings()->Add("Fab", "Fab");
  fab->SetDrawingType(qsb::qviDrawingType::qvDTFabrication);
  fab->SetVisible(true);
  board->Fixtures()->Add("MFK|", "MFK|");
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "MFK|");
  platform::TreeView* tree = ProjectTree(trees::kCBDef);
  ASSERT_NE(tree, nullptr);
  const std::string schematicKey = "BDTK|CB|" + board->Key() + "|SKM|";
  tree->Add("", platform::TreeRelation::Child, {.key = schematicKey, .text = "Schematic", .tag = "SKM|"});
  const std::string sheetKey = schematicKey + "SEK|" + s2->Key();
  tree->Add(schematicKey, platform::TreeRelation::Child, {.key = sheetKey, .text = "S2", .tag = "SEK|"});
  tree->UserClick(sheetKey);
  QApplication::processEvents();
  EXPECT_EQ(MainSchematic()->CurrentSheet(), s2);
  EXPECT_TRUE(s2->Visible());
  EXPECT_FALSE(s1->Visible());
  EXPECT_FALSE(fab->Visible());  // every other drawing of the board, fabrication drawings too
  EXPECT_EQ(PanelText(0), "Sheet: S2");
  EXPECT_TRUE(MainSchematic()->Shown());
}

// Focusing the schematic view makes it the view the view port menu acts on.
TEST_F(SchematicAreaMainTest, TheFocusedSchematicViewTakesTheViewPortCommands) {
  window->activateWindow();
  window->Quorvex1().setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(window->Views().gFocusView, &window->Quorvex1().View());
  area->View().setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(window->Views().gFocusView, &View());
  const float schematicZoom = View().ViewPortZoom(), boardZoom = window->Quorvex1().View().ViewPortZoom();
  window->MainMenuCommands().MenuClick("mnuViewPort", 5);  // "Zoom In"
  EXPECT_FLOAT_EQ(View().ViewPortZoom(), schematicZoom * 1.25f);
  EXPECT_FLOAT_EQ(window->Quorvex1().View().ViewPortZoom(), boardZoom);
}

// A board with only a schematic document: pressing the toolbar's "Schematic" opens the document
// and the button stays as the user pressed it.
TEST_F(SchematicAreaMainTest, TheSchematicButtonStaysPressedWhenTheDocumentOpens) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "schematic_area_pdf";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "sch.pdf").string();
  std::ofstream(path) << "%PDF-1.4";
  SaveTarnwickSetting("Acrobat", "");
  std::vector<std::string> opened;
  gDocumentOpeners().desktop = [&opened](const std::string& p) {
    opened.push_back(p);
    return true;
  };
  MainSchematic()->SetSchematicView(false, false);
  auto documented = product->CircuitBoards().Add("B2");
  documented->SetSchematic(path);
  window->Views().SetCurrentCB(product, documented, false);
  QApplication::processEvents();
  QAction* button = window->MainBars().ButtonAction(kMainToolbar, "Schematic");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  ASSERT_FALSE(button->isChecked());
  button->trigger();
  QApplication::processEvents();
  EXPECT_EQ(opened, std::vector<std::string>{path});
  EXPECT_FALSE(MainSchematic()->Shown());
  EXPECT_TRUE(button->isChecked());
  const ToolbarButton* model = window->MainMenuCommands().ToolbarAt(kMainToolbar).Find("Schematic");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->value, 1);
  gDocumentOpeners().desktop = nullptr;
}

}  // namespace
}  // namespace qx::test
