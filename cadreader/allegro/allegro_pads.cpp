// The pads table (file 2 of the set and the single file's pads section): one pad stack per
// PAD_NAME run, a pad per layer record of a known shape, a hole from the drill record and a
// layer set for a pad stack that does not reach from top to bottom. The single file's pad shapes
// section is read through.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "cadreader/allegro/allegro_frame.h"
#include "cadreader/allegro/allegro_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "platform/core/text_compare.h"

namespace qdr::allegro {

using platform::ContainsNoCase;
using platform::EqualsNoCase;

namespace {

enum PadColumn {
  kPadName,
  kLayer,
  kFixFlag,
  kViaFlag,
  kPadShape1,
  kPadShapeName,
  kPadWidth,
  kPadHeight,
  kPadXOff,
  kPadYOff,
  kPadColumns
};
const char* const kPadNames[] = {"PAD_NAME",     "LAYER",    "FIXFLAG", "VIAFLAG", "PADSHAPE1",
                                 "PADSHAPENAME", "PADWIDTH", "PADHGHT", "PADXOFF", "PADYOFF"};

// "D" and two digits: a diamond of the pads file.
bool IsDiamondName(std::string_view name) {
  return name.size() == 3 && (name[0] == 'D' || name[0] == 'd') &&
         std::isdigit(static_cast<unsigned char>(name[1])) &&
         std::isdigit(static_cast<unsigned char>(name[2]));
}

// A pad on the conductor layer of the top or bottom.
bool IsOuterCopper(const std::string& layerName) {
  auto board = CurrentBoard();
  if (!board) return false;
  auto layer = board->Layers()->Item(layerName);
  if (!layer) return EqualsNoCase(layerName, "TOP") || EqualsNoCase(layerName, "BOTTOM");
  const auto surface = layer->Surface();
  const auto type = layer->LayerType();
  const bool copper = type == qsb::qviLayerTypes::qvLTConductor || type == qsb::qviLayerTypes::qvLTPower ||
                      type == qsb::qviLayerTypes::qvLTGround;
  return copper && (surface == qsb::qviSides::qvTop || surface == qsb::qviSides::qvBottom);
}

// The smaller side of a pad (a circle's height may be left 0).
double PadSpan(std::string_view width, std::string_view height) {
  const double w = Number(width), h = Number(height);
  return h > 0 && h < w ? h : w;
}

// The pads table of one file or section.
class PadTable {
 public:
  explicit PadTable(bool singleFile) : singleFile_(singleFile), columns_(kPadNames, kPadColumns) {}
  ColumnTable& Columns() { return columns_; }

  void Row(const Fields& f) {
    const std::string_view name = columns_.Field(f, kPadName);
    if (!name.empty() && !EqualsNoCase(name, current_)) {
      current_ = std::string(name);
      // The layers of one pad stack never reach the next one's layer set.
      ClearLayers();
      qsb::PadStacks* library = ImportContext().gPadStacks;
      stack_ = library ? library->PadStack(current_) : nullptr;
    }
    const std::string shape(columns_.Field(f, kPadShape1));
    const std::string layer(columns_.Field(f, kLayer));
    if (shape.empty() || layer.empty()) return;
    if (ContainsNoCase(layer, singleFile_ ? "DRILL" : "~DRILL"))
      DrillRecord(f, shape);
    else
      PadRecord(f, shape, layer);
  }

 private:
  void ClearLayers() {
    layerList_.clear();
    setName_.clear();
    outerPadSpan_ = 0;
  }

  void PadRecord(const Fields& f, const std::string& shape, const std::string& layer) {
    const std::string width(columns_.Field(f, kPadWidth)), height(columns_.Field(f, kPadHeight));
    std::string key = gfDRAddPrimitive(shape, width, height);
    if (key.empty() && EqualsNoCase(shape, "SHAPE")) {
      const std::string xOff(columns_.Field(f, kPadXOff)), yOff(columns_.Field(f, kPadYOff));
      if (!singleFile_ && IsDiamondName(columns_.Field(f, kPadShapeName)))
        key = gfDRAddDiamond(width, height, xOff, yOff);
      else
        key = gfDRAddOffsetRect(width, height, xOff, yOff);
    }
    if (key.empty()) return;
    if (stack_) stack_->Pad(layer, key, "", "", "", "", "(0,0)");
    layerList_ += "|" + layer;
    if (IsOuterCopper(layer)) outerPadSpan_ = std::max(outerPadSpan_, PadSpan(width, height));
  }

  void DrillRecord(const Fields& f, const std::string& shape) {
    const std::string size = Number(shape) != 0 ? shape : std::string(columns_.Field(f, kPadWidth));
    if (Number(size) <= 0) {
      ClearLayers();
      return;
    }
    setName_ = std::string(columns_.Field(f, kPadName));
    if (ContainsNoCase(layerList_, "TOP") && ContainsNoCase(layerList_, "BOTTOM")) {
      layerList_.clear();
      setName_.clear();
    }
    // A hole without pads goes through every layer: it names no layer set that is never made.
    if (layerList_.empty()) setName_.clear();
    auto board = CurrentBoard();
    if (!layerList_.empty() && board) gfDRAddLayerSet(setName_, layerList_, board->Layers());
    // Plated when a pad on an outer copper layer reaches beyond the drill; the flags of the pin
    // and via stacks do not tell plated holes from others. The single file's VIAFLAG "f" marks
    // a tooling hole.
    const char* holeType = singleFile_ && EqualsNoCase(columns_.Field(f, kViaFlag), "f") ? "TOOLING"
                           : outerPadSpan_ > Number(size)                                ? "ELECTRICAL"
                                                                                         : "MECHANICAL";
    const std::string hole = "HD" + size;
    if (qsb::Primitives* primitives = ImportContext().gPrimitives) primitives->CircleDef(hole, size);
    const std::string holeDef = "HD" + current_;
    if (qsb::PadStacks* library = ImportContext().gPadStacks)
      library->HoleDef(holeDef, holeType, hole, "", "", setName_);
    if (stack_) stack_->HoleRef(holeDef, "");
    ClearLayers();
  }

  bool singleFile_;
  ColumnTable columns_;
  std::string current_;
  std::shared_ptr<qsb::PadStack> stack_;
  std::string layerList_, setName_;
  double outerPadSpan_ = 0;  // the widest outer copper pad of the layer list
};

}  // namespace

void psLoadAllegroPads(LineCursor& cursor, std::string_view header) {
  PadTable table(true);
  ReadSection(cursor, header, table.Columns(), [&](const Fields& f) { table.Row(f); });
}

void psLoadAllegroPadShapes(LineCursor& cursor, std::string_view header) {
  // Pad geometry comes from the pads section alone; only the section's job lines count.
  static const char* const kNone[] = {"SUBCLASS"};
  ColumnTable columns(kNone, 1);
  ReadSection(cursor, header, columns, [](const Fields&) {});
}

}  // namespace qdr::allegro

namespace qdr {

bool LoadAllegroPadsFile(int16_t /*fileNumber*/, const std::string& filePath) {
  using namespace allegro;
  auto reader = ImportContext().gFileReader;
  if (!reader) return false;
  PadTable table(false);
  const bool found =
      ReadTableFile(*reader, table.Columns(), {kPadName}, [&](const Fields& f) { table.Row(f); });
  if (!found) psWarnNoTable("Pad", filePath);
  return found;
}

}  // namespace qdr
