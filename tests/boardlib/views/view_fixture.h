#pragma once
// A board view on fresh process-wide state, with its events recorded in order.
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/model/view_import.h"
#include "platform/ui/desktop.h"
#include "platform/ui/event_pump.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb::test {

// An event and its numbers as one text: "MouseDown 1 0 0.5 2".
inline std::string Fmt(const char* name, std::initializer_list<double> args) {
  std::string s = name;
  char buf[32];
  for (double a : args) {
    std::snprintf(buf, sizeof buf, " %g", a);
    s += buf;
  }
  return s;
}

// Gives the board a square outline of that side from the origin, so that the board answers
// anywhere inside it, and widens the product to it.
inline void GiveSquareOutline(CircuitBoard& board, Product& product, float side) {
  auto outline = board.Outline();
  outline->psSetShapeType(static_cast<int32_t>(qviClosedShapeType::qvCSRectRound));
  ClosedShapeDesc d;
  d.Kind = qviClosedShapeType::qvCSRectRound;
  d.Size1 = d.Size2 = side;
  outline->psSetDescriptor(d);
  outline->SetOffset(qviAxes::qvXAxis, side / 2);
  outline->SetOffset(qviAxes::qvYAxis, side / 2);
  board.psSetExtents(0, 0, side, side);
  product.pfUpdateProductExtents();
}

class ViewTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    platform::SetDesktop(nullptr);
    gsRegisterViewImport(nullptr);
    view = Quorvex::Create();
    Record(*view);
  }
  void TearDown() override {
    view.reset();
    platform::SetEventPump(nullptr);
    gsRegisterViewImport(nullptr);
    LibraryTest::TearDown();
  }
  // Records the events of a view as short texts ("ScalingView", "Paint", "PaintDone" ...).
  void Record(Quorvex& v) {
    auto& e = v.Events();
    e.ScalingView = [this](float, float, float, float, qviSides) { log.push_back("ScalingView"); };
    e.ScaledView = [this](float, float, float, float, qviSides) { log.push_back("ScaledView"); };
    e.Paint = [this](float, float, float, float, qviSides) { log.push_back("Paint"); };
    e.PaintDone = [this] { log.push_back("PaintDone"); };
    e.LoadProgress = [this](float p) { loads.push_back(p); };
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& s : log) n += s == name;
    return n;
  }
  std::shared_ptr<Quorvex> view;
  std::vector<std::string> log;
  std::vector<float> loads;
};

}  // namespace qsb::test
