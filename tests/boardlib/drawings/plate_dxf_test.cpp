// The plate's machining drawing: golden files for each side, selection and mirror.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "boardlib/drawings/dxf_pairs.h"
#include "boardlib/drawings/plate_dxf.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/plate_samples.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;
using test::AddRectangle;
using test::MakeCircle;
using test::MakeCutout;
using test::MakeShape;
using S = qviSides;
using Sel = qviIncludeSelections;

// Checks that a plate saved to a .dxf path gives the expected drawing. Sample builds one plate
// with pockets, through cuts and both mapped and unmapped holes; ExpectGolden saves it into a
// temporary folder and compares the whole text with a stored file. GoldenDrawings varies side,
// selection and mirror over that plate, while RulesOfTheDrawing calls single rules directly and
// searches small drawings for layer names. SetUp has to come first, because the save paths are
// built from dir_.
class PlateDxfTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // With an empty path, dir_ / name would be a bare file name and the drawings would land in the
    // working directory. A fatal failure here makes googletest skip the test body.
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path().string();
  }
  void TearDown() override { LibraryTest::TearDown(); }

  // A plate at (1, 2), 0.25 thick: a top pocket, a bottom cutout with a pocket, a selected
  // through cut and a polygon through cut with an arc, holes of 0.125 and 0.0625 (mapped to drill layers),
  // one of 0.2 (not mapped), a circle with an element ID and a line (neither a hole).
  static std::shared_ptr<Plate> Sample() {
    auto plate = std::make_shared<Plate>();
    plate->SetKey("PL");
    plate->SetOffset(qviAxes::qvXAxis, 1);
    plate->SetOffset(qviAxes::qvYAxis, 2);
    plate->SetThickness(0.25f);
    AddRectangle(plate->Outline(), 0, 0, 8, 5);
    auto top = MakeCutout("TOP", 3, 4, S::qvTop);
    top->Shapes().Add(MakeCircle(1, 0, 0, 0.1f));
    plate->Cutouts().Add(top, "TOP");
    auto bottom = MakeCutout("BOT", 6, 4, S::qvBottom);
    bottom->Shapes().Add(MakeShape(qviClosedShapeType::qvCSRectRound, 2, 1, 0.25f, 0, 0, 0.1f));
    auto through = MakeCircle(0.5f, 0, 1, 0);
    // This cut and the first element of H are the items marked selected here, which sets the
    // selected and the unselected drawing apart.
    through->SetSelected(true);
    bottom->Shapes().Add(through);
    auto polygon = MakeShape(qviClosedShapeType::qvCSPolygon, 0, 0, 0, 0, -1.5f, 0);
    VertexList v = gfEmptyVertexList();
    auto add = [&](qviPolyGonElementType type, float x, float y, float cx = 0, float cy = 0) {
      PolyGonVertex p;
      p.VertexType = type;
      p.EndX = x;
      p.EndY = y;
      p.CenterX = cx;
      p.CenterY = cy;
      p.Dir = qviRotateDirection::qvDCCLKW;
      v.push_back(p);
    };
    // The vertices close a half disc: start at (-0.5, 0), a line to (0.5, 0), then an arc of
    // radius 0.5 around (0, 0) back to the start.
    add(qviPolyGonElementType::qvPGDStartAt, -0.5f, 0);
    add(qviPolyGonElementType::qvPGDLINETO, 0.5f, 0);
    add(qviPolyGonElementType::qvPGDCIRCARCTO, -0.5f, 0, 0, 0);
    polygon->pfGetPolyGon()->psSetVertices(v);
    bottom->Shapes().Add(polygon);
    plate->Cutouts().Add(bottom, "BOT");
    auto holes = plate->DrawingObjects().Add("H");
    holes->SetName("Holes");
    // The last number is a radius, while the drill layers below are given by diameter: 0.0625
    // means a hole of 0.125 and belongs to DRILL_125, 0.03125 means 0.0625 and DRILL_062, and 0.1
    // means 0.2, which has no entry.
    holes->ElementAdd(qviDrawingShapes::qvDSCircle, 2, 3, 0, 0, 0.0625f);
    holes->ElementAdd(qviDrawingShapes::qvDSCircle, 2, 6, 0, 0, 0.0625f);
    holes->ElementAdd(qviDrawingShapes::qvDSCircle, 8, 3, 0, 0, 0.03125f);
    holes->ElementAdd(qviDrawingShapes::qvDSCircle, 8, 6, 0, 0, 0.1f);
    holes->ElementAdd(qviDrawingShapes::qvDSCircle, 5, 5, 0, 0, 0.1f, qviFillStyle::qvFillSolid, 0, 0, 0,
                      false, 0, 5);
    holes->ElementAdd(qviDrawingShapes::qvDSLine, 1, 1, 2, 2);
    holes->SetElementSelected(1, true);
    plate->DrawingObjects().Add("PINS")->ElementAdd(qviDrawingShapes::qvDSCircle, 4, 6, 0, 0, 0.0625f);
    plate->DrawingObjects().Add("EMPTY");
    plate->SetDXFDrillLayer("DRILL_125", 255, 0.125f);
    plate->SetDXFDrillLayer("DRILL_062", 0, 0.0625f);
    return plate;
  }

  // Saves and compares with the golden file (QUORVEX_WRITE_GOLDEN=1 writes it instead).
  void ExpectGolden(Plate& plate, const std::string& name, S side, Sel selections, qviMirror mirror, float fx,
                    float fy) {
    const std::string path = (fs::path(dir_) / name).string();
    // A fatal assertion leaves only this helper, so after a failed save the calling test goes on
    // to its next drawing.
    ASSERT_TRUE(plate.Save(path, qviGeometryFormat::qvGFXML, side, selections, mirror, fx, fy));
    const std::string golden = std::string(QUORVEX_TEST_DATA) + "/plates/" + name;
    const std::string text = platform::ReadWholeFile(path);
    // With the variable set, even to an empty value, the golden file is overwritten before the
    // comparison. The text is then compared with itself, so such a run does not report a changed
    // drawing; look at the differences in the golden files instead.
    if (std::getenv("QUORVEX_WRITE_GOLDEN")) platform::WriteWholeFile(golden, text);
    EXPECT_EQ(text, platform::ReadWholeFile(golden)) << name;
  }

  quorvex::test::TempFolder folder_{"qx-platedxf"};
  std::string dir_;
};

TEST_F(PlateDxfTest, GoldenDrawings) {
  auto plate = Sample();
  ExpectGolden(*plate, "plate_any.dxf", S::qvAny, Sel::qvISAll, qviMirror::qvMNone, 0, 0);
  ExpectGolden(*plate, "plate_top_mirrored.dxf", S::qvTop, Sel::qvISAll, qviMirror::qvMLeftToRight, 5, 0);
  ExpectGolden(*plate, "plate_bottom_selected.dxf", S::qvBottom, Sel::qvISSelected, qviMirror::qvMTopToBottom,
               0, 4);
  ExpectGolden(*plate, "plate_bottom_unselected.dxf", S::qvBottom, Sel::qvISNotSelected, qviMirror::qvMNone,
               0, 0);
  ExpectGolden(*plate, "plate_none.dxf", S::qvNone, Sel::qvISAll, qviMirror::qvMNone, 0, 0);
}

TEST_F(PlateDxfTest, RulesOfTheDrawing) {
  struct Case {
    bool selected;
    Sel selections;
    bool included;
  } cases[] = {{true, Sel::qvISNone, false},        {false, Sel::qvISNone, false},
               {true, Sel::qvISSelected, true},     {false, Sel::qvISSelected, false},
               {true, Sel::qvISNotSelected, false}, {false, Sel::qvISNotSelected, true},
               {true, Sel::qvISAll, true},          {false, Sel::qvISAll, true}};
  for (const Case& c : cases) EXPECT_EQ(gfSelectionIncludes(c.selected, c.selections), c.included);

  Plate plate;
  plate.SetThickness(0.25f);
  // The last argument is the depth. Depth 0 counts as a cut through the plate, and so does a depth
  // equal to the thickness of 0.25; 0.2 stops short of it.
  EXPECT_TRUE(pfIsThroughCut(plate, *MakeCircle(1, 0, 0, 0)));
  EXPECT_TRUE(pfIsThroughCut(plate, *MakeCircle(1, 0, 0, 0.25f)));
  EXPECT_FALSE(pfIsThroughCut(plate, *MakeCircle(1, 0, 0, 0.2f)));

  std::vector<DrillLayerEntry> map{{"", 0, 0}, {"", 0.1f, 0}, {"D", 0.1f, 7}};
  std::string layer = "Holes";
  int32_t color = 0;
  // The layer goes in holding the fallback name. 0.10004 misses the entry of size 0 and lies
  // 0.00004 from the second one, whose empty name leaves the fallback in place; D has the same
  // size but is not reached.
  psFindDrillLayer(map, 0.10004f, layer, color);  // the first near entry ends the search
  EXPECT_EQ(layer, "Holes");
  map[1].layerName = "C";
  psFindDrillLayer(map, 0.09996f, layer, color);
  EXPECT_EQ(layer, "C");

  // A hole of an object without a name, on no drill layer, stands on the layer the table lists
  // for that object, its key.
  Plate unnamed;
  unnamed.DrawingObjects().Add("KEYED")->ElementAdd(qviDrawingShapes::qvDSCircle, 1, 1, 0, 0, 0.3f);
  const std::string path = (fs::path(dir_) / "unnamed.dxf").string();
  ASSERT_TRUE(unnamed.Save(path, qviGeometryFormat::qvGFXML, S::qvTop, Sel::qvISAll, qviMirror::qvMNone, 0, 0));
  const std::string text = platform::ReadWholeFile(path);
  // Code 8 names the circle's layer and code 2 the table entry. Both must say KEYED, or the circle
  // would stand on a layer that the table does not list.
  EXPECT_NE(text.find("CIRCLE\r\n  8\r\nKEYED\r\n"), std::string::npos);
  EXPECT_NE(text.find("LAYER\r\n  2\r\nKEYED\r\n"), std::string::npos);

  // The layer table holds one entry per drawing object with elements, names alike or not.
  Plate alike;
  alike.DrawingObjects().Add("A")->SetName("Holes");
  alike.DrawingObjects().Add("B")->SetName("HOLES");
  alike.DrawingObjects().Add("C")->SetName("Holes");
  for (int i = 1; i <= 3; ++i)
    alike.DrawingObjects().Item(i)->ElementAdd(qviDrawingShapes::qvDSCircle, 1, 1, 0, 0, 0.3f);
  const std::string alikePath = (fs::path(dir_) / "alike.dxf").string();
  ASSERT_TRUE(alike.Save(alikePath, qviGeometryFormat::qvGFXML, S::qvTop, Sel::qvISAll, qviMirror::qvMNone, 0, 0));
  const std::string alikeText = platform::ReadWholeFile(alikePath);
  const size_t tableEnd = alikeText.find("ENDTAB");
  ASSERT_NE(tableEnd, std::string::npos);
  // rfind takes only a match that starts at or before the first ENDTAB, and the sought text itself
  // ends in ENDTAB. So these four entries must close the first table, in this order and with
  // nothing between them.
  EXPECT_NE(alikeText.rfind("LAYER\r\n  2\r\nOutline\r\n  0\r\nLAYER\r\n  2\r\nHoles\r\n  0\r\nLAYER\r\n  2\r\n"
                            "HOLES\r\n  0\r\nLAYER\r\n  2\r\nHoles\r\n  0\r\nENDTAB",
                            tableEnd),
            std::string::npos);

  EXPECT_EQ(gfDXFNumber(0), "0.0");
  EXPECT_EQ(gfDXFNumber(-3), "-3.0");
  EXPECT_EQ(gfDXFNumber(0.0625f), "0.0625");
  EXPECT_EQ(gfDXFNumber(1e-5f), "0.00001");  // never in exponent form
}

}  // namespace
}  // namespace qsb
