#include <gtest/gtest.h>

#include "tests/asciitemplates/template_fixture.h"

namespace rowlex::testing {
namespace {

class Fields : public RowlexTest {};

// One field "F" (or the name given) with the definition lines given.
clsTemplate OneField(const std::string& format, const std::string& translation = {},
                     const std::string& name = "F") {
  clsTemplate t;
  if (!format.empty()) t.AddLine("Format: " + format, 1);
  if (!translation.empty()) t.AddLine("Translation: " + translation, 1);
  t.AddLine(name + " Save", 1);
  EXPECT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
  return t;
}

TEST_F(Fields, FormatLineDefinitions) {
  struct Case {
    std::string entry;
    int16_t type, size, packing;
    std::string factor;
    bool fixed, truncate;
  } cases[] = {
      {"F(Int)", 3, 0, 0, "", false, false},
      {"F( Int,5)", 10, 5, 0, "", true, false},
      {"F(Boolean)", 1, 0, 0, "", false, false},
      {"F(Text,10T)", 10, 10, 0, "", true, true},
      {"F(Text,10)", 10, 10, 0, "", true, false},
      {"F(Text)", 10, 0, 0, "", false, false},
      {"F(Text,0T)", 10, 0, 0, "", false, true},
      {"F(Single,Abs,2.54)", 6, 0, 1, "2.54", false, false},
      {"F(Double,0.5)", 7, 0, 0, "", false, false},
      {"F(Double,ST,24)", 7, 0, 3, "24", false, false},
      {"F(ExternalSingle,SL,24)", 31, 0, 1, "1", false, false},
      {"F(AppendCounter,6T)", 32, 0, 0, "", false, false},
      {"F(Text,5),F(Long)", 4, 5, 0, "", true, false},
      {"G(Long), F", 10, 0, 0, "", false, false},
  };
  for (const Case& c : cases) {
    clsTemplate t = OneField(c.entry);
    const FieldRecord& f = t.DataSet[0];
    EXPECT_EQ(f.Type, c.type) << c.entry;
    EXPECT_EQ(f.Size, c.size) << c.entry;
    EXPECT_EQ(f.Packing, c.packing) << c.entry;
    EXPECT_EQ(f.Factor, c.factor) << c.entry;
    EXPECT_EQ(f.FixedSize, c.fixed) << c.entry;
    EXPECT_EQ(f.Truncate, c.truncate) << c.entry;
  }
  clsTemplate broken;
  broken.AddLine("Format: F(Text,)", 1);
  broken.AddLine("F Save", 1);
  EXPECT_FALSE(broken.CompileTemplate());
  EXPECT_EQ(broken.ErrorCode, platform::err::kTypeMismatch);
}

TEST_F(Fields, FormatAndTranslationLinesRoundTrip) {
  const std::string format =
      "Format: RefDes(Text,8),Qty(Integer),X(Double,Abs,2.54),N(AppendCounter,0),"
      "S(Single,SL,24),Side(Translate),On(Boolean),E(ExternalSingle)";
  const std::string translation = "Translation: Side|T=Top, B=Bottom|";
  clsTemplate t;
  t.AddLine(format, 1);
  t.AddLine(translation, 1);
  t.AddLine("RefDes Qty X N S Side On E Save", 1);
  ASSERT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
  t.BuildFormatString();
  EXPECT_EQ(t.FormatStr, format);
  EXPECT_EQ(t.BuildTranslationString(), translation);
  ASSERT_EQ(t.DataSet[5].Table.size(), 2u);
  EXPECT_EQ(t.DataSet[5].Table[1].ToText, "Bottom");
  // Rebuilt lines compile to the same fields.
  std::vector<FieldRecord> before = t.DataSet;
  ASSERT_TRUE(t.CompileTemplate());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(t.DataSet[i].Type, before[i].Type) << i;
    EXPECT_EQ(t.DataSet[i].Size, before[i].Size) << i;
    EXPECT_EQ(t.DataSet[i].Packing, before[i].Packing) << i;
    EXPECT_EQ(t.DataSet[i].Factor, before[i].Factor) << i;
    EXPECT_EQ(t.DataSet[i].Truncate, before[i].Truncate) << i;
  }
}

struct ConvertCase {
  std::string format, translation, item, converted;
  int32_t error;
};

TEST_F(Fields, ConversionByType) {
  const ConvertCase cases[] = {
      {"F(Integer)", "", "2.5", "2", 0},
      {"F(Integer)", "", "3.5", "4", 0},
      {"F(Integer)", "", "-32768", "-32768", 0},
      {"F(Integer)", "", "70000", "", 32701},
      {"F(Integer)", "", "1,5", "", 32701},
      {"F(Integer)", "", "", "", 0},
      {"F(Long)", "", "70000", "70000", 0},
      {"F(Long)", "", "3e9", "", 32701},
      {"F(Boolean)", "", "true", "True", 0},
      {"F(Boolean)", "", "0", "False", 0},
      {"F(Boolean)", "", "yes", "", 32701},
      {"F(Single,Abs,2.54)", "", "10", "25.4", 0},
      {"F(Double,0.5)", "", "3", "3", 0},
      {"F(Double,Abs,0.5)", "", "3", "1.5", 0},
      {"F(Double,SL,22)", "", "125", "1.25", 0},
      {"F(Double,ST,24)", "", "-123", "-12.3", 0},
      {"F(Double,ST,24)", "", "1", "10", 0},
      {"F(Single,SL,22)", "", "12a", "", 32701},
      // A number beyond a single is a conversion error, never "Infinity".
      {"F(Single,Abs,1)", "", "1e39", "", 32701},
      {"F(Single,SL,22)", "", "-4e40", "", 32701},
      {"F(Single,ST,24)", "", "5e42", "", 32701},
      {"F(Single,Abs,1e39)", "", "2", "2", 0},  // a factor beyond a single is no factor
      {"F(Double,Abs,1)", "", "1e39", "1E+39", 0},
      {"F(Double,SL,x2)", "", "12", "", 32701},
      {"F(Double)", "", "", "", 0},
      {"F(Text,5)", "", "abcdef", "", 32700},
      {"F(Text,5T)", "", "abcdef", "abcde", 0},
      {"F(Text,5)", "", "", " ", 0},
      {"F(Text)", "", std::string(30, 'x'), std::string(30, 'x'), 0},
      {"F(AppendCounter,3)", "", "A", "A1", 0},
      {"F(AppendCounter,3)", "", "ABCD", "ABCD1", 0},
      {"", "F(T=Top, B=Bottom, Else=Other)", "t", "t:Top", 0},
      {"", "F(T=Top, B=Bottom, Else=Other)", "X", "X:Other", 0},
      {"", "F(T=Top, B=Bottom)", "X", "X:X", 0},
      {"", "F(T=Top, Q=)", "Q", "", 32701},
      {"", "F(T=Top)", "", "", 0},
      {"", "F|F & _X|", "7", "7:7_X", 0},
      {"", "F|Pre_ & Pad|", "7", "7:Pre_7", 0},
  };
  for (const ConvertCase& c : cases) {
    clsTemplate t = OneField(c.format, c.translation);
    t.CurrentSourceLineNumber = 1;
    std::string item = c.item, converted;
    int32_t error = -1;
    bool ok = t.ConvertItemValue(0, item, converted, error);
    std::string label = c.format + c.translation + " [" + c.item + "]";
    EXPECT_EQ(ok, c.error == 0) << label;
    EXPECT_EQ(error, c.error) << label;
    EXPECT_EQ(converted, c.converted) << label;
    EXPECT_EQ(t.TranslationErrorsCount(), c.error == 0 ? 0 : 1) << label;
    if (c.error != 0) {
      EXPECT_EQ(t.TranslationError(0, 0),
                c.error == 32700 ? "String truncation error!" : "Data conversion error!");
      EXPECT_EQ(t.TranslationError(2, 0), c.item);
    }
  }
}

TEST_F(Fields, NumbersIgnoreTheLocaleSeparator) {
  platform::Services().decimalSeparator = ',';
  clsTemplate t = OneField("F(Double)");
  std::string item = "1.5", converted;
  int32_t error = 0;
  ASSERT_TRUE(t.ConvertItemValue(0, item, converted, error));
  EXPECT_EQ(converted, "1.5");
  ASSERT_TRUE(t.SetFieldScaleFactor(0, "Inches to CM"));
  EXPECT_EQ(t.FieldScaleFactor(0), "2.54");
}

TEST_F(Fields, AppendCounterRunsOverFieldsAndRows) {
  clsTemplate t;
  t.AddLine("Format: A(AppendCounter,0),B(AppendCounter,0)", 1);
  t.AddLine("A B Save", 1);
  ASSERT_TRUE(t.CompileTemplate());
  std::string a = "A", b = "B", out;
  int32_t error = 0;
  ASSERT_TRUE(t.ConvertItemValue(0, a, out, error));
  EXPECT_EQ(out, "A1");
  ASSERT_TRUE(t.ConvertItemValue(1, b, out, error));
  EXPECT_EQ(out, "B2");
  t.ClearResults();
  ASSERT_TRUE(t.ConvertItemValue(1, b, out, error));
  EXPECT_EQ(out, "B1");
}

TEST_F(Fields, ExternalSingleTakesTheHostsFormat) {
  clsTemplate t = OneField("F(ExternalSingle)");
  EXPECT_FALSE(t.SetSingleFieldsFormat(enumPacking::pSuppressLeadingZeros, "22"));
  std::string item = "125", out;
  int32_t error = 0;
  ASSERT_TRUE(t.ConvertItemValue(0, item, out, error));
  EXPECT_EQ(out, "1.25");
  ASSERT_TRUE(t.CompileTemplate());  // a compile resets the host's format
  item = "125";
  ASSERT_TRUE(t.ConvertItemValue(0, item, out, error));
  EXPECT_EQ(out, "125");
}

TEST_F(Fields, Setters) {
  clsTemplate t;
  t.AddLine("Format: Name(Text,4),Qty(Integer),X(Double),Side(Translate)", 1);
  t.AddLine("Translation: Side|T=Top|", 1);
  t.AddLine("Name Qty X Side Save", 1);
  ASSERT_TRUE(t.CompileTemplate());
  EXPECT_TRUE(t.SetFieldSize(0, 256));
  EXPECT_FALSE(t.SetFieldSize(0, 257));
  EXPECT_FALSE(t.SetFieldSize(0, -1));
  EXPECT_FALSE(t.SetFieldSize(1, 4));
  EXPECT_EQ(t.FieldLength(0), 256);
  EXPECT_EQ(t.FieldLength(1), 2);
  EXPECT_EQ(t.FieldLength(9), 0);
  EXPECT_EQ(t.FieldTruncateStr(0), "No");
  t.FieldTruncate(0, true);
  EXPECT_EQ(t.FieldTruncateStr(0), "Yes");
  EXPECT_EQ(t.FieldTruncateStr(1), "");

  // Codes outside the tables are refused and the "Format:" line stays whole.
  const std::string format = t.FormatStr;
  EXPECT_FALSE(t.SetFieldType(1, 99));
  EXPECT_FALSE(t.SetScale(2, 7));
  t.FieldPacking(2, -2);
  EXPECT_EQ(t.FormatStr, format);
  EXPECT_EQ(t.DataSet[2].Packing, 0);
  EXPECT_EQ(t.FieldType(1), 3);

  struct FactorCase {
    std::string text;
    bool result;
    int16_t packing;
    std::string factor;
  } factors[] = {
      {"Inches to MM", true, 1, "25.4"},
      {"MM to Inches", true, 1, "0.0393700787401575"},
      {"None", false, 1, ""},
      {"0.5", true, 1, "0.5"},
      {"zero", false, 1, ""},
  };
  for (const FactorCase& c : factors) {
    EXPECT_EQ(t.SetFieldScaleFactor(2, c.text), c.result) << c.text;
    EXPECT_EQ(t.DataSet[2].Packing, c.packing) << c.text;
    EXPECT_EQ(t.FieldScaleFactor(2), c.factor) << c.text;
  }
  EXPECT_EQ(t.FieldFormat(2), "Absolute");
  EXPECT_TRUE(t.SetScale(2, 3));
  EXPECT_EQ(t.FieldFormat(2), "Suppress Trailing Zeros");

  EXPECT_FALSE(t.SetFieldScaleFactor(3, "A=Alpha"));
  EXPECT_EQ(t.TranslationString, "Translation: Side|A=Alpha|");
  // A field no longer translated leaves the "Translation:" line and stays Text after a compile.
  ASSERT_TRUE(t.SetFieldType(3, 10));
  EXPECT_EQ(t.TranslationString, "");
  ASSERT_TRUE(t.CompileTemplate());
  EXPECT_EQ(t.FieldType(3), 10);
  EXPECT_EQ(t.FormatStr, "Format: Name(Text,256T),Qty(Integer),X(Double,ST,),Side(Text,0)");
}

TEST_F(Fields, TranslationErrorsOnePerLineWithdrawnByALaterTry) {
  clsTemplate t = OneField("F(Integer)");
  t.InitializeRunVariables();
  t.CurrentSourceLineNumber = 3;
  t.AddItemToLineData("F", "x");
  EXPECT_FALSE(t.AddLineDataToDataSet());
  t.AddItemToLineData("F", "y");
  EXPECT_FALSE(t.AddLineDataToDataSet());
  EXPECT_EQ(t.TranslationErrorsCount(), 1);
  EXPECT_EQ(t.TranslationError(2, 0), "x");
  EXPECT_EQ(t.TranslationError(3, 0), "3");
  t.CurrentSourceLineNumber = 7;
  t.AddItemToLineData("F", "z");
  EXPECT_FALSE(t.AddLineDataToDataSet());
  EXPECT_EQ(t.TranslationErrorsCount(), 2);
  t.AddItemToLineData("F", "\" 12 \"");
  EXPECT_TRUE(t.AddLineDataToDataSet());
  EXPECT_EQ(t.DataSet[0].Value, "12");
  EXPECT_EQ(t.TranslationErrorsCount(), 1);
  EXPECT_EQ(t.TranslationError(3, 0), "3");
}

}  // namespace
}  // namespace rowlex::testing
