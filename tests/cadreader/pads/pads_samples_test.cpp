// PADS files written by another program import through the CAD reader's run and agree with the
// netlists the same program wrote of the same boards: parts, pin names and pin positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "boardlib/enums/sides_units.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/pads/pads_reader.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/pad_stack_text.h"
#include "tests/cadreader/pads/pads_fixture.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

struct NetlistPin {
  double x = 0, y = 0;
};

// The part pins of an IPC-D-356 netlist (inches): "REF-PIN" (upper case) -> position.
std::map<std::string, NetlistPin> ReadNetlistPins(const std::string& path,
                                                  std::set<std::string>* parts = nullptr) {
  std::map<std::string, NetlistPin> out;
  const std::string text = platform::ReadWholeFile(path);
  static const std::regex xy("X([+-]?[0-9]+)Y([+-]?[0-9]+)");
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.size() < 32 || (line.compare(0, 3, "317") != 0 && line.compare(0, 3, "327") != 0)) continue;
    const std::string ref(platform::TrimBlanks(line.substr(20, 6)));
    if (ref == "VIA" || ref.empty() || line[26] != '-') continue;
    if (parts) parts->insert(platform::AsciiUpper(ref));
    const std::string pin(platform::TrimBlanks(line.substr(27, 4)));
    std::smatch m;
    if (!std::regex_search(line, m, xy)) continue;
    out[platform::AsciiUpper(ref) + "-" + platform::AsciiUpper(pin)] =
        NetlistPin{std::stod(m[1]) / 10000.0, std::stod(m[2]) / 10000.0};
  }
  return out;
}

class PadsSamplesTest : public ReaderTest {
 protected:
  // Imports a sample through the run; the board it made.
  std::shared_ptr<qsb::CircuitBoard> Import(const std::string& name, const std::string& key = "PadsPPCB") {
    const std::filesystem::path source =
        std::filesystem::path(quorvex::test::SharedDataDir()) / "pads" / name;
    const std::filesystem::path copy = dir / name;  // the run writes its log beside the file
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    reader = root->CADReaders().Item(key);
    reader->SetFilePath(1, copy.string());
    EXPECT_TRUE(reader->Run());
    EXPECT_EQ(product->CircuitBoards().Count(), 1);
    return product->CircuitBoards().Item(1);
  }
  // Reads a sample straight into a new board, without the run's compile (which hands the
  // product's library over to the board).
  std::shared_ptr<qsb::CircuitBoard> ReadOnly(const std::string& name) {
    const std::string path = quorvex::test::SharedDataDir() + "/pads/" + name;
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    auto board = product->CircuitBoards().Add("B");
    DRImportContext& c = ImportContext();
    c.gCircuitBoard = board;
    gsDRInitErrors();
    c.gFileReader = std::make_shared<cFileReader>();
    EXPECT_EQ(LoadPadsFile(c.gFileReader->OpenFile(path), "PADS-POWERPCB"), 0);
    return board;
  }
  std::vector<std::string> ContextErrors() const {
    std::vector<std::string> out;
    const DRImportContext& c = ImportContext();
    for (int32_t i = 0; i < c.glvErrorCount; ++i) {
      const DRLogEntry& e = c.gErrors[static_cast<size_t>(i)];
      out.push_back(e.Name + "|" + e.Section + "|" + e.Line);
    }
    return out;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < reader->ErrorCount(); ++i)
      out.push_back(reader->ErrorName(i) + "|" + reader->ErrorSection(i) + "|" + reader->ErrorLine(i));
    return out;
  }
  std::string Ipc(const std::string& name) const {
    return quorvex::test::SharedDataDir() + "/ipc356/" + name;
  }

  std::unique_ptr<QuorvexDataReader> root;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<CADReader> reader;
};

TEST_F(PadsSamplesTest, NumpresPinsLieOnTheNetlistPins) {
  QUORVEX_REQUIRE_SHARED_DATA("pads");
  auto board = Import("numpres.pads.asc");
  ASSERT_TRUE(board);
  const auto netlist = ReadNetlistPins(Ipc("numpres-pcbrnd.ipc"));
  ASSERT_EQ(netlist.size(), 85u);
  EXPECT_EQ(board->Parts()->Count(), 22);
  std::set<std::string> ours;
  for (const auto& part : *board->Parts())
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const std::string key =
          platform::AsciiUpper(part->Name()) + "-" + platform::AsciiUpper(part->PinName(i));
      ours.insert(key);
      auto it = netlist.find(key);
      ASSERT_NE(it, netlist.end()) << key;
      EXPECT_NEAR(part->PinX(i), it->second.x, 0.001) << key;
      EXPECT_NEAR(part->PinY(i), it->second.y, 0.001) << key;
    }
  EXPECT_EQ(ours.size(), 85u);
}

TEST_F(PadsSamplesTest, VideoPartsAndPinsMatchTheNetlists) {
  QUORVEX_REQUIRE_SHARED_DATA("pads");
  auto board = Import("video.pads.asc");
  ASSERT_TRUE(board);
  const auto netlist = ReadNetlistPins(Ipc("video-pcbrnd.ipc"));
  std::set<std::string> kicadParts;
  ReadNetlistPins(Ipc("video.d356"), &kicadParts);
  EXPECT_EQ(board->Parts()->Count(), 189);
  int32_t mirrored = 0;
  std::set<std::string> names, pins;
  for (const auto& part : *board->Parts()) {
    names.insert(platform::AsciiUpper(part->Name()));
    if (part->Side() == qsb::qviSides::qvBottom) ++mirrored;
    for (int32_t i = 1; i <= part->PinCount(); ++i)
      pins.insert(platform::AsciiUpper(part->Name()) + "-" +
                  platform::AsciiUpper(part->PinName(i).substr(0, 4)));
  }
  std::set<std::string> theirs;
  for (const auto& [key, pin] : netlist) theirs.insert(key);
  EXPECT_EQ(pins.size(), 2150u);
  std::vector<std::string> missing, extra;
  std::set_difference(theirs.begin(), theirs.end(), pins.begin(), pins.end(), std::back_inserter(missing));
  std::set_difference(pins.begin(), pins.end(), theirs.begin(), theirs.end(), std::back_inserter(extra));
  EXPECT_EQ(missing, std::vector<std::string>{});
  EXPECT_EQ(extra, std::vector<std::string>{});
  EXPECT_EQ(mirrored, 103);
  EXPECT_EQ(names, kicadParts);
}

// The real board's route section holds its remark lines only: the file names no net, so the
// board has none, no pin belongs to one, and the missing-signal warning says so.
TEST_F(PadsSamplesTest, VideoRouteSectionNamesNoNet) {
  QUORVEX_REQUIRE_SHARED_DATA("pads");
  auto board = Import("video.pads.asc");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Nets()->Count(), 0);
  int32_t pins = 0, pinsOnNets = 0;
  for (const auto& part : *board->Parts())
    for (int32_t i = 1; i <= part->PinCount(); ++i, ++pins)
      if (part->PinNetID(i) != 0) ++pinsOnNets;
  EXPECT_GT(pins, 0);
  EXPECT_EQ(pinsOnNets, 0);
  const auto errors = Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.rfind("WARNING: No SIGNAL Section Found|", 0) == 0; }),
            1);
}

TEST_F(PadsSamplesTest, HellboardHasCopperOnFourLayersAndNoParts) {
  QUORVEX_REQUIRE_SHARED_DATA("pads");
  auto board = ReadOnly("hellboard.pads.asc");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Parts()->Count(), 0);
  for (const char* key : {"TOP", "L2", "L3", "BOTTOM"}) {
    auto layer = board->Layers()->Item(key);
    ASSERT_TRUE(layer) << key;
    int32_t polylines = 0;
    for (const auto& builder : layer->ShapeBuilder()->pfBuilderPolyLineBuilders())
      polylines += builder->Items().Count();
    EXPECT_EQ(polylines, 1) << key;
  }
}

TEST_F(PadsSamplesTest, EagleBoardEndsAfterItsDecals) {
  QUORVEX_REQUIRE_SHARED_DATA("pads");
  auto board = ReadOnly("eagle-aht20-v8hdr.pads.asc");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Parts()->Count(), 0);
  std::vector<std::string> missing, other;
  for (const std::string& e : ContextErrors())
    (e.rfind("WARNING: No ", 0) == 0 ? missing : other).push_back(e);
  // Each names the first line of the block the file ended in.
  const std::string last =
      LastBlockFirstLine(quorvex::test::SharedDataDir() + "/pads/eagle-aht20-v8hdr.pads.asc");
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(missing, (std::vector<std::string>{"WARNING: No PARTS Section Found|Parts|" + last,
                                               "WARNING: No SIGNAL Section Found|Signals|" + last,
                                               "WARNING: No PARTTYPE Section Found|PartType|" + last}));
  // The pads that name their pin by its name ("PAD MT1 3") read like the others.
  EXPECT_EQ(other, std::vector<std::string>{});
  EXPECT_EQ(product->Patterns().Count(), 12);
}

// The real board names the pins of its mounting holes and of its two-row connectors by their
// terminal names ("@2", "B9@1"): every such block reads, and its pin takes its own pads.
TEST_F(PadsSamplesTest, VideoPadStacksNamedByTheirPinsReadWithoutErrors) {
  QUORVEX_REQUIRE_SHARED_DATA("pads");
  ASSERT_TRUE(ReadOnly("video.pads.asc"));
  std::vector<std::string> decalErrors;
  for (const std::string& e : ContextErrors())
    if (e.find("|PartDecal|") != std::string::npos) decalErrors.push_back(e);
  EXPECT_EQ(decalErrors, std::vector<std::string>{});
  // "name@pad stack" of some pins of a decal; its pad stack entries by pin name.
  auto stackOf = [&](const std::string& decal, const std::string& pin) -> std::string {
    auto pattern = product->Patterns().Item(decal);
    if (!pattern) return "no decal " + decal;
    for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
      if (const auto* ref = pattern->pfPadStackRef(i); ref && ref->PinName == pin) return ref->PadStackName;
    return "no pin " + pin;
  };
  struct Row {
    const char* decal;
    const char* pin;
    std::vector<std::string> entries;  // of the pin's pad stack
  };
  const Row rows[] = {
      // Mounting holes of 3 mm, not the decal's default 1.143 mm pad.
      {"subc_51", "@2", {"PAD TOP CD3", "PAD INNER CD3", "PAD BOTTOM CD3"}},
      {"subc_51", "@3", {"PAD TOP CD3", "PAD INNER CD3", "PAD BOTTOM CD3"}},
      // Two-row edge fingers: the pins of one name on both rows, each with its own finger.
      {"subc_155", "B9", {"PAD TOP RD0.762x0.508"}},
      {"subc_155", "B9@1", {"PAD TOP RD4.572x1.016"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.decal) + " " + row.pin);
    EXPECT_EQ(PadStackEntries(*product, stackOf(row.decal, row.pin)), row.entries);
  }
}

// A real file cut short with binary bytes strewn through it reads to its end.
TEST_F(PadsSamplesTest, DamagedVideoCopyReadsToItsEnd) {
  QUORVEX_REQUIRE_SHARED_DATA("pads");
  std::string text = platform::ReadWholeFile(quorvex::test::SharedDataDir() + "/pads/video.pads.asc");
  text.resize(text.size() * 2 / 3);
  for (size_t at = 5000; at < text.size(); at += 9973) text.insert(at, std::string("\x00\xff\x01\n\x1b", 5));
  const std::string path = (dir / "damaged.asc").string();
  platform::WriteWholeFile(path, text);
  root = std::make_unique<QuorvexDataReader>();
  product = std::make_shared<qsb::Product>();
  root->SetProduct(product);
  DRImportContext& c = ImportContext();
  c.gCircuitBoard = product->CircuitBoards().Add("B");
  gsDRInitErrors();
  c.gFileReader = std::make_shared<cFileReader>();
  EXPECT_EQ(LoadPadsFile(c.gFileReader->OpenFile(path), "PADS-POWERPCB"), 0);
  EXPECT_EQ(c.gFileReader->fn(), 0);
  EXPECT_GT(product->Patterns().Count(), 0);
}

}  // namespace
}  // namespace qdr::test
