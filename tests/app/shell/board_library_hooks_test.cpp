// The program's start-up installs what the board library asks of the higher areas: with the
// start's registrations and the program's subsystems, the library's calls reach their owners and
// none ends in a do-nothing default.
#include <algorithm>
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

}  // namespace
}  // namespace qx::test
