// The fixture product's key: a new project keys it "FX", and a project saved while the key still
// carried its trailing bar ("FX|") opens with that product as the fixture product, not a second one.
#include <gtest/gtest.h>

#include <string>

#include "app/analysis/revision_products.h"
#include "app/base/file_helpers.h"
#include "app/base/session.h"
#include "app/shell/project_files.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "tests/app/shell/project_fixture.h"

namespace qx::test {
namespace {

class FixtureProductKey : public ProjectTest {
 protected:
  static qsb::Products& Products() { return CurrentSession().System().Products(); }
  CommonDialog dialog;
};

TEST_F(FixtureProductKey, ANewProjectKeysItWithoutTheBar) {
  gsNewFixture(dialog, false, true);
  ASSERT_EQ(Products().Count(), 1);
  EXPECT_EQ(Products().Item(1)->Key(), "FX");
  // Asked for again with the barred key: the same product.
  EXPECT_EQ(gfGetOrAddProduct("Fixture", "FX|"), Products().Item(1));
  EXPECT_EQ(Products().Count(), 1);
}

TEST_F(FixtureProductKey, AProjectSavedWithTheBarredKeyKeepsOneFixtureProduct) {
  CurrentSession().System().Clear();
  auto old = Products().Add("Fixture", "FX|");  // as projects were saved before
  old->CircuitBoards().Add("B1", "B1");
  const std::string path = (dir / "barred.qxp").string();
  gsSaveFixture(path);
  gsNewFixture(dialog, false, true);
  std::string open = path;
  ASSERT_TRUE(gfLoadFixtureFile(open, dialog, true));
  ASSERT_EQ(Products().Count(), 1);
  auto loaded = Products().Item(1);
  EXPECT_EQ(loaded->Key(), "FX|");
  EXPECT_EQ(gfGetOrAddProduct("Fixture", "FX|"), loaded);
  EXPECT_EQ(Products().Count(), 1);
}

}  // namespace
}  // namespace qx::test
