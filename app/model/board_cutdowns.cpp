#include "app/model/board_cutdowns.h"

#include <vector>

#include "app/base/program_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kCutDownPasteMaskType = 6;

bool CutDownSelected(const qsb::GCPolyGon& region) {
  return region.VertexCount() >= 1 && region.VertexSelect(1);
}

// Where the last n-th look-up stopped, so that the next n carries on from there.
struct CutDownCursor {
  const qsb::Layer* layer = nullptr;
  int32_t regionCount = 0;
  int32_t n = 0;
  int32_t position = 0;
  const qsb::GCPolyGon* region = nullptr;
};

CutDownCursor& LastCutDownCursor() {
  static CutDownCursor cursor;
  return cursor;
}

// The cut-downs of the layer (selected ones only when asked), in collection order.
std::vector<std::shared_ptr<qsb::GCPolyGon>> LayerCutDowns(qsb::Layer* layer, bool selectedOnly) {
  std::vector<std::shared_ptr<qsb::GCPolyGon>> out;
  if (!layer || !layer->Regions()) return out;
  for (const auto& region : *layer->Regions())
    if (region && gfIsCutDownKey(region->Key()) && (!selectedOnly || CutDownSelected(*region)))
      out.push_back(region);
  return out;
}

int32_t RemoveLayerCutDowns(qsb::Layer* layer, bool selectedOnly) {
  int32_t removed = 0;
  for (const auto& region : LayerCutDowns(layer, selectedOnly))
    if (layer->Regions()->Remove(region->Key())) {
      ++removed;
      Program().maskLayersOutOfDate = true;
    }
  return removed;
}

bool ConfirmCutDownDeletion(int32_t count, const char* kind) {
  return platform::MsgBox("About to delete " + std::to_string(count) + kind, platform::MsgBoxStyle::YesNo) ==
         platform::MsgBoxResult::Yes;
}

}  // namespace

std::shared_ptr<qsb::Layer> gfGetCutDownLayer(qsb::CircuitBoard* board, int32_t side) {
  if (!board || !board->Layers()) return nullptr;
  for (const auto& layer : *board->Layers())
    if (layer && static_cast<int32_t>(layer->LayerType()) == kCutDownPasteMaskType &&
        static_cast<int32_t>(layer->Surface()) == side)
      return layer;
  if (side != 1 && side != 2) return nullptr;
  const char* word = side == 1 ? "TOP" : "BOTTOM";
  for (const auto& layer : *board->Layers())
    if (layer && static_cast<int32_t>(layer->LayerType()) == kCutDownPasteMaskType &&
        platform::ContainsNoCase(layer->StackOrder(), word))
      return layer;
  return nullptr;
}

bool gfIsCutDownKey(std::string_view key) { return platform::ContainsNoCase(key, "Cutdown"); }

std::shared_ptr<qsb::GCPolyGon> gfGetRegionAtXY(qsb::Layer* layer, float x, float y, std::string_view key) {
  if (!layer || !layer->Regions()) return nullptr;
  for (const auto& region : *layer->Regions())
    if (region && platform::ContainsNoCase(region->Key(), key) && region->PointInside(x, y, 0)) return region;
  return nullptr;
}

int32_t gfCountCutDowns(qsb::CircuitBoard* board, int32_t surface) {
  return static_cast<int32_t>(LayerCutDowns(gfGetCutDownLayer(board, surface).get(), false).size());
}

int32_t gfCountSelectedCutDowns(qsb::CircuitBoard* board, int32_t side) {
  if (!board || side < 1 || side > 4) return 0;
  int32_t count = 0;
  if (side != 2) count += static_cast<int32_t>(LayerCutDowns(gfGetCutDownLayer(board, 1).get(), true).size());
  if (side != 1) count += static_cast<int32_t>(LayerCutDowns(gfGetCutDownLayer(board, 2).get(), true).size());
  return count;
}

std::shared_ptr<qsb::GCPolyGon> gfGetCutdownRegion(qsb::CircuitBoard* board, int32_t surface, int32_t n) {
  auto layer = gfGetCutDownLayer(board, surface);
  if (!layer || !layer->Regions() || n < 1) return nullptr;
  auto& regions = *layer->Regions();
  CutDownCursor& cursor = LastCutDownCursor();
  int32_t found = 0;
  int32_t position = 1;
  // Carry on from the last answer while the layer is the one it was given from, unchanged at
  // and before that answer.
  if (cursor.layer == layer.get() && cursor.regionCount == regions.Count() && cursor.n >= 1 && cursor.n < n &&
      regions.Item(cursor.position).get() == cursor.region) {
    found = cursor.n;
    position = cursor.position + 1;
  }
  for (; position <= regions.Count(); ++position) {
    auto region = regions.Item(position);
    if (!region || !gfIsCutDownKey(region->Key())) continue;
    if (++found == n) {
      cursor = {layer.get(), regions.Count(), n, position, region.get()};
      return region;
    }
  }
  return nullptr;
}

int32_t gfDeleteSelectedCutDowns(qsb::CircuitBoard* board, bool confirm) {
  if (!board) return 0;
  const int32_t count = gfCountSelectedCutDowns(board, 4);
  if (confirm && !ConfirmCutDownDeletion(count, " Cut Downs. Continue?")) return 0;
  int32_t removed = RemoveLayerCutDowns(gfGetCutDownLayer(board, 1).get(), true);
  auto bottom = gfGetCutDownLayer(board, 2);
  if (bottom != gfGetCutDownLayer(board, 1)) removed += RemoveLayerCutDowns(bottom.get(), true);
  return removed;
}

int32_t gfDeleteCutDownsOnSide(qsb::CircuitBoard* board, int32_t surface, bool confirm) {
  if (!board) return 0;
  const int32_t count = gfCountCutDowns(board, surface);
  if (confirm && !ConfirmCutDownDeletion(count, " cutdowns. Continue?")) return 0;
  return RemoveLayerCutDowns(gfGetCutDownLayer(board, surface).get(), false);
}

bool gfApplyAreaCommand(qsb::GCPolyGon& polygon, std::string_view command, float step) {
  if (command == "WidthPlus" || command == "HeightPlus" || command == "ExpandWidth" || command == "ExpandHeight")
    polygon.Resize(step);
  else if (command == "WidthMinus" || command == "HeightMinus" || command == "ContractWidth" ||
           command == "ContractHeight")
    polygon.Resize(-step);
  else if (command == "NudgeLeft")
    polygon.Move(-step, 0);
  else if (command == "NudgeRight")
    polygon.Move(step, 0);
  else if (command == "NudgeUp")
    polygon.Move(0, step);
  else if (command == "NudgeDown")
    polygon.Move(0, -step);
  else
    return false;
  return true;
}

void gsResizeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step) {
  for (const auto& region : LayerCutDowns(gfGetCutDownLayer(board, side).get(), true))
    gfApplyAreaCommand(*region, command, step);
}

void gsNudgeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step) {
  gsResizeSelectedCutDowns(board, side, command, step);
}

void gsUnselectLayerRegions(qsb::CircuitBoard* board) {
  if (!board || !board->Layers()) return;
  for (const auto& layer : *board->Layers()) {
    if (!layer || !layer->Regions()) continue;
    for (const auto& region : *layer->Regions())
      if (region)
        for (int32_t v = 1; v <= region->VertexCount(); ++v) region->SetVertexSelect(v, false);
  }
}

}  // namespace qx
