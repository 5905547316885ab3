// Board flex measurement probes: the set made on the first add, a probe copied onto it, the
// product's recolouring and whether a product has any.
#include "app/probes/flex_probes.h"

#include <gtest/gtest.h>

#include "app/base/program_state.h"
#include "app/probes/placement_panel.h"
#include "app/probes/probe_rules.h"
#include "app/probes/probe_selection.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/test_points.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

using FlexProbesTest = PlacedProbesTest;

// Removing the last flex probe leaves the empty set in place: the product still has flex probes.
TEST_F(FlexProbesTest, AnEmptyFlexProbeSetStillCounts) {
  auto board = AddBoard("A");
  auto set = gfGetOrAddFlexProbeFixture(board.get());
  ASSERT_TRUE(set);
  const int32_t flex = gfAddFlexProbe(*set, 1, 1, 1, 7, "R1-1", 0);
  set->TPDelete(flex);
  ASSERT_EQ(set->TPCount(), 0);
  EXPECT_TRUE(gfProductHasFlexProbes(product.get()));
}

TEST_F(FlexProbesTest, SetMadeOnFirstAddProbeCopiedAndRecoloured) {
  auto board = AddBoard("A");
  auto probes = AddSet(board, "MFK|");
  const int32_t probe = AddPoint(*probes, 7, 1.5f, 2.5f, 2, 3);
  probes->SetTPName(probe, "R12-1");
  // No set yet: none, and the product has no flex probes.
  EXPECT_FALSE(gfGetFlexProbeFixture(board.get()));
  EXPECT_FALSE(gfProductHasFlexProbes(product.get()));
  EXPECT_FALSE(gfGetFlexProbeFixture(nullptr));

  auto set = gfGetOrAddFlexProbeFixture(board.get());
  ASSERT_TRUE(set);
  EXPECT_EQ(set->Key(), "FPFK|");
  EXPECT_EQ(set->Name(), "Flex Measurement Probes");
  EXPECT_EQ(set->DrawWidth(), 3);
  EXPECT_EQ(set->View(), qsb::qviTestPointsView::qvTPDrawAllBothSidesColor);
  EXPECT_EQ(gfGetOrAddFlexProbeFixture(board.get()), set);  // made once
  const int32_t flex = gfAddFlexProbe(*set, probes->TPX(probe), probes->TPY(probe),
                                      static_cast<int32_t>(probes->TPSide(probe)), probes->TPNumber(probe),
                                      probes->TPName(probe), probes->TPFamily(probe));
  ASSERT_EQ(flex, 1);
  EXPECT_EQ(set->TPNumber(flex), 7);
  EXPECT_EQ(set->TPName(flex), "R12-1");
  EXPECT_EQ(set->TPSide(flex), qsb::qviSides::qvBottom);
  EXPECT_FLOAT_EQ(set->TPX(flex), 1.5f);
  EXPECT_FLOAT_EQ(set->TPY(flex), 2.5f);
  EXPECT_EQ(set->TPFamily(flex), 3);
  EXPECT_EQ(set->TPTipType(flex), static_cast<int32_t>(qsb::qviTipType::qvTTFlex));
  EXPECT_EQ(set->TPColor(flex), 0x00FF00);
  EXPECT_TRUE(gfProductHasFlexProbes(product.get()));

  // Recolouring the product: the flex probes in the flex probe colour, the probes in their
  // family colours.
  Program().tables.FlexProbeColor = 0x0000FF;
  set->SetDrawWidth(1);
  gsSetProductTestPointColors(product.get(), 0, false);
  EXPECT_EQ(set->TPColor(flex), 0x0000FF);
  EXPECT_EQ(set->DrawWidth(), 3);
  EXPECT_EQ(probes->TPColor(probe), gfGetProbeFamilyColor(3));
  gsSetFlexProbeColors(nullptr, 0);  // no set: nothing
}

}  // namespace
}  // namespace qx::test
