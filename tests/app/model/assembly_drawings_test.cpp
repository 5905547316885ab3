// Assembly drawings of a product: adding and choosing drawings, colour entries by part number,
// notes numbered past the highest, their texts, colours and deletion, and the changed mark.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/assembly_drawings.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/shapes/drawing_objects.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// Each test gets its own product and starts with no current drawing. gAssemblyDrawing() is shared
// state that outlives a test, and the note functions (gfFindNoteElement, gfNoteText,
// gsSetNoteColor) take no drawing argument but work on it, so it is reset both before and after
// each test.
class AssemblyDrawingsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    product = std::make_shared<qsb::Product>();
    gAssemblyDrawing().reset();
  }
  void TearDown() override {
    gAssemblyDrawing().reset();
    ShellTest::TearDown();
  }
  // The name comes from a text prompt, so the answer has to be queued before the call. A new
  // drawing also becomes the current one; a taken or empty name gives null.
  std::shared_ptr<qsb::DrawingObject> Add(const std::string& name) {
    messages->QueueText(name);
    return gfAddAssemblyDrawing(*product);
  }
  // Returns the number of the new note, or 0 when none was added. The note goes to the current
  // drawing, so a drawing must have been added or chosen first.
  int32_t Note(const std::string& text, float x, float y, bool atPoint) {
    messages->QueueText(text);
    return gsAddAssemblyNote("", x, y, qsb::qviSides::qvTop, atPoint);
  }
  std::shared_ptr<qsb::Product> product;
};

TEST_F(AssemblyDrawingsTest, DrawingsAreKeyedByNameAndATakenNameIsRefused) {
  auto a = Add("Top Side");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Key(), "Assembly|Top Side");
  EXPECT_EQ(gAssemblyDrawing(), a);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(messages->Last().title, "Add Assembly Drawing");
  EXPECT_FALSE(Add("Top Side"));
  EXPECT_EQ(messages->Last().text, "Assembly Drawing Top Side already exists!");
  EXPECT_FALSE(Add(""));
  // A drawing object whose key lacks the "Assembly|" prefix shares the same collection and must
  // not appear among the names.
  product->DrawingObjects().Add("PLATE|1");
  // Adding "Bottom" makes it current, which is why the deletion further down removes it and leaves
  // "Top Side".
  Add("Bottom");
  EXPECT_EQ(gfAssemblyDrawingNames(*product), (std::vector<std::string>{"Top Side", "Bottom"}));
  EXPECT_EQ(gfGetAssemblyDrawing(*product, "Top Side"), a);
  // Deleting asks first; the current drawing is removed.
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_FALSE(gfDeleteAssemblyDrawing(*product));
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(gfDeleteAssemblyDrawing(*product));
  EXPECT_EQ(gfAssemblyDrawingNames(*product), (std::vector<std::string>{"Top Side"}));
  // The remaining drawing is not chosen in place of the deleted one.
  EXPECT_FALSE(gAssemblyDrawing());
}

TEST_F(AssemblyDrawingsTest, NotesAreNumberedPastTheHighestAndEditsMarkTheProject) {
  auto d = Add("A");
  EXPECT_EQ(Note("one", 1, 1, false), 1);
  EXPECT_EQ(Note("two", 2, 2, true), 2);
  EXPECT_EQ(Note("three", 3, 3, true), 3);
  const int32_t first = gfFindNoteElement(1);
  ASSERT_GT(first, 0);
  // Not at the point: the text 0.1 inch right of and above the anchor, with a leader.
  EXPECT_FLOAT_EQ(d->XStart(first), 1.0f);
  EXPECT_FLOAT_EQ(d->XEnd(first), 1.1f);
  EXPECT_FLOAT_EQ(d->YEnd(first), 1.1f);
  // The tag ties the drawn element to its text object: note 1 uses the key "TO1" in TextObjects().
  EXPECT_EQ(d->ElementTag(first), "TO1");
  auto texts = d->TextObjects().Item(std::string_view("TO1"));
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->Text(1), "one");
  EXPECT_FLOAT_EQ(texts->FontHeight(), 0.05f);
  EXPECT_FLOAT_EQ(d->XEnd(gfFindNoteElement(2)), 2.0f) << "at the point";

  struct Edit {
    const char* what;
    std::function<void()> run;
  };
  // One answer serves the whole list: the delete is the edit that asks, and it must find this
  // answer still in the queue.
  messages->QueueAnswer(MsgBoxResult::Yes);
  const std::vector<Edit> edits = {
      {"text", [] { gsSetNoteText(1, "first"); }},
      {"colour", [] { gsSetNoteColor(1, 255); }},
      {"delete", [] { EXPECT_TRUE(gfDeleteNote(2)); }},
  };
  for (const auto& e : edits) {
    // The mark is cleared before each edit, so an edit cannot pass on the mark left by the one
    // before it.
    CurrentSession().SetProjectChanged(false);
    e.run();
    EXPECT_TRUE(CurrentSession().ProjectChanged()) << e.what;
  }
  EXPECT_EQ(messages->Last().text, "Delete the note 'two'?");
  EXPECT_EQ(gfNoteText(1), "first");
  EXPECT_EQ(d->ElementColor(gfFindNoteElement(1)), 255);
  // The colour is held twice, on the element and on its text object, and both must change
  // together.
  EXPECT_EQ(d->TextObjects().Item(std::string_view("TO1"))->Color(), 255);
  EXPECT_EQ(gfFindNoteElement(2), 0);
  // Deleting a note takes its text object along with the element.
  EXPECT_FALSE(d->TextObjects().Item(std::string_view("TO2")));
  // Notes 1 and 3 remain, so the next number is 3 + 1 = 4. Numbering by count would give 3, which
  // is in use.
  EXPECT_EQ(Note("four", 4, 4, true), 4) << "after deleting note 2 of three";
  // A cancelled text adds nothing; a dismissed question deletes nothing.
  messages->QueueCancel();
  // On cancel the offered default "x" is dropped as well, and 0 stands for no note.
  EXPECT_EQ(gsAddAssemblyNote("x", 0, 0, qsb::qviSides::qvTop, true), 0);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_FALSE(gfDeleteNote(1));
  EXPECT_GT(gfFindNoteElement(1), 0);
}

TEST_F(AssemblyDrawingsTest, ColourEntriesOnePinEntryPerPartNumberAndSkippedMissingDevices) {
  auto dev = product->Devices().Add("PN1", "PN1");
  for (const char* pin : {"1", "2", "3", "4"}) dev->PinAdd(pin, qsb::qviPinFunction::qvPFNone);
  auto d = Add("A");
  // The third argument is 1 for the whole part number and pin index + 1 for a pin, so 3 means pin
  // 2 and 5 means pin 4.
  gsSetAssemblyColor(*d, "PN1", 1, 0x00FF00);
  gsSetAssemblyColor(*d, "PN1", 3, 0x0000FF);  // pin 2
  gsSetAssemblyColor(*d, "PN1", 5, 0xFF0000);  // pin 4 takes the part number's one pin entry
  // The product has no device of this name; loading the colours below has to pass over the entry.
  gsSetAssemblyColor(*d, "GONE", 1, 7);
  int entries = 0;
  for (int32_t i = 1; i <= d->ElementCount(); ++i) entries += d->ElementTag(i) == "PN1";
  // Three calls for PN1 leave two entries: one for the whole part number and one for its pin,
  // which moved from pin 2 to pin 4.
  EXPECT_EQ(entries, 2);
  // A note's colour leaves the part colour entry as it was.
  Note("n", 0, 0, true);
  gsSetNoteColor(1, 99);
  EXPECT_EQ(d->ElementColor(gfFindColorElement(*d, "PN1", 1)), 0x00FF00);
  // A stale colour on a pin the drawing does not mention. Loading has to take it off as well as
  // set the drawing's own colours.
  dev->SetPinColor(1, 5);
  psLoadAssemblyColors(*product);
  EXPECT_EQ(dev->Color(), 0x00FF00);
  EXPECT_EQ(dev->PinColor(1), 0);
  EXPECT_EQ(dev->PinColor(2), 0);
  EXPECT_EQ(dev->PinColor(4), 0xFF0000);
  // With no current drawing, loading just clears the device and pin colours.
  gAssemblyDrawing().reset();
  psLoadAssemblyColors(*product);
  EXPECT_EQ(dev->Color(), 0);
  EXPECT_EQ(dev->PinColor(4), 0);
}

TEST_F(AssemblyDrawingsTest, EntriesNotesAndTextsSurviveSaveAndOpen) {
  // The product must belong to the session's own model, since that is what SaveProject writes; the
  // fixture's loose product would not be in the file.
  CurrentSession().NewModel();
  auto held = CurrentSession().System().Products().Add("P", "P");
  CurrentSession().SetCurrentProduct(held);
  held->CircuitBoards().Add("B", "B");
  messages->QueueText("Top");
  auto d = gfAddAssemblyDrawing(*held);
  ASSERT_TRUE(d);
  gsSetAssemblyColor(*d, "PN1", 1, 0x00FF00);
  gsSetAssemblyColor(*d, "PN1", 3, 0x0000FF);
  Note("first", 1.5f, 2.5f, false);
  gsSetNoteColor(1, 255);
  const std::string path = (dir / "assembly.qxf").string();
  CurrentSession().SaveProject(path);
  // The current drawing is dropped before reopening, so the checks below cannot be met by the
  // object still in memory.
  gAssemblyDrawing().reset();
  CurrentSession().NewModel();
  ASSERT_TRUE(CurrentSession().Open(path)) << CurrentSession().LastFailure();
  auto reopened = CurrentSession().System().Products().Item(std::string_view("P"));
  ASSERT_TRUE(reopened);
  auto back = gfGetAssemblyDrawing(*reopened, "Top");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Name(), "Top");
  EXPECT_EQ(back->ElementColor(gfFindColorElement(*back, "PN1", 1)), 0x00FF00);
  EXPECT_EQ(back->ElementColor(gfFindColorElement(*back, "PN1", 3)), 0x0000FF);
  // The note lookups work on the current drawing, so the reopened one has to be made current
  // before they are called.
  gAssemblyDrawing() = back;
  const int32_t note = gfFindNoteElement(1);
  ASSERT_GT(note, 0);
  EXPECT_FLOAT_EQ(back->XStart(note), 1.5f);
  // The leader survives too: the text was placed 0.1 right of the anchor, 1.5 + 0.1 = 1.6.
  EXPECT_FLOAT_EQ(back->XEnd(note), 1.6f);
  EXPECT_EQ(back->ElementColor(note), 255);
  EXPECT_EQ(gfNoteText(1), "first");
}

}  // namespace
}  // namespace qx::test
