// The board-level operations: drill tables and tooling holes, keep-outs, cut-down regions, test
// pad names and pad helpers, board instances and extents, and the probe counts list.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/base/layer_regions.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/drill_defs.h"
#include "app/model/board_cutdowns.h"
#include "app/model/board_drills.h"
#include "app/model/board_extents.h"
#include "app/model/board_instances.h"
#include "app/model/board_keepout_ops.h"
#include "app/model/board_outline_polygon.h"
#include "app/model/probe_counts_list.h"
#include "app/model/test_pad_name.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/list_view.h"
#include "platform/ui/messages.h"
#include "tests/app/shell/one_board_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using qsb::qviGCHoleType;
using qsb::qviSides;
using VT = qsb::qviPolyGonElementType;

// Builds a closed rectangle from two opposite corners; the sides need not be equal. The first
// corner is repeated before closing: Square(4, 4, 8, 8) runs (4,4), (8,4), (8,8), (4,8), (4,4).
std::shared_ptr<qsb::GCPolyGon> Square(float x1, float y1, float x2, float y2) {
  auto p = std::make_shared<qsb::GCPolyGon>();
  p->StartAt(x1, y1);
  p->LineTo(x2, y1);
  p->LineTo(x2, y2);
  p->LineTo(x1, y2);
  p->LineTo(x1, y1);
  p->SetClosed(true);
  return p;
}

// Adds scripted message boxes to the one-board fixture and makes its product the session's current
// one, which look-ups without a board argument depend on. SetUp() gives a fresh board and fresh
// messages, so tests call it again in mid-body to start a new case. Pointers and queued answers
// from before such a call belong to the old state.
class BoardOperationsTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    messages = platform::UseScriptedMessages();
    CurrentSession().SetCurrentProduct(product);
  }
  // Adds a drill table whose name equals its key. By default it runs from Top to Bottom, the span
  // that makes a table count as the through-hole table.
  std::shared_ptr<qsb::Drill> Table(const std::string& key, qviGCHoleType type, const std::string& from = "Top",
                                    const std::string& to = "Bottom") {
    auto drill = board->DrillCollection()->Add({}, key);
    drill->SetName(key);
    drill->SetHoleType(type);
    drill->SetFromLayer(from);
    drill->SetToLayer(to);
    return drill;
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
};

// ---- Drill tables and tooling holes ----

TEST_F(BoardOperationsTest, ToolingHoleOnAnElectricalHoleTakesTheLaterTablesPoint) {
  auto first = Table("E1", qviGCHoleType::qvHTElectrical);
  // The second table ends at an inner layer and still takes part in the search for a hole. Both
  // tables have a hole at (1, 1); the diameters 0.04 and 0.06 show which one was used.
  auto second = Table("E2", qviGCHoleType::qvHTElectrical, "Top", "Mid1");
  first->DrillAdd(1, 1, 0.04f, true);
  second->DrillAdd(1, 1, 0.06f, true);
  EXPECT_EQ(gfToolingHoleCount(board.get()), 0);
  EXPECT_EQ(gfGetToolingDrill(board.get()), nullptr) << "counting makes no table";

  // The click is 0.0005 off the hole, which is near enough. The new hole takes the found hole's
  // position and diameter, X = 1 and 0.06, and not the clicked point or the 0 passed as diameter.
  gsAddToolingHoleAtXY(board.get(), 1.0005f, 1, false, 0);
  auto tooling = gfGetToolingDrill(board.get());
  ASSERT_NE(tooling, nullptr);
  EXPECT_EQ(tooling->Name(), "Tooling");
  EXPECT_EQ(tooling->HoleType(), qviGCHoleType::qvHTTooling);
  EXPECT_EQ(tooling->View(), qsb::qviDrillView::qvDrillViewAll);
  EXPECT_EQ(tooling->FromLayer(), "Top");
  EXPECT_EQ(tooling->ToLayer(), "Bottom");
  ASSERT_EQ(tooling->DrillCount(), 1);
  EXPECT_FLOAT_EQ(tooling->DrillDiameter(1), 0.06f);
  EXPECT_FLOAT_EQ(tooling->DrillX(1), 1);
  // The source hole is plated; the tooling hole made from it is not.
  EXPECT_FALSE(tooling->DrillPlated(1));
  EXPECT_EQ(first->DrillCount(), 1) << "the hole stays in its electrical table";
  EXPECT_EQ(second->DrillCount(), 1);

  // A click on no hole adds nothing; the exact form adds at the point itself.
  gsAddToolingHoleAtXY(board.get(), 5, 5, false, 0);
  EXPECT_EQ(tooling->DrillCount(), 1);
  gsAddToolingHoleAtXY(board.get(), 5, 5, true, 0.125f);
  ASSERT_EQ(tooling->DrillCount(), 2);
  EXPECT_FLOAT_EQ(tooling->DrillDiameter(2), 0.125f);
  gsAddToolingHole(board.get(), 6, 6, 0.1f);
  // One hole copied from the electrical table, one placed at the exact point and one added
  // directly.
  EXPECT_EQ(gfToolingHoleCount(board.get()), 3);
}

TEST_F(BoardOperationsTest, TheToolingTableIsMadeUnderAFreeKeyAndKeepsItsHole) {
  // The tooling commands key their new table "Tooling"; when an electrical table holds that key,
  // it is neither taken over nor dropped, and the new table goes under "Tooling2".
  gsAddToolingHole(board.get(), 1, 1, 0.1f);
  auto tooling = gfGetToolingDrill(board.get());
  ASSERT_NE(tooling, nullptr);
  EXPECT_EQ(tooling->Key(), "Tooling");
  EXPECT_EQ(board->DrillCollection()->Item("Tooling"), tooling);

  // Starts over with a new board, on which the key "Tooling" can be given to an electrical table
  // first.
  SetUp();
  auto taken = Table("Tooling", qviGCHoleType::qvHTElectrical);
  gsAddToolingHoleAtXY(board.get(), 2, 2, true, 0.1f);
  // The look-up goes by hole type and not by key, so it finds the new table although another one
  // holds the key "Tooling".
  tooling = gfGetToolingDrill(board.get());
  ASSERT_NE(tooling, nullptr);
  EXPECT_NE(tooling, taken);
  EXPECT_EQ(tooling->Name(), "Tooling");
  EXPECT_EQ(tooling->Key(), "Tooling2");
  EXPECT_EQ(board->DrillCollection()->Item("Tooling2"), tooling) << "the table is held by the board";
  EXPECT_EQ(tooling->DrillCount(), 1);
  EXPECT_EQ(taken->HoleType(), qviGCHoleType::qvHTElectrical);
  EXPECT_EQ(taken->DrillCount(), 0);
  EXPECT_EQ(board->DrillCollection()->Item("Tooling"), taken);
  // Once a tooling table exists, get-or-add returns it and adds no second one.
  EXPECT_EQ(gfGetOrAddToolingDrill(board.get()), tooling);

  // The get-or-add form keys its table by its ID; when that text already names a table, the new
  // one goes under a free "Tooling" key instead of being left out of the board.
  SetUp();
  Table("Tooling", qviGCHoleType::qvHTElectrical);
  tooling = gfGetOrAddToolingDrill(board.get());
  ASSERT_NE(tooling, nullptr);
  // Keyed by its ID, the new table does not collide with the electrical one that holds "Tooling".
  EXPECT_EQ(tooling->Key(), std::to_string(tooling->ID()));
  EXPECT_EQ(board->DrillCollection()->Item(tooling->Key()), tooling);
  SetUp();
  auto holder = Table("2", qviGCHoleType::qvHTElectrical);  // ID 1, so the next ID is 2
  tooling = gfGetOrAddToolingDrill(board.get());
  ASSERT_NE(tooling, nullptr);
  EXPECT_NE(tooling, holder);
  // The ID text "2" is taken, so the key falls back to "Tooling", which is free on this board.
  EXPECT_EQ(tooling->Key(), "Tooling");
  EXPECT_EQ(board->DrillCollection()->Item("Tooling"), tooling);
  EXPECT_EQ(holder->HoleType(), qviGCHoleType::qvHTElectrical);
}

TEST_F(BoardOperationsTest, TheLastToolingTableIsTheOneUsed) {
  auto a = Table("T1", qviGCHoleType::qvHTTooling);
  auto b = Table("T2", qviGCHoleType::qvHTTooling);
  a->DrillAdd(1, 1, 0.1f, false);
  EXPECT_EQ(gfGetToolingDrill(board.get()), b);
  // Counting, deleting and adding share one rule, the last tooling table. The hole in the earlier
  // table is therefore neither counted nor deleted, and a new hole goes to the later one.
  EXPECT_EQ(gfToolingHoleCount(board.get()), 0);
  EXPECT_FALSE(gfDeleteToolingHoleAtXY(board.get(), 1, 1)) << "the point is in the earlier table";
  gsAddToolingHole(board.get(), 3, 3, 0.1f);
  EXPECT_EQ(b->DrillCount(), 1);
  EXPECT_EQ(a->DrillCount(), 1);
}

TEST_F(BoardOperationsTest, ToolingHolesTurnBackIntoThroughHoles) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    bool reused;  // the existing table is the through-hole table
  };
  // A table counts as the through-hole table when it spans Top and Bottom in either order, with
  // the layer names compared by exact case. "TOP" to "BOTTOM" therefore does not qualify.
  const Case cases[] = {
      {"top to bottom", "Top", "Bottom", true},
      {"bottom to top", "Bottom", "Top", true},
      {"top to an inner layer", "Top", "Mid2", false},
      {"upper-case layer names", "TOP", "BOTTOM", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The table is mechanical, so a reused one shows that the span decides and not the hole type.
    auto other = Table("Other", qviGCHoleType::qvHTMechanical, c.from, c.to);
    gsAddToolingHole(board.get(), 4, 4, 0.09f);
    EXPECT_EQ(gfGetThroughHoleDrill(board.get()) == other, c.reused);
    // The hole is moved and not copied: it leaves the tooling table and arrives in the
    // through-hole table with its diameter.
    gsToolingHoleToThroughHole(board.get(), 4, 4);
    EXPECT_EQ(gfToolingHoleCount(board.get()), 0);
    auto through = gfGetThroughHoleDrill(board.get());
    ASSERT_NE(through, nullptr);
    EXPECT_EQ(through == other, c.reused);
    // With no table of the right span, the move makes an electrical one named "Main".
    if (!c.reused) {
      EXPECT_EQ(through->Name(), "Main");
      EXPECT_EQ(through->HoleType(), qviGCHoleType::qvHTElectrical);
    }
    ASSERT_EQ(through->DrillCount(), 1);
    EXPECT_FLOAT_EQ(through->DrillDiameter(1), 0.09f);
    EXPECT_FLOAT_EQ(through->DrillY(1), 4);
    // Nothing at the point any more: nothing more moves.
    gsToolingHoleToThroughHole(board.get(), 4, 4);
    EXPECT_EQ(through->DrillCount(), 1);
  }
}

TEST_F(BoardOperationsTest, DeletingAToolingHole) {
  EXPECT_FALSE(gfDeleteToolingHoleAtXY(board.get(), 1, 1)) << "no table";
  // A delete that finds no table must not make one either.
  EXPECT_EQ(gfGetToolingDrill(board.get()), nullptr);
  gsAddToolingHole(board.get(), 1, 1, 0.1f);
  EXPECT_FALSE(gfDeleteToolingHoleAtXY(board.get(), 3, 3));
  EXPECT_EQ(gfToolingHoleCount(board.get()), 1);
  EXPECT_TRUE(gfDeleteToolingHoleAtXY(board.get(), 1, 1));
  EXPECT_EQ(gfToolingHoleCount(board.get()), 0);
  // A null board gives null, even from the form that otherwise adds a table.
  EXPECT_EQ(gfGetToolingDrill(nullptr), nullptr);
  EXPECT_EQ(gfGetOrAddToolingDrill(nullptr), nullptr);
}

TEST_F(BoardOperationsTest, DrillLookUpsAsATable) {
  auto mech = Table("M", qviGCHoleType::qvHTMechanical);
  auto plain = Table("Vias", qviGCHoleType::qvHTElectrical);
  auto main = Table("theMAIN", qviGCHoleType::qvHTElectrical);
  // The main table is found by "main" anywhere in its name, in any case. "Vias" is electrical and
  // comes earlier but is passed over.
  EXPECT_EQ(gfGetMainElectricalDrill(board.get()), main);
  // All three tables run from Top to Bottom, and the first one wins. The tooling look-up goes the
  // other way and takes the last.
  EXPECT_EQ(gfGetThroughHoleDrill(board.get()), mech);
  // Type numbers outside 1 to 3 are named "Electrical".
  for (auto [type, name] : std::vector<std::pair<int, std::string>>{
           {1, "Mechanical"}, {2, "Electrical"}, {3, "Tooling"}, {0, "Electrical"}, {9, "Electrical"}})
    EXPECT_EQ(gfHoleTypeName(type), name) << type;

  auto Def = [](const char* description, float diameter, int16_t type, const char* material) {
    DrillDef d;
    d.Description = description;
    d.Diameter = diameter;
    d.Type = type;
    d.Material = material;
    return d;
  };
  // For a diameter of 0.1 and type 0 the candidates are indexes 0 and 1, as 0.10005 is within
  // 0.0001. Index 2 has the right diameter but another type, and index 3 is too large.
  const std::vector<DrillDef> defs = {Def("Carbide", 0.1f, 0, "FR4"), Def("HSS", 0.10005f, 0, "G10"),
                                      Def("Router", 0.1f, 1, ""), Def("Big", 0.2f, 0, "")};
  struct Case {
    float diameter;
    int16_t type;
    const char* description;
    const char* material;
    int32_t expected;
  };
  // Results are zero-based indexes, with -1 for no candidate. A text that matches nothing does not
  // rule out the candidates; it just moves the choice from the first to the last of them. 0.1003
  // fails because it is 0.0003 from one definition and about 0.00025 from the other.
  const Case cases[] = {
      {0.1f, 0, "", "", 0},            // no texts: the first candidate
      {0.1f, 0, "hss", "", 1},         // the description in another case
      {0.1f, 0, "Cobalt", "", 1},      // no text matches: the later candidate
      {0.1f, 0, "", "fr4", 0},         // by material
      {0.1f, 0, "", "Steel", 1},       // material matches none: the later candidate
      {0.1f, 1, "", "", 2},            // the type counts
      {0.1003f, 0, "", "", -1},        // outside 0.0001
      {0.3f, 0, "", "", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfFindDrillDef(defs, c.diameter, c.type, c.description, c.material), c.expected)
        << c.diameter << " " << c.description << " " << c.material;
}

TEST_F(BoardOperationsTest, APinHoleOfTheVideoBoardBecomesToolingAndBack) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  qdr::ResetImportContext();
  quorvex::test::TempFolder folder("qx_board_ops");
  auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(video.read);
  qsb::CircuitBoard* cb = video.Board().get();
  std::shared_ptr<qsb::Drill> electrical;
  // Takes the first electrical table that has holes, since the test needs a real hole to click on.
  for (const auto& d : *cb->DrillCollection())
    if (d->HoleType() == qviGCHoleType::qvHTElectrical && d->DrillCount() > 0) {
      electrical = d;
      break;
    }
  ASSERT_NE(electrical, nullptr);
  // The counts are noted beforehand and later compared by difference, because an imported board
  // may already have a tooling table with holes of its own.
  const int32_t before = electrical->DrillCount();
  const int32_t tables = cb->DrillCollection()->Count();
  const bool hadTooling = gfGetToolingDrill(cb) != nullptr;
  const int32_t toolingBefore = gfToolingHoleCount(cb);
  const float x = electrical->DrillX(1), y = electrical->DrillY(1), d = electrical->DrillDiameter(1);

  gsAddToolingHoleAtXY(cb, x, y, false, 0);
  auto tooling = gfGetToolingDrill(cb);
  ASSERT_NE(tooling, nullptr);
  EXPECT_EQ(tooling->Name(), "Tooling");
  // The number of tables grows by one just when the board had no tooling table before.
  EXPECT_EQ(cb->DrillCollection()->Count(), tables + (hadTooling ? 0 : 1));
  ASSERT_EQ(tooling->DrillCount(), toolingBefore + 1);
  EXPECT_FLOAT_EQ(tooling->DrillDiameter(tooling->DrillCount()), d);
  EXPECT_EQ(electrical->DrillCount(), before) << "the hole stays in its electrical table";

  auto through = gfGetThroughHoleDrill(cb);
  // The through-hole table may not exist yet, in which case the move below makes it and the count
  // starts from 0.
  const int32_t throughBefore = through ? through->DrillCount() : 0;
  gsToolingHoleToThroughHole(cb, x, y);
  EXPECT_EQ(tooling->DrillCount(), toolingBefore);
  // Looked up again, since the pointer from before the move may be null.
  through = gfGetThroughHoleDrill(cb);
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(through->DrillCount(), throughBefore + 1);

  // The hole can be taken a second time because the first time left it in its electrical table.
  gsAddToolingHoleAtXY(cb, x, y, false, 0);
  EXPECT_EQ(tooling->DrillCount(), toolingBefore + 1);
  EXPECT_TRUE(gfDeleteToolingHoleAtXY(cb, x, y));
  EXPECT_EQ(tooling->DrillCount(), toolingBefore);
}

// ---- Keep-outs ----

class KeepOutOpsTest : public BoardOperationsTest {
 protected:
  // Five areas of 1 x 1 stand along the diagonal with gaps between them, so a point lies in one at
  // most. K1 and K4 are probe keep-outs on top and K2 one on the bottom, K3 is for beads and K5
  // for flying probes. K1, K2 and K3 are selected. The expected counts and keys below all rest on
  // this layout.
  void SetUp() override {
    BoardOperationsTest::SetUp();
    Add("K1", qviSides::qvTop, qsb::qviKeepoutType::qvKOProbes, 0, true);
    Add("K2", qviSides::qvBottom, qsb::qviKeepoutType::qvKOProbes, 2, true);
    Add("K3", qviSides::qvTop, qsb::qviKeepoutType::qvKOBeads, 4, true);
    Add("K4", qviSides::qvTop, qsb::qviKeepoutType::qvKOProbes, 6, false);
    Add("K5", qviSides::qvBottom, qsb::qviKeepoutType::qvKOFlyingProbe, 8, false);
  }
  // The number in at is used for both X and Y of the lower left corner. The fifth vertex repeats
  // the first to close the outline, and the key is set on the object as well as in the collection.
  std::shared_ptr<qsb::KeepOut> Add(const std::string& key, qviSides side, qsb::qviKeepoutType type, float at,
                                    bool selected) {
    auto k = std::make_shared<qsb::KeepOut>();
    k->SetKey(key);
    k->SetSide(side);
    k->SetKeepOutType(type);
    auto& o = k->Outline();
    o.VertexAdd(1, VT::qvPGDStartAt, at, at);
    o.VertexAdd(2, VT::qvPGDLINETO, at, at + 1);
    o.VertexAdd(3, VT::qvPGDLINETO, at + 1, at + 1);
    o.VertexAdd(4, VT::qvPGDLINETO, at + 1, at);
    o.VertexAdd(5, VT::qvPGDLINETO, at, at);
    o.SetClosed(true);
    k->SetSelected(selected);
    board->KeepOuts().Add(k, key);
    return k;
  }
  // The keys in list order, each followed by a blank, which explains the trailing blank in the
  // expected strings.
  std::string Keys() {
    std::string out;
    for (const auto& k : board->KeepOuts()) out += k->Key() + " ";
    return out;
  }
  // Gives "-" for a null keep-out, so a failed look-up can be compared as text.
  std::string KeyOf(const std::shared_ptr<qsb::KeepOut>& k) { return k ? k->Key() : "-"; }
};

TEST_F(KeepOutOpsTest, CountsLookUpsAndTheNth) {
  struct Count {
    int side, type, expected;
  };
  // Side 4 stands for either side. Kind 0 counts nothing here, whereas the delete functions below
  // take 0 as any kind.
  for (const Count& c : {Count{1, 1, 2}, Count{4, 1, 3}, Count{2, 1, 1}, Count{4, 0, 0}, Count{4, 2, 1},
                         Count{2, 3, 1}, Count{3, 1, 0}})
    EXPECT_EQ(gfCountKeepOuts(board.get(), c.side, c.type), c.expected) << c.side << " " << c.type;
  EXPECT_EQ(KeyOf(gfGetKeepOutAtXY(board.get(), 2.5f, 2.5f, 4, 1)), "K2");
  EXPECT_EQ(KeyOf(gfGetKeepOutAtXY(board.get(), 2.5f, 2.5f, 1, 1)), "-") << "a bottom keep-out, asked on top";
  EXPECT_EQ(KeyOf(gfGetKeepOutAtXY(board.get(), 4.5f, 4.5f, 4, 1)), "-") << "a bead keep-out";
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 1, 1, 1)), "K1");
  // Numbering starts at 1 and counts matching keep-outs, not list positions: K4 is fourth in the
  // list but the second probe keep-out on top.
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 1, 1, 2)), "K4");
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 1, 1, 3)), "-");
  // The n-th takes side and kind exactly: side 4 finds only a keep-out whose side is 4.
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 4, 1, 1)), "-");
  Add("K6", qviSides::qvAny, qsb::qviKeepoutType::qvKOProbes, 10, false);
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 4, 1, 1)), "K6");
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 4, 1, 2)), "-");
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 2, 1, 1)), "K2");
  EXPECT_EQ(gfCountKeepOuts(nullptr, 4, 1), 0);
}

TEST_F(KeepOutOpsTest, TheNthFollowsChangesBetweenCalls) {
  // Odd numbers go on top, so twenty of the forty join K1 and K4. The keep-outs of the other side
  // lie between them and have to be skipped at each step.
  for (int i = 0; i < 40; ++i)
    Add("P" + std::to_string(i), i % 2 ? qviSides::qvTop : qviSides::qvBottom, qsb::qviKeepoutType::qvKOProbes,
        20 + i, false);
  // Walking the list in order, then out of order, after a removal and after an insertion.
  std::vector<std::string> expected;
  for (const auto& k : board->KeepOuts())
    if (k->Side() == qviSides::qvTop && k->KeepOutType() == qsb::qviKeepoutType::qvKOProbes)
      expected.push_back(k->Key());
  for (size_t n = 1; n <= expected.size(); ++n)
    EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 1, 1, int32_t(n))), expected[n - 1]);
  // Steps back after the walk has reached the end, then forward by one, so the result may not
  // depend on the order of the calls.
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 1, 1, 3)), expected[2]);
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 1, 1, 4)), expected[3]);
  // Removes K4, the second match. What was sixth, expected[5], is now fifth, so a position kept
  // from an earlier call would be off by one.
  board->KeepOuts().Remove(expected[1]);
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 1, 1, 5)), expected[5]);
  Add("Late", qviSides::qvTop, qsb::qviKeepoutType::qvKOProbes, 90, false);
  // One match was removed and one added, so the total is again expected.size() and "Late" is the
  // last.
  EXPECT_EQ(KeyOf(gfGetNthKeepOut(board.get(), 1, 1, int32_t(expected.size()))), "Late");
}

TEST_F(KeepOutOpsTest, DeletingSelectedKeepOutsAsksAndCountsWhatGoes) {
  messages->QueueAnswer(platform::MsgBoxResult::No);
  // Of the three selected keep-outs, K1 and K2 are of kind 1, which gives the 2 in the question.
  // Answering No returns 0 and leaves the list as it was.
  EXPECT_EQ(gfDeleteSelectedKeepOuts(board.get(), true, 1), 0);
  EXPECT_EQ(messages->Last().text, "About to delete 2 keepouts. Continue?");
  EXPECT_EQ(Keys(), "K1 K2 K3 K4 K5 ");

  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(gfDeleteSelectedKeepOuts(board.get(), true, 1), 2);
  EXPECT_EQ(Keys(), "K3 K4 K5 ");
  // With false as the second argument no question is asked, so no answer is queued. K3 is the last
  // one still selected.
  EXPECT_EQ(gfDeleteSelectedKeepOuts(board.get(), false, 0), 1) << "kind 0: any kind";
  EXPECT_EQ(Keys(), "K4 K5 ");
}

TEST_F(KeepOutOpsTest, DeletingBySideCountsAndRemovesByOneRule) {
  struct Case {
    int type, side, expected;
    const char* left;
  };
  // Selection plays no part here: K4 goes although it is not selected. The last case matches
  // nothing, yet the question is still shown, with a count of 0.
  const Case cases[] = {
      {1, 1, 2, "K2 K3 K5 "},
      {1, 4, 3, "K3 K5 "},   // any side
      {0, 2, 2, "K1 K3 K4 "},  // any kind on the bottom
      {0, 4, 5, ""},
      {2, 2, 0, "K1 K2 K3 K4 K5 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.side));
    SetUp();
    // Queued after SetUp(), because SetUp() replaces the messages object and an earlier answer
    // would be lost with it.
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    EXPECT_EQ(gfDeleteKeepOutsOnSide(board.get(), c.type, c.side, true), c.expected);
    EXPECT_EQ(messages->Last().text, "About to delete " + std::to_string(c.expected) + " keepouts. Continue?");
    EXPECT_EQ(Keys(), c.left);
  }
  SetUp();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(gfDeleteKeepOutsOnSide(board.get(), 1, 1, true), 0);
  EXPECT_EQ(Keys(), "K1 K2 K3 K4 K5 ");
}

// Resize and nudge commands on a selected 1 x 1 area at (0, 0): the extents after a step of 0.25.
struct AreaCommandCase {
  const char* command;
  float minX, minY, maxX, maxY;
};
// A resize changes the width and the height by the step (half of it on each side).
const AreaCommandCase kAreaCommands[] = {
    {"WidthPlus", -0.125f, -0.125f, 1.125f, 1.125f},   {"HeightPlus", -0.125f, -0.125f, 1.125f, 1.125f},
    {"ExpandWidth", -0.125f, -0.125f, 1.125f, 1.125f}, {"ExpandHeight", -0.125f, -0.125f, 1.125f, 1.125f},
    {"WidthMinus", 0.125f, 0.125f, 0.875f, 0.875f},    {"HeightMinus", 0.125f, 0.125f, 0.875f, 0.875f},
    {"ContractWidth", 0.125f, 0.125f, 0.875f, 0.875f}, {"ContractHeight", 0.125f, 0.125f, 0.875f, 0.875f},
    {"NudgeLeft", -0.25f, 0, 0.75f, 1},              {"NudgeRight", 0.25f, 0, 1.25f, 1},
    {"NudgeUp", 0, 0.25f, 1, 1.25f},                 {"NudgeDown", 0, -0.25f, 1, 0.75f},
    {"nudgeleft", 0, 0, 1, 1},                       {"WIDTHPLUS", 0, 0, 1, 1},
    {"", 0, 0, 1, 1},
};

// Compares the four extents of an outline with a case. The command text is not used, so callers
// can pass {"", 6, 6, 7, 7} to state plain extents.
void ExpectExtents(const qsb::GCPolyGon& p, const AreaCommandCase& c) {
  using A = qsb::qviAxes;
  EXPECT_NEAR(p.Min(A::qvXAxis), c.minX, 1e-5);
  EXPECT_NEAR(p.Min(A::qvYAxis), c.minY, 1e-5);
  EXPECT_NEAR(p.Max(A::qvXAxis), c.maxX, 1e-5);
  EXPECT_NEAR(p.Max(A::qvYAxis), c.maxY, 1e-5);
}

TEST_F(KeepOutOpsTest, ResizeAndNudgeCommandsOnSelectedKeepOuts) {
  for (const AreaCommandCase& c : kAreaCommands) {
    SCOPED_TRACE(c.command);
    SetUp();
    // With a step of 0.25 a widening moves each edge out by 0.125, so the unit square grows to
    // -0.125 and 1.125 in X and in Y, even for a command that names one direction. Command names
    // are matched by exact case: "nudgeleft", "WIDTHPLUS" and the empty text change nothing.
    gsResizeSelectedKeepOuts(board.get(), c.command, 0.25f);
    ExpectExtents(board->KeepOuts().Item("K1")->Outline(), c);
    ExpectExtents(board->KeepOuts().Item("K4")->Outline(), {"", 6, 6, 7, 7});  // not selected
  }
  SetUp();
  // Equal steps left and right must cancel out and bring the area back to its start.
  gsNudgeSelectedKeepOuts(board.get(), "NudgeLeft", 0.01f);
  gsNudgeSelectedKeepOuts(board.get(), "NudgeRight", 0.01f);
  ExpectExtents(board->KeepOuts().Item("K1")->Outline(), {"", 0, 0, 1, 1});
}

TEST_F(KeepOutOpsTest, UnselectingRegionsAndKeepOutsOfAProduct) {
  auto paste = board->Layers()->Add("TP", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  auto region = Square(0, 0, 1, 1);
  region->SetKey("Cutdown1");
  // Regions have no flag of their own in this test: their selection is held vertex by vertex,
  // unlike a keep-out's single flag. One call on the product has to clear both kinds.
  for (int v = 1; v <= region->VertexCount(); ++v) region->SetVertexSelect(v, true);
  paste->Regions()->Add(region, "Cutdown1");
  gsUnselectRegionsAndKeepOuts(product.get());
  for (const auto& k : board->KeepOuts()) EXPECT_FALSE(k->Selected()) << k->Key();
  for (int v = 1; v <= region->VertexCount(); ++v) EXPECT_FALSE(region->VertexSelect(v));
}

// ---- Cut-down regions ----

class CutDownTest : public BoardOperationsTest {
 protected:
  // Two paste layers hold four regions. On top there are two cut-downs and "Area1", which is
  // selected but is no cut-down; the bottom has one cut-down. The keys differ in case on purpose
  // of the look-ups, and the out-of-date flag is cleared last so that a test can see a deletion
  // set it.
  void SetUp() override {
    BoardOperationsTest::SetUp();
    top = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top Paste");
    bottom = board->Layers()->Add("BotPaste", qsb::qviLayerTypes::qvLTPasteMask, "Bottom");
    Region(top, "CUTDOWN7", 0, true);
    Region(top, "Area1", 2, true);
    Region(top, "cutdown2", 4, false);
    Region(bottom, "Cutdown3", 6, true);
    Program().maskLayersOutOfDate = false;
  }
  // When the first vertex is not selected, all the others are. Such a region shows that the first
  // vertex alone decides whether a cut-down counts as selected.
  std::shared_ptr<qsb::GCPolyGon> Region(const std::shared_ptr<qsb::Layer>& layer, const std::string& key,
                                         float at, bool firstSelected) {
    auto r = Square(at, at, at + 1, at + 1);
    r->SetKey(key);
    r->SetVertexSelect(1, firstSelected);
    if (!firstSelected)
      for (int v = 2; v <= r->VertexCount(); ++v) r->SetVertexSelect(v, true);
    layer->Regions()->Add(r, key);
    return r;
  }
  std::string Keys(const std::shared_ptr<qsb::Layer>& layer) {
    std::string out;
    for (const auto& r : *layer->Regions()) out += r->Key() + " ";
    return out;
  }
  std::shared_ptr<qsb::Layer> top, bottom;
};

TEST_F(CutDownTest, KeysCountsAndLookUps) {
  // A key is a cut-down's when it contains "cutdown" anywhere, in any case. A blank in the middle
  // breaks the match.
  for (auto [key, is] : std::vector<std::pair<std::string, bool>>{
           {"CUTDOWN12", true}, {"xcutDownY", true}, {"Cut Down", false}, {"Cutdow", false}, {"", false}})
    EXPECT_EQ(gfIsCutDownKey(key), is) << key;
  // "Area1" is left out, which leaves two on top. This count knows sides 1 and 2, and side 3 gives
  // 0, while the count of selected cut-downs below takes 3 and 4 as both sides.
  EXPECT_EQ(gfCountCutDowns(board.get(), 1), 2);
  EXPECT_EQ(gfCountCutDowns(board.get(), 2), 1);
  EXPECT_EQ(gfCountCutDowns(board.get(), 3), 0);
  // Selected when the first vertex is: cutdown2 has every other vertex selected and is not.
  for (auto [side, n] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 0}, {0, 0}})
    EXPECT_EQ(gfCountSelectedCutDowns(board.get(), side), n) << side;
  EXPECT_EQ(gfGetCutdownRegion(board.get(), 1, 1)->Key(), "CUTDOWN7");
  // The n-th counts cut-downs and skips "Area1", which lies between the two. Past the end the
  // result is null.
  EXPECT_EQ(gfGetCutdownRegion(board.get(), 1, 2)->Key(), "cutdown2");
  EXPECT_EQ(gfGetCutdownRegion(board.get(), 1, 3), nullptr);
  EXPECT_EQ(gfGetRegionAtXY(top.get(), 2.5f, 2.5f, "")->Key(), "Area1") << "an empty key takes any region";
  EXPECT_EQ(gfGetRegionAtXY(top.get(), 2.5f, 2.5f, "Cutdown"), nullptr);
  // The key text is matched without regard to case, so "Cutdown" finds "cutdown2".
  EXPECT_EQ(gfGetRegionAtXY(top.get(), 4.5f, 4.5f, "Cutdown")->Key(), "cutdown2");
  EXPECT_EQ(gfGetRegionAtXY(nullptr, 0.5f, 0.5f, ""), nullptr);
}

TEST_F(CutDownTest, DeletingSelectedCutDowns) {
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(gfDeleteSelectedCutDowns(board.get(), true), 0);
  EXPECT_EQ(messages->Last().text, "About to delete 2 Cut Downs. Continue?");
  // A refused deletion must leave the mask layers marked as up to date.
  EXPECT_FALSE(Program().maskLayersOutOfDate);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(gfDeleteSelectedCutDowns(board.get(), true), 2);
  // "Area1" stays because it is no cut-down, and "cutdown2" because its first vertex is not
  // selected.
  EXPECT_EQ(Keys(top), "Area1 cutdown2 ");
  EXPECT_EQ(Keys(bottom), "");
  EXPECT_TRUE(Program().maskLayersOutOfDate);
}

TEST_F(CutDownTest, OnlyTheBottomLayer) {
  // With the top paste layer gone, the bottom one must still be searched.
  board->Layers()->Remove(top->Key());
  EXPECT_EQ(gfDeleteSelectedCutDowns(board.get(), false), 1);
  EXPECT_EQ(Keys(bottom), "");
}

TEST_F(CutDownTest, DeletingTheCutDownsOfASideMarksTheMaskLayers) {
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(gfDeleteCutDownsOnSide(board.get(), 1, true), 0);
  EXPECT_EQ(messages->Last().text, "About to delete 2 cutdowns. Continue?");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  // Deleting by side ignores the selection, so "cutdown2" goes too, unlike with the selected form
  // above.
  EXPECT_EQ(gfDeleteCutDownsOnSide(board.get(), 1, true), 2);
  EXPECT_EQ(Keys(top), "Area1 ") << "other regions stay";
  EXPECT_EQ(Keys(bottom), "Cutdown3 ");
  EXPECT_TRUE(Program().maskLayersOutOfDate);
}

TEST_F(CutDownTest, ResizeAndNudgeSelectedCutDowns) {
  for (const AreaCommandCase& c : kAreaCommands) {
    SCOPED_TRACE(c.command);
    SetUp();
    // The second argument limits the command to one side, here the top, so the selected cut-down
    // on the bottom must stay where it is.
    gsResizeSelectedCutDowns(board.get(), 1, c.command, 0.25f);
    ExpectExtents(*top->Regions()->Item("CUTDOWN7"), c);
    ExpectExtents(*top->Regions()->Item("cutdown2"), {"", 4, 4, 5, 5});  // first vertex not selected
    ExpectExtents(*top->Regions()->Item("Area1"), {"", 2, 2, 3, 3});     // not a cut-down
    ExpectExtents(*bottom->Regions()->Item("Cutdown3"), {"", 6, 6, 7, 7});  // the other side
  }
  SetUp();
  // A nudge up by 0.5 moves both Y extents, 6 to 6.5 and 7 to 7.5, and leaves X alone.
  gsNudgeSelectedCutDowns(board.get(), 2, "NudgeUp", 0.5f);
  ExpectExtents(*bottom->Regions()->Item("Cutdown3"), {"", 6, 6.5f, 7, 7.5f});
  gsUnselectLayerRegions(board.get());
  EXPECT_EQ(gfCountSelectedCutDowns(board.get(), 4), 0);
}

TEST_F(CutDownTest, AListOfManyCutDownsFillsInOrder) {
  for (int i = 0; i < 3000; ++i) Region(bottom, "Cutdown_" + std::to_string(i), 10, false);
  // The 3000 new regions join "Cutdown3", which the fixture put on the bottom layer first, so the
  // count is 3001.
  const int32_t count = gfCountCutDowns(board.get(), 2);
  ASSERT_EQ(count, 3001);
  for (int32_t n = 1; n <= count; ++n) {
    auto r = gfGetCutdownRegion(board.get(), 2, n);
    ASSERT_NE(r, nullptr) << n;
    // Number 1 is "Cutdown3" and number 2 is "Cutdown_0", hence n - 2 in the expected key.
    ASSERT_EQ(r->Key(), n == 1 ? std::string("Cutdown3") : "Cutdown_" + std::to_string(n - 2));
  }
  EXPECT_EQ(gfGetCutdownRegion(board.get(), 2, count + 1), nullptr);
}

// ---- Test pad names and pad helpers ----

class PadNamesTest : public BoardOperationsTest {
 protected:
  // The parts supply the names that the pad naming has to avoid or take over. TP5 and TP6 occupy
  // numbers, TP3 and TPX are one-pin parts to be found at a pad, and U1 has two pins and so cannot
  // lend its name. U2 lies over U1 on the bottom side, which tells the sides apart.
  void SetUp() override {
    BoardOperationsTest::SetUp();
    auto parts = board->Parts();
    // Pins are 0.2 apart and start 0.1 left of the centre, so U1 at X = 7 has pins at 6.9 and 7.1.
    auto Part = [&](const std::string& name, float x, float y, int pins, qviSides side = qviSides::qvTop) {
      auto p = parts->Add(name, side, x, y, 0.5f, 0.5f);
      for (int i = 1; i <= pins; ++i)
        p->PinAdd1(std::to_string(i), x - 0.1f + 0.2f * float(i - 1), y, side, 0, {}, {});
      return p;
    };
    Part("Via8", 20, 20, 2);
    Part("TP5", 21, 21, 1);
    Part("TP6", 22, 22, 1);
    Part("TP3", 5, 5, 1);
    Part("U1", 7, 7, 2);
    Part("TPX", 9, 9, 1);
    Part("U2", 7.2f, 7, 2, qviSides::qvBottom);
  }
};

TEST_F(PadNamesTest, NamesAsATable) {
  // The number and the pad class are passed by reference and change in the call, so each case
  // gives their values before and after.
  struct Case {
    int kind;
    float x, y;
    int number, padClass;
    const char* name;
    int numberAfter, classAfter;
  };
  // A new name uses the next free number: from 4, TP5 and TP6 are parts, so the result is TP7 and
  // the counter becomes 7. When the name comes from a part at the pad, the counter stays as it
  // was.
  const Case cases[] = {
      {2, 0, 0, 7, 0, "Via8", 8, 0},   // a part named Via8 does not matter to vias
      {1, 0, 0, 4, 0, "TP7", 7, 0},    // TP5 and TP6 are parts: passed over
      {1, 5, 5, 4, 0, "TP3", 4, 3},    // a one-pin test point part at the pad
      {1, 5, 5, 4, 2, "TP3", 4, 2},    // a set pad class stays
      {1, 9, 9, 0, 0, "TPX", 0, 0},    // "TP" and no digit: the class stays 0
      {1, 7, 7, 4, 0, "TP7", 7, 0},    // a two-pin part: a new number, part names passed over
      {8, 5, 5, 0, 0, "TP3", 0, 3},    // beads look for parts too
      {9, 0, 0, 0, 0, "BDV1", 1, 0},
      {10, 0, 0, 2, 0, "BP3", 3, 0},
      {3, 5, 5, 0, 0, "THL1", 1, 0},   // legs do not look for parts
      {0, 0, 0, 3, 0, "4", 4, 0},      // no prefix
      {7, 0, 0, 0, 0, "BVia1", 1, 0},
  };
  for (const Case& c : cases) {
    int32_t number = c.number, padClass = c.padClass;
    EXPECT_EQ(gfGetTestPadName(board.get(), c.kind, c.x, c.y, 1, number, padClass), c.name)
        << c.kind << " at " << c.x;
    EXPECT_EQ(number, c.numberAfter) << c.name;
    EXPECT_EQ(padClass, c.classAfter) << c.name;
  }
  int32_t number = 0, padClass = 0;
  // Asked on the bottom, the part at this point is not found, and a new name is numbered from the
  // start.
  EXPECT_EQ(gfGetTestPadName(board.get(), 1, 5, 5, 2, number, padClass), "TP1") << "TP3 is on the top";
}

TEST_F(PadNamesTest, ViasPassTheirNetToTheOtherSide) {
  auto topLayer = board->Layers()->Add("T", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto botLayer = board->Layers()->Add("B", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  auto topMask = board->Layers()->Add("TM", qsb::qviLayerTypes::qvLTSolderMask, "Top");
  // The opposite layer is the one of the same type on the other surface. The top solder mask has
  // no partner on the bottom, so its result is null.
  EXPECT_EQ(gfGetOppositeLayer(board.get(), topLayer.get()), botLayer);
  EXPECT_EQ(gfGetOppositeLayer(board.get(), botLayer.get()), topLayer);
  EXPECT_EQ(gfGetOppositeLayer(board.get(), topMask.get()), nullptr);
  const int32_t shape = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.03f, 0.03f, 0, 0);
  const int32_t noNet = 8388608;
  struct Case {
    qsb::qviPadType type;
    int32_t otherNet;
    int32_t expectedOther;
  };
  // A via or a leg hands its net on when the pad opposite has none. A net already there, 7 in the
  // third case, is kept, and an ordinary pad hands on nothing.
  const Case cases[] = {{qsb::qviPadType::qvPTVia, noNet, 42},
                        {qsb::qviPadType::qvPTLeg, noNet, 42},
                        {qsb::qviPadType::qvPTVia, 7, 7},
                        {qsb::qviPadType::qvPTPad, noNet, noNet}};
  // Each case uses its own X, so FindPad() meets the pair of that case and not an earlier one.
  float x = 1;
  for (const Case& c : cases) {
    topLayer->pfAddPad(x, 1, shape, noNet, 0, 0, 0, "", "", 0, 0);
    botLayer->pfAddPad(x, 1, shape, c.otherNet, 0, 0, 0, "", "", 0, 0);
    const int32_t a = topLayer->FindPad(x, 1), b = botLayer->FindPad(x, 1);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // The type is set just on the layer passed to the call, so it is that pad's type that decides.
    topLayer->SetQVPadType(a, c.type);
    gsSetPadNetBothSides(board.get(), topLayer.get(), a, 42);
    EXPECT_EQ(topLayer->PadNetID(a), 42);
    EXPECT_EQ(botLayer->PadNetID(b), c.expectedOther) << static_cast<int>(c.type) << " " << c.otherNet;
    x += 1;
  }
  // Clearing the top side's pad types takes back the access the types gave (no access) there only.
  using qsb::qviAccessType;
  const int32_t first = topLayer->FindPad(1, 1), second = topLayer->FindPad(2, 1);
  topLayer->SetPadAccess(first, qviAccessType::qvATNoAccess);
  topLayer->SetPadAccess(second, qviAccessType::qvATPreferred);
  botLayer->SetPadAccess(botLayer->FindPad(1, 1), qviAccessType::qvATNoAccess);
  // Only the side given is cleared: no access turns to accessible on top, while the preferred pad
  // keeps its setting and the bottom pad stays without access.
  gsClearPadTypes(board.get(), 1);
  EXPECT_EQ(topLayer->PadAccess(first), qviAccessType::qvATAccessible);
  EXPECT_EQ(topLayer->PadAccess(second), qviAccessType::qvATPreferred);
  EXPECT_EQ(botLayer->PadAccess(botLayer->FindPad(1, 1)), qviAccessType::qvATNoAccess);
}

TEST_F(PadNamesTest, PartNamesInAPolygon) {
  auto around = Square(4, 4, 8, 8);
  // Names come in the board's part order, joined by commas without blanks. Side 4 takes both
  // sides, which adds U2; TPX at (9, 9) lies outside the square.
  EXPECT_EQ(gfPartNamesInPolygon(board.get(), around.get(), 1), "TP3,U1");
  EXPECT_EQ(gfPartNamesInPolygon(board.get(), around.get(), 4), "TP3,U1,U2");
  EXPECT_EQ(gfPartNamesInPolygon(board.get(), around.get(), 2), "U2");
  auto empty = Square(30, 30, 31, 31);
  EXPECT_EQ(gfPartNamesInPolygon(board.get(), empty.get(), 4), "");
}

TEST_F(BoardOperationsTest, EveryOuterPadOfTheVideoBoardGetsAName) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  qdr::ResetImportContext();
  quorvex::test::TempFolder folder("qx_pad_names");
  auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(video.read);
  qsb::CircuitBoard* cb = video.Board().get();
  // Pin counts by part name, used below to tell a name borrowed from a part from a newly numbered
  // one.
  std::map<std::string, int32_t> partPins;
  for (const auto& p : *cb->Parts()) partPins[p->Name()] = p->PinCount();
  // One counter for each pad kind, kept across both sides. Starting again on the bottom would
  // repeat the numbers given on top.
  std::map<int32_t, int32_t> counters;
  std::set<std::string> seen;
  int32_t named = 0;
  for (int side : {1, 2}) {
    // The top begins with the first layer as a fallback and the bottom with none. The loop then
    // takes a trace layer on the wanted surface, the last one if there are several.
    auto layer = side == 1 ? cb->Layers()->Item(1) : nullptr;
    for (const auto& l : *cb->Layers())
      if (l->LayerType() == qsb::qviLayerTypes::qvLTTrace &&
          static_cast<int>(l->Surface()) == side)
        layer = l;
    ASSERT_NE(layer, nullptr) << side;
    ASSERT_GT(layer->PadsCount(), 0);
    for (int32_t pad = 1; pad <= layer->PadsCount(); ++pad) {
      const int32_t kind = static_cast<int32_t>(layer->QVPadType(pad));
      // Starts at 0 for each pad, because a class already set would be kept by the naming call.
      int32_t padClass = 0;
      const std::string name = gfGetTestPadName(cb, kind, layer->PadX(pad), layer->PadY(pad), side,
                                                counters[kind], padClass);
      ASSERT_FALSE(name.empty());
      ++named;
      auto part = partPins.find(name);
      // A name that belongs to a part is allowed just for one-pin parts and may come up more than
      // once, so it is left out of the check for repeats.
      if (part != partPins.end()) {
        EXPECT_EQ(part->second, 1) << name << " is a part of more pins";
        continue;  // a one-pin part gives each of its pads its name
      }
      EXPECT_TRUE(seen.insert(name).second) << name << " repeated";
    }
  }
  // Keeps the test from passing on a board where hardly any pads were read.
  EXPECT_GT(named, 500);
}

// ---- Instances and extents ----

TEST_F(BoardOperationsTest, InstanceLabelsAndLookUps) {
  // The three boards cover the two sources of a label: the instance name when there is one,
  // otherwise the number. A null board gives an empty label.
  auto second = product->CircuitBoards().Add("Second");
  second->SetInstanceName("");
  second->psSetInstance(3);
  auto third = product->CircuitBoards().Add("Third");
  third->psSetInstance(4);
  third->SetInstanceName("Left");
  board->psSetInstance(1);
  struct Case {
    const qsb::CircuitBoard* board;
    const char* label;
  };
  for (const Case& c : {Case{third.get(), "Left"}, Case{second.get(), "3"}, Case{nullptr, ""}})
    EXPECT_EQ(gfGetCBInstanceLabel(c.board), c.label);
  struct Find {
    int32_t instance;
    std::shared_ptr<qsb::CircuitBoard> expected;
  };
  // The look-up takes no board or product, so it depends on the current product set in SetUp(). An
  // instance number that no board has gives null.
  for (const Find& f : {Find{1, board}, Find{3, second}, Find{4, third}, Find{9, nullptr}})
    EXPECT_EQ(gfGetCBByInstance(f.instance), f.expected) << f.instance;
}

TEST_F(BoardOperationsTest, ExtentsFromOutlinePolygonLayerOrBoard) {
  board->psSetExtents(-1, -2, 11, 12);
  // Neither an outline polygon of more than 3 vertices nor an outline layer: the board's own.
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  gsGetCBExtents(board.get(), minX, minY, maxX, maxY);
  // Compared with the board's own getters, so the test asks for agreement with the board and not
  // for particular numbers.
  EXPECT_EQ(std::vector<float>({minX, minY, maxX, maxY}),
            std::vector<float>({board->MinX(), board->MinY(), board->MaxX(), board->MaxY()}));
  EXPECT_GT(maxX, minX);

  auto outline = board->Layers()->Add("Outline", qsb::qviLayerTypes::qvLTOutline, "");
  outline->psAddLine(0, 0, 8, 0, 0.01f, 0);
  outline->psAddLine(8, 0, 8, 6, 0.01f, 0);
  // The extents have to be worked out after the lines are added, as they are compared through
  // MinX() and MaxX() below.
  outline->psUpdateLayerExtents();
  auto polygon = gfGetCBOutlinePolyGon(board.get());
  ASSERT_NE(polygon, nullptr);
  while (polygon->VertexCount() > 0) polygon->VertexDelete(polygon->VertexCount());
  // The polygon was emptied first, so its vertices are exactly those added here. It gets three,
  // running from (1,1) to (5,1) and back.
  polygon->VertexAdd(1, VT::qvPGDStartAt, 1, 1);
  polygon->VertexAdd(2, VT::qvPGDLINETO, 5, 1);
  polygon->VertexAdd(3, VT::qvPGDLINETO, 1, 1);
  polygon->SetClosed(true);
  // Reset so that values from the call before cannot satisfy the checks.
  minX = minY = maxX = maxY = 0;
  gsGetCBExtents(board.get(), minX, minY, maxX, maxY);
  EXPECT_NEAR(minX, outline->MinX(), 1e-6) << "3 vertices: the outline layer";
  EXPECT_NEAR(maxX, outline->MaxX(), 1e-6);
  // The polygon reaches just X = 5 and the layer's lines reach 8, so a maximum above 7.9 shows
  // that the layer was used.
  EXPECT_GT(maxX, 7.9f);

  // With five vertices the polygon passes the limit of 3 and takes precedence over the layer: X
  // from 1 to 5 and Y from 1 to 4.
  polygon->VertexAdd(4, VT::qvPGDLINETO, 3, 4);
  polygon->VertexAdd(5, VT::qvPGDLINETO, 1, 1);
  polygon->SetClosed(true);
  ASSERT_GT(polygon->VertexCount(), 3);
  gsGetCBExtents(board.get(), minX, minY, maxX, maxY);
  EXPECT_EQ(std::vector<float>({minX, minY, maxX, maxY}), std::vector<float>({1, 1, 5, 4}));

  for (int v = 1; v <= polygon->VertexCount(); ++v) polygon->SetVertexSelect(v, true);
  gsUnselectCBOutlines(product.get());
  for (int v = 1; v <= polygon->VertexCount(); ++v) EXPECT_FALSE(polygon->VertexSelect(v));
  // A null board must leave the arguments alone, so one variable can stand for all four.
  float untouched = 7;
  gsGetCBExtents(nullptr, untouched, untouched, untouched, untouched);
  EXPECT_EQ(untouched, 7);
}

// ---- The probe counts list ----

TEST(ProbeCountsListTest, ColumnsRowsColoursAndValues) {
  platform::ListView list;
  gsInitProbeCountsList(list);
  ASSERT_EQ(list.Columns().size(), 3u);
  EXPECT_EQ(list.Columns()[0].caption, "Type");
  EXPECT_EQ(list.Columns()[1].caption, "Count");
  EXPECT_EQ(list.Columns()[2].caption, "%");
  // Columns are found by key, and the keys are not all equal to the captions: the third is
  // "Percent" under the caption "%".
  const std::vector<std::string> columnKeys = {"Type", "Count", "Percent"};
  for (std::size_t i = 0; i < columnKeys.size(); ++i) {
    EXPECT_EQ(list.Columns()[i].key, columnKeys[i]);
    EXPECT_EQ(list.ColumnIndex(columnKeys[i]), static_cast<int32_t>(i));
  }
  EXPECT_EQ(list.ColumnIndex("%"), -1) << "a caption is no key";
  ASSERT_EQ(list.Count(), 20u);
  // The order matters as much as the texts, since filling assigns the values by row position.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Included", "Total Nets"}, {"Probed", "Probed Nets"}, {"Unprobed", "Unprobed Nets"},
      {"TotalProbes", "Total Probes"}, {"TopProbes", "Top Probes"}, {"BottomProbes", "Bottom Probes"},
      {"100Mil", "100 Mil Probes"}, {"75Mil", "75 Mil Probes"}, {"50Mil", "50 Mil Probes"},
      {"39Mil", "39 Mil Probes"}, {"TopSpring", "Top Spring Force"}, {"BottomSpring", "Bottom Spring Force"},
      {"TopMax", "Top Max Force/Sq In"}, {"BottomMax", "Bottom Max Force/Sq In"}, {"Pads", "Probed Pads"},
      {"Vias", "Probed Vias"}, {"Legs", "Probed Legs"}, {"Beads", "Probed Beads"},
      {"Standard", "Standard Force Springs"}, {"Lo", "Lo Force Springs"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(list.At(i).key, rows[i].first);
    EXPECT_EQ(list.At(i).text, rows[i].second);
    // The second and third rows, probed and unprobed nets, have colours of their own; the others
    // use the default.
    const int32_t colour = i == 1 ? 0x00FF00 : i == 2 ? 0x0000FF : platform::kDefaultTextColor;
    EXPECT_EQ(list.At(i).color, colour) << rows[i].first;
  }

  // Twenty values, then ten: rows 11 to 20 keep the first fill.
  std::vector<std::string> counts(21), percents(21);
  for (int i = 1; i <= 20; ++i) counts[i] = std::to_string(i * 10), percents[i] = std::to_string(i) + "%";
  list.SetToolTip("Included", "kept tip");
  // An empty title gives the first row the text "All Nets"; a given one, such as "Tester Nets"
  // below, is shown as it is.
  gsFillProbeCountsList(list, "", counts, percents);
  EXPECT_EQ(list.At(0).text, "All Nets");
  EXPECT_EQ(list.At(0).toolTip, "All Nets");  // text and tool tip alike, never an earlier tip
  EXPECT_EQ(list.At(0).Column(1), "10");
  EXPECT_EQ(list.At(0).Column(2), "") << "the first row shows no percentage";
  EXPECT_EQ(list.At(19).Column(1), "200");
  EXPECT_EQ(list.At(19).Column(2), "20%");
  std::vector<std::string> ten(11), tenPercents(11);
  for (int i = 1; i <= 10; ++i) ten[i] = "n" + std::to_string(i), tenPercents[i] = "p" + std::to_string(i);
  gsFillProbeCountsList(list, "Tester Nets", ten, tenPercents);
  EXPECT_EQ(list.At(0).text, "Tester Nets");
  EXPECT_EQ(list.At(0).toolTip, "Tester Nets");
  EXPECT_EQ(list.At(1).Column(1), "n2");
  EXPECT_EQ(list.At(9).Column(2), "p10");
  // The eleventh row still shows 11 * 10 = 110 from the first fill, because the second one ended
  // at row ten.
  EXPECT_EQ(list.At(10).Column(1), "110");
  EXPECT_EQ(list.At(19).Column(2), "20%");
  EXPECT_EQ(list.At(1).color, 0x00FF00) << "colours stay whatever the values";
}

}  // namespace
}  // namespace qx::test
