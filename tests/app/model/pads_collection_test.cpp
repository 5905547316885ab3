// The pads collection: size groups in area order, counts by kind and side, its tree nodes.
#include <gtest/gtest.h>

#include "app/model/pads_collection.h"
#include "platform/ui/tree_view.h"
#include "probe_model_fixture.h"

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
  EXPECT_EQ(rect->TopCount(), 1);
  EXPECT_EQ(rect->BottomCount(), 1);
  auto round50 = pads.Item(2);
  EXPECT_EQ(round50->Key, "1x50x50");
  // Every pad once: 5 top and 3 bottom round pads.
  EXPECT_EQ(round50->TopCount(), 5);
  EXPECT_EQ(round50->BottomCount(), 3);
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
  EXPECT_EQ(b->Pads()->Item(rectKey)->TopCount(), 1);
  EXPECT_EQ(b->Pads()->Item("1x50x50")->BottomCount(), 3);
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
  const std::string prefixes[] = {"", "Pad|", "Via|", "THLeg|", "FGR|", "SMPin|", "THPin|", "ViaB|", "BDK|", "BDVK|", "BDPK|"};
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
}

}  // namespace
}  // namespace qx::test
