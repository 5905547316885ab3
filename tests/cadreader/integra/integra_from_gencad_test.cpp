// An Integra file written from the GenCAD import of a real board reads back with the same parts,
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
#include "cadreader/integra/integra_reader.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"
#include "tests/cadreader/gencad_model_refs.h"

namespace qdr::test {
namespace {

using IntegraFromGenCadTest = ReaderTest;

struct Board {
  std::map<std::string, std::set<std::string>> pins;  // part -> pin names
  std::set<std::string> netPins;                      // "net|part-pin"
};

std::string B(const std::string& key, const std::string& body) { return key + "\n{\n" + body + "}\n"; }
std::string V(const std::string& key, const std::string& value) { return key + " {\"" + value + "\"}\n"; }

TEST_F(IntegraFromGenCadTest, VideoBoardWrittenAsIntegraReadsBackAlike) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path cad =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  QuorvexDataReader root;

  // Names with quotes, braces, blanks or "-" (the part-pin separator here) cannot be written as one Integra
  // value and are left out.
  auto bad = [](const std::string& name) {
    return name.empty() || name.find_first_of("\"{} -") != std::string::npos;
  };
  Board expected;
  std::map<std::string, std::string> patternOf;
  std::map<std::string, std::set<std::string>> patternPins;
  {
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto board = product->CircuitBoards().Add("B");
    ImportContext().gCircuitBoard = board;
    auto& reader = ImportContext().gFileReader;
    reader = std::make_shared<cFileReader>();
    ASSERT_TRUE(LoadGenCADFile(reader->OpenFile(cad.string()), "B"));
    for (const auto& part : *board->Parts()) patternOf[part->Name()] = PatternRefOf(*part);
    for (const auto& part : *board->Parts()) {
      const std::string& shape = patternOf[part->Name()];
      if (bad(part->Name()) || bad(shape)) continue;
      auto& pins = expected.pins[part->Name()];
      if (auto pattern = product->Patterns().Item(shape))
        for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
          if (const auto* ref = pattern->pfPadStackRef(i); ref && !bad(ref->PinName))
            pins.insert(ref->PinName);
      patternPins[shape].insert(pins.begin(), pins.end());
    }
    for (const auto& r : RouteCompPins(*board->Nets()))
      if (!bad(r.component) && !bad(r.pin) && !bad(r.net) && expected.pins.count(r.component))
        expected.netPins.insert(r.net + "|" + r.component + "-" + r.pin);
  }
  ASSERT_GT(expected.pins.size(), 150u);
  ASSERT_GT(expected.netPins.size(), 500u);

  // Written as an Integra file: one pad stack, the shapes, the components and the net list.
  std::string text = B("header", V("unit", "mil"));
  text +=
      B("global_data",
        B("layer_parameter",
          B("layer", B("layer", V("track", "1")) + V("name", "Top") + V("layer_order", "0"))) +
            B("pad_parameter",
              B("pad", V("name", "P") + B("place_comp", B("std_pad", V("diameter", "60") + V("typ", "1"))))) +
            B("padstack_list",
              B("padstack", V("name", "PS") + B("pad", V("name", "P") + B("first_layer", V("track", "1")) +
                                                           B("last_layer", V("track", "1"))))));
  std::string shapes;
  for (const auto& [shape, pins] : patternPins) {
    std::string elements;
    for (const std::string& pin : pins)
      elements += B("pin", V("pivot", "0,0") + V("rotation", "0") + V("name", pin) + V("padstack", "PS"));
    shapes += B("shape", V("name", shape) + B("alternative_list", B("alternative", B("elements", elements))));
  }
  text += B("shape_definitions", shapes);
  std::string components;
  for (const auto& [part, pins] : expected.pins)
    components += B("component", V("din", part) + B("shape", V("name", patternOf[part]) + V("pivot", "0,0") +
                                                                 V("layer", "1")));
  text += B("component_list", components);
  std::map<std::string, std::string> pinsOfNet;
  for (const std::string& np : expected.netPins) {
    const size_t bar = np.find('|');
    const std::string pin = np.substr(bar + 1);
    const size_t dash = pin.find('-');
    pinsOfNet[np.substr(0, bar)] += B("pin", V("din", pin.substr(0, dash)) + V("name", pin.substr(dash + 1)));
  }
  std::string nets;
  for (const auto& [net, pins] : pinsOfNet) nets += B("net", V("name", net) + B("pin_list", pins));
  text += B("net_list", nets);

  // Read back.
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto board = product->CircuitBoards().Add("B");
  ImportContext().gCircuitBoard = board;
  gsDRInitErrors();
  auto& reader = ImportContext().gFileReader;
  reader = std::make_shared<cFileReader>();
  EXPECT_FALSE(integra::LoadIntegraFile(reader->OpenFile(Write("video.txf", text))));
  EXPECT_EQ(ImportContext().glvErrorCount, 0);
  EXPECT_EQ(ImportContext().glvWarningCount, 0);
  Board read;
  for (const auto& part : *board->Parts()) {
    auto& pins = read.pins[part->Name()];
    if (auto pattern = product->Patterns().Item(patternOf[part->Name()]))
      for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i)
        if (const auto* ref = pattern->pfPadStackRef(i)) pins.insert(ref->PinName);
  }
  for (const auto& net : *board->Nets())
    for (const std::string& ref : NetRefs(*net)) read.netPins.insert(net->Name() + "|" + ref.substr(4));
  EXPECT_EQ(read.pins, expected.pins);
  EXPECT_EQ(read.netPins, expected.netPins);
}

}  // namespace
}  // namespace qdr::test
