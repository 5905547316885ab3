// The program's start-up installs what the board library asks of the higher areas: with the
// start's registrations and the program's subsystems, the library's calls reach their owners and
// none ends in a do-nothing default.
#include <algorithm>
#include <regex>
#include <utility>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/board_library_hooks.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/model/view_import.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/enums/boards.h"
#include "platform/core/reached_defaults.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

// The board library's calls into the program that the start installs, by the name their
// do-nothing default records.
const std::vector<std::string> kJoined = {"ViewImport::ImportGenCAD"};

class BoardLibraryHooksTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Only what the program's start installs counts.
    RemoveBoardLibraryHooks();
    InstallBoardLibraryHooks();
    ProgramSubsystems();
    platform::ClearReachedDefaults();
  }
  void TearDown() override {
    RemoveBoardLibraryHooks();
    ShellTest::TearDown();
  }
};

TEST_F(BoardLibraryHooksTest, TheStartInstallsEverySlotAndNoJoinedCallEndsInADefault) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  EXPECT_NE(qsb::gfViewImport(), nullptr);

  // A product's GenCAD load reads through the installed reader.
  qsb::System& system = CurrentSession().System();
  auto product = system.Products().Add("Panel", "PN|");
  system.FileOptions().SetFormat(qsb::qviFileFormat::qvFFGenCAD14);
  EXPECT_TRUE(product->Load(quorvex::test::SharedDataDir() + "/gencad/video.cad"));
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  EXPECT_GT(product->CircuitBoards().Item(1)->Parts()->Count(), 0);

  const auto reached = platform::ReachedDefaults();
  for (const auto& name : kJoined)
    EXPECT_EQ(std::count(reached.begin(), reached.end(), name), 0) << name << " still ends in its default";
}

TEST_F(BoardLibraryHooksTest, WithoutTheStartsReaderAProductsGenCADLoadReadsNothingAndSaysSo) {
  RemoveBoardLibraryHooks();
  qsb::System& system = CurrentSession().System();
  auto product = system.Products().Add("Panel", "PN|");
  system.FileOptions().SetFormat(qsb::qviFileFormat::qvFFGenCAD14);
  product->Load(quorvex::test::SharedDataDir() + "/gencad/video.cad");
  EXPECT_EQ(product->CircuitBoards().Count(), 0);
  const auto reached = platform::ReachedDefaults();
  EXPECT_EQ(std::count(reached.begin(), reached.end(), "ViewImport::ImportGenCAD"), 1);
}

// The board's "Save As 3070 Board File" reads a part code in a value as the tester programmers
// do: no value, not a resistance made of the code's digits.
TEST_F(BoardLibraryHooksTest, TheBoardFileExportWritesAPartCodeAsNoValue) {
  auto product = CurrentSession().System().Products().Add("Panel", "PN|");
  auto board = product->CircuitBoards().Add("B1", "");
  board->SetName("B1");
  const int32_t a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
  for (const auto& [name, value] : {std::pair{"R1", "R0402_10K_1%_0.0625W_100PPM"}, std::pair{"R2", "4K7"},
                                     std::pair{"R3", "100nF 50V"}, std::pair{"R4", "100nF/50V"}}) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.05f);
    part->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, a, {}, {});
    part->PinAdd1("2", 1.06f, 1, qsb::qviSides::qvTop, b, {}, {});
    part->SetPartType("RES");
    part->SetValue(value);
  }
  const std::string path = (dir / "board").string();
  ASSERT_TRUE(board->SaveAs(path, qsb::qvSaveCircuitBoardAs::qvSCBAs3070Board));
  const std::string file = ReadFile(path);
  std::smatch r1, r2;
  ASSERT_TRUE(std::regex_search(file, r1, std::regex(R"(\n +R1 +(\S+))"))) << file;
  ASSERT_TRUE(std::regex_search(file, r2, std::regex(R"(\n +R2 +(\S+))"))) << file;
  EXPECT_EQ(r1[1].str(), "**") << file;
  EXPECT_EQ(r2[1].str(), "4.7k");
  // A rating after the value keeps the value: the part is no part code.
  std::smatch r3, r4;
  ASSERT_TRUE(std::regex_search(file, r3, std::regex(R"(\n +R3 +(\S+))"))) << file;
  ASSERT_TRUE(std::regex_search(file, r4, std::regex(R"(\n +R4 +(\S+))"))) << file;
  EXPECT_NE(r3[1].str(), "**") << file;
  EXPECT_NE(r4[1].str(), "**") << file;
}

}  // namespace
}  // namespace qx::test
