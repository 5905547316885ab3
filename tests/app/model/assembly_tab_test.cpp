// The versions editor's assembly tab: the combo and its choice, part-number colours and the pin
// editor, the notes grid and its cell edits, drawing and clearing the colours, closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/assembly_drawings.h"
#include "app/model/assembly_tab.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/shapes/drawing_objects.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// One device with three pins sits on one part, U1, of the board the tab is loaded with. Colours
// live in three places: the drawing's entries, the device, which shows the chosen drawing's
// colours, and the part, which gets them when the assembly is drawn. The tests follow a colour
// through these and back.
class AssemblyTabTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gAssemblyDrawing().reset();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B", "B");
    device = product->Devices().Add("PN1", "PN1");
    // The part name differs from the key "PN1", so the tests can tell that the grid and the
    // default note texts show the name.
    device->SetPartName("PN-1");
    for (const char* pin : {"1", "2", "3"}) device->PinAdd(pin, qsb::qviPinFunction::qvPFNone);
    u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1, 1, 1, 1);
    for (int i = 1; i <= 3; ++i)
      u1->PinAdd1(std::to_string(i), 1.0f + 0.1f * static_cast<float>(i), 1, qsb::qviSides::qvTop, 0, {}, {});
    u1->SetDevice(device);
    tab.Load(board.get());
  }
  void TearDown() override {
    gAssemblyDrawing().reset();
    ShellTest::TearDown();
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Device> device;
  std::shared_ptr<qsb::Part> u1;
  AssemblyDrawingsTab tab;
};

TEST_F(AssemblyTabTest, ColoursPinEntriesClearAndChooseAgain) {
  EXPECT_EQ(tab.cmbAssembly, (std::vector<std::string>{"None"}));
  EXPECT_FALSE(tab.controlsEnabled);
  messages->QueueText("Top");
  tab.AddAssemblyDrawing();
  EXPECT_EQ(tab.cmbAssembly, (std::vector<std::string>{"None", "Top"}));
  // "None" holds index 0, so the first drawing lands at index 1 and is chosen at once.
  EXPECT_EQ(tab.cmbAssemblyIndex, 1);
  EXPECT_TRUE(tab.controlsEnabled);
  // Row 0 is the heading; the one device fills row 1. The colour and pin commands below act on the
  // current row, so it has to be set first.
  ASSERT_EQ(tab.fgDevices.Rows(), 2);
  EXPECT_EQ(tab.fgDevices.TextMatrix(1, 0), "PN-1");
  tab.fgDevices.SetRow(1);
  messages->QueueColor(0x00FF00);
  // Column 1 colours the whole part number and column 2 its pin.
  tab.PickPartNumberColor(1);
  EXPECT_EQ(device->Color(), 0x00FF00);
  // A pin name the part number lacks: the message and no colour.
  tab.CommitPinEdit("9");
  EXPECT_EQ(messages->Last().text, "Pin 9 not found!");
  messages->QueueColor(0xFF0000);
  tab.PickPartNumberColor(2);  // pin 1: no pin typed yet
  EXPECT_EQ(device->PinColor(1), 0xFF0000);
  // A part number has one pin entry, so typing another pin moves the colour instead of adding a
  // second: pin 1 goes back to 0 and pin 3 takes 0xFF0000.
  tab.CommitPinEdit("3");  // the one pin entry moves to pin 3
  EXPECT_EQ(tab.fgDevices.TextMatrix(1, 2), "3");
  EXPECT_EQ(device->PinColor(1), 0);
  EXPECT_EQ(device->PinColor(3), 0xFF0000);
  // Drawing puts the colours on the board's part; clearing takes them off again.
  tab.DrawAssembly();
  EXPECT_TRUE(tab.drawn);
  EXPECT_EQ(u1->FillColor(qsb::qviSetColor::qvSCScreen), 0x00FF00);
  EXPECT_EQ(u1->PinColor(3), 0xFF0000);
  EXPECT_EQ(u1->PinColor(1), 0);
  EXPECT_TRUE(board->Parts()->PrintNames());
  EXPECT_FALSE(board->Parts()->PrintPinsNames()) << "as the check boxes say";
  tab.ClearDrawAssembly();
  EXPECT_FALSE(tab.drawn);
  EXPECT_EQ(u1->PinColor(3), 0);
  EXPECT_TRUE(board->Parts()->PrintPinsNames()) << "names back on whatever the boxes say";
  // With "Draw Part Names" clear no board draws part names.
  tab.SetDrawPartNames(false);
  tab.DrawAssembly();
  EXPECT_FALSE(board->Parts()->PrintNames());
  tab.ClearDrawAssembly();
  // "Clear Assembly Drawing" then choosing the drawing again shows the old colours.
  messages->QueueAnswer(MsgBoxResult::Yes);
  tab.ClearAssemblyDrawing();
  // Clearing takes the colours off the device but leaves the drawing's entries, which is why
  // choosing "Top" again below can bring them back.
  EXPECT_EQ(device->Color(), 0);
  tab.ChooseDrawing("None");
  EXPECT_FALSE(tab.controlsEnabled);
  tab.ChooseDrawing("Top");
  EXPECT_EQ(device->Color(), 0x00FF00);
  EXPECT_EQ(device->PinColor(3), 0xFF0000);
  EXPECT_EQ(device->PinColor(1), 0) << "only the new pin after choosing again";
  // Closing while drawn takes the colours off and forgets the drawing.
  tab.DrawAssembly();
  // A reference is kept because Unload() empties gAssemblyDrawing(), and the drawing's visibility
  // is still to be checked after that.
  auto drawing = gAssemblyDrawing();
  tab.Unload();
  EXPECT_EQ(u1->PinColor(3), 0);
  EXPECT_FALSE(gAssemblyDrawing());
  EXPECT_FALSE(drawing->Visible());
}

TEST_F(AssemblyTabTest, NotesGridListsAndEditsNotesWithinTheirRanges) {
  messages->QueueText("N");
  tab.AddAssemblyDrawing();
  for (const char* text : {"one", "two"}) {
    messages->QueueText(text);
    gsAddAssemblyNote("", 1, 2, qsb::qviSides::qvTop, true);
  }
  // The notes were added by the model function and not through the tab, so the grid has to be
  // filled again to list them.
  tab.FillFlexGrid_Notes();
  ASSERT_EQ(tab.fgNotes.Rows(), 3);
  EXPECT_EQ(tab.fgNotes.TextMatrix(2, 0), "two");
  // RowData holds the note's number, which is how an edited row finds its note. Here row and
  // number are both 2, as row 0 is the heading.
  EXPECT_EQ(tab.fgNotes.RowData(2), 2);
  EXPECT_EQ(tab.fgNotes.TextMatrix(0, 5), "Font H");
  tab.fgNotes.SetRow(2);
  struct Case {
    int32_t column;
    const char* text;
    bool stored;
  };
  // Column 0 is the text, 3 the X of the text and 5 the font height. 2000 and 0.6 lie outside the
  // accepted ranges and "x" is no number, so these three are refused.
  const std::vector<Case> cases = {{3, "5", true}, {3, "2000", false}, {5, "0.1", true}, {5, "0.6", false},
                                   {1, "x", false}, {0, "renamed", true}};
  for (const auto& c : cases) {
    CurrentSession().SetProjectChanged(false);
    tab.CommitNoteEdit(c.column, c.text);
    // One comparison serves both outcomes: the cell shows the typed text exactly when the edit was
    // stored. A refused edit also leaves the project unmarked.
    EXPECT_EQ(tab.fgNotes.TextMatrix(2, c.column) == c.text, c.stored) << c.column << " " << c.text;
    EXPECT_EQ(CurrentSession().ProjectChanged(), c.stored) << c.column << " " << c.text;
  }
  auto d = gAssemblyDrawing();
  EXPECT_FLOAT_EQ(d->XEnd(gfFindNoteElement(2)), 5.0f);
  EXPECT_EQ(gfNoteText(2), "renamed");
  EXPECT_EQ(gfNoteText(1), "one");
}

TEST_F(AssemblyTabTest, NoteAtMark1TakesItsDefaultTextFromTheCurrentItems) {
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 3, 1, 1, 1);
  u2->SetDevice(device);
  auto net = board->Nets()->Add("SIG");
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, net);
  // The current part decides two defaults: its own name for kind 2, and for kind 3 its part number
  // followed by the parts that use it, here U1 and U2.
  board->Parts()->SetCurrent(u1);
  messages->QueueText("A");
  tab.AddAssemblyDrawing();
  auto shown = qsb::Quorvex::Create();
  qsb::Quorvex& view = *shown;
  // Earlier prompts are forgotten, so Last() below can be nothing but the answer to this call.
  messages->ClearShown();
  tab.AddNoteAtMark1(0, view);
  EXPECT_EQ(messages->Last().text, "Marker not set!");
  EXPECT_EQ(messages->Last().title, "Add Note At Mark 1");
  qsb::qviSides side = qsb::qviSides::qvTop;
  view.SetMarker(qsb::qviWhichMarker::qvMarker1, 4, 5, side, true);
  struct Case {
    int32_t kind;
    std::string defaultText;
  };
  // Kind 0 offers no text, 1 the name of the current net, 2 the current part, 3 the part number
  // with its parts.
  const std::vector<Case> cases = {{0, ""}, {1, "SIG"}, {2, "U1"}, {3, "PN-1: U1, U2"}};
  for (const auto& c : cases) {
    tab.AddNoteAtMark1(c.kind, view);  // the default text is taken as it stands
    EXPECT_EQ(messages->Last().defaultText, c.defaultText) << c.kind;
  }
  // "Enter Text" answered with nothing adds no note; the other three stand at the marker.
  tab.FillFlexGrid_Notes();
  ASSERT_EQ(tab.fgNotes.Rows(), 4);
  auto d = gAssemblyDrawing();
  // Kind 0 added no note and used up no number, so note 1 is the "SIG" one, and the part number
  // note is the third.
  const int32_t i = gfFindNoteElement(1);
  EXPECT_FLOAT_EQ(d->XEnd(i), 4.0f) << "the text at the marker";
  EXPECT_FLOAT_EQ(d->XStart(i), 4.0f);
  EXPECT_EQ(tab.fgNotes.TextMatrix(3, 0), "PN-1: U1, U2");
}

// With the editor bound to another board, the defaults follow the main window's current board.
TEST_F(AssemblyTabTest, NoteAtMark1DefaultsComeFromTheCurrentBoard) {
  auto other = product->CircuitBoards().Add("C", "C");
  // Q9 shares the device with U1 but sits on the other board. Kind 3 has to list "PN-1: Q9"
  // without U1, so the parts come from one board and not from the whole product.
  auto q9 = other->Parts()->Add("Q9", qsb::qviSides::qvTop, 2, 2, 1, 1);
  q9->SetDevice(device);
  other->Parts()->SetCurrent(q9);
  other->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, other->Nets()->Add("OTHER"));
  // The board bound to the tab gets its own current part and net, so a default taken from the
  // wrong board would show as "U1" or "SIG".
  board->Parts()->SetCurrent(u1);
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, board->Nets()->Add("SIG"));
  CurrentSession().SetCurrentBoard(other);
  messages->QueueText("A");
  tab.AddAssemblyDrawing();
  auto shown = qsb::Quorvex::Create();
  qsb::qviSides side = qsb::qviSides::qvTop;
  shown->SetMarker(qsb::qviWhichMarker::qvMarker1, 4, 5, side, true);
  const std::vector<std::pair<int32_t, std::string>> cases = {{1, "OTHER"}, {2, "Q9"}, {3, "PN-1: Q9"}};
  for (const auto& [kind, defaultText] : cases) {
    // Cancelling keeps notes from being added, while the prompt and the default it offered are
    // still recorded.
    messages->QueueCancel();
    tab.AddNoteAtMark1(kind, *shown);
    EXPECT_EQ(messages->Last().defaultText, defaultText) << kind;
  }
  // The session outlives this test, so the board is taken out of it again before the fixture
  // releases it.
  CurrentSession().SetCurrentBoard(nullptr);
}

}  // namespace
}  // namespace qx::test
