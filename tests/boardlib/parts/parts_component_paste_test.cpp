// Parts in one call (a GenCAM component, a part pasted from another board), the extents of all
// parts and pads, and the diagonal swap of a board's parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class ComponentPasteTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
    source = std::make_shared<CircuitBoard>();
    target = std::make_shared<CircuitBoard>();
    for (const char* name : {"TOP", "BOTTOM"}) {
      std::string key = name;
      source->Layers()->Add(name, qviLayerTypes::qvLTTrace, name[0] == 'T' ? "Top" : "Bottom", &key);
    }
  }
  // J1 on top, centroid (1, 1): pin 1 at (1.1, 1) through a drilled hole on net SIG, pin 2 at
  // (0.9, 1.2) surface-mount on a net the board does not know.
  std::shared_ptr<Part> SourcePart(const std::string& technology = "TH") {
    auto part = source->Parts()->Add("J1", qviSides::qvTop);
    const int32_t shape = source->pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    part->pfAddPin("1", 1.1f, 1.0f, 1, false, shape, 0, 0, false, 0);
    part->pfAddPin("2", 0.9f, 1.2f, 1, false, shape, 0, 0, false, 0);
    part->pfAddPin("3", 1.0f, 0.8f, 1, false, shape, 0, 0, false, 0);
    auto net = source->Nets()->Add("SIG");
    part->SetPinNetID(1, net->ID());
    part->SetPinNetID(2, 99);
    auto drill = source->DrillCollection()->Add("Main", "Main");
    drill->SetHoleType(qviGCHoleType::qvHTElectrical);
    drill->DrillAdd(1.1f, 1.0f, 0.04f, true, 0);
    part->BodyOutline()->psSetVertices({{0.8f, 0.8f}, {1.3f, 0.8f}, {1.3f, 1.2f}, {0.8f, 1.2f}});
    part->SetPartType("CONN");
    part->SetPackageRef("HDR3");
    if (!technology.empty()) part->SetTechnology(technology);
    return part;
  }
  Layer* L(CircuitBoard& board, const char* name) {
    for (const auto& layer : *board.Layers())
      if (layer->Name() == name) return layer.get();
    return nullptr;
  }

  std::shared_ptr<CircuitBoard> source, target;
};

TEST_F(ComponentPasteTest, ComponentStoresThePlacement) {
  Parts& parts = *target->Parts();
  auto plain = parts.Component("R1", "TOP", "");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->pfLayerRef(), "TOP");
  EXPECT_EQ(plain->pfPlacementX(), 0.0f);
  auto u1 = parts.Component("U1", "BOTTOM", "(1.5, 2.0, 90, MIRRORX)");
  EXPECT_EQ(u1->pfPlacementX(), 1.5f);
  EXPECT_EQ(u1->pfPlacementY(), 2.0f);
  EXPECT_EQ(u1->pfPlacementRotation(), 90.0f);
  EXPECT_EQ(u1->Rotation(), 90.0f);
  EXPECT_EQ(u1->pfMirror(), 2);
  EXPECT_EQ(u1->pfGenCAMGroup(), "");
  // An existing designator gets the new placement.
  auto again = parts.Component("U1", "TOP", "(3, 4)");
  EXPECT_EQ(again, u1);
  EXPECT_EQ(u1->pfPlacementX(), 3.0f);
  EXPECT_EQ(parts.Count(), 2);
}

TEST_F(ComponentPasteTest, PasteOnTheSameSide) {
  auto from = SourcePart();
  ASSERT_FALSE(target->pfReady());
  ASSERT_TRUE(target->Parts()->Paste(from, 5, 5, qviSides::qvTop));
  EXPECT_TRUE(target->pfReady()) << "the board's refresh after part changes makes it drawable";
  auto part = target->Parts()->Item(std::string_view("J1"));
  ASSERT_TRUE(part);
  ASSERT_EQ(part->PinCount(), 3);
  EXPECT_NEAR(part->PinX(1), 5.1f, 1e-5);
  EXPECT_NEAR(part->PinY(2), 5.2f, 1e-5);
  // Layers made on the way, a plated hole under the through pin.
  Layer* top = L(*target, "Top");
  Layer* bottom = L(*target, "Bottom");
  ASSERT_TRUE(top && bottom);
  EXPECT_EQ(top->PadsCount(), 3);
  EXPECT_EQ(bottom->PadsCount(), 1);
  auto drill = target->DrillCollection()->MainDrill();
  ASSERT_TRUE(drill);
  EXPECT_EQ(drill->HoleType(), qviGCHoleType::qvHTElectrical);
  ASSERT_EQ(drill->DrillCount(), 1);
  EXPECT_NEAR(drill->DrillDiameter(1), 0.04f, 1e-6);
  // Nets by name; an unknown net leaves net 0.
  auto sig = target->Nets()->LookUp("SIG");
  ASSERT_TRUE(sig);
  EXPECT_EQ(part->PinNetID(1), sig->ID());
  EXPECT_EQ(part->PinNetID(2), 0);
  EXPECT_EQ(part->PartType(), "CONN");
  EXPECT_EQ(part->PackageRef(), "HDR3");
  EXPECT_EQ(part->XCenter(), 5.0f);
  EXPECT_NEAR(part->BodyOutline()->Metric(qviMetric::qvMEMin, qviAxes::qvXAxis), 4.8f, 1e-5);

  // A second paste, and a paste into the source's own board, add nothing.
  EXPECT_TRUE(target->Parts()->Paste(from, 9, 9, qviSides::qvTop));
  EXPECT_TRUE(source->Parts()->Paste(from, 9, 9, qviSides::qvTop));
  EXPECT_EQ(target->Parts()->Count(), 1);
  EXPECT_EQ(source->Parts()->Count(), 1);
}

TEST_F(ComponentPasteTest, PasteOnTheOtherSideFlipsLeftToRight) {
  auto from = SourcePart();
  target->Parts()->Paste(from, 5, 5, qviSides::qvBottom);
  auto part = target->Parts()->Item(std::string_view("J1"));
  EXPECT_NEAR(part->PinX(1), 4.9f, 1e-5);  // 0.1 right of the centroid lands 0.1 left
  EXPECT_NEAR(part->PinY(2), 5.2f, 1e-5);
  EXPECT_EQ(L(*target, "Bottom")->PadsCount(), 3);  // two surface pads and the through pin's leg
  EXPECT_NEAR(part->BodyOutline()->Metric(qviMetric::qvMEMax, qviAxes::qvXAxis), 5.25f, 1e-5);
}

TEST_F(ComponentPasteTest, SurfaceMountPartsGetNoHolesAndLostBoardsFail) {
  auto from = SourcePart("sm");
  target->Parts()->Paste(from, 5, 5, qviSides::qvTop);
  EXPECT_FALSE(target->DrillCollection()->MainDrill());
  EXPECT_EQ(L(*target, "Top")->PadsCount(), 3);

  auto orphan = std::make_shared<Part>("X9");
  EXPECT_FALSE(target->Parts()->Paste(orphan, 0, 0, qviSides::qvTop));
  EXPECT_FALSE(target->Parts()->Item(std::string_view("X9")));
  // A part whose board is gone while the part and its collection live on.
  auto kept = source->Parts();
  auto gone = kept->Add("J9", qviSides::qvTop);
  source.reset();
  EXPECT_FALSE(target->Parts()->Paste(gone, 0, 0, qviSides::qvTop));
  EXPECT_FALSE(target->Parts()->Item(std::string_view("J9")));
}

TEST_F(ComponentPasteTest, ExtentsAndTheDiagonalSwap) {
  Parts& parts = *target->Parts();
  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  parts.psGetPadsExtents(minX, minY, maxX, maxY);
  EXPECT_EQ(minX, 1000000.0f);
  EXPECT_EQ(maxY, -1000000.0f);

  auto atZero = parts.Add("R1", qviSides::qvTop, 0, 2, 1, 1);
  atZero->PinAdd1("1", -3, 2, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  atZero->PinAdd1("2", 7, 2, qviSides::qvNone, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  minX = minY = 1e6f;
  maxX = maxY = -1e6f;
  parts.psGetPartsExtents(minX, minY, maxX, maxY);
  EXPECT_EQ(minX, -3.0f);  // the part at X 0 counts only through its pin; the sideless pin not at all
  EXPECT_EQ(maxX, -3.0f);
  EXPECT_EQ(minY, 1.5f);
  EXPECT_EQ(maxY, 2.5f);

  // The board's bounds take the parts the same way, once the parts are refreshed.
  parts.Add("R2", qviSides::qvTop, 5, 5, 1, 1);
  target->psRefreshAfterPartChanges();
  EXPECT_EQ(target->MinX(), -3.0f);
  EXPECT_EQ(target->MaxX(), 5.5f);
  EXPECT_EQ(target->MinY(), 1.5f);
  EXPECT_EQ(target->MaxY(), 5.5f);

  parts.psMirrorPinsDiagonal(0, 0);
  EXPECT_EQ(atZero->PinX(1), 2.0f);
  EXPECT_EQ(atZero->PinY(1), -3.0f);
  EXPECT_EQ(atZero->PinX(2), 7.0f);  // no side: stays
}

}  // namespace
}  // namespace qsb
