#pragma once
// The main window's views with a hand-made board in the session's model for the placement
// pop-ups: pads of three nets on the top, a via without a net on both sides, a pad of net ID 0,
// a one-pin part TP1 and a two-pin part R1 on the top, a three-pin part U1 with its pins on the
// bottom; the board's per-board object is current, and a placement series with one nets group
// and one place-probes step that takes any pad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/my_fixture.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_series.h"
#include "app/views/pad_popup_run.h"
#include "app/views/place_on_pad_menu.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {

constexpr int32_t kNoNetID = 8388608;

// The neighbours' calls with the probe count listing and the windows shown recorded too.
class PadPopupCalls : public RecordingCalls {
 public:
  void ListCBProbeCounts() override { log.push_back("ListCBProbeCounts"); }
  void ShowForm(const std::string& form) override { log.push_back("ShowForm " + form); }
};

// The views with the progress bar's texts recorded ("show <text>", "hide <text>") and the
// view-port redraws counted.
class ProgressViews : public MainViews {
 public:
  using MainViews::MainViews;
  void ShowProgressBar(const std::string& text, bool show) override {
    MainViews::ShowProgressBar(text, show);
    progress.push_back((show ? "show " : "hide ") + text);
  }
  void RedrawViewPorts() override {
    MainViews::RedrawViewPorts();
    ++redraws;
  }
  std::vector<std::string> progress;
  int redraws = 0;
};

class PadPopupTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    padCalls = std::make_shared<PadPopupCalls>();
    calls = padCalls;
    progressViews = std::make_shared<ProgressViews>(CurrentSession());
    views = progressViews;
    views->SetCalls(padCalls);
    Program().mainWindow = views;
    for (auto* v : {&views->Quorvex1(), &views->Quorvex2()}) {
      psInitViewDefaults(*v);
      v->Resize(6000, 4000);
    }
    product = system->Products().Add("P", "P|");
    board = product->CircuitBoards().Add("B");
    top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.06f, 0.04f, 0, 0);
    for (const char* name : {"N1", "N2", "N3"}) nets.push_back(board->Nets()->Add(name));
    Pad(top, 1, 1, nets[0]->ID());
    Pad(top, 1, 3, nets[0]->ID());
    Pad(top, 3, 1, nets[1]->ID());
    Pad(top, 5, 1, kNoNetID, 2);
    Pad(top, 7, 1, 0);
    Pad(top, 9, 9, nets[2]->ID());
    Pad(top, 2, 8, nets[1]->ID());
    Pad(top, 3, 8, nets[0]->ID());
    Pad(bottom, 5, 1, kNoNetID, 2);
    const float uPins[][2] = {{1, 5}, {2, 5}, {3, 5}};
    u1 = board->Parts()->Add("U1", qsb::qviSides::qvBottom, 2.0f, 5.0f, 3.0f, 1.0f);
    for (int i = 0; i < 3; ++i) {
      Pad(bottom, uPins[i][0], uPins[i][1], nets[static_cast<size_t>(i)]->ID());
      u1->PinAdd1(std::to_string(i + 1), uPins[i][0], uPins[i][1], qsb::qviSides::qvBottom, nets[static_cast<size_t>(i)]->ID(), {}, {});
    }
    tp1 = board->Parts()->Add("TP1", qsb::qviSides::qvTop, 9.0f, 9.0f, 0.2f, 0.2f);
    tp1->PinAdd1("1", 9, 9, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
    r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 2.5f, 8.0f, 1.5f, 0.5f);
    r1->PinAdd1("1", 2, 8, qsb::qviSides::qvTop, nets[1]->ID(), {}, {});
    r1->PinAdd1("2", 3, 8, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
    board->psSetExtents(0, 0, 10, 10);
    board->Nets()->RecountNetPins();
    // The layers keep their pads in their own order: the indexes by place.
    padN1 = top->FindPad(1, 1), padN1Second = top->FindPad(1, 3), padN2 = top->FindPad(3, 1);
    padViaTop = top->FindPad(5, 1), padZeroNet = top->FindPad(7, 1), padTP1 = top->FindPad(9, 9);
    padR1Pin1 = top->FindPad(2, 8), padR1Pin2 = top->FindPad(3, 8), padViaBottom = bottom->FindPad(5, 1);
    my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
    CurrentSession().SetCurrentProduct(product);
    views->SetCurrentCB(product, board, false);
    Program().window.designViewMode = 1;
  }
  void TearDown() override {
    gCurrentStep() = nullptr;
    gCurrentGroup() = nullptr;
    gCurrentSeries() = nullptr;
    MainViewsTest::TearDown();
  }
  void Pad(const std::shared_ptr<qsb::Layer>& layer, float x, float y, int32_t netID, int32_t padType = 1) {
    layer->pfAddPad(x, y, round, netID, 0, 0, 0, "", "", padType, 0);
  }
  // A series on the side with one group and one place-probes step that takes any pad; all current.
  void MakeStep(int32_t side = 1) {
    series = gfAddProbeSeries(gActiveSeries());
    series->SetSide(side);
    series->SetTearUpAndMove(false);
    auto group = gfAddGroupToSeries(*series);
    group->SetPlaceOnNets(4);
    step = group->PlaceProbes().AddPlaceProbesStep(group);
    step->SetPlaceOnPads(true), step->SetPlaceOnVias(true), step->SetPlaceOnTHLegs(true);
    step->SetPlaceOnSMPins(true), step->SetPlaceOnTHPins(true), step->SetPadSizeMatch(0);
    step->SetReliefType(4), step->SetIgnoreDrill(true);
    gCurrentSeries() = series;
    gCurrentGroup() = group;
    gCurrentStep() = step;
  }
  // A test point of the main set on the top pad; its position in the set.
  int32_t ProbeOn(int32_t pad, int32_t number = 0) {
    my->AddTestPoint("", number, pad, top->PadX(pad), top->PadY(pad), 1, 1, "", top->PadNetID(pad), 0, false);
    return my->movCBTestPoints->TPCount();
  }
  // A run of the pop-up on the top layer: the scripted answer path (empty: dismissed), then the
  // answers to the questions that follow it.
  int16_t Run(std::vector<std::string> path, int32_t pad, int32_t tp, bool alternate = false,
              std::vector<platform::MsgBoxResult> answers = {}) {
    PopupMenus().gAlternateTPSet = alternate;
    if (path.empty())
      messages->QueueCancel();
    else
      messages->QueuePopup(std::move(path));
    for (auto a : answers) messages->QueueAnswer(a);
    return RunPlaceOnPadMenu(*my, *board, top.get(), pad, tp, true);
  }
  // The row as the last pop-up showed it.
  const platform::Command& ShownRow(const std::string& key) {
    for (auto it = messages->Shown().rbegin(); it != messages->Shown().rend(); ++it) {
      if (it->kind != platform::PromptKind::Popup) continue;
      for (const platform::Command& c : it->menuRows)
        if (c.key == key) return c;
      break;
    }
    ADD_FAILURE() << "row not shown: " << key;
    static const platform::Command none;
    return none;
  }
  // The texts of the message boxes shown since the last clear.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& p : messages->Shown())
      if (p.kind == platform::PromptKind::MsgBox) out.push_back(p.text);
    return out;
  }
  int32_t MainCount() const { return my->movCBTestPoints->TPCount(); }

  std::shared_ptr<PadPopupCalls> padCalls;
  std::shared_ptr<ProgressViews> progressViews;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> top, bottom;
  std::vector<std::shared_ptr<qsb::Net>> nets;
  std::shared_ptr<qsb::Part> u1, tp1, r1;
  std::shared_ptr<clsMyCircuitBoard> my;
  std::shared_ptr<clsProbeSeries> series;
  std::shared_ptr<clsPlaceProbes> step;
  int32_t round = 0;
  // Pad indexes of the top layer (and the via's on the bottom).
  int32_t padN1 = 0, padN1Second = 0, padN2 = 0, padViaTop = 0, padZeroNet = 0, padTP1 = 0, padR1Pin1 = 0,
          padR1Pin2 = 0, padViaBottom = 0;
};

}  // namespace qx::test
