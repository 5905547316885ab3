// GenCAD files written by other programs import through the CAD reader's run, and agree with the
// IPC-D-356 netlist the same program wrote of the same board on parts, pins and net membership.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "boardlib/exports/gencad_writer.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/gencad/gencad_pending_gcparts.h"
#include "cadreader/gencad/gencad_reader.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/ipc356_netlist.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using GenCadSamplesTest = ReaderTest;

using quorvex::test::IPC356Netlist;
using quorvex::test::ReadIPC356Netlist;
std::string PinKey(const std::string& part, const std::string& pin) {
  return quorvex::test::IPC356PinKey(part, pin);
}

// What the reader put into the board: every part with the pins of its shape, every net with its
// component pins.
struct Imported {
  std::map<std::string, std::set<std::string>> parts;  // designator (cut, upper) -> pin keys
  std::map<std::string, std::string> netOfPin;         // pin key -> net name
  std::set<std::string> ambiguous;                     // pin keys of two parts whose designators cut alike
};

Imported WhatTheReaderBuilt(qsb::Product& product, qsb::CircuitBoard& board) {
  Imported out;
  std::map<std::string, std::string> patternOf;
  for (const auto& r : gencad::pending::Records())
    if (r.What == "PatternRef") patternOf[r.Owner] = r.A;
  std::map<std::string, std::string> designatorOf;  // cut designator -> full name
  for (const auto& part : *board.Parts()) {
    const std::string cut = platform::AsciiUpper(part->Name().substr(0, 6));
    auto [it, added] = designatorOf.emplace(cut, part->Name());
    const bool clash = !added && it->second != part->Name();
    auto& pins = out.parts[cut];
    auto pattern = product.Patterns().Item(patternOf[part->Name()]);
    if (!pattern) continue;
    for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
      if (const auto* ref = pattern->pfPadStackRef(i)) {
        const std::string key = PinKey(part->Name(), ref->PinName);
        if (clash || !pins.insert(key).second) out.ambiguous.insert(key);
      }
  }
  for (const auto& r : gencad::pending::Records())
    if (r.What == "CompPin") out.netOfPin[PinKey(r.A, r.B)] = r.Owner;
  return out;
}

// Imports the GenCAD file (a copy: the import writes its log beside it) and, when the netlist of
// `stem` is among the samples, checks the board against it. The imported product goes to `out`.
void ImportAndCompare(const std::filesystem::path& copy, const std::filesystem::path& data, std::string stem,
                      std::shared_ptr<qsb::Product>& out) {
  gencad::pending::ClearRecords();
  QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("gcad");
  reader->SetFilePath(1, copy.string());
  ASSERT_TRUE(reader->Run());
  out = product;
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  auto board = product->CircuitBoards().Item(1);
  // KiCad names its copper layers TOP and BOTTOM (inner ones INNER1 ...): all are conductors
  // in the set "ALL"; the board has its outline.
  EXPECT_TRUE(board->Layers()->Item("TOP"));
  EXPECT_TRUE(board->Layers()->Item("BOTTOM"));
  auto all = gfFindLayerSet(board->Layers(), "ALL");
  ASSERT_TRUE(all);
  EXPECT_GE(all->Count(), 2);
  EXPECT_TRUE(board->pfOutlinePolygon()) << "no board outline";
  // The entries the file gives, for the record.
  for (int32_t i = 0; i < reader->ErrorCount(); ++i)
    std::cout << copy.filename().string() << ": " << reader->ErrorName(i) << " | " << reader->ErrorSection(i)
              << " | " << reader->ErrorLine(i) << "\n";
  for (int32_t i = 0; i < reader->WarningsCount(); ++i)
    std::cout << copy.filename().string() << ": warning: " << reader->WarningsName(i) << " | "
              << reader->WarningsSection(i) << " | " << reader->WarningsLine(i) << "\n";

  if (stem == "video-unique-flip") stem = "video";
  const std::filesystem::path netlistPath = data / "ipc356" / (stem + ".d356");
  if (!std::filesystem::exists(netlistPath)) return;
  const IPC356Netlist netlist = ReadIPC356Netlist(netlistPath.string());
  // The reader's references, read again without the run's product compile.
  gencad::pending::ClearRecords();
  auto read = std::make_shared<qsb::Product>();
  root.SetProduct(read);
  auto readBoard = read->CircuitBoards().Add("B");
  ImportContext().gCircuitBoard = readBoard;
  auto& lines = ImportContext().gFileReader;
  lines = std::make_shared<cFileReader>();
  ASSERT_TRUE(LoadGenCADFile(lines->OpenFile(copy.string()), "B"));
  const Imported ours = WhatTheReaderBuilt(*read, *readBoard);
  ASSERT_FALSE(netlist.parts.empty());
  // Every part and named pin of the netlist is on the board.
  for (const auto& [ref, pins] : netlist.parts) {
    auto part = ours.parts.find(ref);
    ASSERT_NE(part, ours.parts.end()) << ref;
    for (const std::string& pin : pins)
      if (!ours.ambiguous.count(pin)) {
        EXPECT_TRUE(part->second.count(pin)) << pin;
      }
  }
  // Pins group into the same nets: each netlist net is exactly the netlist's pins of one of ours.
  std::map<std::string, std::set<std::string>> oursByNet;
  for (const auto& [pin, net] : ours.netOfPin) oursByNet[net].insert(pin);
  std::set<std::string> known;
  for (const auto& [ref, pins] : netlist.parts) known.insert(pins.begin(), pins.end());
  for (const auto& [name, netPins] : netlist.nets) {
    SCOPED_TRACE(name);
    std::set<std::string> pins;
    for (const std::string& pin : netPins)
      if (!ours.ambiguous.count(pin)) pins.insert(pin);
    if (pins.empty()) continue;
    auto first = ours.netOfPin.find(*pins.begin());
    ASSERT_NE(first, ours.netOfPin.end()) << *pins.begin();
    std::set<std::string> same;
    for (const std::string& pin : oursByNet[first->second])
      if (known.count(pin) && !ours.ambiguous.count(pin)) same.insert(pin);
    EXPECT_EQ(same, pins);
  }
}

TEST_F(GenCadSamplesTest, EverySampleImportsAndAgreesWithItsNetlist) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    const std::filesystem::path copy = dir / entry.path().filename();
    std::filesystem::copy_file(entry.path(), copy, std::filesystem::copy_options::overwrite_existing);
    std::shared_ptr<qsb::Product> product;
    ImportAndCompare(copy, data, entry.path().stem().string(), product);
  }
  EXPECT_GT(files, 0);
}

// Our GenCAD export of video.cad, read again, still agrees with the netlist the program that wrote
// video.cad wrote of the same board.
TEST_F(GenCadSamplesTest, WrittenVideoAgreesWithItsNetlist) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  const std::filesystem::path copy = dir / "video.cad";
  std::filesystem::copy_file(data / "gencad" / "video.cad", copy,
                             std::filesystem::copy_options::overwrite_existing);
  std::shared_ptr<qsb::Product> product;
  ImportAndCompare(copy, data, "video", product);
  ASSERT_TRUE(product && product->CircuitBoards().Count() == 1);
  const std::filesystem::path written = dir / "written-video.cad";
  ASSERT_TRUE(qsb::gsWriteGenCAD(*product->CircuitBoards().Item(1), written.string(), false));
  std::shared_ptr<qsb::Product> again;
  ImportAndCompare(written, data, "video", again);
}

}  // namespace
}  // namespace qdr::test
