// Every GenCAD sample that has a twin IPC-D-356 netlist (written by the program that wrote the
// GenCAD file) is imported and written as IPC-D-356A and as GenCAD; each written file, read by the
// test helpers' own readers, gives the twin's nets, pin positions (within 0.01 mm, once the
// twin's origin is found), drills and access codes. What a board still lacks is in the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "boardlib/exports/gencad_writer.h"
#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "tests/cadreader/gencad/gencad_fixture.h"
#include "tests/common/gencad_netlist.h"
#include "tests/common/ipc356_netlist.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using GenCadTwinExportsTest = ReaderTest;
using quorvex::test::GenCadNetlist;
using quorvex::test::IPC356FeatureRecord;
using quorvex::test::IPC356Records;

// What a board's exports may still lack against its twin, and why. Boards not listed lack nothing.
struct Allowance {
  const char* board;
  int missingPins;  // named pins of the twin that the IPC-D-356A export lacks (GenCAD has them all)
  int missingNets;  // twin nets that differ in the IPC-D-356A export for those pins
  int drills;       // pins whose drill differs from the twin's, in both exports
  int access;       // pins whose access code differs, in the IPC-D-356A and GenCAD exports
  int gencadDrills, gencadAccess;  // the same, only in the GenCAD export
  const char* why;
};
constexpr Allowance kAllowances[] = {
    {"custom_pads_test.cad", 5, 0, 0, 0, 0, 0, "the custom-shaped pads of U*** are not placed by the import"},
    {"kit-dev-coldfire-xilinx_5213.cad", 2, 0, 1, 0, 0, 0,
     "U101-1 and UARTCA-0 are custom-shaped pads; J201-3 is a slot that the GenCAD file drills 0.1575 (its "
     "length) and the twin 0.040 (its width)"},
    {"video.cad", 47, 0, 0, 0, 0, 0,
     "pins of U2, U10, U23, U24 and J4 that the GenCAD file joins to no signal (N/C in the twin): no net "
     "to be written under"},
    {"microwave.cad", 2, 0, 0, 0, 0, 0, "POLY-1 and POLY-2 are polygon pads, not placed"},
    {"complex_hierarchy.cad", 1, 0, 0, 0, 0, 0, "U102-1 is a custom-shaped pad"},
    {"pic_programmer.cad", 1, 0, 0, 0, 0, 0, "J1-0 is a pad without a pad stack pin in the GenCAD file"},
    {"RoyalBlue54L-Feather.cad", 0, 0, 0, 0, 1, 2,
     "GenCAD gives a pin one pad stack: U2-33 (an exposed pad with drilled thermal pads) and U5-41 (pads on "
     "both sides) keep one of their pads"},
};

const Allowance* AllowanceOf(const std::string& board) {
  for (const Allowance& a : kAllowances)
    if (board == a.board) return &a;
  return nullptr;
}

struct Point {
  long x = 0, y = 0;
  int drill = -1;  // -1: none
  std::string access;
};
using PinPoints = std::map<std::string, std::vector<Point>>;  // pin key -> its pads

PinPoints PinsOf(const IPC356Records& file) {
  PinPoints out;
  for (const IPC356FeatureRecord& r : file.records) {
    if (r.code == "367" || r.reference.empty() || r.reference == "VIA" || r.pin.empty()) continue;
    out[quorvex::test::IPC356PinKey(r.reference, r.pin)].push_back({r.x, r.y, r.drill, r.access});
  }
  return out;
}

// The written GenCAD's pins in the twin's units (0.0001 inch), access codes as the standard
// numbers them.
PinPoints PinsOf(const GenCadNetlist& file) {
  const double scale = file.millimetres ? 10000.0 / 25.4 : 10000.0;
  PinPoints out;
  for (const auto& [key, pins] : file.pins)
    for (const quorvex::test::GenCadPin& p : pins) {
      Point point{std::lround(p.x * scale), std::lround(p.y * scale),
                  p.drill > 0 ? static_cast<int>(std::lround(p.drill * scale)) : -1, ""};
      point.access = p.drill > 0 ? "A00" : p.top ? "A01" : "A" + std::string(file.copperLayers < 10 ? "0" : "") +
                                                               std::to_string(std::max(2, file.copperLayers));
      out[key].push_back(point);
    }
  return out;
}

// The twin's origin against ours: the commonest offset of the pins with one pad in both.
std::pair<long, long> Offset(const PinPoints& ours, const PinPoints& theirs) {
  std::map<std::pair<long, long>, int> votes;
  for (const auto& [key, points] : ours) {
    const auto found = theirs.find(key);
    if (points.size() != 1 || found == theirs.end() || found->second.size() != 1) continue;
    ++votes[{found->second[0].x - points[0].x, found->second[0].y - points[0].y}];
  }
  std::pair<long, long> best{0, 0};
  int most = 0;
  for (const auto& [offset, count] : votes)
    if (count > most) best = offset, most = count;
  return best;
}

struct Comparison {
  int compared = 0, missing = 0, misplaced = 0, badDrill = 0, badAccess = 0;
  std::string examples;
  void Example(const std::string& text) {
    if (examples.size() < 400) examples += " " + text;
  }
};

// Each of our pads of a pin lies within 0.01 mm of one of the twin's pads of that pin, with the
// same drill (to the unit) and access code.
Comparison Compare(const PinPoints& ours, const PinPoints& theirs, std::pair<long, long> offset) {
  const double tolerance = 0.01 / 0.00254;  // 0.01 mm in 0.0001 inch
  Comparison c;
  for (const auto& [key, want] : theirs) {
    const auto found = ours.find(key);
    if (found == ours.end()) {
      ++c.missing;
      c.Example("missing " + key);
      continue;
    }
    ++c.compared;
    for (const Point& p : found->second) {
      const Point* near = nullptr;
      for (const Point& q : want)
        if (std::hypot(static_cast<double>(p.x + offset.first - q.x),
                       static_cast<double>(p.y + offset.second - q.y)) <= tolerance)
          near = &q;
      if (!near) {
        ++c.misplaced;
        c.Example(key + "@" + std::to_string(p.x + offset.first) + "," + std::to_string(p.y + offset.second));
        continue;
      }
      if ((near->drill < 0) != (p.drill < 0) || std::abs(near->drill - p.drill) > 1) {
        ++c.badDrill;
        c.Example(key + " D" + std::to_string(p.drill) + "/" + std::to_string(near->drill));
      }
      if (near->access != p.access) {
        ++c.badAccess;
        c.Example(key + " " + p.access + "/" + near->access);
      }
    }
  }
  return c;
}

// The twin nets that none of ours equals; and ours that lie inside none of the twin's.
std::pair<int, int> CompareNets(const std::map<std::string, std::set<std::string>>& ours,
                                const std::map<std::string, std::set<std::string>>& theirs) {
  std::set<std::set<std::string>> mine;
  for (const auto& [name, pins] : ours) mine.insert(pins);
  int differing = 0, stray = 0;
  for (const auto& [name, pins] : theirs) differing += !mine.count(pins);
  for (const auto& net : mine) {
    bool inside = false;
    for (const auto& [name, pins] : theirs)
      inside = inside || std::includes(pins.begin(), pins.end(), net.begin(), net.end());
    stray += !inside;
  }
  return {differing, stray};
}

TEST_F(GenCadTwinExportsTest, ExportsAgreeWithTheTwinNetlist) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  int boards = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    const std::filesystem::path twinPath = data / "ipc356" / (entry.path().stem().string() + ".d356");
    if (!std::filesystem::exists(twinPath)) continue;
    const std::string board = entry.path().filename().string();
    SCOPED_TRACE(board);
    const Allowance none{board.c_str(), 0, 0, 0, 0, 0, 0, nullptr};
    const Allowance* known = AllowanceOf(board);
    const Allowance& allowed = known ? *known : none;

    auto product = ImportGenCADCopy(entry.path(), dir);
    ASSERT_TRUE(product);
    auto cb = product->CircuitBoards().Item(1);
    ASSERT_TRUE(cb);
    const IPC356Records twin = quorvex::test::ReadIPC356Records(twinPath.string());
    ASSERT_FALSE(twin.millimetres);
    const PinPoints theirs = PinsOf(twin);
    ASSERT_FALSE(theirs.empty());
    const auto theirNets = quorvex::test::ReadIPC356Netlist(twinPath.string()).nets;

    // IPC-D-356A.
    const std::string ipc = (dir / (entry.path().stem().string() + ".ipc")).string();
    std::vector<std::string> warnings;
    ASSERT_TRUE(qsb::gsWriteIPC356(*cb, ipc, &warnings));
    const PinPoints ipcPins = PinsOf(quorvex::test::ReadIPC356Records(ipc));
    const auto offset = Offset(ipcPins, theirs);
    const Comparison a = Compare(ipcPins, theirs, offset);
    const auto [ipcNets, ipcStray] = CompareNets(quorvex::test::ReadIPC356Netlist(ipc).nets, theirNets);
    for (const std::string& w : warnings) EXPECT_EQ(w.find("no drill"), std::string::npos) << w;

    // GenCAD.
    const std::string gencad = (dir / ("written-" + board)).string();
    ASSERT_TRUE(qsb::gsWriteGenCAD(*cb, gencad, false));
    const GenCadNetlist written = quorvex::test::ReadGenCadNetlist(gencad);
    const Comparison g = Compare(PinsOf(written), theirs, offset);
    const auto [gencadNets, gencadStray] = CompareNets(written.nets, theirNets);

    std::cout << board << ": " << theirs.size() << " pins; IPC-D-356A compared " << a.compared << ", missing "
              << a.missing << ", misplaced " << a.misplaced << ", drill " << a.badDrill << ", access "
              << a.badAccess << ", nets differing " << ipcNets << a.examples << "; GenCAD compared "
              << g.compared << ", missing " << g.missing << ", misplaced " << g.misplaced << ", drill "
              << g.badDrill << ", access " << g.badAccess << ", nets differing " << gencadNets << g.examples
              << (known ? std::string("; known: ") + known->why : std::string()) << "\n";
    for (const Comparison* c : {&a, &g}) {
      const bool gencadOnly = c == &g;
      SCOPED_TRACE(gencadOnly ? "GenCAD" : "IPC-D-356A");
      EXPECT_EQ(c->compared + c->missing, static_cast<int>(theirs.size()));
      EXPECT_LE(c->missing, gencadOnly ? 0 : allowed.missingPins);
      EXPECT_EQ(c->misplaced, 0) << c->examples;
      EXPECT_LE(c->badDrill, allowed.drills + (gencadOnly ? allowed.gencadDrills : 0)) << c->examples;
      EXPECT_LE(c->badAccess, allowed.access + (gencadOnly ? allowed.gencadAccess : 0)) << c->examples;
    }
    EXPECT_LE(ipcNets, allowed.missingNets);
    EXPECT_EQ(gencadNets, 0);
    EXPECT_EQ(ipcStray, 0);
    EXPECT_EQ(gencadStray, 0);
    ++boards;
  }
  EXPECT_GT(boards, 0);
}

}  // namespace
}  // namespace qdr::test
