// The NDF board, component, pin and panel files of a small board: golden lines in mils, the
// bottom side mirrored, rotations brought into range in the file only, the dummy part, a long name
// pushing its neighbour one blank on, and the board model left as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/board_outline_polygon.h"
#include "app/testers/inspection_export.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using InspectionNdfTest = TestersTest;

struct IntBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("IEB");
  std::shared_ptr<qsb::Part> Add(const std::string& name, qsb::qviSides side, float x, float y, float rotation,
                                 const std::string& package) {
    auto part = board->Parts()->Add(name, side, x, y);
    part->PinAdd1("1", x, y, side, 0, qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    part->SetRotation(rotation);
    part->SetPackageRef(package);
    return part;
  }
  IntBoard() {
    board->SetName("IEB");
    product->CircuitBoards().SetThickness(0.062f);
    // A closed outline of 5 by 3 inches holds every pad.
    auto outline = gfGetCBOutlinePolyGon(board.get());
    outline->StartAt(0, 0);
    outline->LineTo(5, 0);
    outline->LineTo(5, 3);
    outline->LineTo(0, 3);
    outline->LineTo(0, 0);
    outline->EndLine();
    Add("FID", qsb::qviSides::qvTop, 0.5f, 0.5f, 0, "FID1");
    Add("R12", qsb::qviSides::qvTop, 1.25f, 0.3005f, 90, "R0603");
    Add("U1-A.3", qsb::qviSides::qvTop, 2, 1, 450, "SOIC 8")->SetNoTest(true);
    Add("BIG", qsb::qviSides::qvTop, 4, 2, 0, "BIG");
    Add("R1+", qsb::qviSides::qvBottom, 1, 1, 90, "");
  }
};

TEST_F(InspectionNdfTest, BoardComponentAndPinFiles) {
  IntBoard b;
  clsInspectionExport writer;
  writer.Units = 2;
  writer.dateText = "2026-12-18 10:00:00";
  float loX = 0, loY = 0, width = 0, height = 0;
  clsInspectionExport::GetCBMinMaxWidthHeight(*b.board, loX, loY, width, height);
  ASSERT_FLOAT_EQ(loX, 0);
  ASSERT_FLOAT_EQ(loY, 0);
  ASSERT_FLOAT_EQ(width, 5);
  ASSERT_FLOAT_EQ(height, 3);
  ASSERT_TRUE(writer.PrintNDFBoardFile(b.board.get(), "B1T", 1, 0, kInspectionPreview, 0, "", false));
  EXPECT_EQ(writer.PreviewLines(),
            (std::vector<std::string>{"# BOARD.NDF", "# Component Placement", "# Board Name: IEB_1_Primary",
                                      "# Date Created: 2026-12-18 10:00:00", "# Written by Quorvex", "",
                                      ".BOARD_ID: B1T", ".UNIT: Mils", "", ".DIMENSIONS: 5000  3000  62", "", "",
                                      "# REF              X         Y         ROT   FOOTPRINT",
                                      "@FID               500       500       0     FID1",
                                      "@R12               1250      300.5     90    R0603",
                                      "@U1_A_3            2000      1000      90    SOIC_8",
                                      "@BIG               4000      2000      0     BIG"}));
  // The rotation of 450 went into the file as 90; the part keeps its own.
  EXPECT_FLOAT_EQ(b.board->Parts()->Item("U1-A.3")->Rotation(), 450);
  EXPECT_FLOAT_EQ(writer.MinValue(1), 0.5f);

  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFBoardFile(b.board.get(), "B1B", 2, 0, kInspectionPreview, 0, "", false));
  EXPECT_EQ(writer.PreviewLines()[2], "# Board Name: IEB_1_Secondary");
  EXPECT_EQ(writer.PreviewLines().back(), "@R1Plus_           4000      1000      270");
  EXPECT_FLOAT_EQ(writer.MinValue(1), 4);

  // A side without parts gets the dummy part at the board's minimum, only when asked for.
  IntBoard empty;
  empty.board->Parts()->Item("R1+")->SetSide(qsb::qviSides::qvTop);
  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFBoardFile(empty.board.get(), "E", 2, 0, kInspectionPreview, 0, "", true));
  EXPECT_EQ(writer.PreviewLines().back(), "@DUMMY_PART        0         0         0     FID1");
  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFBoardFile(empty.board.get(), "E", 2, 0, kInspectionPreview, 0, "", false));
  EXPECT_EQ(writer.PreviewLines().back(), "# REF              X         Y         ROT   FOOTPRINT");

  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFComponentFile(b.board.get(), 1, 0, kInspectionPreview, false));
  const auto& comp = writer.PreviewLines();
  EXPECT_EQ(comp[0], "# COMPONEN.NDF");
  EXPECT_NE(std::find(comp.begin(), comp.end(), "# Ref Designator   Test      Package Id                    SM/TH     Subtype"),
            comp.end());
  EXPECT_NE(std::find(comp.begin(), comp.end(), "@R12               TRUE      R0603                         SM        0"),
            comp.end());
  EXPECT_NE(std::find(comp.begin(), comp.end(), "@U1_A_3            FALSE     SOIC_8                        SM        0"),
            comp.end());

  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFPinsFile(b.board.get(), 2, 0, kInspectionPreview));
  EXPECT_EQ(writer.PreviewLines().back(), "@R1Plus_ 1 \"1\"");

  // Millimetres: one inch from the corner is 25.4.
  clsInspectionExport mm;
  mm.Units = 3;
  EXPECT_EQ(mm.pfNDFValue(1, 0), "25.4");
  EXPECT_EQ(mm.pfNDFUnitsName(), "Millimeters");
  mm.Units = 0;
  EXPECT_EQ(mm.pfNDFValue(1.23456f, 0.5f), "0.735");
}

TEST_F(InspectionNdfTest, LongNamesPushTheNextFieldOneBlankOn) {
  IntBoard b;
  b.Add("A_VERY_LONG_NAME_OF_30_CHARS_X", qsb::qviSides::qvTop, 3, 1, 0, "P");
  clsInspectionExport writer;
  writer.Units = 2;
  writer.MaxNameLength = 25;
  ASSERT_TRUE(writer.PrintNDFBoardFile(b.board.get(), "B", 1, 0, kInspectionPreview, 0, "", false));
  // The first column is as wide as the longest name the board has (30), though the file writes
  // its short name (24 characters): nothing is dropped.
  const auto& lines = writer.PreviewLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "@BIG" + std::string(28, ' ') + "4000      2000      0     BIG"),
            lines.end());
  EXPECT_EQ(lines.back(), "@A_VERY_LONG_NAME_OF_30_1       3000      1000      0     P");
  // A file's renamed block lists the names shortened before its lines: the board file's own short
  // name is listed from the next file on.
  const char* const block = "# Renamed Parts (Max 25 Characters)";
  EXPECT_EQ(std::find(lines.begin(), lines.end(), block), lines.end());
  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFComponentFile(b.board.get(), 1, 0, kInspectionPreview, false));
  const auto& next = writer.PreviewLines();
  const auto at = std::find(next.begin(), next.end(), block);
  ASSERT_NE(at, next.end());
  ASSERT_NE(at + 1, next.end());
  EXPECT_EQ(*(at + 1), "# A_VERY_LONG_NAME_OF_30_CHARS_X : A_VERY_LONG_NAME_OF_30_1");
}

TEST_F(InspectionNdfTest, PanelFile) {
  IntBoard b;
  // The board turned half round: its extents move with it; the bottom side is two widths left.
  b.board->SetRotation(0, 180);
  b.product->CircuitBoards().SetName("PANEL 1");
  clsInspectionExport writer;
  writer.Units = 2;
  writer.dateText = "2026-12-18 10:00:00";
  ASSERT_TRUE(writer.PrintNDFPanel(b.product->CircuitBoards(), 5, 3, "B1T", "B1B", 0, kInspectionPreview));
  EXPECT_EQ(writer.PreviewLines(),
            (std::vector<std::string>{"# Panel.ndf", "# Panel Name: PANEL_1", "# Date: 2026-12-18 10:00:00",
                                      "# Written by Quorvex", "#", "#", ".UNIT: Mils", ".ROTATION: 0", "#",
                                      ".DIMENSIONS:   5000  3000  62", "#", "#BOARD 1",
                                      "@B1T TOP TRUE -5000 -3000 180 B1B  -15000 -3000 180 "}));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A library of three packages: one no part uses, a surface-mount R0603 and a through-hole DIP2.
struct IntPackages {
  IntBoard b;
  IntPackages() {
    b.product->Packages().Add("UNUSED");
    Add("R0603", qsb::qviPackageTechnology::qvPKGTSurfaceMount, qsb::primkind::kCentredRectangle, 0.03f, 0.035f,
        0.03f, 0);
    Add("DIP2", qsb::qviPackageTechnology::qvPKGTThruHole, qsb::primkind::kCircle, 0.06f, 0.06f, 0.05f, 0.035f);
    b.board->Parts()->Item("BIG")->SetPackageRef("DIP2");
  }
  // A package of two pins at -half and half on X.
  void Add(const std::string& name, qsb::qviPackageTechnology technology, int32_t kind, float d1, float d2,
           float half, float drill, const std::string& firstPin = "1") {
    auto package = b.product->Packages().Add(name);
    package->SetName(name);
    package->SetTechnology(technology);
    qsb::ShapeTables tables;
    tables.Primitives1.push_back(qsb::Primitive1Entry{kind, d1, d2, 0, {}});
    const int32_t code = qsb::shapecode::kPrimitives1 + static_cast<int32_t>(tables.Primitives1.size()) - 1;
    std::vector<qsb::GCPackagePin> pins(3);
    pins[1] = {firstPin, 0, 0, "", -half, 0, 0, code, code, drill};
    pins[2] = {"2", 0, 0, "", half, 0, 0, code, code, drill};
    package->psSetPinsAndShapeTables(pins, tables);
  }
};

TEST_F(InspectionNdfTest, PackageFiles) {
  IntPackages p;
  clsInspectionExport writer;
  writer.Units = 2;
  writer.dateText = "2026-12-18 10:00:00";
  auto* library = &p.b.product->Packages();
  ASSERT_TRUE(writer.PrintNDFLandPatternFile(library, p.b.board.get(), "PANEL", 0, kInspectionPreview));
  const std::vector<std::string> header{"# LANDPAT.NDF", "# Land Pattern Definitions for Surface Mount Parts",
                                        "# Panel Name: PANEL", "# Date Created: 2026-12-18 10:00:00",
                                        "# Written by Quorvex", "", "", ".UNIT: Mils", ""};
  // Columns from the longest package name ("R0603", P 5) and pin name (N 1) of the library: the
  // pin at P+3, X at P+N+5. "# Footprint" reaches past both: the heading goes without "Pin" and
  // "X", the words left stand over their columns.
  std::vector<std::string> expected = header;
  for (const char* line : {"# Footprint         Y         Shape DX        DY",
                           "@R0603 1  -30       0         R     30        35",
                           "@R0603 2  30        0         R     30        35", "#"})
    expected.push_back(line);
  EXPECT_EQ(writer.PreviewLines(), expected);
  EXPECT_EQ(writer.PreviewItems()[10], 2);  // the package's place in the library, unused ones counted

  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFPadGeometryFile(library, p.b.board.get(), "PANEL", 0, kInspectionPreview));
  const auto& pads = writer.PreviewLines();
  ASSERT_EQ(pads.size(), 13u);
  // P below 6: "#FOOTPR" reaches the pin column, the heading goes without "PIN".
  EXPECT_EQ(pads[9], "#FOOTPR   HOLE X    HOLE Y    HOLE-DIAM SHAPE     PAD X     PAD Y     DX        DY");
  EXPECT_EQ(pads[10], "@DIP2  1  -50       0         35        C         -50       0         60        60");
  EXPECT_EQ(writer.PreviewItems()[10], 3);

  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFPackageFile(library, p.b.board.get(), "PANEL", 0, kInspectionPreview));
  const auto& all = writer.PreviewLines();
  // P below 10: no "Pitch"; "Pin" (at P+30) reaches the X column (P+N+32), so no "X" either.
  EXPECT_NE(std::find(all.begin(), all.end(),
                      "#Package_ID   Material  Pkg.      Pin          Y         Shape Dx        Dy        Orientation"),
            all.end());
  EXPECT_EQ(std::count(all.begin(), all.end(), "#"), 2);  // both technologies, the unused package left out

  // A package of eight letters and a pin name of three, used by no part, widen every listed
  // package's columns: P 8 and N 3 give the starts 1, 11, 16, 26, 36, 42, 52.
  p.Add("CONN0805", qsb::qviPackageTechnology::qvPKGTSurfaceMount, qsb::primkind::kCentredRectangle, 0.03f, 0.035f,
        0.03f, 0, "ABC");
  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFLandPatternFile(library, p.b.board.get(), "PANEL", 0, kInspectionPreview));
  ASSERT_EQ(writer.PreviewLines().size(), 13u);
  EXPECT_EQ(writer.PreviewLines()[9], "# Footprint    X         Y         Shape DX        DY");
  EXPECT_EQ(writer.PreviewLines()[10], "@R0603    1    -30       0         R     30        35");

  // A heading word left out is no field of the file left out: nothing is named.
  EXPECT_TRUE(writer.Warnings().empty());

  // Without a library the land pattern file is empty; the others fail with their message.
  writer.ClearPreview();
  EXPECT_TRUE(writer.PrintNDFLandPatternFile(nullptr, p.b.board.get(), "PANEL", 0, kInspectionPreview));
  EXPECT_TRUE(writer.PreviewLines().empty());
  EXPECT_FALSE(writer.PrintNDFPadGeometryFile(nullptr, p.b.board.get(), "PANEL", 0, kInspectionPreview));
  EXPECT_EQ(writer.LastError().rfind("Error printing padgeom.ndf file!", 0), 0u);
}

// A package without a technology is in neither land file until a component file run finds one in
// its part's text: from then on this writer lists it where that technology goes. The library's
// package keeps no technology.
TEST_F(InspectionNdfTest, TheComponentFileGivesAPackageItsTechnologyForTheLaterFiles) {
  const struct {
    const char* text;  // the part's technology text
    bool landPattern, padGeometry;
  } cases[] = {{"SM", true, false}, {"TH", false, true}, {"surface", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    IntPackages p;
    p.Add("CAP", qsb::qviPackageTechnology::qvPKGTNone, qsb::primkind::kCircle, 0.06f, 0.06f, 0.05f, 0.035f);
    auto part = p.b.board->Parts()->Item("FID");
    part->SetPackageRef("CAP");
    part->SetTechnology(c.text);
    clsInspectionExport writer;
    auto* library = &p.b.product->Packages();
    const auto lists = [&](int kind) {
      writer.ClearPreview();
      const bool ok = kind == 2 ? writer.PrintNDFLandPatternFile(library, p.b.board.get(), "PANEL", 0, kInspectionPreview)
                                : writer.PrintNDFPadGeometryFile(library, p.b.board.get(), "PANEL", 0, kInspectionPreview);
      EXPECT_TRUE(ok) << writer.LastError();
      const auto& lines = writer.PreviewLines();
      return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("@CAP ", 0) == 0; });
    };
    EXPECT_FALSE(lists(2));
    EXPECT_FALSE(lists(1));
    writer.ClearPreview();
    ASSERT_TRUE(writer.PrintNDFComponentFile(p.b.board.get(), 1, 0, kInspectionPreview, false));
    EXPECT_EQ(lists(2), c.landPattern);
    EXPECT_EQ(lists(1), c.padGeometry);
    EXPECT_EQ(library->LookUp("CAP")->Technology(), qsb::qviPackageTechnology::qvPKGTNone);
  }
}

}  // namespace
}  // namespace qx::test
