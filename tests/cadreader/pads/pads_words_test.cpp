// The PADS reader's building blocks: the line splitter, the section test, the number tests,
// levels as layers and layer sets, decal scale factors, standard primitive names, pin pair words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/pads/pads_frame.h"
#include "platform/core/error.h"
#include "tests/cadreader/pads/pads_fixture.h"

namespace qdr::test {
namespace {

TEST(PadsWords, SplitterKeepsControlCharactersInsideWordsOnly) {
  struct Row {
    const char* line;
    int32_t count;
    std::vector<std::string> words;
  };
  const Row rows[] = {
      {"  A  B ", 2, {"A", "B"}},
      {"\x01"
       "A\x02"
       "B C",
       2,
       {"A\x02"
        "B",
        "C"}},
      {"", 0, std::vector<std::string>(13)},
      {"   ", 0, std::vector<std::string>(13)},
      {"\x03\x04 ", 0, std::vector<std::string>(13)},
      {"\xff\xfe", 1, {"\xff\xfe"}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> words = {"old"};
    EXPECT_EQ(pads::pfGetPadsSpaceDelimitedParams(row.line, words), row.count) << row.line;
    EXPECT_EQ(words, row.words) << row.line;
  }
}

TEST(PadsWords, SectionsAndNumbers) {
  for (const char* yes : {"*PCB*", "**", "*misc*", "*END*"}) EXPECT_TRUE(pads::pfStartOfSection(yes)) << yes;
  for (const char* no : {"*REMARK*", "*", "PCB*", "*PCB", ""}) EXPECT_FALSE(pads::pfStartOfSection(no)) << no;
  struct Row {
    const char* text;
    bool valid, dbl, sng;
  };
  const Row rows[] = {{"12", true, true, true},     {"-1.5", true, true, true},   {"1e3", true, true, true},
                      {"1e300", true, true, false}, {"12A", false, false, false}, {"", false, false, false},
                      {"2.5", true, true, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(pads::IsValidNumber(r.text), r.valid) << r.text;
    EXPECT_EQ(pads::IsDbl(r.text), r.dbl) << r.text;
    EXPECT_EQ(pads::pfIsSng(r.text), r.sng) << r.text;
  }
  EXPECT_EQ(pads::WholeNumber("2.5"), 2);
  EXPECT_EQ(pads::WholeNumber("3.5"), 4);
  EXPECT_THROW(pads::WholeNumber("X"), platform::Error);
}

class PadsLevels : public PadsReaderTest {
 protected:
  void SetUp() override {
    PadsReaderTest::SetUp();
    pads::ResetState();
    pads::State().board = board;
  }
  void TearDown() override {
    pads::ResetState();
    PadsReaderTest::TearDown();
  }
};

TEST_F(PadsLevels, LevelsBecomeLayersBySurfaceAndType) {
  pads::State().MaxLayer = 4;
  struct Row {
    int32_t level;
    const char* key;
    qsb::qviSides surface;
    qsb::qviLayerTypes type;
  };
  const Row rows[] = {
      {1, "TOP", qsb::qviSides::qvTop, qsb::qviLayerTypes::qvLTTrace},
      {-2, "TOP", qsb::qviSides::qvTop, qsb::qviLayerTypes::qvLTTrace},
      {2, "L2", qsb::qviSides::qvInternal, qsb::qviLayerTypes::qvLTTrace},
      {4, "BOTTOM", qsb::qviSides::qvBottom, qsb::qviLayerTypes::qvLTTrace},
      {0, "BOTTOM", qsb::qviSides::qvBottom, qsb::qviLayerTypes::qvLTTrace},
      {5, "L5", qsb::qviSides::qvTop, qsb::qviLayerTypes::qvLTGRAPHIC},
  };
  for (const Row& row : rows) {
    auto layer = pads::pfGetLayer(row.level);
    ASSERT_TRUE(layer) << row.level;
    EXPECT_EQ(layer->Key(), row.key);
    EXPECT_EQ(layer->Surface(), row.surface) << row.level;
    EXPECT_EQ(layer->LayerType(), row.type) << row.level;
    EXPECT_TRUE(pads::pfLayerSurfaceMatchesLevel(*layer, row.level)) << row.level;
  }
  EXPECT_FALSE(pads::pfGetLayer(-1));
  EXPECT_FALSE(pads::pfGetLayer(-3));
  EXPECT_FALSE(pads::pfLayerSurfaceMatchesLevel(*pads::pfGetLayer(5), 251));
  EXPECT_EQ(pads::pfLayersRef("-1"), "INNER");
  EXPECT_TRUE(gfFindLayerSet(board->Layers(), "INNER"));
  EXPECT_EQ(pads::pfLayersRef("7"), "L7");
  EXPECT_EQ(pads::pfLayersRef("-3"), "");
  EXPECT_THROW(pads::pfLayersRef("X"), platform::Error);
  EXPECT_EQ(pads::pfAddLayerSet(1, 4), "LS1-4");
  EXPECT_EQ(gfFindLayerSet(board->Layers(), "LS1-4")->pfLayerRefs(),
            (std::vector<std::string>{"TOP", "L2", "L3", "BOTTOM"}));
  EXPECT_EQ(pads::pfAddLayerSet(4, 1), "LS4-1");
  EXPECT_EQ(gfFindLayerSet(board->Layers(), "LS4-1")->Count(), 0);
  // A range past every level a layer stands for ends.
  EXPECT_EQ(pads::pfAddLayerSet(1, 2000000000), "LS1-2000000000");
  EXPECT_EQ(pads::pfAddLayerSet(-2000000000, 1), "LS-2000000000-1");
  EXPECT_EQ(gfFindLayerSet(board->Layers(), "LS-2000000000-1")->pfLayerRefs(),
            (std::vector<std::string>{"TOP", "BOTTOM"}));
}

TEST_F(PadsLevels, WithoutRoutingLayersTheBottomIsLevel32) {
  EXPECT_EQ(pads::pfGetLayer(0)->Key(), "BOTTOM");
  EXPECT_EQ(pads::State().MaxLayer, 32);
  EXPECT_EQ(pads::pfGetLayer(2)->Surface(), qsb::qviSides::qvInternal);
}

TEST_F(PadsLevels, LayerTypeWords) {
  const std::pair<const char*, qsb::qviLayerTypes> rows[] = {
      {"routing", qsb::qviLayerTypes::qvLTTrace},        {"SOLDER_MASK", qsb::qviLayerTypes::qvLTSolderMask},
      {"PASTE_MASK", qsb::qviLayerTypes::qvLTPasteMask}, {"SILK_SCREEN", qsb::qviLayerTypes::qvLTSilkScreen},
      {"ASSEMBLY", qsb::qviLayerTypes::qvLTGRAPHIC},     {"", qsb::qviLayerTypes::qvLTGRAPHIC}};
  for (const auto& [word, type] : rows)
    EXPECT_EQ(pads::pfGetLayerType(word), static_cast<int32_t>(type)) << word;
}

TEST_F(PadsLevels, StandardPrimitiveNames) {
  struct Row {
    const char* size;
    const char* shape;
    const char* length;
    const char* name;
  };
  const Row rows[] = {{"60", "R", "", "CD60"},       {"60", "S", "", "SD60"}, {"20", "OF", "60", "OD20x60"},
                      {"20", "RF", "60", "RD20x60"}, {"60", "A", "", ""},     {"60", "RT", "", ""}};
  for (const Row& row : rows) {
    EXPECT_EQ(pads::pfAddStandardPrimitive(row.size, row.shape, row.length), row.name) << row.shape;
    if (*row.name) {
      EXPECT_TRUE(product->Primitives().Item(row.name)) << row.name;
    }
  }
}

// The decal unit letter against the header unit: seen in the drill text of the hole primitive.
TEST_F(PadsReaderTest, DecalScaleFactorsFollowTheHeaderUnit) {
  struct Row {
    const char* header;
    const char* letter;
    const char* hole;
  };
  const Row rows[] = {
      {"MILS", "I", "HD35"},
      {"MILS", "M", "HD1377.95276641846"},
      {"METRIC", "I", "HD0.888999989256263"},
      {"METRIC", "M", "HD35"},
      {"INCHES", "I", "HD0.0350000016624108"},
      {"INCHES", "M", "HD1.37795275077224"},
      {"BASIC", "I", "HD35"},  // a user grid other than 1: no scaling
      {"BASIC", "M", "HD35"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.header) + " " + row.letter);
    TearDown();
    SetUp();
    const std::string text = std::string("!PADS-POWERPCB-V9.0-") + row.header + "!\n*PARTDECAL*\nD " +
                             row.letter + " 0 0 0 1 1 0 0\nT0 0 0 0 1\nPAD 0 1\n-2 60 R 35\n*END*\n";
    ASSERT_EQ(Read(text), 0);
    EXPECT_TRUE(product->Primitives().Item(row.hole));
  }
}

// Names joined from a decal name and a number stay apart across decals.
TEST_F(PadsReaderTest, JoinedNamesOfTwoDecalsStayApart) {
  const std::string text =
      "!PADS-POWERPCB-V9.0-MILS!\n*PARTDECAL*\n"
      "U1 I 0 0 0 11 2 0 0\n"
      "T0 0\nT10 0\nT20 0\nT30 0\nT40 0\nT50 0\nT60 0\nT70 0\nT80 0\nT90 0\nT100 0\n"
      "PAD 0 1\n-2 60 R\nPAD 11 1\n-2 80 R 35\n"
      "U11 I 0 0 0 1 1 0 0\nT0 0\nPAD 1 1\n-2 40 R 35\n*END*\n";
  ASSERT_EQ(Read(text), 0);
  auto u1 = product->Patterns().Item("U1");
  auto u11 = product->Patterns().Item("U11");
  ASSERT_TRUE(u1 && u11);
  EXPECT_EQ(u1->pfPadStackRef(11)->PadStackName, "U111");
  EXPECT_EQ(u11->pfPadStackRef(1)->PadStackName, "U111_2");
  EXPECT_EQ(product->PadStacks().Item("U111")->PadStackCount(), 2);
  EXPECT_EQ(product->PadStacks().Item("U111_2")->PadStackCount(), 2);
  EXPECT_TRUE(product->PadStacks().Item("HDU135"));
  EXPECT_TRUE(product->PadStacks().Item("HDU1135"));
}

// Pin pairs: the ".REUSE." form and words without a pin.
TEST_F(PadsReaderTest, PinPairWords) {
  const std::string text =
      "!PADS-POWERPCB-V9.0-MILS!\n*SIGNAL* N1\nU1.1 U2-2\nA.1 .REUSE. X B.2 .REUSE. Y\nU3 U4.4\n*END*\n";
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(NetElements(*board->Nets()->Item("N1")),
            (std::vector<std::string>{"pin U1.1", "pin U2.2", "pin A.1", "pin B.2", "pin U4.4"}));
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Pin Without Name: U3|Signals|U3 U4.4"});
  for (const char* part : {"U1", "U2", "A", "B", "U4"}) EXPECT_TRUE(board->Parts()->Item(part)) << part;
  EXPECT_FALSE(board->Parts()->Item("U3"));
}

}  // namespace
}  // namespace qdr::test
