// Shape tables and line arrays in the XML files.
#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_xml.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class ShapeTablesTest : public test::LibraryTest {
 protected:
  void TearDown() override {
    platform::SetEventPump(nullptr);
    LibraryTest::TearDown();
  }

  static ShapeTables EveryKind() {
    ShapeTables t;
    t.Primitives1.push_back({5, 0.062f, 0, 0, "VIA62"});
    t.Primitives1.push_back({6, 0.05f, 0.08f, 1.5707964f, ""});
    t.Primitives2.push_back({7, -0.1f, -0.2f, 0.1f, 0.2f, 0, 0, 0, 0, "RC"});
    t.Primitives2.push_back({16, 0.1f, 0.06f, 0, 0, 1, 4, 2, 0.7853982f, ""});
    t.Primitives3.push_back({1, 0.01f, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, "LD1"});
    t.Primitives3.push_back({22, 0, 0, 1, 1, 0.5f, 0.5f, 1, 0, 0, 0, 255, 0.02f, ""});
    PolyDefEntry poly;
    poly.Name = "PD";
    poly.IsPolyLine = 0;
    poly.Width = 2;
    poly.Height = 1;
    poly.Elements.push_back(
        {qviPolyGonElementType::qvPGDStartAt, 0, 0, 0, 0, 0, 0, qviRotateDirection::qvDCLKW});
    poly.Elements.push_back(
        {qviPolyGonElementType::qvPGDCIRCARCTO, 2, 0, 1, 0, 0, 0, qviRotateDirection::qvDCCLKW});
    poly.Elements.push_back(
        {qviPolyGonElementType::qvPGDENDLINE, 0, 0, 0, 0, 0, 0, qviRotateDirection::qvDCLKW});
    t.PolyDefs.push_back(poly);
    PolyDefEntry line;
    line.IsPolyLine = 1;
    line.Elements.push_back({});
    t.PolyDefs.push_back(line);
    t.Barrels.push_back({"EPOXY", {{0, "CU", 0.001f, 0.002f}, {1, "NI", 0, 0.0005f}}});
    t.Colors.push_back(255);
    t.Colors.push_back(16777215);
    ComplexPrimitiveEntry cp;
    cp.Name = "CP1";
    cp.Parts.push_back({0.25f, -0.5f, 0, true, 8193});
    cp.Parts.push_back({0, 0, 0, false, 50001});
    t.ComplexPrimitives.push_back(cp);
    ComplexPrimitiveEntry empty;
    empty.Name = "EMPTY";
    t.ComplexPrimitives.push_back(empty);
    return t;
  }

  static std::string Write(const ShapeTables& t) {
    platform::MemoryTextWriter w;
    gsWriteShapeTablesXML(w, "", t);
    return w.Text();
  }
};

TEST_F(ShapeTablesTest, EveryKindRoundTripsThroughAProduct) {
  Product product;
  product.pfShapeTables() = EveryKind();
  product.pfShapeTables().Primitives1[0] = {5, 0.005f, 0, 0, ""};
  platform::MemoryTextWriter w;
  psWriteProductXML(product, w, "", "p.xml", true, true, 0, 0, 0);
  EXPECT_NE(w.Text().find("<Prim>5|0.062|0|0|VIA62</Prim>\r\n<Prim>6|0.05|0.08|1.570796</Prim>"),
            std::string::npos);
  EXPECT_NE(w.Text().find("<Prim>1|0.01|0|0|0|0|0|1|2|0|0|0|LD1|0</Prim>"), std::string::npos);
  EXPECT_NE(w.Text().find("<ComplexPrimitive>\r\n<Name>EMPTY</Name>\r\n</ComplexPrimitive>"),
            std::string::npos);

  Product back;
  platform::MemoryTextReader r(w.Text());
  psReadProductXML(back, r, "", 0, 0, 0);
  const ShapeTables& a = product.pfShapeTables();
  const ShapeTables& b = back.pfShapeTables();
  ASSERT_EQ(b.Primitives1.size(), 3u);
  EXPECT_EQ(b.Primitives1[1].Name, "VIA62");
  EXPECT_FLOAT_EQ(b.Primitives1[2].D3, a.Primitives1[2].D3);
  ASSERT_EQ(b.Primitives2.size(), 3u);
  EXPECT_EQ(b.Primitives2[2].I2, 4);
  EXPECT_FLOAT_EQ(b.Primitives2[2].D5, a.Primitives2[2].D5);
  ASSERT_EQ(b.Primitives3.size(), 3u);
  EXPECT_EQ(b.Primitives3[2].L1, 255);
  EXPECT_FLOAT_EQ(b.Primitives3[2].D7, 0.02f);
  ASSERT_EQ(b.PolyDefs.size(), 3u);
  EXPECT_EQ(b.PolyDefs[1].Name, "PD");
  ASSERT_EQ(b.PolyDefs[1].Elements.size(), 3u);
  EXPECT_EQ(b.PolyDefs[1].Elements[1].Dir, qviRotateDirection::qvDCCLKW);
  EXPECT_EQ(b.PolyDefs[2].IsPolyLine, 1);
  EXPECT_EQ(b.Colors, a.Colors);
  ASSERT_EQ(b.ComplexPrimitives.size(), 3u);
  ASSERT_EQ(b.ComplexPrimitives[1].Parts.size(), 3u);
  EXPECT_TRUE(b.ComplexPrimitives[1].Parts[1].Clear);
  EXPECT_EQ(b.ComplexPrimitives[1].Parts[2].ShapeCode, 50001);
  EXPECT_EQ(b.ComplexPrimitives[2].Name, "EMPTY");
  // No reader takes the barrels back, and their lines are not taken for the product's own.
  EXPECT_EQ(b.Barrels.size(), 1u);
  EXPECT_EQ(back.Name(), product.Name());

  ShapeTables withoutBarrels = a;
  withoutBarrels.Barrels.resize(1);
  EXPECT_EQ(Write(b), Write(withoutBarrels));
}

TEST_F(ShapeTablesTest, ApertureHolesAreSavedAndReadBack) {
  // Each hole is written only where there is one: a table without holes writes the lines it
  // always did, and lines without hole fields (older files) read as no hole.
  struct Case {
    const char* what;
    Primitive1Entry entry;
    const char* line;
    float holeX, holeY;
  };
  const Case cases[] = {
      {"round hole, no name", {5, 0.1f, 0, 0, "", 0.04f, 0}, "<Prim>5|0.1|0|0||0.04|0</Prim>", 0.04f, 0},
      {"square hole, named", {6, 0.1f, 0.08f, 0, "D12", 0.03f, 0.02f}, "<Prim>6|0.1|0.08|0|D12|0.03|0.02</Prim>",
       0.03f, 0.02f},
      {"no hole, named", {5, 0.062f, 0, 0, "VIA"}, "<Prim>5|0.062|0|0|VIA</Prim>", 0, 0},
      {"no hole, no name", {5, 0.05f, 0, 0, ""}, "<Prim>5|0.05|0|0</Prim>", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeTables t;
    t.Primitives1.push_back(c.entry);
    const std::string text = Write(t);
    EXPECT_EQ(text, "<Primitives1>\r\n" + std::string(c.line) + "\r\n</Primitives1>\r\n");
    Product product;
    platform::MemoryTextReader r("<Product>\r\n" + text + "</Product>\r\n");
    psReadProductXML(product, r, "", 0, 0, 0);
    ASSERT_EQ(product.pfShapeTables().Primitives1.size(), 2u);
    const Primitive1Entry& back = product.pfShapeTables().Primitives1[1];
    EXPECT_EQ(back.Name, c.entry.Name);
    EXPECT_FLOAT_EQ(back.HoleX, c.holeX);
    EXPECT_FLOAT_EQ(back.HoleY, c.holeY);
    EXPECT_EQ(Write(product.pfShapeTables()), text);
  }
  // A polygon's hole is an element of its own, which older readers pass over.
  ShapeTables t;
  PolyDefEntry poly;
  poly.Elements.push_back({qviPolyGonElementType::qvPGDStartAt, -0.05f, -0.05f, 0, 0, 0, 0, {}});
  poly.Elements.push_back({qviPolyGonElementType::qvPGDLINETO, 0.05f, 0.05f, 0, 0, 0, 0, {}});
  poly.HoleX = 0.02f;
  t.PolyDefs.push_back(poly);
  poly.HoleX = 0;
  t.PolyDefs.push_back(poly);
  const std::string text = Write(t);
  EXPECT_NE(text.find("<Height>0</Height>\r\n<Hole>0.02|0</Hole>\r\n<Element>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<Hole>"), text.rfind("<Hole>"));
  Product product;
  platform::MemoryTextReader r("<Product>\r\n" + text + "</Product>\r\n");
  psReadProductXML(product, r, "", 0, 0, 0);
  ASSERT_EQ(product.pfShapeTables().PolyDefs.size(), 3u);
  EXPECT_FLOAT_EQ(product.pfShapeTables().PolyDefs[1].HoleX, 0.02f);
  EXPECT_EQ(product.pfShapeTables().PolyDefs[1].Elements.size(), 2u);
  EXPECT_FLOAT_EQ(product.pfShapeTables().PolyDefs[2].HoleX, 0);
  EXPECT_EQ(Write(product.pfShapeTables()), text);
}

TEST_F(ShapeTablesTest, TablesWithOnlySlotZeroWriteNothing) {
  ShapeTables t;
  t.Primitives1[0] = {5, 0.005f, 0, 0, "DEFAULT"};
  EXPECT_EQ(Write(t), "");
}

TEST_F(ShapeTablesTest, BarrelBlockLayout) {
  ShapeTables t;
  t.Barrels.push_back({"EPOXY", {{0, "CU", 0.001f, 0.002f}}});
  EXPECT_EQ(Write(t),
            "<Barrels>\r\n<BarrelDef>\r\n<FillMaterial>EPOXY</FillMaterial>\r\n<Barrel>\r\n<Material>CU</"
            "Material>\r\n"
            "<MaxThickness>0.002</MaxThickness>\r\n<MinThickness>0.001</MinThickness>\r\n<Type>0</Type>\r\n"
            "</Barrel>\r\n</BarrelDef>\r\n</Barrels>\r\n");
}

TEST_F(ShapeTablesTest, OldFilesUseCommaBetweenFields) {
  Product product;
  platform::MemoryTextReader r(
      "<Product>\r\n<QuorvexVersion>6.0.9</QuorvexVersion>\r\n<Primitives1>\r\n<Prim>5,0.1,0.2</Prim>\r\n"
      "</Primitives1>\r\n<Outline>\r\n<T>2,1.5,2,0</T>\r\n<T>1,3,2,0</T>\r\n</Outline>\r\n</Product>\r\n");
  psReadProductXML(product, r, "", 0, 0, 0);
  ASSERT_EQ(product.pfShapeTables().Primitives1.size(), 2u);
  EXPECT_FLOAT_EQ(product.pfShapeTables().Primitives1[1].D2, 0.2f);
  ASSERT_EQ(product.pfOutline().size(), 2u);
  EXPECT_FLOAT_EQ(product.pfOutline()[0].X, 1.5f);
  EXPECT_EQ(product.pfFileVersionMinor(), 0);
  // Written with "|" whatever the version read last.
  EXPECT_EQ(Write(product.pfShapeTables()),
            "<Primitives1>\r\n<Prim>5|0.1|0.2|0</Prim>\r\n</Primitives1>\r\n");
}

TEST_F(ShapeTablesTest, BadPrimitiveLinesFollowEachReadersRule) {
  struct Case {
    const char* block;
    bool raises;
  } cases[] = {{"PRIMITIVES1", true}, {"PRIMITIVES2", false}, {"PRIMITIVES3", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    std::string text = std::string("<Prim>5|1|1|1|1|1|1|1|1|1|1|1</Prim>\r\n<Prim>x|1</Prim>\r\n</") +
                       c.block + ">\r\n<Name>after</Name>\r\n";
    platform::MemoryTextReader r(text);
    auto run = [&] {
      std::string b = c.block;
      if (b == "PRIMITIVES1") {
        std::vector<Primitive1Entry> t(1);
        gsReadPrimitives1XML(r, t);
        EXPECT_EQ(t.size(), 2u);
      } else if (b == "PRIMITIVES2") {
        std::vector<Primitive2Entry> t(1);
        gsReadPrimitives2XML(r, t);
        EXPECT_EQ(t.size(), 3u);  // the partly filled entry stays
      } else {
        std::vector<Primitive3Entry> t(1);
        gsReadPrimitives3XML(r, t);
      }
    };
    if (c.raises) {
      try {
        run();
        FAIL();
      } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), 1008);
        EXPECT_EQ(e.Description(), "Error Parsing XML File, , Line: <Prim>x|1</Prim>");
      }
    } else {
      EXPECT_NO_THROW(run());
    }
  }
}

TEST_F(ShapeTablesTest, ColorsPassOverBadLinesAndStopAtEndOfFile) {
  std::vector<int32_t> colors(1);
  platform::MemoryTextReader r("<Color>255</Color>\r\n<Color>red</Color>\r\n<Color>65280</Color>\r\n");
  gsReadColorsXML(r, colors);
  EXPECT_EQ(colors, (std::vector<int32_t>{0, 255, 65280}));
}

TEST_F(ShapeTablesTest, ColorsAndComplexPrimitivesReplaceTheTableFromIndexOne) {
  // A product loaded again without overwrite reads its tables into tables that hold entries.
  std::vector<int32_t> colors{0, 7, 8, 9};
  platform::MemoryTextReader c("<Color>255</Color>\r\n</COLORS>\r\n");
  gsReadColorsXML(c, colors);
  EXPECT_EQ(colors, (std::vector<int32_t>{0, 255}));
  std::vector<ComplexPrimitiveEntry> complex(3);
  complex[1].Name = "OLD1";
  platform::MemoryTextReader x(
      "<ComplexPrimitive>\r\n<Name>CP</Name>\r\n<Prim>8193|False|0|0</Prim>\r\n</ComplexPrimitive>\r\n"
      "</ComplexPrimitives>\r\n");
  gsReadComplexPrimitivesXML(x, complex);
  ASSERT_EQ(complex.size(), 2u);
  EXPECT_EQ(complex[1].Name, "CP");
  ASSERT_EQ(complex[1].Parts.size(), 2u);
  EXPECT_EQ(complex[1].Parts[1].ShapeCode, 8193);
  // An empty block leaves the table as it was.
  platform::MemoryTextReader none("</COLORS>\r\n");
  gsReadColorsXML(none, colors);
  EXPECT_EQ(colors, (std::vector<int32_t>{0, 255}));
}

TEST_F(ShapeTablesTest, RemovedRecordsAreLeftOutAndADrawKeepsItsStart) {
  const int32_t removed = 0x10000000;
  LineArray lines = {{0, 0, 2, 7, 0},           {1, 0, 1, 7, 0},           {2, 0, 1 | removed, 7, 0},
                     {3, 0, 1, 7, 0},           {4, 0, 1 | removed, 0, 0}, {5, 0, 2, 0, 0},
                     {6, 0, 2 | removed, 0, 0}, {7, 0, 1, 0, 0},           {0, 0, 8192 | removed, 0, 0},
                     {0, 0, 268435455, 0, 0}};
  platform::MemoryTextWriter w;
  gsWriteLineArrayXML(w, "", "Traces", lines, PadList(1));
  EXPECT_EQ(
      w.Text(),
      "<Traces>\r\n<T>2|0|0|7</T>\r\n<T>1|1|0|7</T>\r\n<T>2|2|0|7</T>\r\n<T>1|3|0|7</T>\r\n<T>2|5|0|0</T>\r\n"
      "<T>1|7|0|0</T>\r\n</Traces>\r\n");
}

TEST_F(ShapeTablesTest, FlashesCarryPadDetailsWhenAsked) {
  LineArray lines = {{0, 0, 8193, 0, 0}, {1, 2, 3, 5, 0}, {3, 4, 3, 6, 0}};
  PadList pads(3);
  pads[1] = {1, 8193, 2, 0, "SM Pin:U1-1,x", 4, "1"};
  pads[1].PadStackID = 9;             // the library pad stack goes to the file
  pads[2] = {0, 0, 0, 0, "", 0, ""};  // no record: the second flash has no pad entry
  platform::MemoryTextWriter w;
  gsWriteLineArrayXML(w, "", "Traces", lines, pads);
  EXPECT_EQ(w.Text(),
            "<Traces>\r\n<T>8193|0|0|0</T>\r\n<T>3|1|2|5|2|SM Pin:U1-1,x|1|4|9</T>\r\n<T>3|3|4|6</T>\r\n"
            "</Traces>\r\n");
  for (bool details : {true, false}) {
    platform::MemoryTextReader r(w.Text().substr(10));
    LineArray back;
    PadList backPads;
    std::vector<int32_t> perRecord;
    gsReadLineArrayXML(r, back, "</Traces>", backPads, perRecord, details);
    ASSERT_EQ(back.size(), 3u);
    ASSERT_EQ(backPads.size(), 3u);
    EXPECT_EQ(perRecord.size(), 3u);
    EXPECT_EQ(backPads[1].LineIndex, 1);
    EXPECT_EQ(backPads[2].ShapeCode, 8193);
    // Name and pad stack on every layer; access, label and pad type only when asked.
    EXPECT_EQ(backPads[1].Name, "1");
    EXPECT_EQ(backPads[1].PadStackID, 9);
    EXPECT_EQ(backPads[1].Label, details ? "SM Pin:U1-1,x" : "");
    EXPECT_EQ(backPads[1].QVPadType, details ? 4 : 0);
  }
}

// `flashes` pads, each with access, label, name, type and pad stack written after a shape select.
std::string PadBlock(int flashes, const std::string& prefix) {
  std::string text = "<T>8193|0|0|0</T>\r\n";
  for (int i = 1; i <= flashes; ++i) {
    const std::string n = std::to_string(i);
    text +=
        "<T>3|" + n + "|0|" + n + "|2|" + prefix + " Pin:U1-" + n + "|" + prefix + n + "|4|" + n + "</T>\r\n";
  }
  return text + "</Traces>\r\n";
}

// Blocks read one after the other share no pad: a later block's flash without details keeps none
// of what an earlier block's pad in the same place carried, and has no more pads than it holds.
TEST_F(ShapeTablesTest, ALaterBlockKeepsNothingOfAnEarlierOnesPads) {
  platform::MemoryTextReader first(PadBlock(5, "long label of the first block"));
  LineArray lines;
  PadList pads;
  std::vector<int32_t> perRecord;
  gsReadLineArrayXML(first, lines, "</Traces>", pads, perRecord, true);
  ASSERT_EQ(pads.size(), 6u);
  EXPECT_EQ(pads[5].Label, "long label of the first block Pin:U1-5");
  EXPECT_EQ(pads[5].PadStackID, 5);

  platform::MemoryTextReader second("<T>1|0|0|0</T>\r\n<T>3|7|8|9</T>\r\n</Traces>\r\n");
  gsReadLineArrayXML(second, lines, "</Traces>", pads, perRecord, true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(perRecord.size(), 2u);
  ASSERT_EQ(pads.size(), 2u);
  EXPECT_EQ(pads[1].LineIndex, 1);
  EXPECT_EQ(pads[1].ShapeCode, 0);
  EXPECT_EQ(pads[1].Access, 0);
  EXPECT_EQ(pads[1].Label, "");
  EXPECT_EQ(pads[1].Name, "");
  EXPECT_EQ(pads[1].QVPadType, 0);
  EXPECT_EQ(pads[1].PadStackID, 0);
  EXPECT_FLOAT_EQ(lines[1].X, 7.0f);
  EXPECT_EQ(lines[1].NetID, 9);
}

// A block read by an event handler while another block is being read (the reader lets events
// run every few dozen lines) leaves the outer block's records and pads as the file has them.
TEST_F(ShapeTablesTest, ABlockReadFromAnEventInsideAnotherKeepsBothWhole) {
  LineArray inner;
  PadList innerPads;
  std::vector<int32_t> innerPerRecord;
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [&] {
    platform::MemoryTextReader r(PadBlock(3, "inner"));
    gsReadLineArrayXML(r, inner, "</Traces>", innerPads, innerPerRecord, true);
  }));
  platform::MemoryTextReader outer(PadBlock(120, "outer"));
  LineArray lines;
  PadList pads;
  std::vector<int32_t> perRecord;
  gsReadLineArrayXML(outer, lines, "</Traces>", pads, perRecord, true);
  ASSERT_EQ(inner.size(), 4u);
  ASSERT_EQ(innerPads.size(), 4u);
  EXPECT_EQ(innerPads[3].Name, "inner3");
  ASSERT_EQ(lines.size(), 121u);
  ASSERT_EQ(pads.size(), 121u);
  for (int i = 1; i <= 120; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pads[static_cast<size_t>(i)].LineIndex, i);
    EXPECT_EQ(pads[static_cast<size_t>(i)].Name, "outer" + std::to_string(i));
    EXPECT_EQ(lines[static_cast<size_t>(i)].NetID, i);
  }
}

TEST_F(ShapeTablesTest, ShortArraysAndEmptyBlocks) {
  platform::MemoryTextWriter w;
  gsWriteLineArrayXML(w, "", "Outline", LineArray{{1, 1, 2, 0, 0}}, PadList(1));
  EXPECT_EQ(w.Text(), "");
  platform::MemoryTextReader r("</Outline>\r\n");
  LineArray back;
  PadList pads;
  std::vector<int32_t> perRecord;
  gsReadLineArrayXML(r, back, "</Outline>", pads, perRecord, false);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Pen, 0);
}

TEST_F(ShapeTablesTest, CancelDuringALineArrayLeavesItEmpty) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "<T>1|" + std::to_string(i) + "|0|0</T>\r\n";
  text += "</Traces>\r\n";
  platform::SetEventPump(
      std::make_shared<platform::ScriptedEventPump>(2, [] { State().cancelRequested = true; }));
  platform::MemoryTextReader r(text);
  LineArray back;
  PadList pads;
  std::vector<int32_t> perRecord;
  gsReadLineArrayXML(r, back, "</Traces>", pads, perRecord, false);
  EXPECT_EQ(back.size(), 1u);
  EXPECT_EQ(pads.size(), 1u);
}

TEST_F(ShapeTablesTest, LargeArraysGrowPastTheFirstThousand) {
  LineArray lines;
  for (int i = 0; i < 2500; ++i) lines.push_back({static_cast<float>(i), 1, i % 2 ? 1 : 2, i, 0});
  platform::MemoryTextWriter w;
  gsWriteLineArrayXML(w, "", "Traces", lines, PadList(1));
  platform::MemoryTextReader r(w.Text().substr(10));
  LineArray back;
  PadList pads;
  std::vector<int32_t> perRecord;
  gsReadLineArrayXML(r, back, "</Traces>", pads, perRecord, false);
  ASSERT_EQ(back.size(), lines.size());
  EXPECT_EQ(back[2499].NetID, 2499);
  EXPECT_FLOAT_EQ(back[1234].X, 1234.0f);
}

// Records in the forms the writer never gives (exponents, "," decimals, blanks, long digit runs,
// pad fields of other number forms) read to the same records and pads as their plain forms.
TEST_F(ShapeTablesTest, RecordsOfEveryNumberFormReadAsTheirPlainForms) {
  const std::string plain =
      "<T>8193|0|0|0</T>\r\n<T>3|1.5|-2.25|7|2|SM Pin:U1-1|P1|4|9</T>\r\n<T>1|100|0.001|12</T>\r\n"
      "<T>3|0.5|0.5|3</T>\r\n</Traces>\r\n";
  const std::string others =
      "<T>8193|0|0|0</T>\r\n  <T>3|15E-1|-2,25|007|2.0|SM Pin:U1-1|P1|4.0|9.0</T>  \r\n"
      "<T>1|1E2|1E-03|12.0</T>\r\n<T>3|.5|5E-01|0000000003</T>\r\n</Traces>\r\n";
  for (bool details : {true, false}) {
    SCOPED_TRACE(details);
    LineArray a, b;
    PadList padsA, padsB;
    std::vector<int32_t> perA, perB;
    platform::MemoryTextReader ra(plain), rb(others);
    gsReadLineArrayXML(ra, a, "</Traces>", padsA, perA, details);
    gsReadLineArrayXML(rb, b, "</Traces>", padsB, perB, details);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(a[i].Pen, b[i].Pen);
      EXPECT_EQ(a[i].X, b[i].X);
      EXPECT_EQ(a[i].Y, b[i].Y);
      EXPECT_EQ(a[i].NetID, b[i].NetID);
    }
    EXPECT_EQ(a[1].NetID, 7);
    EXPECT_EQ(a[2].Y, 0.001f);
    ASSERT_EQ(padsA.size(), 3u);
    ASSERT_EQ(padsB.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(padsA[i].LineIndex, padsB[i].LineIndex);
      EXPECT_EQ(padsA[i].ShapeCode, padsB[i].ShapeCode);
      EXPECT_EQ(padsA[i].Access, padsB[i].Access);
      EXPECT_EQ(padsA[i].Label, padsB[i].Label);
      EXPECT_EQ(padsA[i].Name, padsB[i].Name);
      EXPECT_EQ(padsA[i].QVPadType, padsB[i].QVPadType);
      EXPECT_EQ(padsA[i].PadStackID, padsB[i].PadStackID);
    }
    EXPECT_EQ(padsA[1].Access, details ? 2 : 0);
    EXPECT_EQ(padsA[1].Name, "P1");
    EXPECT_EQ(padsA[1].PadStackID, 9);
  }
}

// A record that cannot be read, and a file that ends inside the block, name the last line read
// (after plain records, which the reading takes without keeping their text).
TEST_F(ShapeTablesTest, AFailureInsideABlockNamesTheLastLineRead) {
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"<T>1|2|3|4</T>\r\n<T>2|5|6|7</T>\r\n<T>1|2</T>\r\n<T>1|2|3|4</T>\r\n</Traces>\r\n", "<T>1|2</T>"},
      {"<T>1|2|3|4</T>\r\n<T>2|5|6|7</T>\r\n", "<T>2|5|6|7</T>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform::MemoryTextReader r(c.text);
    LineArray back;
    PadList pads;
    std::vector<int32_t> perRecord;
    try {
      gsReadLineArrayXML(r, back, "</Traces>", pads, perRecord, true);
      ADD_FAILURE() << "read without an error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.LineText(), c.line);
    }
  }
}

}  // namespace
}  // namespace qsb
