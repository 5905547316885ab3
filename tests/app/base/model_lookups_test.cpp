// Test-point set look-ups, the net probe cursor, the layer, drill, net, part and drawing
// look-ups, and the captions and product parameters, on boards built here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx {
namespace {

using qsb::qviLayerTypes;
using qsb::qviSides;

class ModelLookupsTest : public test::OneBoardTest {};

// ---- Test-point sets ----

TEST_F(ModelLookupsTest, MainSetFoundOrMade) {
  // The two look-ups differ in what they do when the key is missing, so each case is tried with no
  // sets, with several and with a single one.
  auto fixtures = board->Fixtures();
  // No set at all: both make "MFK|"; only the second draws all points of the side.
  auto made = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Key(), "MFK|");
  EXPECT_EQ(made->View(), qsb::Fixture().View());  // as made: not set
  // Taken out again so that the second look-up also starts from a board without sets.
  fixtures->Remove("MFK|");
  auto added = gfGetOrAddFixture(board.get(), "MFK|");
  EXPECT_EQ(added->View(), qsb::qviTestPointsView::qvTPDrawAllOnSide);
  fixtures->Remove("MFK|");

  // Two sets under other keys.
  auto alt = fixtures->Add("ALTF|1", "ALTF|1");
  fixtures->Add("XFRF|", "XFRF|");
  // With sets present but no main one, asking for the main key gives alt, the first set added,
  // under its own key. The returned key can therefore differ from the one asked for, and no set is
  // added.
  EXPECT_EQ(gfGetFixture(board.get(), "MFK|"), alt);
  EXPECT_EQ(fixtures->Count(), 2);
  // gfGetOrAddFixture does not settle for either of two other sets; it adds a main one.
  auto main = gfGetOrAddFixture(board.get(), "MFK|");
  EXPECT_EQ(main->Key(), "MFK|");
  EXPECT_EQ(fixtures->Count(), 3);
  // Another key: found or nothing, never added by gfGetFixture.
  EXPECT_FALSE(gfGetFixture(board.get(), "DTF|"));
  EXPECT_EQ(fixtures->Count(), 3);
  EXPECT_EQ(gfGetOrAddFixture(board.get(), "DTF|")->Key(), "DTF|");
  EXPECT_FALSE(gfGetFixture(nullptr, "MFK|"));
  EXPECT_FALSE(gfGetOrAddFixture(nullptr, "MFK|"));

  // A board whose only set has another key: gfGetOrAddFixture takes it.
  auto second = product->CircuitBoards().Add("Second");
  auto only = second->Fixtures()->Add("FPFK|", "FPFK|");
  // A single set is taken whatever its key, so nothing is added here. Code that needs the main key
  // has to check the key of the result.
  EXPECT_EQ(gfGetOrAddFixture(second.get(), "MFK|"), only);
}

TEST_F(ModelLookupsTest, ListModesAndListTexts) {
  auto main = board->Fixtures()->Add("MFK|", "MFK|");
  auto alt = board->Fixtures()->Add("ALTF|2", "ALTF|2");
  auto second = product->CircuitBoards().Add("Second");
  auto lone = second->Fixtures()->Add("FPFK|", "FPFK|");
  const auto byName = qsb::qviListTestPoints::qvLTPByName;
  // The key chooses one set on each board by the same rule as gfGetOrAddFixture, which is why lone
  // changes although its key differs.
  gsSetFixturesTPListMode(system.get(), 1, "MFK|");
  EXPECT_EQ(main->TestPointsListMode(), byName);
  EXPECT_NE(alt->TestPointsListMode(), byName);
  EXPECT_EQ(lone->TestPointsListMode(), byName);  // the only set of its board
  // The mode is also kept program-wide, where gfGetTPListText reads it.
  EXPECT_EQ(Program().tables.gnProbeListView, 1);
  // An empty key means each set of each board.
  gsSetFixturesTPListMode(system.get(), 4, "");
  for (const auto& f : {main, alt, lone})
    EXPECT_EQ(f->TestPointsListMode(), qsb::qviListTestPoints::qvLTPByPartNumber);
  // Touches the ALTF set only and leaves the program-wide mode at 4, so the mode of a set and the
  // program's can differ afterwards.
  gsSetAltFixturesTPListMode(system.get(), 3);
  EXPECT_EQ(alt->TestPointsListMode(), qsb::qviListTestPoints::qvLTPByIndex);
  EXPECT_EQ(main->TestPointsListMode(), qsb::qviListTestPoints::qvLTPByPartNumber);
  EXPECT_EQ(Program().tables.gnProbeListView, 4);

  const int32_t p = main->TPAddWithNet(17, "TP17", 1, 1, qviSides::qvTop, 0.04f, 3);
  main->SetTPPartNumber(p, "PN-5");
  const std::pair<int32_t, std::string> modes[] = {{0, "17"},   {1, "TP17"}, {2, ""}, {3, std::to_string(p)},
                                                   {4, "PN-5"}, {5, ""},     {9, ""}};
  // The modes give, in order, the point's number, its name, nothing for this point, its index and
  // its part number. Modes 5 and 9 give empty text.
  for (const auto& [mode, text] : modes) {
    Program().tables.gnProbeListView = mode;
    // The mode is not an argument: the function reads it from the program's tables, so it has to
    // be set before the call.
    EXPECT_EQ(gfGetTPListText(main.get(), p), text) << mode;
  }
  EXPECT_EQ(gfGetTPListText(nullptr, 1), "");
}

TEST_F(ModelLookupsTest, TestPointListsByFamilyAndSide) {
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  // Filled with old values to show that the list is replaced and not added to.
  std::vector<int32_t> list{9, 9, 9};
  EXPECT_EQ(gfGetFixtureTPList(set.get(), 0, 1, list), 0);
  // An empty result is a list holding a single 0, not an empty list. Callers have to go by the
  // returned count.
  EXPECT_EQ(list, std::vector<int32_t>{0});
  const struct {
    qviSides side;
    int16_t family;
  } points[] = {{qviSides::qvTop, 1}, {qviSides::qvBottom, 1}, {qviSides::qvTop, 2}, {qviSides::qvTop, 1}};
  for (size_t i = 0; i < 4; ++i) {
    const int32_t p = set->TPAddWithNet(static_cast<int32_t>(i + 1), "T", static_cast<float>(i), 0,
                                        points[i].side, 0.04f, 3);
    // Point indexes begin at 1, so the rows of the table above become points 1 to 4.
    set->SetTPFamily(p, points[i].family);
  }
  const struct {
    int16_t family;
    int32_t side;
    std::vector<int32_t> expected;
  } cases[] = {{0, 1, {1, 3, 4}}, {1, 1, {1, 4}}, {1, 3, {1, 2, 4}}, {0, 4, {1, 2, 3, 4}}, {2, 2, {0}}};
  // Family 0 takes any family, and sides 3 and 4 take both sides. Family 1 on side 3 gives 1, 2
  // and 4, since point 3 is of family 2; family 2 on side 2 gives nothing, as that point is on the
  // top.
  for (const auto& c : cases) {
    const int32_t n = gfGetFixtureTPList(set.get(), c.family, c.side, list);
    EXPECT_EQ(list, c.expected) << c.family << " " << c.side;
    // The count cannot be taken from the list's size, which is 1 even when nothing was found.
    EXPECT_EQ(n, c.expected == std::vector<int32_t>{0} ? 0 : static_cast<int32_t>(c.expected.size()));
  }
  EXPECT_EQ(gfGetFixtureTPList(nullptr, 0, 4, list), 0);
  EXPECT_EQ(list, std::vector<int32_t>{0});
}

// The caller holds the cursor: index is passed by reference and carries the place from one call to
// the next, so it must not be shared between two searches.
TEST_F(ModelLookupsTest, NetProbeCursorSequence) {
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(1, "A", 1, 0, qviSides::qvTop, 0.04f, 5);
  set->TPAddWithNet(2, "B", 2, 0, qviSides::qvTop, 0.04f, 5);
  const int32_t c = set->TPAddWithNet(3, "C", 3, 0, qviSides::qvTop, 0.04f, 5);
  set->TPAddWithNet(4, "D", 4, 0, qviSides::qvTop, 0.04f, 6);
  int32_t side = 1, index = 0;
  float x = 0, y = 0;
  std::string name;
  // Turns one step into its point's name, or "-" when the function says there is none.
  auto next = [&](int32_t net) {
    return gfGetNextNetProbe(set.get(), net, side, x, y, name, index) ? name : std::string("-");
  };
  EXPECT_EQ(next(5), "A");
  EXPECT_EQ(next(5), "B");
  EXPECT_EQ(next(5), "C");
  // C was the last point of the net, and the next call goes straight back to A without reporting
  // an end. A loop that waits for false would not stop here.
  EXPECT_EQ(next(5), "A");
  EXPECT_EQ(x, 1);
  // Another net starts at its first point.
  EXPECT_EQ(next(6), "D");
  // Asking for net 6 in between lost the place in net 5, so it starts at A again and not after the
  // last point given.
  EXPECT_EQ(next(5), "A");
  EXPECT_EQ(next(5), "B");
  // With the third on the other side: first, second, none, first.
  set->SetTPSide(c, qviSides::qvBottom);
  EXPECT_EQ(next(6), "D");
  EXPECT_EQ(next(5), "A");
  EXPECT_EQ(next(5), "B");
  // C, the last point of net 5, is now on the other side. The search past B finds no match and
  // reports that once, and the call after it starts over.
  EXPECT_EQ(next(5), "-");
  EXPECT_EQ(next(5), "A");
  // Any side (4) takes every point of the net; a net without points is false.
  side = 4;
  // A was given just before, yet it comes again: after the change of side the search begins at the
  // first point.
  EXPECT_EQ(next(5), "A");
  EXPECT_EQ(next(5), "B");
  EXPECT_EQ(next(5), "C");
  EXPECT_EQ(next(99), "-");
  EXPECT_FALSE(gfGetNextNetProbe(nullptr, 5, side, x, y, name, index));
}

TEST_F(ModelLookupsTest, NetTestsByKeyAndTester) {
  auto net = board->Nets()->Add("VCC", 12);
  auto test = std::make_shared<qsb::NetTest>();
  // The key is made of the tester's key, "NPA|" and the net's ID: T1 and net 12 give "T1NPA|12".
  net->Tests().Add(test, "T1NPA|12");
  EXPECT_EQ(gfGetNetTest(net.get(), "T1NPA|12"), test);
  EXPECT_FALSE(gfGetNetTest(net.get(), "nope"));
  // The test is there, but no tester is current yet, so the key built for the look-up does not
  // match.
  EXPECT_FALSE(gfGetNPANetTest(net.get()));
  Program().tables.currentTesterKey = "T1";
  EXPECT_EQ(gfGetNPANetTest(net.get()), test);
  EXPECT_FALSE(gfGetNPANetTest(nullptr));
}

// ---- Layers, drills, nets, parts ----

TEST_F(ModelLookupsTest, LayerLookups) {
  auto layers = board->Layers();
  std::string key = "SilkTop";
  auto silk = layers->Add("SilkTop", qviLayerTypes::qvLTSilkScreen, "Top", &key);
  key = "Outline";
  auto outline = layers->Add("Outline", qviLayerTypes::qvLTOutline, "", &key);
  key = "TraceTop";
  auto top = layers->Add("TraceTop", qviLayerTypes::qvLTTrace, "Top", &key);
  key = "TraceBottom";
  auto bottom = layers->Add("TraceBottom", qviLayerTypes::qvLTTrace, "Bottom", &key);
  key = "PasteBottom";
  auto paste = layers->Add("PasteBottom", qviLayerTypes::qvLTPasteMask, "Bottom", &key);
  EXPECT_EQ(gfGetTopLayer(board.get()), top);
  EXPECT_EQ(gfGetBottomLayer(board.get()), bottom);
  EXPECT_EQ(gfGetSideLayer(board.get(), 3), top);
  // Side 3 falls to the top layer, and side 2 names the bottom.
  EXPECT_EQ(gfGetSideLayer(board.get(), 2), bottom);
  // With type 8 the surface text does not matter: the outline layer has none, yet it is found
  // under "nothing".
  EXPECT_EQ(gfFindLayer(board.get(), "nothing", 8), outline);
  // Silk and outline were added earlier, so getting the top trace layer shows that type 0 passes
  // over them. Empty text does not narrow the search.
  EXPECT_EQ(gfFindLayer(board.get(), "", 0), top);
  // The surface is compared without regard to case, so "top" finds "Top".
  EXPECT_EQ(gfFindLayer(board.get(), "top", 4), silk);
  EXPECT_FALSE(gfFindLayer(board.get(), "Mid", 0));
  EXPECT_EQ(gfFindLayerBySurface(board.get(), 2, 0), bottom);
  EXPECT_EQ(gfGetPasteMaskLayer(board.get(), 2), paste);
  // The only paste layer is on the bottom, and no layer of another side or type stands in for it.
  EXPECT_FALSE(gfGetPasteMaskLayer(board.get(), 1));
  EXPECT_FALSE(gfGetTopLayer(nullptr));
}

TEST_F(ModelLookupsTest, DrillLookups) {
  auto layers = board->Layers();
  std::string key = "Top";
  layers->Add("Top", qviLayerTypes::qvLTTrace, "Top", &key);
  key = "Inner";
  layers->Add("Inner", qviLayerTypes::qvLTTrace, "Mid1", &key);
  // The blind drill below depends on this layer being internal, so it is asserted before it is
  // used.
  ASSERT_EQ(layers->Item(std::string_view("Inner"))->Surface(), qviSides::qvInternal);
  auto drills = board->DrillCollection();
  auto tooling = drills->Add("", "T");
  tooling->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  auto through = drills->Add("", "TH");
  through->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  through->SetFromLayer("Top");
  through->SetToLayer("Bottom");
  auto blind = drills->Add("", "BL");
  blind->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  blind->SetFromLayer("Top");
  blind->SetToLayer("Inner");
  // Empty layer names do not narrow the search. The tooling drill was added first, so passing over
  // it shows that the hole type is compared.
  EXPECT_EQ(gfFindDrill(*board, 2, "", ""), through);
  EXPECT_EQ(gfFindDrill(*board, 2, "Top", "Inner"), blind);
  EXPECT_FALSE(gfFindDrill(*board, 2, "top", ""));  // case-sensitive
  EXPECT_EQ(gfFindDrill(*board, 3, "", ""), tooling);
  // This board has no layer named "Bottom"; an end on a missing layer does not count as internal.
  EXPECT_FALSE(gfIsDrillOnInternalLayer(*board, *through));
  EXPECT_TRUE(gfIsDrillOnInternalLayer(*board, *blind));

  float x = -1, y = -1;
  // Without holes there is no centre: the result is false and x keeps its old value.
  EXPECT_FALSE(gfGetDrillCenter(*tooling, x, y));
  EXPECT_EQ(x, -1);
  tooling->DrillAdd(2, 3, 0.1f, false);
  EXPECT_TRUE(gfGetDrillCenter(*tooling, x, y));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);
  tooling->DrillAdd(4, -1, 0.1f, false);
  // The holes at (2, 3) and (4, -1) give x = (2 + 4) / 2 = 3 and y = (3 - 1) / 2 = 1.
  EXPECT_TRUE(gfGetDrillCenter(*tooling, x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 1);
}

TEST_F(ModelLookupsTest, NetAndPartLookups) {
  auto nets = board->Nets();
  nets->Add("GND", 4);
  nets->Add("BIG", 8388607);
  nets->Add("VCC", 9);
  EXPECT_EQ(gfGetNetNameByID(nets.get(), 9), "VCC");
  EXPECT_EQ(gfGetNetNameByID(nets.get(), 77), "");
  EXPECT_EQ(gfGetNetNameByID(nullptr, 9), "");
  // The net with ID 8388607 is left out of the maximum, so the answer is 9. Including it would
  // push new IDs built on the maximum past that value.
  EXPECT_EQ(gfGetMaxNetID(board.get()), 9);
  EXPECT_EQ(gfGetMaxNetID(nullptr), 0);
  auto parts = board->Parts();
  auto u1 = parts->Add("U1-A");
  auto u12 = parts->Add("U12");
  EXPECT_EQ(gfGetPartByID(parts.get(), u12->ID()), u12);
  EXPECT_FALSE(gfGetPartByID(parts.get(), 999));
  // Being on the net is not enough to matter here: the part is not selected, so the answer is
  // false.
  EXPECT_FALSE(gfIsSelectedPartOnNet(*board, 9, u12->ID()));  // not selected

  const struct {
    const char* text;
    bool ok;
    const char* head;
    const char* tail;
  } splits[] = {
      {"Pad:U1-A-12,Top", true, "U1-A", "12"}, {"U1-5", false, "h", "t"}, {"Net:U7", true, "", "U7"},
      {"Pad: U3 - 4 ", true, "U3", "4"},       {"Pad:", true, "", "t"},   {"P:A- B-C", true, "A- B", "C"}};
  // The text after the colon and before the comma is cut at its last dash: "Pad:U1-A-12,Top" gives
  // "U1-A" and "12". Without a dash the whole goes to the tail, as for "Net:U7". Spaces are
  // trimmed at the ends of each half but kept inside, as in "A- B".
  for (const auto& s : splits) {
    // Set anew for each row to show what is left alone: text without a colon changes neither, and
    // "Pad:" empties the head but keeps the tail.
    std::string head = "h", tail = "t";
    EXPECT_EQ(gfSplitDescAtLastDash(s.text, head, tail), s.ok) << s.text;
    EXPECT_EQ(head, s.head) << s.text;
    EXPECT_EQ(tail, s.tail) << s.text;
  }
  EXPECT_EQ(gfGetPartFromPinText("Pad:U1-A-12,Top", *board), u1);
  // Pin text needs its prefix and colon; reference text, checked next, is accepted with or without
  // them.
  EXPECT_FALSE(gfGetPartFromPinText("U1-A-12", *board));
  EXPECT_EQ(gfGetPartFromRefText(*board, "U12-3"), u12);
  EXPECT_EQ(gfGetPartFromRefText(*board, "Pin: U12-3,x"), u12);
  EXPECT_FALSE(gfGetPartFromRefText(*board, "Pin: ,x"));
}

TEST_F(ModelLookupsTest, DrawingElementsPlatesAndTagOrder) {
  auto drawing = board->DrawingObjects()->Add("D1");
  EXPECT_EQ(gfGetDrawingObject("D1", board.get()), drawing);
  EXPECT_FALSE(gfGetDrawingObject("D2", board.get()));
  // The cast types the null pointer as a board, so the call means the same function as the two
  // above it.
  EXPECT_FALSE(gfGetDrawingObject("D1", static_cast<qsb::CircuitBoard*>(nullptr)));
  const char* tags[] = {"30:c", "10", "x", "", "20.5:b", "-4"};
  for (const char* tag : tags) {
    const int32_t e = drawing->ElementAdd(qsb::qviDrawingShapes::qvDSLine, 0, 0, 1, 1);
    drawing->SetElementTag(e, tag);
    // Element 2 is the only one with ID -7; the others share ID 1, so the tag has to tell them
    // apart.
    drawing->SetElementID(e, e == 2 ? -7 : 1);
  }
  EXPECT_EQ(gfFindDrawingElement(drawing.get(), 1, ""), 1);
  // The second text is compared with the part of the tag after the colon, ignoring case: "B" finds
  // "20.5:b", element 5.
  EXPECT_EQ(gfFindDrawingElement(drawing.get(), 1, "B"), 5);
  EXPECT_EQ(gfFindDrawingElement(drawing.get(), -7, ""), 2);
  // Elements count from 1, so 0 is free to mean not found.
  EXPECT_EQ(gfFindDrawingElement(drawing.get(), 5, ""), 0);
  EXPECT_EQ(gfFindDrawingElement(nullptr, 1, ""), 0);

  // Numbers 0 (index 0), 30, 10, 0, 0, 20 (20.5 to even), -4.
  ElementTagOrder order;
  gsGetElementTagOrder(drawing.get(), order);
  // Sorted upwards: -4 is at 6, the zeros at 0, 3 and 4 stay in index order, then 10 at 2, 20 at 5
  // and 30 at 1.
  EXPECT_EQ(order.order, (std::vector<int32_t>{6, 0, 3, 4, 2, 5, 1}));
  // An entry that sorting could not produce, so a rebuild would be noticed.
  order.order[1] = 99;  // built for this drawing: kept
  gsGetElementTagOrder(drawing.get(), order);
  EXPECT_EQ(order.order[1], 99);
  // Another drawing of as many elements gets its own order.
  auto other = board->DrawingObjects()->Add("D2");
  for (int i = 0; i < 6; ++i)
    other->SetElementTag(other->ElementAdd(qsb::qviDrawingShapes::qvDSLine, 0, 0, 1, 1),
                         std::to_string(6 - i));
  gsGetElementTagOrder(other.get(), order);
  // The element count is the same as before, so size alone cannot decide whether the kept order
  // still fits. The tags run from 6 down to 1, which reverses the elements.
  EXPECT_EQ(order.order, (std::vector<int32_t>{0, 6, 5, 4, 3, 2, 1}));
  // The upper bound is the last index, so two entries have bound 1. An empty list does not match
  // -1 and counts as having no bound.
  EXPECT_TRUE(gfArrayUboundIs({1, 2}, 1));
  EXPECT_FALSE(gfArrayUboundIs({}, -1));
}

TEST_F(ModelLookupsTest, PlateDatum) {
  qsb::Plate plate;
  float x = -1, y = -1;
  // Catches the message box, so the test can count the messages and no window opens.
  auto messages = platform::UseScriptedMessages();
  // The last argument chooses whether a missing datum is told to the user; the result is false
  // either way.
  EXPECT_FALSE(gfGetPlateDatum(&plate, x, y, false));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_FALSE(gfGetPlateDatum(&plate, x, y, true));
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "No Datum Set On Plate");
  plate.SetDatum(qsb::qviAxes::qvYAxis, 0.5f);
  EXPECT_TRUE(gfGetPlateDatum(&plate, x, y, true));
  // Only the Y axis was set. One axis is enough for a datum, and the other reads as 0.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0.5f);
  EXPECT_FALSE(gfGetPlateDatum(nullptr, x, y, true));

  x = y = -1;
  EXPECT_FALSE(gfFindPlateDatumMarker(plate, x, y));
  auto marks = plate.DrawingObjects().Add("M");
  const int32_t e = marks->ElementAdd(qsb::qviDrawingShapes::qvDSLine, 0, 0, 1, 1);
  // A drawing with a line is not enough: the marker is known by its element ID.
  EXPECT_FALSE(gfFindPlateDatumMarker(plate, x, y));
  const int32_t datum = marks->ElementAdd(qsb::qviDrawingShapes::qvDSLine, 2.5f, 3.5f, 1, 1);
  // The ID -7 makes this line the datum marker, and its first point, 2.5 and 3.5, is the position
  // given back.
  marks->SetElementID(datum, -7);
  (void)e;
  EXPECT_TRUE(gfFindPlateDatumMarker(plate, x, y));
  EXPECT_EQ(x, 2.5f);
  EXPECT_EQ(y, 3.5f);
}

// ---- Captions and product parameters ----

TEST_F(ModelLookupsTest, BoardCaptionsAndProductKinds) {
  board->SetInstanceName("");
  board->psSetInstance(3);
  // The bracket holds the instance number while the instance name is empty, and the name once
  // there is one.
  EXPECT_EQ(gfGetCircuitBoardCaption(board.get(), false), "Main(3)");
  board->SetInstanceName("Left");
  EXPECT_EQ(gfGetCircuitBoardCaption(board.get(), false), "Main(Left)");
  auto revision = system->Products().Add("B", "RVK1|");
  auto revBoard = revision->CircuitBoards().Add("Main");
  revBoard->psSetInstance(1);
  // For a product with a revision key the product's name is added as the revision; true as the
  // second argument leaves it off.
  EXPECT_EQ(gfGetCircuitBoardCaption(revBoard.get(), false), "Main(1), Rev: B");
  EXPECT_EQ(gfGetCircuitBoardCaption(revBoard.get(), true), "Main(1)");
  EXPECT_EQ(gfGetCircuitBoardCaption(nullptr, false), "");
  EXPECT_TRUE(gfIsRevisionProduct(revision.get()));
  EXPECT_TRUE(gfIsRevisionOrFixtureProduct(*revision));
  EXPECT_FALSE(gfIsFixtureProduct(*revision));
  EXPECT_FALSE(gfIsRevisionProduct(nullptr));
  auto fixture = system->Products().Add("F", "fx12|");
  // The key is matched without regard to case, so "fx12|" counts as a fixture just as "MyFixture|"
  // does.
  EXPECT_TRUE(gfIsFixtureProduct(*fixture));
  EXPECT_TRUE(gfIsFixtureProduct(*system->Products().Add("G", "MyFixture|")));
  EXPECT_FALSE(gfIsRevisionOrFixtureProduct(*product));
}

TEST_F(ModelLookupsTest, NetAndPartCaptions) {
  auto net = board->Nets()->Add("N", 1);
  // An empty family or level is written as None, so each half of the caption stays in its place.
  EXPECT_EQ(gfGetNetFamilyCaption(*net), "Family: None, Level: None");
  net->SetFamilyRef("CMOS");
  EXPECT_EQ(gfGetNetFamilyCaption(*net), "Family: CMOS, Level: None");
  EXPECT_EQ(gfGetNetPowerCaption(*net), "Power: None");

  auto part = board->Parts()->Add("R1");
  const struct {
    const char* type;
    const char* value;
    const char* tolerance;
    const char* rating;
    const char* caption;
  } cases[] = {{"OTHER", "0", "5%", "", ""},   {"OTHER", "abc", "", "", ""},
               {"OTHER", "10", "0", "", "10"}, {"OTHER", "10", "5%", "1W", "10, 5%"},
               {"LOGIC", "10", "5%", "", ""},  {"RES", "10K", "5%", "1W", "10K, 5%, 1W"},
               {"RES", "", "5%", "", ", 5%"},  {"CAP", "", "", "", ""}};
  // For OTHER, a value of 0 or one that is no number hides the whole caption, a tolerance of "0"
  // is left out and the rating is not shown. RES joins all three and takes "10K" as it is; without
  // a value the comma before the tolerance stays, giving ", 5%". LOGIC shows nothing.
  for (const auto& c : cases) {
    part->SetPartType(c.type);
    part->SetValue(c.value);
    part->SetTolerance(c.tolerance);
    part->SetRating(c.rating);
    EXPECT_EQ(gfGetPartValueCaption(part.get()), c.caption) << c.type << " " << c.value;
  }
  EXPECT_EQ(gfGetPartValueCaption(nullptr), "");
}

TEST_F(ModelLookupsTest, FixtureSizeAndKitParameters) {
  EXPECT_EQ(gfGetProductFixtureKit(product.get()), "");
  // The product has no such parameter yet, so setting it adds one, stored as the name, a bar and
  // the value. Parameters count from 1.
  gsSetProductFixtureKit(*product, "K1");
  ASSERT_EQ(product->ParameterCount(), 1);
  EXPECT_EQ(product->Parameters(1), "FixtureKit|K1");
  EXPECT_EQ(gfGetProductFixtureKit(product.get()), "K1");

  auto other = system->Products().Add("Q");
  other->SetParameters(1, "Size");
  other->SetParameters(2, "FixtureSizeOld");
  other->SetParameters(3, "FixtureSize|12x18");
  // The name before the first "|" decides: the old parameter is neither read nor written.
  EXPECT_EQ(gfGetProductFixtureSize(other.get()), "12x18");
  // The existing entry is overwritten in place at index 3, so the order of the parameters does not
  // change.
  gsSetProductFixtureSize(*other, "20x30");
  EXPECT_EQ(other->Parameters(2), "FixtureSizeOld");
  EXPECT_EQ(other->Parameters(3), "FixtureSize|20x30");
  other->SetParameters(4, "fixturekit|A|B");
  // The name is found in spite of its lower case, and the value ends at the second bar, so "A|B"
  // reads as "A".
  EXPECT_EQ(gfGetProductFixtureKit(other.get()), "A");
  EXPECT_EQ(gfGetProductParameterIndex(other.get(), "Size"), 1);
  // This look-up does compare case, unlike the reading of the kit above. 0 means not found.
  EXPECT_EQ(gfGetProductParameterIndex(other.get(), "size"), 0);
  EXPECT_EQ(gfGetProductParameterIndex(nullptr, "Size"), 0);
  EXPECT_EQ(gfGetProductFixtureSize(nullptr), "");
}

}  // namespace
}  // namespace qx
