// A polygon definition turns into the vertex list the polygon helpers take.
#include "boardlib/geometry/polydef.h"

#include <gtest/gtest.h>

namespace qsb {
namespace {

using VT = qviPolyGonElementType;

PolyDefElement Element(VT type, float endX, float endY, float centerX = 0, float centerY = 0,
                       float focusX = 0, float focusY = 0,
                       qviRotateDirection dir = qviRotateDirection::qvDCLKW) {
  PolyDefElement e;
  e.VertexType = type;
  e.EndX = endX;
  e.EndY = endY;
  e.CenterX = centerX;
  e.CenterY = centerY;
  e.Focus2X = focusX;
  e.Focus2Y = focusY;
  e.Dir = dir;
  return e;
}

TEST(PolyDefVertexList, EveryElementBecomesTheVertexAfterThePlaceholder) {
  PolyDefEntry entry;
  entry.Elements = {Element(VT::qvPGDStartAt, 1, 2), Element(VT::qvPGDLINETO, 3, 2),
                    Element(VT::qvPGDCIRCARCTO, 3, 6, 3, 4, 0, 0, qviRotateDirection::qvDCCLKW),
                    Element(VT::qvPGDELLIPARCTO, 1, 2, 2, 4, 2.5f, 4.5f)};
  const VertexList list = gfPolyDefVertexList(entry);
  ASSERT_EQ(list.size(), entry.Elements.size() + 1);
  for (size_t i = 0; i < entry.Elements.size(); ++i) {
    const PolyDefElement& e = entry.Elements[i];
    const PolyGonVertex& v = list[i + 1];
    EXPECT_EQ(v.VertexType, e.VertexType) << i;
    EXPECT_EQ(v.EndX, e.EndX) << i;
    EXPECT_EQ(v.EndY, e.EndY) << i;
    EXPECT_EQ(v.CenterX, e.CenterX) << i;
    EXPECT_EQ(v.CenterY, e.CenterY) << i;
    EXPECT_EQ(v.Focus2X, e.Focus2X) << i;
    EXPECT_EQ(v.Focus2Y, e.Focus2Y) << i;
    EXPECT_EQ(v.Dir, e.Dir) << i;
  }
}

TEST(PolyDefVertexList, AnEmptyDefinitionGivesThePlaceholderOnly) {
  EXPECT_EQ(gfPolyDefVertexList(PolyDefEntry{}).size(), 1u);
}

}  // namespace
}  // namespace qsb
