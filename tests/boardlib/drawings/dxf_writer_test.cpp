// The probes file: golden files of the export's cases, read back by ezdxf when it is there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "boardlib/drawings/dxf_writer.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/run_program.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;
using S = qviSides;
using Sel = qviIncludeSelections;
using PT = qviPolyGonElementType;

// Exports a small board's fixtures as DXF text in memory and checks that text against a golden
// file, by searching for record fragments and by having ezdxf parse it. SetUp builds the board,
// Write turns it into text with the chosen side, selection and mirror, and Golden loads the
// expected text. The tests share the board and its probe set, so a family changed through the set
// shows in the next Write. The selection and layer name rules are also checked directly, without a
// board.
class DXFWriterTest : public test::LibraryTest {
 protected:
  // A 5 x 4 outline (a triangle's path) and one set "MFK|" with two top probes of family 1.
  void SetUp() override {
    // The base SetUp is hidden by this override and runs only because it is called here, before
    // the board is built.
    LibraryTest::SetUp();
    board = std::make_shared<CircuitBoard>();
    auto outline = board->Outline()->PolyGon("", "", "");
    outline->VertexAdd(1, PT::qvPGDStartAt, 0, 0);
    outline->VertexAdd(2, PT::qvPGDLINETO, 0, 4);
    outline->VertexAdd(3, PT::qvPGDLINETO, 5, 4);
    outline->VertexAdd(4, PT::qvPGDENDLINE, 0, 0);
    // The "|" in the name is deliberate: layer names carry it as "_", so this set's layers end in
    // "-MFK_".
    set = board->Fixtures()->Add("MFK|", "MFK|");
    set->TPAdd(1, "A", 1, 1, S::qvTop, 0);
    set->TPAdd(2, "B", 2, 1, S::qvTop, 0);
    set->SetTPFamily(1, 1);
    set->SetTPFamily(2, 1);
  }
  // The defaults give an unmirrored export; fx and fy matter once a mirror is chosen, as the X 5
  // in the left-to-right case.
  std::string Write(S side, Sel selections, qviMirror mirror = qviMirror::qvMNone, float fx = 0,
                    float fy = 0) {
    platform::MemoryTextWriter out;
    gsWriteFixturesDXF(out, *board, side, selections, mirror, fx, fy);
    return out.Text();
  }
  static std::string Golden(const std::string& name) {
    return platform::ReadWholeFile(std::string(QUORVEX_TEST_DATA) + "/dxf/" + name);
  }

  std::shared_ptr<CircuitBoard> board;
  std::shared_ptr<Fixture> set;
};

TEST_F(DXFWriterTest, TopProbesOfOneSetMatchTheGoldenFile) {
  EXPECT_EQ(Write(S::qvTop, Sel::qvISAll), Golden("probes_top.dxf"));
}

TEST_F(DXFWriterTest, MirrorSideSelectionAndFamilyCases) {
  // Mirrored left to right about X 5: the circles at 9.0 and 8.0.
  const std::string mirrored = Write(S::qvTop, Sel::qvISAll, qviMirror::qvMLeftToRight, 5, 0);
  // A left-to-right mirror maps x to 2 * 5 - x, so 1 becomes 9 and 2 becomes 8, while y stays 1.
  EXPECT_NE(mirrored.find(" 10\r\n9.0\r\n 20\r\n1.0\r\n"), std::string::npos);
  EXPECT_NE(mirrored.find(" 10\r\n8.0\r\n 20\r\n1.0\r\n"), std::string::npos);
  // The outline vertex (0, 4) lands at 2 * 5 - 0 = 10.
  EXPECT_NE(mirrored.find(" 10\r\n10.0\r\n 20\r\n4.0\r\n"), std::string::npos);  // the outline too

  // Side qvNone: header, layers and outline only; selections qvISNone: no circle.
  EXPECT_EQ(Write(S::qvNone, Sel::qvISAll).find("CIRCLE"), std::string::npos);
  EXPECT_EQ(Write(S::qvAll, Sel::qvISNone).find("CIRCLE"), std::string::npos);
  // Both probes are on the top, so the bottom side has nothing to draw.
  EXPECT_EQ(Write(S::qvBottom, Sel::qvISAll).find("CIRCLE"), std::string::npos);

  // Family 0 is written on "None-MFK_" without a table entry; a flying probe with radius 0.0; a
  // family beyond the table (13) is left out and indexes nothing.
  set->SetTPFamily(1, 0);
  set->SetTPFamily(2, 6);
  set->TPAdd(3, "C", 3, 1, S::qvTop, 0);
  set->SetTPFamily(3, 13);
  const std::string families = Write(S::qvAny, Sel::qvISAll);
  EXPECT_NE(families.find("CIRCLE\r\n  8\r\nNone-MFK_\r\n"), std::string::npos);
  // Code 2 carries the name in a table entry and code 8 the layer of an entity, so this looks for
  // the table entry alone.
  EXPECT_EQ(families.find("  2\r\nNone-MFK_\r\n"), std::string::npos);
  EXPECT_NE(families.find("CIRCLE\r\n  8\r\nFlying Probe-MFK_\r\n 10\r\n2.0\r\n 20\r\n1.0\r\n 40\r\n0.0\r\n"),
            std::string::npos);
  // The trailing code 40 ties the match to a circle at (3, 1), where the third probe sits.
  EXPECT_EQ(families.find(" 10\r\n3.0\r\n 20\r\n1.0\r\n 40"), std::string::npos);
  // The end marker is 10 characters long: 3 + 2 for the code line and 3 + 2 for EOF.
  EXPECT_EQ(families.substr(families.size() - 10), "  0\r\nEOF\r\n");
}

TEST_F(DXFWriterTest, SelectionRule) {
  struct Case {
    bool selected;
    Sel selections;
    bool included;
  } cases[] = {{true, Sel::qvISNone, false},        {false, Sel::qvISNone, false},
               {true, Sel::qvISSelected, true},     {false, Sel::qvISSelected, false},
               {true, Sel::qvISNotSelected, false}, {false, Sel::qvISNotSelected, true},
               {true, Sel::qvISAll, true},          {false, Sel::qvISAll, true}};
  for (const Case& c : cases) EXPECT_EQ(gfSelectionIncludes(c.selected, c.selections), c.included);
  EXPECT_EQ(gfProbeLayerName(3, "A|B"), "50 Mil-A_B");
  // Out-of-range families give an empty string, not a null pointer, which EXPECT_STREQ would tell
  // apart.
  EXPECT_STREQ(gfProbeFamilyDXFName(-1), "");
  EXPECT_STREQ(gfProbeFamilyDXFName(99), "");
}

// ezdxf (Debian python3-ezdxf) reads the file and its audit finds no error.
TEST_F(DXFWriterTest, EzdxfReadsAndAuditsTheFile) {
  quorvex::test::TempFolder folder("qx-dxfw");
  // With an empty folder path the files below would be written relative to the working directory.
  ASSERT_FALSE(folder.Path().empty());
  const fs::path dir = folder.Path();
  const fs::path dxf = dir / "probes.dxf", script = dir / "audit.py", log = dir / "log.txt";
  if (!quorvex::test::HavePythonModule("ezdxf", log.string())) {
    GTEST_SKIP() << "python3-ezdxf not installed";
  }
  {
    // Both streams are temporaries, closed at the end of their statement, so the files are
    // complete before Python opens them. Binary mode keeps the CR LF pairs as written.
    std::ofstream(dxf, std::ios::binary) << Write(S::qvTop, Sel::qvISAll);
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "auditor = doc.audit()\n"
                             "circles = [e for e in doc.modelspace() if e.dxftype() == 'CIRCLE']\n"
                             "assert len(circles) == 2, len(circles)\n"
                             "assert abs(circles[0].dxf.radius - 0.034) < 1e-6\n"
                             "assert circles[0].dxf.layer == '100 Mil-MFK_'\n"
                             "sys.exit(1 if auditor.has_errors else 0)\n";
  }
  // A failed assert in the script also ends Python with a non-zero code, so 0 covers the circle
  // checks as well as the audit.
  EXPECT_EQ(
      quorvex::test::RunProgram({quorvex::test::SystemPython(), script.string(), dxf.string()}, log.string()),
      0)
      << platform::ReadWholeFile(log.string());
}

}  // namespace
}  // namespace qsb
