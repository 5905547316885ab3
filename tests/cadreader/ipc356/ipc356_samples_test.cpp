// IPC-D-356 netlists written by three other programs import, agree with the GenCAD file the same
// board was exported to, and give each record's pad, hole and net after the compile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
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
#include "cadreader/gencad/gencad_reader.h"
#include "cadreader/ipc356/ipc356_reader.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/gencad_pins.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using IpcSamplesTest = ReaderTest;
namespace fs = std::filesystem;

fs::path CopyOf(const fs::path& source, const fs::path& dir) {
  const fs::path copy = dir / source.filename();
  fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
  return copy;
}

// What the IPC reader handed the parts and nets (no compile).
BoardPins ReadIpc(QuorvexDataReader& root, const fs::path& path) {
  BoardPins out;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto board = product->CircuitBoards().Add("B");
  ImportContext().gCircuitBoard = board;
  auto& reader = ImportContext().gFileReader;
  reader = std::make_shared<cFileReader>();
  EXPECT_TRUE(LoadIPC356(reader->OpenFile(path.string())));
  for (const auto& part : *board->Parts()) {
    const std::string cut = platform::AsciiUpper(part->Name().substr(0, 6));
    for (const std::string& ref : PartRefs(*part)) {
      const std::string pin = ref.substr(0, ref.find(' '));
      const std::string key = PinKey(part->Name(), pin);
      out.parts[cut].insert(key);
      const int32_t id = std::atoi(ref.substr(ref.rfind(' ') + 1).c_str());
      if (auto net = id > 0 ? board->Nets()->LookUpID(id) : nullptr) out.netOfPin[key] = net->Name();
    }
  }
  return out;
}

fs::path GenCadTwin(const fs::path& data, const fs::path& netlist) {
  std::string stem = netlist.stem().string();
  if (stem == "video-kicad6" || stem == "video-pcbrnd") stem = "video";
  return data / "gencad" / (stem + ".cad");
}

TEST_F(IpcSamplesTest, EverySampleImportsThroughTheReaderRun) {
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  const fs::path data(quorvex::test::SharedDataDir());
  int files = 0;
  for (const auto& entry : fs::directory_iterator(data / "ipc356")) {
    SCOPED_TRACE(entry.path().string());
    ++files;
    QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("ipc356a");
    reader->SetFilePath(1, CopyOf(entry.path(), dir).string());
    ASSERT_TRUE(reader->Run());
    EXPECT_EQ(reader->ErrorCount(), 0);
    for (int32_t i = 0; i < reader->ErrorCount() && i < 5; ++i)
      std::cout << reader->ErrorName(i) << " | " << reader->ErrorSection(i) << " | " << reader->ErrorLine(i)
                << "\n";
    ASSERT_EQ(product->CircuitBoards().Count(), 1);
    auto board = product->CircuitBoards().Item(1);
    if (entry.path().filename() == "hellboard-pcbrnd.ipc") {
      EXPECT_EQ(board->Parts()->Count(), 0);
      EXPECT_EQ(board->Nets()->Count(), 0);
      ASSERT_EQ(reader->WarningsCount(), 1);
      EXPECT_EQ(reader->WarningsLine(0), "No Pad Shapes Defined In File! Defaults Shapes Were Used.");
    } else {
      EXPECT_GT(board->Parts()->Count(), 0);
      EXPECT_EQ(reader->WarningsCount(), 0);
    }
  }
  EXPECT_EQ(files, 16);
}

TEST_F(IpcSamplesTest, NetlistsAgreeWithTheirGenCadTwins) {
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const fs::path data(quorvex::test::SharedDataDir());
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(data / "ipc356")) {
    const fs::path twin = GenCadTwin(data, entry.path());
    if (!fs::exists(twin)) continue;
    SCOPED_TRACE(entry.path().string());
    ++compared;
    const std::string stem = entry.path().stem().string();
    QuorvexDataReader root;
    const BoardPins ipc = ReadIpc(root, CopyOf(entry.path(), dir));
    const BoardPins cad = ReadGenCad(root, CopyOf(twin, dir));
    ASSERT_FALSE(ipc.parts.empty());
    // Pads 1 and 3 of POT1 are swapped in these two files.
    auto leftOut = [&](const std::string& key) {
      const std::string designator = key.substr(0, key.find('-'));
      return cad.ambiguous.count(designator) != 0 ||
             ((stem == "video-kicad6" || stem == "video-pcbrnd") && designator == "POT1");
    };
    // Every part and pin of the file is on the GenCAD board.
    for (const auto& [designator, pins] : ipc.parts) {
      if (cad.ambiguous.count(designator)) continue;
      auto part = cad.parts.find(designator);
      ASSERT_NE(part, cad.parts.end()) << designator;
      for (const std::string& pin : pins) {
        // Unnamed pads ("-@1") and pcb-rnd's "rota" pads of U22 and U23 name no pin.
        if (pin.back() == '-' ||
            (stem == "video-pcbrnd" && pin.size() > 5 && pin.substr(pin.size() - 5) == "-ROTA"))
          continue;
        EXPECT_TRUE(part->second.count(pin)) << pin;
      }
    }
    // Every pin the GenCAD board gives a part of the file is in the file too: no pin is lost on
    // the way. GenCAD's unnamed pads ("NONE") have no record of their own, and pcb-rnd names the
    // pins of U22 and U23 that it turned "rota".
    for (const auto& [designator, pins] : cad.parts) {
      auto part = ipc.parts.find(designator);
      if (part == ipc.parts.end() || cad.ambiguous.count(designator)) continue;
      if (stem == "video-pcbrnd" && (designator == "U22" || designator == "U23")) continue;
      for (const std::string& pin : pins) {
        if (leftOut(pin) || pin.substr(pin.find('-') + 1) == "NONE") continue;
        EXPECT_TRUE(part->second.count(pin)) << "missing from the file's board: " << pin;
      }
    }
    // No GenCAD net is split over two nets of the file; a net of the file joins GenCAD nets only
    // when its name is cut.
    std::map<std::string, std::set<std::string>> fileNetsOfCadNet, cadNetsOfFileNet;
    for (const auto& [pin, net] : ipc.netOfPin) {
      if (leftOut(pin)) continue;
      auto cadNet = cad.netOfPin.find(pin);
      if (cadNet == cad.netOfPin.end()) continue;
      fileNetsOfCadNet[cadNet->second].insert(net);
      cadNetsOfFileNet[net].insert(cadNet->second);
    }
    if (!ipc.netOfPin.empty()) {
      EXPECT_FALSE(fileNetsOfCadNet.empty());
    }
    for (const auto& [cadNet, fileNets] : fileNetsOfCadNet)
      EXPECT_EQ(fileNets.size(), 1u) << cadNet << ": " << ::testing::PrintToString(fileNets);
    for (const auto& [fileNet, cadNets] : cadNetsOfFileNet)
      if (cadNets.size() > 1) {
        EXPECT_GE(fileNet.size(), 14u) << fileNet << ": " << ::testing::PrintToString(cadNets);
      }
  }
  EXPECT_EQ(compared, 13);
}

// The records of a netlist as this test reads them: pins of parts ("@n" pads name none), and the
// net of every pin that has one.
BoardPins RecordsOf(const fs::path& path) {
  BoardPins out;
  const std::string text = platform::ReadWholeFile(path.string());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.size() < 57 || (line.compare(0, 3, "317") != 0 && line.compare(0, 3, "327") != 0)) continue;
    const std::string net(platform::TrimBlanks(line.substr(3, 17)));
    const std::string ref(platform::TrimBlanks(line.substr(20, 6)));
    const std::string pin(platform::TrimBlanks(line.substr(27, 4)));
    if (ref.empty() || ref == "VIA" || pin.empty()) continue;
    const std::string key = PinKey(ref, pin);
    out.parts[platform::AsciiUpper(ref.substr(0, 6))].insert(key);
    if (net != "N/C" && !net.empty()) out.netOfPin[key] = net;
  }
  return out;
}

TEST_F(IpcSamplesTest, OtherPcbRndFilesGiveTheirRecords) {
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  const fs::path data(quorvex::test::SharedDataDir());
  for (const char* name : {"eagle-aht20-v8hdr-pcbrnd.ipc", "numpres-pcbrnd.ipc"}) {
    SCOPED_TRACE(name);
    QuorvexDataReader root;
    BoardPins read = ReadIpc(root, CopyOf(data / "ipc356" / name, dir));
    for (auto it = read.netOfPin.begin(); it != read.netOfPin.end();)  // the nets of single N/C pads
      it = it->second.rfind("N/C", 0) == 0 ? read.netOfPin.erase(it) : std::next(it);
    const BoardPins records = RecordsOf(data / "ipc356" / name);
    ASSERT_FALSE(records.parts.empty());
    EXPECT_EQ(read.parts, records.parts);
    EXPECT_EQ(read.netOfPin, records.netOfPin);
  }
}

// The parts and pins of the board after the reader's whole run (compile included), with the net
// of each pin.
BoardPins CompiledPins(const fs::path& path) {
  BoardPins out;
  QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("ipc356a");
  reader->SetFilePath(1, path.string());
  EXPECT_TRUE(reader->Run());
  if (product->CircuitBoards().Count() != 1) return out;
  auto board = product->CircuitBoards().Item(1);
  for (const auto& part : *board->Parts()) {
    const std::string cut = platform::AsciiUpper(part->Name().substr(0, 6));
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const std::string key = PinKey(part->Name(), part->PinName(i));
      out.parts[cut].insert(key);
      const int32_t id = part->PinNetID(i);
      if (auto net = id > 0 ? board->Nets()->LookUpID(id) : nullptr) out.netOfPin[key] = net->Name();
    }
  }
  return out;
}

// Surface-mount pads of one side keep every pin whatever their solder-mask code says: the code
// decides the pad stack's layers, never which pins reach the part.
TEST_F(IpcSamplesTest, EveryPinReachesThePartWhateverItsMaskCode) {
  for (const char* mask : {"", "S0", "S1", "S2", "S3"}) {
    SCOPED_TRACE(std::string("mask ") + mask);
    const fs::path path = dir / "jp1.ipc";
    platform::WriteWholeFile(path.string(), std::string("P  CODE 00\r\nP  UNITS CUST 0\r\n") +
                                                "327NETA             JP1   -1          A01X+010000Y+020000X0500Y0400R000" +
                                                mask + "\r\n" +
                                                "327NETB             JP1   -2          A01X+010500Y+020000X0500Y0400R000" +
                                                mask + "\r\n999\r\n");
    const BoardPins pins = CompiledPins(path);
    ASSERT_EQ(pins.parts.count("JP1"), 1u);
    EXPECT_EQ(pins.parts.at("JP1"), (std::set<std::string>{"JP1-1", "JP1-2"}));
    EXPECT_EQ(pins.netOfPin, (std::map<std::string, std::string>{{"JP1-1", "NETA"}, {"JP1-2", "NETB"}}));
  }
}

// Two pins of one part at one place (stacked pads) both reach the part, each on its net.
TEST_F(IpcSamplesTest, TwoPinsAtOnePlaceBothReachThePart) {
  const fs::path path = dir / "stacked.ipc";
  platform::WriteWholeFile(path.string(), std::string("P  CODE 00\r\nP  UNITS CUST 0\r\n") +
                                              "327NETA             JP1   -1          A01X+010000Y+020000X0500Y0400R000\r\n" +
                                              "327NETB             JP1   -2          A01X+010000Y+020000X0500Y0400R000\r\n" +
                                              "999\r\n");
  const BoardPins pins = CompiledPins(path);
  ASSERT_EQ(pins.parts.count("JP1"), 1u);
  EXPECT_EQ(pins.parts.at("JP1"), (std::set<std::string>{"JP1-1", "JP1-2"}));
  EXPECT_EQ(pins.netOfPin, (std::map<std::string, std::string>{{"JP1-1", "NETA"}, {"JP1-2", "NETB"}}));
}

// A pin given by two records at two places (a pin of two copper areas) keeps both pads on its
// layer, each naming the one pin record of the part; a hole of each record is drilled.
TEST_F(IpcSamplesTest, APinOfTwoRecordsKeepsBothPadsUnderOnePin) {
  struct PadCase {
    const char* what;
    const char* drill;  // columns 33-38: hole size and plating, or blanks
    const char* access;
    const char* layer;
  };
  const PadCase cases[] = {{"surface top", "      ", "A01", "TOP"},
                           {"surface bottom", "      ", "A02", "BOTTOM"},
                           {"through hole", "D0320P", "A00", "TOP"}};
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string head = std::string(c.drill) + c.access;
    const fs::path path = dir / "twopads.ipc";
    platform::WriteWholeFile(path.string(),
                             "P  CODE 00\r\nP  UNITS CUST 0\r\n"
                             "317NETA             JP1   -1    " + head + "X+010000Y+020000X0600Y0600R000S0\r\n"
                             "317NETB             JP1   -2    " + head + "X+010500Y+020000X0600Y0600R000S0\r\n"
                             "317NETA             JP1   -1    " + head + "X+010000Y+027000X0600Y0600R000S0\r\n"
                             "999\r\n");
    QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("ipc356a");
    reader->SetFilePath(1, path.string());
    ASSERT_TRUE(reader->Run());
    ASSERT_EQ(product->CircuitBoards().Count(), 1);
    auto board = product->CircuitBoards().Item(1);
    auto part = board->Parts()->Item("JP1");
    ASSERT_TRUE(part);
    ASSERT_EQ(part->PinCount(), 2);
    const int32_t pin1 = part->LookUpPin("1");
    ASSERT_GT(pin1, 0);
    const int32_t pinRecord = part->pfPinIndexes()[static_cast<size_t>(pin1 - 1)];
    auto net = board->Nets()->LookUp("NETA");
    ASSERT_TRUE(net);
    EXPECT_EQ(part->PinNetID(pin1), net->ID());
    auto layer = board->Layers()->Item(c.layer);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->PadCount(), 3);  // one pad a record
    for (const float y : {2.0f, 2.7f}) {
      SCOPED_TRACE(y);
      const int32_t pad = layer->FindPad(1.0f, y);
      ASSERT_GT(pad, 0);
      EXPECT_EQ(layer->Pads()[static_cast<size_t>(pad)].PinIndex, pinRecord);
      EXPECT_NE(layer->PadType(pad).find("JP1-1"), std::string::npos) << layer->PadType(pad);
      if (c.drill[0] == 'D') {
        int32_t index = 0;
        std::shared_ptr<qsb::Drill> drill;
        EXPECT_TRUE(board->DrillCollection()->pfFindDrillPoint(1.0f, y, 1, index, drill));
      }
    }
  }
}

// A through-hole pin tested from one side only (access 01 or 02) keeps its drill: its one record
// gives a pad on that side and the hole, drilled where the pin stands.
TEST_F(IpcSamplesTest, AOneSidedPinWithAHoleIsDrilled) {
  for (const char* access : {"A01", "A02"}) {
    SCOPED_TRACE(access);
    const fs::path path = dir / "onesided.ipc";
    platform::WriteWholeFile(path.string(), std::string("P  CODE 00\r\nP  UNITS CUST 0\r\n") +
                                                "317NETA             J1    -1    D0350P" + access +
                                                "X+010000Y+020000X0600Y0000R000\r\n999\r\n");
    QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("ipc356a");
    reader->SetFilePath(1, path.string());
    ASSERT_TRUE(reader->Run());
    ASSERT_EQ(product->CircuitBoards().Count(), 1);
    auto board = product->CircuitBoards().Item(1);
    int32_t index = 0;
    std::shared_ptr<qsb::Drill> drill;
    ASSERT_TRUE(board->DrillCollection()->pfFindDrillPoint(1.0f, 2.0f, 1, index, drill));
    EXPECT_NEAR(drill->DrillDiameter(index), 0.035, 1e-4);
    auto layer = board->Layers()->Item(std::string(access) == "A01" ? "TOP" : "BOTTOM");
    ASSERT_TRUE(layer);
    EXPECT_GT(layer->FindPad(1.0f, 2.0f), 0);
  }
}

// A part with pads on both sides: each pin lands on the side its record gives, whatever the
// solder-mask code (a masked pad goes to a layer set, an unmasked one to its copper layer).
TEST_F(IpcSamplesTest, EveryPinLandsOnTheSideOfItsRecordWhateverItsMaskCode) {
  for (const char* mask : {"", "S0", "S1", "S2", "S3"}) {
    SCOPED_TRACE(std::string("mask ") + mask);
    const fs::path path = dir / "sides.ipc";
    platform::WriteWholeFile(path.string(), std::string("P  CODE 00\r\nP  UNITS CUST 0\r\n") +
                                                "327NETA             JP1   -1          A01X+010000Y+020000X0500Y0400R000" +
                                                mask + "\r\n" +
                                                "327NETB             JP1   -2          A02X+010500Y+020000X0500Y0400R000" +
                                                mask + "\r\n" +
                                                "327NETB             JP1   -3          A01X+011000Y+020000X0500Y0400R000" +
                                                mask + "\r\n999\r\n");
    QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("ipc356a");
    reader->SetFilePath(1, path.string());
    ASSERT_TRUE(reader->Run());
    EXPECT_EQ(reader->ErrorCount(), 0);
    ASSERT_EQ(product->CircuitBoards().Count(), 1);
    auto part = product->CircuitBoards().Item(1)->Parts()->Item("JP1");
    ASSERT_TRUE(part);
    std::map<std::string, qsb::qviSides> sides;
    for (int32_t i = 1; i <= part->PinCount(); ++i) sides[part->PinName(i)] = part->PinSide(i);
    EXPECT_EQ(sides, (std::map<std::string, qsb::qviSides>{
                         {"1", qsb::qviSides::qvTop}, {"2", qsb::qviSides::qvBottom}, {"3", qsb::qviSides::qvTop}}));
  }
}

// The pcb-rnd files mark their pads with mask code 3: every pin of every part record reaches the
// compiled board.
TEST_F(IpcSamplesTest, CompiledPcbRndBoardsHaveEveryPinOfTheirRecords) {
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  const fs::path data(quorvex::test::SharedDataDir());
  for (const char* name : {"video-pcbrnd.ipc", "eagle-aht20-v8hdr-pcbrnd.ipc"}) {
    SCOPED_TRACE(name);
    const BoardPins records = RecordsOf(data / "ipc356" / name);
    const BoardPins compiled = CompiledPins(CopyOf(data / "ipc356" / name, dir));
    ASSERT_FALSE(records.parts.empty());
    for (const auto& [designator, pins] : records.parts) {
      auto part = compiled.parts.find(designator);
      ASSERT_NE(part, compiled.parts.end()) << designator;
      for (const std::string& pin : pins) {
        if (pin.back() == '-') continue;  // "-@1" names no pin
        EXPECT_TRUE(part->second.count(pin)) << pin;
      }
    }
  }
}

// The columns of a record line of the sample, as numbers in inches.
double Inches(const std::string& line, size_t from, size_t to) {
  return std::atof(line.substr(from - 1, to - from + 1).c_str()) * 0.0001;
}

TEST_F(IpcSamplesTest, EveryRecordOfVideoGivesItsPadHoleAndNet) {
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  const fs::path data(quorvex::test::SharedDataDir());
  const fs::path path = data / "ipc356" / "video.d356";
  QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("ipc356a");
  reader->SetFilePath(1, CopyOf(path, dir).string());
  ASSERT_TRUE(reader->Run());
  auto board = product->CircuitBoards().Item(1);
  auto top = board->Layers()->Item("TOP");
  auto bottom = board->Layers()->Item("BOTTOM");
  ASSERT_TRUE(top && bottom);
  const std::string text = platform::ReadWholeFile(path.string());
  int records = 0, holes = 0, furtherPads = 0;
  std::set<std::string> seenPins;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 67 || (line.compare(0, 3, "317") != 0 && line.compare(0, 3, "327") != 0)) continue;
    SCOPED_TRACE(line);
    // A pin of several records (L6 pin 3, J4 pin 0, pin 2 of P1, P2, P3 and P8) has a pad at each.
    const std::string ref(platform::TrimBlanks(line.substr(20, 6)));
    const std::string pin(platform::TrimBlanks(line.substr(27, 4)));
    if (!pin.empty() && ref != "VIA" && !seenPins.insert(ref + "-" + pin).second) ++furtherPads;
    ++records;
    const float x = static_cast<float>(Inches(line, 43, 49)), y = static_cast<float>(Inches(line, 51, 57));
    const int access = std::atoi(line.substr(39, 2).c_str());
    qsb::Layer& layer = access >= 2 ? *bottom : *top;  // codes above 1 name the bottom or a layer below
    const int32_t pad = layer.FindPad(x, y);
    EXPECT_GT(pad, 0);
    const double hole = line[32] == 'D' ? Inches(line, 34, 37) : 0;
    if (hole > 0) {
      ++holes;
      int32_t index = 0;
      std::shared_ptr<qsb::Drill> drill;
      ASSERT_TRUE(board->DrillCollection()->pfFindDrillPoint(x, y, 1, index, drill));
      EXPECT_NEAR(drill->DrillDiameter(index), hole, 0.0006);
    }
    if (ref == "VIA" && pad > 0) {
      auto net = board->Nets()->LookUp(std::string(platform::TrimBlanks(line.substr(3, 17))));
      ASSERT_TRUE(net);
      EXPECT_EQ(layer.PadNetID(pad), net->ID());
    }
  }
  EXPECT_GT(records, 2000);
  EXPECT_GT(holes, 500);
  EXPECT_EQ(furtherPads, 14);
}

// Our own export read back by our reader: every GenCAD sample board written as IPC-D-356A gives,
// through the IPC-D-356A reader, the parts, pins and nets that its records name.
TEST_F(IpcSamplesTest, ExportedBoardsReadBackThroughTheReader) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const fs::path data(quorvex::test::SharedDataDir());
  auto netSets = [](const BoardPins& pins) {
    std::map<std::string, std::set<std::string>> byNet;
    for (const auto& [pin, net] : pins.netOfPin) byNet[net].insert(pin);
    std::set<std::set<std::string>> out;
    for (auto& [net, members] : byNet) out.insert(members);
    return out;
  };
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(data / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    SCOPED_TRACE(entry.path().filename().string());
    QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("gcad");
    reader->SetFilePath(1, CopyOf(entry.path(), dir).string());
    ASSERT_TRUE(reader->Run());
    auto board = product->CircuitBoards().Item(1);
    ASSERT_TRUE(board);
    const fs::path ours = dir / (entry.path().stem().string() + ".ipc");
    ASSERT_TRUE(qsb::gsWriteIPC356(*board, ours.string()));
    const BoardPins written = RecordsOf(ours);
    QuorvexDataReader again;
    const BoardPins read = ReadIpc(again, ours);
    EXPECT_EQ(read.parts, written.parts);
    EXPECT_EQ(netSets(read), netSets(written));
    if (!written.parts.empty()) ++compared;
  }
  EXPECT_GE(compared, 10);
}

}  // namespace
}  // namespace qdr::test
