// The design centre's sections: switching by the headers' tags with a recording host, the header
// layout, the centre's place below the splitter and the header captions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/views/design_centre.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/services.h"

namespace qx {
namespace {

// Records the host calls the centre makes, one string per call in order, so a test can compare a
// whole switch as one sequence. ReleasePadRules and SetExplorerSplitRatio leave no entry in the
// log; the ratio has its own field. The explorer's sizes and the DFT answers come from public
// fields that a test changes between clicks.
class RecordingCentreCalls : public DesignCentreCalls {
 public:
  std::vector<std::string> log;
  double explorerHeight = 3000, explorerTop = 1000;
  // -1 stands for "no ratio set"; a test puts it back before a click to see whether that click
  // sets one.
  float ratio = -1;
  void LeaveBeadDesign() override { log.push_back("leave 3"); }
  void LeavePlatesDesign() override { log.push_back("leave 2"); }
  void LeaveDftAnalysis() override { log.push_back("leave 5"); }
  void SetBoardViewsHidden(bool hide) override { log.push_back(hide ? "hide" : "show"); }
  void SetKeepOutsVisible(bool visible, int32_t type) override {
    log.push_back("keepouts " + std::string(visible ? "on " : "off ") + std::to_string(type));
  }
  void EnterProbesPlacement() override { log.push_back("enter 1"); }
  void EnterPlatesDesign() override { log.push_back("enter 2"); }
  // The returned text becomes the header caption of section 3, which HeaderCaptions checks.
  std::string EnterBeadDesign() override {
    log.push_back("enter 3");
    return "Bead Design: Board1";
  }
  void EnterDftAnalysis() override { log.push_back("enter 5"); }
  void ReleasePadRules() override {}
  void SetSplitterVisible(bool visible) override { log.push_back(visible ? "splitter on" : "splitter off"); }
  double ExplorerScaleHeight() const override { return explorerHeight; }
  double ExplorerSplitterTop() const override { return explorerTop; }
  // A ratio of 0 is dropped, so the field keeps the last non-zero value and a call with 0 can't be
  // seen by a test.
  void SetExplorerSplitRatio(float r) override {
    if (r != 0) ratio = r;
  }
  void FormResize() override { log.push_back("resize"); }
  bool HasDftAnalysis() const override { return dft; }
  // Independent of HasDftAnalysis, so a test can have an analysis while the board is still null.
  qsb::CircuitBoard* DftBoard() const override { return board.get(); }
  bool dft = false;
  std::shared_ptr<qsb::CircuitBoard> board;
};

class DesignCentreTest : public ::testing::Test {
 protected:
  // View() is static, so the program state is reset before a new centre is built. The width of
  // 6280 gives six closed headers of exactly 1000 each.
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    calls = std::make_shared<RecordingCentreCalls>();
    centre = std::make_unique<DesignCentre>(calls);
    centre->scaleWidth = 6280;
    centre->scaleHeight = 3000;
  }
  void TearDown() override { ResetProgramState(); }
  // Sends button 1, the one that switches sections; button 2 is shown below to leave them alone.
  void Click(int32_t label) { centre->lblDesign_MouseUp(label, 1); }
  std::shared_ptr<RecordingCentreCalls> calls;
  std::unique_ptr<DesignCentre> centre;
};

TEST_F(DesignCentreTest, HeadersOpenOneSectionAndLeaveTheOldOne) {
  struct Case {
    // Sections count from 1; a from of 0 starts with everything closed.
    int32_t from, to;
    std::vector<std::string> expected;  // the calls between the two clicks' logs, in order
  };
  // The order matters: the old section is left first, the board views stay hidden while keep-outs,
  // splitter and section change, and they are shown again only after the resize. Section 3 turns
  // its keep-outs on after its enter call, section 1 before it. Sections 4 and 6 have no enter
  // call.
  const std::vector<Case> cases = {
      {0, 2, {"hide", "keepouts off 0", "splitter on", "enter 2", "resize", "show"}},
      {2, 3, {"leave 2", "hide", "keepouts off 0", "splitter on", "enter 3", "keepouts on 2", "resize", "show"}},
      {3, 5, {"leave 3", "hide", "keepouts off 0", "splitter on", "enter 5", "resize", "show"}},
      {5, 1,
       {"leave 5", "hide", "keepouts off 0", "splitter on", "keepouts on 3", "keepouts on 1", "enter 1", "resize",
        "show"}},
      {0, 4, {"hide", "keepouts off 0", "splitter on", "resize", "show"}},
      {0, 6, {"hide", "keepouts off 0", "splitter on", "resize", "show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    // Run again by hand for each case, otherwise a case would start with the section the previous
    // one left open.
    SetUp();
    if (c.from) Click(c.from);
    // Drops the calls of the opening click, leaving just those of the switch.
    calls->log.clear();
    Click(c.to);
    EXPECT_EQ(calls->log, c.expected);
    EXPECT_EQ(DesignCentre::View(), c.to);
    // Pages count from 0 and sections from 1, so section 2 shows page 1.
    for (int32_t p = 0; p < kDesignPageCount; ++p) EXPECT_EQ(centre->PageVisible(p), p == c.to - 1) << p;
    for (int32_t i = 1; i < kDesignLabelCount; ++i) EXPECT_EQ(centre->Tag(i), i == c.to ? "" : "Hidden") << i;
  }
}

TEST_F(DesignCentreTest, ClickOnTheOpenHeaderClosesEverything) {
  Click(2);
  calls->log.clear();
  Click(2);
  EXPECT_EQ(DesignCentre::View(), 0);
  EXPECT_EQ(calls->log, (std::vector<std::string>{"leave 2", "hide", "keepouts off 0", "splitter off", "resize", "show"}));
  for (int32_t p = 0; p < kDesignPageCount; ++p) EXPECT_FALSE(centre->PageVisible(p));
  // Other buttons do nothing to the sections.
  centre->lblDesign_MouseUp(3, 2);
  EXPECT_EQ(DesignCentre::View(), 0);
}

TEST_F(DesignCentreTest, LabelsSetByTheCompareModuleAndTheHighestOpenWins) {
  // Sets only the headers' tags; SetDesignView is what reads them and opens a section.
  centre->SetDesignViewLabels(4);
  EXPECT_EQ(DesignCentre::View(), 0);  // nothing opens by itself
  centre->SetDesignView();
  EXPECT_EQ(DesignCentre::View(), 4);
  centre->SetTag(2, "");
  centre->SetTag(6, "");
  centre->SetDesignView();
  EXPECT_EQ(DesignCentre::View(), 6);
}

TEST_F(DesignCentreTest, SplitRatioOnlyBetweenAllClosedAndOpen) {
  Click(2);
  EXPECT_FLOAT_EQ(calls->ratio, 0.75f);  // 3000 / (3000 + 1000)
  calls->ratio = -1;
  // A ratio worked out anew would now be 0.5, so an untouched -1 shows that replacing a section
  // sets none.
  calls->explorerHeight = 1000;
  Click(3);  // one open section replaces another
  EXPECT_EQ(calls->ratio, -1);
  Click(3);  // all closed again
  EXPECT_FLOAT_EQ(calls->ratio, 0.5f);
}

TEST_F(DesignCentreTest, HeadersInOneRowOrAroundTheOpenPage) {
  centre->picDesignCenter_Resize();
  // Six headers with seven gaps of 40: (6280 - 280) / 6 = 1000, so header 2 starts at 40 + 1040 =
  // 1080.
  const double w = (6280 - 280) / 6.0;
  for (int32_t i = 1; i <= 6; ++i) {
    const DesignRect& r = centre->Label(i);
    EXPECT_DOUBLE_EQ(r.Width, w) << i;
    EXPECT_DOUBLE_EQ(r.Top, 40) << i;
    EXPECT_DOUBLE_EQ(r.Left, 40 + (i - 1) * (40 + w)) << i;
  }
  EXPECT_FALSE(centre->LabelVisible(7));
  Click(3);
  EXPECT_EQ(centre->Label(3), (DesignRect{40, 40, 6200, 255, true}));
  // The five closed headers share the bottom row with six gaps: (6280 - 240) / 5 = 1208. They keep
  // their number order, so header 4 is third and starts at 40 + 2 * 1248 = 2536.
  const double wb = (6280 - 40 * 6) / 5.0;
  const std::vector<int32_t> bottom = {1, 2, 4, 5, 6};
  for (size_t k = 0; k < bottom.size(); ++k) {
    const DesignRect& r = centre->Label(bottom[k]);
    EXPECT_DOUBLE_EQ(r.Left, 40 + k * (40 + wb));
    EXPECT_DOUBLE_EQ(r.Top, 3000 - 255 - 40);
    EXPECT_DOUBLE_EQ(r.Width, wb);
  }
  // The pages share one rectangle between the open header and the bottom row.
  const DesignRect page = centre->Page(2);
  // The top is 40 + 255 + 40 = 335 and the height 2330, so the page ends at 2665, one gap of 40
  // above the bottom row at 2705.
  EXPECT_EQ(page, (DesignRect{40, 335, 6200, 3000 - 510 - 160, true}));
  EXPECT_FALSE(centre->Page(0).Visible);
}

TEST(DesignCentreSize, BelowTheSplitterOrAStripAtTheBottom) {
  struct Case {
    double scaleHeight, splitterTop;
    bool visible;
    DesignRect expected;
    double splitterAfter;
  };
  // The centre starts 72 below the splitter's top: 5000 + 72 = 5072, leaving 3928. From 8500 only
  // 428 would remain, so the centre starts at 8000 and the splitter moves up to 7928. That
  // correction is made for the closed strip too.
  const std::vector<Case> cases = {
      {9000, 5000, true, {40, 5072, 7000, 3928, true}, 5000},
      {9000, 8500, true, {40, 8000, 7000, 1000, true}, 7928},  // at least 1000 high
      {9000, 5000, false, {40, 9000 - 375 - 40, 7000, 375, true}, 5000},
      {9000, 8500, false, {40, 9000 - 375 - 40, 7000, 375, true}, 7928},
  };
  for (const Case& c : cases) {
    // A copy, because the function writes the corrected splitter position back through this
    // argument.
    double top = c.splitterTop;
    EXPECT_EQ(gfSizeDesignCenter(40, 7000, c.scaleHeight, top, 72, c.visible, 255), c.expected);
    EXPECT_DOUBLE_EQ(top, c.splitterAfter);
  }
}

TEST_F(DesignCentreTest, HeaderCaptions) {
  EXPECT_EQ(centre->Caption(2), "Plates Design");
  Click(2);
  EXPECT_EQ(centre->Caption(2), "Plates Design: No Plate Selected");
  Click(3);
  EXPECT_EQ(centre->Caption(2), "Plates Design");
  EXPECT_EQ(centre->Caption(3), "Bead Design: Board1");
  Click(5);
  EXPECT_EQ(centre->Caption(3), "Bead Design");
  EXPECT_EQ(centre->Caption(5), "DFT Analysis");  // no analysis: unchanged
  calls->dft = true;
  // Called directly, since changing the host's fields doesn't refresh the caption.
  centre->psSetDFTAnalysisCaption();
  EXPECT_EQ(centre->Caption(5), "DFT Analysis");  // an analysis without a board
  calls->board = std::make_shared<qsb::CircuitBoard>();
  calls->board->SetName("Board1");
  auto mask = calls->board->Layers()->Add("BottomMask", qsb::qviLayerTypes::qvLTSolderMask, "BOTTOM");
  mask->SetSurface(qsb::qviSides::qvBottom);
  centre->psSetDFTAnalysisCaption();
  // Checks only the start and the warning; the board's own text between them is left open here.
  EXPECT_EQ(centre->Caption(5).rfind("DFT Analysis: ", 0), 0u);
  EXPECT_NE(centre->Caption(5).find(" - NO TOP SOLDERMASK"), std::string::npos);
  Click(5);
  EXPECT_EQ(centre->Caption(5), "DFT Analysis");
}

// Opening DFT Analysis titles its board with the solder mask it lacks: a mask layer on the top
// surface is the top mask, one on any other surface (an internal one too) the bottom mask.
TEST_F(DesignCentreTest, DftHeaderNamesTheMissingSolderMask) {
  using S = qsb::qviSides;
  struct Layer {
    qsb::qviLayerTypes type;
    S surface;
  };
  struct Case {
    const char* what;
    std::vector<Layer> layers;
    const char* warning;  // "" for none
  };
  const auto mask = qsb::qviLayerTypes::qvLTSolderMask, trace = qsb::qviLayerTypes::qvLTTrace;
  // The "none" case has trace layers on both surfaces, which shows that the layer type counts and
  // not just the surface.
  const std::vector<Case> cases = {
      {"both", {{mask, S::qvTop}, {mask, S::qvBottom}}, ""},
      {"none", {{trace, S::qvTop}, {trace, S::qvBottom}}, "NO TOP OR BOTTOM SOLDERMASK"},
      {"top only", {{mask, S::qvTop}}, "NO BOTTOM SOLDERMASK"},
      {"bottom only", {{mask, S::qvBottom}}, "NO TOP SOLDERMASK"},
      {"internal only", {{mask, S::qvInternal}}, "NO TOP SOLDERMASK"},
      {"top and internal", {{mask, S::qvTop}, {mask, S::qvInternal}}, ""},
  };
  // Set before the first click, so opening the section has to write the caption by itself.
  calls->dft = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new board for each case, so no mask layer carries over.
    calls->board = std::make_shared<qsb::CircuitBoard>();
    calls->board->SetName("Board1");
    int n = 0;
    for (const Layer& l : c.layers)
      calls->board->Layers()->Add("L" + std::to_string(++n), l.type, "L")->SetSurface(l.surface);
    Click(5);
    ASSERT_EQ(centre->View(), 5);
    const std::string warning = c.warning;
    // The board's part is built with the same caption function, so the test fixes just the prefix,
    // the separator and the warning.
    EXPECT_EQ(centre->Caption(5), "DFT Analysis: " + gfGetCircuitBoardCaption(calls->board.get(), false) +
                                      (warning.empty() ? "" : " - " + warning));
    // Needed for the next case: with the section still open, its click would close it and the
    // check on View() would fail.
    Click(5);  // closed again
  }
}

}  // namespace
}  // namespace qx
