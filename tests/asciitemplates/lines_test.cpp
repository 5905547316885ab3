/*
 * Checks how clsTemplate edits its lines: adding, inserting, deleting, indenting, outdenting and
 * moving them, and what happens to the indents. A table case builds a template from a list of
 * indents, applies one edit, then compares the edit's return value and a text rendering of the
 * lines that are left. The last test stands outside the table because it looks at the stored
 * definition lines and the Changed and Compiled flags, which the rendering doesn't show.
 */
#include <gtest/gtest.h>

#include "tests/asciitemplates/template_fixture.h"

namespace rowlex::testing {
namespace {

// The lines as "<indent>:<text>" joined by " ".
std::string Describe(const clsTemplate& t) {
  std::string out;
  // Line numbers start at 1 and LineCount() is the last valid one. Deleting the only line renders
  // as "0:", so one blank line with indent 0 is still counted then.
  for (int32_t l = 1; l <= t.LineCount(); ++l)
    out += (l > 1 ? " " : "") + std::to_string(t.LineIndent(l)) + ":" + t.Line(l);
  return out;
}

// Names the lines a, b, c in the order given, so a moved or deleted line can be told from its
// neighbours: {1, 2} renders as "1:a 2:b".
clsTemplate WithIndents(const std::vector<int16_t>& indents) {
  clsTemplate t;
  char name = 'a';
  for (int16_t indent : indents) t.AddLine(std::string(1, name++), indent);
  return t;
}

struct EditCase {
  std::string name;
  std::vector<int16_t> indents;  // lines a, b, c, ... with these indents
  std::function<bool(clsTemplate&)> edit;
  // What the edit returns, which is not the same as whether it changed anything: AddLine gives
  // false although it appends, and so does InsertLine when it falls back to appending.
  bool result;
  std::string lines;
};

class LineEditing : public RowlexTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditing, Table) {
  const EditCase& c = GetParam();
  clsTemplate t = WithIndents(c.indents);
  EXPECT_EQ(c.edit(t), c.result);
  EXPECT_EQ(Describe(t), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LineEditing,
    ::testing::Values(
        EditCase{"AddFillsTheFirstLine", {}, [](clsTemplate& t) { return t.AddLine("x", 1); }, false, "1:x"},
        EditCase{"AddAppends", {1}, [](clsTemplate& t) { return t.AddLine("x", 2); }, false, "1:a 2:x"},
        EditCase{"AddFormatLine",
                 {1},
                 [](clsTemplate& t) { return t.AddLine("format: X(Int)", 1); },
                 false,
                 "1:a"},
        EditCase{"InsertFirstTakesIndentOne",
                 {1, 2},
                 [](clsTemplate& t) { return t.InsertLine("x", 1, 3); },
                 true,
                 "1:x 1:a 2:b"},
        EditCase{"InsertKeepsItsIndent",
                 {1, 2},
                 [](clsTemplate& t) { return t.InsertLine("x", 2, 3); },
                 true,
                 "1:a 3:x 2:b"},
        EditCase{"InsertAtZeroAppends",
                 {1, 2},
                 [](clsTemplate& t) { return t.InsertLine("x", 0, 3); },
                 false,
                 "1:a 2:b 3:x"},
        EditCase{"InsertPastTheEndAppends",
                 {1, 2},
                 [](clsTemplate& t) { return t.InsertLine("x", 3, 3); },
                 false,
                 "1:a 2:b 3:x"},
        EditCase{"InsertedFormatLineIsOrdinary",
                 {1, 2},
                 [](clsTemplate& t) { return t.InsertLine("format: X(Int)", 1, 1); },
                 true,
                 "1:format: X(Int) 1:a 2:b"},
        EditCase{"DeleteClosesIndents",
                 {1, 2, 3},
                 [](clsTemplate& t) { return t.DeleteLine(2); },
                 true,
                 "1:a 2:c"},
        EditCase{"DeleteFirstSetsIndentOne",
                 {2, 3, 1},
                 [](clsTemplate& t) { return t.DeleteLine(1); },
                 true,
                 "1:b 0:c"},
        EditCase{"DeleteTheOnlyLine", {1}, [](clsTemplate& t) { return t.DeleteLine(1); }, true, "0:"},
        EditCase{"DeleteOutOfRange", {1}, [](clsTemplate& t) { return t.DeleteLine(2); }, false, "1:a"},
        EditCase{"IndentFirstLine", {1, 1}, [](clsTemplate& t) { return t.IndentLine(1); }, false, "1:a 1:b"},
        EditCase{"Indent", {1, 1}, [](clsTemplate& t) { return t.IndentLine(2); }, true, "1:a 2:b"},
        EditCase{"IndentTwice", {1, 2}, [](clsTemplate& t) { return t.IndentLine(2); }, false, "1:a 2:b"},
        EditCase{"Outdent", {1, 2}, [](clsTemplate& t) { return t.OutdentLine(2); }, true, "1:a 1:b"},
        EditCase{"OutdentAtZero", {1, 0}, [](clsTemplate& t) { return t.OutdentLine(2); }, false, "1:a 0:b"},
        EditCase{"MoveUp", {1, 2}, [](clsTemplate& t) { return t.MoveLineUp(2); }, true, "2:b 1:a"},
        EditCase{"MoveUpFirst", {1, 2}, [](clsTemplate& t) { return t.MoveLineUp(1); }, false, "1:a 2:b"},
        EditCase{
            "MoveUpPastTheEnd", {1, 2}, [](clsTemplate& t) { return t.MoveLineUp(3); }, false, "1:a 2:b"},
        EditCase{"MoveDown", {1, 2}, [](clsTemplate& t) { return t.MoveLineDown(1); }, true, "2:b 1:a"},
        EditCase{"MoveDownLast", {1, 2}, [](clsTemplate& t) { return t.MoveLineDown(2); }, false, "1:a 2:b"},
        EditCase{"MoveDownZero", {1, 2}, [](clsTemplate& t) { return t.MoveLineDown(0); }, false, "1:a 2:b"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(LineEditing, UpdateLineAndDefinitionLines) {
  clsTemplate t = WithIndents({1, 2});
  // Definition lines go to their own strings and not to the line list, which is why LineCount() is
  // still 2 at the end.
  t.AddLine("format: X(Int)", 1);
  t.AddLine("Translation: X(A=1)", 1);
  EXPECT_EQ(t.FormatStr, "format: X(Int)");
  EXPECT_EQ(t.TranslationString, "Translation: X(A=1)");
  // Set by hand, without compiling, so that the update below has something to clear.
  t.Compiled = true;
  t.UpdateLine("new", 2);
  EXPECT_EQ(t.Line(2), "new");
  EXPECT_TRUE(t.Changed);
  EXPECT_FALSE(t.Compiled);
  t.Changed = false;
  t.UpdateLine("My TEMPLATE line", 1);
  t.UpdateLine("other", 1);
  EXPECT_EQ(t.Line(1), "My TEMPLATE line");
  // Both flags are put in the state opposite to what a real update leaves, so an ignored update
  // that touched either one would show.
  t.Changed = false;
  t.Compiled = true;
  t.UpdateLine("ignored", 1);
  t.UpdateLine("ignored", 3);
  EXPECT_FALSE(t.Changed);
  EXPECT_TRUE(t.Compiled);
  // Reading past the last line gives indent 0 and an empty text instead of an error.
  EXPECT_EQ(t.LineIndent(3), 0);
  EXPECT_EQ(t.Line(3), "");
  EXPECT_EQ(t.LineCount(), 2);
}

}  // namespace
}  // namespace rowlex::testing
