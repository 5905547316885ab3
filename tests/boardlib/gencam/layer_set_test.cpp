// Layer sets: names, sorting by the stack, span drills and the per-layer work.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/layers/pad_labels.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/parts/part.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Tests how a LayerSet collects layer names, orders them by the board's stack, and turns them into
// drills, mask reliefs, paste and conductor sides, and pads. The set holds names, so the Layers
// collection is passed in wherever real layers are needed. Drills come from the DrillCollection or
// from the through drills kept in the shared library state, and a set can remember the drill it
// found. A test therefore fills the stack first, then adds names, then asks its questions in a
// chosen order.
struct StackLayer {
  std::string key;
  qviSides surface;
  qviLayerTypes type;
  std::string swap;
};

class LayerSetTest : public test::LibraryTest {
 protected:
  // Adds the layers in the order given, which is the order SortByStack later follows. A failed
  // ASSERT_TRUE leaves this helper but not the calling test.
  void Stack(const std::vector<StackLayer>& layers) {
    for (const StackLayer& s : layers) {
      auto layer = std::make_shared<Layer>();
      layer->SetSurface(s.surface);
      layer->SetLayerType(s.type);
      layer->SetLayerSwap(s.swap);
      ASSERT_TRUE(layers_.pfAddLayer(layer, s.key));
    }
  }
  // Reads as many names as Count() reports, so blank entries left by sorting show up in the
  // comparison.
  static std::vector<std::string> Names(const LayerSet& set) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < set.Count(); ++i) out.push_back(set.pfLayerNames()[static_cast<size_t>(i)]);
    return out;
  }
  Layers layers_;
  DrillCollection drills_;
};

constexpr auto kTop = qviSides::qvTop;
constexpr auto kBottom = qviSides::qvBottom;
constexpr auto kInner = qviSides::qvInternal;
constexpr auto kCond = qviLayerTypes::qvLTConductor;
constexpr auto kMask = qviLayerTypes::qvLTSolderMask;

TEST_F(LayerSetTest, AddingNamesKeepsCaseDistinctNamesOnce) {
  LayerSet set;
  // Four names leave two: the second "L1" is a duplicate, "l1" differs by case and stays, and the
  // empty name is dropped.
  for (const char* name : {"L1", "L1", "l1", ""}) set.Layer(name);
  EXPECT_EQ(set.Count(), 2);
  EXPECT_EQ(Names(set), (std::vector<std::string>{"L1", "l1"}));
}

// Sorting keeps the number of names added: a name that matches no layer leaves an empty entry.
TEST_F(LayerSetTest, SortingPutsAllFirstAndKeepsTheCount) {
  Stack({{"TOP", kTop, kCond, ""}, {"INNER", kInner, kCond, ""}, {"BOTTOM", kBottom, kCond, ""}});
  LayerSet set;
  // The names go in against the stack order: "all" comes out first and in capitals, TOP moves
  // ahead of BOTTOM, and NOWHERE becomes the blank fourth entry.
  for (const char* name : {"BOTTOM", "all", "TOP", "NOWHERE"}) set.Layer(name);
  set.SortByStack(layers_);
  EXPECT_EQ(set.Count(), 4);
  EXPECT_EQ(Names(set), (std::vector<std::string>{"ALL", "TOP", "BOTTOM", ""}));

  LayerSet lost;
  lost.Layer("X1");
  lost.Layer("X2");
  lost.SortByStack(layers_);
  EXPECT_EQ(lost.Count(), 2);
  EXPECT_EQ(Names(lost), (std::vector<std::string>{"", ""}));
  // A set of one name is left as it is, so X1 survives although no layer matches it; the two
  // unknown names above were both blanked.
  LayerSet single;
  single.Layer("X1");
  single.SortByStack(layers_);
  EXPECT_EQ(Names(single), std::vector<std::string>{"X1"});
}

// One row per set: names, part side (0 none), expected drill key (empty: a through drill or none),
// from and to layer, label, and whether the set spans the outer conductors.
struct SpanCase {
  std::vector<std::string> names;
  // Of the sides, 2 turns the part to the bottom, while 0 passes no part at all.
  int32_t partSide;
  std::string key, from, to, label;
  bool throughMain;
  bool spansTopAndBottom;
};

TEST_F(LayerSetTest, SpanDrillsByCase) {
  Stack({{"TOP", kTop, kCond, "BOTTOM"},
         {"SMT", kTop, kMask, ""},
         {"L2", kInner, kCond, ""},
         {"L3", kInner, kCond, ""},
         {"L5", kInner, kCond, ""},
         {"BOTTOM", kBottom, kCond, "TOP"},
         {"SMB", kBottom, kMask, ""}});
  auto main = drills_.Add("", "Main");
  // Slot 0 holds the drill for electrical holes, the type each case below asks for, so a set that
  // goes through the board must return this very object.
  State().gencam.throughDrills[0] = main;
  // A span key is the span count and the two end layers: L2 and L5 give "2|L2|L5", and L3 between
  // them adds nothing because it is not in the set. With a bottom part, TOP is replaced by its
  // swap layer, so the names TOP and L3 give "2|BOTTOM|L3". The two mask layers get the through
  // drill too, yet do not span the outer conductors.
  const std::vector<SpanCase> cases = {
      {{"BOTTOM", "all", "TOP"}, 0, "", "", "", "", true, true},
      {{"L2", "L5"}, 0, "2|L2|L5", "L2", "L5", "|L2|L2|L5", false, false},
      {{"TOP", "L3"}, 0, "2|TOP|L3", "TOP", "L3", "|TOP|L3", false, false},
      {{"TOP", "L3"}, 2, "2|BOTTOM|L3", "BOTTOM", "L3", "|BOTTOM|L3", false, false},
      {{"SMT", "SMB"}, 0, "", "", "", "", true, false},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.names.front() + " side " + std::to_string(c.partSide));
    LayerSet set;
    for (const std::string& n : c.names) set.Layer(n);
    Part part;
    if (c.partSide == 2) part.SetSide(qviSides::qvBottom);
    bool top = false, bottom = false;
    auto drill = set.GetSpanDrill(layers_, drills_, 0, qviGCHoleType::qvHTElectrical, top, bottom,
                                  c.partSide ? &part : nullptr);
    ASSERT_NE(drill, nullptr);
    if (c.throughMain) {
      EXPECT_EQ(drill, main);
      EXPECT_EQ(set.DrillKey(), "Main");
    } else {
      EXPECT_EQ(drill->Key(), c.key);
      EXPECT_EQ(drill->FromLayer(), c.from);
      EXPECT_EQ(drill->ToLayer(), c.to);
      EXPECT_EQ(drill->pfGetDrillLayerSet(), c.label);
      EXPECT_EQ(drill->pfGetDrillSpan(), 2);
      EXPECT_EQ(drill->HoleType(), qviGCHoleType::qvHTElectrical);
      // A span drill found for a part is not remembered in the set: TOP and L3 lead to a different
      // drill on the bottom side, so the key depends on the part as well as on the names.
      EXPECT_EQ(set.DrillKey(), c.partSide ? std::string() : c.key);
    }
    EXPECT_EQ(set.SpansTopAndBottom(layers_), c.spansTopAndBottom);
  }
}

TEST_F(LayerSetTest, RememberedDrillServesOnlyHolesOfItsKind) {
  Stack({{"TOP", kTop, kCond, ""}, {"BOTTOM", kBottom, kCond, ""}});
  auto main = drills_.Add("", "Main");
  auto mechanical = drills_.Add("", "Mechanical");
  // The slots serve electrical, mechanical and tooling holes in that order; tooling is left null
  // to check that no other drill stands in for it.
  State().gencam.throughDrills = {main, mechanical, nullptr};
  auto set = layers_.LayerSet("THRU");
  // Set names are looked up without regard to case and give the same object again, unlike the
  // layer names inside a set.
  EXPECT_EQ(layers_.LayerSet("thru"), set);
  set->Layer("TOP");
  set->Layer("BOTTOM");
  bool top = false, bottom = false;
  EXPECT_EQ(layers_.pfGetLayerSetDrill("THRU", drills_, 5, qviGCHoleType::qvHTNone, top, bottom, nullptr),
            main);
  EXPECT_TRUE(top && bottom);
  // A via used the set first; a mechanical hole still gets the mechanical drill.
  EXPECT_EQ(
      layers_.pfGetLayerSetDrill("THRU", drills_, 0, qviGCHoleType::qvHTMechanical, top, bottom, nullptr),
      mechanical);
  // The empty tooling slot gives null, although the set has already served two other drills.
  EXPECT_EQ(layers_.pfGetLayerSetDrill("THRU", drills_, 0, qviGCHoleType::qvHTTooling, top, bottom, nullptr),
            nullptr);
  // A set name that was never created yields null instead of a through drill.
  EXPECT_EQ(
      layers_.pfGetLayerSetDrill("NONE", drills_, 0, qviGCHoleType::qvHTMechanical, top, bottom, nullptr),
      nullptr);
}

TEST_F(LayerSetTest, SidesReliefsAndPads) {
  Stack({{"TOP", kTop, kCond, ""},
         {"SMT", kTop, kMask, ""},
         {"PMB", kBottom, qviLayerTypes::qvLTPasteMask, ""},
         {"BOTTOM", kBottom, kCond, ""}});
  LayerSet set;
  // GONE has no layer behind it. The relief, side and pad calls pass over it without a report,
  // which is why the error count at the end is exactly one.
  for (const char* name : {"TOP", "SMT", "PMB", "BOTTOM", "GONE"}) set.Layer(name);
  std::string topRelief, bottomRelief;
  // The top relief comes from SMT: 62.5 thousandths is written as 62, and 30 stays 30. The bottom
  // has a paste mask but no solder mask, so its text is empty.
  set.GetMaskReliefs(layers_, 0.0625f, 0.03f, topRelief, bottomRelief);
  EXPECT_EQ(topRelief, "Relief (62x30)");
  EXPECT_EQ(bottomRelief, "");
  // Rounded as a single layer's relief is: 12.5 thousandths is 12, not 13.
  set.GetMaskReliefs(layers_, 0.0625f, 0.0125f, topRelief, bottomRelief);
  EXPECT_EQ(topRelief, "Relief (62x12)");
  EXPECT_EQ(topRelief, gfGetReliefLabel(0.0625f, 0.0125f));
  bool top = false, bottom = false;
  set.GetPasteMaskSides(layers_, 1, 1, top, bottom);
  EXPECT_FALSE(top);
  EXPECT_TRUE(bottom);
  // The flags are cleared before the next call, so that a true can only come from that call and
  // not from the one before.
  top = bottom = false;
  set.GetOuterConductorSides(layers_, top, bottom);
  EXPECT_TRUE(top && bottom);
  top = bottom = false;
  set.AddPadToLayers(layers_, 8193, 0, 1, 2, 0, 1, 0, "T1", "B1", top, bottom, "");
  EXPECT_TRUE(top && bottom);
  EXPECT_EQ(layers_.Item(std::string_view("TOP"))->PadsCount(), 1);
  EXPECT_EQ(layers_.Item(std::string_view("BOTTOM"))->PadsCount(), 1);
  set.PlaceShapesOnLayers(layers_, nullptr, nullptr, 0, 0, 0, 0, "Pattern");
  ASSERT_EQ(State().loadErrors.count, 1);
  // Error slots are counted from 1, so the first report is in slots[1].
  EXPECT_EQ(State().loadErrors.slots[1].name, "GONE");
  EXPECT_EQ(State().loadErrors.slots[1].number, 1014);
}

}  // namespace
}  // namespace qsb
