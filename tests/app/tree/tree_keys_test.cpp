// Node keys read back, key builders, caption marks and the number texts of node captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "platform/ui/tree_view.h"

namespace qx::test {
namespace {

TEST(TreeKeys, KeyPartsFromFirstLastAndInsideAField) {
  struct Case {
    const char* prefix;
    const char* key;
    bool fromFirst;
    const char* want;
  } cases[] = {
      {"PART|", "CB|B1|PART|12|PART|40|", false, "40"},
      {"PART|", "CB|B1|PART|12|PART|40|", true, "12"},
      {"|PART|", "CB|B1|PART|12|", true, "12"},  // bars on both sides of the prefix
      {"CB|", "CB|", true, ""},                  // only the empty last field follows
      {"PART", "XPART7|", true, "7"},            // inside a field
      {"PART", "xpart7|", false, "7"},           // inside a field, any case
      {"part|", "CB|B1|PART|12|", true, ""},     // no field of that case: the text after it, up to its bar
      {"NT|", "CB|B1|PART|12|", true, ""},
      {"PO|", "A|PO|", true, ""},  // the prefix as the last field but one: the empty field
  };
  for (const auto& c : cases)
    EXPECT_EQ(gfGetKeyPart(c.prefix, c.key, c.fromFirst), c.want) << c.prefix << " " << c.key;
}

TEST(TreeKeys, FieldsNumbersTailsAndLastWords) {
  EXPECT_EQ(gfGetNodeKeyPart("KPR|P1|FX|", "KPR|"), "P1");
  EXPECT_EQ(gfGetNodeKeyPart("KPR|P1|FX|", "kpr|"), "");  // exact case
  EXPECT_EQ(gfGetNodeKeyPart("KPR|P1|FX|", "FX|"), "");   // nothing follows it
  EXPECT_EQ(gfGetNodeKeyPart("AKPR|P1|", "KPR|"), "");    // no search inside a field
  struct Numbered {
    const char* key;
    int32_t number;
  } numbers[] = {{"NT|15|", 15}, {"NT|A|", 0}, {"NT", 0}, {"", 0}};
  for (const auto& c : numbers) EXPECT_EQ(gfGetKeyNumber(c.key), c.number) << c.key;
  struct Tail {
    const char* key;
    const char* tail;
    const char* lastWord;
  } tails[] = {
      {"A|B|", "B|", "B|"},
      {"A|0|", "A|", "A|"},
      {"1|2|", "", ""},
      {"CB|B1|TSTK|PS|3|", "PS|3", "PS|"},
      {"CB|B1|NT|12|PO|7|", "PO|7", "PO|"},
      {"", "", ""},
  };
  for (const auto& c : tails) {
    EXPECT_EQ(gfGetNodeKeyTail(c.key), c.tail) << c.key;
    EXPECT_EQ(gfGetKeyLastWord(c.key), c.lastWord) << c.key;
  }
}

TEST(TreeKeys, BuildersSidesPadPrefixesAndSeriesSides) {
  EXPECT_EQ(gfBuildPartKey("CB|B1", "12"), "CB|B1|PART|12|");
  EXPECT_EQ(gfBuildPartKey("CB|B1|", "12"), "CB|B1|PART|12|");
  EXPECT_EQ(gfBuildPartKey("", "12"), "|PART|12|");
  EXPECT_EQ(gfBuildNetKey("X", 7), "XNT|7|");
  EXPECT_EQ(gfBuildCBKey("B1"), "CB|B1|");
  struct Side {
    const char* key;
    int32_t side;
  } sides[] = {{"X|tsk|", 1}, {"X|BSK|KOT|", 2}, {"X|KOT|", 1}, {"X|KOB|", 2}, {"X|", 4}};
  for (const auto& c : sides) EXPECT_EQ(gfGetSideFromNodeKey(c.key), c.side) << c.key;
  EXPECT_EQ(gfGetPadKeyPrefix(0), "None");
  EXPECT_EQ(gfGetPadKeyPrefix(1), "Pad|");
  EXPECT_EQ(gfGetPadKeyPrefix(10), "BDPK|");
  EXPECT_EQ(gfGetPadKeyPrefix(11), "");
  EXPECT_EQ(gfGetPadKeyPrefix(-1), "");
  struct Kind {
    const char* key;
    const char* name;
    int32_t code;
  } kinds[] = {
      {"ViaB|", "Blind Via", 7},
      {"BDVK|", "Bead Via", 9},
      // The kind field of a collection, never the "TPAD|" field of its pad nodes.
      {"CB|B|PCS|Via|PadsCol|TPAD|3|", "Via", 2},
      {"CB|B|PCS|THLeg|PadsCol|", "TH Leg", 3},
      {"CB|B|PCS|", "", 42},  // none: the code is left alone
  };
  for (const auto& c : kinds) {
    int32_t code = 42;
    EXPECT_EQ(gfGetPadTypeFromKey(c.key, code), c.name) << c.key;
    EXPECT_EQ(code, c.code) << c.key;
  }
  EXPECT_EQ(gfGetProbeSeriesSideName(4), "Any Side");
  EXPECT_EQ(gfGetProbeSeriesSideName(0), "No Side");
  EXPECT_EQ(gfGetProbeSeriesSideName(3), "");
}

TEST(TreeKeys, LabelsCountsMarksAndProbedFilters) {
  EXPECT_EQ(gfGetNodeLabel(" All Nets : 12"), "All Nets");
  EXPECT_EQ(gfGetNodeLabel("  Plain  "), "  Plain  ");  // no colon: untouched
  platform::TreeView tree;
  const auto* node = tree.Add("", platform::TreeRelation::Child, {.key = "N|", .text = "Nets"});
  gsSetNodeCount(tree, *node, 3);
  EXPECT_EQ(node->Text(), "Nets: 3");
  gsSetNodeCount(tree, *node, 40);
  EXPECT_EQ(node->Text(), "Nets: 40");
  EXPECT_EQ(gfSetNonPopMark(false, "R5"), "R5 (Non-Pop)");
  EXPECT_EQ(gfSetNonPopMark(false, "R5 (non-pop)"), "R5 (non-pop)");
  EXPECT_EQ(gfSetNonPopMark(true, "R5 (Non-Pop)"), "R5");
  EXPECT_EQ(gfSetHiddenMark(false, gfSetHiddenMark(false, "B1")), "B1 (Hidden)");
  EXPECT_EQ(gfSetHiddenMark(true, "B1 (Hidden)"), "B1");
  EXPECT_EQ(gfGetProbedFilterFromText("Resistors (Un-Probed Nets)"), 2);
  EXPECT_EQ(gfGetProbedFilterFromText("Resistors (probed pins)"), 3);
  EXPECT_EQ(gfGetProbedFilterFromText("Resistors"), 0);
  EXPECT_EQ(gfGetProbedFilterSuffix(4), " (Un-Probed Pins)");
  EXPECT_EQ(gfGetProbedFilterSuffix(5), "");
}

TEST(TreeKeys, PlaceholdersAndNodesGotOrAdded) {
  platform::TreeView tree;
  const auto* root = gfGetOrAddNode(tree, nullptr, "R|");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(gfGetOrAddNode(tree, nullptr, "R|"), root);
  gsAddPlaceholderNode(tree, root, "");
  gsAddPlaceholderNode(tree, root, "again");  // one placeholder only
  ASSERT_EQ(root->Children().size(), 1u);
  EXPECT_EQ(root->Children()[0]->Text(), "None");
  EXPECT_EQ(root->Children()[0]->Image(), "None");
  const auto* child = gfGetOrAddNode(tree, root, "R|x|");
  gsRemovePlaceholderNode(tree, child);  // a real child stays
  EXPECT_TRUE(tree.Exists("R|x|"));
  gsRemovePlaceholderNode(tree, root->Children()[0]);
  EXPECT_FALSE(tree.Exists("R|None"));
}

TEST(TreeKeys, NodeImagesComeFromTheTreesImageList) {
  struct Case {
    bool imageList;
    const char* image;
    const char* want;
  } cases[] = {
      {true, "NT|", "NT|"},                       // a picture of the list
      {true, "PwrToGnd|", "StandardImage"},       // no picture of that key
      {true, "", "StandardImage"},                // no key at all
      {true, "nt|", "StandardImage"},             // keys compare exactly
      {false, "NT|", "Old"},                      // a tree without an image list is left alone
      {false, "", "Old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.image) + (c.imageList ? " with a list" : " without a list"));
    platform::TreeView tree;
    if (c.imageList)
      for (const char* key : {"StandardImage", "None", "NT|"}) tree.AddImageKey(key);
    const auto* node = tree.Add("", platform::TreeRelation::Child, {.key = "N|", .text = "n", .image = "Old"});
    gsSetNodeImage(tree, *node, c.image);
    EXPECT_EQ(node->Image(), c.want);
  }
}

// ---- Number texts ----

class TreeNumberTexts : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
};

TEST_F(TreeNumberTexts, CoordinatePairsAndExtentsInInchesAndMillimetres) {
  struct Case {
    int32_t units;  // 0 inches, 3 millimetres
    float x, y;
    const char* xy;
  } pairs[] = {
      {0, 0, 0, "(0, 0)"},
      {0, 1.5f, 2, "(1.5, 2.)"},
      {0, 0.25f, -0.125f, "(.25, -.125)"},
      {0, 0.123456f, 0.00001f, "(.1235, 0)"},  // rounded to 4 places; the zero test on the rounded value
      {3, 1, -0.5f, "(25.4, -12.7)"},
  };
  for (const auto& c : pairs) {
    Program().tables.gDisplayUnits = c.units;
    EXPECT_EQ(gfFormatXY(c.x, c.y), c.xy) << c.units;
  }
  Program().tables.gDisplayUnits = 0;
  EXPECT_EQ(gfFormatExtents(0, 0.5f, 1, -0.25f), "X 0, Y .5, W 1., H .25");
  Program().tables.gDisplayUnits = 3;
  EXPECT_EQ(gfFormatExtents(1, 0, 0.5f, 2), "X 25.4, Y 0, W 12.7, H 50.8");
  EXPECT_EQ(gfGetMinPadSizeCaption(0.0504f), "Minimum Probed Pad Size (0.05)");
}

// The building flag is one switch: the end of an inner scope clears it while the outer one is still
// open, and a scope left by an exception clears it too.
TEST_F(TreeNumberTexts, TreeBuildingScopesDoNotNestAndEndOnEveryPath) {
  {
    TreeBuildingScope outer;
    EXPECT_TRUE(Program().flags.gbvTreeExpanding);
    { TreeBuildingScope inner; }
    EXPECT_FALSE(Program().flags.gbvTreeExpanding) << "the inner end resets the flag";
    try {
      TreeBuildingScope failing;
      EXPECT_TRUE(Program().flags.gbvTreeExpanding);
      throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(Program().flags.gbvTreeExpanding);
  }
  EXPECT_FALSE(Program().flags.gbvTreeExpanding);
}

}  // namespace
}  // namespace qx::test
