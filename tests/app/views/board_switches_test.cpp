// Board-wide work on a real board (video.cad) and a hand-built panel of three instances: plate
// and product drawing objects by key, instance labels, board combos, zero-pin parts and the
// display switches; fonts, arrows and the general drawing object.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/views/board_switches.h"
#include "app/base/plate_objects.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/views/view_fonts.h"
#include "app/views/view_helper_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/import_context.h"
#include "platform/services.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"
#include "tests/common/gencad_import.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using qsb::qviSides;

// Put in as the program's main window, it counts the redraws a command asks for without any real
// view being present.
struct RedrawCounter final : MainWindowServices {
  int redraws = 0;
  void RedrawViewPorts() override { ++redraws; }
};

// Each test starts from reset library, services and program state and a panel of three boards. The
// display switches live in shared program state, so they are reset after the test as well as
// before it.
class BoardSwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
    system = qsb::System::Create();
    panel = system->Products().Add("Panel", "PNL|");
    // Three instances: 2, 1 and 0.5 inches high.
    const float heights[] = {2.0f, 1.0f, 0.5f};
    for (int i = 0; i < 3; ++i) {
      auto b = panel->CircuitBoards().Add("Video");
      // Instances run 1 to 3 and IDs 101 to 103, so code that takes one for the other fails the
      // checks on labels and combos.
      b->psSetInstance(i + 1);
      b->psSetID(101 + i);
      // The boards are 2.5 wide and start 3 apart: the second spans 3 to 5.5 and has its centre at
      // 4.25. Different centres show whether each label sits on its own board.
      b->psSetExtents(i * 3.0f, 0, i * 3.0f + 2.5f, heights[i]);
      boards[i] = b;
    }
  }
  void TearDown() override {
    ResetProgramState();
    qsb::ResetLibraryState();
  }
  // Counts every text object with the label key instead of looking one up, so a duplicate label
  // shows as 2. The cast is there because the collection is reached through a non-const board.
  int Labels(const qsb::CircuitBoard& b) {
    int n = 0;
    for (const auto& t : *const_cast<qsb::CircuitBoard&>(b).TextObjects())
      if (t && t->Key() == kInstanceLabelKey) ++n;
    return n;
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
  std::shared_ptr<qsb::System> system;
  std::shared_ptr<qsb::Product> panel;
  std::shared_ptr<qsb::CircuitBoard> boards[3];
};

TEST_F(BoardSwitchesTest, InstanceLabelsFollowTheSwitch) {
  // The switch off: a call to show removes instead of adding.
  gsShowCBInstanceLabels(*system, true);
  for (auto& b : boards) EXPECT_EQ(Labels(*b), 0);

  ViewHelpers().gShowCBInstances = true;
  // Called twice on purpose: the second call must replace or keep the label, not add another, so
  // the count stays 1.
  gsShowCBInstanceLabels(*system, true);
  gsShowCBInstanceLabels(*system, true);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Labels(*boards[i]), 1);
    auto label = boards[i]->TextObjects()->Item(kInstanceLabelKey);
    // The height is shared by the whole system: 0.4 is a fifth of the first board's 2 inches.
    // Scaled board by board, the other two would get 0.2 and 0.1.
    EXPECT_FLOAT_EQ(label->FontHeight(), 0.4f);  // from the first board, 2 inches high
    EXPECT_EQ(label->Text(1), std::to_string(i + 1));
    EXPECT_EQ(label->TextOffset(1), 5);
    // Without an outline: the board's centre.
    EXPECT_FLOAT_EQ(label->TextX(1), boards[i]->XCenter());
  }
  ViewHelpers().gShowCBInstances = false;
  // Passing true is not enough to keep labels. With the switch off the same call takes away the
  // ones added above.
  gsShowCBInstanceLabels(*system, true);
  for (auto& b : boards) EXPECT_EQ(Labels(*b), 0);
}

TEST_F(BoardSwitchesTest, ALabelSitsAtTheCentreOfAWideOutlineLayer) {
  std::string key = "Outline";
  auto outline = boards[0]->Layers()->Add("Outline", qsb::qviLayerTypes::qvLTOutline, "", &key);
  // The two traces make an L from (0,0) over (2,0) to (2,1), with its centre near (1, 0.5). The
  // board's own centre is (1.25, 1), so the checks below tell the two apart.
  outline->AddTrace(0, 0, 2, 0, 0.01f, 0);
  outline->AddTrace(2, 0, 2, 1, 0.01f, 0);
  // Adding traces is followed by this update so that the MinX to MaxY values read below cover
  // them.
  outline->psUpdateLayerExtents();
  // Guards the precondition: the outline must have a real width for its centre to be used in place
  // of the board's.
  ASSERT_GT(outline->MaxX() - outline->MinX(), 0.1f);
  ViewHelpers().gShowCBInstances = true;
  gsShowCBInstanceLabels(*system, true);
  auto label = boards[0]->TextObjects()->Item(kInstanceLabelKey);
  ASSERT_TRUE(label);
  EXPECT_NEAR(label->TextX(1), outline->MinX() + (outline->MaxX() - outline->MinX()) / 2, 1e-5);
  EXPECT_NEAR(label->TextY(1), outline->MinY() + (outline->MaxY() - outline->MinY()) / 2, 1e-5);
}

TEST_F(BoardSwitchesTest, BoardCombosByID) {
  platform::ComboBox combo;
  gsFillCBCombo(combo, panel.get());
  ASSERT_EQ(combo.ListCount(), 3);
  EXPECT_EQ(combo.Tag(), "PNL|");
  // Filling the combo selects nothing; a selection is made only by the separate call below.
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.List(1), "Video(2)");
  // List rows count from 0 while instances count from 1: row 2 is instance 3 and carries ID 103.
  EXPECT_EQ(combo.ItemData(2), boards[2]->ID());
  gsSelectCBInCombo(combo, boards[1].get());
  EXPECT_EQ(combo.ListIndex(), 1);
  auto other = system->Products().Add("Other")->CircuitBoards().Add("X");
  // An ID outside 101 to 103 makes sure this board matches no row.
  other->psSetID(999);
  gsSelectCBInCombo(combo, other.get());  // not listed: the selection stays
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_TRUE(combo.Enabled());
  // Null clears the selection, unlike a board that is not listed, which leaves it as it was.
  gsSelectCBInCombo(combo, nullptr);
  EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(BoardSwitchesTest, ZeroPinPartsHiddenPartsAndBoardWideSwitches) {
  // LOGO has no pins and R1 gets one, which is then hidden by hand. The pair shows that the
  // zero-pin switch touches only parts without pins, in both directions.
  auto logo = boards[0]->Parts()->Add("LOGO");
  auto r1 = boards[0]->Parts()->Add("R1");
  r1->PinAdd("1", 0, 0, qviSides::qvTop);
  r1->SetVisible(false);
  gsSetZeroPinPartsVisible(panel.get(), false);
  EXPECT_FALSE(logo->Visible());
  gsSetZeroPinPartsVisible(panel.get(), true);
  EXPECT_TRUE(logo->Visible());
  EXPECT_FALSE(r1->Visible());  // a hidden part with pins stays hidden

  auto window = std::make_shared<RedrawCounter>();
  // The redraws are requested through the program's main window, so the counter must be installed
  // before the commands run.
  Program().mainWindow = window;
  // Answering No leaves the part hidden and asks for no redraw.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsClearHiddenParts(boards[0].get(), true);
  EXPECT_FALSE(r1->Visible());
  EXPECT_EQ(window->redraws, 0);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsClearHiddenParts(boards[0].get(), true);
  EXPECT_TRUE(r1->Visible());
  // The number counts the parts that were changed: R1 was hidden, LOGO was already visible, so it
  // is 1 and not 2.
  EXPECT_EQ(messages->Last().text, "Set 1 parts visible.");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  // A second run finds nothing hidden and reports 0, but still redraws, which brings the count to
  // 2.
  gsClearHiddenParts(boards[0].get(), true);
  EXPECT_EQ(messages->Last().text, "Set 0 parts visible.");
  EXPECT_EQ(messages->Shown()[0].text, "Clear all No-Pop (Hidden) parts on the circuit board?");
  EXPECT_EQ(window->redraws, 2);
  const size_t shown = messages->Shown().size();
  // Without prompting, both the question and the closing message are left out. The redraw still
  // happens, the third.
  gsClearHiddenParts(boards[0].get(), false);
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_EQ(window->redraws, 3);

  gsSetPartsViewBothSides(*system, true);
  for (auto& b : boards) EXPECT_TRUE(b->Parts()->ViewBothSides());
  std::string key = "Top";
  auto top = boards[1]->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top", &key);
  gsSetLayersAllowDrawWidth(*panel, false);
  EXPECT_FALSE(top->AllowDrawWidth());
  // Setting the colour for both sides must be readable from each side separately.
  gsSetCBOutlineColor("Q1", boards[0].get(), 255, qviSides::qvBoth);
  EXPECT_EQ(boards[0]->InView()->OutlineColor("Q1", qviSides::qvTop), 255);
  EXPECT_EQ(boards[0]->InView()->OutlineColor("Q1", qviSides::qvBottom), 255);
}

TEST_F(BoardSwitchesTest, PlateAndProductDrawingObjectsByKey) {
  auto plate = std::make_shared<qsb::Plate>();
  auto other = std::make_shared<qsb::Plate>();
  panel->Plates().Add(plate, "TOP|");
  panel->Plates().Add(other, "BOT|");
  // The plain lookup does not create the object; only the get-or-add call below does. Its second
  // call returns the same object, so the plate's count stays 1.
  EXPECT_FALSE(gfGetPlateOutlineObject(plate.get()));
  auto outline = gfGetOrAddPlateOutlineObject(plate.get());
  ASSERT_TRUE(outline);
  EXPECT_EQ(gfGetOrAddPlateOutlineObject(plate.get()), outline);
  EXPECT_EQ(plate->DrawingObjects().Count(), 1);
  // Each lookup goes by one fixed key. Four different objects are added so that a mixed-up key
  // would return the wrong one.
  auto keepOut = plate->DrawingObjects().Add("KOS|");
  auto keepIn = plate->DrawingObjects().Add("PAS|");
  auto testJet = plate->DrawingObjects().Add("TJP|");
  auto standoffs = plate->DrawingObjects().Add("PSOK|");
  EXPECT_EQ(gfGetPlateKeepOutObject(plate.get()), keepOut);
  EXPECT_EQ(gfGetPlateKeepInObject(plate.get()), keepIn);
  EXPECT_EQ(gfGetPlateTestJetObject(plate.get()), testJet);
  EXPECT_EQ(gfGetPlateStandoffsObject(plate.get()), standoffs);
  // A plate without the object and a null plate both give an empty result.
  EXPECT_FALSE(gfGetPlateKeepOutObject(other.get()));
  EXPECT_FALSE(gfGetPlateKeepOutObject(nullptr));

  auto cutout = std::make_shared<qsb::Cutout>();
  plate->Cutouts().Add(cutout);
  // Hides the plate's drawing objects and cutouts, with the outline as the exception checked next.
  gsSetProductPlateObjectsVisible(*panel, false);
  EXPECT_TRUE(outline->Visible());  // the outline object keeps its state
  EXPECT_FALSE(keepOut->Visible());
  EXPECT_FALSE(cutout->Visible());

  // The plate passed in is exempt, so only the other one loses its surface.
  gsShowOtherPlates(*system, false, plate.get());
  EXPECT_EQ(other->ShowSurface(), qviSides::qvNone);
  EXPECT_NE(plate->ShowSurface(), qviSides::qvNone);
  // With null no plate is exempt, so the call reaches every plate and sets both surfaces.
  gsShowOtherPlates(*system, true, nullptr);
  EXPECT_EQ(plate->ShowSurface(), qviSides::qvBoth);

  auto pins = panel->DrawingObjects().Add("PPNS|");
  auto drilled = panel->DrawingObjects().Add("DNS|");
  gsSetPersonalityPinsVisible(*system, false);
  gsSetDrilledPinsVisible(*system, false);
  gsSetBlockedPinsVisible(*system, false);  // the panel has none: skipped
  EXPECT_FALSE(pins->Visible());
  EXPECT_FALSE(drilled->Visible());

  auto set = std::make_shared<qsb::Fixture>();
  plate->Fixtures().Add(set);
  // Runs before any test point exists, so an empty fixture must be passed over. The same call is
  // repeated once a point is there to colour.
  gsSetPlatesTPColor(panel.get(), 0x123456);  // an empty set changes nothing
  set->TPAddWithNet(1, "T1", 0, 0, qviSides::qvTop, 0.1f, 0);
  gsSetPlatesTPColor(panel.get(), 0x123456);
  EXPECT_EQ(set->TPColor(1), 0x123456);
}

TEST_F(BoardSwitchesTest, LabelsAndZeroPinPartsOnTheVideoBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  quorvex::test::TempFolder folder{"quorvex_switches"};
  auto video = system->Products().Add("Video", "VID|");
  // The import works on a copy in the temporary folder, so the shared video.cad stays as it is.
  ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad", folder.Path(), video));
  auto board = video->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  int zeroPin = 0, withPins = 0;
  // Sorts the real board's parts into those with and without pins; the first number is what the
  // switch is expected to hide.
  for (const auto& p : *board->Parts()) (p->PinCount() == 0 ? zeroPin : withPins)++;
  gsSetZeroPinPartsVisible(video.get(), false);
  int hidden = 0;
  // Counts all hidden parts, with pins or without, so hiding too many fails as surely as hiding
  // too few.
  for (const auto& p : *board->Parts()) hidden += !p->Visible();
  EXPECT_EQ(hidden, zeroPin);
  gsSetZeroPinPartsVisible(video.get(), true);
  for (const auto& p : *board->Parts()) EXPECT_TRUE(p->Visible());
  // Makes sure the board has parts with pins; without them the comparison above could not show
  // that such parts are spared.
  EXPECT_GT(withPins, 0);

  ViewHelpers().gShowCBInstances = true;
  gsShowCBInstanceLabels(*system, true);
  ASSERT_EQ(Labels(*board), 1);
  auto label = board->TextObjects()->Item(kInstanceLabelKey);
  EXPECT_FLOAT_EQ(label->FontHeight(), 0.4f);  // still the panel's first board
  const float x = label->TextX(1), y = label->TextY(1);
  // The exact spot depends on the imported outline, so the test only asks that the label lie
  // within the board's extents.
  EXPECT_GE(x, board->MinX());
  EXPECT_LE(x, board->MaxX());
  EXPECT_GE(y, board->MinY());
  EXPECT_LE(y, board->MaxY());
  // The import leaves its own context behind, which neither SetUp nor TearDown resets.
  qdr::ResetImportContext();
}

TEST_F(BoardSwitchesTest, FontsArrowsAndTheGeneralDrawing) {
  platform::FontSpec a{"Courier", 8.25f, true, false};
  // The size is written with only the decimals it needs: 8.25 keeps both, 10 shows none.
  EXPECT_EQ(gfFontCaption(&a), "Courier, 8.25");
  a.size = 10;
  EXPECT_EQ(gfFontCaption(&a), "Courier, 10");
  EXPECT_EQ(gfFontCaption(nullptr), "");
  platform::FontSpec b;
  gsCopyFont(&a, &b);
  EXPECT_EQ(b.name, "Courier");
  EXPECT_TRUE(b.bold);
  // A null source must be accepted.
  gsCopyFont(nullptr, &b);

  // One setting is changed first, so that the default seen afterwards must have been written by
  // the call.
  ViewHelpers().arrows.gArrow1Color = 7;
  gsSetDefaultArrowSettings();
  const ViewArrowSettings& arrows = ViewHelpers().arrows;
  EXPECT_EQ(arrows.gArrow1Color, 0x00FF00);
  EXPECT_EQ(arrows.gArrow1Type, 5);

  EXPECT_FALSE(gfGetEmptyGeneralDraw(nullptr));
  auto view = qsb::Quorvex::Create();
  // The first call makes the object and the second finds it again while it is still empty.
  // Counting by key below confirms that just one was added to the view's system.
  auto first = gfGetEmptyGeneralDraw(view.get());
  ASSERT_TRUE(first);
  auto second = gfGetEmptyGeneralDraw(view.get());
  EXPECT_EQ(first, second);
  int named = 0;
  for (const auto& o : view->System().DrawingObjects()) named += o && o->Key() == "GeneralDraw";
  EXPECT_EQ(named, 1);
}

}  // namespace
}  // namespace qx::test
