#pragma once
// Fixture of the PADS reader tests: a product with one board as the import's current board, a
// reader that reads a text through the shared line reader, the entries it logged, and what the
// nets were handed (component pins, vias, paths).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/pads/pads_reader.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {

inline std::string PadsHandmadeText() {
  return platform::ReadWholeFile(std::string(QUORVEX_TEST_DATA) + "/pads/handmade.asc");
}

// Replaces every occurrence of a text (the test's copies of the hand-made file).
inline std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
  return text;
}

// A primitive's width in the product's unit: a line description's width, else the width of the
// primitive's bounds; -1 when there is no such primitive.
inline float PrimitiveWidth(qsb::Product& product, const std::string& name) {
  auto primitive = product.Primitives().Item(name);
  if (!primitive) return -1;
  const auto& lines = qsb::State().gencam.primitives3;
  const auto index = static_cast<size_t>(primitive->pfGetPrimitiveIndex());
  if (primitive->pfGetKind() == qsb::primkind::kLineDescription && index < lines.size())
    return lines[index].D1;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  primitive->psGetPrimitiveBounds(minX, minY, maxX, maxY);
  return maxX - minX;
}

// The first line of the last block the shared line reader delivers for a file, and how many
// blocks it delivers.
inline std::string LastBlockFirstLine(const std::string& path, int32_t* blocks = nullptr) {
  cFileReader lines;
  std::string first;
  int32_t count = 0;
  if (lines.OpenFile(path) == 0) return first;
  std::vector<std::string> block;
  for (; lines.GetLines(block); ++count) first = block.empty() ? std::string() : block.front();
  lines.CloseFile();
  if (blocks) *blocks = count;
  return first;
}

class PadsReaderTest : public BoardReaderTest {
 protected:
  // Reads a PADS text through the shared line reader, in blocks of about `chunk` characters.
  int16_t Read(const std::string& text, const std::string& formatWord = "PADS-POWERPCB",
               int32_t chunk = 5000) {
    const int16_t fn = OpenText("board.asc", text, chunk);
    return LoadPadsFile(fn, formatWord);
  }
  static std::vector<std::string> Entries(const std::vector<DRLogEntry>& list, int32_t count) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < count; ++i) {
      const DRLogEntry& e = list[static_cast<size_t>(i)];
      out.push_back(e.Name + "|" + e.Section + "|" + e.Line);
    }
    return out;
  }
  std::vector<std::string> Errors() const {
    return Entries(ImportContext().gErrors, ImportContext().glvErrorCount);
  }
  std::vector<std::string> Warnings() const {
    return Entries(ImportContext().gWarnings, ImportContext().glvWarningCount);
  }
  // The entries but those for sections the text does not have.
  std::vector<std::string> LineErrors() const {
    std::vector<std::string> out;
    for (const std::string& e : Errors())
      if (e.rfind("WARNING: No ", 0) != 0) out.push_back(e);
    return out;
  }
  // What a net was handed, in order: "pin R1.1", "via NAME (x,y)" (inches).
  static std::vector<std::string> NetElements(const qsb::Net& net) {
    const qsb::GenCamTables& ws = qsb::State().gencam;
    std::vector<std::string> out;
    for (int32_t i = 1; i <= net.pfRouteElementCount(); ++i) {
      const qsb::GCRouteElement e = net.pfRouteElements()[static_cast<size_t>(i)];
      if (e.Kind == 2) {
        const auto* r = ws.compPins.At(e.TableIndex);
        out.push_back("pin " + r->ComponentName + "." + r->PinName);
      } else if (e.Kind == 0) {
        const auto* r = ws.vias.At(e.TableIndex);
        const qsb::GCPoint p = ws.Point(r->PositionPoint);
        out.push_back("via " + r->PadStackRef + " (" + platform::FormatSingle(p.X) + "," +
                      platform::FormatSingle(p.Y) + ")");
      }
    }
    return out;
  }
};

}  // namespace qdr::test
