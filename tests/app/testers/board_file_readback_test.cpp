// The board file written by the test programmer, read back through the 3070 board file reader:
// the parts of the device sections, their values and tolerances, and the nets as sets of pins
// are the board's; no part is written in two sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "app/testers/board_file_writer.h"
#include "app/testers/tester_tables.h"
#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/cadreader/board_refs.h"
#include "tests/common/cv3070_board.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class BoardFileReadBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qdr::ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
    prompts_ = platform::UseScriptedMessages();
  }
  void TearDown() override {
    qdr::ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
  }

  // Writes the board's file with the default options and reads it into a new board.
  std::vector<std::string> WriteAndRead(const std::shared_ptr<qsb::CircuitBoard>& source) {
    TesterTables& tables = tables_;
    TestProgrammerOptions options;
    options.PinFormat = 0;  // pins keep their names, so that nets compare pin by pin
    BoardFileSettings settings;
    settings.headerFromFile = false;
    ReportOutput out;
    tables.SetCB(source, options);
    BoardFileWriter(tables, options, settings, out).PrintBoardReport();
    std::string text;
    for (const std::string& line : out.lines) text += line + "\r\n";
    const auto path = folder_.Path() / "board";
    platform::WriteWholeFile(path.string(), text);
    root_ = std::make_unique<qdr::QuorvexDataReader>();
    product_ = std::make_shared<qsb::Product>();
    root_->SetProduct(product_);
    read_ = product_->CircuitBoards().Add("B");
    qdr::ImportContext().gCircuitBoard = read_;
    qdr::gsDRInitErrors();
    auto& reader = qdr::ImportContext().gFileReader;
    reader = std::make_shared<qdr::cFileReader>();
    const int16_t fn = reader->OpenFile(path.string());
    EXPECT_NE(fn, 0);
    reader->SetfbvNoProgress(true);
    qdr::cv3070::LoadBoard(fn, read_, false);
    return out.lines;
  }

  // Net name to the node names "part.pin" of its pins, parts named as the file names them (a pin
  // of a device circuit gives one node per circuit).
  // Graphics and one-pin parts on tooling holes are no nodes of the file.
  std::map<std::string, std::set<std::string>> NetPins(qsb::CircuitBoard& board) {
    TestProgrammerOptions options;
    TesterFields fields(board, options);
    std::map<std::string, std::set<std::string>> pins;
    for (const auto& part : *board.Parts()) {
      const auto& device = part->Device();
      if (tables_.IsToolingPart(part.get()) || (device && device->DeviceType() == "GRAPHIC")) continue;
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        auto net = board.Nets()->LookUpID(part->PinNetID(i));
        if (!net || part->PinName(i).empty()) continue;
        const int32_t d = device ? device->LookUpPin(part->PinName(i)) : 0;
        for (const std::string& node : qsb::pfNodeNames(fields.pfFormatName(part->Name()), part->PinName(i),
                                                        d > 0 ? device->PinCircuit(d) : ""))
          pins[net->Name()].insert(node);
      }
    }
    return pins;
  }

  // The nets of the source as sets of pins, each set found as one net of the read board.
  void ExpectSameNets(qsb::CircuitBoard& source) {
    const auto written = NetPins(source);
    std::set<std::string> parts;
    for (const auto& [name, set] : written)
      for (const std::string& node : set) parts.insert(node.substr(0, node.rfind('.')));
    std::map<std::string, std::set<std::string>> read;
    for (const auto& net : *read_->Nets())
      for (const std::string& ref : qdr::test::NetRefs(*net))
        if (ref.rfind("pin ", 0) == 0) {
          std::string pin = ref.substr(4);
          pin[pin.rfind('-')] = '.';
          if (parts.count(pin.substr(0, pin.rfind('.')))) read[net->Name()].insert(pin);
        }
    std::set<std::set<std::string>> readSets;
    for (const auto& [name, set] : read) readSets.insert(set);
    size_t compared = 0;
    for (const auto& [name, set] : written) {
      if (set.size() < 2) continue;  // a lone pin may be an unconnected pin
      std::string pins;
      for (const std::string& p : set) pins += p + " ";
      std::string near;
      for (const auto& [n, r] : read)
        if (r.count(*set.begin())) {
          near = n + ": ";
          for (const std::string& p : r) near += p + " ";
        }
      EXPECT_TRUE(readSets.count(set)) << "net " << name << ": " << pins << "\n read " << near;
      ++compared;
    }
    EXPECT_GT(compared, 0u);
  }

  TesterTables tables_;
  std::shared_ptr<platform::ScriptedMessages> prompts_;
  quorvex::test::TempFolder folder_{"board_readback"};
  std::unique_ptr<qdr::QuorvexDataReader> root_;
  std::shared_ptr<qsb::Product> product_;
  std::shared_ptr<qsb::CircuitBoard> read_;
};

// Every part entry line of the device sections names its part once (pads listed as connectors
// are not parts).
void ExpectNoPartInTwoSections(const std::vector<std::string>& lines, qsb::CircuitBoard& board) {
  TestProgrammerOptions options;
  TesterFields fields(board, options);
  std::set<std::string> partNames;
  for (const auto& part : *board.Parts()) partNames.insert(fields.pfFormatName(part->Name()));
  std::set<std::string> seen;
  bool inDevices = false;
  for (const std::string& line : lines) {
    if (line == " END") inDevices = true;  // the pin map ends before the device sections
    if (line == "UNCONNECTED PIN TPM;" || line == "UNCONNECTED PIN NC;") break;
    if (!inDevices || line.size() < 3 || line[0] != ' ' || line[1] != ' ' || line[2] == ' ') continue;
    const std::string name = line.substr(2, line.find_first_of(" ;", 2) - 2);
    if (partNames.count(name)) {
      EXPECT_TRUE(seen.insert(name).second) << name;
    }
  }
  EXPECT_FALSE(seen.empty());
}

// The CONNECTIONS of a board file as sets of node names (net names aside: the two writers name
// nets by their own options), its unconnected pins (a net of one node, or the NC list) and the
// part names of its DEVICES section. Part names are compared as the programmer's default writes
// them: characters the tester does not take become "_", where the export quotes the name.
struct BoardFileNodes {
  std::set<std::set<std::string>> nets;
  std::set<std::string> unconnected;
  std::set<std::string> devices;
};

std::string AgreePartName(std::string name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  for (char& c : name)
    if (std::string(" .*\\/~-#,[]").find(c) != std::string::npos) c = '_';
  return name;
}

std::string AgreeNode(const std::string& node) {
  const size_t dot = node.rfind('.');
  return dot == std::string::npos ? AgreePartName(node) : AgreePartName(node.substr(0, dot)) + node.substr(dot);
}

BoardFileNodes BoardFileNodesOf(const std::vector<std::string>& lines) {
  BoardFileNodes out;
  std::set<std::string> net;
  auto close = [&] {
    if (net.size() == 1) out.unconnected.insert(*net.begin());
    if (net.size() > 1) out.nets.insert(net);
    net.clear();
  };
  int section = 0;  // 1 connections, 2 the NC list, 3 devices
  bool nameNext = true;
  for (const std::string& raw : lines) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    std::string text = line;
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    if (!text.empty() && text.back() == ';') text.pop_back();
    if (line == " CONNECTIONS" || line == "CONNECTIONS") {
      section = 1;
    } else if (line == "DEVICES" || line == "END" || line == "  NC") {
      close();
      section = line == "DEVICES" ? 3 : line == "  NC" ? 2 : 0;
      nameNext = true;
    } else if (section == 1 && line.rfind("    ", 0) == 0) {
      net.insert(AgreeNode(text));
    } else if (section == 1 && line.rfind("  ", 0) == 0) {
      close();
    } else if (section == 2 && !text.empty()) {
      out.unconnected.insert(AgreeNode(text));
    } else if (section == 3 && !text.empty()) {
      if (nameNext) out.devices.insert(AgreePartName(text));
      nameNext = !line.empty() && line.back() == ';';
    }
  }
  return out;
}

// With its default options (pins by function only where a device gives one, vias as node
// alternates) the test programmer's board file connects the pins the control library's 3070
// export connects, under the same names, and lists the same devices.
TEST_F(BoardFileReadBackTest, DefaultBoardFileAgreesWithTheLibraryExport) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<qsb::CircuitBoard>(quorvex::test::TempFolder&)> board;
  };
  qsb::test::CV3070Board sample;
  // A board reaches its product through a plain back pointer: the imported product is held here
  // for as long as its board is written.
  std::vector<std::shared_ptr<qsb::Product>> keep;
  const Case cases[] = {
      {"hand-built", [&](quorvex::test::TempFolder&) { sample.Build(); return sample.board; }},
      {"video.cad",
       [&](quorvex::test::TempFolder& copy) -> std::shared_ptr<qsb::CircuitBoard> {
         if (!std::filesystem::exists(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad")) return nullptr;
         auto imported = quorvex::test::ImportSharedGenCad("video.cad", copy.Path());
         if (!imported.read) return nullptr;
         keep.push_back(imported.product);
         return imported.Board();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quorvex::test::TempFolder copy("board_agree");
    auto board = c.board(copy);
    if (!board) {
      std::cout << "shared sample data not present: " << c.name << " skipped\n";
      continue;
    }
    TestProgrammerOptions options;
    options.IncludeDevices = true;
    // The library export writes the board's own pin names, as "None (Keep Same Name)" does; the
    // default pin format writes indices and class letters instead.
    options.PinFormat = 0;
    // The library export lists vias in the nets' alternates, not as connectors.
    options.ListViasAsOther = false;
    BoardFileSettings settings;
    settings.headerFromFile = false;
    ReportOutput out;
    TesterTables tables;
    tables.SetCB(board, options);
    BoardFileWriter(tables, options, settings, out).PrintBoardReport();
    platform::MemoryTextWriter library;
    qsb::gsWrite3070BoardText(*board, library);
    std::vector<std::string> libraryLines;
    const std::string text = library.Text();
    for (size_t start = 0, end; start < text.size(); start = end + 2) {
      end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      libraryLines.push_back(text.substr(start, end - start));
    }
    if (const char* dump = std::getenv("QX_DUMP_AGREE")) {
      std::string a;
      for (const auto& l : out.lines) a += l + "\n";
      platform::WriteWholeFile(std::string(dump) + c.name + ".prog", a);
      platform::WriteWholeFile(std::string(dump) + c.name + ".lib", text);
    }
    BoardFileNodes programmer = BoardFileNodesOf(out.lines);
    const BoardFileNodes exported = BoardFileNodesOf(libraryLines);
    // The pads of parts not populated are connectors of the programmer's file too ("TP10001.1"
    // beside "NP1.1"); the export has their part pins only. Those pad nodes are set aside.
    std::set<std::string> partNames;
    for (const auto& part : *board->Parts()) partNames.insert(AgreePartName(part->Name()));
    std::set<std::set<std::string>> pinsOnly;
    size_t padNodes = 0;
    for (const auto& net : programmer.nets) {
      std::set<std::string> kept;
      for (const std::string& node : net) {
        // A part's node, or a node of its device circuit ("U1_A.3").
        const std::string head = node.substr(0, node.rfind('.'));
        bool ofPart = partNames.count(head) > 0;
        for (size_t at = head.find('_'); !ofPart && at != std::string::npos; at = head.find('_', at + 1))
          ofPart = partNames.count(head.substr(0, at)) > 0;
        if (ofPart)
          kept.insert(node);
        else
          ++padNodes;
      }
      if (kept.size() > 1) pinsOnly.insert(kept);
    }
    programmer.nets = pinsOnly;
    // With vias in the alternates no via or other pad is a device of the file: only the
    // unpopulated parts' pads.
    size_t unpopulatedPins = 0;
    for (const auto& part : *board->Parts())
      if (!part->Visible()) unpopulatedPins += static_cast<size_t>(part->PinCount());
    EXPECT_EQ(padNodes, unpopulatedPins);
    std::cout << c.name << ": " << exported.nets.size() << " nets, " << exported.unconnected.size()
              << " unconnected pins, " << exported.devices.size() << " devices; " << padNodes
              << " pad nodes of the programmer's file set aside\n";
    EXPECT_GT(exported.nets.size(), 3u);
    for (const auto& net : exported.nets)
      EXPECT_TRUE(programmer.nets.count(net)) << "export's net " << *net.begin() << " (" << net.size()
                                              << " nodes) not in the programmer's file";
    for (const auto& net : programmer.nets)
      EXPECT_TRUE(exported.nets.count(net)) << "programmer's net " << *net.begin() << " (" << net.size()
                                            << " nodes) not in the export";
    EXPECT_EQ(programmer.unconnected, exported.unconnected);
    EXPECT_EQ(programmer.devices, exported.devices);
  }
}

TEST_F(BoardFileReadBackTest, SampleBoardReadsBackWithItsPartsValuesAndNets) {
  qsb::test::CV3070Board sample;
  sample.Build();
  const auto lines = WriteAndRead(sample.board);
  ExpectNoPartInTwoSections(lines, *sample.board);
  const std::pair<const char*, const char*> kinds[] = {{"R1", "RES"},   {"C1", "CAP"}, {"C3", "VCAP"},
                                                       {"D1", "DIODE"}, {"Q2", "NPN"}, {"L1", "IND"}};
  for (const auto& [name, kind] : kinds) {
    auto part = read_->Parts()->Item(name);
    ASSERT_TRUE(part) << name;
    EXPECT_EQ(part->PartType(), kind) << name;
  }
  auto value = [&](const char* name) { return read_->Parts()->Item(name)->Device()->MeasuredValue(1); };
  EXPECT_FLOAT_EQ(value("R1")->Value(), 4700);
  EXPECT_FLOAT_EQ(value("R1")->pTol(), 5);
  EXPECT_FLOAT_EQ(value("R2")->nTol(), 10);
  EXPECT_FLOAT_EQ(value("C1")->Value(), 1e-8f);
  EXPECT_FLOAT_EQ(value("C1")->pTol(), 20);
  EXPECT_FLOAT_EQ(value("C1")->nTol(), 10);
  ExpectSameNets(*sample.board);
}

TEST_F(BoardFileReadBackTest, VideoSampleReadsBackWithItsNets) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  quorvex::test::TempFolder copy("board_readback_video");
  auto imported = quorvex::test::ImportSharedGenCad("video.cad", copy.Path());
  ASSERT_TRUE(imported.read);
  auto board = imported.Board();
  ASSERT_TRUE(board);
  const auto lines = WriteAndRead(board);
  ExpectNoPartInTwoSections(lines, *board);
  size_t parts = 0;
  for (const auto& part : *board->Parts())
    if (part->PinCount() > 1 && part->Visible()) {
      EXPECT_TRUE(read_->Parts()->Item(part->Name())) << part->Name();
      ++parts;
    }
  EXPECT_GT(parts, 10u);
  ExpectSameNets(*board);
}

}  // namespace
}  // namespace qx::test
