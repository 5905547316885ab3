// A Neutral file written from the GenCAD import of a real board reads back with the same parts,
// pins and nets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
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
#include "cadreader/gencad/gencad_reader.h"
#include "cadreader/neutral/neutral_reader.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"
#include "tests/cadreader/gencad_model_refs.h"

namespace qdr::test {
namespace {

using NeutralFromGenCadTest = ReaderTest;

struct Board {
  std::map<std::string, std::set<std::string>> pins;  // part -> pin names
  std::set<std::string> netPins;                      // "net|part-pin"
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

TEST_F(NeutralFromGenCadTest, VideoBoardWrittenAsNeutralReadsBackAlike) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path cad =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  QuorvexDataReader root;

  // The GenCAD board as its reader gives it; parts whose names hold "-" or a quote cannot be
  // written as Neutral pin words and are left out.
  auto bad = [](const std::string& name) { return name.find_first_of("-\"") != std::string::npos; };
  Board expected;
  {
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto board = product->CircuitBoards().Add("B");
    ImportContext().gCircuitBoard = board;
    auto& reader = ImportContext().gFileReader;
    reader = std::make_shared<cFileReader>();
    ASSERT_TRUE(LoadGenCADFile(reader->OpenFile(cad.string()), "B"));
    for (const auto& part : *board->Parts()) {
      if (bad(part->Name())) continue;
      auto& pins = expected.pins[part->Name()];
      if (auto pattern = product->Patterns().Item(PatternRefOf(*part)))
        for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
          if (const auto* ref = pattern->pfPadStackRef(i)) pins.insert(ref->PinName);
    }
    for (const auto& r : RouteCompPins(*board->Nets()))
      if (!bad(r.component) && r.net.find('"') == std::string::npos)
        expected.netPins.insert(r.net + "|" + r.component + "-" + r.pin);
  }
  ASSERT_GT(expected.pins.size(), 150u);
  ASSERT_GT(expected.netPins.size(), 500u);

  // Written as Neutral records.
  std::map<std::string, std::string> netOfPin;
  std::map<std::string, std::set<std::string>> pinsOfNet;
  for (const std::string& np : expected.netPins) {
    const size_t bar = np.find('|');
    netOfPin[np.substr(bar + 1)] = np.substr(0, bar);
    pinsOfNet[np.substr(0, bar)].insert(np.substr(bar + 1));
  }
  std::string text = "B_UNITS MILS\nBOARD VIDEO\nPAD PIN P1 Thru 30\nP_SHAPE P1 1 CIRCLE 60\n";
  for (const auto& [net, pins] : pinsOfNet) {
    text += "NET " + Quoted(net) + "\n";
    for (const std::string& pin : pins) text += "N_PIN " + Quoted(pin) + "\n";
  }
  for (const auto& [part, pins] : expected.pins) {
    text += "COMP " + Quoted(part) + " DEV OTHER PKG 0 0 1\n";
    for (const std::string& pin : pins) {
      auto net = netOfPin.find(part + "-" + pin);
      text += "C_PIN " + Quoted(part + "-" + pin) + " 0 0 0 0 0 P1 " +
              Quoted(net == netOfPin.end() ? std::string("$NONE") : net->second) + "\n";
    }
  }

  // Read back.
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto board = product->CircuitBoards().Add("B");
  ImportContext().gCircuitBoard = board;
  gsDRInitErrors();
  auto& reader = ImportContext().gFileReader;
  reader = std::make_shared<cFileReader>();
  ASSERT_TRUE(LoadMentorNeutral(reader->OpenFile(Write("video.neu", text))));
  EXPECT_EQ(ImportContext().glvErrorCount, 0);
  Board read;
  for (const auto& part : *board->Parts()) {
    auto& pins = read.pins[part->Name()];
    for (const std::string& ref : PartRefs(*part)) pins.insert(ref.substr(0, ref.find(' ')));
  }
  for (const auto& net : *board->Nets())
    for (const std::string& ref : NetRefs(*net)) read.netPins.insert(net->Name() + "|" + ref.substr(4));
  EXPECT_EQ(read.pins, expected.pins);
  EXPECT_EQ(read.netPins, expected.netPins);
}

}  // namespace
}  // namespace qdr::test
