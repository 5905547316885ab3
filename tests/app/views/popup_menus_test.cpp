// The pop-up menu window: the catalogue of every menu, the store-and-run pattern through the
// scripted pop-up request, the opening handlers and the net menu's "Edit Probes".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/main_layout.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/board_commands.h"
#include "app/views/net_attribute_menus.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace qx::test {
namespace {

// Drives the shared menu form through scripted pop-ups: a test queues a path of captions or a
// cancel, opens a menu by name, then reads what the click stored or which handler it ran. Choose
// first sets the choice variables back to unset, so each result comes from its own click. The rows
// recorded with each prompt give the enabled, visible and checked state as it was shown. State is
// reset before and after each test because the menu form, its choices and the current session are
// reached through global functions.
class PopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
  }
  void TearDown() override { ResetProgramState(); }
  // A choice as a showing operation makes it: its variables reset, the pop-up, the click.
  bool Choose(const std::string& menu, std::vector<std::string> path) {
    MenuChoices() = PopupChoices{};
    messages->QueuePopup(std::move(path));
    return MenuForm().Popup(menu);
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
};

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, which
// the caller reports as missing before it compares anything.
std::string ReadCatalogueText() {
  std::ifstream in(std::string(QUORVEX_TEST_DATA) + "/views/popup_catalogue.txt", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(PopupMenuTest, EveryMenuDumpsToTheCheckedInCatalogue) {
  const std::string expected = ReadCatalogueText();
  ASSERT_FALSE(expected.empty()) << "catalogue text missing";
  const std::string dump = MenuForm().Dump();
  // Line by line, so a difference names its row.
  std::istringstream want(expected), got(dump);
  std::string w, g;
  int line = 0;
  while (std::getline(want, w)) {
    ++line;
    ASSERT_TRUE(std::getline(got, g)) << "dump ends before line " << line << ": " << w;
    ASSERT_EQ(g, w) << "line " << line;
  }
  // The loop ends with the expected text, so this catches a dump that has the right beginning but
  // extra rows after it.
  EXPECT_FALSE(std::getline(got, g)) << "dump has more rows: " << g;
}

TEST_F(PopupMenuTest, PartTestCaptionsAreTheTestTypeNamesAfterLoad) {
  frmMenu& menu = MenuForm();
  EXPECT_EQ(menu.Row("mnuPartTest", 1)->caption, "In Circuit");
  EXPECT_EQ(menu.Row("mnuPartTest", 5)->caption, "Connect Check");
  EXPECT_EQ(menu.Row("mnuPartTest", 7)->caption, "Cover Extend");
  // A number without a test type gives an empty name, not an error.
  EXPECT_EQ(gfGetPartTestTypeName(17), "");
  EXPECT_TRUE(Choose("PartTestMenu", {"Connect Check"}));
  // The stored choice is the row's index, the same 5 that finds the caption "Connect Check" above.
  EXPECT_EQ(MenuChoices().gPartTestChoice, 5);
}

// Each row names a click path and the variable it must set, with -1 for a variable left unset. For
// example, "On Associated Nets: Bottom" stores two parts of one choice: 1 in gMenuChoice for the
// part type branch and 5 in gPlaceOnPinsChoice for the pins. A null variable2 means there is no
// second value to check.
TEST_F(PopupMenuTest, DerivedChoicesOfTheStoreAndRunPattern) {
  struct Case {
    const char* menu;
    std::vector<std::string> path;
    const char* variable;
    int16_t want;
    const char* variable2;
    int16_t want2;
  };
  const Case cases[] = {
      {"PlaceWithMouseMenu", {"Nudge Probe", "Nudge Right"}, "gMenuChoice", 12, nullptr, 0},
      {"PlaceWithMouseMenu", {"Nudge Probe", "Set To Center"}, "gMenuChoice", 14, nullptr, 0},
      {"PlaceWithMouseMenu", {"Resize", "75 Mil"}, "gResizeChoice", 2, nullptr, 0},
      {"PlaceWithMouseMenu", {"Twisted Pair", "Clear Twisted"}, "gTwistedChoice", 2, nullptr, 0},
      {"PlaceWithMouseMenu", {"Delete Probe"}, "gMenuChoice", 3, nullptr, 0},
      // The submenu parents store nothing: their items are handled by their own handlers.
      {"PlaceWithMouseMenu", {"Add Probe", "To Pad"}, "gMenuChoice", -1, nullptr, 0},
      {"PlaceWithMouseMenu", {"Move Probe", "Auto Move To New Pad"}, "gMenuChoice", -1, nullptr, 0},
      {"PlaceWithMouseMenu", {"Capture..", "Net To Group"}, "gCaptureChoice", 1, nullptr, 0},
      {"PlaceWithMouseMenu", {"Pad Access", "Extra"}, "gPadAccessChoice", 7, nullptr, 0},
      {"PlaceWithMouseMenu", {"Set Net Class", "True No Connect"}, "gNetClassChoice", 8, nullptr, 0},
      {"PlaceOnPartMenu",
       {"Place Probes On Part Type", "On Associated Nets: Bottom"},
       "gMenuChoice",
       1,
       "gPlaceOnPinsChoice",
       5},
      {"PlaceOnPartMenu",
       {"Place Probes On Part", "Force On Top Pins"},
       "gMenuChoice",
       0,
       "gPlaceOnPinsChoice",
       1},
      {"PlaceOnPartMenu", {"Number Part In Pin Order"}, "gMenuChoice", 4, "gPlaceOnPinsChoice", -1},
      {"EditMenu", {"Edit TP On Node", "Delete"}, "gEditTPChoice", 4, nullptr, 0},
      {"NetPairsMenu", {"Clear Test Connect"}, "gMenuChoice", 2, nullptr, 0},
      {"NetPairsMenu", {"Test Connect", "6 Wire, 6 Probe"}, "gTestConnectChoice", 4, "gMenuChoice", -1},
      {"EditToolHoleMenu", {"Delete Tooling Hole"}, "gMenuChoice", 1, nullptr, 0},
      // Stored like its sibling, so the project tree can act on it.
      {"EditToolHoleMenu", {"Resize Tooling Hole"}, "gMenuChoice", 0, nullptr, 0},
      {"RevisionMenu", {"Delete"}, "mRevisionChoice", 2, nullptr, 0},
      {"LayerMenu", {"Edit Layer"}, "gLayerMenuChoice", 3, nullptr, 0},
      {"PartDefMenu", {"Cutouts", "Add TestJet Pocket"}, "mPartCutoutChoice", 1, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.back());
    // Choose resets the variables on each pass, so a value from an earlier row cannot satisfy this
    // one. A pop-up that returns false ends the test before its unset variables are read.
    ASSERT_TRUE(Choose(c.menu, c.path));
    EXPECT_EQ(*gfPopupChoiceVariable(MenuChoices(), c.variable), c.want);
    if (c.variable2) {
      EXPECT_EQ(*gfPopupChoiceVariable(MenuChoices(), c.variable2), c.want2);
    }
  }
  // Submenus have no choice of their own.
  for (const char* key : {"mnuPlaceWithMouse(0)", "mnuPlaceWithMouse(1)", "NetClassMenu"})
    EXPECT_EQ(MenuForm().ChoiceText(key), "") << key;

  // Flags and the number-probes pair.
  ASSERT_TRUE(Choose("PlaceWithMouseMenu", {"Number All Probes On Net", "Increment From Start Number"}));
  EXPECT_TRUE(MenuChoices().gNumberProbesOnNet);
  EXPECT_TRUE(MenuChoices().gNumberProbesIncrement);
  ASSERT_TRUE(
      Choose("EditMenu", {"Edit Net On Node", "Edit Probes", "Number Probes On Net", "Set All The Same"}));
  // Both number-probes items set the first flag, and only the increment flag tells them apart:
  // "Set All The Same" leaves it false.
  EXPECT_TRUE(MenuChoices().gNumberProbesOnNet);
  EXPECT_FALSE(MenuChoices().gNumberProbesIncrement);
  ASSERT_TRUE(Choose("PlaceWithMouseMenu", {"Select Probe"}));
  EXPECT_TRUE(MenuChoices().gSelectProbeChosen);
  ASSERT_TRUE(Choose("PlaceWithMouseMenu", {"Probe Tip", "None"}));
  EXPECT_TRUE(MenuChoices().gTipTypeChosen);
  // "None" stores 0, which is a real choice here, so the separate flag records that an item was
  // picked.
  EXPECT_EQ(MenuChoices().gTipTypeChoice, 0);
  ASSERT_TRUE(Choose("CollapseCBMenu", {"Collapse Circuit Boards"}));
  EXPECT_TRUE(MenuChoices().gCollapseCBChosen);
}

TEST_F(PopupMenuTest, ADismissalLeavesEveryVariableUnsetAndRecordsTheRows) {
  MenuChoices() = PopupChoices{};
  // The single queued cancel serves the first pop-up; the second finds the queue empty.
  messages->QueueCancel();
  EXPECT_FALSE(MenuForm().Popup("PlaceWithMouseMenu"));
  EXPECT_FALSE(MenuForm().Popup("PlaceOnPartMenu"));  // nothing queued: dismissed too
  EXPECT_TRUE(MenuChoices() == PopupChoices{});
  // Two prompts were recorded, and the first is the one examined here.
  const platform::ShownPrompt& shown = messages->Shown().front();
  EXPECT_EQ(shown.kind, platform::PromptKind::Popup);
  EXPECT_EQ(shown.title, "PlaceWithMouseMenu");
  EXPECT_TRUE(shown.cancelled);
  // The item states as shown: the flex probe items disabled, the assembly note hidden.
  auto row = [&](const std::string& key) -> const platform::Command* {
    for (const auto& c : shown.menuRows)
      if (c.key == key) return &c;
    return nullptr;
  };
  ASSERT_TRUE(row("mnuFlexProbe(1)"));
  EXPECT_FALSE(row("mnuFlexProbe(1)")->enabled);
  EXPECT_FALSE(row("AssemblyDrawingMenu")->visible);
  EXPECT_TRUE(row("mnuNudge(3)"));
  EXPECT_FALSE(row("mnuLayer(0)"));  // another menu's rows are not shown
}

TEST_F(PopupMenuTest, AScriptThatPointsAtNoChoosableRowIsWrong) {
  const std::vector<std::vector<std::string>> wrong = {
      {"Add Board Flex Probe"},              // disabled
      {"Add Assembly Drawing Note To Pad"},  // hidden
      {"Nudge Probe"},                       // a submenu is no choice
      {"Nudge Probe", "Nudge Value"},        // hidden in its submenu
      {"No Such Item"}};
  for (const auto& path : wrong) {
    SCOPED_TRACE(path.back());
    messages->QueuePopup(path);
    // A path that cannot be followed throws instead of counting as a dismissal, so a mistyped
    // caption in a test cannot pass for a cancelled menu.
    EXPECT_THROW(MenuForm().Popup("PlaceWithMouseMenu"), platform::Error);
  }
  // An access key mark may be left out of the path.
  messages->QueuePopup({"Visible"});
  EXPECT_TRUE(MenuForm().Popup("KeepoutsCBMenu"));
  // An unknown menu name returns false and does not throw, unlike an unknown item in a known menu.
  EXPECT_FALSE(MenuForm().Popup("NoSuchMenu"));
}

TEST_F(PopupMenuTest, OpeningHandlersRunForEverySubmenuOnThePath) {
  // The 4 stands for a choice left over from earlier; opening the submenu must put it back to -1.
  MenuChoices().gNetClassChoice = 4;
  MenuForm().Opening("NetClassMenu");
  EXPECT_EQ(MenuChoices().gNetClassChoice, -1);

  // The request tells of each submenu opened, in order, before the choice.
  const std::vector<platform::Command>& rows = MenuForm().Rows();
  std::vector<std::string> opened;
  // The request goes straight to the message service here, so the callback can record the submenu
  // keys that the form would otherwise handle.
  platform::PopupRequest request{&rows, "EditMenu", [&](const std::string& key) { opened.push_back(key); }};
  messages->QueuePopup({"Edit Net On Node", "Set Net Class", "Critical"});
  const platform::PopupAnswer answer = messages->PopupMenu(request);
  EXPECT_FALSE(answer.dismissed);
  EXPECT_EQ(answer.key, "mnuNetClass1(7)");
  // The path has three captions but only two submenus. The last caption is the choice, and it
  // comes back as the answer's key.
  EXPECT_EQ(opened, (std::vector<std::string>{"EditNetOnNodeMenu", "NetClassMenu1"}));
  EXPECT_EQ(messages->Last().menuPath,
            (std::vector<std::string>{"Edit Net On Node", "Set Net Class", "Critical"}));
}

TEST_F(PopupMenuTest, ItemsThatActAtOnceRunTheirControlsHandler) {
  std::vector<int16_t> calls;
  // The test handler takes the place of the real command and collects the control index, which is
  // 1 for "Counter ClockWise".
  MenuForm().SetClickHandler("mnuRotateCB", [&](int16_t index) { calls.push_back(index); });
  messages->QueuePopup({"Rotate", "Counter ClockWise"});
  ASSERT_TRUE(MenuForm().Popup("EditCircuitBoardMenu"));
  EXPECT_EQ(calls, (std::vector<int16_t>{1}));
  messages->QueuePopup({"Instance"});  // the "Rename" submenu shown alone
  // A submenu can be opened by its parent item's key, and the path then starts inside it, without
  // "Rename".
  ASSERT_TRUE(MenuForm().Popup("mnuEditCircuitBoard(10)"));
  EXPECT_EQ(MenuChoices().gRenameCBChoice, 1);
}

// A handler set only while its opener holds the menu up goes with the menu, also when the
// command it runs leaves with an exception (here a prompt given an answer it cannot take).
TEST_F(PopupMenuTest, AHandlerHeldWhileTheMenuIsUpGoesOnEveryWayOut) {
  // Two queues are filled: the path picks the menu item, and the Yes then meets the message box
  // that the item's command shows. The first run therefore leaves by an exception and the second
  // by a dismissal, and the handler must be gone after both.
  messages->QueuePopup({"Add Power Supply To Current Net"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // the "No net selected!" box has OK only
  EXPECT_ANY_THROW(RunCurrentNetPowerSupplyMenu());
  EXPECT_FALSE(MenuForm().HasClickHandler("mnuPowerSupply"));
  messages->QueueCancel();
  EXPECT_FALSE(RunCurrentNetPowerSupplyMenu());
  EXPECT_FALSE(MenuForm().HasClickHandler("mnuPowerSupply"));
}

// Of the pages tried, only page 1 shows the submenu.
TEST_F(PopupMenuTest, EditProbesShowsOnlyOnTheProbesPlacementPage) {
  for (int32_t page : {0, 1, 2, 3, 8}) {
    Program().window.designViewMode = page;
    MenuForm().SetViewMenusVisible();
    EXPECT_EQ(MenuForm().Row("EditProbesOnNetMenu")->visible, page == 1) << page;
  }
  // The main window's layout asks after every change of its view.
  Program().window.designViewMode = 1;
  // The host overrides nothing, so the call below runs the layout's own SetViewMenusVisible, and
  // the menu row must follow the new page.
  struct Host : MainLayoutHost {
  } host;
  host.SetViewMenusVisible();
  EXPECT_TRUE(MenuForm().Row("EditProbesOnNetMenu")->visible);
  Program().window.designViewMode = 2;
  host.SetViewMenusVisible();
  EXPECT_FALSE(MenuForm().Row("EditProbesOnNetMenu")->visible);
  messages->QueuePopup({"Edit Net On Node", "Edit Probes", "Place Probes On Net"});
  // The submenu was hidden for page 2, so a path through it cannot be chosen.
  EXPECT_THROW(MenuForm().Popup("EditMenu"), platform::Error);
}

TEST_F(PopupMenuTest, TheGenCADOutlineItemNeedsAnOutlineLayerOfFourTraces) {
  Session& session = CurrentSession();
  auto product = session.System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  session.SetCurrentBoard(board);
  // A missing row reads as enabled, so the first check, which expects it disabled, fails if the
  // row is not there.
  auto outlineItem = [] {
    for (const auto& c : MenuForm().Rows())
      if (c.key == "mnuExportGenCAD(1)") return c.enabled;
    return true;
  };
  // The row's state is worked out when the menu opens, so the menu has to be opened again after
  // each change to the layer. The cancel closes it without a choice.
  auto openBoardMenu = [&] {
    messages->QueueCancel();
    MenuForm().Popup("EditCircuitBoardMenu");
  };
  openBoardMenu();
  EXPECT_FALSE(outlineItem());  // no outline layer
  std::string key = "Outline";
  auto outline = board->Layers()->Add("Outline", qsb::qviLayerTypes::qvLTOutline, "", &key);
  // The four sides of a 2 by 1 rectangle. Three are added first and leave the item disabled; the
  // fourth enables it.
  const float corners[][4] = {{0, 0, 2, 0}, {2, 0, 2, 1}, {2, 1, 0, 1}, {0, 1, 0, 0}};
  for (int i = 0; i < 3; ++i)
    outline->AddTrace(corners[i][0], corners[i][1], corners[i][2], corners[i][3], 0.01f, 0);
  openBoardMenu();
  EXPECT_FALSE(outlineItem());
  outline->AddTrace(corners[3][0], corners[3][1], corners[3][2], corners[3][3], 0.01f, 0);
  openBoardMenu();
  EXPECT_TRUE(outlineItem());
  // The state was shown as set by the opening.
  bool shownEnabled = false;
  for (const auto& c : messages->Last().menuRows)
    if (c.key == "mnuExportGenCAD(1)") shownEnabled = c.enabled;
  EXPECT_TRUE(shownEnabled);
}

// The pop-up of a board that is not current (a fixture tree's board node) judges the outline of
// the board it exports, not the current board's.
TEST_F(PopupMenuTest, TheGenCADOutlineItemFollowsThePopupsOwnBoard) {
  Session& session = CurrentSession();
  auto product = session.System().Products().Add("P", "P1|");
  auto withOutline = product->CircuitBoards().Add("B");
  auto without = product->CircuitBoards().Add("C");
  std::string key = "Outline";
  auto outline = withOutline->Layers()->Add("Outline", qsb::qviLayerTypes::qvLTOutline, "", &key);
  const float corners[][4] = {{0, 0, 2, 0}, {2, 0, 2, 1}, {2, 1, 0, 1}, {0, 1, 0, 0}};
  for (const auto& c : corners) outline->AddTrace(c[0], c[1], c[2], c[3], 0.01f, 0);
  // Opens the menu for the given board and reads the row from the recorded prompt, which holds the
  // state as shown. A missing row is reported as a failure, because the false returned after it
  // could pass for a disabled item.
  auto shownOutlineItem = [&](qsb::CircuitBoard* board) {
    messages->QueueCancel();
    RunEditCircuitBoardMenu(board);
    for (const auto& c : messages->Last().menuRows)
      if (c.key == "mnuExportGenCAD(1)") return c.enabled;
    ADD_FAILURE() << "the GenCAD outline item was not shown";
    return false;
  };
  struct Case {
    std::shared_ptr<qsb::CircuitBoard> current, clicked;
    bool enabled;
  };
  // In the first two cases the current and the clicked board differ, and judging the current one
  // would give the opposite answer in both. The third has the same board in both roles.
  const Case cases[] = {{withOutline, without, false}, {without, withOutline, true}, {withOutline, withOutline, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current->Name() + " current, " + c.clicked->Name() + " clicked");
    session.SetCurrentBoard(c.current);
    EXPECT_EQ(shownOutlineItem(c.clicked.get()), c.enabled);
  }
}

}  // namespace
}  // namespace qx::test
