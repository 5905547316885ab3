// Integra layers from "layer_parameter", layer references, layer sets, and the board outline.
#include <cmath>
#include <map>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product_header.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/integra/integra_frame.h"
#include "platform/core/conversions.h"

namespace qdr::integra {

namespace {

struct LayerRow {
  std::string name, kind, id, order;
  // Kind "track" and id "1" give "track1", the key under which the board stores the layer and
  // layer sets look it up.
  std::string Key() const { return kind + id; }
};

qsb::CircuitBoard* Board() { return ImportContext().gCircuitBoard.get(); }

// Adds the layer unless the board has one of that key.
void AddLayer(const LayerRow& row, qsb::qviLayerTypes type, const std::string& stack, const std::string& tag,
              bool setTag) {
  qsb::CircuitBoard* board = Board();
  if (!board) return;
  try {
    auto layers = board->Layers();
    std::string key = row.Key();
    if (!key.empty() && layers->Item(key)) return;
    auto layer = layers->Add(row.name, type, stack, &key);
    // Only trace layers get a tag; it holds the stack position that Position and psAddLayerSets
    // read back.
    if (layer && setTag) layer->SetTag(tag);
  } catch (...) {
    // A layer the model refuses is left out; the next row goes on.
  }
}

// Each of the two outer layers of a group swaps with the other.
void SetSwaps(const std::string& topKey, const std::string& bottomKey) {
  qsb::CircuitBoard* board = Board();
  if (!board) return;
  auto layers = board->Layers();
  if (!topKey.empty())
    if (auto l = layers->Item(topKey)) l->SetLayerSwap(bottomKey);
  if (!bottomKey.empty())
    if (auto l = layers->Item(bottomKey)) l->SetLayerSwap(topKey);
}

// The keyword "layer" occurs twice: the outer one opens this row, and the one inside its body
// holds the kind and id. A row is added even when some of its lines are missing.
void ParseLayerDef(Cursor& c, std::vector<LayerRow>& rows) {
  Section s(c);
  LayerRow row;
  while (!s.Done()) {
    if (!s.Inside()) continue;
    if (s.first == "layer")
      psParseLayerTypeID(c, row.id, row.kind);
    else if (s.first == "name")
      row.name = pfGetBracketedValue(s.words);
    else if (s.first == "layer_order")
      row.order = pfGetBracketedValue(s.words);
  }
  rows.push_back(row);
}

// Sorts the rows by kind, then adds trace layers from the top down, the paste and mask layers, and
// the rest as graphics. The pointers refer into `rows`, which must stay unchanged until the end.
void MakeLayers(const std::vector<LayerRow>& rows) {
  // Trace rows by stack position. Positions come from the file, so they are kept in a map: a huge
  // layer order makes one entry, not a table of that size.
  std::map<int64_t, LayerRow> trace;
  // Slot 0 takes id "0", the bottom side, and slot 1 takes other ids, the top side; a later row
  // for the same slot replaces the earlier one.
  const LayerRow* paste[2] = {nullptr, nullptr};
  const LayerRow* mask[2] = {nullptr, nullptr};
  std::vector<const LayerRow*> others;
  for (const LayerRow& r : rows) {
    if (r.kind == "track" || r.kind == "supply") {
      double v = 0;
      if (!platform::TryParseDouble(r.order, v) || !std::isfinite(v)) continue;
      const double pos = platform::RoundHalfEven(v);
      // Up to this limit a double holds whole numbers exactly, so the cast below is exact. Rows
      // with a negative or non-numeric order are left out.
      if (pos < 0 || pos > 9.0e15) continue;
      // Of two rows with the same position, the later one is kept.
      trace[static_cast<int64_t>(pos)] = r;
    } else if (r.kind == "solderpast") {
      paste[r.id == "0" ? 0 : 1] = &r;
    } else if (r.kind == "soldermask") {
      mask[r.id == "0" ? 0 : 1] = &r;
    } else {
      others.push_back(&r);
    }
  }
  std::string topKey, bottomKey;
  if (!trace.empty()) {
    const int64_t highest = trace.rbegin()->first;
    // Orders 0, 1 and 5 become TOP, INNER and BOTTOM, so gaps do no harm. Zero is tested first,
    // which makes a single layer at 0 the top; without a row at 0, no layer is marked TOP.
    for (const auto& [pos, row] : trace) {
      std::string stack = "INNER";
      if (pos == 0) {
        stack = "TOP";
        topKey = row.Key();
      } else if (pos == highest) {
        stack = "BOTTOM";
        bottomKey = row.Key();
      }
      AddLayer(row, qsb::qviLayerTypes::qvLTTrace, stack, platform::FormatInt(pos), true);
    }
  }
  SetSwaps(topKey, bottomKey);
  for (const LayerRow* const* group : {paste, mask}) {
    // Comparing the array addresses tells which of the two groups this round handles.
    const auto type = group == paste ? qsb::qviLayerTypes::qvLTPasteMask : qsb::qviLayerTypes::qvLTSolderMask;
    // The keys still hold the previous group's layers; a group with one side only would otherwise
    // swap with a layer of another group.
    topKey.clear();
    bottomKey.clear();
    if (group[0]) {
      AddLayer(*group[0], type, "BOTTOM", {}, false);
      bottomKey = group[0]->Key();
    }
    if (group[1]) {
      AddLayer(*group[1], type, "TOP", {}, false);
      topKey = group[1]->Key();
    }
    SetSwaps(topKey, bottomKey);
  }
  for (const LayerRow* r : others) AddLayer(*r, qsb::qviLayerTypes::qvLTGRAPHIC, "TOP", {}, false);
}

// The stack position of a layer named in a layer set: its numeric tag, else 1000 on the bottom
// and 0 on the top; a layer with neither (or not on the board) counts as the top.
int64_t Position(const std::string& key) {
  qsb::CircuitBoard* board = Board();
  if (!board) return 0;
  auto layer = board->Layers()->Item(key);
  if (!layer) return 0;
  double v = 0;
  if (platform::TryParseDouble(layer->Tag(), v) && v == std::floor(v)) return static_cast<int64_t>(v);
  // 1000 is also the upper end that psAddLayerSets uses for "ALL".
  return layer->Surface() == qsb::qviSides::qvBottom ? 1000 : 0;
}

}  // namespace

// For "track {1}" directly inside the body, kind becomes "track" and id "1". Deeper lines are
// ignored, the last matching line wins, and both outputs stay as they were when none matches.
void psParseLayerTypeID(Cursor& c, std::string& id, std::string& kind) {
  Section s(c);
  while (!s.Done()) {
    if (s.level == 1 && !s.first.empty() && !IsLoneBrace(s.first)) {
      kind = s.first;
      id = pfGetBracketedValue(s.words);
    }
  }
}

void psParseLayerParameters(Cursor& c) {
  Section s(c);
  std::vector<LayerRow> rows;
  while (!s.Done())
    if (s.first == "layer") ParseLayerDef(c, rows);
  // Layers are made only once all rows are read, because the bottom layer is the one with the
  // highest position.
  MakeLayers(rows);
}

// Turns each set name into the trace, power and ground layers between its two ends. For
// "track0|track2" with layers at 0, 1 and 2, the range is 0 to 2 and takes in all three.
void psAddLayerSets() {
  qsb::CircuitBoard* board = Board();
  if (!board) return;
  auto layers = board->Layers();
  for (const std::string& name : State().layerSets) {
    if (name.empty()) continue;
    int64_t low = 0, high = 1000;
    if (name != "ALL") {
      const size_t bar = name.find('|');
      // Without a bar this is the whole name, and the range shrinks to that one layer's position.
      const int64_t a = Position(name.substr(0, bar));
      const int64_t b = bar == std::string::npos ? a : Position(name.substr(bar + 1));
      // The file may name the lower layer first, so the ends are put in order.
      low = std::min(a, b);
      high = std::max(a, b);
    }
    std::string members;
    for (int32_t i = 1; i <= layers->Count(); ++i) {
      auto layer = layers->Item(i);
      if (!layer) continue;
      const auto type = layer->LayerType();
      if (type != qsb::qviLayerTypes::qvLTTrace && type != qsb::qviLayerTypes::qvLTPower &&
          type != qsb::qviLayerTypes::qvLTGround)
        continue;
      double v = 0;
      // A layer without a whole-number tag has no known position and joins no set.
      if (!platform::TryParseDouble(layer->Tag(), v) || v != std::floor(v)) continue;
      if (v >= static_cast<double>(low) && v <= static_cast<double>(high))
        members = pfFormatPipeDelimitedString(members, layer->Key());
    }
    try {
      gfDRAddLayerSet(name, members, layers);
    } catch (...) {
      // A set the model refuses is left out.
    }
  }
}

// ---- Board outline ----

namespace {

// Each "coor" line ends a segment that began at the previous one. For A, B, an arc line, then C,
// the first point draws nothing, A to B is a line and B to C an arc.
void ParseBorderOutline(Cursor& c) {
  DRImportContext& ctx = ImportContext();
  qsb::CircuitBoard* board = Board();
  const float factor = ctx.gHeader ? ctx.gHeader->ConversionFactor() : 1.0f;
  // A factor of zero is replaced by 1 to avoid dividing by it; with a factor of 1 the width is
  // 0.01.
  const std::string width = platform::FormatSingle(0.01f / (factor != 0 ? factor : 1.0f));
  const std::string lineDesc = gfDRAddPrimitive("LINEDESC", width, "");
  std::shared_ptr<qsb::GCPolyGon> polygon;
  if (board)
    if (auto shape = board->Outline("", "OUTLINE", "")) polygon = shape->PolyGon(lineDesc, "", "");
  Section s(c);
  // "from" is the previous point, while "last" is the end of the last segment drawn and stays
  // empty until there is one.
  std::string fromX, fromY, lastX, lastY, arcDir, arcX, arcY;
  bool arc = false;
  while (!s.Done()) {
    if (!s.Inside()) continue;
    if (s.first == "arc_ccw" || s.first == "arc_cw") {
      // Nothing is drawn yet: the arc's end point comes with the next "coor" line, which also
      // clears the flag, so an arc line affects one segment.
      arc = true;
      arcDir = s.first == "arc_cw" ? "CLKW" : "CCLKW";
      psGetCoor(s.words, arcX, arcY);
    } else if (s.first == "coor") {
      std::string x, y;
      psGetCoor(s.words, x, y);
      if (polygon) {
        if (arc) {
          gsDRAddPDCircArcTo(*polygon, lastX, lastY, fromX, fromY, arcX, arcY, x, y, arcDir);
          lastX = x, lastY = y;
        } else if (!fromX.empty() && !fromY.empty()) {
          gsDRAddPDLineTo(*polygon, lastX, lastY, fromX, fromY, x, y);
          lastX = x, lastY = y;
        }
      }
      fromX = x, fromY = y;
      arc = false;
    }
  }
  if (polygon) polygon->EndLine();
}

void ParseBoardOutline(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.Inside() && s.first == "border_outline") ParseBorderOutline(c);
}

}  // namespace

void psParseBoardDefinition(Cursor& c) {
  Section s(c);
  while (!s.Done())
    if (s.Inside() && s.first == "board_outline") ParseBoardOutline(c);
}

}  // namespace qdr::integra
