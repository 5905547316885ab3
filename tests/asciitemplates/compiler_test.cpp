/*
 * Checks how template text becomes compiled items, line by line, and which error a bad template
 * leaves behind. Most cases are rows of one table: each row's lines go into a new template, which
 * is compiled, and the result is flattened to a short string and compared with the expected one.
 * The tests after the table look at state those strings leave out, such as variables, item
 * positions and the loss of an earlier good compile. The last test needs no template and exercises
 * the text-splitting functions directly. Every test builds its own data, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "tests/asciitemplates/template_fixture.h"

namespace rowlex::testing {
namespace {

// One row of the table. A zero error means the compile must succeed, and then items and lineFlags
// are compared; any other value means it must fail, and the three error members are compared
// instead.
struct CompileCase {
  std::vector<std::string> lines;
  std::string items;      // expected items when the compile succeeds
  // One entry per compiled line, split by commas. A declaration such as "Dim Total" gets no entry,
  // so a three-line template can expect just "A".
  std::string lineFlags;  // expected line table flags
  int32_t error = 0;      // expected error number when it fails
  // Stays 0 when the failure comes before any line has produced items, as with a bad "Dim" on the
  // first line.
  int32_t errorLine = 0;  // its compiled line number
  std::string errorRest;  // its unparsed rest
};

CompileCase Ok(std::vector<std::string> lines, std::string items, std::string flags) {
  return CompileCase{std::move(lines), std::move(items), std::move(flags), 0, 0, {}};
}
CompileCase Err(std::vector<std::string> lines, int32_t error, int32_t line, std::string rest) {
  return CompileCase{std::move(lines), {}, {}, error, line, std::move(rest)};
}

class CompilerTable : public RowlexTest, public ::testing::WithParamInterface<CompileCase> {};

TEST_P(CompilerTable, ItemsOrError) {
  const CompileCase& c = GetParam();
  clsTemplate t;
  AddLines(t, c.lines);
  bool ok = t.CompileTemplate();
  if (c.error == 0) {
    // ASSERT stops the row here, so a failed compile reports its own message rather than a
    // confusing mismatch of items.
    ASSERT_TRUE(ok) << t.ErrorMessage();
    EXPECT_TRUE(t.Compiled);
    EXPECT_EQ(DescribeItems(t), c.items);
    EXPECT_EQ(DescribeLines(t), c.lineFlags);
  } else {
    ASSERT_FALSE(ok) << DescribeItems(t);
    EXPECT_FALSE(t.Compiled);
    EXPECT_EQ(t.ErrorCode, c.error) << t.ErrorMessage();
    EXPECT_EQ(t.ErrorLineNumber, c.errorLine);
    EXPECT_EQ(t.ErrorLine, c.errorRest);
  }
}

// Items read as kind:value@group, and the group number starts again at 1 on each line: "Name" then
// "[5] Save" gives F:Name@1, C:5@1, V:1@2. M is a match string, F a field, C a column, V a verb by
// number (Save is 1) and R a variable by its index. K is a constant: in "Price = Qty" the
// undeclared Qty becomes K:Qty, while a declared N becomes R:1. Column limits fail in two ways:
// [256] gives 32763, but [99999] gives the overflow number 6.
INSTANTIATE_TEST_SUITE_P(
    Lines, CompilerTable,
    ::testing::Values(
        // Items, groups and anchoring.
        Ok({"\"Start\" Qty Save"}, "M:Start@1 F:Qty@2 V:1@3", "A"),
        Ok({"Qty[12] Save"}, "F:Qty@1 C:12@1 V:1@2", "A"), Ok({"[12]Qty Save"}, "C:12@1 F:Qty@1 V:1@2", "A"),
        Ok({"Qty [12] Save"}, "F:Qty@1 C:12@2 V:1@3", "-"),
        // A field and a column anchor a line only within one group of that line.
        Ok({"Name", "[5] Save"}, "F:Name@1 C:5@1 V:1@2", "-,-"),
        Ok({"[5]", "Name Save"}, "C:5@1 F:Name@1 V:1@2", "-,-"),
        Ok({"Ref\",\" Qty Save"}, "F:Ref@1 M:,@1 F:Qty@2 V:1@3", "A"),
        Ok({"A , B Save"}, "F:A@1 M:,@2 F:B@3 V:1@4", "A"),
        Ok({"(5)\"ABC\" Name{3} Save"}, "P:5@1 M:ABC@1 F:Name@2 B:3@2 V:1@3", "A"),
        Ok({"\"X\"{>}Val Save"}, "M:X@1 B:>@1 F:Val@1 V:1@2", "A"),
        Ok({"\"[\"\"]x\" Save"}, "M:[\"\"]x@1 V:1@2", "A"),
        // Column items.
        Ok({"[EOL] Save"}, "C:EOL@1 V:1@2", "-"), Ok({"[1.4]X Save"}, "C:1.4@1 F:X@1 V:1@2", "A"),
        Err({"[0] Save"}, 32763, 1, "Save"), Err({"[256] Save"}, 32763, 1, "Save"),
        Err({"[abc] Save"}, 32763, 1, "Save"), Err({"[eol] Save"}, 32763, 1, "Save"),
        Err({"[99999] Save"}, 6, 1, "Save"),
        // End of line, verbs and the Save check.
        Ok({"EOL Save"}, "M:VentrixEOL@1 V:1@2", "-"), Ok({"eol Save"}, "F:eol@1 V:1@2", "-"),
        Ok({"\"eol\" Save"}, "M:VentrixEOL@1 V:1@2", "-"), Ok({"A save"}, "F:A@1 V:1@2", "-"),
        Ok({"Saved"}, "F:Saved@1", "-"), Err({"\"Save\""}, 32764, 1, ""),
        Err({"Example: A, B", "", "Dim N"}, 32764, 0, "N"),
        Ok({"\"A\" StartRepeat V\",\" Repeat Add End Clear Loop Truncate"},
           "M:A@1 V:2@2 F:V@3 M:,@3 V:3@4 V:6@5 V:7@6 V:8@7 V:5@8 V:10@9", "A"),
        // Alternatives: any text beginning with "Or" joins the group, so Orange gives Or and ange.
        Ok({"Name \",\" Or [EOL] Save"}, "F:Name@1 M:,@2 V:9@2 C:EOL@2 V:1@3", "A"),
        Ok({"\"a\" Or \"b\" Save"}, "M:a@1 V:9@1 M:b@1 V:1@2", "A"),
        Ok({"\"x\" Orange Save"}, "M:x@1 V:9@1 F:ange@1 V:1@2", "A"),
        Ok({"Order Save"}, "F:Order@1 V:1@2", "-"), Ok({"Name Order Save"}, "F:NameOr@1 F:der@1 V:1@2", "-"),
        // Variables, operators and constants.
        Ok({"Dim Total", "Total = 5", "\"T\" Total = 5 Save"}, "M:T@1 R:1@2! =:=@2! K:5@2! V:1@3", "A"),
        Ok({"Price = Qty Save"}, "F:Price@1! =:=@1! K:Qty@1! V:1@2", "-"),
        Ok({"Dim N As AutoInc", "Ref=N Save"}, "F:Ref@1! =:=@1! R:1@1 V:1@2", "-"),
        // "Dim" and "As" count wherever their letters stand: Dimension declares ension, Base holds "as".
        Ok({"Dim Dimension", "Dimension Save", "\"B\" Dimension+ension Save"},
           "M:B@1 R:1@2! +:+@2! R:2@2 V:1@3", "A"),
        Err({"Dim Base", "X Save"}, 32759, 0, "Base"),
        Ok({"Dim Count As AutoIncrement", "Ref=Count Save"}, "F:Ref@1! =:=@1! R:1@1 V:1@2", "-"),
        Err({"Dim Count As Long", "X Save"}, 32759, 0, "Count As Long"),
        Err({"= A Save"}, 32766, 1, "A Save"),
        // Quotes and match string syntax.
        Err({"\"A\" B \"C Save"}, 32760, 1, "\"A\" B \"C Save"),
        Err({"X Save", "\" End\" Y Save"}, 32761, 2, "Y Save"), Err({"\"\" Save"}, 32761, 1, "Save"),
        Err({"A( Save"}, 5, 1, "Save"), Ok({"Dim", "X Save"}, "F:X@1 V:1@2", "-"),
        // Leading items shared with later match strings.
        Ok({"\"X\" A Save", "\"HDR\" B Save", "C", "D", "E \"hdr\" Save"},
           "M:X@1 F:A@2 V:1@3 M:HDR@1 F:B@2 V:1@3 F:C@1 F:D@1 F:E@1 M:hdr@2 V:1@3", "A,AL,-,-,A"),
        Ok({"\"HDR\" A Save", "\"x\" \"hdr\" Save"}, "M:HDR@1 F:A@2 V:1@3 M:x@1 M:hdr@2 V:1@3", "A,A"),
        Ok({"\"Q\" X Save", "Name", "->Val \"Name\" Save"},
           "M:Q@1 F:X@2 V:1@3 F:Name@1 F:Val@1 M:Name@2 V:1@3", "A,L,A")));

class Compiler : public RowlexTest {};

TEST_F(Compiler, FieldsVariablesAndColumns) {
  clsTemplate t;
  AddLines(t, {"Dim Count As AutoInc", "Dim X", "X = \"abc\"", "\"Start\" Qty A a Qty DiscardMe Save"});
  ASSERT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
  // Names differ by case, so A and a are two fields; the second Qty reuses the first, and
  // DiscardMe adds none.
  EXPECT_EQ(FieldNames(t), (std::vector<std::string>{"Qty", "A", "a"}));
  // One less than the three field names above.
  EXPECT_EQ(t.ResultsColumns, 2);
  // Two declarations give three entries, because declared variables start at index 1. The R items
  // use the same numbering.
  ASSERT_EQ(t.Variables.size(), 3u);
  EXPECT_EQ(t.Variables[1].VarName, "Count");
  EXPECT_TRUE(t.Variables[1].AutoInc);
  EXPECT_EQ(t.Variables[1].Value, "1");
  EXPECT_EQ(t.Variables[2].Value, "\"abc\"");
  EXPECT_EQ(t.CompiledLineCount, 1);
  EXPECT_EQ(t.CompiledTemplate[0].LineIndex, 4);
}

TEST_F(Compiler, PlacesWithinGroupsAndLines) {
  clsTemplate t;
  AddLines(t, {"Example: (5)ABC 1", "(5)\"ABC\" Name{3} Save", "->\"X\"Or\"Y\" Z"});
  ASSERT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
  std::vector<std::string> places;
  for (const CompiledItem& it : t.CompiledTemplate)
    places.push_back(std::to_string(it.Line) + "." + std::to_string(it.Group) + "." +
                     std::to_string(it.GroupLoc) + "@" + std::to_string(it.LineIndex));
  EXPECT_EQ(places, (std::vector<std::string>{"1.1.1@2", "1.1.2@2", "1.2.1@2", "1.2.2@2", "1.3.1@2",
                                              "2.1.1@3", "2.1.2@3", "2.1.3@3", "2.2.1@3"}));
  EXPECT_EQ(t.LineTable[1].FirstItem, 0);
  // FirstItem counts from 0 while the line table is read from 1: the first line owns items 0 to 4,
  // so the second starts at 5.
  EXPECT_EQ(t.LineTable[2].FirstItem, 5);
  EXPECT_EQ(t.LineTable[2].Level, 2);
}

TEST_F(Compiler, FailedRecompileClearsCompiled) {
  clsTemplate t;
  AddLines(t, {"A Save"});
  ASSERT_TRUE(t.CompileTemplate());
  // The single quote mark makes the count odd, which fails the compile. The mark from the earlier
  // success must go too, or the template would still pass as compiled.
  t.UpdateLine("\"A Save", 1);
  EXPECT_FALSE(t.CompileTemplate());
  EXPECT_FALSE(t.Compiled);
}

TEST_F(Compiler, ErrorMessages) {
  clsTemplate t;
  struct Case {
    int32_t code;
    std::string text;
  } cases[] = {
      {0, "No Error Message"},
      {31004, "Template Cancelled"},
      {31000, "Run Error: No Source File Found!"},
      {32000, "Error: 32000"},
      {6, "Overflow"},
      {32766, "Compile Error: Can't recognise item! In Line 3: 'rest'!"},
      {32760, "Compile Error: Odd Number of quote marks in the template line In Line 3: 'rest'!"},
  };
  // Set once for all the cases, although only the compile errors show them; the other texts must
  // come out without a line number or rest.
  t.ErrorLineNumber = 3;
  t.ErrorLine = "rest";
  for (const Case& c : cases) {
    t.ErrorCode = c.code;
    EXPECT_EQ(t.ErrorMessage(), c.text) << c.code;
  }
}

// A single space on each side of an operator is absorbed, so "A = B" is one group, but "A= B" and
// "A  = B" are split.
TEST(TemplateWords, GroupsItemsAndTokens) {
  struct GroupCase {
    std::string line;
    std::vector<std::string> groups;
  } groups[] = {
      {"A = B", {"A=B"}},
      {"A=B", {"A=B"}},
      {"A= B", {"A=", "B"}},
      {"A  = B", {"A", "=", "B"}},
      {"\"X\" Or [EOL]", {"\"X\"Or [EOL]"}},
      {"\"a b\"  C\tD", {"\"a b\"", "C", "D"}},
      {"A & B + C", {"A&B+C"}},
  };
  for (const GroupCase& c : groups) {
    // GetNextGroup removes what it returns from its argument, so it works on a copy and c.line
    // stays whole for the failure message.
    std::string line = c.line;
    std::vector<std::string> got;
    while (!line.empty()) got.push_back(GetNextGroup(line));
    EXPECT_EQ(got, c.groups) << c.line;
  }
  std::string token = "a=b, c";
  EXPECT_EQ(GetNextToken(token, "="), "a");
  EXPECT_EQ(token, "b, c");
  token = "abc";
  EXPECT_EQ(GetNextToken(token, "="), "abc");
  EXPECT_EQ(token, "");
  // The separators act as single characters: the comma ends the token and is dropped, but the
  // space after it stays in the rest.
  token = "a, b";
  EXPECT_EQ(GetNextToken(token, ", "), "a");
  EXPECT_EQ(token, " b");
  // Leading spaces are skipped, and the quoted space does not end the word, though it and the
  // quote marks are left out of the result.
  std::string words = "  \"a b\" rest";
  EXPECT_EQ(GetNextWord(words), "ab");
  EXPECT_EQ(words, " rest");
}

}  // namespace
}  // namespace rowlex::testing
