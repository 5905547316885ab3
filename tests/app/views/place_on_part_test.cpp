// The place-on-part pop-up: its items by the current step's kind, placing on a part's pins, on a
// part type with progress and Esc, at the part's centre, and a run without a part.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/probes/macro_runs.h"
#include "app/views/place_on_part_menu.h"
#include "platform/ui/event_pump.h"
#include "tests/app/views/pad_popup_fixture.h"

namespace qx::test {
namespace {

class PlaceOnPartTest : public PadPopupTest {
 protected:
  void Choose(std::vector<std::string> path, qsb::Part* part) {
    if (path.empty())
      messages->QueueCancel();
    else
      messages->QueuePopup(std::move(path));
    gsPopupPlaceOnPartMenu(part);
  }
};

TEST_F(PlaceOnPartTest, ItemsEnabledByTheStepKind) {
  struct Case {
    int32_t stepType;
    bool part, number, access;
  };
  const Case cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true},
                        {5, false, false, false}};
  MakeStep();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stepType);
    step->StepType = c.stepType;
    Choose({}, u1.get());
    EXPECT_EQ(ShownRow("mnuPlaceOnPart(0)").enabled, c.part);
    EXPECT_EQ(ShownRow("mnuPlaceOnPart(1)").enabled, c.part);
    EXPECT_EQ(ShownRow("mnuPlaceOnPart(3)").enabled, c.number);
    EXPECT_EQ(ShownRow("mnuPlaceOnPart(4)").enabled, c.number);
    EXPECT_EQ(ShownRow("mnuPlaceOnPart(6)").enabled, c.access);
    EXPECT_EQ(ShownRow("mnuPlaceOnPart(0)").caption, "Place Probes On Part: U1");
  }
  // Without a current step the states of the last pop-up stay; off the placement page the
  // items are hidden.
  gCurrentStep() = nullptr;
  Choose({}, r1.get());
  EXPECT_FALSE(ShownRow("mnuPlaceOnPart(0)").enabled);
  EXPECT_FALSE(ShownRow("mnuPlaceOnPart(6)").enabled);
  EXPECT_EQ(ShownRow("mnuPlaceOnPart(0)").caption, "Place Probes On Part: R1");
  EXPECT_FALSE(ShownRow("CircuitDesignMenu1").visible);
  Program().window.designViewMode = 2;
  Choose({}, r1.get());
  for (int i = 0; i <= 7; ++i) EXPECT_FALSE(ShownRow("mnuPlaceOnPart(" + std::to_string(i) + ")").visible) << i;
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PlaceOnPartTest, ForceOnBottomPinsPlacesOnEveryBottomPin) {
  MakeStep();
  Choose({"Place Probes On Part: U1", "Force On Bottom Pins"}, u1.get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Placed 3 probes on U1."});
  ASSERT_EQ(MainCount(), 3);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(my->movCBTestPoints->TPSide(i), qsb::qviSides::qvBottom);
  EXPECT_EQ(MenuChoices().gPlaceOnPinsChoice, -1);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  EXPECT_GE(padCalls->Count("ListCBProbeCounts"), 1);
  // The step's undo takes them away again.
  ASSERT_TRUE(step->UndoOK());
  EXPECT_EQ(step->RunUndo(*my), 3);
  EXPECT_EQ(MainCount(), 0);
}

TEST_F(PlaceOnPartTest, AtPartCenterAddsOneTestPointAndSaysNothing) {
  MakeStep();
  Choose({"Place Probes On Part: R1", "At Part Center"}, r1.get());
  ASSERT_EQ(MainCount(), 1);
  EXPECT_FLOAT_EQ(my->movCBTestPoints->TPX(1), 2.5f);
  EXPECT_FLOAT_EQ(my->movCBTestPoints->TPY(1), 8.0f);
  EXPECT_EQ(my->movCBTestPoints->TPSide(1), qsb::qviSides::qvTop);
  EXPECT_TRUE(Messages().empty());
}

// Sets the run's cancel flag at the first pump, as Esc does.
class EscOnFirstPump : public platform::EventPump {
 public:
  void DoEvents() override {
    if (++pumps == 1) Program().flags.gbRunCancel = true;
  }
  int pumps = 0;
};

TEST_F(PlaceOnPartTest, PartTypeShowsProgressStopsWithEscAndUndoes) {
  MakeStep();
  u1->SetPartType("LOGIC");
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvBottom, 6.0f, 5.0f, 1.0f, 1.0f);
  u2->PinAdd1("1", 6, 5, qsb::qviSides::qvBottom, nets[0]->ID(), {}, {});
  u2->SetPartType("LOGIC");
  Choose({"Place Probes On Part Type", "Force On Bottom Pins"}, u1.get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Placed 4 probes on part type LOGIC."});
  EXPECT_EQ(progressViews->progress,
            (std::vector<std::string>{"show Placing On LOGIC Part Types", "hide Placing On Part Types"}));
  EXPECT_EQ(MainCount(), 4);
  EXPECT_EQ(step->RunUndo(*my), 4);
  EXPECT_EQ(MainCount(), 0);

  // Esc during the run ends it at the next part.
  auto pump = std::make_shared<EscOnFirstPump>();
  platform::SetEventPump(pump);
  messages->ClearShown();
  Choose({"Place Probes On Part Type", "Force On Bottom Pins"}, u1.get());
  platform::SetEventPump(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Placed 3 probes on part type LOGIC."});
  EXPECT_EQ(MainCount(), 3);
}

// The main window's probe count list fails.
class FailingCountList : public PadPopupCalls {
 public:
  void ListCBProbeCounts() override {
    PadPopupCalls::ListCBProbeCounts();
    throw std::runtime_error("probe count list");
  }
};

// A failing step of a placing command is skipped without a message and the steps after it run:
// the project is marked changed and the step's undo takes the probes away.
TEST_F(PlaceOnPartTest, AFailingStepIsSkippedAndTheRestRuns) {
  auto failing = std::make_shared<FailingCountList>();
  views->SetCalls(failing);
  u1->SetPartType("LOGIC");
  struct Case {
    std::vector<std::string> path;
    std::string message;
    int32_t placed;
  };
  const Case cases[] = {
      {{"Place Probes On Part: U1", "Force On Bottom Pins"}, "Placed 3 probes on U1.", 3},
      {{"Place Probes On Part Type", "Force On Bottom Pins"}, "Placed 3 probes on part type LOGIC.", 3},
      {{"Place Probes On Part: U1", "At Part Center"}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.back() + " " + c.message);
    MakeStep();
    messages->ClearShown();
    Program().flags.gbDataChanged = false;
    Choose(c.path, u1.get());
    EXPECT_EQ(Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(failing->Count("ListCBProbeCounts"), 1);
    failing->log.clear();
    EXPECT_TRUE(Program().flags.gbDataChanged);
    EXPECT_EQ(MenuChoices().gPlaceOnPinsChoice, -1);
    ASSERT_EQ(MainCount(), c.placed);
    EXPECT_EQ(step->RunUndo(*my), c.placed);
    EXPECT_EQ(MainCount(), 0);
  }
  views->SetCalls(padCalls);
}

// The main window's mouse pointer recorded as well.
class PointerCalls : public PadPopupCalls {
 public:
  void SetMousePointer(int32_t pointer) override { log.push_back("SetMousePointer " + std::to_string(pointer)); }
};

// Without a current placement step the items keep the states of the last pop-up, so each can be
// chosen: only the steps that need the step are skipped; the count message, progress bar,
// pointer, counts, redraw and changed mark still come.
TEST_F(PlaceOnPartTest, WithoutACurrentStepOnlyTheStepsThatNeedItAreSkipped) {
  auto pointer = std::make_shared<PointerCalls>();
  views->SetCalls(pointer);
  u1->SetPartType("LOGIC");
  struct Case {
    int32_t enablingStepType;  // the kind of step of the pop-up before, which enabled the row
    std::vector<std::string> path;
    std::vector<std::string> messages, progress;
    bool listed;  // probe counts listed and the project marked changed
    bool redrawn;
    bool hourglass;  // the pointer turns to the hourglass first
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      {0, {"Place Probes On Part Type", "Force On Top Pins"}, {"Placed 0 probes on part type LOGIC."},
       {"show Placing On LOGIC Part Types", "hide Placing On Part Types"}, true, true, true},
      {0, {"Place Probes On Part Type", "On Associated Nets: Bottom"}, {"Placed 0 probes on part type LOGIC."},
       {"show Placing On LOGIC Part Types", "hide Placing On Part Types"}, true, true, true},
      {0, {"Place Probes On Part: U1", "On Associated Nets: Top"}, {"Placed 0 probes on U1."}, none, true, true, true},
      {0, {"Place Probes On Part: U1", "At Part Center"}, none, none, true, true, false},
      {1, {"Number Part"}, none, none, false, true, true},
      {1, {"Number Part In Pin Order"}, none, none, false, true, true},
      {2, {"Set Pad Access On Part Pins"}, none, none, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.back());
    MakeStep();
    step->StepType = c.enablingStepType;
    Choose({}, u1.get());
    gCurrentStep() = nullptr;
    messages->ClearShown();
    pointer->log.clear();
    progressViews->progress.clear();
    progressViews->redraws = 0;
    Program().flags.gbDataChanged = false;
    Choose(c.path, u1.get());
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(progressViews->progress, c.progress);
    EXPECT_EQ(pointer->Count("ListCBProbeCounts"), c.listed ? 1 : 0);
    EXPECT_EQ(Program().flags.gbDataChanged, c.listed);
    EXPECT_EQ(progressViews->redraws > 0, c.redrawn);
    EXPECT_EQ(pointer->Count("SetMousePointer 11"), c.hourglass ? 1 : 0);
    EXPECT_EQ(pointer->Count("SetMousePointer 0"), 1);  // back to the default
    EXPECT_EQ(MainCount(), 0);
    EXPECT_EQ(MenuChoices().gPlaceOnPinsChoice, -1);
  }
  views->SetCalls(padCalls);
}

TEST_F(PlaceOnPartTest, WithoutAPartEveryRunIsRefusedADismissedOneToo) {
  MakeStep();
  Choose({}, nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"No part selected!"});
  messages->ClearShown();
  Choose({"Place Probes On Part", "Force On Top Pins"}, nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"No part selected!"});
  EXPECT_EQ(MainCount(), 0);
}

}  // namespace
}  // namespace qx::test
