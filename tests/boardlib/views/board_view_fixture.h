/*
 * Gives view tests a ready-made board and one text log of all the events listed in SetUp, so that
 * a test can click at known coordinates and compare the log with a list of strings, order
 * included. A click travels from the view to the search on the board, whose own events are logged
 * first, and then to the view's events. The items lie at separate places on an 8 by 8 board, so
 * the coordinates decide what is hit. Classes that extend SetUp must call this one before they use
 * the board.
 */
#pragma once
// A board view over a small board (one product, one board, a top trace layer with pads and a
// trace, two parts, a test point), with the view's and the board's events in one log.
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/boardlib/views/view_fixture.h"

namespace qsb::test {

class BoardViewTest : public ViewTest {
 protected:
  void SetUp() override {
    // Has to come first: everything below works on the view it provides.
    ViewTest::SetUp();
    view->SetKey("Main");
    product = view->System().Products().Add("P");
    board = product->CircuitBoards().Add("B");
    top = board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
    top->SetViewTop(true);
    net = board->Nets()->Add("R1_NET");
    traceNet = board->Nets()->Add("T_NET");
    // The board hands out a code for the round shape, and the pads below refer to it, so it must
    // exist before them.
    round = board->pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    r1 = board->Parts()->Add("R1", qviSides::qvTop, 2.0f, 2.0f, 1.0f, 0.5f);
    r1->PinAdd1("1", 1.6f, 2.0f, qviSides::qvTop, net->ID(), {}, {});
    r1->PinAdd1("2", 2.4f, 2.0f, qviSides::qvTop, net->ID(), {}, {});
    // The pads lie exactly on the two pins and share their net, so a click at (1.6, 2) meets pad,
    // pin, part and net together.
    top->pfAddPad(1.6f, 2.0f, round, net->ID(), 0, 0, 0, "", "", 0, 0);
    top->pfAddPad(2.4f, 2.0f, round, net->ID(), 0, 0, 0, "", "", 0, 0);
    // A trace from (4, 1) to (4, 5) whose middle carries a pad at (4, 3).
    top->AddTrace(4, 1, 4, 5, 0.01f, traceNet->ID());
    top->pfAddPad(4, 3, round, traceNet->ID(), 0, 0, 0, "", "", 0, 0);
    set = board->Fixtures()->Add("Set");
    // Kept well away from the part and the trace, so a click at (6, 6) isn't contested by them.
    set->TPAdd(1, "TP1", 6, 6, qviSides::qvTop, 0.05f);
    // The board's outline: the square from (0, 0) to (8, 8).
    board->Outline()->psSetShapeType(static_cast<int32_t>(qviClosedShapeType::qvCSPolygon));
    auto outline = board->Outline()->pfGetPolyGon();
    // The first corner is repeated at the end to close the square, which makes five vertices for
    // four corners.
    const float corners[][2] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}, {0, 0}};
    // Vertex numbers count from 1. Vertex 1 starts the path at (0, 0), and 2 to 5 draw lines to
    // (0, 8), (8, 8), (8, 0) and back to (0, 0).
    for (int32_t i = 0; i < 5; ++i)
      outline->VertexAdd(i + 1,
                         i == 0 ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO,
                         corners[i][0], corners[i][1]);
    // Set by hand to the bounds of the outline above; change both together.
    board->psSetExtents(0, 0, 8, 8);
    // Marks the product's extents as out of date, since those of its board have just changed.
    product->psSetProductExtentsStale(true);

    auto& e = view->Events();
    // Scoped enum values don't convert to numbers by themselves, and the log formats a list of
    // doubles.
    auto snap = [](qviSnapTo k) { return static_cast<double>(k); };
    e.MouseDownLoc = [this](float x, float y) { log.push_back(Fmt("MouseDownLoc", {x, y})); };
    // Logged as button, shift, x, y and snap kind; the other events with these arguments use the
    // same order.
    e.MouseDown = [this, snap](int32_t b, int32_t s, float x, float y, qviSnapTo k) {
      log.push_back(Fmt("MouseDown", {double(b), double(s), x, y, snap(k)}));
    };
    e.MouseUp = [this, snap](int32_t b, int32_t s, float x, float y, qviSnapTo k) {
      log.push_back(Fmt("MouseUp", {double(b), double(s), x, y, snap(k)}));
    };
    e.MouseUpLoc = [this](float x, float y) { log.push_back(Fmt("MouseUpLoc", {x, y})); };
    e.MouseStartPan = [this] { log.push_back("MouseStartPan"); };
    e.MouseUpOnPanOrZoom = [this] { log.push_back("MouseUpOnPanOrZoom"); };
    e.ClickedOnDone = [this, snap](int32_t b, int32_t s, float x, float y, qviSnapTo k) {
      log.push_back(Fmt("ClickedOnDone", {double(b), double(s), x, y, snap(k)}));
    };
    e.ClickedOnProduct = [this](Product* p) { log.push_back("ClickedOnProduct " + p->Name()); };
    e.ClickedOnCircuitBoard = [this](CircuitBoard* b) {
      log.push_back("ClickedOnCircuitBoard " + b->Name());
    };
    e.ClickedOnPart = [this](Part* p) { log.push_back("ClickedOnPart " + p->Name()); };
    e.ClickedOnNet = [this](Net* n) { log.push_back("ClickedOnNet " + n->Name()); };
    e.ClickedOnPin = [this](int32_t i) { log.push_back(Fmt("ClickedOnPin", {double(i)})); };
    e.ClickedOnFixture = [this](Fixture*) { log.push_back("ClickedOnFixture"); };
    e.ClickedOnTestPoint = [this](int32_t i) { log.push_back(Fmt("ClickedOnTestPoint", {double(i)})); };
    e.DblClickedOnPart = [this](Part* p) { log.push_back("DblClickedOnPart " + p->Name()); };
    // The board's own click events come first, during the search.
    auto& b = board->Events();
    // The "board" prefix keeps these apart from the view's events for the same item: "board part
    // R1" against "ClickedOnPart R1".
    b.ClickedOnPart = [this](Part* p) { log.push_back("board part " + p->Name()); };
    b.ClickedOnNet = [this](Net* n) { log.push_back("board net " + n->Name()); };
    b.ClickedOnPin = [this](int32_t i) { log.push_back(Fmt("board pin", {double(i)})); };
    b.ClickedOnTestPoint = [this](int32_t i) { log.push_back(Fmt("board point", {double(i)})); };
    // Comes last, so that events raised while the board was being built don't appear in a test's
    // log.
    log.clear();
  }
  // A press and a release at one point.
  void Click(int32_t button, int32_t shift, float x, float y) {
    view->PictureMouseDown(button, shift, x, y);
    view->PictureMouseUp(button, shift, x, y);
  }

  // Shared ownership: a test can remove an item from the board and still examine it through these
  // pointers.
  std::shared_ptr<Product> product;
  std::shared_ptr<CircuitBoard> board;
  std::shared_ptr<Layer> top;
  std::shared_ptr<Net> net, traceNet;
  std::shared_ptr<Part> r1;
  std::shared_ptr<Fixture> set;
  int32_t round = 0;
};

using Log = std::vector<std::string>;

}  // namespace qsb::test
