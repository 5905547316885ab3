// The bead design page without widgets on a small hand-made board: the editor's lifecycle and
// binding, the placement run over a scripted pass, the grids' edits and row choices, the sync of
// the board's selections to the grids, the toolbar keys, the definition files and the two list
// reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_state.h"
#include "app/base/captions.h"
#include "app/analysis/report_frame.h"
#include "app/base/general_report.h"
#include "app/base/layer_regions.h"
#include "app/base/list_view_report.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/board_keepouts.h"
#include "app/fixture/cutout_drawing.h"
#include "app/model/bead_edit.h"
#include "app/model/compare_layer.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_fixture.h"
#include "app/probes/bead_design.h"
#include "app/probes/layer_thickness.h"
#include "app/shell/main_keys.h"
#include "app/views/bead_design_page.h"
#include "app/views/current_item_page.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/settings.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/forwarding_messages.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// Records the current net and the cursor modes the page asks for.
class PageMainWindow : public RecordingMainWindow {
 public:
  void SetCurrentNet(qsb::Net* net, bool, qsb::Quorvex*) override { currentNet = net; }
  void SetCursorMode(int32_t mode) override { modes.push_back(mode); }
  qsb::Net* currentNet = nullptr;
  std::vector<int32_t> modes;
};

// A placement pass scripted per side: its count, and whether Esc was answered Yes during it.
class ScriptedPlacementPage : public BeadDesignPage {
 public:
  int32_t PlaceBeadsOnSide(int32_t side) override {
    if (realPasses) return BeadDesignPage::PlaceBeadsOnSide(side);
    passes.push_back(side);
    if (side == cancelDuring && pump) pump();
    return side == 1 ? topCount : bottomCount;
  }
  std::function<void()> pump;  // the events let through during a pass
  std::vector<int32_t> passes;
  int32_t topCount = 4, bottomCount = 7, cancelDuring = 0;
  bool realPasses = false;
};

class BeadDesignPageTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    pageWindow = std::make_shared<PageMainWindow>();
    Program().mainWindow = pageWindow;
    clsBeadEdit::IncludeNoConnectNetsSwitch() = clsBeadEdit::IncludeScannedNetsSwitch() = false;
    MakeBoard();
    top->SetSurface(qsb::qviSides::qvTop);
    bottom->SetSurface(qsb::qviSides::qvBottom);
    top->AddTrace(0, 0, 0.5f, 0, 0.006f, nets[0]->ID());
    my = CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(true);
    CurrentSession().SetCurrentProduct(product);
    CurrentSession().SetCurrentBoard(board);
    MainView().SetSide(qsb::qviSides::qvTop);
    for (int32_t g = 0; g < kBeadGridCount; ++g) {
      grids[static_cast<size_t>(g)].SetVisibleRows(20);
      page.SetGrid(g, &grids[static_cast<size_t>(g)]);
    }
    page.InitBeadsEdit();
  }
  void TearDown() override {
    for (int32_t g = 0; g < kBeadGridCount; ++g) page.SetGrid(g, nullptr);
    ProbeModelTest::TearDown();
  }
  // The board's paste stencils (made by binding).
  std::shared_ptr<qsb::Layer> Paste(int32_t side) { return gfGetPasteMaskLayer(board.get(), side); }
  static std::shared_ptr<qsb::GCPolyGon> Area(qsb::Layer& layer, const std::string& key, float x, float y) {
    return gfAddLayerRegionRect(&layer, x - 0.5f, y - 0.5f, x + 0.5f, y + 0.5f, key);
  }
  std::vector<std::string> Selected(int32_t grid) const {
    return grids[static_cast<size_t>(grid)].Selected();
  }
  std::string LastMessage() const { return messages->Shown().empty() ? "" : messages->Shown().back().text; }
  std::shared_ptr<qsb::Layer> InstallBeadsOneInError();

  std::shared_ptr<PageMainWindow> pageWindow;
  std::shared_ptr<clsMyCircuitBoard> my;
  ScriptedPlacementPage page;
  std::array<platform::FakeDataGrid, kBeadGridCount> grids;
};

// ---- Lifecycle ----

TEST_F(BeadDesignPageTest, InitBindsClearsAndRebindsTheBoardsOwnEditor) {
  clsBeadEdit* free = page.Editor();
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->MaxBeadsPerNet(), 5);
  EXPECT_EQ(free->MaxBeadsPerSegment(), 2);
  EXPECT_EQ(page.BeadsPerCaption(0), "Beads Per Net: 5");
  EXPECT_EQ(page.BeadsPerCaption(1), "Beads Per Segment: 2");
  EXPECT_EQ(page.TemplateCaption(), "Analysis Macro: ");
  EXPECT_TRUE(page.ButtonPressed(5, "ListNets"));
  EXPECT_EQ(page.List(kBeadCountsList).Columns().at(0).caption, "List Beads On Nets");
  ASSERT_EQ(page.List(kPlaceOnList).Count(), 3u);
  EXPECT_EQ(page.List(kPlaceOnList).At(2).key, "uPad");
  EXPECT_EQ(page.List(kBeadAnalysisList).Count(), 16u);

  // The current net's pads grid reads its rows again on binding, unbinding and a count row.
  platform::FakeDataGrid pads;
  CurrentPage().SetNetGrid(kNetPadsGrid, &pads);
  const int32_t base = pads.RefreshCount();
  page.SetBeadsEditCB(board);
  EXPECT_EQ(pads.RefreshCount(), base + 1);
  EXPECT_EQ(page.Editor(), my->BeadsEdit().get());
  EXPECT_EQ(page.Editor()->CB(), board.get());
  EXPECT_FALSE(page.List(kBeadCountsList).Items().empty());
  page.CountItemClick(page.List(kBeadCountsList).At(0).key);
  EXPECT_EQ(pads.RefreshCount(), base + 2);
  // Bound already: no second binding and no progress shown.
  pageWindow->log.clear();
  page.SetBeadsEditCB(board);
  EXPECT_TRUE(pageWindow->log.empty());

  page.ClearBeadsEdit();
  EXPECT_EQ(pads.RefreshCount(), base + 3);
  CurrentPage().SetNetGrid(kNetPadsGrid, nullptr);
  EXPECT_EQ(page.Editor(), my->BeadsEdit().get());
  EXPECT_EQ(page.Editor()->CB(), nullptr);
  EXPECT_EQ(page.CountsListMode(), 0);
  EXPECT_EQ(page.TraceLengthRows().RowCount(), 0);

  // A board move rebinds it; another board leaves it.
  page.SetBeadsEditCB(board);
  page.ResetBeadsCB(nullptr);
  EXPECT_EQ(page.Editor()->CB(), board.get());
  page.ResetBeadsCB(board.get());
  EXPECT_EQ(page.Editor()->CB(), board.get());
  EXPECT_EQ(std::count(pageWindow->log.begin(), pageWindow->log.end(), "show Initializing Bead Edit"), 2);
}

// A binding that fails leaves the board's editor unbound without a message; the page's other
// steps still run and the progress is taken away.
TEST_F(BeadDesignPageTest, AFailedBindingIsPassedOverWithoutAMessage) {
  struct FailingWindow : PageMainWindow {
    void SetWaitCursor(bool wait) override {
      if (wait) platform::Raise(platform::err::kOutOfMemory, "pointer", "no pointer");
    }
  };
  auto failing = std::make_shared<FailingWindow>();
  Program().mainWindow = failing;
  page.SetBeadsEditCB(board);
  EXPECT_TRUE(messages->Shown().empty()) << LastMessage();
  EXPECT_EQ(page.Editor(), my->BeadsEdit().get());
  EXPECT_EQ(page.Editor()->CB(), nullptr);
  ASSERT_FALSE(failing->log.empty());
  EXPECT_EQ(failing->log.front(), "show Initializing Bead Edit");
  EXPECT_EQ(failing->log.back(), "hide ");
  EXPECT_EQ(page.List(kBeadAnalysisList).Count(), 16u);
}

// Open, the header shows the editor's caption as it is; closed, "Beads Design"; without an editor
// an open section's header is left alone.
TEST_F(BeadDesignPageTest, HeaderCaptionFollowsTheOpenSection) {
  page.SetBeadsEditCB(board);
  std::vector<std::string> headers;
  page.Hooks().captionChanged = [&](const std::string& caption) { headers.push_back(caption); };
  const struct {
    int32_t view;
    int32_t design;  // built-in set, -1 no editor
    const char* header;  // nullptr: the header is not set
  } rows[] = {
      {0, 2, "Beads Design"},
      {3, 2, "Max 3 Mil SM Reg Error"},
      {3, 1, "Hi-Density Interconnect - Max 2 Mil SM Reg Error"},
      {3, -1, nullptr},
      {0, -1, "Beads Design"},
  };
  const auto editor = Program().beadDesign;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.view) + " " + std::to_string(row.design));
    Program().beadDesign = row.design < 0 ? nullptr : editor;
    if (row.design >= 0) page.Editor()->InitBeadsDef(row.design);
    Program().window.designViewMode = row.view;
    headers.clear();
    const std::string before = page.DesignCaption();
    page.RefreshBeadsDisplay();
    if (row.header) {
      EXPECT_EQ(headers, std::vector<std::string>{row.header});
      EXPECT_EQ(page.DesignCaption(), row.header);
    } else {
      EXPECT_TRUE(headers.empty());
      EXPECT_EQ(page.DesignCaption(), before);
    }
  }
  Program().beadDesign = editor;
  Program().window.designViewMode = 0;
}

// ---- The placement run ----

TEST_F(BeadDesignPageTest, PlacementRunMessagesBySideAndEsc) {
  page.SetBeadsEditCB(board);
  double now = 100;
  page.Clock = [&] { return now += 0.75; };
  const struct {
    const char* sideKey;
    int32_t cancelDuring;
    std::vector<int32_t> passes;
    const char* message;
  } rows[] = {
      {"PBTO", 0, {1}, "Placed 4 beads on the top layer! Time: 0.75"},
      {"PBBO", 0, {2}, "Placed 7 beads on the bottom layer! Time: 0.75"},
      {"PBBS", 0, {2, 1}, "Placed 4 beads on the top layer, 7 on the bottom layer! Time: 0.75"},
      // Esc answered Yes during the bottom pass: the top pass does not run.
      {"PBBS", 2, {2}, "Placed 0 beads on the top layer, 7 on the bottom layer! Time: 0.75"},
  };
  // Esc pressed during a pass goes through the main window's key handling, answered Yes.
  page.pump = [&] {
    KeyTargets keys;
    int32_t key = keys::kEscape, shift = 0;
    messages->QueueAnswer(MsgBoxResult::Yes);
    KeyDown(keys, nullptr, key, shift);
  };
  for (const auto& row : rows) {
    page.MenuClick(0, "", row.sideKey);
    page.passes.clear();
    page.cancelDuring = row.cancelDuring;
    page.ButtonClick(0, "Run", false);
    EXPECT_EQ(page.passes, row.passes) << row.sideKey;
    EXPECT_EQ(LastMessage(), row.message);
    if (row.cancelDuring) {
      EXPECT_EQ(messages->Shown().end()[-2].text, "Cancel Placing Beads?");
    }
    EXPECT_FALSE(page.Editor()->Cancel);
    EXPECT_FALSE(page.Placing());
  }
  EXPECT_EQ(page.ButtonImage(0, ""), "PBBS");
}

// The message boxes noted in the main window's log, beside its pointer and bar steps.
class BoxLoggingMessages final : public quorvex::test::ForwardingMessages {
 public:
  BoxLoggingMessages(std::shared_ptr<platform::ScriptedMessages> scripted, std::vector<std::string>& log)
      : ForwardingMessages(std::move(scripted)), log_(log) {}
  MsgBoxResult MsgBox(std::string_view text, platform::MsgBoxStyle style, std::string_view title) override {
    log_.push_back("box " + std::string(text));
    return ForwardingMessages::MsgBox(text, style, title);
  }

 private:
  std::vector<std::string>& log_;
};

// A placement run shows the hourglass from before its first pass until its lists are refreshed,
// then its result box; "Refresh Installed Beads" shows it for its length; the bead merge from
// the Yes of its question to its end, over its count box.
TEST_F(BeadDesignPageTest, RunRefreshAndMergeShowTheHourglass) {
  page.SetBeadsEditCB(board);
  page.Clock = [] { return 100.0; };
  std::vector<std::string>& log = pageWindow->log;
  platform::Services().messages = std::make_shared<BoxLoggingMessages>(messages, log);
  const auto pointerSteps = [&log] {
    std::vector<std::string> steps;
    for (const std::string& entry : log)
      if (entry == "wait" || entry == "default" || entry == "pass" || entry.rfind("box ", 0) == 0)
        steps.push_back(entry.substr(0, entry.find(" Time:")));
    return steps;
  };
  page.MenuClick(0, "", "PBTO");
  page.cancelDuring = 1;
  page.pump = [&log] { log.push_back("pass"); };
  log.clear();
  page.ButtonClick(0, "Run", false);
  EXPECT_EQ(pointerSteps(),
            (std::vector<std::string>{"wait", "pass", "default", "box Placed 4 beads on the top layer!"}));

  log.clear();
  page.MenuClick(1, "Run", "RIBL");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "wait");
  EXPECT_EQ(log.back(), "default");
  EXPECT_EQ(pointerSteps(), (std::vector<std::string>{"wait", "default"}));

  auto other = product->CircuitBoards().Add("C");
  CurrentMyFixture().MyCBs()->Add(other->Key())->InitializeCB(other, "MFK|");
  gCompareState().CompareCB1 = board;
  gCompareState().CompareCB2 = other;
  const std::string question = "box This will merge beads from " + gfGetCircuitBoardCaption(board.get(), false) +
                               " to " + gfGetCircuitBoardCaption(other.get(), false) + "! Continue?";
  log.clear();
  messages->QueueAnswer(MsgBoxResult::No);
  page.PromptMergeBeads();
  EXPECT_EQ(pointerSteps(), (std::vector<std::string>{question}));
  log.clear();
  messages->QueueAnswer(MsgBoxResult::Yes);
  page.PromptMergeBeads();
  EXPECT_EQ(pointerSteps(), (std::vector<std::string>{question, "wait", "box Merged 0 beads!", "default"}));
  gsResetCompareState();
}

// The editor's own passes: in bead-group mode the top pass writes its running total into "All Top
// Beads"; in net-group mode no row is written.
TEST_F(BeadDesignPageTest, RunningTotalsInBeadGroupModeOnly) {
  top->AddTrace(0, 5, 0.5f, 5, 0.006f, nets[5]->ID());
  page.SetBeadsEditCB(board);
  page.realPasses = true;
  page.ButtonClick(5, "ListBeads", true);
  page.List(kBeadCountsList).SetText("TopBeads", 1, "");
  const int32_t placed = page.PlaceBeadsOnSide(1);
  ASSERT_GT(placed, 0);
  EXPECT_EQ(page.List(kBeadCountsList).Find("TopBeads")->Column(1), std::to_string(placed));
  // Net groups: the run leaves the rows as they were.
  page.Editor()->SetMaxBeadsPerNet(page.Editor()->MaxBeadsPerNet() + 1);
  page.ButtonClick(5, "ListNets", true);
  std::vector<std::string> before;
  for (const auto& item : page.List(kBeadCountsList).Items()) before.push_back(item.Column(1));
  page.PlaceBeadsOnSide(1);
  std::vector<std::string> after;
  for (const auto& item : page.List(kBeadCountsList).Items()) after.push_back(item.Column(1));
  EXPECT_EQ(after, before);
}

// The Count column of each row a list reports changed, as it stood at that moment.
class CountColumnWindow final : public platform::ListViewWindow {
 public:
  explicit CountColumnWindow(platform::ListView& list) : list_(list) { list_.SetWindow(this); }
  ~CountColumnWindow() override { list_.SetWindow(nullptr); }
  void BeginInsert(int32_t) override {}
  void EndInsert() override {}
  void BeginRemove(int32_t) override {}
  void EndRemove() override {}
  void BeginReset() override {}
  void EndReset() override {}
  void RowChanged(int32_t row) override {
    const auto& item = list_.At(static_cast<size_t>(row));
    shown.push_back(item.key + " " + item.Column(1));
  }
  void ScrollTo(int32_t) override {}
  std::vector<std::string> shown;

 private:
  platform::ListView& list_;
};

// A run started from the Run button moves the shown Count of the "Traces" row and of the side's
// running total bead by bead, while it places them.
TEST_F(BeadDesignPageTest, TheShownCountsAdvanceBeadByBeadDuringARun) {
  top->AddTrace(0, 5, 0.5f, 5, 0.006f, nets[5]->ID());
  top->AddTrace(0, 7, 0.5f, 7, 0.006f, nets[2]->ID());
  page.SetBeadsEditCB(board);
  page.realPasses = true;
  page.ButtonClick(5, "ListBeads", true);
  page.MenuClick(0, "", "PBTO");
  ASSERT_EQ(page.Editor()->BeadsCount(1) + page.Editor()->BeadsCount(2), 0);
  CountColumnWindow placeShown(page.List(kPlaceOnList)), countsShown(page.List(kBeadCountsList));
  page.ButtonClick(0, "Run", false);
  const int32_t placed = std::stoi(page.List(kPlaceOnList).Find("Traces")->Column(1));
  ASSERT_GE(placed, 2);
  std::vector<std::string> byBead, totals;
  for (int32_t n = 1; n <= placed; ++n) {
    byBead.push_back("Traces " + std::to_string(n));
    totals.push_back("TopBeads " + std::to_string(n));
  }
  EXPECT_EQ(placeShown.shown, byBead);
  ASSERT_GE(countsShown.shown.size(), totals.size());
  EXPECT_EQ(std::vector<std::string>(countsShown.shown.begin(), countsShown.shown.begin() + placed), totals);
  // Outside a run the editor tells no list of its counts.
  EXPECT_FALSE(page.Editor()->RunRowCounted);
}

// A run that fails part-way keeps the beads it placed, counts them and says why it stopped.
TEST_F(BeadDesignPageTest, ARunThatFailsPartWayCountsTheBeadsItPlaced) {
  top->AddTrace(0, 5, 0.5f, 5, 0.006f, nets[5]->ID());
  page.SetBeadsEditCB(board);
  page.realPasses = true;
  page.Clock = [] { return 100.0; };
  page.MenuClick(0, "", "PBTO");
  // The events let through after the first bead went down fail.
  struct FailingPump final : platform::EventPump {
    explicit FailingPump(qsb::Layer& layer) : layer_(layer), pads_(layer.PadsCount()) {}
    void DoEvents() override {
      if (failed_ || layer_.PadsCount() <= pads_) return;
      failed_ = true;  // once: the refreshes after the run let events through again
      platform::Raise(platform::err::kOutOfMemory, "pump", "no memory");
    }
    qsb::Layer& layer_;
    int32_t pads_;
    bool failed_ = false;
  };
  platform::SetEventPump(std::make_shared<FailingPump>(*top));
  page.ButtonClick(0, "Run", false);
  platform::SetEventPump(nullptr);
  EXPECT_EQ(page.Editor()->BeadsCount(1), 1);
  ASSERT_GE(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown().end()[-2].text.rfind("Bead placement stopped: ", 0), 0u)
      << messages->Shown().end()[-2].text;
  EXPECT_EQ(LastMessage().rfind("Placed 1 beads on the top layer!", 0), 0u) << LastMessage();
  EXPECT_FALSE(page.Placing());
}

// Deleting a side's beads frees its traces: the next run places on them as the first did.
TEST_F(BeadDesignPageTest, DeletedBeadsLeaveTheirTracesFreeForTheNextRun) {
  top->AddTrace(0, 5, 0.5f, 5, 0.006f, nets[5]->ID());
  page.SetBeadsEditCB(board);
  page.realPasses = true;
  page.Clock = [] { return 100.0; };
  page.MenuClick(0, "", "PBTO");
  page.ButtonClick(0, "Run", false);
  const int32_t first = page.Editor()->BeadsCount(1);
  ASSERT_GT(first, 0);
  const std::string placedFirst = LastMessage();
  for (const char* key : {"DBOTL", "DSB"}) {
    if (std::string(key) == "DSB") page.Editor()->SelectBeadsOnSide(1);
    messages->QueueAnswer(MsgBoxResult::Yes);
    page.MenuClick(0, "Delete", key);
    ASSERT_EQ(page.Editor()->BeadsCount(1), 0) << key;
    page.ButtonClick(0, "Run", false);
    EXPECT_EQ(page.Editor()->BeadsCount(1), first) << key;
    EXPECT_EQ(LastMessage(), placedFirst) << key;
  }
}

// A trace at the narrowest row's lower edge (2.9 mil, as a file gives it) takes a bead.
TEST_F(BeadDesignPageTest, ATraceAtTheNarrowestRowsEdgeTakesABead) {
  top->AddTrace(0, 5, 0.5f, 5, 0.0029f, nets[5]->ID());
  page.SetBeadsEditCB(board);
  page.realPasses = true;
  page.Clock = [] { return 100.0; };
  page.MenuClick(0, "", "PBTO");
  page.ButtonClick(0, "Run", false);
  EXPECT_EQ(page.Editor()->NetBeadCount[0][nets[5]->ID()], 1);
}

// A segment whose run across it is 0.0001 or less counts as square to the axes: the bead placed on
// it is turned as its checks were, not by the hair of the run.
TEST_F(BeadDesignPageTest, ABeadOnANearlySquareSegmentIsTurnedSquare) {
  const struct {
    float x1, y1, x2, y2;
    size_t net;
    bool upright;
  } cases[] = {{0, 7.05f, 0.0001f, 7.0f, 1, true}, {0, 8.0f, 0.0001f, 8.05f, 2, true}, {2, 0, 2.05f, 0.0001f, 5, false}};
  for (const auto& c : cases) top->AddTrace(c.x1, c.y1, c.x2, c.y2, 0.006f, nets[c.net]->ID());
  page.SetBeadsEditCB(board);
  page.realPasses = true;
  page.Clock = [] { return 100.0; };
  page.MenuClick(0, "", "PBTO");
  page.ButtonClick(0, "Run", false);
  for (const auto& c : cases) {
    SCOPED_TRACE(nets[c.net]->Name());
    int32_t bead = 0;
    for (int32_t i = 1; i <= top->PadsCount(); ++i)
      if (static_cast<int32_t>(top->QVPadType(i)) == 8 && top->PadNetID(i) == nets[c.net]->ID()) bead = i;
    ASSERT_GT(bead, 0);
    // Square to the axes: no turn left over, the bead's length along the segment.
    EXPECT_FLOAT_EQ(std::fmod(top->PadRotation(bead), 90.0f), 0.0f) << top->PadRotation(bead);
    EXPECT_EQ(top->PadHeight(bead) > top->PadWidth(bead), c.upright)
        << top->PadWidth(bead) << " x " << top->PadHeight(bead);
  }
}

// The bar of a placement run counts traces times passes, then micro via pads times two, in
// hundreds rounded to the nearest: 25 traces in 6 passes give 2, 175 pads give 4.
TEST_F(BeadDesignPageTest, PlacementProgressCountsRoundedHundreds) {
  for (int32_t t = 1; t < 25; ++t)
    top->AddTrace(8, 0.2f * static_cast<float>(t), 8.5f, 0.2f * static_cast<float>(t), 0.006f, nets[0]->ID());
  while (top->PadsCount() < 175)
    top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 9.5f, 0.05f * static_cast<float>(top->PadsCount()), 0.02f, 0.02f, 0,
                 0, nets[0]->ID(), qsb::qviAccessType::qvATPreferred, "Via");
  struct Maxima : platform::ProgressWindow {
    explicit Maxima(const platform::ProgressBar& bar) : bar(bar) {}
    void ProgressChanged() override {
      if (seen.empty() || seen.back() != bar.Max()) seen.push_back(bar.Max());
    }
    const platform::ProgressBar& bar;
    std::vector<int32_t> seen;
  };
  platform::ProgressBar bar;
  Maxima maxima(bar);
  bar.SetWindow(&maxima);
  page.Hooks().progressBar = [&bar] { return &bar; };
  page.SetBeadsEditCB(board);
  ASSERT_EQ(page.Editor()->MaxBeadsPerNet(), 1);  // six passes on the traces
  page.PlaceOnItemCheck("uVia", true);
  page.realPasses = true;
  page.Clock = [] { return 100.0; };
  page.MenuClick(0, "", "PBTO");
  maxima.seen.clear();
  page.ButtonClick(0, "Run", false);
  const std::vector<int32_t> expected{2, 4};
  EXPECT_NE(std::search(maxima.seen.begin(), maxima.seen.end(), expected.begin(), expected.end()), maxima.seen.end())
      << ::testing::PrintToString(maxima.seen);
}

// Binding clears the unprobed, single side and limited access filters and keeps the clock net
// filter; it reads each net's name by its ID. The design's area ratio stays with the design.
TEST_F(BeadDesignPageTest, RebindingClearsThreeNetFiltersAndReadsTheNetNames) {
  page.SetBeadsEditCB(board);
  clsBeadEdit* edit = page.Editor();
  EXPECT_FLOAT_EQ(edit->DefaultAreaRatio, 0.25f);
  for (const auto& net : nets) EXPECT_EQ(edit->NetName.at(net->ID()), net->Name());
  edit->UnprobedNetsOnly = edit->SingleSideNetsOnly = edit->LimitedAccessNetsOnly = edit->ClockNetsOnly = true;
  edit->DefaultAreaRatio = 0.4f;
  page.ResetBeadsCB(board.get());
  ASSERT_EQ(page.Editor(), edit);
  EXPECT_FALSE(edit->UnprobedNetsOnly);
  EXPECT_FALSE(edit->SingleSideNetsOnly);
  EXPECT_FALSE(edit->LimitedAccessNetsOnly);
  EXPECT_TRUE(edit->ClockNetsOnly);
  EXPECT_FLOAT_EQ(edit->DefaultAreaRatio, 0.4f);
  EXPECT_EQ(edit->NetName.at(nets[3]->ID()), "NCTOP");
  page.SetBeadsEditCB(nullptr);
  EXPECT_TRUE(edit->NetName.empty());
}

// A new binding forgets the nets listed on the last one: "on the listed nets" then has none.
TEST_F(BeadDesignPageTest, RebindingForgetsTheListedNets) {
  page.SetBeadsEditCB(board);
  page.realPasses = true;
  page.MenuClick(0, "", "PBTO");
  page.ButtonClick(5, "ListNets", true);
  page.CountItemClick("NetsWOBeads");
  ASSERT_GT(page.TraceLengthRows().RowCount(), 0);
  page.SetBeadsEditCB(nullptr);
  page.SetBeadsEditCB(board);
  page.MenuClick(0, "", "PBOS");
  EXPECT_EQ(page.Editor()->BeadsCount(1), 0);
  EXPECT_EQ(LastMessage().rfind("Placed 0 beads on the top layer!", 0), 0u) << LastMessage();
  // Listed again on this binding, the same run places on them.
  page.CountItemClick("NetsWOBeads");
  page.MenuClick(0, "", "PBOS");
  EXPECT_GT(page.Editor()->BeadsCount(1), 0);
}

// Letting the board go clears the beads selected on it, so a later cut of the board's selection
// does not take them.
TEST_F(BeadDesignPageTest, UnbindingClearsTheBeadSelection) {
  const int32_t bead = top->AddPad1(qsb::qviShapesTypes::qvSTOblong, 0.25f, 0, 0.02f, 0.006f, 0, 0,
                                    nets[0]->ID(), qsb::qviAccessType::qvATPreferred, "Bead, METB");
  top->SetQVPadType(bead, static_cast<qsb::qviPadType>(8));
  page.SetBeadsEditCB(board);
  page.Editor()->SelectBeadsOnSide(1);
  ASSERT_EQ(page.Editor()->SelectedBeadCount(1), 1);
  page.SetBeadsEditCB(nullptr);
  EXPECT_EQ(top->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTPads), 0);
}

TEST_F(BeadDesignPageTest, PlacementRefusedWithoutTracesAndWhileRunning) {
  // A board without traces (and without a per-board object: the page's free editor binds to it).
  auto bare = product->CircuitBoards().Add("C");
  bare->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top")->SetSurface(qsb::qviSides::qvTop);
  bare->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom")->SetSurface(qsb::qviSides::qvBottom);
  CurrentSession().SetCurrentBoard(bare);
  page.SetBeadsEditCB(bare);
  ASSERT_EQ(page.Editor()->CB(), bare.get());
  page.ButtonClick(0, "Run", false);
  EXPECT_TRUE(page.passes.empty());
  EXPECT_EQ(LastMessage(), "Circuit Board does not have traces on either top or bottom layers!");

  CurrentSession().SetCurrentBoard(board);
  page.ClearBeadsEdit();
  page.SetBeadsEditCB(board);
  EXPECT_EQ(page.Editor(), my->BeadsEdit().get());
  Program().window.beadPlacing = true;
  page.ButtonClick(0, "Run", false);
  page.MenuClick(0, "Delete", "DSB");
  EXPECT_TRUE(page.passes.empty());
  EXPECT_NE(LastMessage().find("Bead placement is running"), std::string::npos);
  Program().window.beadPlacing = false;
}

TEST_F(BeadDesignPageTest, MergeAsksAndUsesTheSecondBoardsOwnEditor) {
  auto other = product->CircuitBoards().Add("C");
  auto otherRecord = CurrentMyFixture().MyCBs()->Add(other->Key());
  otherRecord->InitializeCB(other, "MFK|");
  page.SetBeadsEditCB(board);
  clsBeadEdit* shown = page.Editor();
  gCompareState().CompareCB1 = board;
  gCompareState().CompareCB2 = other;
  // What the merge asks of the revision panel, in order, with the message last shown.
  struct Panel : RevisionPanelCalls {
    explicit Panel(const std::vector<platform::ShownPrompt>& prompts) : shown(prompts) {}
    void RefreshCompareList() override { calls.push_back("list"); }
    void ListMergeBeads(clsMyCircuitBoard& record1, const std::vector<PadReportKind>& kinds) override {
      calls.push_back("beads of " + record1.CB->Key() + ", " + std::to_string(kinds.size()) + " kinds");
    }
    void RefreshCompareGrid(int32_t index) override {
      calls.push_back("grid " + std::to_string(index) + " after " + shown.back().text);
    }
    const std::vector<platform::ShownPrompt>& shown;
    std::vector<std::string> calls;
  };
  auto panel = std::make_shared<Panel>(messages->Shown());
  RevisionPanel() = panel;
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(page.PromptMergeBeads(), 0);
  EXPECT_TRUE(panel->calls.empty());
  EXPECT_EQ(messages->Shown().back().text, "This will merge beads from " +
                                               gfGetCircuitBoardCaption(board.get(), false) + " to " +
                                               gfGetCircuitBoardCaption(other.get(), false) + "! Continue?");
  EXPECT_EQ(otherRecord->BeadsEdit()->CB(), nullptr);
  // A bead report on show of the top side: after the merge it reads board 1's top layer anew, the
  // list's bead items count again and the beads grid reads its rows, after the count message.
  my->TopCompareLayer = std::make_shared<clsLayer>();
  gCompareReport().TypeCode = kFamilyBeads;
  gCompareReport().Type.BeadKinds.resize(3);
  gCompareReport().Bead.Side = 1;
  gCompareReport().Layer.reset();
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(page.PromptMergeBeads(), 0);
  EXPECT_EQ(LastMessage(), "Merged 0 beads!");
  EXPECT_EQ(gCompareReport().Layer, my->TopCompareLayer);
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"beads of " + board->Key() + ", 3 kinds",
                                                    "grid 4 after Merged 0 beads!"}));
  // A pad report of the bottom side takes board 1's bottom layer and its grid reads again; the
  // bead items are left as they are.
  panel->calls.clear();
  gCompareReport().TypeCode = kFamilyPads;
  gCompareReport().Pad.Side = 2;
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(page.PromptMergeBeads(), 0);
  EXPECT_EQ(gCompareReport().Layer, my->BottomCompareLayer);
  EXPECT_EQ(panel->calls,
            (std::vector<std::string>{"grid 3 after Merged 0 beads!", "grid 4 after Merged 0 beads!"}));
  gCompareReport() = CompareReportSelection{};
  RevisionPanel() = std::make_shared<RevisionPanelCalls>();
  // The page keeps its editor on its own board; the second board's design took the merge.
  EXPECT_EQ(page.Editor(), shown);
  EXPECT_EQ(shown->CB(), board.get());
  EXPECT_EQ(otherRecord->BeadsEdit()->CB(), other.get());
  gsResetCompareState();
}

// The merge binds the second board's own design with the main window's bar, through the
// binding's ten steps.
TEST_F(BeadDesignPageTest, MergeBindsTheSecondBoardOnTheMainBar) {
  auto other = product->CircuitBoards().Add("C");
  other->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top")->SetSurface(qsb::qviSides::qvTop);
  other->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom")->SetSurface(qsb::qviSides::qvBottom);
  auto otherRecord = CurrentMyFixture().MyCBs()->Add(other->Key());
  otherRecord->InitializeCB(other, "MFK|");
  page.SetBeadsEditCB(board);
  gCompareState().CompareCB1 = board;
  gCompareState().CompareCB2 = other;
  platform::ProgressBar bar;
  page.Hooks().progressBar = [&bar] { return &bar; };
  messages->QueueAnswer(MsgBoxResult::Yes);
  page.PromptMergeBeads();
  EXPECT_EQ(LastMessage(), "Merged 0 beads!");
  EXPECT_EQ(otherRecord->BeadsEdit()->CB(), other.get());
  EXPECT_EQ(bar.Max(), 10);
  EXPECT_EQ(bar.Value(), 10);
  gsResetCompareState();
}

// A refresh after the passes that fails ends the run there: the failure goes to the command's
// caller, no "Placed ..." box follows, and the bar is hidden.
TEST_F(BeadDesignPageTest, RunStopsAtAFailedRefreshAfterThePasses) {
  struct FailingRefresh : PageMainWindow {
    void ShowProgressBar(const std::string& text, bool show) override {
      PageMainWindow::ShowProgressBar(text, show);
      if (show && text == "Refreshing Installed Beads")
        platform::Raise(platform::err::kOutOfMemory, "refresh", "no memory");
    }
  };
  page.SetBeadsEditCB(board);
  auto failing = std::make_shared<FailingRefresh>();
  Program().mainWindow = failing;
  messages->ClearShown();
  page.MenuClick(0, "", "PBTO");
  EXPECT_THROW(page.ButtonClick(0, "Run", false), platform::Error);
  EXPECT_TRUE(messages->Shown().empty()) << LastMessage();
  EXPECT_FALSE(Program().window.beadPlacing);
  // The bar's last change hid it (the pointer is put back after).
  const auto lastBar = std::find_if(failing->log.rbegin(), failing->log.rend(), [](const std::string& entry) {
    return entry.rfind("show ", 0) == 0 || entry.rfind("hide ", 0) == 0;
  });
  ASSERT_NE(lastBar, failing->log.rend());
  EXPECT_EQ(*lastBar, "hide ");
  Program().mainWindow = pageWindow;
}

// The merge asks first, also with a compared board missing, and then ends with no message; a
// step that fails is passed over and the later steps still run.
TEST_F(BeadDesignPageTest, MergeAsksBeforeAMissingBoardAndRunsStepByStep) {
  auto other = product->CircuitBoards().Add("C");
  auto otherRecord = CurrentMyFixture().MyCBs()->Add(other->Key());
  otherRecord->InitializeCB(other, "MFK|");
  page.SetBeadsEditCB(board);
  struct Panel : RevisionPanelCalls {
    void ListMergeBeads(clsMyCircuitBoard&, const std::vector<PadReportKind>&) override {
      calls.push_back("beads");
      throw std::runtime_error("list");
    }
    void RefreshCompareGrid(int32_t index) override { calls.push_back("grid " + std::to_string(index)); }
    std::vector<std::string> calls;
  };
  auto panel = std::make_shared<Panel>();
  RevisionPanel() = panel;
  const std::string question = "This will merge beads from " + gfGetCircuitBoardCaption(board.get(), false) +
                               " to ! Continue?";
  for (MsgBoxResult answer : {MsgBoxResult::No, MsgBoxResult::Yes}) {
    gCompareState().CompareCB1 = board;
    gCompareState().CompareCB2.reset();
    messages->ClearShown();
    messages->QueueAnswer(answer);
    EXPECT_EQ(page.PromptMergeBeads(), 0);
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown().back().text, question);
    EXPECT_TRUE(panel->calls.empty());
  }
  // A bead report on show whose bead items fail to list: the count message came before, and the
  // beads grid still reads its rows.
  gCompareState().CompareCB2 = other;
  my->TopCompareLayer = std::make_shared<clsLayer>();
  gCompareReport().TypeCode = kFamilyBeads;
  gCompareReport().Bead.Side = 1;
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_NO_THROW(page.PromptMergeBeads());
  EXPECT_EQ(LastMessage(), "Merged 0 beads!");
  EXPECT_EQ(gCompareReport().Layer, my->TopCompareLayer);
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"beads", "grid 4"}));
  gCompareReport() = CompareReportSelection{};
  RevisionPanel() = std::make_shared<RevisionPanelCalls>();
  gsResetCompareState();
}

// The menu commands work through the current board's own design, which the page then shows; the
// design of the board shown before is not bound to the new one.
TEST_F(BeadDesignPageTest, MenuCommandsWorkThroughTheBoardsOwnDesign) {
  page.SetBeadsEditCB(board);
  auto other = product->CircuitBoards().Add("C");
  auto otherRecord = CurrentMyFixture().MyCBs()->Add(other->Key());
  otherRecord->InitializeCB(other, "MFK|");
  CurrentSession().SetCurrentBoard(other);
  page.ClearBeadsEdit();
  clsBeadEdit& used = gfBeadDesignOnCurrentBoard();
  EXPECT_EQ(&used, otherRecord->BeadsEdit().get());
  EXPECT_EQ(used.CB(), other.get());
  EXPECT_EQ(my->BeadsEdit()->CB(), nullptr);
  EXPECT_EQ(page.Editor(), &used);
  // A board without a per-board object gets a design of its own, as the page gives it: the
  // other board's design stays bound to that board.
  auto bare = product->CircuitBoards().Add("D");
  CurrentSession().SetCurrentBoard(bare);
  clsBeadEdit& free = gfBeadDesignOnCurrentBoard();
  EXPECT_NE(&free, otherRecord->BeadsEdit().get());
  EXPECT_EQ(free.CB(), bare.get());
  EXPECT_EQ(otherRecord->BeadsEdit()->CB(), other.get());
}

// "Print Bead PadStack Report" shows the bead definition report through the writer; without a
// bead design nothing is written and no window opens.
TEST_F(BeadDesignPageTest, BeadDefinitionReportOpensTheViewerOnlyWithADesign) {
  std::vector<std::string> forms;
  page.Hooks().showForm = [&](const std::string& form) { forms.push_back(form); };
  int32_t viewers = 0;
  ReportViewerHook() = [&] { ++viewers; };
  frmGeneralPrint().SetCaption("before");
  const auto design = Program().beadDesign;
  Program().beadDesign = nullptr;
  page.MenuClick(1, "FileSave", "PBPSR1");
  EXPECT_EQ(viewers, 0);
  EXPECT_TRUE(forms.empty());
  EXPECT_EQ(frmGeneralPrint().Caption(), "before");
  Program().beadDesign = design;
  ASSERT_NE(page.Editor(), nullptr);
  page.MenuClick(1, "FileSave", "PBPSR1");
  EXPECT_EQ(viewers, 1);
  EXPECT_EQ(frmGeneralPrint().Caption(), "Bead Def Report");
  ReportViewerHook() = nullptr;
}

// The bead definition report in the comma format, started from "Print Bead PadStack Report": a
// definition whose status names several errors ("SM Size, SM Reg, ...") keeps it as one quoted
// field, so each row has its twelve fields under the twelve captions.
TEST_F(BeadDesignPageTest, BeadDefinitionReportQuotesAStatusOfTwoErrorsInTheCommaFormat) {
  for (float x : {0.1f, 0.4f}) {
    const int32_t bead = top->AddPad1(qsb::qviShapesTypes::qvSTOblong, x, 0, 0.02f, 0.006f, 0, 0, nets[0]->ID(),
                                      qsb::qviAccessType::qvATPreferred, "Bead, METB");
    top->SetQVPadType(bead, static_cast<qsb::qviPadType>(8));
  }
  page.SetBeadsEditCB(board);
  const auto paste = Paste(1);
  ASSERT_NE(paste, nullptr);
  for (float x : {0.1f, 0.4f})  // paste openings smaller than the design's
    paste->AddPad1(qsb::qviShapesTypes::qvSTRectangle, x, 0, 0.004f, 0.004f, 0, 0, nets[0]->ID(),
                   qsb::qviAccessType::qvATPreferred, "Bead");
  page.MenuClick(1, "Run", "RIBL");
  ASSERT_GT(page.Editor()->BeadDefs.Count(), 0);
  clsBead& def = *page.Editor()->BeadDefs.Item(1);
  def.BeadType = 2;  // a bead on a trace too narrow for its mask opening
  def.TraceWidth = 0;
  ASSERT_NE(def.StatusDesc().find(", "), std::string::npos) << def.StatusDesc();
  std::string shown;
  ReportViewerHook() = [&] { shown = frmGeneralPrint().TextBox().Text(); };
  const int32_t format = Program().reportFormat;
  Program().reportFormat = 3;
  page.MenuClick(1, "FileSave", "PBPSR1");
  Program().reportFormat = format;
  ReportViewerHook() = nullptr;
  // The fields of one comma-separated line, quotes taken off.
  const auto fields = [](const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
        out.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        out.emplace_back();
      } else {
        out.back() += c;
      }
    }
    return out;
  };
  std::vector<std::string> lines;
  for (size_t at = 0; at < shown.size();) {
    const size_t end = shown.find("\r\n", at);
    lines.push_back(shown.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? shown.size() : end + 2;
  }
  const auto header = std::find(lines.begin(), lines.end(), "Format: Comma Delimitted");
  ASSERT_NE(header, lines.end()) << shown;
  const std::vector<std::string> captions = fields(*(header + 1));
  ASSERT_EQ(captions.size(), 12u);
  EXPECT_EQ(captions[3], "Status");
  bool seen = false;
  int32_t rows = 0;
  for (auto row = header + 2; row != lines.end(); ++row) {
    if (row->empty()) continue;
    ++rows;
    const std::vector<std::string> values = fields(*row);
    EXPECT_EQ(values.size(), captions.size()) << *row;
    if (values.size() > 4 && values[3] == def.StatusDesc()) {
      seen = true;
      EXPECT_EQ(values[0], def.TypeDesc()) << *row;
    }
  }
  EXPECT_TRUE(seen) << shown;
  EXPECT_EQ(rows, page.Editor()->BeadDefs.Count());
}

// ---- Grids ----

TEST_F(BeadDesignPageTest, CutDownThicknessEditsInInchesAndMillimetres) {
  page.SetBeadsEditCB(board);
  const auto area = Area(*Paste(1), "CutDown", 2, 2);
  ASSERT_NE(area, nullptr);
  const std::string before = area->Tag();
  const struct {
    int16_t units;
    const char* text;
    bool stored;
    float inches;
    const char* message;
    char decimal = '.';  // the locale's decimal separator
  } rows[] = {
      {0, "0.00005", false, 0, "Enter a value from 0.0001 to 0.1!"},
      {0, "0.2", false, 0, "Enter a value from 0.0001 to 0.1!"},
      {0, "x", false, 0, "'x' is not a valid value!"},
      {0, "0.004", true, 0.004f, ""},
      {3, "0.1", true, 0.1f / 25.4f, ""},
      {3, "3", false, 0, "Enter a value from 0.00254 to 2.54!"},
      {0, "0,003", true, 0.003f, "", ','},
      {3, "0,127", true, 0.005f, "", ','},
      {0, "0.0025", true, 0.0025f, "", ','},
  };
  for (const auto& row : rows) {
    Program().tables.gDisplayUnits = row.units;
    Program().gDecimalSeparator = row.decimal;
    Program().gPointDecimal = row.decimal == '.';
    area->SetTag(before);
    Program().maskLayersOutOfDate = false;
    messages->ClearShown();
    EXPECT_EQ(page.CutDownThicknessEdited(kTopCutDownGrid, 0, 1, row.text), row.stored) << row.text;
    if (row.stored) {
      EXPECT_NEAR(gfRegionThickness(*area), row.inches, 1e-7) << row.text;
      EXPECT_TRUE(Program().maskLayersOutOfDate);
    } else {
      EXPECT_EQ(area->Tag(), before);
      EXPECT_FALSE(Program().maskLayersOutOfDate);
      EXPECT_EQ(LastMessage(), row.message);
    }
  }
  Program().gDecimalSeparator = '.';
  Program().gPointDecimal = true;
  // Only the thickness column of a cut-down grid is edited.
  EXPECT_FALSE(page.CutDownThicknessEdited(kTopCutDownGrid, 0, 0, "0.004"));
  EXPECT_FALSE(page.CutDownThicknessEdited(kBeadsOnSideGrid, 0, 1, "0.004"));
}

TEST_F(BeadDesignPageTest, CutDownRowsSelectWithAndWithoutShiftAndTakeTheViewedStencil) {
  page.SetBeadsEditCB(board);
  auto& topPaste = *Paste(1);
  auto& bottomPaste = *Paste(2);
  Area(topPaste, "CutDown", 1, 1);
  Area(topPaste, "Other", 9, 9);  // no cut-down: takes no row
  Area(topPaste, "CutDown", 3, 3);
  Area(bottomPaste, "CutDown", 6, 7);
  page.GridRowChange(kTopCutDownGrid, 1);
  EXPECT_EQ(Selected(kTopCutDownGrid), (std::vector<std::string>{"1"}));
  Program().window.heldShift = 1;
  page.GridRowChange(kTopCutDownGrid, 0);
  EXPECT_EQ(Selected(kTopCutDownGrid), (std::vector<std::string>{"0", "1"}));
  Program().window.heldShift = 0;
  // The view shows the top: the bottom row makes the top stencil the edit layer, then turns the
  // view to the bottom; the next bottom row, chosen on the bottom, takes the bottom stencil.
  page.GridRowChange(kBottomCutDownGrid, 0);
  EXPECT_TRUE(Selected(kTopCutDownGrid).empty());
  EXPECT_EQ(Selected(kBottomCutDownGrid), (std::vector<std::string>{"0"}));
  EXPECT_EQ(gCutDownLayer().lock(), Paste(1));
  EXPECT_EQ(MainView().Side(), qsb::qviSides::qvBottom);
  page.GridRowChange(kBottomCutDownGrid, 0);
  EXPECT_EQ(gCutDownLayer().lock(), Paste(2));
  EXPECT_FLOAT_EQ(MainView().CenterX(), 6);
  EXPECT_FLOAT_EQ(MainView().CenterY(), 7);
  page.GridRowChange(kBottomCutDownGrid, 3);  // no such row
  EXPECT_EQ(Selected(kBottomCutDownGrid), (std::vector<std::string>{"0"}));
}

TEST_F(BeadDesignPageTest, KeepoutRowsAndSelectionsFollowTheBoard) {
  page.SetBeadsEditCB(board);
  clsBeadEdit& edit = *page.Editor();
  auto t1 = edit.AddBeadKeepout(board.get(), 1, 0, 0, 1, 1, "BDKeepout", 2);
  auto probe = gfAddProbeKeepOut(board.get(), 1, 4, 4, 5, 5, "KO", 2);  // no bead keep-out: no row
  auto t2 = edit.AddBeadKeepout(board.get(), 1, 2, 2, 4, 3, "BDKeepout", 2);
  auto b1 = edit.AddBeadKeepout(board.get(), 2, 0, 0, 1, 1, "BDKeepout", 2);
  auto b2 = edit.AddBeadKeepout(board.get(), 2, 5, 5, 6, 6, "BDKeepout", 2);
  auto b3 = edit.AddBeadKeepout(board.get(), 2, 7, 7, 8, 8, "BDKeepout", 2);
  // A click with no key held: that keep-out alone, the view on its side and centred on it; both
  // grids read their rows again before the rows are re-marked.
  const int32_t topRefreshes = grids[kTopKeepoutGrid].RefreshCount();
  const int32_t bottomRefreshes = grids[kBottomKeepoutGrid].RefreshCount();
  page.GridRowChange(kTopKeepoutGrid, 1);
  EXPECT_EQ(grids[kTopKeepoutGrid].RefreshCount(), topRefreshes + 1);
  EXPECT_EQ(grids[kBottomKeepoutGrid].RefreshCount(), bottomRefreshes + 1);
  EXPECT_TRUE(t2->Selected());
  for (const auto& k : std::vector<std::shared_ptr<qsb::KeepOut>>{t1, probe, b1, b2, b3})
    EXPECT_FALSE(k->Selected());
  EXPECT_EQ(MainView().Side(), qsb::qviSides::qvTop);
  EXPECT_FLOAT_EQ(MainView().CenterX(), 3);
  EXPECT_FLOAT_EQ(MainView().CenterY(), 2.5f);
  EXPECT_EQ(Selected(kTopKeepoutGrid), (std::vector<std::string>{"1"}));
  Program().window.heldShift = 1;
  page.GridRowChange(kTopKeepoutGrid, 0);
  Program().window.heldShift = 0;
  EXPECT_TRUE(t1->Selected() && t2->Selected());
  EXPECT_EQ(Selected(kTopKeepoutGrid), (std::vector<std::string>{"0", "1"}));
  // Three bottom rows: those three, the top ones as they were, the views redrawn.
  b1->SetSelected(true);
  auto& bottomGrid = grids[kBottomKeepoutGrid];
  bottomGrid.AddSelBookmark("1");
  bottomGrid.AddSelBookmark("2");
  bottomGrid.AddSelBookmark("5");  // beyond the side's keep-outs: nothing
  page.KeepoutSelectionChange(kBottomKeepoutGrid);
  EXPECT_FALSE(b1->Selected());
  EXPECT_TRUE(b2->Selected() && b3->Selected());
  EXPECT_TRUE(t1->Selected() && t2->Selected());
  page.SyncKeepoutGridSelections();
  EXPECT_EQ(Selected(kBottomKeepoutGrid), (std::vector<std::string>{"1", "2"}));
}

// The board's selections into the grids: a keep-out of another side takes no row, nor does a
// region whose key lacks "Cutdown" (in any case); rows count per side.
TEST_F(BeadDesignPageTest, SyncSkipsOtherSidesAndRegionsWithoutCutdown) {
  page.SetBeadsEditCB(board);
  clsBeadEdit& edit = *page.Editor();
  auto t1 = edit.AddBeadKeepout(board.get(), 1, 0, 0, 1, 1, "BDKeepout", 2);
  auto both = edit.AddBeadKeepout(board.get(), 1, 2, 2, 3, 3, "BDKeepout", 2);
  both->SetSide(qsb::qviSides::qvBoth);
  auto t2 = edit.AddBeadKeepout(board.get(), 1, 4, 4, 5, 5, "BDKeepout", 2);
  auto b1 = edit.AddBeadKeepout(board.get(), 2, 0, 0, 1, 1, "BDKeepout", 2);
  for (const auto& k : {t1, t2, both, b1}) k->SetSelected(k != t1);
  auto& topPaste = *Paste(1);
  const auto capitals = Area(topPaste, "CUTDOWN", 1, 1);
  const auto other = Area(topPaste, "Other", 3, 3);
  const auto small = Area(topPaste, "cutdown2", 5, 5);
  const auto bottom = Area(*Paste(2), "CutDown", 6, 6);
  for (const auto& r : {other, small, bottom}) r->SetVertexSelect(1, true);
  grids[kTopKeepoutGrid].AddSelBookmark("4");  // an old selection goes
  page.SyncKeepoutGridSelections();
  page.SyncCutDownGridSelections();
  EXPECT_EQ(Selected(kTopKeepoutGrid), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Selected(kBottomKeepoutGrid), (std::vector<std::string>{"0"}));
  EXPECT_EQ(Selected(kTopCutDownGrid), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Selected(kBottomCutDownGrid), (std::vector<std::string>{"0"}));
  // Without a current board the grids are only cleared.
  CurrentSession().SetCurrentBoard(nullptr);
  page.SyncKeepoutGridSelections();
  page.SyncCutDownGridSelections();
  for (int32_t g : {kTopKeepoutGrid, kBottomKeepoutGrid, kTopCutDownGrid, kBottomCutDownGrid})
    EXPECT_TRUE(Selected(g).empty()) << g;
  (void)capitals;
}

TEST_F(BeadDesignPageTest, BeadAndTraceLengthRowsMoveTheView) {
  const int32_t bead = top->AddPad1(qsb::qviShapesTypes::qvSTOblong, 0.25f, 0, 0.02f, 0.006f, 0, 0,
                                    nets[0]->ID(), qsb::qviAccessType::qvATPreferred, "Bead, METB");
  top->SetQVPadType(bead, static_cast<qsb::qviPadType>(8));
  top->SetPadName(bead, "BD1");
  page.SetBeadsEditCB(board);
  page.ButtonClick(5, "ListBeads", true);
  EXPECT_EQ(page.CountsListMode(), 1);
  EXPECT_EQ(page.List(kBeadCountsList).Columns().at(0).caption, "Beads List");
  page.CountItemClick("TopBeads");
  EXPECT_TRUE(page.BeadsGridShown());
  page.GridRowChange(kBeadsOnSideGrid, 0);
  EXPECT_EQ(MainView().Side(), qsb::qviSides::qvTop);
  EXPECT_FLOAT_EQ(MainView().CenterX(), 0.25f);
  EXPECT_TRUE(MainView().Arrow(1));
  EXPECT_EQ(Selected(kBeadsOnSideGrid), (std::vector<std::string>{"0"}));

  page.ButtonClick(5, "ListNets", true);
  Program().tables.gDisplayUnits = 3;  // millimetres
  page.CountItemClick(page.List(kBeadCountsList).At(1).key);  // "Nets W/ Beads"
  EXPECT_FALSE(page.BeadsGridShown());
  ASSERT_EQ(page.TraceLengthRows().RowCount(), 1);
  EXPECT_EQ(page.TraceLengthRows().Value(0, 0), "TOPNET");
  // The grid with the window's columns shows the 0.5 in of trace converted once.
  platform::FakeDataGrid shown(BeadGridColumns(kTraceLengthsGrid));
  page.SetGrid(kTraceLengthsGrid, &shown);
  const auto lengths = shown.Fetch("", 5, false);
  page.SetGrid(kTraceLengthsGrid, &grids[kTraceLengthsGrid]);
  ASSERT_EQ(lengths.RowsFilled(), 1);
  EXPECT_EQ(lengths.Value(0, 1).Shown(), "12.7");
  Program().tables.gDisplayUnits = 0;
  page.GridRowChange(kTraceLengthsGrid, 0);
  EXPECT_EQ(pageWindow->currentNet, nets[0].get());
  pageWindow->currentNet = nullptr;
  page.GridRowChange(kTraceLengthsGrid, 4);  // outside the rows: nothing
  EXPECT_EQ(pageWindow->currentNet, nullptr);
  // Unticking the row empties the trace-length rows.
  page.List(kBeadCountsList).SetChecked(page.List(kBeadCountsList).At(1).key, false);
  page.CountItemCheck(page.List(kBeadCountsList).At(1).key);
  EXPECT_EQ(page.TraceLengthRows().RowCount(), 0);
}

// ---- Lists and labels ----

TEST_F(BeadDesignPageTest, ListsRefuseMicroPadsAndLimitsAreAsked) {
  page.SetBeadsEditCB(board);
  page.PlaceOnItemCheck("uPad", true);
  EXPECT_FALSE(page.List(kPlaceOnList).Find("uPad")->checked);
  EXPECT_EQ(LastMessage(), "Function not available");
  const int32_t limit = page.Editor()->MaxBeadsPerNet();
  const struct {
    const char* typed;
    int32_t expected;
  } rows[] = {{"0", limit}, {"201", limit}, {"", limit}, {"12", 12}};
  for (const auto& row : rows) {
    messages->QueueText(row.typed);
    page.BeadsPerLabelClick(0);
    EXPECT_EQ(page.Editor()->MaxBeadsPerNet(), row.expected) << row.typed;
  }
  EXPECT_EQ(page.BeadsPerCaption(0), "Beads Per Net: 12");
}

// ---- Toolbars ----

// A polygon cut-down is drawn onto the stencil of the side the view shows, not onto the one an
// earlier drawing command left while the other side was shown.
TEST_F(BeadDesignPageTest, PolygonCutDownTakesTheViewedSidesStencil) {
  page.SetBeadsEditCB(board);
  ASSERT_NE(Paste(1), nullptr);
  ASSERT_NE(Paste(2), nullptr);
  MainView().SetSide(qsb::qviSides::qvTop);
  page.MenuClick(4, "DrawRectCutDown", "DRCD");
  ASSERT_EQ(gCutDownLayer().lock(), Paste(1));
  MainView().SetSide(qsb::qviSides::qvBottom);
  for (const char* key : {"", "DPGCD"}) {
    gCutDownLayer() = Paste(1);
    pageWindow->modes.clear();
    if (*key)
      page.MenuClick(4, "DrawPolygonCutDown", key);
    else
      page.ButtonClick(4, "DrawPolygonCutDown", false);
    EXPECT_EQ(pageWindow->modes, (std::vector<int32_t>{67})) << key;
    EXPECT_EQ(gCutDownLayer().lock(), Paste(2)) << key;
  }
}

TEST_F(BeadDesignPageTest, ToolbarKeysAsOneTable) {
  page.SetBeadsEditCB(board);
  const struct {
    int32_t toolbar;
    const char* button;
    const char* key;  // empty: a button click
    bool pressed;
    std::function<void()> check;
  } rows[] = {
      {0, "", "PBTO", false, [&] { EXPECT_EQ(page.PlaceSide(), 1); }},
      {0, "", "PBBO", false, [&] { EXPECT_EQ(page.PlaceSide(), 2); }},
      {0, "", "PBBS", false, [&] { EXPECT_EQ(page.PlaceSide(), 3); }},
      {0, "INCN", "", true,
       [&] {
         EXPECT_FALSE(clsBeadEdit::IncludeNoConnectNetsSwitch());
         EXPECT_EQ(page.ButtonImage(0, "INCN"), "ENCN");
       }},
      {0, "INCN", "", false,
       [&] {
         EXPECT_TRUE(clsBeadEdit::IncludeNoConnectNetsSwitch());
         EXPECT_EQ(page.ButtonImage(0, "INCN"), "NCN");
       }},
      {0, "ISN", "", true, [&] { EXPECT_TRUE(clsBeadEdit::IncludeScannedNetsSwitch()); }},
      {2, "Vias", "", true, [&] { EXPECT_EQ(page.ButtonImage(2, "Vias"), "ExcludeVias"); }},
      {2, "Vias", "", false, [&] { EXPECT_EQ(page.ButtonImage(2, "Vias"), "IncludeVias"); }},
      {3, "NudgeDir", "NudgeUp", false, [&] { EXPECT_EQ(page.ButtonImage(3, "NudgeDir"), "NudgeUp"); }},
      {4, "NudgeSize", "ContractHeight", false,
       [&] { EXPECT_EQ(page.ButtonImage(4, "NudgeSize"), "ContractHeight"); }},
      {3, "DrawPolygonKeepout", "DrawPolygon", false, [&] { EXPECT_EQ(pageWindow->modes.back(), 65); }},
      {3, "DrawRectKeepout", "", false, [&] { EXPECT_EQ(pageWindow->modes.back(), 64); }},
      {4, "DrawRectCutDown", "DRCD", false, [&] { EXPECT_EQ(pageWindow->modes.back(), 63); }},
      {4, "DrawPolygonCutDown", "DPGCD", false,
       [&] {
         EXPECT_EQ(pageWindow->modes.back(), 67);
         EXPECT_EQ(gCutDownLayer().lock(), Paste(1));
       }},
  };
  for (const auto& row : rows) {
    if (*row.key)
      page.MenuClick(row.toolbar, row.button, row.key);
    else
      page.ButtonClick(row.toolbar, row.button, row.pressed);
    SCOPED_TRACE(std::string(row.button) + " " + row.key);
    row.check();
  }
}

// Two installed beads on the top side, the one at x 0.4 with a paste opening too small for its
// design (in error), the one at x 0.1 without openings (as designed); the top paste stencil.
std::shared_ptr<qsb::Layer> BeadDesignPageTest::InstallBeadsOneInError() {
  for (float x : {0.1f, 0.4f}) {
    const int32_t bead = top->AddPad1(qsb::qviShapesTypes::qvSTOblong, x, 0, 0.02f, 0.006f, 0, 0, nets[0]->ID(),
                                      qsb::qviAccessType::qvATPreferred, "Bead, METB");
    top->SetQVPadType(bead, static_cast<qsb::qviPadType>(8));
  }
  page.SetBeadsEditCB(board);
  const auto paste = Paste(1);
  if (!paste) return nullptr;
  paste->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 0.4f, 0, 0.004f, 0.004f, 0, 0, nets[0]->ID(),
                 qsb::qviAccessType::qvATPreferred, "Bead");
  page.MenuClick(1, "Run", "RIBL");
  int32_t inError = 0;
  for (const auto& def : page.Editor()->BeadDefs) inError += def->Status() != 0 ? 1 : 0;
  EXPECT_EQ(page.Editor()->BeadDefs.Count(), 2);
  EXPECT_EQ(inError, 1);
  return paste;
}

// "Fix Bead Mask Layers" lays the openings again for the installed definitions in error only: a
// bead whose paste opening is too small gets both openings at the design size; a bead whose
// record matches its design (no openings read, so none differ) is left as it lies.
TEST_F(BeadDesignPageTest, FixBeadMaskLayersRepairsTheDefinitionsInError) {
  const auto paste = InstallBeadsOneInError();
  ASSERT_NE(paste, nullptr);

  page.MenuClick(1, "Run", "FBML");
  const int32_t repaired = paste->FindPad(0.4f, 0);
  ASSERT_GT(repaired, 0);
  EXPECT_GT(paste->PadWidth(repaired), 0.005f);
  EXPECT_GT(page.Editor()->TopSolderMaskLayer->FindPad(0.4f, 0), 0);
  EXPECT_EQ(paste->FindPad(0.1f, 0), 0);
  EXPECT_EQ(page.Editor()->TopSolderMaskLayer->FindPad(0.1f, 0), 0);
}

// Each definition in error is repaired on the top side and then on the bottom side before the
// next: without the bottom stencil the repair stops at the first definition's bottom side, its top
// openings laid again and the second definition's left as they were.
TEST_F(BeadDesignPageTest, FixBeadMaskLayersRepairsOneDefinitionOnBothSidesBeforeTheNext) {
  const std::pair<float, float> beads[] = {{0.1f, 0.006f}, {0.4f, 0.008f}};
  for (const auto& [x, height] : beads) {
    const int32_t bead = top->AddPad1(qsb::qviShapesTypes::qvSTOblong, x, 0, 0.02f, height, 0, 0, nets[0]->ID(),
                                      qsb::qviAccessType::qvATPreferred, "Bead, METB");
    top->SetQVPadType(bead, static_cast<qsb::qviPadType>(8));
  }
  page.SetBeadsEditCB(board);
  const auto paste = Paste(1);
  ASSERT_NE(paste, nullptr);
  for (const auto& bead : beads)
    paste->AddPad1(qsb::qviShapesTypes::qvSTRectangle, bead.first, 0, 0.004f, 0.004f, 0, 0, nets[0]->ID(),
                   qsb::qviAccessType::qvATPreferred, "Bead");
  page.MenuClick(1, "Run", "RIBL");
  ASSERT_EQ(page.Editor()->BeadDefs.Count(), 2);
  for (const auto& def : page.Editor()->BeadDefs) ASSERT_NE(def->Status(), 0) << def->Key;
  page.Editor()->BottomPasteLayer.reset();
  page.MenuClick(1, "Run", "FBML");
  int32_t laidAgain = 0;
  for (const auto& bead : beads) {
    const int32_t opening = paste->FindPad(bead.first, 0);
    if (opening > 0 && paste->PadWidth(opening) > 0.005f) ++laidAgain;
  }
  EXPECT_EQ(laidAgain, 1);
}

// A design without its top paste stencil: the repair fails and is passed over without a
// message, and the installed beads are still rebuilt (their progress shown and hidden).
TEST_F(BeadDesignPageTest, FixBeadMaskLayersWithoutAStencilStillRefreshes) {
  ASSERT_NE(InstallBeadsOneInError(), nullptr);
  page.Editor()->TopPasteLayer.reset();
  messages->ClearShown();
  pageWindow->log.clear();
  pageWindow->values.clear();
  page.MenuClick(1, "Run", "FBML");
  EXPECT_TRUE(messages->Shown().empty()) << LastMessage();
  EXPECT_EQ(std::count(pageWindow->log.begin(), pageWindow->log.end(), "show Refreshing Installed Beads"), 1);
  // The refresh's six progress steps, 3 and 4 both after the definition is cleared.
  const std::vector<int32_t> steps{1, 2, 3, 4, 5, 6};
  EXPECT_NE(std::search(pageWindow->values.begin(), pageWindow->values.end(), steps.begin(), steps.end()),
            pageWindow->values.end());
  EXPECT_FALSE(page.List(kInstalledBeadsList).Items().empty());
}

TEST_F(BeadDesignPageTest, KeepoutsAndCutDownsFromTheMarkers) {
  page.SetBeadsEditCB(board);
  qsb::qviSides side = qsb::qviSides::qvTop;
  // Markers not set: nothing.
  page.MenuClick(0, "Keepout", "AKOMK12");
  EXPECT_FALSE(board->pfHasKeepOuts() && board->KeepOuts().Count() > 0);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, 2, 3, side, true);
  page.MenuClick(0, "Keepout", "AKOMK12");
  ASSERT_EQ(board->KeepOuts().Count(), 1);
  const auto rect = board->KeepOuts().Item(1);
  EXPECT_EQ(static_cast<int32_t>(rect->KeepOutType()), 2);
  EXPECT_EQ(rect->Outline().VertexCount(), 4);  // shape 2: the closed rectangle
  EXPECT_TRUE(rect->Outline().Closed());
  EXPECT_EQ(Selected(kTopKeepoutGrid), (std::vector<std::string>{"0"}));
  page.MenuClick(3, "DrawPolygonKeepout", "StartMarks");
  ASSERT_EQ(board->KeepOuts().Count(), 2);
  const auto poly = board->KeepOuts().Item(2);
  EXPECT_EQ(poly->Outline().VertexCount(), 2);  // shape 7: the first two vertices
  EXPECT_EQ(gfCurrentPolygon().get(), &poly->Outline());
  EXPECT_EQ(pageWindow->modes.back(), 66);
  page.MenuClick(3, "DrawPolygonKeepout", "AddToMark1");
  EXPECT_EQ(poly->Outline().VertexCount(), 3);
  gsSetCurrentPolygon(nullptr);

  // Nudges: 0.01 in when never set, then the entered 0.05.
  gBeadNudgeValues() = {};
  gsUnselectKeepOuts(board.get(), 4);
  rect->SetSelected(true);
  const float x0 = rect->Outline().Min(qsb::qviAxes::qvXAxis);
  page.MenuClick(3, "NudgeDir", "NudgeRight");
  page.ButtonClick(3, "NudgeDir", false);
  EXPECT_NEAR(rect->Outline().Min(qsb::qviAxes::qvXAxis), x0 + 0.01f, 1e-5);
  messages->QueueText("0.05");
  page.MenuClick(3, "NudgeDir", "SLNV");
  page.ButtonClick(3, "NudgeDir", false);
  EXPECT_NEAR(rect->Outline().Min(qsb::qviAxes::qvXAxis), x0 + 0.06f, 1e-5);

  // A cut-down from the markers on the viewed side's stencil, its row marked.
  page.MenuClick(4, "DrawRectCutDown", "ACDMK12");
  ASSERT_EQ(gfCountLayerRegions(Paste(1).get(), "CutDown"), 1);
  EXPECT_EQ(Selected(kTopCutDownGrid), (std::vector<std::string>{"0"}));
  EXPECT_TRUE(Program().maskLayersOutOfDate);
  // Deleting the top cut-downs asks; No keeps them.
  messages->QueueAnswer(MsgBoxResult::No);
  page.MenuClick(4, "DeleteCutDowns", "DTCD");
  EXPECT_EQ(gfCountLayerRegions(Paste(1).get(), "CutDown"), 1);
  messages->QueueAnswer(MsgBoxResult::Yes);
  page.MenuClick(4, "DeleteCutDowns", "DTCD");
  EXPECT_EQ(gfCountLayerRegions(Paste(1).get(), "CutDown"), 0);
  // Bottom keep-outs only go with "DBKO".
  page.Editor()->AddBeadKeepout(board.get(), 2, 0, 0, 1, 1, "BDKeepout", 2);
  messages->QueueAnswer(MsgBoxResult::Yes);
  page.MenuClick(3, "DeleteKeepouts", "DBKO");
  EXPECT_EQ(board->KeepOuts().Count(), 2);
}

// Every path that deletes the selected bead keep-outs refreshes both keep-out lists and drops
// the marks of the rows that went, as the keep-out menu's rows do.
TEST_F(BeadDesignPageTest, DeletingSelectedKeepoutsRefreshesTheListsOnEveryPath) {
  page.SetBeadsEditCB(board);
  const std::vector<std::pair<std::string, std::function<void()>>> paths = {
      {"toolbar DeleteKeepouts", [&] { page.ButtonClick(3, "DeleteKeepouts", false); }},
      {"place menu DSKO", [&] { page.MenuClick(0, "Place", "DSKO"); }},
      {"keep-out menu DSKO", [&] { page.MenuClick(3, "DeleteKeepouts", "DSKO"); }},
  };
  for (const auto& [name, run] : paths) {
    SCOPED_TRACE(name);
    auto kept = page.Editor()->AddBeadKeepout(board.get(), 1, 0, 0, 1, 1, "BDKeepout", 2);
    auto doomed = page.Editor()->AddBeadKeepout(board.get(), 1, 2, 2, 3, 3, "BDKeepout", 2);
    gsUnselectKeepOuts(board.get(), 4);
    doomed->SetSelected(true);
    page.SyncKeepoutGridSelections();
    ASSERT_EQ(Selected(kTopKeepoutGrid), (std::vector<std::string>{"1"}));
    const int32_t top = grids[kTopKeepoutGrid].RefreshCount();
    const int32_t bottom = grids[kBottomKeepoutGrid].RefreshCount();
    messages->QueueAnswer(MsgBoxResult::Yes);
    run();
    EXPECT_FALSE(board->KeepOuts().Item(doomed->Key()));
    EXPECT_GT(grids[kTopKeepoutGrid].RefreshCount(), top);
    EXPECT_GT(grids[kBottomKeepoutGrid].RefreshCount(), bottom);
    EXPECT_TRUE(Selected(kTopKeepoutGrid).empty());
    board->KeepOuts().Remove(kept->Key());
  }
}

TEST_F(BeadDesignPageTest, CutDownDeletesAskEvenForNoneAndSelectedOnesMoveAndGo) {
  page.SetBeadsEditCB(board);
  const auto paste = Paste(1);
  ASSERT_NE(paste, nullptr);
  const auto cut = Area(*paste, "Cutdown", 1, 1);
  // Nothing selected: the delete still asks, for none, and removes nothing.
  messages->QueueAnswer(MsgBoxResult::Yes);
  page.MenuClick(4, "DeleteCutDowns", "DSCD");
  EXPECT_EQ(LastMessage(), "About to delete 0 Cut Downs. Continue?");
  EXPECT_EQ(gfCountLayerRegions(paste.get(), "Cutdown"), 1);
  messages->QueueAnswer(MsgBoxResult::Yes);
  page.MenuClick(4, "DeleteCutDowns", "DBCD");
  EXPECT_EQ(LastMessage(), "About to delete 0 cutdowns. Continue?");

  // The commands on selected cut-downs take the top stencil (its stack order holds "Top").
  cut->SetVertexSelect(1, true);
  const float x0 = cut->Min(qsb::qviAxes::qvXAxis);
  gBeadNudgeValues() = {};
  page.MenuClick(4, "NudgeDir", "NudgeRight");
  page.ButtonClick(4, "NudgeDir", false);
  EXPECT_NEAR(cut->Min(qsb::qviAxes::qvXAxis), x0 + 0.01f, 1e-5);
  Program().maskLayersOutOfDate = false;
  messages->QueueAnswer(MsgBoxResult::Yes);
  page.MenuClick(4, "DeleteCutDowns", "DSCD");
  EXPECT_EQ(LastMessage(), "About to delete 1 Cut Downs. Continue?");
  EXPECT_EQ(gfCountLayerRegions(paste.get(), "Cutdown"), 0);
  EXPECT_TRUE(Program().maskLayersOutOfDate);
}

// ---- Files ----

class BeadDesignFilesTest : public BeadDesignPageTest {
 protected:
  void SetUp() override {
    BeadDesignPageTest::SetUp();
    platform::Services().settings = std::make_shared<platform::FileSettingsStore>(config.Path().string());
  }
  std::string Setting() const {
    return platform::Services().settings->GetSetting("Quorvex", "Settings", "DefaultBeadFile", "");
  }
  void Store(const std::string& value) {
    platform::Services().settings->SaveSetting("Quorvex", "Settings", "DefaultBeadFile", value);
  }
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  quorvex::test::TempFolder config{"qx_bead_page_config"};
  quorvex::test::TempFolder files{"qx_bead_page_files"};
};

TEST_F(BeadDesignFilesTest, StartUpDefaultFile) {
  // A saved file of set 2 with its own limits.
  page.Editor()->InitBeadsDef(2);
  page.Editor()->SetMaxBeadsPerNet(9);
  const auto saved = files.Path() / "two.bdf";
  {
    platform::FileTextWriter out(saved.string());
    page.Editor()->SaveBeadDefinitionFile(out);
    out.Commit();
  }
  // design -1: the base set stays; -2: the file's own values (its limit) are what counts.
  const struct {
    std::string stored;
    int32_t design;
    int32_t limit;
  } rows[] = {
      {"", -1, 5},
      {"Default1", 1, 5},
      {"Default2", 2, 5},
      {"default2", 1, 5},  // another case is a path; no such file gives set 1
      {(files.Path() / "missing.bdf").string(), 1, 5},
      {saved.string(), -2, 9},
  };
  for (const auto& row : rows) {
    page.InitBeadsEdit();
    const int32_t base = page.Editor()->BeadDesignIndex();
    Store(row.stored);
    page.OpenBeadDefinitionFile(false);
    if (row.design != -2) {
      EXPECT_EQ(page.Editor()->BeadDesignIndex(), row.design == -1 ? base : row.design) << row.stored;
    }
    EXPECT_EQ(page.Editor()->MaxBeadsPerNet(), row.limit) << row.stored;
  }
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(BeadDesignFilesTest, OpenRefusesAFileAndSaveReadsBackTheSame) {
  const auto cut = files.Path() / "cut.bdf";
  {
    std::ofstream out(cut, std::ios::binary);
    out << "<BeadEdit>\r\n<MaxBeads>7</MaxBeads>\r\n";  // no closing line
  }
  Store("Default1");
  messages->QueueText(cut.string());
  page.OpenBeadDefinitionFile(true);
  EXPECT_EQ(LastMessage(), cut.string() + " is not a Bead Definition file!");
  EXPECT_EQ(Setting(), "Default1");
  EXPECT_EQ(page.Editor()->MaxBeadsPerNet(), 5);  // what was read before the refusal is not kept

  // A built-in set's word is offered as both the folder and the file name.
  const auto first = files.Path() / "first.bdf";
  messages->QueueText(first.string());
  page.PromptSaveBeadDefinitionFile();
  const auto& prompt = messages->Shown().back();
  EXPECT_EQ(prompt.kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(prompt.initialDir, "Default1");
  EXPECT_EQ(prompt.text, "Default1");
  EXPECT_EQ(Setting(), first.string());
  messages->QueueText(first.string());
  page.OpenBeadDefinitionFile(true);
  EXPECT_EQ(Setting(), first.string());
  const auto second = files.Path() / "second.bdf";
  messages->QueueText(second.string());
  page.PromptSaveBeadDefinitionFile();
  ASSERT_FALSE(Bytes(first).empty());
  EXPECT_EQ(Bytes(first), Bytes(second));

  // A file that does not open: "Error opening file: " and the error, the setting kept.
  const auto nowhere = files.Path() / "no such folder" / "third.bdf";
  messages->QueueText(nowhere.string());
  page.PromptSaveBeadDefinitionFile();
  EXPECT_EQ(LastMessage(),
            std::string("Error opening file: ") + platform::StandardErrorDescription(platform::err::kPathNotFound));
  EXPECT_EQ(Setting(), second.string());
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// The toolbar's "Open" tells the user what it did not take: a limit outside 1 to 999 kept as it
// was, and the line that stopped a refused file.
TEST_F(BeadDesignFilesTest, OpenFromTheToolbarShowsTheLoadsWarnings) {
  page.Editor()->SetMaxBeadsPerNet(9);
  const auto saved = files.Path() / "limits.bdf";
  {
    platform::FileTextWriter out(saved.string());
    page.Editor()->SaveBeadDefinitionFile(out);
    out.Commit();
  }
  std::string text = Bytes(saved);
  const size_t at = text.find("<MaxBeads>9</MaxBeads>");
  ASSERT_NE(at, std::string::npos);
  const auto write = [](const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  };
  const auto zero = files.Path() / "zero.bdf";
  write(zero, std::string(text).replace(at, 22, "<MaxBeads>0</MaxBeads>"));
  const auto word = files.Path() / "word.bdf";
  write(word, std::string(text).replace(at, 22, "<MaxBeads>x</MaxBeads>"));

  page.Editor()->SetMaxBeadsPerNet(4);
  messages->QueueText(zero.string());
  page.ButtonClick(0, "Open", false);
  EXPECT_EQ(page.Editor()->MaxBeadsPerNet(), 4);
  EXPECT_NE(LastMessage().find("MaxBeads 0 is outside 1 to 999; 4 kept"), std::string::npos) << LastMessage();
  EXPECT_EQ(Setting(), zero.string());

  messages->QueueText(word.string());
  page.ButtonClick(0, "Open", false);
  EXPECT_EQ(LastMessage().rfind(word.string() + " is not a Bead Definition file!\r\n" + word.string() + ", line ", 0),
            0u)
      << LastMessage();
  EXPECT_NE(LastMessage().find("'x' is not a whole number"), std::string::npos) << LastMessage();
  EXPECT_EQ(Setting(), zero.string());
}

// ---- Reports ----

TEST_F(BeadDesignPageTest, AnalysisAndSummaryReports) {
  page.SetBeadsEditCB(board);
  page.ReportDate = [] { return "12/19/2026"; };
  platform::ListView& analysis = page.List(kBeadAnalysisList);
  for (const auto& item : std::vector<platform::ListItem>(analysis.Items()))
    for (size_t c = 1; c < 7; ++c) analysis.SetText(item.key, c, std::to_string(c * 10));
  page.ButtonClick(2, "Vias", true);
  page.PrintBeadsAnalysisReport(0);
  const std::string caption = gfGetCircuitBoardCaption(board.get(), false);
  GeneralReportWindow& viewer = frmGeneralPrint();
  EXPECT_EQ(viewer.Caption(), "Beads Analysis Report");
  EXPECT_EQ(viewer.ReportTitle(), "BeadsAnalysisReport__ExcludeVias");
  // The golden text: header, no second line before an analysis, the blank line, the captions
  // at 1, 35, 50, ..., 137 dashes, then the rows.
  std::string golden = "Quorvex Beads Analysis Report, " + caption + ", 12/19/2026\r\n\r\n";
  const auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  const std::string heads = pad("Item", 34) + pad("Before", 15) + pad("After", 15) + pad("% Before", 15) +
                            pad("% After", 15) + pad("Change", 15) + "% Change";
  golden += heads + "\r\n" + std::string(137, '-') + "\r\n";
  const std::string text = viewer.ReportText();
  ASSERT_EQ(text.substr(0, golden.size()), golden);
  const std::string lastRow = pad("Probes On Other", 34) + pad("10", 15) + pad("20", 15) + pad("30", 15) +
                              pad("40", 15) + pad("50", 15) + "60\r\n";
  EXPECT_EQ(text.substr(text.size() - lastRow.size()), lastRow);

  // The summary in both list modes, under their first column caption.
  for (const char* mode : {"ListNets", "ListBeads"}) {
    page.ButtonClick(5, mode, true);
    page.PrintBeadsSummaryReport();
    EXPECT_EQ(viewer.Caption(), "Quorvex Beads Report");
    EXPECT_EQ(viewer.ReportTitle(), "BeadsReport_" + caption);
    EXPECT_EQ(viewer.ReportText(), gfListViewReportText("Quorvex Beads Report, " + caption + ", 12/19/2026",
                                                        page.List(kBeadCountsList), 0, ""));
    const std::string first = std::string(mode) == "ListNets" ? "List Beads On Nets" : "Beads List";
    EXPECT_NE(viewer.ReportText().find("\r\n\r\n" + first), std::string::npos) << mode;
  }
}

TEST(ListViewReportText, AnEmptyListGivesHeaderSubtitleAndColumnsOnly) {
  platform::ListView list;
  list.SetColumns({{"Item"}, {"Count"}});
  EXPECT_EQ(gfListViewReportText("Head", list, 1, "Sub"), "Head\r\nSub\r\nItem\tCount\r\n");
  EXPECT_EQ(gfListViewReportText("Head", list, 1, ""), "Head\r\nItem\tCount\r\n");
  // The second column begins at position 30: the first holds 29 characters.
  const std::string columns = "Item" + std::string(25, ' ') + "Count";
  EXPECT_EQ(gfListViewReportText("Head", list, 0, ""),
            "Head\r\n\r\n" + columns + "\r\n" + std::string(columns.size() + 20, '-') + "\r\n");
}

}  // namespace
}  // namespace qx::test
