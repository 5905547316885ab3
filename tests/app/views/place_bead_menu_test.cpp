// The bead design page's pop-up on a trace: a bead at the trace point nearest the click, selected
// alone (with Shift the selection kept), arrow 1 on it, the grid's last row; a refused rule or a
// dismissed menu places nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/dft_spacing_table.h"
#include "app/base/rule_tables.h"
#include "app/model/bead_edit.h"
#include "app/views/place_bead_menu.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/layer.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/list_view.h"
#include "tests/app/views/pad_popup_fixture.h"

namespace qx::test {
namespace {

// The beads grid over the bead design's list of the top beads.
class TopBeadsSource final : public platform::DataGridSource {
 public:
  explicit TopBeadsSource(clsBeadEdit& edit) : edit_(edit) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) override {
    edit_.BeadsOnSide_UnboundReadData(buffer, start, prior);
  }

 private:
  clsBeadEdit& edit_;
};

class PlaceBeadMenuTest : public PadPopupTest {
 protected:
  void SetUp() override {
    PadPopupTest::SetUp();
    gsResetDFTSpacingTable(DFTSpacingTable());
    top->SetSurface(qsb::qviSides::qvTop);
    bottom->SetSurface(qsb::qviSides::qvBottom);
    // Two traces of a width the built-in trace beads cover, far from every pad.
    top->AddTrace(6, 6, 7, 6, 0.0079f, nets[1]->ID());
    top->AddTrace(6, 4, 7, 4, 0.0079f, nets[2]->ID());
    ASSERT_TRUE(edit.SetCB(board));
    edit.InitBeadsDef(1);
    edit.ListedBeadsKey = "TopBeads";
    edit.ListedBeadsSide = 1;
    grid.SetSource(&source);
    Program().window.designViewMode = 3;
  }
  void TearDown() override {
    gsResetDFTSpacingTable(DFTSpacingTable());
    PadPopupTest::TearDown();
  }
  // The menu at (x, y) near the top trace: chosen or dismissed, then the answers to the rules.
  bool Place(float x, float y, bool choose, int16_t shift = 0, std::vector<platform::MsgBoxResult> answers = {},
             bool withEditor = true) {
    if (choose)
      messages->QueuePopup({"Place Bead On Trace"});
    else
      messages->QueueCancel();
    for (auto a : answers) messages->QueueAnswer(a);
    float xOn = 0, yOn = 0, width = 0, xs = 0, ys = 0, xe = 0, ye = 0;
    int32_t net = 0;
    EXPECT_TRUE(top->FindTraceIntersept(x, y, xOn, yOn, width, net, &xs, &ys, &xe, &ye));
    return RunPlaceBeadMenu(*top, withEditor ? &edit : nullptr, {&counts, &beads, &grid}, xOn, yOn, width, net, xs,
                            ys, xe, ye, shift);
  }
  int32_t BeadPads() const {
    int32_t n = 0;
    for (int32_t i = 1; i <= top->PadCount(); ++i) n += static_cast<int32_t>(top->QVPadType(i)) == 8 ? 1 : 0;
    return n;
  }
  clsBeadEdit edit;
  platform::ListView counts, beads;
  platform::FakeDataGrid grid;
  TopBeadsSource source{edit};
};

TEST_F(PlaceBeadMenuTest, OneBeadAtTheNearestTracePointSelectedAloneWithTheArrowOnIt) {
  // The click a little off the trace: the bead goes on the trace's centre line.
  ASSERT_TRUE(Place(6.5f, 6.002f, true));
  const int32_t bead = top->FindPad(6.5f, 6);
  ASSERT_GT(bead, 0);
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(bead)), 8);
  EXPECT_EQ(top->PadNetID(bead), nets[1]->ID());
  EXPECT_EQ(BeadPads(), 1);
  EXPECT_EQ(edit.SelectedBeadCount(1), 1);
  EXPECT_TRUE(MainView().Arrow(1));
  EXPECT_EQ(edit.TopBeadsCount, 1);
  // The grid shows the new bead as its last (and selected) row.
  ASSERT_EQ(grid.Selected().size(), 1u);
  EXPECT_EQ(grid.Selected()[0], std::to_string(static_cast<int>(edit.ListedBeads.size()) - 2));
  // A second bead without Shift is the only selected one.
  ASSERT_TRUE(Place(6.5f, 4.001f, true));
  EXPECT_EQ(edit.SelectedBeadCount(1), 1);
  // With Shift alone the beads selected before stay selected and the new one is not added.
  edit.SelectBeadAtXY(1, 6.5f, 6, 0);
  ASSERT_EQ(edit.SelectedBeadCount(1), 2);
  const qsb::SelectionList kept = top->Edit()->Selected();
  ASSERT_TRUE(Place(6.8f, 6, true, 1));
  EXPECT_EQ(edit.SelectedBeadCount(1), 2);
  EXPECT_EQ(top->Edit()->Selected(), kept) << "the selection before the placement";
  ASSERT_TRUE(Place(6.2f, 6, true, 0));
  EXPECT_EQ(edit.SelectedBeadCount(1), 1);
  EXPECT_EQ(BeadPads(), 4);
}

TEST_F(PlaceBeadMenuTest, DismissedRefusedOrWithoutEditorPlacesNothing) {
  EXPECT_FALSE(Place(6.5f, 6, false));
  EXPECT_EQ(BeadPads(), 0);
  // No bead design object: the menu shows, nothing happens.
  EXPECT_FALSE(Place(6.5f, 6, true, 0, {}, false));
  EXPECT_EQ(BeadPads(), 0);
  // A bead next to the place breaks the pad spacing rule; No ends the command.
  ASSERT_TRUE(Place(6.5f, 6, true));
  const size_t before = static_cast<size_t>(BeadPads());
  gsSetDFTSpacing(6, 0.5f);
  gsSetDFTSpacing(14, 0.5f);
  EXPECT_FALSE(Place(6.6f, 6, true, 0, {platform::MsgBoxResult::No}));
  EXPECT_EQ(static_cast<size_t>(BeadPads()), before);
  EXPECT_NE(messages->Last().text.find("Continue?"), std::string::npos);
}

TEST_F(PlaceBeadMenuTest, ARightClickOnATraceOfTheBeadPageOffersTheMenu) {
  // Nowhere near a trace: no menu, the click goes on.
  EXPECT_FALSE(gfPlaceBeadMenuAtXY(top.get(), &edit, 2, 2, 0));
  messages->QueueCancel();
  EXPECT_TRUE(gfPlaceBeadMenuAtXY(top.get(), &edit, 6.5f, 6, 0));
  EXPECT_EQ(messages->Last().menuRows.front().caption, "Place Bead On Trace");
  EXPECT_FALSE(gfPlaceBeadMenuAtXY(nullptr, &edit, 6.5f, 6, 0));
}

}  // namespace
}  // namespace qx::test
