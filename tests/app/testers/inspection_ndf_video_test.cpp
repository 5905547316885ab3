// The NDF files of the imported video board: per side, board.ndf and componen.ndf hold one line
// per component of that side that has pins (counted from the GenCAD text: 86 top, 103 bottom),
// pins.ndf one line per pin; every reference of the KiCad placement file appears in the files of
// its side, top parts with the same rotation modulo 360; each package in use is listed once.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/testers/inspection_export.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/testers/testers_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using InspectionNdfVideoTest = TestersTest;

// The "@" lines of a run: first word without the "@", the rest split at blanks.
std::vector<std::vector<std::string>> InvRecords(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> records;
  for (const std::string& line : lines) {
    if (line.rfind("@", 0) != 0) continue;
    std::istringstream in(line.substr(1));
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    records.push_back(fields);
  }
  return records;
}

TEST_F(InspectionNdfVideoTest, FilesOfBothSides) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  std::ifstream text(std::string(quorvex::test::SharedDataDir()) + "/gencad/video.cad");
  std::vector<std::pair<std::string, int>> components;
  std::string line, current;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("COMPONENT ", 0) == 0) current = line.substr(11, line.size() - 12);
    if (line.rfind("LAYER ", 0) == 0 && !current.empty()) {
      components.emplace_back(current, line == "LAYER TOP" ? 1 : 2);
      current.clear();
    }
  }
  int perSide[3] = {0, 0, 0};
  for (const auto& [name, side] : components) ++perSide[side];
  EXPECT_EQ(perSide[1], 86);
  EXPECT_EQ(perSide[2], 103);

  quorvex::test::TempFolder copy("ndf_video");
  auto imported = quorvex::test::ImportSharedGenCad("video.cad", copy.Path());
  ASSERT_TRUE(imported.read);
  auto board = imported.Board();
  ASSERT_TRUE(board);

  // The placement file: reference, rotation, side.
  std::ifstream pos(std::string(quorvex::test::SharedDataDir()) + "/pnp/video.pos");
  std::map<std::string, std::pair<double, int>> placed;
  while (std::getline(pos, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string w; in >> w;) f.push_back(w);
    if (f.size() < 7) continue;
    placed[f[0]] = {std::stod(f[f.size() - 2]), f.back() == "top" ? 1 : 2};
  }
  EXPECT_GT(placed.size(), 150u);

  clsInspectionExport writer;
  writer.dateText = "2026-01-01 00:00:00";
  std::map<std::string, double> rotationOf[3];
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    std::multiset<std::string> expected;
    size_t pins = 0;
    for (const auto& [name, s] : components) {
      auto part = board->Parts()->Item(name);
      ASSERT_TRUE(part) << name;
      if (s != side || part->PinCount() < 1 || static_cast<int>(part->Side()) != side) continue;
      expected.insert(writer.FormatNDFName(name));
      pins += static_cast<size_t>(part->PinCount());
    }
    EXPECT_GT(expected.size(), 60u);

    writer.ClearPreview();
    ASSERT_TRUE(writer.PrintNDFBoardFile(board.get(), "B", side, 0, kInspectionPreview, 0, "", false));
    std::multiset<std::string> inBoard;
    for (const auto& r : InvRecords(writer.PreviewLines())) {
      inBoard.insert(r[0]);
      if (r.size() > 3) rotationOf[side][r[0]] = std::stod(r[3]);
    }
    EXPECT_EQ(inBoard, expected);

    writer.ClearPreview();
    ASSERT_TRUE(writer.PrintNDFComponentFile(board.get(), side, 0, kInspectionPreview, false));
    std::multiset<std::string> inComponents;
    for (const auto& r : InvRecords(writer.PreviewLines())) inComponents.insert(r[0]);
    EXPECT_EQ(inComponents, expected);

    writer.ClearPreview();
    ASSERT_TRUE(writer.PrintNDFPinsFile(board.get(), side, 0, kInspectionPreview));
    EXPECT_EQ(InvRecords(writer.PreviewLines()).size(), pins);
  }
  // Every placed reference is in the files of its side; top rotations agree modulo 360.
  for (const auto& [ref, where] : placed) {
    // A part with pads on both sides (the edge connector) belongs to neither side's files.
    auto part = board->Parts()->Item(ref);
    ASSERT_TRUE(part) << ref;
    if (part->Side() == qsb::qviSides::qvBoth) continue;
    const std::string name = writer.FormatNDFName(ref);
    const auto& side = rotationOf[where.second];
    ASSERT_TRUE(side.count(name)) << ref;
    if (where.second == 1) {
      const double a = std::fmod(std::fmod(where.first, 360.0) + 360.0, 360.0);
      EXPECT_NEAR(std::fmod(side.at(name), 360.0), a, 0.05) << ref;
    }
  }
  // Each package in use once, as one block. The import leaves the library's packages without
  // pins; the X-ray window makes them from the board's parts when it is bound, as here.
  auto& library = imported.product->Packages();
  library.MakePackagesFromParts(board.get());
  std::set<std::string> used;
  for (const auto& part : *board->Parts())
    if (auto package = library.LookUp(part->PackageRef()); package && package->PinCount() > 0)
      used.insert(writer.FormatNDFName(package->Name()));
  EXPECT_GT(used.size(), 5u);
  writer.ClearPreview();
  ASSERT_TRUE(writer.PrintNDFPackageFile(&library, board.get(), "PANEL", 0, kInspectionPreview));
  std::vector<std::string> blocks;
  for (const auto& r : InvRecords(writer.PreviewLines()))
    if (blocks.empty() || blocks.back() != r[0]) blocks.push_back(r[0]);
  EXPECT_EQ(std::set<std::string>(blocks.begin(), blocks.end()), used);
  EXPECT_EQ(blocks.size(), used.size());
}

}  // namespace
}  // namespace qx::test
