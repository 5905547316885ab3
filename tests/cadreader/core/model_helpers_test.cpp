// The model-building helpers the format readers share.
#include "cadreader/core/model_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../gencad_elements.h"
#include "boardlib/core/library_state.h"
#include "boardlib/enums/layers.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/layer_sets.h"
#include "reader_fixture.h"

namespace qdr::test {
namespace {

using LT = qsb::qviLayerTypes;

class ModelHelpersTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    ImportContext().gPrimitives = &product->Primitives();
  }
  std::shared_ptr<qsb::Layer> AddLayer(const std::string& name, LT type, const std::string& stack) {
    std::string key = name;
    return board->Layers()->Add(name, type, stack, &key);
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(ModelHelpersTest, LayerLookUpsSwapsAndSets) {
  auto layers = board->Layers();
  auto top = AddLayer("T1", LT::qvLTTrace, "Top");
  auto maskTop = AddLayer("MT", LT::qvLTSolderMask, "Top");
  auto bottom = AddLayer("B1", LT::qvLTTrace, "Bottom");
  auto inner = AddLayer("IN", LT::qvLTTrace, "Mid1");
  top->SetLayerSwap("KEEP");
  EXPECT_EQ(gfDRGetLayerNameFromSurfaceAndType(*layers, 2, 0), "B1");
  EXPECT_EQ(gfDRGetLayerNameFromSurfaceAndType(*layers, 2, 5), "");
  EXPECT_EQ(gfGetLayer(*board, 0, 1), top);
  EXPECT_EQ(gfDRLayerExists(*layers, "MT"), maskTop);
  EXPECT_FALSE(gfDRLayerExists(*layers, "nope"));

  gsDRAddLayerSwaps(*layers);
  EXPECT_EQ(top->LayerSwap(), "KEEP");  // an existing swap stays
  EXPECT_EQ(bottom->LayerSwap(), "T1");
  EXPECT_EQ(maskTop->LayerSwap(), "");  // no bottom solder mask
  EXPECT_EQ(inner->LayerSwap(), "");

  EXPECT_EQ(gfDRAddLayerSet("SET1", "TOP||BOTTOM|TOP", layers), "");
  auto set = gfFindLayerSet(layers, "set1");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->pfLayerRefs(), (std::vector<std::string>{"TOP", "BOTTOM"}));
  gfDRAddLayerSet("SET1", "INNER1", layers);  // an existing set keeps its members
  EXPECT_EQ(set->Count(), 2);
}

TEST_F(ModelHelpersTest, PolygonElementsStartOnlyWhereTheRunBreaks) {
  auto polygon = std::make_shared<qsb::GCPolyGon>();
  gsDRAddPDLineTo(*polygon, "", "", "0", "0", "1", "0");
  gsDRAddPDLineTo(*polygon, "1", "0", "1", "0", "1", "1");
  gsDRAddPDCircArcTo(*polygon, "1", "1", "1", "1", "0", "1", "0", "2", "");
  gsDRAddPDLineTo(*polygon, "0", "2", "5", "5", "6", "5");  // a break: a new start
  EXPECT_EQ(ElementsOf(*polygon),
            (std::vector<std::string>{"S(0,0)", "L(1,0)", "L(1,1)", "A(0,2)@(0,1)ccw", "S(5,5)", "L(6,5)"}));
  auto rect = std::make_shared<qsb::GCPolyGon>();
  gsDRAddPDRectangle(*rect, "0", "0", "2", "1");
  EXPECT_EQ(ElementsOf(*rect), (std::vector<std::string>{"S(0,0)", "L(2,0)", "L(2,1)", "L(0,1)", "L(0,0)"}));
}

TEST_F(ModelHelpersTest, RectangleTestOnVertices) {
  using VT = qsb::qviPolyGonElementType;
  auto shape = [](std::vector<std::pair<float, float>> pts, bool close) {
    auto p = std::make_shared<qsb::GCPolyGon>();
    int32_t i = 1;
    for (const auto& [x, y] : pts) {
      p->VertexAdd(i, i == 1 ? VT::qvPGDStartAt : VT::qvPGDLINETO, x, y);
      ++i;
    }
    if (close) p->VertexAdd(i, VT::qvPGDENDLINE, pts[0].first, pts[0].second);
    return p;
  };
  EXPECT_TRUE(gfDRPolyGonIsRectangle(*shape({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, true)));
  EXPECT_TRUE(gfDRPolyGonIsRectangle(*shape({{1, 0}, {2, 1}, {1, 2}, {0, 1}}, true)));  // a turned square
  EXPECT_FALSE(gfDRPolyGonIsRectangle(*shape({{0, 0}, {2, 0}, {3, 1.7320508f}, {1, 1.7320508f}}, true)));
  EXPECT_FALSE(gfDRPolyGonIsRectangle(*shape({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, true)));
  EXPECT_FALSE(gfDRPolyGonIsRectangle(*shape({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, false)));
}

TEST_F(ModelHelpersTest, PrimitiveKeys) {
  struct Case {
    const char* word;
    const char* s1;
    const char* s2;
    const char* key;
  };
  const Case cases[] = {{"CIRCLE", "0", "", "CIRCLE0"},
                        {"SQUARE", "0", "", ""},
                        {"rectangle", ".05", ".08", "RECTANGLE.05x.08"},
                        {"Oblong_X", "0.06", "0.03", "OBLONG_X0.06x0.03"},
                        {"OCTAGON", "0.1", "", "OCTAGON0.1"},
                        {"HEXAGON", "x", "", ""},
                        {"LINEDESC", "0.01", "", "LINEDESC0.01"},
                        {"STAR", "1", "1", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(gfDRAddPrimitive(c.word, c.s1, c.s2), c.key) << c.word;
    if (*c.key) {
      EXPECT_TRUE(product->Primitives().Item(c.key)) << c.key;
    }
  }
  const int32_t count = product->Primitives().Count();
  EXPECT_EQ(gfDRAddPrimitive("CIRCLE", "0", ""), "CIRCLE0");  // defined once
  EXPECT_EQ(product->Primitives().Count(), count);
  EXPECT_EQ(gfDRAddDiamond("0.1", "0.2", "", ""), "DMND0.1x0.2");
  EXPECT_EQ(gfDRAddDiamond("0.1", "0.2", "0", "0"), "DMND0.1x0.2x0x0");
  EXPECT_EQ(gfDRAddOffsetRect("1", "2", "3", "4"), "RCD1x2x3x4");
}

TEST_F(ModelHelpersTest, PlatesPartsNamesAndTips) {
  auto plate = gfDRAddProbePlate(*product, 10, 8, 1, 2);
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->Name(), "Probe");
  EXPECT_FLOAT_EQ(plate->Offset(static_cast<qsb::qviAxes>(1)), 1.0f);
  plate->SetThickness(0.5f);
  EXPECT_EQ(gfDRAddProbePlate(*product, 10, 8, 3, 4), plate);
  EXPECT_FLOAT_EQ(plate->Thickness(), 0.5f);
  EXPECT_FLOAT_EQ(plate->Offset(static_cast<qsb::qviAxes>(2)), 4.0f);
  auto press = gfDRAddHoldDownPlate(*product, 10, 8, 0, 0);
  EXPECT_EQ(press->Key(), "PEPK|");
  EXPECT_EQ(static_cast<int>(press->PlateType()), 2);
  EXPECT_FLOAT_EQ(press->Offset(static_cast<qsb::qviAxes>(3)), 4.0f);

  auto parts = board->Parts();
  auto r1 = gfDRGetOrAddPart("R1", *parts);
  EXPECT_EQ(gfDRGetOrAddPart("r1", *parts), r1);
  EXPECT_EQ(parts->Count(), 1);

  DRImportContext& c = ImportContext();
  EXPECT_EQ(gfDRGetNoConnectNetName("U1_5"), "");
  c.gbvCreateNoConnect = true;
  EXPECT_EQ(gfDRGetNoConnectNetName("U1_5"), "NC_U1_5");
  EXPECT_EQ(gfDRGetNoConnectNetName(""), "NC1");
  EXPECT_EQ(gfDRGetNoConnectNetName(""), "NC2");
  EXPECT_EQ(gfDRGetNoConnectNetName("nc_gnd"), "nc_gnd");
  EXPECT_EQ(gfDRGetNoConnectNetName("PNC5"), "PNC5");
  c.gbvSeparateNoConnect = false;
  EXPECT_EQ(gfDRGetNoConnectNetName(""), "NC");

  const float tips[] = {0.062f, 0.062f, 0.047f, 0.035f, 0.029f, 0.09f, 0.0f};
  for (int32_t i = 0; i <= 6; ++i) EXPECT_FLOAT_EQ(gfDRGetDefaultTipDiam(i), tips[i]) << i;
}

// An edge connector: 40 surface-mount pins, 20 on each side at the same points.
TEST_F(ModelHelpersTest, EdgeConnectorsAreFoundByTheirTwinPins) {
  auto top = AddLayer("TOP", LT::qvLTTrace, "Top");
  auto bottom = AddLayer("BOTTOM", LT::qvLTTrace, "Bottom");
  auto parts = board->Parts();
  auto addPart = [&](const std::string& name, auto pinAt) {
    auto part = parts->Add(name, qsb::qviSides::qvTop);
    part->SetTechnology("SM");
    for (int32_t i = 0; i < 40; ++i) {
      float x, y;
      int32_t side;
      std::string pin;
      pinAt(i, x, y, side, pin);
      part->pfAddPin(pin, x, y, side, false, 0, 0, 0, false, 0);
    }
    return part;
  };
  // Pins on opposite sides at the same points: the pads under them lose their pad type.
  auto j1 = addPart("J1", [](int32_t i, float& x, float& y, int32_t& side, std::string& pin) {
    x = 0.1f * static_cast<float>(i % 20);
    y = 0;
    side = i < 20 ? 1 : 2;
    pin = std::to_string(i + 1);
  });
  for (int32_t i = 0; i < 20; ++i) {
    for (auto* layer : {top.get(), bottom.get()}) {
      const int32_t pad = layer->AddPad1(qsb::qviShapesTypes::qvSTCircle, 0.1f * static_cast<float>(i), 0,
                                         0.05f, 0.05f, 0, 0, 0, qsb::qviAccessType::qvATAccessible, "");
      layer->psSetPadLabel(pad, "Finger");
    }
  }
  // Twins on the same side named A and B: the B pins go to the bottom.
  auto j2 = addPart("J2", [](int32_t i, float& x, float& y, int32_t& side, std::string& pin) {
    x = 5 + 0.1f * static_cast<float>(i % 20);
    y = 5;
    side = 1;
    pin = (i < 20 ? "A" : "B") + std::to_string(i % 20 + 1);
  });
  // Forty distinct points on the top: no connector.
  auto u1 = addPart("U1", [](int32_t i, float& x, float& y, int32_t& side, std::string& pin) {
    x = 10 + 0.1f * static_cast<float>(i);
    y = 10;
    side = 1;
    pin = std::to_string(i + 1);
  });
  gsDRCheckForEdgeConnector(*board);

  EXPECT_EQ(j1->Side(), qsb::qviSides::qvBoth);
  for (auto* layer : {top.get(), bottom.get()})
    for (int32_t p = 1; p <= layer->PadsCount(); ++p) EXPECT_EQ(layer->pfGetPadLabel(p), "");
  EXPECT_EQ(j2->Side(), qsb::qviSides::qvBoth);
  EXPECT_EQ(j2->PinSide(j2->LookUpPin("A3")), qsb::qviSides::qvTop);
  EXPECT_EQ(j2->PinSide(j2->LookUpPin("B3")), qsb::qviSides::qvBottom);
  EXPECT_EQ(u1->Side(), qsb::qviSides::qvTop);
}

}  // namespace
}  // namespace qdr::test
