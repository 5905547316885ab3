// The GenCAM PACKAGES section reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/packages/gc_package_gencam.h"
#include "boardlib/packages/gc_packages.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PackagesSectionTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
  }
  // Reads the statements of a section body and hands them to the packages reader.
  void ReadSection(const std::string& body) {
    platform::MemoryTextReader reader(body + "$ENDPACKAGES\n");
    GCInputFile file(reader);
    std::vector<GCStatement> statements;
    gfReadGCSection(file, statements, "$ENDPACKAGES");
    psReadGCPackagesSection(packages, statements);
  }
  // The parse errors as "object keyword number".
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    const LoadErrorList& list = State().loadErrors;
    for (int32_t i = 1; i <= list.count; ++i) {
      const LoadErrorRecord& r = list.slots[static_cast<size_t>(i)];
      out.push_back(r.section + " " + r.keyword + " " + std::to_string(r.number));
    }
    return out;
  }

  GCPackages packages;
};

TEST_F(PackagesSectionTest, GroupsPackagesPinsAndBodies) {
  ReadSection(
      "PACKAGE: \"R0603\", \"CHIP\", 0.02, 0.002, (0.5, 0.25);\n"
      "  PIN: \"1\", GULLWING, EDGE, \"PADA\", (0.1, 0.2), 90;\n"
      "  PINONE: \"1\";\n"
      "  BODY: \"OUTLINE\", \"TOP\";\n"
      "  TEXTPOS: \"A\", \"B\", \"C\", 7, 1.5;\n"
      "GROUP: CHIPS;\n"
      "PACKAGE: \"C0805\";\n"
      "  PIN: \"1\", gullwing, TOP, \"PADB\", (0, 0);\n"
      "PACKAGE: \"C0805\";\n"
      "  PIN: \"2\", LAND, BOTTOM, \"PADB\", (0.08, 0);\n");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  ASSERT_EQ(packages.Count(), 2);
  auto r = packages.Item("R0603");  // before the group: the plain name
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->PackageType(), "CHIP");
  EXPECT_FLOAT_EQ(r->PackageHeight(), 0.02f);
  EXPECT_FLOAT_EQ(r->PackageStandOff(), 0.002f);
  EXPECT_FLOAT_EQ(r->pfCentroidGC(qviAxes::qvXAxis), 0.5f);
  EXPECT_EQ(r->PinOne(), "1");
  ASSERT_EQ(r->PinCount(), 1);
  const GCPackagePin& pin = r->pfPins()[1];
  EXPECT_EQ(pin.Name, "1");
  EXPECT_EQ(pin.PinType, 5);
  EXPECT_EQ(pin.PinExit, 1);
  EXPECT_EQ(pin.ShadowRef, "PADA");
  EXPECT_FLOAT_EQ(pin.X, 0.1f);
  EXPECT_FLOAT_EQ(pin.Y, 0.2f);
  EXPECT_FLOAT_EQ(pin.Rotation, 90);
  ASSERT_EQ(r->pfBodies().size(), 2u);
  EXPECT_EQ(r->pfBodies()[1].ArtWorkRef, "OUTLINE");
  EXPECT_EQ(r->pfBodies()[1].LayersRef, "TOP");
  ASSERT_EQ(r->pfElementOrder().size(), 3u);
  EXPECT_EQ(r->pfElementOrder()[2].Kind, 1);
  EXPECT_EQ(r->pfExtra().Text3, "C");
  EXPECT_EQ(r->pfExtra().Number, 7);
  EXPECT_FLOAT_EQ(r->pfExtra().Value, 1.5f);

  // After the group: group "." name as key; two lines of one key make one package.
  auto c = packages.Item("CHIPS.C0805");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name(), "C0805");
  ASSERT_EQ(c->PinCount(), 2);
  EXPECT_EQ(c->pfPins()[1].PinType, 0);  // pin type words compare exactly
  EXPECT_EQ(c->pfPins()[1].PinExit, 3);
  EXPECT_EQ(c->pfPins()[2].PinType, 13);
  EXPECT_EQ(c->pfPins()[2].PinExit, 2);
  EXPECT_FLOAT_EQ(c->pfPins()[2].X, 0.08f);
}

TEST_F(PackagesSectionTest, ProblemsBecomeParseErrors) {
  ReadSection(
      "GROUP: G1;\n"
      "OUTLINE: \"X\";\n"  // no package yet: 1013
      "PACKAGE: \"SO8\";\n"
      "  PIN: ;\n"  // empty: 1011, the number used up
      "  PIN: \"2\", LAND, EDGE, \"P\", (0.1, 0);\n"
      "  TEXT: \"A\", \"B\", \"C\", seven;\n"  // fourth field not whole: 1011
      "  BODY: \"ONLY\";\n"                    // one field: 1011
      "  BOARD: \"X\";\n"                      // B keyword not BODY: ends the block, 1013
      "PACKAGE: \"DIP\";\n"
      "  PIPE: \"Y\";\n");  // P keyword not known: ends the block, 1013
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"Packages OUTLINE 1013", "Package PIN 1011", "Package TEXT 1011",
                                      "Package BODY 1011", "Packages BOARD 1013", "Packages PIPE 1013"}));
  EXPECT_EQ(State().loadErrors.slots[2].group, "G1");
  auto so = packages.Item("G1.SO8");
  ASSERT_NE(so, nullptr);
  ASSERT_EQ(so->PinCount(), 2);
  EXPECT_EQ(so->PinName(1), "");
  EXPECT_EQ(so->PinName(2), "2");
  EXPECT_EQ(so->pfExtra().Text3, "C");
  EXPECT_EQ(so->pfBodies()[1].ArtWorkRef, "ONLY");
  EXPECT_NE(packages.Item("G1.DIP"), nullptr);
}

// Point numbers are checked against the point table: a bad PIN position or centroid is a parse
// error, the pin is kept without its position.
TEST_F(PackagesSectionTest, PointNumbersAreChecked) {
  const std::vector<GCStatement> records = {
      {"PACKAGE", "QFP|||0.01|99999", 'P'},
      {"PIN", "1|LAND|EDGE|P|99999|0", 'P'},
      {"PIN", "2|LAND|EDGE|P|-1", 'P'},
      {"PIN", "3|LAND|EDGE|P|0", 'P'},
  };
  psReadGCPackagesSection(packages, records);
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"Packages PACKAGE 1011", "Package PIN 1011", "Package PIN 1011"}));
  auto qfp = packages.Item("QFP");
  ASSERT_NE(qfp, nullptr);
  EXPECT_FLOAT_EQ(qfp->PackageStandOff(), 0.01f);
  ASSERT_EQ(qfp->PinCount(), 3);
  EXPECT_EQ(qfp->PinName(1), "1");
  EXPECT_FLOAT_EQ(qfp->pfPins()[1].X, 0.0f);
}

TEST_F(PackagesSectionTest, PublicPinAndBody) {
  GCPackage p;
  EXPECT_EQ(p.Pin("A1", "BALL", "BOTTOM", "PADX", "(0.25, 0.5, 45)"), 1);
  EXPECT_EQ(p.Pin("A2", "", "", "", ""), 2);
  p.Body("ART", "TOP");
  EXPECT_EQ(p.pfPins()[1].PinType, 11);
  EXPECT_FLOAT_EQ(p.pfPins()[1].Y, 0.5f);
  EXPECT_FLOAT_EQ(p.pfPins()[1].Rotation, 45);
  EXPECT_FLOAT_EQ(p.pfPins()[2].X, 0.0f);
  ASSERT_EQ(p.pfElementOrder().size(), 4u);
  EXPECT_EQ(p.pfElementOrder()[3].Kind, 1);
  EXPECT_EQ(p.pfBodies()[1].LayersRef, "TOP");
}

}  // namespace
}  // namespace qsb
