// The net object's pad lists, counts and area tests, and the nets module's text helpers.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/mod_nets.h"
#include "app/base/net_serial.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using NetObject = ProbeModelTest;

TEST_F(NetObject, PadListsLoadOnDemand) {
  MakeBoard();
  auto b = Load();
  auto bot = NetOf(b, 1);
  EXPECT_FALSE(bot->TopPadsLoaded);
  EXPECT_EQ(bot->PadCount(1), 0);
  EXPECT_TRUE(bot->TopPadsLoaded);
  EXPECT_EQ(bot->PadCount(2), 1);
  EXPECT_FALSE(NetOf(b, 5)->MultiplePadsOnNet());  // one pad on each side
  auto both = NetOf(b, 2);
  EXPECT_TRUE(both->MultiplePadsOnNet());  // two on the top
  const int32_t pad = top->FindPad(3, 2);
  EXPECT_EQ(both->PadIndex(1, both->GetPadPointerFromPadIndex(1, pad)), pad);
  EXPECT_EQ(both->GetPadPointerFromPadIndex(1, 999), 0);
  EXPECT_EQ(both->PadIndex(1, 3), 0);
  std::vector<PadOnNet> copy;
  both->psCopyPadsArray(1, copy);
  EXPECT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy[0].PadIndex, 0);
  int32_t masked = 0, under = 0, maskedPreferred = 0;
  int32_t all = 0, inArea = 0;
  for (int32_t kind = 0; kind <= 10; ++kind) {
    all += both->PadTypeCount(kind, 4, nullptr, -1, masked, under, maskedPreferred);
    inArea +=
        both->PadTypeCount(kind, 1, nullptr, -1, masked, under, maskedPreferred, true, 2.5f, 0, 3, 1.5f);
    EXPECT_EQ(both->PadTypeCount(kind, 4, nullptr, kind, masked, under, maskedPreferred), 0) << kind;
  }
  EXPECT_EQ(all, 3);
  EXPECT_EQ(inArea, 1);
  const int32_t topAccess = both->HasICTAccessPads(1, nullptr, 0),
                bottomAccess = both->HasICTAccessPads(2, nullptr, 0);
  EXPECT_EQ(both->ICTAccessPadsCount(1), topAccess);
  EXPECT_EQ(both->ICTAccessPadsCount(3), topAccess + bottomAccess);
  // A changed pad list counts only after the cache is cleared.
  const int32_t cached = both->ICTAccessPadsCount(1);
  ASSERT_EQ(cached, 2);
  both->pfPadsForUpdate(1).pop_back();  // one pad fewer in the list
  both->SetICTAccessPadsCount(1, 0);
  EXPECT_EQ(both->ICTAccessPadsCount(1), cached);
  both->SetICTAccessPadsCount(1, -1);
  EXPECT_EQ(both->ICTAccessPadsCount(1), both->HasICTAccessPads(1, nullptr, 0));
  EXPECT_NE(both->ICTAccessPadsCount(1), cached);
  EXPECT_EQ(clsNet::ShapeDescription(4), "Circle");
  EXPECT_EQ(clsNet::ShapeDescription(2), "Rect");
}

// A test point's place by its ID in the board's current set; an ID the set lacks, or a board
// without a current set, leaves the place as it was.
TEST_F(NetObject, TestPointPlaceByItsID) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 2);
  auto set = board->Fixtures()->Current();
  ASSERT_TRUE(set);
  set->TPAddWithNet(1, "T1", 1.5f, 2.5f, qsb::qviSides::qvTop, 0.05f, 0);
  const int32_t second = set->TPAddWithNet(2, "T2", 3.25f, 4.75f, qsb::qviSides::qvTop, 0.05f, 0);
  float x = -1, y = -1;
  net->GetTPXY(set->TPID(second), x, y);
  EXPECT_FLOAT_EQ(x, 3.25f);
  EXPECT_FLOAT_EQ(y, 4.75f);
  x = y = -1;
  net->GetTPXY(set->TPID(second) + 100, x, y);
  EXPECT_FLOAT_EQ(x, -1);
  EXPECT_FLOAT_EQ(y, -1);
}

TEST_F(NetObject, EveryNetObjectTakesTheNextSerialWhenTheBoardIsLoaded) {
  EXPECT_EQ(gfNextNetSerial(), 1);  // the first of the process
  MakeBoard();
  auto b = Load();
  ASSERT_NE(NetOf(b, nets.size() - 1), nullptr);
  EXPECT_EQ(gfNextNetSerial(), static_cast<int32_t>(nets.size()) + 2);  // one serial a net object
  ResetProgramState();
  EXPECT_EQ(gfNextNetSerial(), 1);  // a fresh program state counts from the start again
}

TEST_F(NetObject, PadsFromTheBoardsPadTexts) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 2);
  net->LoadPadsOnNetStringArray(top.get(), 1, "", false);
  EXPECT_TRUE(net->TopPadsLoaded);
  EXPECT_EQ(net->PadCount(1), 0);
  auto other = NetOf(b, 5);
  other->LoadPadsOnNetStringArray(top.get(), 1, "2|5", false);
  EXPECT_EQ(other->PadIndex(1, 1), 2);
  EXPECT_EQ(other->PadIndex(1, 2), 5);
  other->LoadPadsOnNetStringArray(top.get(), 1, "7", false);  // loaded: kept
  EXPECT_EQ(other->PadCount(1), 2);
}

TEST_F(NetObject, AreaAndKeepoutTests) {
  MakeBoard();
  auto b = Load();
  auto both = NetOf(b, 2);
  EXPECT_TRUE(both->HasPadsOutsideKeepoutAreas(1));  // no keepouts
  EXPECT_TRUE(NetOf(b, 4)->HasPadsOutsideKeepoutAreas(1));
  EXPECT_TRUE(both->HasPadsInAnalyzeArea(3, 2, 5, 5));  // a pad exactly on the bounds
  EXPECT_FALSE(both->HasPadsInAnalyzeArea(3.5f, 0, 5, 5));

  // A probe keepout over the top pads of BOTHNET; a bead keepout and a bottom keepout elsewhere.
  auto add = [&](qsb::qviSides side, qsb::qviKeepoutType type, float x0, float y0, float x1, float y1) {
    auto k = std::make_shared<qsb::KeepOut>();
    k->SetSide(side);
    k->SetKeepOutType(type);
    auto& poly = k->Outline();
    const float c[][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (int32_t i = 0; i < 5; ++i)
      poly.VertexAdd(
          i + 1, i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
          c[i][0], c[i][1]);
    board->KeepOuts().Add(k);
  };
  add(qsb::qviSides::qvTop, qsb::qviKeepoutType::qvKOProbes, 2.5f, 0.5f, 3.5f, 2.5f);
  add(qsb::qviSides::qvAny, qsb::qviKeepoutType::qvKOBeads, 0.5f, 0.5f, 1.5f, 1.5f);
  add(qsb::qviSides::qvBottom, qsb::qviKeepoutType::qvKOProbes, 3.5f, 0.5f, 4.5f, 1.5f);
  EXPECT_FALSE(both->HasPadsOutsideKeepoutAreas(1));
  EXPECT_TRUE(both->HasPadsOutsideKeepoutAreas(2));          // the probe keepout is on the top only
  EXPECT_TRUE(NetOf(b, 0)->HasPadsOutsideKeepoutAreas(1));   // under a bead keepout
  EXPECT_TRUE(NetOf(b, 3)->HasPadsOutsideKeepoutAreas(1));   // under the other side's keepout
  EXPECT_FALSE(NetOf(b, 4)->HasPadsOutsideKeepoutAreas(4));  // no pads
  EXPECT_FALSE(both->HasPadsOutsideKeepoutAreas(5));
}

TEST(NetsModule, SideMatching) {
  struct Case {
    int32_t net, wanted;
    bool exclusive, expected;
  } cases[] = {{3, 1, false, true}, {1, 3, false, false}, {2, 4, false, true}, {3, 1, true, false},
               {1, 1, true, true},  {0, 4, false, true},  {0, 4, true, false}};
  for (const auto& c : cases)
    EXPECT_EQ(gfSideMatches(c.net, c.wanted, c.exclusive), c.expected)
        << c.net << " " << c.wanted << " " << c.exclusive;
}

TEST(NetsModule, PadTexts) {
  EXPECT_EQ(gfGetPadSizeDesc("", 1, 0.025f, 0.05f), "Circle, 25x50");
  EXPECT_EQ(gfGetPadSizeDesc("Via", 1, 0.025f, 0.05f), "Circle, 25x50, Via");
  EXPECT_EQ(gfGetPadSizeDesc("", 2, 0.0004f, 0.05f), "Rectangle, x50");
  EXPECT_EQ(gfGetPadSizeKey(2, 0.05f, 0.025f), "2x50x25");
  EXPECT_EQ(gfGetPadSizeKey(2, 0.025f, 0.05f), "2x50x25");
  EXPECT_EQ(gfGetReliefDesc("Pad, Masked, Relief 20"), "Masked");
  EXPECT_EQ(gfGetReliefDesc("Pad, relief"), "0");
  EXPECT_EQ(gfGetReliefDesc("Pad"), "NA");
  struct Shape {
    int32_t code;
    const char* name;
  } shapes[] = {{0, "Circle"},  {2, "Rectangle"}, {3, "Rectangle"}, {18, "Rectangle"}, {5, "Oblong"},
                {7, "PolyGon"}, {8, "Diamond"},   {9, "Hexagon"},   {10, "Octagon"},   {50, "Complex"}};
  for (const auto& s : shapes) EXPECT_EQ(gfGetPadShapeName(s.code), s.name) << s.code;
  EXPECT_EQ(gfGetPlaceOnWhatName(2), "Nets Like ..");
  EXPECT_EQ(gfGetPlaceOnWhatName(6), "Circuit");
  EXPECT_EQ(gfGetPlaceOnWhatName(7), "");
  EXPECT_EQ(clsNet::pfFormatPadLine("a|bb|c", "|", {1, 4, 8}), "a  bb  c");
  EXPECT_EQ(clsNet::pfFormatPadLine("a|bb", ",", {1, 4}), "a|bb");
}

}  // namespace
}  // namespace qx::test
