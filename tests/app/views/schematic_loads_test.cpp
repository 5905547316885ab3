// The circuit board pop-up's "Schematic" items: DXF and HPGL files become visible schematic
// sheets of the current board under keys made unique, and the board names its PDF schematic.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/popup_menus.h"
#include "app/views/schematic_loads.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

// Clicks the menu items with the file dialog's answers queued in messages beforehand, then reads
// the result back from the board. SetUp builds a new model with one board and makes it current,
// because the menu clicks carry no board of their own, while the direct calls pass one or null.
// The DXF and HPGL items add drawings to that board; the PDF item stores a path on it.
class SchematicLoadsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgramSubsystems();
    // The new model has to be in place before its current product is asked for a board.
    CurrentSession().NewModel();
    board = CurrentSession().CurrentProduct()->CircuitBoards().Add("B");
    CurrentSession().SetCurrentBoard(board);
  }
  std::shared_ptr<qsb::CircuitBoard> board;
  CommonDialog dialog;
};

TEST_F(SchematicLoadsTest, KeysOfSheetsCountTheNameAndItsNumberedCopies) {
  // One collection serves the whole table, so a row sees the keys of the rows above it and their
  // order matters: after "Sheet" and "Sheet1" the next key is "Sheet2", and adding "Sheetx" leaves
  // that unchanged.
  qsb::Drawings drawings;
  struct Case {
    const char* existing;
    const char* expected;
  };
  const Case cases[] = {{nullptr, "Sheet"}, {"Sheet", "Sheet1"}, {"Sheet1", "Sheet2"}, {"Sheetx", "Sheet2"},
                        {"sheet3", "Sheet2"}, {"Sheet9b", "Sheet3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.existing) drawings.Add(c.existing, c.existing);
    EXPECT_EQ(gfGetUniqueDrawingKey("Sheet", drawings), c.expected);
  }
}

TEST_F(SchematicLoadsTest, DXFAndHPGLFilesBecomeVisibleSheets) {
  QUORVEX_REQUIRE_SHARED_DATA("dxf/kicad9-video");
  QUORVEX_REQUIRE_SHARED_DATA("hpgl/kicad6-video");
  // The copy's name holds a space, which the key drops: "my sheet.dxf" becomes "mysheet", and
  // loading it again gives "mysheet1".
  const std::string dxf = WriteFile("my sheet.dxf", ReadFile(quorvex::test::SharedDataDir() + "/dxf/kicad9-video/video-Edge_Cuts.dxf"));
  const std::string hpgl = quorvex::test::SharedDataDir() + "/hpgl/kicad6-video/video-Edge_Cuts.plt";
  struct Case {
    const char* key;
    std::string path;
    const char* title;
    const char* sheetKey;
  };
  const Case cases[] = {{"mnuLoadSchematic(0)", dxf, "Select the DXF Schematic file", "mysheet"},
                        {"mnuLoadSchematic(0)", dxf, "Select the DXF Schematic file", "mysheet1"},
                        {"mnuLoadSchematic(1)", hpgl, "Select the HPGL Schematic file", "video-Edge_Cuts"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheetKey);
    // Without clearing, front() would still return the first row's prompt in the later rows.
    messages->ClearShown();
    messages->QueueText(c.path);
    MenuForm().Click(c.key);
    EXPECT_EQ(messages->Shown().front().title, c.title);
    auto sheet = board->Drawings()->Item(std::string(c.sheetKey));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->pfLoaded());
    EXPECT_TRUE(sheet->Visible());
    EXPECT_EQ(sheet->DrawingType(), qsb::qviDrawingType::qvDTSchematic);
  }
  EXPECT_EQ(board->Drawings()->Item(std::string("mysheet"))->Name(), "mysheet");
  // Cancelled, or without a board: nothing is added.
  messages->QueueCancel();
  MenuForm().Click("mnuLoadSchematic(0)");
  CurrentSession().SetCurrentBoard(nullptr);
  // A path is queued so that the null board, and not a cancelled prompt, makes the load return
  // nothing. The count below stays at the table's three sheets.
  messages->QueueText(dxf);
  EXPECT_FALSE(gfLoadSchematicDrawing(dialog, qsb::qviLoadLayerFormat::qvLLFDXF, nullptr));
  EXPECT_EQ(board->Drawings()->Count(), 3);
}

TEST_F(SchematicLoadsTest, TheAcrobatFileIsTheBoardsSchematic) {
  const std::string pdf = WriteFile("docs/board.pdf", "%PDF-1.4\n");
  messages->QueueText(pdf);
  MenuForm().Click("mnuLoadSchematic(2)");
  EXPECT_EQ(messages->Last().title, "Current Adobe Acrobat Schematic");
  EXPECT_EQ(board->Schematic(), pdf);
  // The next prompt starts at it; a cancel keeps it.
  messages->QueueCancel();
  EXPECT_FALSE(gfAssignPDFSchematic(dialog, board.get()));
  // The prompt proposes the stored path without folder and extension: "docs/board.pdf" gives
  // "board".
  EXPECT_EQ(messages->Last().text, "board");
  EXPECT_EQ(board->Schematic(), pdf);
  EXPECT_FALSE(gfAssignPDFSchematic(dialog, nullptr));
}

}  // namespace
}  // namespace qx::test
