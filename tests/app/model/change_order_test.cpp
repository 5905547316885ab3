// Change orders: the edge cases as one table of steps, definition texts read and written back
// byte for byte, and reading that never fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/change_order.h"

namespace qx::test {
namespace {

// Each table row runs its steps on a new order, so no row depends on another; description,
// completeness and definition are then compared together, since one edge case can move them
// differently.
TEST(ChangeOrder, EdgeCases) {
  struct Case {
    const char* what;
    std::function<void(clsChangeOrder&)> steps;
    const char* description;
    bool complete;
    const char* definition;
  };
  // In the row with empty chunks, a chunk without a readable type is dropped and the rest are
  // still read. A repeated field takes its last value: Y:2, X:1, X:4 comes back as X:4, Y:2.
  const Case cases[] = {
      {"new", [](clsChangeOrder&) {}, "None", false, ""},
      {"type 0 adds nothing", [](clsChangeOrder& c) { EXPECT_EQ(c.AddAction(0), nullptr); }, "None", false, ""},
      {"move then remove",
       [](clsChangeOrder& c) {
         // A move still at 0, 0 reads as plain "Move"; the row that sets X to 0.5 reads "Move To
         // 0.5, 0".
         c.AddAction(2);
         c.AddAction(3);
       },
       "Move\r\nRemove", true, "<AD>2|X:0|Y:0</AD><AD>3|X:0|Y:0</AD>"},
      {"ignore replaces",
       [](clsChangeOrder& c) {
         // Order matters: type 1 added after a move drops the move, while a move added after type
         // 1 leaves both.
         c.AddAction(2);
         c.AddAction(1);
       },
       "Ignore", true, "<AD>1|X:0|Y:0</AD>"},
      {"ignore then move keeps both",
       [](clsChangeOrder& c) {
         c.AddAction(1);
         c.AddAction(2)->X = 0.5f;
       },
       "Ignore\r\nMove To 0.5, 0", true, "<AD>1|X:0|Y:0</AD><AD>2|X:0.5|Y:0</AD>"},
      {"note on the last",
       [](clsChangeOrder& c) {
         c.AddAction(1);
         c.psSetActionNote(0, "n");
         // Indexes 5 and -1 lie outside the one-action list and change nothing. The note shows in
         // the description but not in the definition, so it is lost when only the definition text
         // is kept.
         c.psSetActionNote(5, "x");
         c.psSetActionNote(-1, "x");
       },
       "Ignore: n", true, "<AD>1|X:0|Y:0</AD>"},
      {"move with a note", [](clsChangeOrder& c) { c.AddAction(2)->Note = "left"; }, "Move: left", true,
       "<AD>2|X:0|Y:0</AD>"},
      {"read literally",
       [](clsChangeOrder& c) { c.SetChangeOrderDef("<AD>1|X:0|Y:0</AD><AD>4|X:0|Y:0</AD>"); },
       "Ignore\r\nRename", true, "<AD>1|X:0|Y:0</AD><AD>4|X:0|Y:0</AD>"},
      {"empty text keeps",
       [](clsChangeOrder& c) {
         c.AddAction(3);
         c.SetChangeOrderDef("");
       },
       "Remove", true, "<AD>3|X:0|Y:0</AD>"},
      {"only type 0", [](clsChangeOrder& c) { c.SetChangeOrderDef("<AD>0|X:0|Y:0</AD>"); }, "None", false,
       "<AD>0|X:0|Y:0</AD>"},
      {"type 7", [](clsChangeOrder& c) { c.AddAction(7); }, "", true, "<AD>7|X:0|Y:0</AD>"},
      {"empty chunks and a bad type skipped",
       [](clsChangeOrder& c) { c.SetChangeOrderDef("</AD></AD><AD>x|X:1</AD><AD>|</AD><AD>3|Y:2|X:1|X:4</AD>"); },
       "Remove", true, "<AD>3|X:4|Y:2</AD>"},
      {"cleared", [](clsChangeOrder& c) {
         c.AddAction(3);
         // After clearing, the order describes as "None" again, like a new one, not as the "" of
         // an empty list.
         c.ClearActions();
       },
       "None", false, ""},
  };
  for (const Case& c : cases) {
    clsChangeOrder order;
    c.steps(order);
    EXPECT_EQ(order.Description(), c.description) << c.what;
    EXPECT_EQ(order.ActionComplete(), c.complete) << c.what;
    EXPECT_EQ(order.ChangeOrderDef(), c.definition) << c.what;
  }
  clsChangeOrder empty;
  // Note and HasActionList are asked before Actions, because Actions itself creates the list.
  EXPECT_EQ(empty.Note(0), "");
  EXPECT_FALSE(empty.HasActionList());
  EXPECT_TRUE(empty.Actions().empty());  // made on demand: an empty list describes as ""
  EXPECT_EQ(empty.Description(), "");
}

TEST(ChangeOrder, DefinitionTextsReadAndWrittenBackByteForByte) {
  // The texts cover an exponent, a negative and 0.1, which as a float would show stray digits if
  // written with too much precision.
  for (const char* text : {"<AD>2|X:0.5|Y:1.25</AD>", "<AD>2|X:1E-05|Y:-3.75</AD>", "<AD>2|X:0.1|Y:12.345678</AD>",
                           "<AD>1|X:0|Y:0</AD><AD>2|X:0.5|Y:1.25</AD>"}) {
    clsChangeOrder order;
    order.SetChangeOrderDef(text);
    EXPECT_EQ(order.ChangeOrderDef(), text);
  }
  clsAction move;
  ASSERT_TRUE(move.SetActionDef("<AD>2|X:0.5|Y:1.25</AD>"));
  EXPECT_EQ(move.ActionType, 2);
  EXPECT_FLOAT_EQ(move.X, 0.5f);
  EXPECT_FLOAT_EQ(move.Y, 1.25f);
  move.Note = "kept";
  // Reading into a used action resets coordinates the text omits, so X falls from 0.5 to 0, and
  // the unknown Z is ignored.
  ASSERT_TRUE(move.SetActionDef("<AD>4|Z:9</AD>"));
  EXPECT_EQ(move.ActionType, 4);
  EXPECT_EQ(move.X, 0.0f);
  EXPECT_EQ(move.Note, "kept");
  // A missing type makes the read fail and leaves the earlier type 4 in place.
  EXPECT_FALSE(move.SetActionDef("<AD>|X:1</AD>"));
  EXPECT_EQ(move.ActionType, 4);
}

TEST(ChangeOrder, AddingMarksTheProjectChangedAndNotesDoNot) {
  ResetProgramState();
  CurrentSession().SetProjectChanged(false);
  clsChangeOrder order;
  order.AddAction(3);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // The flag is lowered again so that only the note could raise it.
  CurrentSession().SetProjectChanged(false);
  order.psSetActionNote(0, "note");
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  ResetProgramState();
}

}  // namespace
}  // namespace qx::test
