// The transfer block settings in the settings file and the wiring nodes of the project tree.
#include <gtest/gtest.h>

#include "app/probes/probe_library_state.h"
#include "app/probes/transfer_blocks.h"
#include "app/base/settings_file.h"
#include "boardlib/devices/net_test.h"
#include "platform/core/text_file.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

using TransferBlocks = ProbesTest;

// A round trip through the text form: the block is written from the shared probe library state,
// the state is cleared, and the reader must restore it from the lines alone.
TEST_F(TransferBlocks, WrittenAndReadInAnyOrder) {
  ProbeLibraryState& lib = ProbeLib();
  lib.TransferBlockRows = 4;
  lib.TransferBlockColumns = 12;
  // 0.125 has an exact binary value, so the written text can be compared digit for digit.
  lib.TransferBlockSpacing = 0.125f;
  platform::MemoryTextWriter file;
  gsWriteTransferBlocks(file, " ");
  EXPECT_EQ(file.Text(),
            "   <TransferBlocks>\r\n"
            "       <Rows>4</Rows>\r\n"
            "       <Columns>12</Columns>\r\n"
            "       <Spacing>0.125</Spacing>\r\n"
            "   </TransferBlocks>\r\n");
  // Cleared so that the values checked below can only have come from the text.
  lib.TransferBlockRows = lib.TransferBlockColumns = 0;
  lib.TransferBlockSpacing = 0;
  std::vector<std::string> lines = Lines(file.Text());
  size_t index = 0;
  gsReadTransferBlocks(lines, index);
  EXPECT_EQ(index, 4u);
  EXPECT_EQ(lib.TransferBlockRows, 4);
  EXPECT_EQ(lib.TransferBlockColumns, 12);
  EXPECT_FLOAT_EQ(lib.TransferBlockSpacing, 0.125f);

  // Another order and indentation; rows rounded half to even, spacing with a decimal comma.
  lines = {"<transferblocks>", "<SPACING>0,2</SPACING>", "<Other>1</Other>", "<Columns>3</Columns>",
           "<Rows>2.5</Rows>", "</TransferBlocks>",      "<Rows>9</Rows>"};
  index = 0;
  // Tags match in any letter case and the unknown "Other" is skipped. The closing tag at index 5
  // ends the block, so the "Rows" of 9 after it must not replace the 2.
  gsReadTransferBlocks(lines, index);
  EXPECT_EQ(index, 5u);
  EXPECT_EQ(lib.TransferBlockRows, 2);
  EXPECT_EQ(lib.TransferBlockColumns, 3);
  EXPECT_FLOAT_EQ(lib.TransferBlockSpacing, 0.2f);
}

TEST_F(TransferBlocks, ValuesOutOfRangeAreRefused) {
  ProbeLibraryState& lib = ProbeLib();
  struct Case {
    const char* line;
    int32_t rows, columns;
  };
  // A bad value ends the reading (the later "Columns" is not read) and keeps what came before.
  const Case cases[] = {
      {"<Rows>101</Rows>", 5, 7}, {"<Rows>-1</Rows>", 5, 7},    {"<Columns>4000000000</Columns>", 5, 7},
      {"<Rows>abc</Rows>", 5, 7}, {"<Rows>100</Rows>", 100, 9}, {"<Rows>0</Rows>", 0, 9}};
  for (const Case& c : cases) {
    // Starting from 5 shows where each result came from: 5 was never written, 7 is the "Columns"
    // before the tested line, 9 the one after it. "Rows" of 101 thus leaves 5 and 7, while 100 and
    // 0, the accepted limits, give 9 columns.
    lib.TransferBlockRows = lib.TransferBlockColumns = 5;
    const std::vector<std::string> lines = {"<TransferBlocks>",     "<Columns>7</Columns>", c.line,
                                            "<Columns>9</Columns>", "</TransferBlocks>",    "<After/>"};
    size_t index = 0;
    gsReadTransferBlocks(lines, index);
    // Even after a refused value the index moves on to the closing tag, so the rest of the block
    // is not taken for other settings and "After" is left to the caller.
    EXPECT_EQ(index, 4u) << c.line;
    EXPECT_EQ(lib.TransferBlockRows, c.rows) << c.line;
    EXPECT_EQ(lib.TransferBlockColumns, c.columns) << c.line;
  }
}

TEST_F(TransferBlocks, TravelInTheSettingsFile) {
  ProbeLib().TransferBlockRows = 6;
  ProbeLib().TransferBlockSpacing = 0.05f;
  // Left at its defaults: the transfer block values travel through the probe library state, not
  // through this structure.
  SettingsData data;
  platform::MemoryTextWriter file;
  gsWriteSettings(file, data);
  EXPECT_NE(file.Text().find("   <TransferBlocks>\r\n       <Rows>6</Rows>"), std::string::npos);
  ProbeLib().TransferBlockRows = 0;
  ProbeLib().TransferBlockSpacing = 0;
  const std::vector<std::string> lines = Lines(file.Text());
  size_t index = 0;
  SettingsData read;
  gsReadSettingsSections(lines, index, read);
  EXPECT_EQ(ProbeLib().TransferBlockRows, 6);
  EXPECT_FLOAT_EQ(ProbeLib().TransferBlockSpacing, 0.05f);
}

// Adds nothing to the model fixture, whose board and nets it uses; it only gives the test a suite
// name of its own.
class WiringNodes : public ProbeModelTest {};

TEST_F(WiringNodes, ListOnlyOneProbeFourAndSixWireNets) {
  MakeBoard();
  auto set = board->Fixtures()->Add("MFK|");
  const struct {
    const char* connect;
    int32_t probes;
  } tests[] = {{"4WIRE", 1}, {"4WIRE", 2}, {"6WIRE", 1}, {"6WIRE", 3}, {"4wire", 1}, {"2WIRE", 1}};
  // Net i takes row i of the table and gets test point i + 1, so the table needs a row for every
  // net of the fixture.
  for (size_t i = 0; i < nets.size(); ++i) {
    auto test = std::make_shared<qsb::NetTest>();
    const std::string key = "NPA|" + std::to_string(nets[i]->ID());
    test->SetKey(key);
    test->SetConnect(tests[i].connect);
    test->SetMinProbeCount(tests[i].probes);
    nets[i]->Tests().Add(test, key);
    // The net ID ties the test point to its net; the expected texts below show its number, name,
    // net and side.
    set->TPAddWithNet(static_cast<int32_t>(i + 1), "TP" + std::to_string(i + 1), 10.0f + i, 1,
                      qsb::qviSides::qvTop, 0.05f, nets[i]->ID());
  }
  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|P2WK|", .text = "2 Wire"});
  tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|P3WK|", .text = "3 Wire"});
  tree.Add("", platform::TreeRelation::Last, {.key = "CB|B|P9WK|", .text = "Other"});
  const auto children = [&](const std::string& key) {
    std::vector<std::string> texts;
    for (const auto* child : tree.Find(key)->Children()) texts.push_back(child->Text());
    return texts;
  };
  // The "P2WK" node lists the 4WIRE nets and "P3WK" the 6WIRE ones, each only with a probe count
  // of 1. The second net, 4WIRE with 2 probes, is therefore left out and only TP1 appears.
  gsExpandWireModeNode(board.get(), tree, *tree.Find("CB|B|P2WK|"));
  EXPECT_EQ(children("CB|B|P2WK|"), std::vector<std::string>{"1, TP1, TOPNET, 100 Mil, Top"});
  gsExpandWireModeNode(board.get(), tree, *tree.Find("CB|B|P3WK|"));
  EXPECT_EQ(children("CB|B|P3WK|"), std::vector<std::string>{"3, TP3, BOTHNET, 100 Mil, Top"});
  gsExpandWireModeNode(board.get(), tree, *tree.Find("CB|B|P2WK|"));  // again: rebuilt, not doubled
  EXPECT_EQ(children("CB|B|P2WK|").size(), 1u);
  // A node with nothing to list gets a single "None" child instead of staying empty.
  gsExpandWireModeNode(board.get(), tree, *tree.Find("CB|B|P9WK|"));
  EXPECT_EQ(children("CB|B|P9WK|"), std::vector<std::string>{"None"});
  // Without a board the call must still return and leave one child; the check counts it but does
  // not look at its text.
  gsExpandWireModeNode(nullptr, tree, *tree.Find("CB|B|P3WK|"));
  EXPECT_EQ(children("CB|B|P3WK|").size(), 1u);
}

}  // namespace
}  // namespace qx::test
