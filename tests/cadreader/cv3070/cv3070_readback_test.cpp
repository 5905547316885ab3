// A board written by the control library's 3070 board file writer and read back by the 3070 board
// file reader keeps its parts, their kinds and values, and its nets as sets of pins.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "boardlib/exports/cv3070_writer.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/cv3070_board.h"

namespace qdr::test {
namespace {

class CV3070ReadBackTest : public BoardReaderTest {};

TEST_F(CV3070ReadBackTest, WrittenBoardReadsBackWithItsPartsValuesAndNets) {
  qsb::test::CV3070Board sample;
  sample.Build();
  platform::MemoryTextWriter text;
  qsb::gsWrite3070BoardText(*sample.board, text);
  OpenText("board", text.Text());
  ImportContext().gFileReader->SetfbvNoProgress(true);
  cv3070::LoadBoard(1, board, false);

  // Parts of the device sections keep their kind and values.
  const std::pair<const char*, const char*> kinds[] = {
      {"R1", "RES"}, {"R2", "RES"}, {"C1", "CAP"},  {"C3", "VCAP"},  {"D1", "DIODE"}, {"Q1", "PFET"},
      {"Q2", "NPN"}, {"L1", "IND"}, {"L2", "VIND"}, {"Z1", "ZENER"}, {"J1", "CONN"},  {"S1", "SWITCH"}};
  for (const auto& [name, kind] : kinds) {
    auto part = board->Parts()->Item(name);
    ASSERT_TRUE(part) << name;
    EXPECT_EQ(part->PartType(), kind) << name;
  }
  auto value = [&](const char* name) { return board->Parts()->Item(name)->Device()->MeasuredValue(1); };
  EXPECT_FLOAT_EQ(value("R1")->Value(), 4700);
  EXPECT_FLOAT_EQ(value("R1")->pTol(), 5);
  EXPECT_FLOAT_EQ(value("R2")->Value(), 4700);
  EXPECT_FLOAT_EQ(value("R2")->nTol(), 10);
  EXPECT_FLOAT_EQ(value("C1")->Value(), 1e-8f);
  EXPECT_FLOAT_EQ(value("C1")->pTol(), 20);
  EXPECT_FLOAT_EQ(value("C1")->nTol(), 10);
  EXPECT_TRUE(board->Parts()->Item("Q1")->NoTest());
  EXPECT_TRUE(board->Parts()->Item("J1")->Tests().Item("KZ3070|2"));

  // Every connected net holds the pins of its connectable parts (a pin circuit gives one node
  // per circuit); tooling and graphic parts stay out; the pins of unconnected nets (no-connect,
  // at most one pad on each side) come back on the net NC; a pin without a name is not read.
  std::map<std::string, std::set<std::string>> expected;
  for (const auto& part : *sample.board->Parts()) {
    if (part->Name() == "T1" || part->Name() == "G1") continue;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      auto net = sample.board->Nets()->LookUpID(part->PinNetID(i));
      if (!net || part->PinName(i).empty()) continue;
      const std::string netName = net->Name() == "NCNET" || net->Name() == "GND2" ? "NC" : net->Name();
      const auto& device = part->Device();
      const std::string circuit = device && device->LookUpPin(part->PinName(i)) > 0
                                      ? device->PinCircuit(device->LookUpPin(part->PinName(i)))
                                      : std::string();
      for (const std::string& node : qsb::pfNodeNames(part->Name(), part->PinName(i), circuit)) {
        const size_t dot = node.rfind('.');
        expected[netName].insert("pin " + node.substr(0, dot) + "-" + node.substr(dot + 1));
      }
    }
  }
  std::map<std::string, std::set<std::string>> read;
  for (const auto& net : *board->Nets())
    for (const std::string& ref : NetRefs(*net))
      if (ref.rfind("pin ", 0) == 0) read[net->Name()].insert(ref);
  EXPECT_EQ(read, expected);
  EXPECT_TRUE(board->Parts()->Item("T2"));
  EXPECT_FALSE(board->Parts()->Item("T1"));
  EXPECT_FALSE(board->Parts()->Item("G1"));
}

}  // namespace
}  // namespace qdr::test
