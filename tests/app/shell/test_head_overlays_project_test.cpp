// The 3070 test head overlays are never saved: a project saved while they show opens without them.
#include <string>
#include <string_view>

#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/project_files.h"
#include "app/testers/blocked_pins.h"
#include "app/model/tester_options.h"
#include "app/views/test_head_overlays.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "tests/app/shell/project_fixture.h"

namespace qx::test {
namespace {

using TestHeadOverlaysProjectTest = ProjectTest;

TEST_F(TestHeadOverlaysProjectTest, SavedProjectHoldsNoOverlays) {
  qsb::System& system = CurrentSession().System();
  auto product = system.Products().Add("P1", "P1|");
  product->CircuitBoards().Add("B1", "B1");
  TesterOptions().FixtureSize = 0;
  gsShowBRCGrid(true, 0, false, product.get());
  gsShowCards(true, 0, false, product.get());
  gsShowModules(true, 0, product.get());
  auto pins = product->DrawingObjects().Add("PPNS|");
  pins->SetElementTag(pins->ElementAdd(qsb::qviDrawingShapes::qvDSOctagon, 1, 1, 1.1f, 1.1f), "10578");
  gsShowAlignPins(true, pins.get(), product.get());
  ASSERT_TRUE(product->DrawingObjects().Item(std::string_view("BRCS|1")));
  ASSERT_TRUE(product->DrawingObjects().Item(std::string_view("APK|")));
  const std::string path = (dir / "overlays.qxp").string();
  gsSaveFixture(path);
  gsClearProject();  // the holders are emptied with the project
  EXPECT_FALSE(gTestHeadOverlays().cards[0]);
  EXPECT_FALSE(gTestHeadOverlays().modules[1]);
  EXPECT_FALSE(gTesterPinGrids().bank[0]);
  pins.reset();
  product.reset();
  system.Clear();

  std::string open = path;
  CommonDialog dialog;
  ASSERT_TRUE(gfLoadFixtureFile(open, dialog));
  auto loaded = system.Products().Item(std::string_view("P1|"));
  ASSERT_TRUE(loaded);
  for (const char* key : {"BRCS|1", "BRCS|2", "CRDS|1", "CRDS|2", "MKS|1", "MKS|2", "APK|"})
    EXPECT_FALSE(loaded->DrawingObjects().Item(std::string_view(key))) << key;
  EXPECT_TRUE(loaded->DrawingObjects().Item(std::string_view("PPNS|")));  // the fixture's own pins stay
}

}  // namespace
}  // namespace qx::test
