// The board file written by the test programmer, read back through the 3070 board file reader:
// the parts of the device sections, their values and tolerances, and the nets as sets of pins
// are the board's; no part is written in two sections.
#include <gtest/gtest.h>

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
