// The NC drill report of real boards read back by gerbv: the video board's plated table drills
// every hole of the CAD program's own drill file at its place and size, one tool per size selected
// once; a board whose file marks holes unplated gets them in its unplated table's program, and a
// table left without holes is still a drill program to gerbv.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "tests/app/reports/reports_fixture.h"
#include "tests/common/gerbv_drill.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using DrillReportSamplesTest = ReportsTest;

using quorvex::test::GerbvDrillHole;
using quorvex::test::GerbvDrillRead;

// Imports a shared sample with the named reader into the session's product; its board.
std::shared_ptr<qsb::CircuitBoard> DrsImport(const std::shared_ptr<qsb::Product>& product, const std::string& reader,
                                             const std::string& sample, const std::filesystem::path& folder) {
  const std::filesystem::path source = std::filesystem::path(quorvex::test::SharedDataDir()) / sample;
  const std::filesystem::path copy = folder / source.filename();
  std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
  qdr::QuorvexDataReader root;
  root.SetProduct(product);
  auto cad = root.CADReaders().Item(reader);
  if (!cad) return nullptr;
  cad->SetFilePath(1, copy.string());
  if (!cad->Run()) return nullptr;
  return product->CircuitBoards().Item(product->CircuitBoards().Count());
}

TEST_F(DrillReportSamplesTest, VideoBoardDrillsTheHolesOfItsOwnDrillFile) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/drill");
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv not installed";
  gsInitDrillDefs();  // the program's own drill definitions
  auto video = DrsImport(product, "gcad", "gencad/video.cad", dir);
  ASSERT_TRUE(video);
  auto main = video->DrillCollection()->MainDrill();
  ASSERT_TRUE(main);
  LoadForm();
  form.allBoards = false;
  Run(BoardKey(video) + "Drill|" + std::to_string(main->ID()) + "NCDrill|");
  const std::string file = (dir / "video.drl").string();
  ASSERT_EQ(form.PrintToFile(file), "");
  const GerbvDrillRead ours = quorvex::test::ReadDrillWithGerbv(file, dir);
  const GerbvDrillRead theirs =
      quorvex::test::ReadDrillWithGerbv(quorvex::test::SharedDataDir() + "/gerber/kicad9-video/drill/video-PTH.drl", dir);
  ASSERT_TRUE(ours.ok) << ours.log;
  ASSERT_TRUE(theirs.ok) << theirs.log;
  EXPECT_EQ(ours.log.find("redefinition"), std::string::npos) << ours.log;
  std::cout << "video.cad NC drill report, gerbv reads " << ours.holes.size() << " holes (the CAD program's file "
            << theirs.holes.size() << ")\n";
  ASSERT_EQ(ours.holes.size(), theirs.holes.size());
  // The two programs share no origin: each is taken from its lowest, leftmost hole.
  auto corner = [](const std::vector<GerbvDrillHole>& holes) {
    GerbvDrillHole c{holes[0].x, holes[0].y, 0};
    for (const GerbvDrillHole& h : holes) c = {std::min(c.x, h.x), std::min(c.y, h.y), 0};
    return c;
  };
  const GerbvDrillHole a = corner(ours.holes), b = corner(theirs.holes);
  int unmatched = 0;
  for (const GerbvDrillHole& h : ours.holes) {
    const bool found = std::any_of(theirs.holes.begin(), theirs.holes.end(), [&](const GerbvDrillHole& t) {
      return std::fabs((h.x - a.x) - (t.x - b.x)) <= 0.0002 && std::fabs((h.y - a.y) - (t.y - b.y)) <= 0.0002 &&
             std::fabs(h.size - t.size) <= 0.00015;
    });
    unmatched += !found;
  }
  std::cout << "  " << unmatched << " not at a hole of the same size in the CAD program's file\n";
  EXPECT_EQ(unmatched, 0);
  // A tool is selected where the size changes: never the tool already in force, and every
  // defined tool at least once.
  std::ifstream in(file, std::ios::binary);
  int defined = 0, selected = 0, repeated = 0;
  std::string inForce;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1 && line[0] == 'T' && line.find('C') != std::string::npos) ++defined;
    if (line.size() > 1 && line[0] == 'T' && line.find('C') == std::string::npos) {
      ++selected;
      repeated += line == inForce;
      inForce = line;
    }
  }
  std::cout << "  " << defined << " tools defined, " << selected << " tool selections\n";
  EXPECT_EQ(repeated, 0);
  EXPECT_GE(selected, defined);
  EXPECT_EQ(defined, static_cast<int>(form.toolTable.size()));
}

// An NC program read as its header says, field by field: ";FILE_FORMAT=a:b", "METRIC" or "INCH"
// and leading zeros kept ("LZ"), so a coordinate's first a digits are its whole units; tools
// "TnnC<size>" and holes "X..Y..", in millimetres.
struct NcHole {
  double x = 0, y = 0, size = 0;
};
struct NcProgram {
  int whole = 0, places = 0;
  bool metric = false;
  std::vector<NcHole> holes;
};

NcProgram ReadNcProgram(const std::string& file) {
  NcProgram p;
  std::ifstream in(file, std::ios::binary);
  std::map<std::string, double> tools;
  double size = 0;
  bool body = false;
  auto number = [&](const std::string& digits) {
    const bool negative = !digits.empty() && digits[0] == '-';
    const std::string d = negative ? digits.substr(1) : digits;
    // Leading zeros kept: the point stands after the first `whole` digits.
    const double v = std::stod(d) / std::pow(10.0, static_cast<double>(d.size()) - p.whole);
    return (negative ? -v : v) * (p.metric ? 1.0 : 25.4);
  };
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::sscanf(line.c_str(), ";FILE_FORMAT=%d:%d", &p.whole, &p.places) == 2) continue;
    if (line.rfind("METRIC", 0) == 0) p.metric = true;
    if (line == "%") body = true;
    if (line.size() > 1 && line[0] == 'T') {
      const size_t c = line.find('C');
      if (!body && c != std::string::npos) tools[line.substr(0, c)] = std::stod(line.substr(c + 1));
      if (body) size = tools[line];
    }
    const size_t y = line.find('Y');
    if (body && line.size() > 1 && line[0] == 'X' && y != std::string::npos)
      p.holes.push_back({number(line.substr(1, y - 1)), number(line.substr(y + 1)), size * (p.metric ? 1.0 : 25.4)});
  }
  return p;
}

// Boards whose holes lie past 100 mm from the origin (up to 362 mm on video.cad, 230 mm on
// pic_programmer.cad) in a millimetre NC drill report: the header's format gives enough whole digits for the board, so
// every hole read by that format, and by gerbv, is at a hole of the board's table, of its size.
TEST_F(DrillReportSamplesTest, MetricProgramOfALargeBoardPutsEveryHoleInPlace) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  gsInitDrillDefs();
  for (const char* sample : {"gencad/video.cad", "gencad/pic_programmer.cad"}) {
    SCOPED_TRACE(sample);
    auto board = DrsImport(product, "gcad", sample, dir);
    ASSERT_TRUE(board);
    auto main = board->DrillCollection()->MainDrill();
    ASSERT_TRUE(main);
    LoadForm();
    form.allBoards = false;
    Program().tables.gDisplayUnits = 3;
    Run(BoardKey(board) + "Drill|" + std::to_string(main->ID()) + "NCDrill|");
    const std::string file = (dir / "metric.drl").string();
    const std::string written = form.PrintToFile(file);
    Program().tables.gDisplayUnits = 0;
    ASSERT_EQ(written, "");
    const NcProgram read = ReadNcProgram(file);
    EXPECT_TRUE(read.metric);
    // The board's holes in millimetres, and their reach.
    std::vector<NcHole> boardHoles;
    double reach = 0;
    for (int32_t i = 1; i <= main->DrillCount(); ++i) {
      boardHoles.push_back({main->DrillX(i) * 25.4, main->DrillY(i) * 25.4, main->DrillDiameter(i) * 25.4});
      reach = std::max({reach, std::fabs(boardHoles.back().x), std::fabs(boardHoles.back().y)});
    }
    ASSERT_GT(reach, 100.0);
    EXPECT_GE(read.whole, 3);
    EXPECT_EQ(read.places, 4);
    auto atAHole = [&](const NcHole& h, double places) {
      return std::any_of(boardHoles.begin(), boardHoles.end(), [&](const NcHole& b) {
        return std::fabs(b.x - h.x) <= places && std::fabs(b.y - h.y) <= places && std::fabs(b.size - h.size) <= 0.003;
      });
    };
    int placed = 0;
    for (const NcHole& h : read.holes) placed += atAHole(h, 0.00051);
    std::cout << sample << " metric NC drill report, format " << read.whole << ":" << read.places << ": " << placed
              << " of " << read.holes.size() << " holes at a hole of the board (" << main->DrillCount()
              << " in its table)\n";
    EXPECT_GT(read.holes.size(), 50u);
    EXPECT_EQ(placed, static_cast<int>(read.holes.size()));
    if (quorvex::test::GerbvPath().empty()) {
      std::cout << "  gerbv not installed: its reading left out\n";
      continue;
    }
    const GerbvDrillRead gerbv = quorvex::test::ReadDrillWithGerbv(file, dir);
    ASSERT_TRUE(gerbv.ok) << gerbv.log;
    EXPECT_EQ(gerbv.holes.size(), read.holes.size());
    int gerbvPlaced = 0;
    for (const GerbvDrillHole& h : gerbv.holes) gerbvPlaced += atAHole({h.x * 25.4, h.y * 25.4, h.size * 25.4}, 0.001);
    std::cout << "  gerbv: " << gerbvPlaced << " of " << gerbv.holes.size() << " at a hole of the board\n";
    EXPECT_EQ(gerbvPlaced, static_cast<int>(gerbv.holes.size()));
  }
}

// pic_programmer's ODB++ job marks 7 holes unplated (6 of 0.1693", one of 0.1378", as the CAD
// program's netlist of the board gives them); they hold a drill table of their own.
TEST_F(DrillReportSamplesTest, UnplatedHolesGoToTheUnplatedProgram) {
  QUORVEX_REQUIRE_SHARED_DATA("odb");
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv not installed";
  auto board = DrsImport(product, "ODB++", "odb/pic_programmer-odb.tgz", dir);
  ASSERT_TRUE(board);
  std::shared_ptr<qsb::Drill> mechanical;
  for (const auto& d : *board->DrillCollection())
    if (d->HoleType() == qsb::qviGCHoleType::qvHTMechanical) mechanical = d;
  ASSERT_TRUE(mechanical);
  LoadForm();
  form.allBoards = false;
  int plated = 0, unplated = 0, programs = 0;
  std::vector<std::shared_ptr<qsb::Drill>> tables;
  for (const auto& d : *board->DrillCollection()) tables.push_back(d);
  for (const auto& d : tables) {
    if (d->HoleType() == qsb::qviGCHoleType::qvHTTooling) continue;
    SCOPED_TRACE(d->Key());
    Run(BoardKey(board) + "Drill|" + std::to_string(d->ID()) + "NCDrill|");
    const std::string file = (dir / ("table" + std::to_string(d->ID()) + ".drl")).string();
    ASSERT_EQ(form.PrintToFile(file), "");
    const GerbvDrillRead read = quorvex::test::ReadDrillWithGerbv(file, dir);
    EXPECT_TRUE(read.ok) << read.log;  // a program without holes too
    std::cout << "pic_programmer ODB++ table " << d->Key() << " (" << d->DrillCount() << " holes): gerbv "
              << (read.ok ? "reads " + std::to_string(read.holes.size()) + " holes" : "calls it an unknown file")
              << "\n";
    ++programs;
    if (d == mechanical) {
      std::map<long, int> sizes;  // 0.0001" -> holes
      for (const GerbvDrillHole& h : read.holes) ++sizes[std::lround(h.size * 10000)];
      EXPECT_EQ(sizes, (std::map<long, int>{{1378, 1}, {1693, 6}}));
      unplated += static_cast<int>(read.holes.size());
    } else {
      plated += static_cast<int>(read.holes.size());
    }
  }
  // The job's two through-board drill rows (plated and non-plated) share the one through table;
  // the unplated holes have a program of their own.
  EXPECT_EQ(programs, 2);
  EXPECT_EQ(unplated, 7);
  EXPECT_EQ(plated, 244);
}

}  // namespace
}  // namespace qx::test
