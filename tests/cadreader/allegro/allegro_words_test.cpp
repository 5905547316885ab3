// The Allegro readers' word rules: record splitting, column binding, job-line units, layer words,
// schematic pages and device value texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "cadreader/allegro/allegro_frame.h"
#include "cadreader/allegro/allegro_graphics.h"
#include "cadreader/allegro/allegro_records.h"
#include "cadreader/core/import_context.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::allegro {
namespace {

std::vector<std::string> Split(const std::string& line) {
  Fields f;
  SplitRecord(line, f);
  return std::vector<std::string>(f.begin(), f.end());
}

TEST(AllegroRecords, SplitKeepsEveryFieldAsWritten) {
  EXPECT_EQ(Split("S!a! b !!"), (std::vector<std::string>{"S", "a", " b ", "", ""}));
  EXPECT_EQ(Split("S"), (std::vector<std::string>{"S"}));
  EXPECT_EQ(Split("!"), (std::vector<std::string>{"", ""}));
  Fields f;
  const struct {
    const char* line;
    RecordKind kind;
  } cases[] = {{"A!X!", RecordKind::Header}, {"a!X!", RecordKind::Header}, {"S!1!", RecordKind::Data},
               {"s!1", RecordKind::Data},    {"J!x", RecordKind::Job},     {"SS!1", RecordKind::Other},
               {"#!1", RecordKind::Other},   {"", RecordKind::Other}};
  for (const auto& c : cases) {
    SplitRecord(c.line, f);
    EXPECT_EQ(KindOf(f), c.kind) << c.line;
  }
}

TEST(AllegroRecords, ColumnsBindByNameAndUnnamedFieldsReadTheRecordKind) {
  static const char* const names[] = {"REFDES", "PIN_X", "PIN_Y"};
  ColumnTable columns(names, 3);
  Fields header, data;
  SplitRecord("S!U1!1.5!2.5!", data);
  // Before any header every field reads column 0.
  EXPECT_EQ(columns.Field(data, 0), "S");
  SplitRecord("A!pin_x!refdes!PIN_Y!", header);
  EXPECT_TRUE(columns.Bind(header));
  EXPECT_EQ(columns.Field(data, 0), "1.5");
  EXPECT_EQ(columns.Field(data, 1), "U1");
  // A second header re-binds only the names it holds; a name twice takes its last place.
  SplitRecord("A!X!X!REFDES!PIN_Y!", header);
  columns.Bind(header);
  EXPECT_EQ(columns.Field(data, 0), "2.5");  // REFDES now column 3
  EXPECT_EQ(columns.Field(data, 1), "U1");   // PIN_X still column 2
  EXPECT_EQ(columns.Field(data, 2), "");     // PIN_Y now column 4: the empty last field
  SplitRecord("S!U1", data);
  EXPECT_FALSE(columns.Reaches(data, 2));  // past the end of a short line
  EXPECT_THROW(columns.Field(data, 2), ShortRecord);
  SplitRecord("A!OTHER!", header);
  EXPECT_FALSE(columns.Bind(header));
}

class AllegroUnits : public test::BoardReaderTest {};

TEST_F(AllegroUnits, TheJobLineUnitsFieldDecidesAndTheWholeLineOnlyWithoutOne) {
  const struct {
    const char* line;
    const char* units;
  } cases[] = {
      {"J!C:/jobs/inches/board.brd!date!0!0!1!1!0.001!mils!X!", "THOU"},
      {"J!board!date!MILLIMETERS!", "MM"},
      {"J!board!INCHES!", "INCH"},
      {"J!a title in mils and inches", "INCH"},
      {"J!made in millimeters", "MM"},
      {"J!no unit word", ""},
      // Only the whole words decide: "mm", "inch" and "mil" are no units of the job line.
      {"J!board!mm!", ""},
      {"J!board!inch!", ""},
      {"J!board!mil!", ""},
      // Two units fields: inches first, as in the whole line.
      {"J!board!mils!inches!", "INCH"},
  };
  Fields f;
  for (const auto& c : cases) {
    SplitRecord(c.line, f);
    EXPECT_EQ(pfJobLineUnits(f, c.line), c.units) << c.line;
  }
  SplitRecord(cases[0].line, f);
  EXPECT_TRUE(psCheckForUnits(f, cases[0].line));
  EXPECT_FLOAT_EQ(ImportContext().gHeader->ConversionFactor(), 0.001f);
  SplitRecord(cases[5].line, f);
  EXPECT_FALSE(psCheckForUnits(f, cases[5].line));
  EXPECT_FLOAT_EQ(ImportContext().gHeader->ConversionFactor(), 0.001f);
}

TEST(AllegroLayers, SurfaceAndTypeRules) {
  const struct {
    const char *subclass, *conductor, *use, *surface, *type;
  } cases[] = {
      {"TOP", "YES", "", "TOP", "CONDUCTOR"},
      {"bottom", "COPPER", "", "BOTTOM", "CONDUCTOR"},
      {"L2_GND", "YES", "", "INNER", "CONDUCTOR"},
      {"SILKSCREEN_TOP", "NO", "", "INNER", "GRAPHIC"},  // the L rule comes first
      {"SMT", "NO", "", "", "SOLDERMASK"},
      {"~TSM", "NO", "", "TOP", "SOLDERMASK"},
      {"~BSM", "NO", "", "BOTTOM", "SOLDERMASK"},
      {"TPM", "NO", "", "TOP", "PASTEMASK"},
      {"BPM", "NO", "", "BOTTOM", "PASTEMASK"},
      {"GND", "NO", "EMBEDDED_PLANE", "INNER", "CONDUCTOR"},
      {"PWR", "AIR", "", "", "LEGEND"},
      {"DRAWING", "NO", "", "", "GRAPHIC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pfLayerSurface(c.subclass, c.use), c.surface) << c.subclass;
    EXPECT_EQ(pfLayerType(c.conductor, c.subclass, c.use), c.type) << c.subclass;
  }
  EXPECT_EQ(pfShapesLayerType("SILKSCREEN_TOP"), "LEGEND");
  EXPECT_EQ(pfShapesLayerSide("SILKSCREEN_BOTTOM"), "BOTTOM");
  EXPECT_EQ(pfShapesLayerType("DESIGN_OUTLINE"), "BOARDOUTLINE");
  EXPECT_EQ(pfShapesLayerSide("DESIGN_OUTLINE"), "ALL");
  EXPECT_EQ(pfShapesLayerType("FAB"), "GRAPHIC");
  EXPECT_EQ(pfShapesLayerSide("FAB"), "TOP");
}

TEST(AllegroSchematic, PagesFromLogicalPaths) {
  const struct {
    const char *path, *page;
  } cases[] = {{"ROOT.SCHEMATIC1(PAGE 12):INS345.PART(CHIPS)", "12"},
               {"@A.B(SHEET 7A):X", "7"},
               {"@A.B(SH7):X", ""},
               {"@A.B(3)", "3"},
               {"@A.B(PAGE 12 )", ""},  // the last word after the blank is empty
               {"no parentheses", ""},
               {"a)b(12", ""},
               {"a(12", ""}};
  for (const auto& c : cases) EXPECT_EQ(pfSchematicPage(c.path), c.page) << c.path;
  EXPECT_EQ(pfAddPage("", "12"), "12");
  EXPECT_EQ(pfAddPage("12", "3"), "12,3");
  EXPECT_EQ(pfAddPage("12,3", "12"), "12,3");
  EXPECT_EQ(pfAddPage("12,3", "3"), "12,3");
  EXPECT_EQ(pfAddPage("12", ""), "12");  // no empty entry
  EXPECT_EQ(pfAddPage("", ""), "");
}

TEST(AllegroDevices, ValueTextsAndTheOtherRefinement) {
  EXPECT_EQ(pfDeviceValueText("CAP_10UF"), "10UF");
  EXPECT_EQ(pfDeviceValueText("A_B_C"), "B");
  EXPECT_EQ(pfDeviceValueText("4.7K"), "4.7K");
  const struct {
    const char *value, *type;
  } cases[] = {{"10uF", "CAP"},        {"22PF", "CAP"},   {"10 OHM", "RES"}, {"10UH", "IND"},
               {"1H", "IND"},          {"4.7K", "RES"},   {"1M", "RES"},     {"10MHZ", "OTHER"},
               {"32.768KHz", "OTHER"}, {"BAV99", "OTHER"}};
  for (const auto& c : cases) EXPECT_EQ(pfRefineOtherType(c.value), c.type) << c.value;
}

}  // namespace
}  // namespace qdr::allegro
