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
  ASSERT_NE(outline, 0);
  // A side that names no outline still gives the key its entry, with both colours 0.
  v.SetOutlineColor("N", S::qvNone, 255);
  EXPECT_EQ(v.OutlineColor("N", S::qvTop), 0);
  EXPECT_EQ(v.OutlineColor("N", S::qvBottom), 0);
  // One side written on a new key: the other side's colour is 0, not the default.
  v.SetOutlineColor("T", S::qvTop, 65280);
  EXPECT_EQ(v.OutlineColor("T", S::qvTop), 65280);
  EXPECT_EQ(v.OutlineColor("T", S::qvBottom), 0);
  // An entry already there keeps the side not written.
  v.SetOutlineColor("A", S::qvBottom, 77);
  EXPECT_EQ(v.OutlineColor("A", S::qvTop), 255);
  EXPECT_EQ(v.OutlineColor("A", S::qvBottom), 77);
  v.SetDefaultOutlineColor(42);
  EXPECT_EQ(v.OutlineColor("B", S::qvTop), 42);
  EXPECT_EQ(v.OutlineColor("A", S::qvTop), 255);
}

}  // namespace
}  // namespace qsb
