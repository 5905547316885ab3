// The layers of GenCAD files written by other programs: every layer a pad stack names becomes a
// layer of the board, and the board saved in a system file opens again with the same layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/model/view_import.h"
#include "cadreader/gencad/gencad_view_import.h"
#include "platform/core/text_compare.h"
#include "tests/cadreader/gencad/gencad_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using GenCadLayersTest = ReaderTest;

// The layer words of the PAD lines of the file's pad stacks ("ALL" left out), upper case.
std::set<std::string> PadStackLayers(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::set<std::string> names;
  std::string line;
  bool inStacks = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("$PADSTACKS", 0) == 0) inStacks = true;
    if (line.rfind("$ENDPADSTACKS", 0) == 0) inStacks = false;
    if (!inStacks || line.rfind("PAD ", 0) != 0) continue;
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
      const size_t start = line.find_first_not_of(' ', at);
      if (start == std::string::npos) break;
      const size_t end = line.find(' ', start);
      words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
      at = end == std::string::npos ? line.size() : end;
    }
    if (words.size() >= 3 && !platform::EqualsNoCase(words[2], "ALL"))
      names.insert(platform::AsciiUpper(words[2]));
  }
  return names;
}

std::vector<std::string> LayerNames(qsb::CircuitBoard& board) {
  std::vector<std::string> names;
  for (int32_t i = 1; i <= board.Layers()->Count(); ++i) names.push_back(board.Layers()->Item(i)->Key());
  return names;
}

TEST_F(GenCadLayersTest, EveryLayerAPadStackNamesIsALayerOfTheBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  for (const auto& entry : std::filesystem::directory_iterator(data / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    SCOPED_TRACE(entry.path().filename().string());
    auto product = ImportGenCADCopy(entry.path(), dir);
    ASSERT_TRUE(product);
    ASSERT_EQ(product->CircuitBoards().Count(), 1);
    auto board = product->CircuitBoards().Item(1);
    std::string shown;
    for (const std::string& n : LayerNames(*board)) shown += n + " ";
    for (const std::string& name : PadStackLayers(entry.path()))
      EXPECT_TRUE(board->Layers()->Item(name)) << name << " missing among " << shown;
  }
}

// The pad stacks of pic_programmer.cad give every through-hole pin a drill and pads on TOP and
// BOTTOM: the compiled board drills each pin and carries its pad on both outer layers.
TEST_F(GenCadLayersTest, ThroughHolePinsAreDrilledAndPaddedOnBothSides) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  auto product = ImportGenCADCopy(data / "gencad" / "pic_programmer.cad", dir);
  ASSERT_TRUE(product);
  auto board = product->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  auto top = board->Layers()->Item("TOP");
  auto bottom = board->Layers()->Item("BOTTOM");
  ASSERT_TRUE(top && bottom);
  auto main = board->DrillCollection()->MainDrill();
  ASSERT_TRUE(main);
  int pins = 0;
  for (const char* name : {"U2", "U3", "U4", "J1", "P2", "C1", "C2"}) {
    auto part = board->Parts()->Item(name);
    ASSERT_TRUE(part) << name;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      SCOPED_TRACE(std::string(name) + "." + part->PinName(i));
      const float x = part->PinX(i), y = part->PinY(i);
      EXPECT_GT(top->FindPad(x, y), 0);
      EXPECT_GT(bottom->FindPad(x, y), 0);
      EXPECT_GT(main->FindDrillPoint(x, y), 0);
      ++pins;
    }
  }
  EXPECT_GT(pins, 40);
}

// A board of one two-pin part whose pad stack has a drill of 0.04 and pads on the given layers.
std::string DrilledStackBoard(const std::vector<std::string>& padLayers) {
  std::string text =
      "$HEADER\nGENCAD 1.4\nUNITS INCH\n$ENDHEADER\n$PADS\nPAD R60 ROUND 0.04\nCIRCLE 0 0 0.03\n$ENDPADS\n"
      "$PADSTACKS\nPADSTACK STK 0.04\n";
  for (const std::string& layer : padLayers) text += "PAD R60 " + layer + " 0 0\n";
  text +=
      "$ENDPADSTACKS\n$SHAPES\nSHAPE TWO\nPIN 1 STK 0 0 TOP 0 0\nPIN 2 STK 0.1 0 TOP 0 0\n$ENDSHAPES\n"
      "$COMPONENTS\nCOMPONENT J1\nPLACE 1 1\nLAYER TOP\nROTATION 0\nSHAPE TWO 0 0\n$ENDCOMPONENTS\n"
      "$SIGNALS\nSIGNAL A\nNODE J1 1\nSIGNAL B\nNODE J1 2\n$ENDSIGNALS\n";
  return text;
}

// Every pin of a drilled pad stack keeps the stack's drill, whatever layers its pads lie on: both
// sides, one side only (a single-sided board), or inner copper
// named LAYERn, as a writer of boards of many layers names the inner layers after the sixth.
TEST_F(GenCadLayersTest, EveryPinOfADrilledPadStackKeepsItsDrill) {
  const std::vector<std::vector<std::string>> cases = {
      {"TOP", "BOTTOM"},
      {"TOP"},
      {"BOTTOM"},
      {"BOTTOM", "LAYER22", "LAYER16", "INNER-1", "INNER1", "TOP"},
      {"TOP", "LAYER16"},
  };
  for (const auto& padLayers : cases) {
    std::string shown;
    for (const std::string& l : padLayers) shown += l + " ";
    SCOPED_TRACE("pads on " + shown);
    std::filesystem::create_directories(dir / "source");
    const std::filesystem::path file = dir / "source" / "drilled.cad";
    std::ofstream(file) << DrilledStackBoard(padLayers);
    auto product = ImportGenCADCopy(file, dir);
    ASSERT_TRUE(product);
    auto board = product->CircuitBoards().Item(1);
    ASSERT_TRUE(board);
    auto part = board->Parts()->Item("J1");
    ASSERT_TRUE(part);
    ASSERT_EQ(part->PinCount(), 2);
    for (const char* name : {"LAYER16", "LAYER22"})
      if (auto layer = board->Layers()->Item(name)) {
        EXPECT_EQ(layer->LayerType(), qsb::qviLayerTypes::qvLTConductor) << name;
        EXPECT_EQ(layer->Surface(), qsb::qviSides::qvInternal) << name;
      }
    for (int32_t i = 1; i <= 2; ++i) {
      SCOPED_TRACE("pin " + part->PinName(i));
      const float x = part->PinX(i), y = part->PinY(i);
      int holes = 0;
      for (const auto& drill : *board->DrillCollection()) {
        const int32_t point = drill->FindDrillPoint(x, y);
        if (point <= 0) continue;
        ++holes;
        EXPECT_NEAR(drill->DrillDiameter(point), 0.04f, 1e-6f);
      }
      EXPECT_EQ(holes, 1);
      // Each outer pad of the pin sits on the hole.
      for (const char* side : {"TOP", "BOTTOM"}) {
        auto layer = board->Layers()->Item(side);
        ASSERT_TRUE(layer);
        const int32_t pad = layer->FindPad(x, y);
        if (pad > 0) { EXPECT_NEAR(layer->PadDrillDiam(pad), 0.04f, 1e-6f) << side; }
      }
    }
  }
}

// A GenCAD board opened in the view, saved as a system file and opened again has the layers it had,
// in the same order, with the same pads.
TEST_F(GenCadLayersTest, ABoardSavedAndOpenedAgainKeepsItsLayers) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  RegisterGenCADViewImport();
  for (const char* name : {"pic_programmer.cad", "video.cad", "custom_pads_test.cad"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path copy = dir / name;
    std::filesystem::copy_file(data / "gencad" / name, copy,
                               std::filesystem::copy_options::overwrite_existing);
    auto view = qsb::Quorvex::Create();
    view->Load(copy.string(), qsb::qviFileFormat::qvFFGenCAD14);
    auto board = view->CurrentCircuitBoard();
    ASSERT_TRUE(board);
    auto describe = [](qsb::CircuitBoard& b) {
      std::string text;
      for (int32_t i = 1; i <= b.Layers()->Count(); ++i) {
        auto layer = b.Layers()->Item(i);
        text += layer->Key() + "(" + std::to_string(layer->PadsCount()) + ") ";
      }
      return text;
    };
    const std::string before = describe(*board);
    const std::string saved = (dir / (std::string(name) + ".qxp")).string();
    qsb::System::Current()->Save(saved);
    qsb::System::Current()->Load(saved);
    auto& products = qsb::System::Current()->Products();
    ASSERT_EQ(products.Count(), 1);
    ASSERT_EQ(products.Item(1)->CircuitBoards().Count(), 1);
    EXPECT_EQ(describe(*products.Item(1)->CircuitBoards().Item(1)), before);
  }
  qsb::gsRegisterViewImport(nullptr);
}

}  // namespace
}  // namespace qdr::test
