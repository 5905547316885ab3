// The circuit board pop-up's export items on the video board: each writes what its writer
// gives under the item's default name, Cancel writes nothing, the GenCAD file reads back, and a
// write that fails says so and keeps an older file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/board_commands.h"
#include "app/views/board_export_commands.h"
#include "app/views/popup_menus.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/exports/gencad_writer.h"
#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/import_context.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class BoardExportTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgramSubsystems();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    ASSERT_TRUE(product);
  }
  bool LoadBoard() {
    qdr::ResetImportContext();
    const auto source = fs::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!qdr::test::RunGenCADImportOfCopy(source, dir, product)) return false;
    board = product->CircuitBoards().Item(1);
    CurrentSession().SetCurrentBoard(board);
    return board != nullptr;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(BoardExportTest, EachItemWritesItsWritersBytesUnderItsDefaultName) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  board->SetTag("kept tag");
  qsb::System::Current()->FileOptions().SetSaveLayersAsBinary(true);
  // A first save names the devices it writes; the saves compared below come after one.
  board->Save((dir / "first.xml").string());
  using Writer = bool (*)(qsb::CircuitBoard&, const std::string&);
  struct Case {
    const char* key;
    const char* title;
    const char* defaultName;  // "" when the item proposes none
    Writer writer;            // null: the board file (compared after the export)
  };
  const Case cases[] = {
      {"mnuExportCircuitBoard(0)", "Export CB As XML", "video.xml", nullptr},
      {"mnuExportGenCAD(0)", "Export CB As GenCAD", "video.cad",
       [](qsb::CircuitBoard& b, const std::string& p) { return qsb::gsWriteGenCAD(b, p, false); }},
      {"mnuExportGenCAD(1)", "Export CB As GenCAD", "video.cad",
       [](qsb::CircuitBoard& b, const std::string& p) { return qsb::gsWriteGenCAD(b, p, true); }},
      {"mnuExportCircuitBoard(2)", "Export CB As 3070 board file", "", qsb::gsWrite3070Board},
      {"mnuExportCircuitBoard(3)", "Export CB As IPC356A file", "",
       [](qsb::CircuitBoard& b, const std::string& p) { return qsb::gsWriteIPC356(b, p); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string path = (dir / ("out" + std::to_string(++n))).string();
    messages->ClearShown();
    messages->QueueText(path);
    MenuForm().Click(c.key);
    ASSERT_FALSE(messages->Shown().empty());
    const platform::ShownPrompt& prompt = messages->Shown().front();
    EXPECT_EQ(prompt.kind, platform::PromptKind::SaveFile);
    EXPECT_EQ(prompt.title, c.title);
    EXPECT_EQ(prompt.text, c.defaultName);
    EXPECT_EQ(messages->Shown().size(), 1u) << messages->Last().text;  // no message after the write
    ASSERT_TRUE(fs::exists(path));
    // The board file item leaves later saves writing layers as text; the other writers leave it.
    EXPECT_EQ(qsb::System::Current()->FileOptions().SaveLayersAsBinary(), c.writer != nullptr);
    qsb::System::Current()->FileOptions().SetSaveLayersAsBinary(true);
    const std::string reference = path + ".ref";
    if (c.writer) {
      ASSERT_TRUE(c.writer(*board, reference));
    } else {
      // The board file keeps its layers as text and no tag.
      qsb::System::Current()->FileOptions().SetSaveLayersAsBinary(false);
      board->SetTag("");
      board->Save(reference);
      board->SetTag("kept tag");
      qsb::System::Current()->FileOptions().SetSaveLayersAsBinary(true);
    }
    const std::string ours = ReadFile(path), theirs = ReadFile(reference);
    const auto diff = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
    EXPECT_TRUE(ours == theirs) << "first difference at byte " << (diff.first - ours.begin()) << ": "
                                << std::string(diff.first, std::min(diff.first + 80, ours.end())) << " / "
                                << std::string(diff.second, std::min(diff.second + 80, theirs.end()));
    // The export keeps the board's tag.
    EXPECT_EQ(board->Tag(), "kept tag");
  }
  // "Save As GenCAD 1.4" itself only opens its submenu.
  messages->ClearShown();
  MenuForm().Click("mnuExportCircuitBoard(1)");
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(BoardExportTest, TheGenCADFileReadsBackWithTheSamePartsAndNets) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  const fs::path out = dir / "back" / "video.cad";
  fs::create_directories(out.parent_path());
  fs::create_directories(dir / "back2");
  messages->QueueText(out.string());
  ASSERT_TRUE(gfExportCircuitBoard(0, true));
  auto again = std::make_shared<qsb::Product>();
  qdr::ResetImportContext();
  ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(out, dir / "back2", again));
  auto read = again->CircuitBoards().Item(1);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Parts()->Count(), board->Parts()->Count());
  for (const auto& part : *board->Parts()) EXPECT_TRUE(read->Parts()->LookUp(part->Name())) << part->Name();
  // Every net comes back; the reader adds at most its no-connect net.
  for (const auto& net : *board->Nets()) EXPECT_TRUE(read->Nets()->LookUp(net->Name())) << net->Name();
  EXPECT_LE(read->Nets()->Count(), board->Nets()->Count() + 1);
  for (const auto& net : *read->Nets()) {
    if (!board->Nets()->LookUp(net->Name())) {
      EXPECT_EQ(net->Name(), "$NONE$");
    }
  }
}

// What the fixed-column IPC-D-356A file cuts, and a plated pin without a hole, are shown to the
// user after the export; a clean board's export says nothing.
TEST_F(BoardExportTest, IPC356ExportShowsItsWarnings) {
  board = product->CircuitBoards().Add("DEMO");
  ASSERT_TRUE(board);
  auto top = board->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
  top->SetSurface(qsb::qviSides::qvTop);
  auto& shapes = board->pfShapeTables().Primitives1;
  shapes.push_back(qsb::Primitive1Entry{qsb::primkind::kCircle, 0.05f, 0.05f, 0, {}});
  const int32_t round = qsb::shapecode::kPrimitives1 + static_cast<int32_t>(shapes.size()) - 1;
  const int32_t net = board->Nets()->Add("CLK")->ID();
  top->pfAddPad(1.0f, 1.0f, round, net, 0, -1, 0, "SM Pin: U1-2", "", 0, 0);
  CurrentSession().SetCurrentBoard(board);
  const std::string clean = (dir / "clean.ipc").string();
  messages->QueueText(clean);
  MenuForm().Click("mnuExportCircuitBoard(3)");
  EXPECT_TRUE(fs::exists(clean));
  EXPECT_EQ(messages->Shown().size(), 1u) << messages->Last().text;  // the prompt only

  top->pfAddPad(2.0f, 1.0f, round, net, 0, -1, 0, "SM Pin: U1-CLKOUT2", "", 0, 0);
  top->pfAddPad(3.0f, 1.0f, round, net, 0, -1, 0, "TH Pin: J1-4", "", 0, 0);
  const std::string path = (dir / "cut.ipc").string();
  messages->ClearShown();
  messages->QueueText(path);
  MenuForm().Click("mnuExportCircuitBoard(3)");
  ASSERT_TRUE(fs::exists(path));
  ASSERT_EQ(messages->Shown().size(), 2u);
  const std::string& shown = messages->Last().text;
  EXPECT_NE(shown.find(path), std::string::npos);
  EXPECT_NE(shown.find("pin CLKOUT2 cut to CLKO"), std::string::npos) << shown;
  EXPECT_NE(shown.find("plated pin J1-4"), std::string::npos) << shown;
  EXPECT_NE(shown.find("no drill"), std::string::npos) << shown;
}

TEST_F(BoardExportTest, CancelNoBoardAndFailedWrites) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  // No board: the message and no prompt.
  CurrentSession().SetCurrentBoard(nullptr);
  EXPECT_FALSE(gfExportCircuitBoard(3, false));
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "No Circuit Board Selected");
  EXPECT_EQ(messages->Last().title, "Edit Circuit Board");
  ASSERT_TRUE(LoadBoard());
  // Cancel: nothing written, nothing said.
  messages->ClearShown();
  messages->QueueCancel();
  EXPECT_FALSE(gfExportCircuitBoard(0, false));
  EXPECT_EQ(messages->Shown().size(), 1u);
  // A folder that cannot be made: each writer's failure is said with the file's name.
  WriteFile("blocker", "a file where a folder should be");
  for (const auto& [index, genCAD] : {std::pair{0, false}, std::pair{0, true}, std::pair{2, false}, std::pair{3, false}}) {
    SCOPED_TRACE(std::to_string(index) + (genCAD ? " GenCAD" : ""));
    const std::string path = (dir / "blocker" / "out.txt").string();
    messages->ClearShown();
    messages->QueueText(path);
    EXPECT_FALSE(gfExportCircuitBoard(static_cast<int16_t>(index), genCAD));
    ASSERT_GE(messages->Shown().size(), 2u);
    EXPECT_NE(messages->Last().text.find("Error Saving Circuit Board"), std::string::npos);
    EXPECT_EQ(messages->Last().title, kProgramTitle);  // the box has no title of its own
    if (index != 0 || genCAD) {
      EXPECT_NE(messages->Last().text.find(path), std::string::npos);
    }
  }
  // An older file in a folder that cannot be written stays as it was (as root it is written).
  const std::string older = WriteFile("locked/old.ipc", "older");
  fs::permissions(dir / "locked", fs::perms::owner_write, fs::perm_options::remove);
  messages->QueueText(older);
  const bool written = gfExportCircuitBoard(3, false);
  fs::permissions(dir / "locked", fs::perms::owner_write, fs::perm_options::add);
  if (!written) {
    EXPECT_EQ(ReadFile(older), "older");
  }
}

}  // namespace
}  // namespace qx::test
