#include "app/base/layer_regions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/base/model_lookups.h"
#include "app/base/program_state.h"

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

int32_t gfCountLayerRegions(qsb::Layer* layer, std::string_view text) {
  if (!layer) return 0;
  const auto regions = layer->pfExistingRegions();
  int32_t n = 0;
  if (regions)
    for (const auto& region : *regions)
      if (region && platform::FindNoCase(region->Key(), text) != std::string_view::npos) ++n;
  return n;
}

std::shared_ptr<qsb::GCPolyGon> gfGetLayerRegion(qsb::Layer* layer, std::string_view text, int32_t n) {
  if (!layer || n < 1) return nullptr;
  const auto regions = layer->pfExistingRegions();
  if (!regions) return nullptr;
  for (const auto& region : *regions)
    if (region && platform::FindNoCase(region->Key(), text) != std::string_view::npos && --n == 0) return region;
  return nullptr;
}

std::string gfPartNamesInPolygon(qsb::CircuitBoard* board, const qsb::GCPolyGon* polygon, int32_t side) {
  if (!board || !polygon) return {};
  const auto parts = board->Parts();
  if (!parts) return {};
  std::string names;
  for (const auto& part : *parts) {
    if (!part || (side != 4 && static_cast<int32_t>(part->Side()) != side)) continue;
    if (!polygon->PointInside(part->XCenter(), part->YCenter())) continue;
    if (!names.empty()) names += ",";
    names += part->Name();
  }
  return names;
}

namespace {

constexpr std::string_view kCutDownKeyText = "Cutdown";

bool RegionIsCutDown(const qsb::GCPolyGon* region) {
  return region && platform::FindNoCase(region->Key(), kCutDownKeyText) != std::string_view::npos;
}

// The positions (from 1) of the layer's cut-down regions that pass the filter, last first so
// they can be removed in that order.
template <typename Keep>
std::vector<int32_t> CutDownPositionsLastFirst(qsb::Layer* layer, Keep keep) {
  std::vector<int32_t> positions;
  const auto regions = layer ? layer->pfExistingRegions() : nullptr;
  if (!regions) return positions;
  for (int32_t i = regions->Count(); i >= 1; --i) {
    const auto region = regions->Item(i);
    if (RegionIsCutDown(region.get()) && keep(*region)) positions.push_back(i);
  }
  return positions;
}

bool AskToDeleteCutDowns(size_t count, std::string_view noun) {
  return platform::MsgBox("About to delete " + std::to_string(count) + " " + std::string(noun) + ". Continue?",
                          platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes;
}

}  // namespace

std::weak_ptr<qsb::Layer>& gCutDownLayer() {
  static std::weak_ptr<qsb::Layer> layer;
  return layer;
}

std::shared_ptr<qsb::Layer> gfGetSelectedCutDownLayer(qsb::CircuitBoard* board, int32_t side) {
  return gfFindLayer(board, side == 1 ? "TOP" : "BOTTOM", static_cast<int32_t>(qsb::qviLayerTypes::qvLTPasteMask));
}

std::shared_ptr<qsb::GCPolyGon> gfGetCutdownRegion(qsb::CircuitBoard* board, int32_t surface, int32_t n) {
  return gfGetLayerRegion(gfGetPasteMaskLayer(board, surface).get(), kCutDownKeyText, n);
}

bool gfIsRegionSelected(const qsb::GCPolyGon* region) {
  return region && region->VertexCount() >= 1 && region->VertexSelect(1);
}

int32_t gfDeleteSelectedCutDowns(qsb::CircuitBoard* board, bool confirm) {
  std::vector<std::pair<std::shared_ptr<qsb::Layer>, std::vector<int32_t>>> doomed;
  size_t count = 0;
  for (int32_t side = 1; side <= 2; ++side) {
    auto layer = gfGetSelectedCutDownLayer(board, side);
    auto positions = CutDownPositionsLastFirst(layer.get(), [](const qsb::GCPolyGon& r) { return gfIsRegionSelected(&r); });
    count += positions.size();
    if (!positions.empty()) doomed.emplace_back(std::move(layer), std::move(positions));
  }
  // The question is asked even for none, so the user sees that nothing was selected.
  if (!board || (confirm && !AskToDeleteCutDowns(count, "Cut Downs")) || count == 0) return 0;
  for (const auto& [layer, positions] : doomed)
    for (int32_t position : positions) layer->pfExistingRegions()->Remove(position);
  Program().maskLayersOutOfDate = true;  // the bead masks are cut from these areas
  return static_cast<int32_t>(count);
}

int32_t gfDeleteCutDownsOnSide(qsb::CircuitBoard* board, int32_t surface, bool confirm) {
  const auto layer = gfGetPasteMaskLayer(board, surface);
  const auto positions = CutDownPositionsLastFirst(layer.get(), [](const qsb::GCPolyGon&) { return true; });
  if (!board || (confirm && !AskToDeleteCutDowns(positions.size(), "cutdowns")) || positions.empty()) return 0;
  for (int32_t position : positions) layer->pfExistingRegions()->Remove(position);
  // The bead masks are cut from these areas: printing them again must make them again.
  Program().maskLayersOutOfDate = true;
  return static_cast<int32_t>(positions.size());
}

int32_t gfNudgeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step) {
  float dx = 0, dy = 0;
  if (command == "NudgeLeft") dx = -step;
  else if (command == "NudgeRight") dx = step;
  else if (command == "NudgeUp") dy = step;
  else if (command == "NudgeDown") dy = -step;
  else return 0;
  const auto layer = gfGetSelectedCutDownLayer(board, side);
  int32_t moved = 0;
  for (int32_t position : CutDownPositionsLastFirst(layer.get(), [](const qsb::GCPolyGon& r) { return gfIsRegionSelected(&r); })) {
    layer->pfExistingRegions()->Item(position)->psShiftVertices(dx, dy);
    ++moved;
  }
  if (moved > 0) Program().maskLayersOutOfDate = true;  // the bead masks are cut from these areas
  return moved;
}

// Either command takes every area command (resizes and nudges alike), as the keep-outs' do.
void gsNudgeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step) {
  if (gfNudgeSelectedCutDowns(board, side, command, step) == 0) gfResizeSelectedCutDowns(board, side, command, step);
}

bool gfApplyAreaCommand(qsb::GCPolyGon& polygon, std::string_view command, float step) {
  if (command == "WidthPlus" || command == "HeightPlus" || command == "ExpandWidth" || command == "ExpandHeight")
    return polygon.Resize(step);
  if (command == "WidthMinus" || command == "HeightMinus" || command == "ContractWidth" || command == "ContractHeight")
    return polygon.Resize(-step);
  if (command == "NudgeLeft")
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

int32_t gfResizeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step) {
  static constexpr std::string_view kResizeCommands[] = {"ExpandWidth",   "WidthPlus",  "ExpandHeight",   "HeightPlus",
                                                         "ContractWidth", "WidthMinus", "ContractHeight", "HeightMinus"};
  if (std::find(std::begin(kResizeCommands), std::end(kResizeCommands), command) == std::end(kResizeCommands))
    return 0;  // compared exactly, as the keep-outs' commands
  const auto layer = gfGetSelectedCutDownLayer(board, side);
  int32_t changed = 0;
  for (int32_t position :
       CutDownPositionsLastFirst(layer.get(), [](const qsb::GCPolyGon& r) { return gfIsRegionSelected(&r); }))
    if (gfApplyAreaCommand(*layer->pfExistingRegions()->Item(position), command, step)) ++changed;
  if (changed > 0) Program().maskLayersOutOfDate = true;
  return changed;
}

void gsResizeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step) {
  gsNudgeSelectedCutDowns(board, side, command, step);
}

void gsUnselectLayerRegions(qsb::CircuitBoard* board) {
  if (!board || !board->Layers()) return;
  for (const auto& layer : *board->Layers()) {
    gsUnselectRegionVertices(layer.get());
  }
}

namespace {

// A new region of the layer keyed name & n (the first free n from 1), tagged with its thickness,
// built by `shape` and added.
template <typename Shape>
std::shared_ptr<qsb::GCPolyGon> AddKeyedLayerRegion(qsb::Layer* layer, std::string_view name, const Shape& shape) {
  if (!layer || !layer->Regions()) return nullptr;
  const auto regions = layer->Regions();
  std::string key;
  for (int32_t n = 1;; ++n) {
    key = std::string(name) + std::to_string(n);
    if (!regions->Item(key)) break;
  }
  auto region = std::make_shared<qsb::GCPolyGon>();
  shape(*region);
  region->SetKey(key);
  float thickness = layer->Thickness();
  if (layer->LayerType() == qsb::qviLayerTypes::qvLTPasteMask) {
    if (gBeadPasteThickness() == 0) gBeadPasteThickness() = kDefaultCutDownThickness;
    thickness = gBeadPasteThickness();
  } else if (layer->LayerType() == qsb::qviLayerTypes::qvLTSolderMask) {
    if (gBeadMaskThickness() == 0) gBeadMaskThickness() = kDefaultBeadMaskThickness;
    thickness = gBeadMaskThickness();
  }
  region->SetTag(platform::FormatSingle(thickness));
  regions->Add(region, key);
  return region;
}

}  // namespace

std::shared_ptr<qsb::GCPolyGon> gfAddLayerRegionRect(qsb::Layer* layer, float x1, float y1, float x2, float y2,
                                                     std::string_view name) {
  // The corners as the caller gives them (the first is where a drag started), up the first x; the
  // end line closes the outline back to the start.
  return AddKeyedLayerRegion(layer, name, [&](qsb::GCPolyGon& region) {
    region.StartAt(x1, y1);
    region.LineTo(x1, y2);
    region.LineTo(x2, y2);
    region.LineTo(x2, y1);
    region.EndLine();
  });
}

std::shared_ptr<qsb::GCPolyGon> gfAddOpenLayerRegion(qsb::Layer* layer, std::string_view name) {
  return AddKeyedLayerRegion(layer, name, [](qsb::GCPolyGon&) {});
}

float& gBeadPasteThickness() {
  static float thickness = 0;
  return thickness;
}

float& gBeadMaskThickness() {
  static float thickness = 0;
  return thickness;
}

float gfRegionThickness(const qsb::GCPolyGon& region) {
  std::string text = region.Tag();
  for (char& c : text)
    if (c == ',') c = '.';
  double value = 0;
  return platform::TryParseDouble(text, value) ? static_cast<float>(value) : 0.0f;
}

// Only a layer that has regions is touched: asking a layer for its regions would make an empty
// collection and mark a released layer loaded, and its artwork would then be saved empty.
void gsUnselectRegionVertices(qsb::Layer* layer) {
  const auto regions = layer ? layer->pfExistingRegions() : nullptr;
  if (!regions) return;
  for (const auto& region : *regions)
    for (int32_t v = 1; region && v <= region->VertexCount(); ++v) region->SetVertexSelect(v, false);
}

}  // namespace qx
