#include "boardlib/rendering/in_view.h"

#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/rendering/draw_colors.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using S = qviSides;

class InViewSettings : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitDefaultColors();
  }
};

TEST_F(InViewSettings, KeysOverrideTheDefaults) {
  InView v;
  const int32_t outline = LayersState().layerTypeColors[8].Screen;
  for (const char* key : {"", "A", "zz"}) {
    EXPECT_TRUE(v.Visible(key));
    EXPECT_TRUE(v.ShowParts(key));
    EXPECT_EQ(v.OutlineColor(key, S::qvBottom), outline);
  }
  v.SetVisible("A", false);
  v.SetShowParts("B", false);
  v.SetVisible("", false);  // an empty key changes nothing
  EXPECT_FALSE(v.Visible("A"));
  EXPECT_TRUE(v.Visible("a"));
  EXPECT_TRUE(v.Visible(""));
  EXPECT_FALSE(v.ShowParts("B"));
  EXPECT_TRUE(v.ShowParts("A"));
  v.SetDefaultVisible(false);
  v.SetVisible("A", true);
  EXPECT_TRUE(v.Visible("A"));
  EXPECT_FALSE(v.Visible("C"));
  v.Clear();
  EXPECT_FALSE(v.Visible("A"));  // the default, which Clear keeps
  EXPECT_TRUE(v.ShowParts("B"));
}

TEST_F(InViewSettings, OutlineColourPerSide) {
  InView v;
  const int32_t outline = v.OutlineColor("none", S::qvTop);
  v.SetOutlineColor("A", S::qvBoth, 255);
  EXPECT_EQ(v.OutlineColor("A", S::qvTop), 255);
  EXPECT_EQ(v.OutlineColor("A", S::qvBottom), 255);
  EXPECT_EQ(v.OutlineColor("A", S::qvBoth), 0);
  EXPECT_EQ(v.OutlineColor("B", S::qvTop), outline);
  // A side that names no outline adds nothing that would turn the view's outline black.
  v.SetOutlineColor("N", S::qvNone, 255);
  EXPECT_EQ(v.OutlineColor("N", S::qvTop), outline);
  // One side written: the other keeps the default.
  v.SetOutlineColor("T", S::qvTop, 65280);
  EXPECT_EQ(v.OutlineColor("T", S::qvTop), 65280);
  EXPECT_EQ(v.OutlineColor("T", S::qvBottom), outline);
  v.SetDefaultOutlineColor(42);
  EXPECT_EQ(v.OutlineColor("B", S::qvTop), 42);
  EXPECT_EQ(v.OutlineColor("A", S::qvTop), 255);
}

}  // namespace
}  // namespace qsb
