// The bead design file: a file written by hand read and written back byte for byte, the older
// forms of its lines, numbers with either decimal separator, limits out of range, escaped
// descriptions, and damaged files that change nothing and say where they stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/base/dft_spacing_table.h"
#include "platform/core/text_file.h"
#include "tests/app/probes/bead_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// The new design (built-in design 1 with its via and pad rows), as the file holds it.
const char* const kDesignOneLines[] = {
    "<BeadEdit>",
    "  <MaxBeads>1</MaxBeads>",
    "  <MaxPLBeads>1</MaxPLBeads>",
    "  <FixtureRegistrationError>0.005</FixtureRegistrationError>",
    "  <MaskRegistrationError>0.002</MaskRegistrationError>",
    "  <PasteMetalRatio>0.5</PasteMetalRatio>",
    "  <SolderYieldStrength>5000</SolderYieldStrength>",
    "  <Description>Hi-Density Interconnect - Max 2 Mil SM Reg Error</Description>",
    "<BeadDefs>",
    "  <Def>0.0029|0.00325|0|6.67|0.02|0.003|0.006|0|</Def>",
    "  <Def>0.00325|0.00375|0|5.71|0.02|0.0035|0.0064|0|</Def>",
    "  <Def>0.00375|0.0045|0|5|0.02|0.004|0.0057|0|</Def>",
    "  <Def>0.0045|0.0055|0|4|0.02|0.005|0.0056|0|</Def>",
    "  <Def>0.0055|0.0065|0|3.33|0.02|0.006|0.0057|0|</Def>",
    "  <Def>0.0065|0.0075|0|2.86|0.02|0.007|0.005|0|</Def>",
    "  <Def>0.0075|0.0085|0|2.5|0.02|0.008|0.005|0|</Def>",
    "  <Def>0.0085|0.0095|0|2.22|0.02|0.009|0.005|0|</Def>",
    "  <Def>0.0095|0.0105|0|2|0.02|0.01|0.005|0|</Def>",
    "  <Def>0.0105|0.1|0.006|3.33|0.02|0|0.005|0|</Def>",
    "</BeadDefs>",
    "<BeadVias>",
    "  <BeadViaDef>0.011|0.013|0|0.005|0.017|0.012</BeadViaDef>",
    "</BeadVias>",
    "<BeadPads>",
    "  <BeadPadDef>0.011|0.013|0|0|0.017|0.012</BeadPadDef>",
    "</BeadPads>",
    "<MaskThickness>",
    "  <Mask>0.005</Mask>",
    "  <Mask>0.005</Mask>",
    "  <Mask>0.001</Mask>",
    "  <Mask>0.001</Mask>",
    "  <Mask>0.001</Mask>",
    "  <Mask>0.001</Mask>",
    "</MaskThickness>",
    "</BeadEdit>",
};

std::string DesignOneText() {
  std::string text;
  for (const char* line : kDesignOneLines) text += std::string(line) + "\r\n";
  return text;
}

class BeadFileTest : public BeadDesignTest {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(folder_.Path()) / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Saved() const {
    platform::MemoryTextWriter out;
    edit->SaveBeadDefinitionFile(out);
    return out.Text();
  }
  // The design file with lines replaced: (index, new text or "" to drop).
  static std::string Edited(std::vector<std::pair<size_t, std::string>> changes) {
    std::string text;
    for (size_t i = 0; i < std::size(kDesignOneLines); ++i) {
      std::string line = kDesignOneLines[i];
      bool drop = false;
      for (const auto& c : changes)
        if (c.first == i) {
          line = c.second;
          drop = line.empty();
        }
      if (!drop) text += line + "\r\n";
    }
    return text;
  }
  quorvex::test::TempFolder folder_{"quorvex_bead_file"};
};

TEST_F(BeadFileTest, AHandWrittenFileIsReadAndWrittenBackByteForByte) {
  EXPECT_EQ(Saved(), DesignOneText());
  const std::string path = Write("MyBoard.bdf", DesignOneText());
  // Read into a design that differs everywhere the file speaks.
  edit->InitBeadsDef(2);
  edit->SetMaxBeadsPerNet(7);
  edit->SetMaxBeadsPerSegment(3);
  edit->SetDescription("other");
  edit->ViaBeadDefs.assign(3, BeadDefRow{});
  edit->PadBeadDefs.assign(2, BeadDefRow{});
  edit->SetMaskThickness(6, 2, 0.004f);
  gsSetDFTSpacing(4, 0.009f);
  clsBeadEdit::SetSolderYieldStrength(3000);
  clsBeadEdit::BeadDefsChanged() = true;
  std::string error;
  ASSERT_TRUE(edit->LoadBeadDefinitionFile(path, &error)) << error;
  EXPECT_EQ(Saved(), DesignOneText());
  EXPECT_FALSE(clsBeadEdit::BeadDefsChanged());
  EXPECT_EQ(edit->Caption(), "Bead Design File: MyBoard, Hi-Density Interconnect - Max 2 Mil SM Reg Error");
  EXPECT_EQ(edit->BeadDesignIndex(), 2);  // the file does not name a built-in design
  EXPECT_FLOAT_EQ(gfDFTSpacing(4), 0.005f);
  EXPECT_FLOAT_EQ(gfDFTSpacing(kDftMaskRegistration), 0.002f);
  EXPECT_FLOAT_EQ(clsBeadEdit::SolderYieldStrength(), 5000.0f);
  // The paste metal ratio is written only.
  edit->PasteMetalRatio = 0.7f;
  ASSERT_TRUE(edit->LoadBeadDefinitionFile(path));
  EXPECT_FLOAT_EQ(edit->PasteMetalRatio, 0.7f);
}

// Every field at its limits: the largest and smallest floats of either sign, the whole numbers
// at the ends of their range, a long description. Read, written, read again: byte for byte.
TEST_F(BeadFileTest, FieldsAtTheirLimitsReadBackAsTheyWereWritten) {
  struct Case {
    const char* what;
    std::string whole, first, second, description;  // the limits, then alternating in the rows
  } cases[] = {{"largest", "999", "3.402823E+38", "3.402823E+38", std::string(500, 'D')},
               {"smallest", "1", "-3.402823E+38", "1.175494E-38", ""}};
  for (const Case& c : cases) {
    // n values alternating between the case's two limits, "|" between them.
    const auto row = [&c](int n) {
      std::string text;
      for (int i = 0; i < n; ++i) text += (i > 0 ? "|" : "") + (i % 2 == 0 ? c.first : c.second);
      return text;
    };
    const std::string text = Edited({{1, "  <MaxBeads>" + c.whole + "</MaxBeads>"},
                                     {2, "  <MaxPLBeads>" + c.whole + "</MaxPLBeads>"},
                                     {3, "  <FixtureRegistrationError>" + c.first + "</FixtureRegistrationError>"},
                                     {4, "  <MaskRegistrationError>" + c.second + "</MaskRegistrationError>"},
                                     {6, "  <SolderYieldStrength>" + c.first + "</SolderYieldStrength>"},
                                     {7, "  <Description>" + c.description + "</Description>"},
                                     {9, "  <Def>" + row(8) + "|</Def>"},
                                     {21, "  <BeadViaDef>" + row(6) + "</BeadViaDef>"},
                                     {24, "  <BeadPadDef>" + row(6) + "</BeadPadDef>"},
                                     {27, "  <Mask>" + c.first + "</Mask>"}});
    std::string error;
    ASSERT_TRUE(edit->LoadBeadDefinitionFile(Write("limits.bdf", text), &error)) << c.what << ": " << error;
    const std::string written = Saved();
    EXPECT_EQ(written, text) << c.what;
    ASSERT_TRUE(edit->LoadBeadDefinitionFile(Write("again.bdf", written), &error)) << c.what << ": " << error;
    EXPECT_EQ(Saved(), written) << c.what;
  }
}

TEST_F(BeadFileTest, OlderFormsOfItsLines) {
  // Five-value via and pad lines (no solder mask diameter), four-value Def lines, lower-case
  // mask tags, commas as decimal separators.
  const std::string text = Edited({{9, "  <Def>0.003|0.004|0|5</Def>"},
                                   {10, "  <Def>0.004|0.005|0|4</Def>"},
                                   {11, "  <Def>0,005|0,006|0,001|3,5|0,02|0,0055|0,0052|-1|</Def>"},
                                   {12, ""}, {13, ""}, {14, ""}, {15, ""}, {16, ""}, {17, ""}, {18, ""},
                                   {21, "  <BeadViaDef>0.02|0.03|0|0.004|0.025</BeadViaDef>\r\n"
                                        "  <BeadViaDef>0.03|0.04|0|0.006</BeadViaDef>"},
                                   {24, "  <BeadPadDef>0.021|0.023|0|0|0.027</BeadPadDef>"},
                                   {27, "  <mask>0,004</MASK>"}});
  const BeadDefTable before = edit->TraceBeadDefs;
  edit->ViaBeadDefs.resize(3);
  std::string error;
  ASSERT_TRUE(edit->LoadBeadDefinitionFile(Write("old.bdf", text), &error)) << error;
  ASSERT_EQ(edit->TraceBeadDefs.size(), 3u);
  // Values a line does not carry stay as the row held them.
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[0].MinWidth, 0.003f);
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[0].AspectRatio, 5);
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[0].BeadLen, before[0].BeadLen);
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[0].FixedHeight, before[0].FixedHeight);
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[1].NominalWidth, before[1].NominalWidth);
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[2].BeadWidth, 0.001f);
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[2].FixedHeight, 0.0052f);
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[2].SMSize, -1);
  // Via rows: cut to the two read; the first keeps its mask diameter, the second only its sizes.
  ASSERT_EQ(edit->ViaBeadDefs.size(), 2u);
  EXPECT_FLOAT_EQ(edit->ViaBeadDefs[0].PMSize, 0.025f);
  EXPECT_FLOAT_EQ(edit->ViaBeadDefs[0].SMSize, 0.012f);
  EXPECT_FLOAT_EQ(edit->ViaBeadDefs[1].MaxWidth, 0.04f);
  EXPECT_EQ(edit->ViaBeadDefs[1].DrillLimit, 0.0f);
  EXPECT_EQ(edit->ViaBeadDefs[1].SMSize, 0.0f);
  EXPECT_FLOAT_EQ(edit->PadBeadDefs[0].PMSize, 0.027f);
  EXPECT_FLOAT_EQ(edit->PadBeadDefs[0].SMSize, 0.012f);
  EXPECT_FLOAT_EQ(edit->MaskThickness(6, 1), 0.004f);

  // No Def line: the trace table stays.
  edit->InitBeadsDef(2);
  std::vector<std::pair<size_t, std::string>> noDefs;
  for (size_t i = 9; i <= 18; ++i) noDefs.push_back({i, ""});
  ASSERT_TRUE(edit->LoadBeadDefinitionFile(Write("nodefs.bdf", Edited(noDefs))));
  EXPECT_EQ(edit->TraceBeadDefs.size(), 8u);
}

TEST_F(BeadFileTest, LimitsOutOfRangeKeepTheOldValueWithAWarning) {
  edit->SetMaxBeadsPerNet(4);
  const std::string path =
      Write("limits.bdf", Edited({{1, "  <MaxBeads>2000000000</MaxBeads>"}, {2, "  <MaxPLBeads>12</MaxPLBeads>"}}));
  std::vector<std::string> warnings;
  ASSERT_TRUE(edit->LoadBeadDefinitionFile(path, nullptr, &warnings));
  EXPECT_EQ(edit->MaxBeadsPerNet(), 4);
  EXPECT_EQ(edit->MaxBeadsPerSegment(), 12);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], path + ", line 2: MaxBeads 2000000000 is outside 1 to 999; 4 kept");
  warnings.clear();
  ASSERT_TRUE(edit->LoadBeadDefinitionFile(Write("zero.bdf", Edited({{2, "  <MaxPLBeads>0</MaxPLBeads>"}})), nullptr,
                                           &warnings));
  EXPECT_EQ(edit->MaxBeadsPerSegment(), 12);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(BeadFileTest, DescriptionsAreEscapedAndBothFormsRead) {
  edit->SetDescription("Fine <pitch> & \"HDI\"\nsecond line");
  const std::string saved = Saved();
  EXPECT_NE(saved.find("  <Description>Fine &lt;pitch&gt; &amp; \"HDI\"&#10;second line</Description>\r\n"),
            std::string::npos);
  const std::string path = Write("escaped.bdf", saved);
  edit->SetDescription("x");
  ASSERT_TRUE(edit->LoadBeadDefinitionFile(path));
  EXPECT_EQ(edit->Description(), "Fine <pitch> & \"HDI\"\nsecond line");
  EXPECT_EQ(Saved(), saved);
  // An older file wrote the text as it stood.
  ASSERT_TRUE(edit->LoadBeadDefinitionFile(Write("plain.bdf", Edited({{7, "  <Description>A & B</Description>"}}))));
  EXPECT_EQ(edit->Description(), "A & B");
}

// An older file's description holds tag text as it stood: the line stays a description, and the
// lines after it are read (a tag found anywhere in the line would end the load there, or take a
// limit or a row out of the description).
TEST_F(BeadFileTest, TagTextInsideAnOlderDescriptionIsPartOfTheDescription) {
  const char* const descriptions[] = {"Ends at </BeadEdit> here", "Up to <MaxBeads>9</MaxBeads> beads",
                                      "Rows <Def>1|2|3|4|</Def> shown",
                                      "Error <MaskRegistrationError>0.004</MaskRegistrationError> at most"};
  for (const char* description : descriptions) {
    SCOPED_TRACE(description);
    edit->InitBeadsDef(2);
    edit->SetMaxBeadsPerNet(3);
    const std::string path =
        Write("older.bdf", Edited({{7, std::string("  <Description>") + description + "</Description>"}}));
    ASSERT_TRUE(edit->LoadBeadDefinitionFile(path));
    EXPECT_EQ(edit->Description(), description);
    EXPECT_EQ(edit->MaxBeadsPerNet(), 1);
    EXPECT_EQ(edit->TraceBeadDefs.size(), 10u);
    EXPECT_FLOAT_EQ(edit->TraceBeadDefs[0].MinWidth, 0.0029f);
    EXPECT_FLOAT_EQ(gfDFTSpacing(kDftMaskRegistration), 0.002f);
    EXPECT_FLOAT_EQ(edit->MaskThickness(6, 1), 0.005f);
    EXPECT_FLOAT_EQ(edit->MaskThickness(0, 2), 0.001f);
  }
}

TEST_F(BeadFileTest, DamagedFilesChangeNothingAndSayWhereTheyStop) {
  edit->InitBeadsDef(2);
  edit->ViaBeadDefs.resize(2);
  const std::string before = Saved();
  const std::string caption = edit->Caption();
  const std::string dir = folder_.Path();
  std::string cut = DesignOneText();
  cut.resize(cut.find("</MaskThickness>"));
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // after the path
  } cases[] = {
      {"cut.bdf", cut, ": the file ends before </BeadEdit>"},
      {"empty.bdf", "", ": the file ends before </BeadEdit>"},
      {"word.bdf", Edited({{11, "  <Def>0.0037|abc|0|5|</Def>"}}), ", line 12: 'abc' is not a number"},
      {"short.bdf", Edited({{12, "  <Def>0.0045|0.0055|0</Def>"}}), ", line 13: Def holds fewer than four values"},
      // A bar after the fourth value makes an empty fifth one.
      {"bar.bdf", Edited({{12, "  <Def>0.0045|0.0055|0|4|</Def>"}}), ", line 13: '' is not a number"},
      {"gap.bdf", Edited({{13, "  <Def>0.0045||0|4|</Def>"}}), ", line 14: '' is not a number"},
      {"via.bdf", Edited({{21, "  <BeadViaDef>0.011|0.013</BeadViaDef>"}}),
       ", line 22: BeadViaDef holds fewer than three values"},
      {"limit.bdf", Edited({{1, "  <MaxBeads>many</MaxBeads>"}}), ", line 2: 'many' is not a whole number"},
      {"mask.bdf", Edited({{30, "  <Mask>1e</Mask>"}}), ", line 31: '1e' is not a number"},
      // Beyond the float range: refused, never kept as infinity.
      {"huge.bdf", Edited({{11, "  <Def>0.0037|1e39|0|5|</Def>"}}), ", line 12: '1e39' is out of range"},
      {"hugevia.bdf", Edited({{21, "  <BeadViaDef>0.011|0.013|-1E+39</BeadViaDef>"}}),
       ", line 22: '-1E+39' is out of range"},
      {"hugereg.bdf", Edited({{3, "  <FixtureRegistrationError>1e300</FixtureRegistrationError>"}}),
       ", line 4: '1e300' is out of range"},
      {"hugemask.bdf", Edited({{30, "  <Mask>3,5e38</Mask>"}}), ", line 31: '3.5e38' is out of range"},
  };
  for (const Case& c : cases) {
    const std::string path = Write(c.name, c.text);
    std::string error;
    EXPECT_FALSE(edit->LoadBeadDefinitionFile(path, &error)) << c.name;
    EXPECT_EQ(error, path + c.error) << c.name;
    EXPECT_EQ(Saved(), before) << c.name;
    EXPECT_EQ(edit->Caption(), caption) << c.name;
  }
  std::string error;
  EXPECT_FALSE(edit->LoadBeadDefinitionFile(dir + "/missing.bdf", &error));
  EXPECT_EQ(error, dir + "/missing.bdf: the file cannot be opened");
  EXPECT_EQ(Saved(), before);
}

}  // namespace
}  // namespace qx::test
