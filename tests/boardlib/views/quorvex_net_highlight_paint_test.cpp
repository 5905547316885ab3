// The board view's paint and the layers' highlight passes it asks for.
#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/rendering/render_state.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/views/board_view_fixture.h"

namespace qsb::test {
namespace {

constexpr int32_t kDrillOutline = 0x8F8F8F;  // the drill pen's outline on the screen

class QuorvexNetHighlightPaintTest : public BoardViewTest {
 protected:
  void SetUp() override {
    BoardViewTest::SetUp();
    view->Resize(12000, 9000);
    board->psSetReady(true);  // as after its compile
    view->SetCurrentCircuitBoard(board);
  }
  // Circles drawn at (x, y) in the colour, over one repaint of the view.
  int CirclesAt(float x, float y, int32_t colour) {
    auto& picture = static_cast<platform::RecordingSurface&>(view->Picture());
    picture.ClearCalls();
    view->Redraw();
    int n = 0;
    for (const auto& c : picture.Calls())
      n += c.kind == platform::DrawKind::Circle && c.color == colour && c.args.size() >= 2 &&
           std::abs(c.args[0] - x) < 1e-4 && std::abs(c.args[1] - y) < 1e-4;
    return n;
  }
};

// The repaint after the composite nets changed runs the highlight passes of every layer that can
// carry one, also of a layer whose own list was not built; the next repaint does not.
TEST_F(QuorvexNetHighlightPaintTest, TheRepaintAfterANetChangeRunsTheHighlightOnEveryTraceLayer) {
  top->SetLoaded(true);
  auto bottom = board->Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "Bottom");
  bottom->SetViewTop(true);  // not loaded: its highlight list is never built
  board->Nets()->SetView(qviNetsView::qvNetsHighlightNetAllLayers);
  auto drills = board->DrillCollection();
  auto through = drills->Add("", "");
  through->SetHoleType(qviGCHoleType::qvHTElectrical);
  through->pfAddDrillPoint(1.6f, 2.0f, 0.04f, true, net->ID(), 0);
  // The drill pen outlines the net's drill; highlight passes draw it again.
  const int before = CirclesAt(1.6f, 2.0f, kDrillOutline);
  board->Nets()->SetCurrent(qviWhichNet::qvNet1, net);
  ASSERT_TRUE(top->pfNet1HighlightBuilt());
  ASSERT_FALSE(bottom->pfNet1HighlightBuilt());
  const int changed = CirclesAt(1.6f, 2.0f, kDrillOutline);
  EXPECT_FALSE(RenderingState().highlightRedraw);
  const int settled = CirclesAt(1.6f, 2.0f, kDrillOutline);
  EXPECT_GT(settled, before);  // the top layer's highlight
  EXPECT_GT(changed, settled);  // and the bottom layer's, once
}

}  // namespace
}  // namespace qsb::test
