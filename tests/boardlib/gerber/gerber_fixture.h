#pragma once
// A board with one layer and a scratch folder, for reading and writing Gerber files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "boardlib/geometry/shape_tables.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb::test {

// A record of a layer as the tests compare it: pen, point, and for selects the shape's table.
struct LayerRec {
  int32_t Pen;
  float X, Y;
};

class GerberFixture : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    folder_.emplace(quorvex::test::TempFolderLabel(
        std::string("qx_gerber_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    dir = folder_->Path();
    Fresh();
  }
  // A new board with one top trace layer.
  void Fresh() {
    owned = std::make_unique<CircuitBoard>();
    layer = B().Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  }
  CircuitBoard& B() const { return *owned; }
  void TearDown() override {
    folder_.reset();
    LibraryTest::TearDown();
  }

  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Loads text into the layer through a fresh Gerber object; the error number.
  int16_t LoadText(const std::string& text, bool autoFlash = true) {
    gerber = std::make_unique<Gerber>(layer.get(), owned.get());
    gerber->SetAutoFlashMacros(autoFlash);
    return gerber->Load(Write("in.gbr", text));
  }

  // The records after the reset record, up to the layer's next free index.
  static std::vector<LayerRec> Records(const Layer& l) {
    std::vector<LayerRec> out;
    for (int32_t i = 1; i < l.NextRecordIndex() && i < static_cast<int32_t>(l.Lines().size()); ++i) {
      const LineRecord& r = l.Lines()[static_cast<size_t>(i)];
      out.push_back({r.Pen, r.X, r.Y});
    }
    return out;
  }
  std::vector<LayerRec> Records() const { return Records(*layer); }

  const Primitive1Entry& P1(int32_t code) const {
    return B().pfShapeTables().Primitives1.at(static_cast<size_t>(code - shapecode::kPrimitives1));
  }

  std::filesystem::path dir;
  std::optional<quorvex::test::TempFolder> folder_;
  std::unique_ptr<CircuitBoard> owned;
  std::shared_ptr<Layer> layer;
  std::unique_ptr<Gerber> gerber;
};

// The first line of a saved Gerber text, comments aside, that holds "Inf", "NaN" or a number with
// an exponent, which no reader of the format takes; empty when there is none.
inline std::string NonFixedGerberLine(const std::string& text) {
  static const std::regex exponent("[0-9.][eE][-+]?[0-9]");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("G04", 0) == 0) continue;
    if (line.find("Inf") != std::string::npos || line.find("NaN") != std::string::npos ||
        std::regex_search(line, exponent))
      return line;
  }
  return {};
}

inline void ExpectRecords(const std::vector<LayerRec>& got, const std::vector<LayerRec>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Pen, want[i].Pen) << "record " << i;
    if (want[i].Pen >= shapecode::kPrimitives1 && want[i].Pen < 268435456) continue;
    EXPECT_NEAR(got[i].X, want[i].X, 1e-6) << "record " << i;
    EXPECT_NEAR(got[i].Y, want[i].Y, 1e-6) << "record " << i;
  }
}

}  // namespace qsb::test
