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
#include "boardlib/views/view_import.h"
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
