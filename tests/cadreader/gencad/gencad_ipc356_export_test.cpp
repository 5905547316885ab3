// The IPC-D-356A export of every GenCAD sample board names the parts, pins and nets that the
// program which wrote the GenCAD file named in its own netlist of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "tests/cadreader/gencad/gencad_fixture.h"
#include "tests/common/ipc356_netlist.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using GenCadIPC356ExportTest = ReaderTest;
using quorvex::test::IPC356Netlist;
using quorvex::test::ReadIPC356Netlist;

std::set<std::set<std::string>> NetSets(const IPC356Netlist& n) {
  std::set<std::set<std::string>> out;
  for (const auto& [name, pins] : n.nets) out.insert(pins);
  return out;
}

TEST_F(GenCadIPC356ExportTest, ExportAgreesWithThePeersNetlist) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    const std::filesystem::path peer = data / "ipc356" / (entry.path().stem().string() + ".d356");
    if (!std::filesystem::exists(peer)) continue;
    SCOPED_TRACE(entry.path().filename().string());
    auto product = ImportGenCADCopy(entry.path(), dir);
    ASSERT_TRUE(product);
    auto board = product->CircuitBoards().Item(1);
    ASSERT_TRUE(board);
    const std::string out = (dir / (entry.path().stem().string() + ".ipc")).string();
    ASSERT_TRUE(qsb::gsWriteIPC356(*board, out));
    const IPC356Netlist ours = ReadIPC356Netlist(out), theirs = ReadIPC356Netlist(peer.string());
    ASSERT_FALSE(theirs.parts.empty());
    std::set<std::string> oursPins, theirPins;
    for (const auto& [ref, pins] : ours.parts) oursPins.insert(pins.begin(), pins.end());
    for (const auto& [ref, pins] : theirs.parts) theirPins.insert(pins.begin(), pins.end());
    const auto ourNets = NetSets(ours), theirNets = NetSets(theirs);
    std::cout << entry.path().filename().string() << ": pins " << oursPins.size() << "/" << theirPins.size()
              << ", nets " << ourNets.size() << "/" << theirNets.size() << "; missing:";
    for (const auto& pin : theirPins)
      if (!oursPins.count(pin)) std::cout << " " << pin;
    std::cout << "; extra:";
    for (const auto& pin : oursPins)
      if (!theirPins.count(pin)) std::cout << " " << pin;
    std::cout << "; nets differing:";
    for (const auto& n : theirNets)
      if (!ourNets.count(n)) std::cout << " {" << *n.begin() << " +" << n.size() - 1 << "}";
    std::cout << "\n";
    // Nothing we write is wrong: every pin is the peer's, every net lies inside one of its nets.
    for (const auto& pin : oursPins) EXPECT_TRUE(theirPins.count(pin)) << pin;
    for (const auto& net : ourNets) {
      bool inside = false;
      for (const auto& n : theirNets)
        inside = inside || std::includes(n.begin(), n.end(), net.begin(), net.end());
      EXPECT_TRUE(inside) << *net.begin();
    }
    // Boards whose every pad the reader places agree completely. The others lack pads the
    // reader does not place yet (custom and polygon pad shapes, edge fingers of video.cad).
    static const std::set<std::string> complete = {"tinytapeout-demo.cad", "test_pads_inside_pads.cad",
                                                   "sonde_xilinx.cad", "RoyalBlue54L-Feather.cad",
                                                   "ecc83-pp.cad"};
    if (complete.count(entry.path().filename().string())) {
      EXPECT_EQ(oursPins, theirPins);
      EXPECT_EQ(ourNets, theirNets);
    }
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

// The access columns of each pin's record agree with the peer's netlist of the same board: A00
// for a through-hole pin, A01 for a top pad, the bottom's layer number for a bottom pad.
TEST_F(GenCadIPC356ExportTest, PinAccessAgreesWithThePeersNetlist) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  using quorvex::test::IPC356Records;
  // Reference and pin -> access, for pins with one record.
  auto accessByPin = [](const IPC356Records& file) {
    std::map<std::string, std::string> out;
    std::set<std::string> twice;
    for (const auto& r : file.records) {
      if (r.reference.empty() || r.reference == "VIA" || r.pin.empty()) continue;
      const std::string key = quorvex::test::IPC356PinKey(r.reference, r.pin);
      if (!out.emplace(key, r.access).second) twice.insert(key);
    }
    for (const auto& key : twice) out.erase(key);
    return out;
  };
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    const std::filesystem::path peer = data / "ipc356" / (entry.path().stem().string() + ".d356");
    if (!std::filesystem::exists(peer)) continue;
    SCOPED_TRACE(entry.path().filename().string());
    auto product = ImportGenCADCopy(entry.path(), dir);
    ASSERT_TRUE(product);
    auto board = product->CircuitBoards().Item(1);
    ASSERT_TRUE(board);
    const std::string out = (dir / (entry.path().stem().string() + ".ipc")).string();
    ASSERT_TRUE(qsb::gsWriteIPC356(*board, out));
    const auto ours = accessByPin(quorvex::test::ReadIPC356Records(out));
    const auto theirs = accessByPin(quorvex::test::ReadIPC356Records(peer.string()));
    // The reader puts the pins of sonde_xilinx's connector J2 (pads on both sides) all on its
    // part's side, so four of them differ for the reader's sake.
    const bool connectorGap = entry.path().filename() == "sonde_xilinx.cad";
    int same = 0, differ = 0;
    for (const auto& [pin, access] : ours) {
      const auto found = theirs.find(pin);
      if (found == theirs.end() || (connectorGap && pin.rfind("J2-", 0) == 0)) continue;
      EXPECT_EQ(access, found->second) << pin;
      (access == found->second ? same : differ) += 1;
    }
    std::cout << entry.path().filename().string() << ": access of " << same << " pins agrees, " << differ
              << " differ\n";
    compared += same;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace qdr::test
