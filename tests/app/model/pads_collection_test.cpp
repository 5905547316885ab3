// The pads collection: size groups in area order, counts by kind and side, its tree nodes.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/model/mod_nets.h"
#include "app/model/pads_collection.h"
#include "app/base/model_lookups.h"
#include "app/base/tree_helpers.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/error.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using PadsCollection = ProbeModelTest;

TEST_F(PadsCollection, GroupsBySizeInAreaOrder) {
  MakeBoard();
  const int32_t wide = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.08f, 0.04f, 0, 0);
  const int32_t tall = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.04f, 0.08f, 0, 0);
  top->pfAddPad(8, 1, wide, nets[0]->ID(), 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(8, 2, tall, nets[1]->ID(), 0, 0, 0, "", "", 0, 0);
  auto b = Load();
  NetOf(b, 2)->PadCount(1);  // a net loaded on demand before the board's load
  b->LoadPadsOnNets(false);
  auto& pads = *b->Pads();
  ASSERT_EQ(pads.Count(), 2);
  const std::string rectKey = "2x80x40";
  auto rect = pads.Item(rectKey);
  ASSERT_TRUE(rect) << pads.Item(1)->Key << " " << pads.Item(2)->Key;
  EXPECT_EQ(pads.Item(1), rect);  // larger area first
  EXPECT_EQ(rect->mlvPadsTop, 1);
  EXPECT_EQ(rect->mlvPadsBottom, 1);
  auto round50 = pads.Item(2);
  EXPECT_EQ(round50->Key, "1x50x50");
  // Every pad once: 5 top and 3 bottom round pads.
  EXPECT_EQ(round50->mlvPadsTop, 5);
  EXPECT_EQ(round50->mlvPadsBottom, 3);
  EXPECT_EQ(rect->Description(), "Rectangle, 80x40");

  // Equal area goes before.
  colPads groups;
  groups.Add("a", 1, 0.02f, 0.02f, "a");
  groups.Add("b", 1, 0.04f, 0.01f, "b");
  groups.Add("c", 1, 0.05f, 0.05f, "c");
  EXPECT_EQ(groups.Item(1)->Key, "c");
  EXPECT_EQ(groups.Item(2)->Key, "b");
  EXPECT_EQ(groups.Item(3)->Key, "a");

  // A second load counts nothing twice.
  b->SetPadsLoaded(false);
  b->LoadPadsOnNets(false);
  EXPECT_EQ(b->Pads()->Item(rectKey)->mlvPadsTop, 1);
  EXPECT_EQ(b->Pads()->Item("1x50x50")->mlvPadsBottom, 3);
  EXPECT_EQ(b->GetSavedPadAccess(1, top->FindPad(8, 1)), 0);
}

TEST_F(PadsCollection, TreeNodesAndLoadingOnDemand) {
  MakeBoard();
  auto b = Load();
  platform::TreeView tree;
  const auto* root = tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|PCS|", .text = "Pads"});
  b->ExpandPadsCollections(tree, *root);
  ASSERT_EQ(tree.Find("CB|B|PCS|")->Children().size(), 10u);
  const auto* padKind = tree.Find("CB|B|PCS|Pad|");
  ASSERT_TRUE(padKind);
  EXPECT_EQ(padKind->Text(), "Pad");
  EXPECT_EQ(tree.Find("CB|B|PCS|BDPK|")->Text(), "Bead Pad");
  b->ExpandPadsCollections(tree, *tree.Find("CB|B|PCS|"));
  EXPECT_EQ(tree.Find("CB|B|PCS|")->Children().size(), 10u);

  ASSERT_EQ(b->Pads()->Count(), 0);
  const auto* kindNode = tree.Find("CB|B|PCS|Pad|");
  b->ExpandPadsCollection(tree, *kindNode);  // the empty collection loads the pads
  EXPECT_TRUE(b->PadsLoaded());
  ASSERT_EQ(b->Pads()->Count(), 1);
  auto group = b->Pads()->Item(1);
  int32_t kind = 0;  // the kind the layer gave the board's pads
  for (int32_t k = 0; k <= 10; ++k)
    if (group->IncludesType(k)) kind = k;
  const std::string prefixes[] = {"",       "Pad|",  "Via|", "THLeg|", "FGR|", "SMPin|",
                                  "THPin|", "ViaB|", "BDK|", "BDVK|",  "BDPK|"};
  ASSERT_GT(kind, 0);
  const std::string kindKey = "CB|B|PCS|" + prefixes[kind];
  b->ExpandPadsCollection(tree, *tree.Find(kindKey));
  b->ExpandPadsCollection(tree, *tree.Find(kindKey));  // again: no duplicate group node
  const std::string groupKey = kindKey + "PadsCol|1x50x50|";
  ASSERT_TRUE(tree.Find(groupKey));
  EXPECT_EQ(tree.Find(groupKey)->Text(), "Circle, 50x50");
  EXPECT_EQ(tree.Find(groupKey)->Image(), "Circle");
  int32_t topCount = 0, bottomCount = 0;
  group->PadTypeCount(kind, topCount, bottomCount);
  if (topCount > 0) {
    EXPECT_EQ(tree.Find(groupKey + "TPSK|")->Text(), "Top: " + std::to_string(topCount));
  }
  if (bottomCount > 0) {
    EXPECT_EQ(tree.Find(groupKey + "BPSK|")->Text(), "Bottom: " + std::to_string(bottomCount));
  }
  size_t groupNodes = 0;
  for (const auto* child : tree.Find(kindKey)->Children())
    if (child->Key() == groupKey) ++groupNodes;
  EXPECT_EQ(groupNodes, 1u);

  // An empty collection on a board whose pads are marked loaded: the mark stands, nothing loads
  // and the kind node keeps only its expand button.
  b->SetPads(std::make_shared<colPads>());
  ASSERT_TRUE(b->PadsLoaded());
  tree.Clear();
  const auto* again = tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|PCS|", .text = "Pads"});
  b->ExpandPadsCollections(tree, *again);
  b->ExpandPadsCollection(tree, *tree.Find(kindKey));
  EXPECT_TRUE(b->PadsLoaded());
  EXPECT_EQ(b->Pads()->Count(), 0);
  ASSERT_EQ(tree.Find(kindKey)->Children().size(), 1u);
  EXPECT_FALSE(tree.Exists(groupKey));
}

TEST_F(PadsCollection, HighestNumbersInPadNames) {
  MakeBoard();
  auto b = Load();
  const char* names[] = {"VIA3", "via12", "Pad2", "BD5", "ViaX"};
  for (int32_t i = 0; i < 5; ++i) top->SetPadName(i + 1, names[i]);
  int32_t pads = 0, beads = 0, vias = 0;
  b->CountExistingPadTypesFromName(top.get(), pads, beads, vias);
  EXPECT_EQ(vias, 12);
  EXPECT_EQ(pads, 2);
  EXPECT_EQ(beads, 5);
  pads = 9;
  b->CountExistingPadTypesFromName(top.get(), pads, beads, vias);
  EXPECT_EQ(pads, 9);  // only ever raised

  // The rest of the name converts as a whole number does anywhere else: a fraction rounds half to
  // even, blanks around it are allowed, and a text that is no number changes nothing.
  struct Case {
    const char* name;
    int32_t via, pad, bead;
  };
  const Case cases[] = {
      {"Via12.6", 13, 0, 0}, {"Pad 2.5", 0, 2, 0}, {"BD3.5", 0, 0, 4}, {"Via1e1", 10, 0, 0}, {"PadX", 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (int32_t i = 1; i <= top->PadsCount(); ++i) top->SetPadName(i, "");
    top->SetPadName(1, c.name);
    int32_t p = 0, bd = 0, v = 0;
    b->CountExistingPadTypesFromName(top.get(), p, bd, v);
    EXPECT_EQ(v, c.via) << c.name;
    EXPECT_EQ(p, c.pad) << c.name;
    EXPECT_EQ(bd, c.bead) << c.name;
  }
}

TEST_F(PadsCollection, OrderKeysAndDescriptions) {
  colPads groups;
  groups.Add("1x60x", 1, 0.06f, 0.0f, "1x60x");
  groups.Add("2x80x50", 2, 0.05f, 0.08f, "2x80x50");
  groups.Add("2x40x40", 2, 0.04f, 0.04f, "2x40x40");  // the same area as the next one
  groups.Add("2x80x20", 2, 0.08f, 0.02f, "2x80x20");
  std::vector<std::string> order;
  for (const auto& g : groups) order.push_back(g->Key);
  EXPECT_EQ(order, (std::vector<std::string>{"2x80x50", "2x80x20", "2x40x40", "1x60x"}));
  EXPECT_THROW(groups.Add("2x40x40", 2, 1, 1, "2x40x40"), platform::Error);
  EXPECT_EQ(groups.Count(), 4);
  EXPECT_FALSE(groups.Item("9x9x9"));
  EXPECT_FALSE(groups.Item(9));
  EXPECT_EQ(gfGetPadSizeKey(1, 0.06f, 0.0f), "1x60x");
  EXPECT_EQ(gfGetPadSizeKey(2, 0.05f, 0.08f), "2x80x50");
  EXPECT_EQ(gfGetPadSizeKey(2, 0.08f, 0.05f), "2x80x50");
  EXPECT_EQ(groups.Item("2x80x50")->Description(), "Rectangle, 50x80");
  auto round = groups.Add("1x60x60", 1, 0.06f, 0.06f, "1x60x60");
  round->mbv1PinPart = true;
  EXPECT_EQ(round->Description(), "Circle, 60x60, 1 Pin Part");
  round->AddPad(1, 1, 0, "no such type");
  round->AddPad(2, 2, 0, "Via");
  int32_t t = 0, b = 0;
  round->PadTypeCount(0, t, b);
  EXPECT_EQ(t, 1);
  round->PadTypeCount(2, t, b);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(round->IncludesType(0));
  EXPECT_THROW(round->IncludesType(11), platform::Error);
  EXPECT_THROW(round->PadTypeCount(-1, t, b), platform::Error);
  round->Refresh();  // no board: kind 0 is left alone, the others cleared
  EXPECT_TRUE(round->IncludesType(0));
  EXPECT_FALSE(round->IncludesType(2));
  EXPECT_EQ(round->mlvPadsTop + round->mlvPadsBottom, 0);
}

// Sides that lie on a half thousandth once multiplied in single precision round away from zero,
// in the group's key, its tree caption and the pads its side node lists.
TEST_F(PadsCollection, HalfThousandthSidesRoundAwayFromZero) {
  struct Case {
    qsb::qviShapesTypes shape;
    float width, height;
    const char* key;
    const char* caption;
  };
  const Case cases[] = {
      {qsb::qviShapesTypes::qvSTCircle, 0.0275f, 0.0275f, "1x28x28", "Circle, 28x28"},
      {qsb::qviShapesTypes::qvSTCircle, 0.0605f, 0.0605f, "1x61x61", "Circle, 61x61"},
      {qsb::qviShapesTypes::qvSTRectangle, 0.0805f, 0.0325f, "2x81x33", "Rectangle, 81x33"},
  };
  MakeBoard();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int32_t shape = board->pfGetBoardShapeCode(c.shape, c.width, c.height, 0, 0);
    top->pfAddPad(9, 1 + static_cast<float>(i), shape, nets[0]->ID(), 0, 0, 0, "", "", 0, 0);
  }
  auto b = Load();
  platform::TreeView tree;
  const auto* root = tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|PCS|", .text = "Pads"});
  b->ExpandPadsCollections(tree, *root);
  b->ExpandPadsCollection(tree, *tree.Find("CB|B|PCS|Pad|"));  // loads the board's pads
  const std::string prefixes[] = {"",       "Pad|",  "Via|", "THLeg|", "FGR|", "SMPin|",
                                  "THPin|", "ViaB|", "BDK|", "BDVK|",  "BDPK|"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.key);
    const int32_t pad = top->FindPad(9, 1 + static_cast<float>(i));
    ASSERT_GT(pad, 0);
    EXPECT_EQ(gfGetPadSizeKey(static_cast<int32_t>(top->PadShape(pad)), top->PadWidth(pad), top->PadHeight(pad)),
              c.key);
    auto group = b->Pads()->Item(c.key);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Description(), c.caption);
    const int32_t kind = static_cast<int32_t>(top->QVPadType(pad));
    ASSERT_GT(kind, 0);
    const std::string kindKey = "CB|B|PCS|" + prefixes[kind];
    ASSERT_TRUE(tree.Find(kindKey));
    b->ExpandPadsCollection(tree, *tree.Find(kindKey));
    const std::string groupKey = kindKey + "PadsCol|" + c.key + "|";
    ASSERT_TRUE(tree.Find(groupKey));
    EXPECT_EQ(tree.Find(groupKey)->Text(), c.caption);
    // The group's top node lists the pad that made it: membership rebuilds the same key.
    ASSERT_TRUE(tree.Find(groupKey + "TPSK|"));
    b->Pads()->ExpandPad(tree, *tree.Find(groupKey + "TPSK|"));
    EXPECT_EQ(tree.Find(groupKey + "TPSK|")->Text(), "Top: 1");
    EXPECT_TRUE(tree.Exists(groupKey + "TPSK|TPAD|" + std::to_string(pad) + "|"));
  }
}

// The video board read by the GenCAD reader, its pads loaded into groups.
class VideoPads : public PadsCollection {
 protected:
  void SetUp() override {
    PadsCollection::SetUp();
    qdr::ResetImportContext();
  }
  void TearDown() override {
    qdr::ResetImportContext();
    PadsCollection::TearDown();
  }
  quorvex::test::TempFolder folder_{"qx_pad_groups"};
  bool ReadVideo() {
    const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder_.Path());
    product = video.product;
    const bool ok = video.read;
    board = video.Board();
    top = gfGetSideLayer(board.get(), 1);
    bottom = gfGetSideLayer(board.get(), 2);
    return ok && board && top && bottom;
  }
  // (group key, kind) -> count of the layer's pads, taken from the layer alone.
  static std::map<std::pair<std::string, int32_t>, int32_t> LayerCounts(qsb::Layer& layer) {
    std::map<std::pair<std::string, int32_t>, int32_t> counts;
    for (int32_t i = 1; i <= layer.PadsCount(); ++i) {
      const int32_t shape = static_cast<int32_t>(layer.PadShape(i));
      ++counts[{gfGetPadSizeKey(shape, layer.PadWidth(i), layer.PadHeight(i)),
                static_cast<int32_t>(layer.QVPadType(i))}];
    }
    return counts;
  }
};

TEST_F(VideoPads, GroupsCountsOrderAndAccess) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(ReadVideo());
  auto b = Load();
  b->LoadPadsOnNets(false);
  colPads& pads = *b->Pads();
  ASSERT_GT(pads.Count(), 3);
  // Keys as built from the pad that made each group; areas never grow along the collection.
  float lastArea = 1e9f;
  for (const auto& g : pads) {
    EXPECT_EQ(g->Key, gfGetPadSizeKey(g->Shape, g->mnvWidth, g->mnvHeight));
    EXPECT_EQ(pads.Item(g->Key), g);
    EXPECT_LE(g->mnvWidth * g->mnvHeight, lastArea);
    lastArea = g->mnvWidth * g->mnvHeight;
  }
  // After a recount each group's counts by kind and side are those the layers give.
  const auto topCounts = LayerCounts(*top);
  const auto bottomCounts = LayerCounts(*bottom);
  const auto at = [](const auto& counts, const std::string& key, int32_t kind) {
    const auto it = counts.find({key, kind});
    return it == counts.end() ? 0 : it->second;
  };
  int32_t listed = 0;
  for (const auto& g : pads) {
    const int32_t loadedTop = g->mlvPadsTop;
    g->Refresh();
    EXPECT_GE(g->mlvPadsTop, 0);
    int32_t sumTop = 0, sumBottom = 0;
    for (int32_t kind = 1; kind <= 10; ++kind) {
      int32_t t = 0, bt = 0;
      g->PadTypeCount(kind, t, bt);
      EXPECT_EQ(t, at(topCounts, g->Key, kind)) << g->Key << " kind " << kind;
      EXPECT_EQ(bt, at(bottomCounts, g->Key, kind)) << g->Key << " kind " << kind;
      EXPECT_EQ(g->IncludesType(kind), t + bt > 0);
      sumTop += t;
      sumBottom += bt;
    }
    EXPECT_EQ(g->mlvPadsTop, sumTop);
    EXPECT_EQ(g->mlvPadsBottom, sumBottom);
    EXPECT_LE(loadedTop, g->mlvPadsTop + at(topCounts, g->Key, 0));
    listed += sumTop + sumBottom;
  }
  EXPECT_GT(listed, 100);

  // The largest group with pads of one kind on the top: its side node lists them.
  std::shared_ptr<clsPads> group;
  int32_t kind = 0, topCount = 0, bottomCount = 0;
  for (const auto& g : pads) {
    for (int32_t k = 1; k <= 10 && !group; ++k) {
      g->PadTypeCount(k, topCount, bottomCount);
      if (topCount > 0) {
        group = g;
        kind = k;
      }
    }
    if (group) break;
  }
  ASSERT_TRUE(group);
  platform::TreeView tree;
  const std::string groupKey = "CB|1|PCS|" + gfGetPadKeyPrefix(kind) + "PadsCol|" + group->Key + "|";
  tree.Add("", platform::TreeRelation::Last, {.key = groupKey, .text = group->Description()});
  tree.Add(groupKey, platform::TreeRelation::Child, {.key = groupKey + "TPSK|", .text = "Top: 0"});
  tree.Add(groupKey, platform::TreeRelation::Child, {.key = groupKey + "BPSK|", .text = "Bottom: 0"});
  pads.ExpandPad(tree, *tree.Find(groupKey + "TPSK|"));
  const auto* topNode = tree.Find(groupKey + "TPSK|");
  EXPECT_EQ(topNode->Text(), "Top: " + std::to_string(topCount));
  ASSERT_EQ(topNode->Children().size(), static_cast<size_t>(topCount));
  const auto* first = topNode->Children()[0];
  const int32_t padIndex = std::stoi(gfGetKeyPart("TPAD|", first->Key(), true));
  EXPECT_EQ(first->Key(), groupKey + "TPSK|TPAD|" + std::to_string(padIndex) + "|");
  EXPECT_NE(first->Text().find(top->PadType(padIndex)), std::string::npos);
  EXPECT_NE(first->Text().find(", Accessible"), std::string::npos) << first->Text();
  EXPECT_EQ(first->Children().size(), 1u);  // expandable
  pads.ExpandPad(tree, *topNode);           // again: the same nodes
  EXPECT_EQ(tree.Find(groupKey + "TPSK|")->Children().size(), static_cast<size_t>(topCount));
  if (bottomCount == 0) {
    pads.ExpandPad(tree, *tree.Find(groupKey + "BPSK|"));
    const auto* none = tree.Find(groupKey + "BPSK|");
    ASSERT_EQ(none->Children().size(), 1u);
    EXPECT_EQ(none->Children()[0]->Key(), groupKey + "BPSK|Pad0|");
    EXPECT_EQ(none->Children()[0]->Text(), "None");
    EXPECT_EQ(none->Text(), "Bottom: 0");
  }

  // Access on the top side only, then on both sides through the group node.
  const auto countAccess = [&](qsb::Layer& layer, qsb::qviAccessType access) {
    int32_t n = 0;
    for (int32_t i = 1; i <= layer.PadsCount(); ++i)
      if (layer.PadAccess(i) == access) ++n;
    return n;
  };
  const int32_t bottomMandatoryBefore = countAccess(*bottom, qsb::qviAccessType::qvATMandatory);
  EXPECT_EQ(pads.SetPadAccess(*tree.Find(groupKey + "TPSK|"), qsb::qviAccessType::qvATMandatory, *b),
            topCount);
  EXPECT_EQ(top->PadAccess(padIndex), qsb::qviAccessType::qvATMandatory);
  EXPECT_EQ(countAccess(*bottom, qsb::qviAccessType::qvATMandatory), bottomMandatoryBefore);
  EXPECT_EQ(pads.SetPadAccess(*tree.Find(groupKey), qsb::qviAccessType::qvATNoProbe, *b),
            topCount + bottomCount);
  EXPECT_EQ(top->PadAccess(padIndex), qsb::qviAccessType::qvATNoProbe);
  EXPECT_EQ(countAccess(*top, qsb::qviAccessType::qvATNoProbe) +
                countAccess(*bottom, qsb::qviAccessType::qvATNoProbe),
            topCount + bottomCount);
  // A node naming a group the collection does not have is the caller's key error, as for
  // expanding; a node naming no group sets nothing.
  tree.Add("", platform::TreeRelation::Last, {.key = "CB|1|PCS|Pad|PadsCol|9x9x9|", .text = "Top: 0"});
  EXPECT_THROW(
      pads.SetPadAccess(*tree.Find("CB|1|PCS|Pad|PadsCol|9x9x9|"), qsb::qviAccessType::qvATMandatory, *b),
      platform::Error);
  tree.Add("", platform::TreeRelation::Last, {.key = "CB|1|PCS|Pad|PadsCol||", .text = "Top: 0"});
  EXPECT_EQ(pads.SetPadAccess(*tree.Find("CB|1|PCS|Pad|PadsCol||"), qsb::qviAccessType::qvATMandatory, *b), 0);
}

// Expanding a side node whose key names no group of the collection is the caller's key error;
// the node stays as it was.
// A node naming a group the board does not have is the caller's error; a node naming no group
// does nothing. Either way the node is left as it was.
TEST_F(PadsCollection, ExpandingANodeOfNoGroupIsTheCallersError) {
  MakeBoard();
  auto b = Load();
  b->LoadPadsOnNets(false);
  platform::TreeView tree;
  struct Row {
    const char* key;
    bool raises;
  };
  for (const Row& r : {Row{"CB|B|PCS|Pad|PadsCol|9x9x9|TPSK|", true}, Row{"CB|B|PCS|Pad|TPSK|", false}}) {
    SCOPED_TRACE(r.key);
    tree.Add("", platform::TreeRelation::Last, {.key = r.key, .text = "Top: 5"});
    bool raised = false;
    try {
      b->Pads()->ExpandPad(tree, *tree.Find(r.key));
    } catch (const platform::Error& e) {
      raised = true;
      EXPECT_EQ(e.Number(), platform::err::kInvalidArgument);
    }
    EXPECT_EQ(raised, r.raises);
    EXPECT_EQ(tree.Find(r.key)->Text(), "Top: 5");
    EXPECT_TRUE(tree.Find(r.key)->Children().empty());
  }
}

TEST_F(PadsCollection, ABoardWithoutATopLayer) {
  MakeBoard();
  auto b = Load();
  b->LoadPadsOnNets(false);
  auto group = b->Pads()->Item("1x50x50");
  ASSERT_TRUE(group);
  top->SetStackOrder("Inner");
  platform::TreeView tree;
  const std::string key = "CB|B|PCS|Pad|PadsCol|1x50x50|TPSK|";
  tree.Add("", platform::TreeRelation::Last, {.key = key, .text = "Top: 5"});
  b->Pads()->ExpandPad(tree, *tree.Find(key));
  EXPECT_EQ(tree.Find(key)->Text(), "Top: 0");
  ASSERT_EQ(tree.Find(key)->Children().size(), 1u);
  EXPECT_EQ(tree.Find(key)->Children()[0]->Text(), "None");
  EXPECT_EQ(b->Pads()->SetPadAccess(*tree.Find(key), qsb::qviAccessType::qvATMandatory, *b), 0);
}

}  // namespace
}  // namespace qx::test
