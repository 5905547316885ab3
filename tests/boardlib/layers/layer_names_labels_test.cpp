#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/pad_labels.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class LayerNamesTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    gsLoadLayerTables();
  }
};

TEST_F(LayerNamesTest, KeywordsAndTheirReadBack) {
  EXPECT_EQ(gfGetLayerTypeKeyword(6), "PASTEMASK");
  // Types outside 0 .. 27 have no keyword, also those whose colour-entry number would land on
  // another string of the table (-392 -> 1008, a load message).
  for (const int32_t t : {28, -1, -392, -1400, -1401, INT32_MIN, INT32_MAX})
    EXPECT_EQ(gfGetLayerTypeKeyword(t), "") << t;
  struct Case {
    const char* text;
    int32_t type;
  };
  for (const Case c : {Case{"glue", 0}, Case{"GLUE", 10}, Case{"Board Outline", 8}, Case{"BOARD OUTLINE", 8},
                       Case{"POWER", 0}, Case{"GROUND", 0}, Case{"WIREBOND", 7}, Case{"SOLDER MASK", 5},
                       Case{"SOLDERPASTE", 6}, Case{"FABRICATION", 1}, Case{"", 0}, Case{"GRAPHIC", 27}})
    EXPECT_EQ(gfGetLayerTypeFromName(c.text), c.type) << c.text;
  // Every keyword that has no blank reads back as its own type.
  for (int32_t t = 10; t <= 27; ++t) EXPECT_EQ(gfGetLayerTypeFromName(gfGetLayerTypeKeyword(t)), t);
}

TEST_F(LayerNamesTest, LabelsAndTheirErrors) {
  EXPECT_EQ(gfGetLayerTypeLabel(5), "Solder mask");
  EXPECT_EQ(gfGetSideLayerTypeLabel(1, 0), "Top Conductor");
  EXPECT_EQ(gfGetSideLayerTypeLabel(2, 8), "Bottom Board outline");
  try {
    gfGetLayerTypeLabel(28);
    ADD_FAILURE();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kInvalidArgument);
  }
  try {
    gfGetSideLayerTypeLabel(7, 0);
    ADD_FAILURE();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kSubscriptOutOfRange);
  }
}

TEST_F(LayerNamesTest, PanelLabels) {
  platform::ControlLabel wide, narrow, graphic, type;
  gsSetSideLabel(wide, 3, 10, 40, 2);
  EXPECT_EQ(wide.Caption, "Bottom");
  EXPECT_EQ(wide.ToolTipText, "Bottom Layers");
  EXPECT_EQ(wide.Tag, "Surface");
  EXPECT_EQ(wide.BackColor, 13619151);
  gsSetSideLabel(narrow, 2, 0, 10, 1);
  EXPECT_EQ(narrow.Caption, "T");
  gsSetSideLabel(graphic, 2, 0, 10, 0);
  EXPECT_EQ(graphic.Caption, "G");
  EXPECT_EQ(graphic.ToolTipText, "Graphic Layers");
  // Another mode styles the button and leaves its caption; the tooltip is cleared.
  gsSetSideLabel(wide, 1, 0, 10, 1);
  EXPECT_EQ(wide.Caption, "Bottom");
  EXPECT_EQ(wide.ToolTipText, "");
  EXPECT_EQ(wide.Width, 10);
  gsSetLayerTypeLabel(type, 5);
  EXPECT_EQ(type.Caption, "SM");
  EXPECT_EQ(type.ToolTipText, "Solder mask");
}

TEST_F(LayerNamesTest, StackOrderRanks) {
  struct Case {
    const char* text;
    int32_t rank;
  };
  for (const Case c : {Case{"Top", 1}, Case{"top", 0}, Case{"Mid3", 4}, Case{"MID3", 0}, Case{"Mid", 0},
                       Case{"Mid1x", 0}, Case{"Bottom", 1000}, Case{"Both", 0}})
    EXPECT_EQ(gfGetStackOrderRank(c.text), c.rank) << c.text;
}

TEST_F(LayerNamesTest, LayerViewOfOutlineAndOtherLayers) {
  Layer outline, trace;
  outline.SetLayerType(qviLayerTypes::qvLTOutline);
  outline.SetViewTop(false);
  gsSetLayerView(&outline, 2, true);
  EXPECT_TRUE(outline.ViewTop());
  gsSetLayerView(&trace, 5, true);
  EXPECT_TRUE(trace.ViewBottom());
  EXPECT_FALSE(trace.ViewTop());
  gsSetLayerView(nullptr, 1, true);
}

using PadLabelsTest = LayerNamesTest;

TEST_F(PadLabelsTest, SizesInThousandthsRoundHalfToEven) {
  EXPECT_EQ(gfGetReliefLabel(0.06f, 0.04f), "Relief (60x40)");
  EXPECT_EQ(gfGetReliefLabel(0.0625f, 0.0125f), "Relief (62x12)");
  EXPECT_EQ(gfGetReliefLabel(0.0615f, 0.0415f), "Relief (62x42)");
  EXPECT_EQ(gfGetSizeLabel(0.06f, 0.04f), "(60x40)");
  EXPECT_EQ(gfGetViaLabel(0.02f), "Via (20)");
  // A size no board has is held at the label's limit instead of overflowing the conversion.
  EXPECT_EQ(gfGetSizeLabel(1e25f, -1e25f), "(1000000000000000x-1000000000000000)");
  EXPECT_EQ(gfGetViaLabel(std::numeric_limits<float>::infinity()), "Via (1000000000000000)");
  EXPECT_EQ(gfGetViaLabel(std::numeric_limits<float>::quiet_NaN()), "Via (0)");
}

// A pad's label is built in one buffer: the relief and via texts go after what it holds.
TEST_F(PadLabelsTest, AppendedLabelsKeepTheTextBefore) {
  std::string relief = "SM Pin: U1-1, ";
  gsAppendReliefLabel(relief, 0.0625f, 0.0125f);
  EXPECT_EQ(relief, "SM Pin: U1-1, Relief (62x12)");
  std::string via = "Blind ";
  gsAppendViaLabel(via, 0.02f);
  EXPECT_EQ(via, "Blind Via (20)");
  gsAppendViaLabel(via, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(via, "Blind Via (20)Via (0)");
}

struct FakePart {
  std::string name;
  int32_t pins;
  const std::string& Name() const { return name; }
  int32_t PinCount() const { return pins; }
};

TEST_F(PadLabelsTest, PinLabels) {
  std::string full = "kept";
  EXPECT_EQ(gfGetPinPadLabel<FakePart>(nullptr, "1", true, false, full), "");
  EXPECT_EQ(full, "kept");
  FakePart one{"TP1", 1}, u1{"U1", 16};
  EXPECT_EQ(gfGetPinPadLabel(&one, "1", true, false, full), "");
  EXPECT_EQ(full, "TP1");
  EXPECT_EQ(gfGetPinPadLabel(&u1, "14", true, false, full), "TH Pin: U1-14");
  EXPECT_EQ(full, "U1-14");
  EXPECT_EQ(gfGetPinPadLabel(&u1, "14", true, true, full), "TH Leg: U1-14");
  EXPECT_EQ(gfGetPinPadLabel(&u1, "14", false, true, full), "SM Pin: U1-14");
}

TEST_F(PadLabelsTest, SideLabelsAndFlags) {
  Layer top, inner;
  top.SetSurface(qviSides::qvTop);
  inner.SetSurface(qviSides::qvInternal);
  std::string t, b;
  gsSetLayerReliefLabels(&top, 0.06f, 0.04f, t, b);
  EXPECT_EQ(t, "Relief (60x40)");
  EXPECT_EQ(b, "");
  gsSetLayerReliefLabels(&inner, 0.06f, 0.04f, t, b);
  EXPECT_EQ(b, "");
  bool ft = false, fb = false;
  gsSetLayerSideFlags(&top, 0.06f, 0, ft, fb);
  EXPECT_FALSE(ft);
  gsSetSideFlags(false, true, 1, 1, ft, fb);
  EXPECT_TRUE(fb);
  gsSetReliefLabels(true, true, 0.02f, 0.02f, t, b);
  EXPECT_EQ(b, "Relief (20x20)");
}

TEST_F(PadLabelsTest, PointInSimpleShape) {
  const float pi = 3.14159265f;
  struct Case {
    float x, y;
    int32_t shape;
    float w, h, rot;
    bool inside;
  };
  const Case cases[] = {
      {0.01f, 0, 1, 0, 0, 0, true},
      {0.0101f, 0, 1, 0, 0, 0, false},
      {0, 0.045f, 2, 0.1f, 0.04f, pi / 2, true},
      {0.045f, 0, 2, 0.1f, 0.04f, pi / 2, false},
      {0.019f, 0.0f, 2, 0.1f, 0.04f, 0.3f, true},
      {0.021f, 0.0f, 2, 0.1f, 0.04f, 0.3f, false},
      {0.029f, 0.019f, 5, 0.1f, 0.04f, 0, true},
      {0.049f, 0, 5, 0.1f, 0.04f, 0, true},
      {0.049f, 0.019f, 5, 0.1f, 0.04f, 0, false},
      {0, 0.049f, 5, 0.1f, 0.04f, pi / 2, true},
      {0.049f, 0, 5, 0.1f, 0.04f, pi / 2, false},
      {0, 0.045f, 2, 0.1f, 0.04f, -pi / 2, true},
      {0.045f, 0, 2, 0.1f, 0.04f, 2 * pi, false},
      {0.045f, 0, 2, 0.1f, 0.04f, pi, true},
      {0, 0, 19, 0.1f, 0.1f, 0, false},
      {0, 0, 50, 0.1f, 0.1f, pi, false},
      // Shapes without a test of their own are circles once turned by anything but pi.
      {0, 0.019f, 19, 0.1f, 0.04f, pi / 2, true},
      {0, 0.021f, 50, 0.1f, 0.04f, 0.3f, false},
      // Oblong along Y; turned a quarter it lies along X.
      {0.019f, 0.029f, 5, 0.04f, 0.1f, 0, true},
      {0, 0.049f, 5, 0.04f, 0.1f, 0, true},
      {0.019f, 0.049f, 5, 0.04f, 0.1f, 0, false},
      {0.049f, 0, 5, 0.04f, 0.1f, 3 * pi / 2, true},
      // Squares and polygon definitions are rectangles; shape 0 and other numbers circles.
      {0.049f, 0.049f, 3, 0.1f, 0.1f, 0, true},
      {0.049f, 0.019f, 7, 0.1f, 0.04f, 0, true},
      {0.049f, 0.049f, 0, 0.1f, 0.1f, 0, false},
      {0.049f, 0.049f, 99, 0.1f, 0.1f, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfPointInSimpleShape(c.x, c.y, 0, 0, c.shape, c.w, c.h, c.rot, 0), c.inside)
        << c.x << "," << c.y << " shape " << c.shape << " rot " << c.rot;
  EXPECT_TRUE(gfPointInSimpleShape(0.06f, 0, 0, 0, 2, 0.1f, 0.04f, 0, 0.011f));
  // The tolerance widens the end circles of an oblong (strictly) but not its middle box.
  EXPECT_TRUE(gfPointInSimpleShape(0.059f, 0, 0, 0, 5, 0.1f, 0.04f, 0, 0.01f));
  EXPECT_FALSE(gfPointInSimpleShape(0.061f, 0, 0, 0, 5, 0.1f, 0.04f, 0, 0.01f));
  EXPECT_FALSE(gfPointInSimpleShape(0, 0.025f, 0, 0, 5, 0.1f, 0.04f, 0, 0.01f));
}

}  // namespace
}  // namespace qsb
