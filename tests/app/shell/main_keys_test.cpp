// The main window's key handling on a scripted view and scripted prompts.
#include "app/shell/main_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/shell/main_menus.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

// Fake target for KeyDown's calls. Calls that act go into one ordered log, while the status,
// schematic and plates fields are answers a case sets before the press. FileLoadStatus,
// IsSchematicView, EnableView and RunPolygonKey leave no entry, so the expected lists say nothing
// about them.
struct FakeView final : KeyTargets {
  std::vector<std::string> calls;
  int32_t status = 0;
  bool schematic = false;
  bool platesHandled = false;
  void Log(std::string s) { calls.push_back(std::move(s)); }
  void EnableView(qsb::Quorvex*) override {}
  void SendKey(qsb::Quorvex*, int32_t k, int32_t s) override {
    Log("view " + std::to_string(k) + "/" + std::to_string(s));
  }
  void FocusView(qsb::Quorvex*) override { Log("focus"); }
  int32_t FileLoadStatus(qsb::Quorvex*) override { return status; }
  void CancelFileLoad(qsb::Quorvex*) override { Log("cancel load"); }
  void RunMarkerShortCuts(qsb::Quorvex*, int32_t k, int32_t) override { Log("markers " + std::to_string(k)); }
  void NudgeMarkerByKey(int32_t k, qsb::Quorvex*, int32_t m) override {
    Log("nudge " + std::to_string(k) + " marker " + std::to_string(m));
  }
  bool RunPlatesShortCuts(int32_t, int32_t) override {
    Log("plates");
    return platesHandled;
  }
  // Takes only Shift+F8 (kF1 + 7 with the mask equal to the Shift bit alone). It logs nothing; the
  // redraw a case expects comes from RecordingWindow.
  bool RunPolygonKey(int32_t k, int32_t s) override { return k == keys::kF1 + 7 && s == keys::kShiftMask; }
  void CancelBeads() override { Log("cancel beads"); }
  void RunPasteProbesToCBMenu() override { Log("paste to boards"); }
  void RunPasteProbesMenu(int32_t m) override { Log("paste " + std::to_string(m)); }
  bool IsSchematicView(qsb::Quorvex*) override { return schematic; }
  void FitInView(qsb::Quorvex*, bool s, float pct) override {
    Log(std::string(s ? "fit schematic " : "fit product ") + std::to_string(static_cast<int>(pct)));
  }
};

// Writes into the view's log rather than its own, so a case can check order across both, as plain
// Esc does with "view 27/0" before "cancel cursor".
struct RecordingWindow final : MainWindowServices {
  std::vector<std::string>* calls = nullptr;
  void CancelCursor() override { calls->push_back("cancel cursor"); }
  void RedrawViewPorts() override { calls->push_back("redraw"); }
};

class MainKeysTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto w = std::make_shared<RecordingWindow>();
    w->calls = &view.calls;
    Program().mainWindow = w;
    boardView = qsb::Quorvex::Create();
  }
  void TearDown() override {
    boardView.reset();
    ShellTest::TearDown();
  }
  // Presses the key in a window with the board view (none when noView); returns the key code
  // KeyDown leaves.
  int32_t Press(int32_t key, int32_t shift, bool noView = false) {
    // KeyDown takes the key by reference and may set it to 0, which Press hands back. A null view
    // stands for a window without a board.
    KeyDown(view, noView ? nullptr : boardView.get(), key, shift);
    return key;
  }
  FakeView view;
  std::shared_ptr<qsb::Quorvex> boardView;
};

// One row of KeyTable: state to set up, the key pressed, and what must follow. The shift field is
// a bit mask, 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Alt is 6.
struct KeyCase {
  const char* name;
  std::function<void(FakeView&)> setup;
  int32_t key, shift;
  std::vector<platform::MsgBoxResult> answers;
  std::vector<std::string> prompts;  // texts asked, in order
  std::vector<std::string> calls;
  // 0 means KeyDown swallowed the key. A handled key is not always zeroed: Ctrl+Insert in coverage
  // pastes and still leaves kInsert.
  int32_t keyLeft;
  int32_t lastKeyCode;  // -1: left as it was (the test sets 99 before)
  bool noView = false;  // the window has no board view
};

// Each row is one key press from a fresh state, so a row does not lean on the one before. Several
// rows fix precedence: the pads prompt comes before the file load prompt, and the plates panel
// sees Home before the fit does.
TEST_F(MainKeysTest, KeyTable) {
  using R = platform::MsgBoxResult;
  const auto loadingPads = [](FakeView&) { Program().flags.gbLoadingPads = true; };
  const auto fileLoad = [](FakeView& v) { v.status = 1; };
  const auto none = [](FakeView&) {};
  const std::vector<KeyCase> cases = {
      {"Esc while pads load, Yes",
       loadingPads,
       keys::kEscape,
       0,
       {R::Yes},
       {"Cancel Loading Pads Collection?"},
       {},
       keys::kEscape,
       -1},
      {"Esc while pads load, No goes on",
       loadingPads,
       keys::kEscape,
       0,
       {R::No},
       {"Cancel Loading Pads Collection?"},
       {"cancel cursor"},
       keys::kEscape,
       keys::kEscape},
      {"Esc while pads and a file load, No asks the load",
       [](FakeView& v) {
         // Both loads are on at once. No to the pads prompt lets the key go on to the load prompt,
         // whose Yes cancels the load and ends the key there, before lastKeyCode is written.
         Program().flags.gbLoadingPads = true;
         v.status = 2;
       },
       keys::kEscape,
       0,
       {R::No, R::Yes},
       {"Cancel Loading Pads Collection?", "Cancel File Load?"},
       {"cancel load"},
       keys::kEscape,
       -1},
      {"Esc while beads are placed, Yes",
       [](FakeView&) { Program().window.beadPlacing = true; },
       keys::kEscape,
       0,
       {R::Yes},
       {"Cancel Placing Beads?"},
       {"cancel beads"},
       keys::kEscape,
       -1},
      {"plain Esc to the view and the cursor",
       none,
       keys::kEscape,
       0,
       {},
       {},
       {"view 27/0", "cancel cursor"},
       keys::kEscape,
       keys::kEscape},
      {"any key during a file load asks, No", fileLoad, 'A', 0, {R::No}, {"Cancel File Load?"}, {}, 'A', -1},
      {"any key during a file load asks, Yes",
       fileLoad,
       keys::kDown,
       2,
       {R::Yes},
       {"Cancel File Load?"},
       {"cancel load"},
       keys::kDown,
       -1},
      {"Ctrl+Up to the view", none, keys::kUp, 2, {}, {}, {"view 38/2"}, 0, -1},
      {"Page Down to the view", none, keys::kPageDown, 0, {}, {}, {"view 34/0"}, 0, -1},
      {"Ctrl alone focuses the view", none, keys::kControl, 2, {}, {}, {"focus"}, 0, -1},
      {"Page Down without a view goes on to the window", none, keys::kPageDown, 0, {}, {}, {}, keys::kPageDown,
       keys::kPageDown, true},
      {"Ctrl alone without a view goes on to the window", none, keys::kControl, 2, {}, {}, {}, keys::kControl,
       keys::kControl, true},
      {"Ctrl with Shift held goes on without the view", none, keys::kControl, 3, {}, {}, {}, keys::kControl,
       keys::kControl},
      {"Ctrl+Alt+Up nudges marker 1", none, keys::kUp, 6, {}, {}, {"nudge 38 marker 1"}, 0, -1},
      {"Ctrl+F3 to the markers", none, keys::kF1 + 2, 2, {}, {}, {"markers 114"}, 0, -1},
      {"Alt+Backspace to the markers", none, keys::kBack, 4, {}, {}, {"markers 8"}, 0, -1},
      {"Home fits the product at 80", none, keys::kHome, 0, {}, {}, {"fit product 80"}, 0, 0},
      {"Home in the schematic at 90",
       [](FakeView& v) { v.schematic = true; },
       keys::kHome,
       0,
       {},
       {},
       {"fit schematic 90"},
       0,
       0},
      {"Shift alone focuses the view", none, keys::kShift, 1, {}, {}, {"focus"}, keys::kShift, keys::kShift},
      {"plates panel takes its key",
       [](FakeView& v) {
         // The panel reports the key as handled, so nothing after it runs: the key stays 'D' and
         // lastKeyCode keeps its 99.
         Program().window.designViewMode = 2;
         v.platesHandled = true;
       },
       'D',
       0,
       {},
       {},
       {"plates"},
       'D',
       -1},
      {"plates panel passes a key on",
       [](FakeView&) { Program().window.designViewMode = 2; },
       keys::kHome,
       0,
       {},
       {},
       {"plates", "fit product 80"},
       0,
       0},
      {"bead polygon key redraws",
       [](FakeView&) { Program().window.designViewMode = 3; },
       keys::kF1 + 7,
       1,
       {},
       {},
       {"redraw"},
       keys::kF1 + 7,
       -1},
      {"Ctrl+Insert in coverage",
       [](FakeView&) { Program().window.designViewMode = 1; },
       keys::kInsert,
       2,
       {},
       {},
       {"paste to boards"},
       keys::kInsert,
       keys::kInsert},
      {"Shift+Insert in coverage",
       [](FakeView&) { Program().window.designViewMode = 1; },
       keys::kInsert,
       1,
       {},
       {},
       {"paste 1", "focus"},
       keys::kInsert,
       keys::kInsert},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Program().flags = {};
    Program().window = {};
    // 99 marks an untouched value. A plain 0 would not do, since Home stores 0: its key is zeroed
    // before it is recorded, while Ctrl+Up is zeroed without being recorded.
    Program().window.lastKeyCode = 99;
    // Clears the log and puts the scripted answers back to their defaults in place, so the pointer
    // RecordingWindow holds to the log stays good.
    view = {};
    messages->ClearShown();
    // Answers are queued before the press because the prompts open inside KeyDown. They are used
    // up in order, so {No, Yes} answers the pads prompt with No and the load prompt with Yes.
    for (auto a : c.answers) messages->QueueAnswer(a);
    // Must follow the resets above, which would otherwise wipe what the row sets.
    c.setup(view);
    EXPECT_EQ(Press(c.key, c.shift, c.noView), c.keyLeft);
    std::vector<std::string> asked;
    for (const auto& p : messages->Shown()) asked.push_back(p.text);
    EXPECT_EQ(asked, c.prompts);
    EXPECT_EQ(view.calls, c.calls);
    EXPECT_EQ(Program().window.lastKeyCode, c.lastKeyCode < 0 ? 99 : c.lastKeyCode);
    // The shift mask is recorded in every row, even where a prompt or the plates panel stops the
    // key early.
    EXPECT_EQ(Program().window.heldShift, c.shift);
  }
}

TEST_F(MainKeysTest, CancelFlagsFollowTheAnswers) {
  Program().flags.gbLoadingPads = true;
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  Press(keys::kEscape, 0);
  EXPECT_TRUE(Program().flags.gbCancelLoadingPads);

  Program().flags = {};
  view.status = 1;
  messages->QueueAnswer(platform::MsgBoxResult::No);
  Press('X', 0);
  EXPECT_FALSE(Program().flags.gbLoadCancelled);
  // The fake's status stays 1 after a No, so the same key asks a second time.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  Press('X', 0);
  EXPECT_TRUE(Program().flags.gbLoadCancelled);
  EXPECT_EQ(messages->Last().title, "Load File");
}

TEST_F(MainKeysTest, TextBoxFocusHoldsKeysUntilEsc) {
  Program().window.textBoxFocus = true;
  EXPECT_EQ(Press(keys::kDown, 0), keys::kDown);
  EXPECT_TRUE(view.calls.empty());  // typing in the box moves no view
  // With the focus in the box, Esc ends that focus and does not reach CancelCursor, which a plain
  // Esc in the table does.
  Press(keys::kEscape, 0);
  EXPECT_FALSE(Program().window.textBoxFocus);
  EXPECT_EQ(view.calls, std::vector<std::string>{"view 27/0"});  // Esc goes to the view, nothing else
  view.calls.clear();
  EXPECT_EQ(Press(keys::kDown, 0), 0);
  EXPECT_EQ(view.calls, std::vector<std::string>{"view 40/0"});
  KeyUp();
  EXPECT_EQ(Program().window.heldShift, 0);
}

// Every short cut of the table is the key the main menus show on its entry, and no entry shows
// a key the table does not hold.
TEST_F(MainKeysTest, EveryShortcutReachesItsEntry) {
  struct Want {
    int32_t key, shift;
    const char* entry;
    const char* shown;  // the menu entry's short cut
  };
  // kF1 + 11 stands twice, with masks 0 and 2, so a lookup by key alone could not tell the two
  // entries apart.
  const Want wants[] = {{keys::kF1, 0, "Contents", "F1"},
                        {keys::kF1 + 3, 0, "&Find Probes On Net", "F4"},
                        {keys::kF1 + 4, 0, "Find P&ads On Net", "F5"},
                        {keys::kF1 + 5, 0, "Find Pad Name", "F6"},
                        {keys::kF1 + 11, 0, "Clear All Highlights", "F12"},
                        {keys::kF1 + 11, 2, "Clear Markers And Highlights", "Ctrl+F12"},
                        {'B', 2, "&Bottom Side", "Ctrl+B"},
                        {'F', 2, "&Fit In Window", "Ctrl+F"},
                        {'I', 2, "Zoom &In", "Ctrl+I"},
                        {'M', 2, "Set Mark 1", "Ctrl+M"},
                        {'N', 2, "&Net", "Ctrl+N"},
                        {'O', 2, "Zoom &Out", "Ctrl+O"},
                        {'P', 2, "&Part", "Ctrl+P"},
                        {'R', 2, "P&robe", "Ctrl+R"},
                        {'S', 2, "Snap To Objects", "Ctrl+S"},
                        {'T', 2, "&Top Side", "Ctrl+T"}};
  const MenuBar menus = gfMainMenus();
  std::map<std::string, std::string> shown;  // "menu > entry" -> short cut, of every entry with one
  // A std::function because the lambda calls itself through the captured name. Submenu entries are
  // filed under the top menu's caption, whatever their depth.
  std::function<void(const std::string&, const std::vector<MenuEntry>&)> collect =
      [&](const std::string& top, const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& e : entries) {
          if (!e.shortcut.empty()) shown[top + " > " + e.caption] = e.shortcut;
          collect(top, e.items);
        }
      };
  for (const MenuEntry& top : menus) collect(top.caption, top.items);
  EXPECT_EQ(MainShortcutKeys().size(), std::size(wants));
  // Equal counts here and on the table, plus a match for each row below, leave no room for an
  // extra short cut on either side. This must run before the loop, since shown[...] adds an empty
  // item for a name it lacks.
  EXPECT_EQ(shown.size(), std::size(wants));
  for (const Want& w : wants) {
    const ShortcutKey* s = gfFindShortcut(w.key, w.shift);
    // Stops the test on a missing short cut, because the next lines read through s.
    ASSERT_NE(s, nullptr) << w.entry;
    EXPECT_EQ(s->entry, w.entry);
    EXPECT_EQ(shown[s->menu + " > " + s->entry], w.shown) << w.entry;
  }
  // The mask must match exactly: B needs Ctrl, and F1 must come without it.
  EXPECT_EQ(gfFindShortcut('B', 0), nullptr);
  EXPECT_EQ(gfFindShortcut(keys::kF1, 2), nullptr);
}

}  // namespace
}  // namespace qx::test
