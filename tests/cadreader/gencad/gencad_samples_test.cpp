// GenCAD files written by other programs import through the CAD reader's run, and agree with the
// IPC-D-356 netlist the same program wrote of the same board on parts, pins and net membership.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
#include "cadreader/gencad/gencad_reader.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/ipc356_netlist.h"
#include "tests/common/shared_data.h"
#include "tests/cadreader/gencad_model_refs.h"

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
  std::map<std::string, std::string> designatorOf;  // cut designator -> full name
  for (const auto& part : *board.Parts()) {
    const std::string cut = platform::AsciiUpper(part->Name().substr(0, 6));
    auto [it, added] = designatorOf.emplace(cut, part->Name());
    const bool clash = !added && it->second != part->Name();
    auto& pins = out.parts[cut];
    auto pattern = product.Patterns().Item(PatternRefOf(*part));
    if (!pattern) continue;
    for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
      if (const auto* ref = pattern->pfPadStackRef(i)) {
        const std::string key = PinKey(part->Name(), ref->PinName);
        if (clash || !pins.insert(key).second) out.ambiguous.insert(key);
      }
  }
  for (const auto& r : RouteCompPins(*board.Nets())) out.netOfPin[PinKey(r.component, r.pin)] = r.net;
  return out;
}

// Imports the GenCAD file (a copy: the import writes its log beside it) and, when the netlist of
// `stem` is among the samples, checks the board against it. The imported product goes to `out`.
void ImportAndCompare(const std::filesystem::path& copy, const std::filesystem::path& data, std::string stem,
                      std::shared_ptr<qsb::Product>& out) {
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

// The parts, their pins and the pins' nets of a whole import, as lines "part|pin|net" (a pin on
// no net has an empty net), sorted, with the part and net counts.
struct ImportPrint {
  int32_t parts = 0, nets = 0, pins = 0;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over the sorted lines
};
ImportPrint PrintOfImport(const std::filesystem::path& copy) {
  ImportPrint out;
  QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("gcad");
  reader->SetFilePath(1, copy.string());
  EXPECT_TRUE(reader->Run());
  if (product->CircuitBoards().Count() != 1) return out;
  auto board = product->CircuitBoards().Item(1);
  std::map<int32_t, std::string> netNames;
  for (const auto& net : *board->Nets()) netNames[net->ID()] = net->Name();
  std::vector<std::string> lines;
  for (const auto& part : *board->Parts())
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      auto net = netNames.find(part->PinNetID(i));
      lines.push_back(part->Name() + "|" + part->PinName(i) + "|" + (net == netNames.end() ? "" : net->second));
    }
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines)
    for (const char c : line + "\n") out.hash = (out.hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  out.parts = board->Parts()->Count();
  out.nets = board->Nets()->Count();
  out.pins = static_cast<int32_t>(lines.size());
  return out;
}

// Every sample keeps the parts, pins and nets it imports with.
TEST_F(GenCadSamplesTest, EverySampleImportsTheSamePartsPinsAndNets) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  struct Case {
    const char* file;
    int32_t parts, nets, pins;
    uint64_t hash;
  };
  const Case cases[] = {
      {"RoyalBlue54L-Feather.cad", 71, 95, 394, 0x7b63fd3c3626230aull},
      {"complex_hierarchy.cad", 68, 52, 165, 0x8018cae8daee7370ull},
      {"custom_pads_test.cad", 5, 3, 11, 0x50b4d94f39ae0da8ull},
      {"ecc83-pp.cad", 15, 13, 33, 0x2d47958a84d7c475ull},
      {"kit-dev-coldfire-xilinx_5213.cad", 160, 278, 825, 0xb2716c942ce9307bull},
      {"microwave.cad", 4, 0, 8, 0xec885d7eb461045full},
      {"pic_programmer.cad", 63, 111, 247, 0xbf7986e02bda6c10ull},
      {"sonde_xilinx.cad", 25, 42, 108, 0x7b6d2a408639ee92ull},
      {"test_pads_inside_pads.cad", 4, 2, 14, 0x1fc255e7d3cc635full},
      {"tinytapeout-demo.cad", 309, 114, 753, 0x550f5e444651e4e4ull},
      {"video-unique-flip.cad", 189, 588, 2118, 0x48d3a2c354ef8631ull},
      {"video.cad", 189, 588, 2118, 0x2260b35baaed5843ull},
  };
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path copy = dir / c.file;
    std::filesystem::copy_file(data / "gencad" / c.file, copy, std::filesystem::copy_options::overwrite_existing);
    const ImportPrint print = PrintOfImport(copy);
    EXPECT_EQ(print.parts, c.parts);
    EXPECT_EQ(print.nets, c.nets);
    EXPECT_EQ(print.pins, c.pins);
    EXPECT_EQ(print.hash, c.hash);
  }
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
