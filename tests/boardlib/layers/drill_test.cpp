// Drill tables: their element in the board file, point search, edits, and the board's drill
// collection.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Every test gets its own board and description, since the test framework builds a new fixture
// object for each one. The read context, LayersState(), RenderingState() and similar are reached
// through free functions and not held here, so a test that depends on them sets them itself before
// it acts.
class DrillTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    // This has to follow the base set-up and precede any read: the reader takes the file version
    // from this shared context, and the test for older separators lowers it again before reading.
    CurrentReadContext().SetVersion(fileversion::kCurrent);
  }
  // The two-space indent is the one in kGolden, where nested elements carry the same indent as
  // their parents.
  static std::string Write(const DrillCollection& drills) {
    platform::MemoryTextWriter out;
    psWriteDrillCollectionXML(drills, out, "  ");
    return out.Text();
  }
  // Reads a "DrillFiles" block (the text after its opening line) into the board's collection.
  void Read(const std::string& text) {
    platform::MemoryTextReader in(text);
    psReadDrillCollectionXML(*board.DrillCollection(), in);
  }
  // Returns the error number, or 0 when the read succeeds. Only platform::Error is caught, so any
  // other exception fails the test. The description is stored on failure alone; after a successful
  // read it still holds the previous text.
  int32_t ReadError(const std::string& text) {
    try {
      Read(text);
    } catch (const platform::Error& e) {
      description = e.Description();
      return e.Number();
    }
    return 0;
  }
  CircuitBoard board;
  std::string description;
};

// ---------------------------------------------------------------- the element

const char kGolden[] =
    "  <DrillFiles>\r\n"
    "  <Drill>\r\n"
    "  <Name>Plated</Name>\r\n"
    "  <ID>1</ID>\r\n"
    "  <Key>TH</Key>\r\n"
    "  <FromLayer>Top</FromLayer>\r\n"
    "  <ToLayer>Bottom</ToLayer>\r\n"
    "  <LayerSet>All</LayerSet>\r\n"
    "  <Type>1</Type>\r\n"
    "  <HoleType>2</HoleType>\r\n"
    "  <Tools>\r\n"
    "  <T>1|0.035|True|1|0</T>\r\n"
    "  <T>2|0|False|0|0</T>\r\n"
    "  <T>3|0.125|False|3|0</T>\r\n"
    "  </Tools>\r\n"
    "  <DrillPoints>\r\n"
    "  <D>1|1.5|-0.25|7</D>\r\n"
    "  <D>3|0|2|0</D>\r\n"
    "  </DrillPoints>\r\n"
    "  </Drill>\r\n"
    "  <Drill>\r\n"
    "  <ID>2</ID>\r\n"
    "  <Key>2</Key>\r\n"
    "  <FromLayer></FromLayer>\r\n"
    "  <ToLayer></ToLayer>\r\n"
    "  <LayerSet>All</LayerSet>\r\n"
    "  <Type>1</Type>\r\n"
    "  <HoleType>3</HoleType>\r\n"
    "  <Tools>\r\n"
    "  </Tools>\r\n"
    "  <DrillPoints>\r\n"
    "  </DrillPoints>\r\n"
    "  </Drill>\r\n"
    "  </DrillFiles>\r\n";

TEST_F(DrillTest, CollectionWritesItsDrillsAndReadsThemBackByteForByte) {
  auto drills = board.DrillCollection();
  EXPECT_EQ(Write(*drills), "");  // no drills: no element
  auto th = drills->Add("", "TH");
  th->SetName("Plated");
  th->SetFromLayer("Top");
  th->SetToLayer("Bottom");
  th->SetHoleType(qviGCHoleType::qvHTElectrical);
  // The first diameter makes tool 1. With net 7 set on point 1 just below, this gives the written
  // row 1|1.5|-0.25|7.
  th->DrillAdd(1.5f, -0.25f, 0.035f, true);
  th->SetDrillNetID(1, 7);
  th->DrillAdd(0, 2, 0.125f, false, 3);  // tool 2 stays empty and is still written
  // The diameter equals that of tool 1, so the point reuses it and the tool table stays at three.
  // It becomes point 3, the index that is cut next.
  th->DrillAdd(9, 9, 0.035f, true);
  th->psCutDrillPoints({3});  // a cut point is not written
  // A drill added without a key takes its ID as key, here 2. Its golden element has no Name line
  // because no name was set, while the empty FromLayer and ToLayer are still written.
  drills->Add("", "")->SetHoleType(qviGCHoleType::qvHTTooling);
  ASSERT_EQ(Write(*drills), kGolden);

  CircuitBoard other;
  // The collection reader expects the block's opening line to be consumed already, so it is
  // stripped from the golden text first.
  platform::MemoryTextReader in(std::string(kGolden).substr(std::string("  <DrillFiles>\r\n").size()));
  psReadDrillCollectionXML(*other.DrillCollection(), in);
  ASSERT_EQ(other.DrillCollection()->Count(), 2);
  auto back = other.DrillCollection()->Item("TH");
  ASSERT_TRUE(back);
  // A drill that is read in must point to the board whose collection received it, not to the board
  // it was written from.
  EXPECT_EQ(back->GetCircuitBoard(), &other);
  EXPECT_EQ(back->DrillCount(), 2);
  EXPECT_EQ(back->DrillNetID(1), 7);
  EXPECT_TRUE(back->DrillPlated(1));
  EXPECT_EQ(Write(*other.DrillCollection()), kGolden);
  // The second drill is a tooling hole and cannot be the main drill, so the electrical one from
  // Top to Bottom is chosen.
  EXPECT_EQ(other.DrillCollection()->MainDrill(), back);
}

TEST_F(DrillTest, ReaderFillsDefaultsSkipsToolZeroAndReadsOldSeparators) {
  CurrentReadContext().SetVersion(FileVersion{6, 0, 0});  // files older than 6.1
  // Drill A lists only tool 2 and has one point on tool 0 and one on tool 2. The second drill has
  // ID 0 and no key, so it gets 5, the number after A's ID of 4. The closing tag in lower case
  // must still end the block.
  Read(
      "<Drill>\r\n<ID>4</ID>\r\n<Key>A</Key>\r\n<Tools>\r\n<T>2,0.04,True</T>\r\n</Tools>\r\n"
      "<DrillPoints>\r\n<D>0,5,5</D>\r\n<D>2,1.25,3</D>\r\n</DrillPoints>\r\n</Drill>\r\n"
      "<Drill>\r\n<ID>0</ID>\r\n<Type>2</Type>\r\n</Drill>\r\n</drillfiles>\r\n");
  auto a = board.DrillCollection()->Item("A");
  ASSERT_TRUE(a);
  // A gives no layers, hole type or view type, so these three values are the reader's defaults: a
  // through span, electrical, and visible in all views.
  EXPECT_EQ(a->pfGetDrillSpan(), 1);
  EXPECT_EQ(a->HoleType(), qviGCHoleType::qvHTElectrical);
  EXPECT_EQ(a->View(), qviDrillView::qvDrillViewAll);
  EXPECT_EQ(a->DrillCount(), 1);
  // Tool 2 is the only one listed, yet the count is 2: tools are addressed by number, so an empty
  // tool 1 fills the gap.
  EXPECT_EQ(a->ToolCount(), 2);
  EXPECT_FLOAT_EQ(a->DrillX(1), 1.25f);
  EXPECT_FLOAT_EQ(a->DrillDiameter(1), 0.04f);
  EXPECT_EQ(a->Tools()[2].Code, 2);
  // ID 0 and no key: the next free ID is both.
  auto via = board.DrillCollection()->Item("5");
  ASSERT_TRUE(via);
  EXPECT_EQ(via->ID(), 5);
  EXPECT_EQ(via->View(), qviDrillView::qvDrillViewNone);
}

// Each case puts a complete drill before the damaged part. The read must fail with the parse
// error, keep that first drill and add nothing for the broken one, which is why the count is 1.
TEST_F(DrillTest, DamagedElementsRaiseParseErrorsAndKeepEarlierDrills) {
  const std::string good = "<Drill>\r\n<Key>OK</Key>\r\n</Drill>\r\n";
  struct Case {
    const char* name;
    std::string text;
    // When this is false the closing line is left out and the text simply ends. With an empty text
    // as well, the good drill is complete and only the end of the block is lacking.
    bool closed = true;  // the block's closing line follows
  } cases[] = {
      // A tool number from the file must never size the tool table.
      {"huge tool number", "<Drill>\r\n<Tools>\r\n<T>2000000000|0.1|True</T>\r\n</Tools>\r\n</Drill>\r\n"},
      {"negative tool number", "<Drill>\r\n<Tools>\r\n<T>-3|0.1|True</T>\r\n</Tools>\r\n</Drill>\r\n"},
      {"ID beyond 16 bits", "<Drill>\r\n<ID>70000</ID>\r\n</Drill>\r\n"},
      {"point tool not a number",
       "<Drill>\r\n<DrillPoints>\r\n<D>x|1|1</D>\r\n</DrillPoints>\r\n</Drill>\r\n"},
      {"end of file in a drill", "<Drill>\r\n<Tools>\r\n", false},
      {"end of file in the block", "", false},
      {"key taken", "<Drill>\r\n<Key>ok</Key>\r\n</Drill>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The board is shared by all cases. Without this, the OK drill left by the previous case would
    // already hold the key, and the read would stop at the good drill instead of the damaged one.
    board.DrillCollection()->psClearDrills();
    EXPECT_EQ(ReadError(good + c.text + (c.closed ? "</DrillFiles>\r\n" : "")), loaderr::kErrorParsingXml);
    // Errors raised inside a drill are also reported under the collection's name here. A drill
    // read on its own, as in the next test, reports itself as the source.
    EXPECT_NE(description.find("Error Parsing XML File, DrillCollection, Line: "), std::string::npos);
    EXPECT_EQ(board.DrillCollection()->Count(), 1);
    EXPECT_TRUE(board.DrillCollection()->Item("OK"));
  }
}

// The drill is read directly, without a collection or board, from text that starts after its
// opening tag. The quoted line is trimmed: the Key line in the first case has spaces on both sides
// that must not show in the message.
TEST_F(DrillTest, AnElementCutOffIsAParseErrorNamingTheLastLineRead) {
  struct Case {
    const char* name;
    const char* text;
    const char* lastLine;
  } cases[] = {
      {"after a value line", "<ID>3</ID>\r\n  <Key>B</Key>  \r\n", "<Key>B</Key>"},
      {"inside the tools", "<Key>B</Key>\r\n<Tools>\r\n<T>1|0.1|True</T>\r\n", "<T>1|0.1|True</T>"},
      {"inside the points", "<DrillPoints>\r\n<D>1|2|3</D>\r\n", "<D>1|2|3</D>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drill drill;
    platform::MemoryTextReader in(c.text);
    try {
      drill.psReadDrillXML(in);
      // A read that returns normally would skip the catch block and its checks, so the lack of an
      // error has to be recorded as a failure here.
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), loaderr::kErrorParsingXml);
      EXPECT_EQ(e.Source(), "Drill");
      EXPECT_EQ(e.Description(), std::string("Error Parsing XML File, Drill, Line: ") + c.lastLine);
    }
  }
}

TEST_F(DrillTest, ThroughHoleWithoutNetIsWrittenWithTheNetOfTheTopPad) {
  auto layer = board.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  ASSERT_TRUE(layer);
  // The pad sits at (1, 1) on net 12. Of the two holes added below without a net, only the one at
  // (1, 1) has a pad to take a net from; the one at (4, 4) is written with net 0.
  layer->pfAddPad(1, 1, board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.06f, 0.06f, 0, 0), 12, 0, 0,
                  0, "", "", 0, 0);
  auto drill = board.DrillCollection()->Add("", "");
  drill->DrillAdd(1, 1, 0.03f, true);
  drill->DrillAdd(4, 4, 0.03f, true);
  // Writing has a side effect on the drill table although the collection is passed as const: the
  // net found for the first hole stays in it, as the last check shows.
  const std::string text = Write(*board.DrillCollection());
  EXPECT_NE(text.find("<D>1|1|1|12</D>"), std::string::npos) << text;
  EXPECT_NE(text.find("<D>1|4|4|0</D>"), std::string::npos) << text;
  EXPECT_EQ(drill->DrillNetID(1), 12);  // the table keeps it
}

// ---------------------------------------------------------------- point search

TEST_F(DrillTest, OnePointTableAnswersOnlyCloseQueriesAndFillsTheFindOnAHit) {
  // Three points with a diameter of 0.2 use the normal search, where the hole's radius of 0.1
  // decides: 10.05 is 0.05 from the first centre and hits. The hit also puts X = 10 in the shared
  // found record, which the later miss must leave alone.
  Drill big;
  for (int i = 0; i < 3; ++i) big.DrillAdd(10.0f + i, 0, 0.2f, true);
  ASSERT_EQ(big.FindDrillPoint(10.05f, 0), 1);
  ASSERT_FLOAT_EQ(LayersState().foundDrill.X, 10.0f);

  Drill one;
  one.SetHoleType(qviGCHoleType::qvHTMechanical);
  one.DrillAdd(2, 3, 0.5f, false);
  EXPECT_EQ(one.FindDrillPoint(2.05f, 3), 0);  // inside the hole, but beyond 0.001
  EXPECT_FLOAT_EQ(LayersState().foundDrill.X, 10.0f) << "a miss leaves the found record as it was";
  // Both coordinates are 0.0005 off, within the 0.001 that a table of one point allows. The hole's
  // own radius of 0.25 plays no part in that case.
  EXPECT_EQ(one.FindDrillPoint(2.0005f, 2.9995f), 1);
  EXPECT_FLOAT_EQ(LayersState().foundDrill.X, 2.0f);
  EXPECT_FLOAT_EQ(LayersState().foundDrill.Diameter, 0.5f);
  EXPECT_EQ(LayersState().foundDrill.HoleKind, "Mech");
  Drill empty;
  EXPECT_EQ(empty.FindDrillPoint(0, 0), 0);  // the free record of an empty table is no point
}

TEST_F(DrillTest, SortedSearchFindsOnBothSidesAndSkipsCutPoints) {
  Drill d;
  d.SetHoleType(qviGCHoleType::qvHTElectrical);
  // 20 points in reverse X order, two tools; the search sorts them first.
  for (int i = 19; i >= 0; --i)
    d.DrillAdd(static_cast<float>(i) * 0.1f, 0, i % 2 ? 0.04f : 0.06f, i % 2 == 0);
  // Odd points have the 0.04 unplated tool and even points the 0.06 plated one. The query is 0.015
  // from x = 0.5, inside that hole's radius of 0.02. As sorting reorders the points, the result is
  // checked through its coordinate and not against a fixed index.
  const int32_t n = d.FindDrillPoint(0.5f + 0.015f, 0.0f);  // within 0.02 of x = 0.5 (tool 0.04)
  ASSERT_GT(n, 0);
  EXPECT_TRUE(d.Sorted());
  EXPECT_FLOAT_EQ(d.DrillX(n), 0.5f);
  EXPECT_FLOAT_EQ(LayersState().foundDrill.Diameter, 0.04f);
  EXPECT_FALSE(LayersState().foundDrill.Plated);
  EXPECT_EQ(LayersState().foundDrill.HoleKind, "Elec");
  // 0.575 is 0.025 from x = 0.6, inside the radius of 0.03 that the larger tool gives. The same
  // distance from x = 0.5 in the next check is a miss, because that tool's radius is 0.02.
  EXPECT_FLOAT_EQ(d.DrillX(d.FindDrillPoint(0.6f - 0.025f, 0.0f)), 0.6f);  // the point above the query
  EXPECT_EQ(d.FindDrillPoint(0.5f + 0.025f, 0.0f), 0);  // within the search radius in X, not in the hole
  EXPECT_EQ(d.FindDrillPoint(0.5f, 0.03f), 0);
  // A cut point is not found and does not end the scan past it.
  d.DrillAdd(0.5f, 0.001f, 0.06f, true);
  // Two holes now overlap the query point, and either may be found first. Comparing the two
  // indexes works only because a cut marks a point and leaves it in its place, so no other point
  // moves into its index.
  const int32_t first = d.FindDrillPoint(0.5f, 0.0f);
  ASSERT_GT(first, 0);
  d.psCutDrillPoints({first});
  const int32_t second = d.FindDrillPoint(0.5f, 0.0f);
  ASSERT_GT(second, 0);
  EXPECT_NE(second, first);
  d.psCutDrillPoints({second});
  EXPECT_EQ(d.FindDrillPoint(0.5f, 0.0f), 0);
}

TEST_F(DrillTest, CollectionFindsPointsOnTheViewedSideOnly) {
  auto drills = board.DrillCollection();
  auto a = drills->Add("", "");
  a->DrillAdd(1, 1, 0.05f, true);
  a->psSetDrillLayerSet("Top");
  auto bottom = board.Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "Bottom");
  ASSERT_TRUE(bottom);
  bottom->SetViewTop(false);
  // The bottom layer is now the one in view. Drill a is limited to the top and is passed over
  // although its point matches exactly; drill b keeps the default layer set of All and is found.
  bottom->SetViewBottom(true);
  int32_t index = 0;
  std::shared_ptr<Drill> found;
  EXPECT_FALSE(drills->pfFindDrillPoint(1, 1, 2, index, found));
  auto b = drills->Add("", "");
  b->DrillAdd(1, 1, 0.05f, true);
  EXPECT_TRUE(drills->pfFindDrillPoint(1, 1, 2, index, found));
  EXPECT_EQ(found, b);
  EXPECT_EQ(index, 1);
}

// ---------------------------------------------------------------- edits and the collection

TEST_F(DrillTest, DeleteCutUndoAndPurge) {
  Drill d;
  for (int i = 1; i <= 3; ++i) d.DrillAdd(static_cast<float>(i), 0, 0.03f, true);
  // Deleting closes the gap: the point at x = 3 moves from index 3 to index 2. Indexes 0 and 3 are
  // then outside the table and read as 0.
  d.DrillDelete(2);
  EXPECT_EQ(d.DrillCount(), 2);
  EXPECT_FLOAT_EQ(d.DrillX(2), 3.0f);
  EXPECT_EQ(d.DrillX(0), 0);
  EXPECT_EQ(d.DrillX(3), 0);
  // The table now holds x = 1, 3 and 4. Point 1 is cut first and point 2 second, which leaves
  // point 1 two levels deep and point 2 one level deep.
  d.DrillAdd(4, 0, 0.03f, true);
  d.psCutDrillPoints({1});
  d.psCutDrillPoints({2});
  d.psUndoDrillCuts();  // a cut pushes the earlier one deeper: one undo brings back the last cut
  // The cut level shows in the net ID: these points have no net, so 0 means present and any other
  // value means cut. The first undo takes point 2 back to 0 and point 1 from two levels to one;
  // the second restores point 1.
  EXPECT_EQ(d.DrillNetID(2), 0);
  EXPECT_NE(d.DrillNetID(1), 0);
  d.psUndoDrillCuts();
  EXPECT_EQ(d.DrillNetID(1), 0);
  d.psCutDrillPoints({1, 3});
  // Purging removes cut points for good and closes the gaps, so the survivor at x = 3 moves from
  // index 2 to index 1.
  d.psPurgeCutDrillPoints();
  EXPECT_EQ(d.DrillCount(), 1);
  EXPECT_FLOAT_EQ(d.DrillX(1), 3.0f);
  d.psCutDrillPoints({1});
  d.psPurgeCutDrillPoints();  // the last point goes too
  EXPECT_EQ(d.DrillCount(), 0);
  d.DrillAdd(5, 0, 0.03f, true);
  EXPECT_EQ(d.DrillCount(), 1);
  EXPECT_FLOAT_EQ(d.DrillX(1), 5.0f);
  // Emptying the table tells the system its extents changed.
  auto system = System::Create();
  // Updating clears the changed flag first, so the flag seen at the end can come only from
  // emptying the table.
  system->pfUpdateExtents();
  ASSERT_FALSE(system->pfExtentsChanged());
  // Index -1 deletes all points and the tools with them, unlike a positive index, which removes
  // one point.
  d.DrillDelete(-1);
  EXPECT_EQ(d.DrillCount(), 0);
  EXPECT_EQ(d.ToolCount(), 0);
  EXPECT_TRUE(system->pfExtentsChanged());
}

TEST_F(DrillTest, SpanFollowsLayerNamesAndMainDrillSkipsToolingHoles) {
  auto drills = board.DrillCollection();
  auto tooling = drills->Add("", "");
  tooling->SetHoleType(qviGCHoleType::qvHTTooling);
  EXPECT_EQ(drills->MainDrill(), nullptr);
  auto via = drills->Add("", "");
  via->SetHoleType(qviGCHoleType::qvHTElectrical);
  via->SetFromLayer("Mid1");
  // A start layer other than Top is enough to make the span internal (2), and a drill with that
  // span cannot be the main drill even if it is electrical.
  EXPECT_EQ(via->pfGetDrillSpan(), 2);
  EXPECT_EQ(drills->MainDrill(), nullptr);
  auto th = drills->Add("", "");
  th->SetHoleType(qviGCHoleType::qvHTElectrical);
  th->psSetDrillLayerSet("Top|Bottom");
  th->SetFromLayer("Top");
  th->SetToLayer("Bottom");
  // A set of Top|Bottom on a drill that runs from Top to Bottom is reported as All, so code that
  // compares layer sets must not expect the text that was put in.
  EXPECT_EQ(th->pfGetDrillLayerSet(), "All");
  EXPECT_EQ(th->pfGetDrillSpan(), 1);
  EXPECT_EQ(drills->MainDrill(), th);
  EXPECT_EQ(drills->pfFindDrill(qviGCHoleType::qvHTElectrical, "Top", "Bottom"), th);
  // Layer names are matched with regard to case here, whereas the collection's drill keys are not.
  EXPECT_EQ(drills->pfFindDrill(qviGCHoleType::qvHTElectrical, "top", "Bottom"), nullptr);
  drills->psSetDrillsBoard(nullptr);
  EXPECT_EQ(th->GetCircuitBoard(), nullptr);
}

TEST_F(DrillTest, AddByCodeMakesToolsOnceAndTakesDiametersFromShapes) {
  auto drill = board.DrillCollection()->Add("", "");
  drill->SetHoleType(qviGCHoleType::qvHTElectrical);
  const int32_t circle = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  // Both points carry the same shape code and share tool 1. The code 7 of the third point differs,
  // so it makes tool 2. The tools have no diameter until psFillToolDiameters looks their codes up
  // in the board's shape tables.
  drill->psAddDrillPointByCode(1, 1, circle, 0, 3);
  drill->psAddDrillPointByCode(2, 1, circle, 0, 4);
  drill->psAddDrillPointByCode(3, 1, 7, 0, 0);  // a tool number with no shape: stays unsized
  EXPECT_EQ(drill->ToolCount(), 2);
  EXPECT_TRUE(drill->ToolPlated(1));  // electrical holes without a barrel are plated
  drill->psFillToolDiameters(board.Primitives1(), board.Primitives2());
  EXPECT_EQ(drill->Points().size(), 3u);  // the spare records are gone
  EXPECT_EQ(drill->DrillCount(), 3);
  EXPECT_FLOAT_EQ(drill->DrillDiameter(2), 0.04f);
  EXPECT_EQ(drill->DrillDiameter(3), 0);
  EXPECT_EQ(drill->DrillNetID(2), 4);
  EXPECT_TRUE(drill->NetsAssigned());
  // Resizing a shape-coded tool resizes the shape it shares with pads.
  drill->SetToolDiam(1, 0.05f);
  // The shape code less 8192 is the index of the shape in Primitives1. Anything else that uses
  // this code changes size with the tool.
  EXPECT_FLOAT_EQ(board.Primitives1()[size_t(circle - 8192)].D1, 0.05f);
  drill->SetToolDiam(1, 0);  // ignored
  EXPECT_FLOAT_EQ(drill->ToolDiam(1), 0.05f);
}

TEST_F(DrillTest, TransformsMoveEveryPointAndKeepTheExtents) {
  Drill d;
  d.DrillAdd(1, 2, 0.03f, true);
  d.DrillAdd(3, 5, 0.03f, true);
  // Traced for the two points: (1, 2) gives (1 - 1, 1 + 0) = (0, 1), and (3, 5) gives (1 - 4, 1 +
  // 2) = (-3, 3).
  d.psRotateDrillAbout(90, 1, 1);  // (x, y) -> (1 - (y - 1), 1 + (x - 1))
  EXPECT_FLOAT_EQ(d.DrillX(1), 0);
  EXPECT_FLOAT_EQ(d.DrillY(1), 1);
  EXPECT_FLOAT_EQ(d.DrillX(2), -3);
  EXPECT_FLOAT_EQ(d.DrillY(2), 3);
  d.psRotateDrillAbout(270, 1, 1);  // back
  EXPECT_FLOAT_EQ(d.DrillX(2), 3);
  EXPECT_FLOAT_EQ(d.DrillY(2), 5);
  d.SetMirror(qviMirror::qvMLeftToRight);
  EXPECT_FLOAT_EQ(d.DrillX(1), -1);
  // The extents are only widened by the call, so each maximum starts very low and each minimum
  // very high; starting from 0 would pull the origin into the result.
  float maxX = -1e6f, minX = 1e6f, maxY = -1e6f, minY = 1e6f;
  d.psGetDrillExtents(maxX, minX, maxY, minY);
  EXPECT_FLOAT_EQ(minX, -3);
  EXPECT_FLOAT_EQ(maxX, -1);
  EXPECT_FLOAT_EQ(maxY, 5);
  d.Move(1, 0);
  // -1 + 1 = 0 counts as unset: only -2 spans the X extent
  EXPECT_FLOAT_EQ(d.pfGetDrillMaxX(), -2);
  EXPECT_FLOAT_EQ(d.pfGetDrillMinX(), -2);
  // Coordinate reads depend on this shared transform mode. In the unshifted mode the same points
  // read 0, although they still have their moved positions.
  ModelRootState().xyTransForm = qviXYTransForm::qvXYTFUnShifted;
  EXPECT_EQ(d.DrillX(1), 0);
  EXPECT_EQ(d.DrillY(2), 0);
}

TEST_F(DrillTest, BoardMovesAndMeasuresItsDrillsWithPointsOnly) {
  auto drills = board.DrillCollection();
  auto a = drills->Add("", "");
  a->DrillAdd(1, 1, 0.03f, true);
  a->DrillAdd(2, 3, 0.03f, true);
  auto empty = drills->Add("", "");
  drills->psShiftDrills(1, 1);
  float maxX = -1e6f, maxY = -1e6f, minX = 1e6f, minY = 1e6f;
  // The order here is both maxima and then both minima, while psGetDrillExtents on a single drill
  // takes maxX, minX, maxY, minY. All are floats, so a mix-up compiles silently. The points are
  // (2, 2) and (3, 4) after the shift, and the empty drill adds nothing.
  drills->psGetDrillsExtents(maxX, maxY, minX, minY);
  EXPECT_FLOAT_EQ(minX, 2);
  EXPECT_FLOAT_EQ(maxX, 3);
  EXPECT_FLOAT_EQ(minY, 2);
  EXPECT_FLOAT_EQ(maxY, 4);
  EXPECT_EQ(drills->pfFindDrillAtPoint(1, 3, 4), a);  // the corner counts
  EXPECT_EQ(drills->pfFindDrillAtPoint(1, 3.01f, 4), nullptr);
  EXPECT_EQ(empty->DrillCount(), 0);
}

TEST_F(DrillTest, InternalSpanNamesTheTraceLayersBetweenItsEnds) {
  auto layers = board.Layers();
  layers->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  auto mid1 = layers->Add("Mid1", qviLayerTypes::qvLTTrace, "Mid1");
  layers->Add("Mid2", qviLayerTypes::qvLTTrace, "Mid2");
  layers->Add("Bottom", qviLayerTypes::qvLTTrace, "Bottom");
  auto via = board.DrillCollection()->Add("", "");
  via->SetFromLayer("Top");
  via->SetToLayer("Mid2");
  // No layer set was given: it is worked out from the board's trace layers between the two ends,
  // both included, so Bottom is left out.
  EXPECT_EQ(via->pfGetDrillLayerSet(), "Top|Mid1|Mid2");
  EXPECT_EQ(via->pfGetDrillSpan(), 2);
  EXPECT_TRUE(via->pfDrillReachesLayer("Mid1", mid1->Key()));
  EXPECT_FALSE(via->pfDrillReachesLayer("Bottom", "x"));
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

TEST_F(DrillTest, ColoursFollowTheKindOfHoleAndSpan) {
  RenderingState().highlightColors.clear();  // the documented defaults while no view colours exist
  Drill drill;
  EXPECT_EQ(drill.Color(qviSetColor::qvSCScreen), 255);
  EXPECT_EQ(drill.pfGreyColor(), 14671839);
  EXPECT_EQ(drill.pfPrintColor(), 14671839);
  drill.SetHoleType(qviGCHoleType::qvHTTooling);
  EXPECT_EQ(drill.Color(qviSetColor::qvSCPrinterColor), 8421631);
  drill.SetHoleType(qviGCHoleType::qvHTNone);
  EXPECT_EQ(drill.Color(qviSetColor::qvSCScreen), 8421631);
  drill.SetHoleType(qviGCHoleType::qvHTElectrical);
  EXPECT_EQ(drill.Color(qviSetColor::qvSCScreen), 255);

  drill.SetToLayer("Mid2");  // an internal span by its end: the colour stays
  EXPECT_EQ(drill.pfGetDrillSpan(), 2);
  EXPECT_EQ(drill.Color(qviSetColor::qvSCScreen), 255);
  drill.SetFromLayer("Mid1");  // by its start: the internal-via colour
  EXPECT_EQ(drill.Color(qviSetColor::qvSCScreen), 65280);
  drill.SetColor(qviSetColor::qvSCPrinterGreyScale, 123);  // one colour whatever the palette
  // Setting a colour under the grey palette changes what Color returns for the screen too, but
  // pfGreyColor keeps its own value.
  EXPECT_EQ(drill.Color(qviSetColor::qvSCScreen), 123);
  EXPECT_EQ(drill.pfGreyColor(), 14671839);

  drill.DrillAdd(1, 1, 0.02f, true);
  drill.SetToolColor(1, 77);
  // Only tool 1 exists. Writes to the numbers on either side of it are ignored, and reading them
  // gives 0.
  drill.SetToolColor(0, 5);
  drill.SetToolColor(2, 5);
  EXPECT_EQ(drill.ToolColor(1), 77);
  EXPECT_EQ(drill.ToolColor(0), 0);
  EXPECT_EQ(drill.ToolColor(2), 0);

  // With the view colours filled, a new drill takes its three colours from the "Drill Points" entry.
  RenderingState().highlightColors.assign(31, HighlightColor{});
  RenderingState().highlightColors[6] = HighlightColor{"Drill Points", 11, 22, 33};
  // The view colours must be in place before the drill is constructed, because it picks them up at
  // that moment.
  Drill coloured;
  EXPECT_EQ(coloured.Color(qviSetColor::qvSCScreen), 11);
  EXPECT_EQ(coloured.pfPrintColor(), 22);
  EXPECT_EQ(coloured.pfGreyColor(), 33);
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

TEST_F(DrillTest, DrawingMarksThePointsInTheWindowByTool) {
  RenderingState().highlightColors.clear();
  Drill drill;
  drill.SetHoleType(qviGCHoleType::qvHTElectrical);
  drill.pfAddDrillPoint(1, 1, 0.04f, true, 3, 0);  // tool 1: a circle of radius 0.02
  drill.pfAddDrillPoint(2, 1, 0.06f, true, 3, 0);  // tool 2, coloured
  drill.pfAddDrillPoint(9, 9, 0.04f, true, 3, 0);  // outside the window
  drill.pfAddDrillPoint(3, 1, 0.04f, true, 4, 0);  // on another net
  drill.SetToolColor(2, 0x123456);
  std::vector<Primitive1Entry> p1(1);
  std::vector<Primitive2Entry> p2(1);
  platform::RecordingSurface surface;
  surface.Scale(0, 10, 10, 0);
  bool cancel = false;
  // The window from (0, 0) to (5, 5) drops the point at (9, 9), and the filter on net 3 drops the
  // one on net 4, which leaves two circles. The colour argument of 0 leaves the drill's and tools'
  // own colours in force.
  drill.psDrawDrill(cancel, surface, true, p1, p2, 0, 0, 5, 5, 0, 3);
  ASSERT_EQ(surface.Count(platform::DrawKind::Circle), 2u);
  const auto& first = surface.Calls()[0];
  EXPECT_EQ(first.args[0], 1.0);
  EXPECT_NEAR(first.args[2], 0.02, 1e-6);
  EXPECT_EQ(first.state.fillColor, 255);  // the drill's colour
  EXPECT_EQ(surface.Last(platform::DrawKind::Circle).state.fillColor, 0x123456);
  EXPECT_EQ(surface.FillColor(), 255);  // restored after the points

  // A print without a net filter draws the points of every net.
  surface.ClearCalls();
  drill.SetToolColor(2, 0);
  // Net 0 means no filter, so the point on net 4 is drawn as well. The point at (9, 9) is still
  // outside the window, hence three circles and not four.
  drill.psDrawDrill(cancel, surface, false, p1, p2, 0, 0, 5, 5, 0x00FF00, 0);
  EXPECT_EQ(surface.Count(platform::DrawKind::Circle), 3u);

  // A selection draws only its listed points, in the given colour.
  surface.ClearCalls();
  // Point 3 is listed but lies outside the window, so only point 2 is drawn, with a radius of 0.03
  // from its 0.06 tool.
  drill.psDrawSelectedDrillPoints(cancel, surface, true, 0xABCDEF, {2, 3}, p1, p2, 0, 0, 5, 5);
  ASSERT_EQ(surface.Count(platform::DrawKind::Circle), 1u);
  EXPECT_EQ(surface.Last(platform::DrawKind::Circle).state.fillColor, 0xABCDEF);
  EXPECT_NEAR(surface.Last(platform::DrawKind::Circle).args[2], 0.03, 1e-6);

  drill.SetView(qviDrillView::qvDrillViewNone);
  surface.ClearCalls();
  drill.psDrawDrill(cancel, surface, true, p1, p2, 0, 0, 5, 5, 0, 0);
  EXPECT_TRUE(surface.Calls().empty());
}

TEST_F(DrillTest, APreviewDrawsInThePrintPaletteAndAPrintInTheViewsFillStyle) {
  Drill drill;
  drill.SetHoleType(qviGCHoleType::qvHTElectrical);
  drill.pfAddDrillPoint(1, 1, 0.04f, true, 3, 0);
  std::vector<Primitive1Entry> p1(1);
  std::vector<Primitive2Entry> p2(1);
  platform::RecordingSurface surface;
  surface.Scale(0, 10, 10, 0);
  bool cancel = false;
  // The palette alone does not affect drawing on screen, as the first draw shows. It takes effect
  // once the preview flag is on.
  PrintingState().printerPalette = 1;  // black and white: black outlines
  drill.psDrawDrill(cancel, surface, true, p1, p2, 0, 0, 5, 5, 0, 0);
  ASSERT_EQ(surface.Count(platform::DrawKind::Circle), 1u);
  EXPECT_EQ(surface.Last(platform::DrawKind::Circle).color, 0x8F8F8F);  // the screen's own
  surface.ClearCalls();
  PrintingState().printPreviewOn = true;
  drill.psDrawDrill(cancel, surface, true, p1, p2, 0, 0, 5, 5, 0, 0);
  ASSERT_EQ(surface.Count(platform::DrawKind::Circle), 1u);
  EXPECT_EQ(surface.Last(platform::DrawKind::Circle).color, 0);
  // The preview shows no selection.
  surface.ClearCalls();
  drill.psDrawSelectedDrillPoints(cancel, surface, true, 0xABCDEF, {1}, p1, p2, 0, 0, 5, 5);
  EXPECT_TRUE(surface.Calls().empty());
  // Preview is turned off again so that the next draw is a plain print and its fill style comes
  // from the view setting alone.
  PrintingState().printPreviewOn = false;

  ModelRootState().viewFillStyle = 1;  // transparent
  surface.ClearCalls();
  drill.psDrawDrill(cancel, surface, false, p1, p2, 0, 0, 5, 5, 0, 0);
  ASSERT_EQ(surface.Count(platform::DrawKind::Circle), 1u);
  EXPECT_EQ(surface.Last(platform::DrawKind::Circle).state.fillStyle, platform::FillStyle::Transparent);
}

TEST_F(DrillTest, TheMainDrillNetIsDrawnOnlyFromAnElectricalFirstThroughDrill) {
  CircuitBoard board;
  auto drills = board.DrillCollection();
  auto tooling = drills->Add("", "");
  tooling->SetHoleType(qviGCHoleType::qvHTTooling);
  // This hole is on net 5 too, so if nothing is drawn below, that is due to the kind of the first
  // drill and not to the net filter.
  tooling->pfAddDrillPoint(1, 1, 0.1f, false, 5, 0);
  auto th = drills->Add("", "");
  th->SetHoleType(qviGCHoleType::qvHTElectrical);
  th->pfAddDrillPoint(2, 1, 0.04f, true, 5, 0);
  std::vector<Primitive1Entry> p1(1);
  std::vector<Primitive2Entry> p2(1);
  platform::RecordingSurface surface;
  bool cancel = false;
  // Nothing is drawn because the first drill in the collection is a tooling drill; the electrical
  // one behind it is not used instead. Removing the first moves the electrical drill to the front,
  // and its point then appears.
  drills->psDrawMainDrillNet(cancel, surface, true, p1, p2, 0, 0, 5, 5, 0, 5);
  EXPECT_EQ(surface.Count(platform::DrawKind::Circle), 0u);
  drills->Remove(1);
  drills->psDrawMainDrillNet(cancel, surface, true, p1, p2, 0, 0, 5, 5, 0, 5);
  EXPECT_EQ(surface.Count(platform::DrawKind::Circle), 1u);
  surface.ClearCalls();
  drills->psDrawDrills(cancel, surface, true, p1, p2, 1, 0, 0, 5, 5, 0);
  EXPECT_EQ(surface.Count(platform::DrawKind::Circle), 1u);
}

}  // namespace
}  // namespace qsb
