// A project saved with current version "V2" opens with the parts not fitted in "V2" hidden, before
// the first redraw, even where the saved part states said otherwise.
#include <string>

#include "app/model/board_versions.h"
#include "app/base/file_helpers.h"
#include "app/shell/project_files.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/project_fixture.h"

namespace qx::test {
namespace {

using BoardVersionsProjectTest = ProjectTest;

TEST_F(BoardVersionsProjectTest, SavedCurrentVersionHidesItsPartsOnLoad) {
  qsb::System& system = CurrentSession().System();
  auto product = system.Products().Add("P1", "P1|");
  auto board = product->CircuitBoards().Add("B1", "B1");
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  board->Parts()->Add("R2", qsb::qviSides::qvTop, 2, 1, 0.1f, 0.1f);
  ASSERT_TRUE(gfAddVersion(*board, "V2"));
  psSetPartNonPop(*board, *r1, "V2", true);
  ASSERT_FALSE(r1->Visible());
  r1->SetVisible(true);  // a stale part state in the file
  const std::string path = (dir / "versions.qxp").string();
  gsSaveFixture(path);
  r1.reset();
  board.reset();
  product.reset();
  system.Clear();

  std::string open = path;
  CommonDialog dialog;
  ASSERT_TRUE(gfLoadFixtureFile(open, dialog));
  auto loaded = system.Products().Item(1)->CircuitBoards().Item(1);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Version(0), "V2");
  EXPECT_FALSE(loaded->Parts()->Item("R1")->Visible());
  EXPECT_TRUE(loaded->Parts()->Item("R2")->Visible());
}

}  // namespace
}  // namespace qx::test
