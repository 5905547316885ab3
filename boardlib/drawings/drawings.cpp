/*
 * Loads drawings from HPGL or DXF, transforms them with their layers and gathers their extents and
 * snap points for the owner. A transform runs on the drawing's own graphics and then on each
 * layer, after which the extents are marked stale or recomputed; MinX and its siblings and
 * psExtendExtents refresh stale ones on demand. Drawings holds the drawings by key, passes on its
 * owners and forwards the searches. Owners are plain pointers, so Remove and ClearOwner must clear
 * them on drawings that others may still hold.
 */
#include "boardlib/drawings/drawings.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "boardlib/drawings/dxf_reader.h"
#include "boardlib/drawings/hpgl_reader.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/system.h"

namespace qsb {

namespace {

// Caps the pen table at 1000 entries, so a large index cannot make it grow without bound.
constexpr int32_t kLastPen = 999;

// Runs one step; a failure ends it and the caller goes on with the next.
template <typename F>
void Step(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

// An empty text collection for a new load, shown as the one it replaces was.
std::shared_ptr<TextObjects> FreshTexts(const TextObjects* replaced) {
  auto texts = std::make_shared<TextObjects>();
  if (replaced) texts->SetVisible(replaced->Visible());
  return texts;
}

}  // namespace

// ---------------------------------------------------------------- drawing

int32_t Drawing::Pens(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= pens_.size()) return 0;
  return pens_[static_cast<size_t>(index)];
}

void Drawing::SetPens(int32_t index, int32_t color) {
  if (index < 0 || index > kLastPen) return;
  // The gap is filled with 0: on a new table of one entry, SetPens(5, c) makes six entries, with 1
  // to 4 at 0.
  if (static_cast<size_t>(index) >= pens_.size()) pens_.resize(static_cast<size_t>(index) + 1, 0);
  pens_[static_cast<size_t>(index)] = color;
}

DrawingLayers& Drawing::Layers() {
  // Calling this makes pfHasLayers() true, so the methods below test layers_ instead and create
  // nothing.
  if (!layers_) layers_ = std::make_shared<DrawingLayers>();
  return *layers_;
}

void Drawing::SetVisible(bool v) {
  visible_ = v;
  // The drawing buttons follow, and the views paint the owner board afresh.
  gsAnnounceModelChange(ModelChange::Drawings, ownerBoard_);
  gsAnnounceModelChange(ModelChange::Drawing, ownerBoard_);
}

int32_t Drawing::Color(qviSetColor setColor) const {
  return setColor == qviSetColor::qvSCPrinterGreyScale ? gfColorGreyLevel(color_) : color_;
}

// Both formats are read into separate objects before the stored graphics are replaced. Any other
// format skips both branches but still marks the drawing loaded and visible.
void Drawing::Load(const std::string& fileName, qviLoadLayerFormat format) {
  if (format == qviLoadLayerFormat::qvLLFHPGL) {
    gsCheckLocaleDecimal();
    // Read aside first: a file that cannot be read changes nothing.
    LineArray lines;
    auto texts = FreshTexts(g_.texts.get());
    // The reader keeps its shapes in a board's tables: a scratch board holding the drawing's
    // tables lends them, so the shapes land in the drawing's own (boardless drawings load too).
    auto scratch = std::make_shared<CircuitBoard>();
    // The tables are copied in, not moved, so the drawing still has its own if the reader throws;
    // the results are moved back only after it returns.
    scratch->pfShapeTables() = g_.tables;
    gsLoadHPGL(fileName, lines, *scratch, *texts, pens_, [this](float p) { psRaiseLoadProgress(p); });
    g_.tables = std::move(scratch->pfShapeTables());
    g_.texts = texts;
    g_.lines = std::move(lines);
    // The next record goes right after the last one read.
    g_.nextIndex = static_cast<int32_t>(g_.lines.size());
    // An HPGL file fills no layer: the layers of an earlier DXF file go with the rest of it.
    if (layers_) layers_->Clear();
  } else if (format == qviLoadLayerFormat::qvLLFDXF) {
    DXFWorkTables tables;
    // Parsing comes before any clearing, so an exception here leaves the graphics and layers of
    // the earlier file in place.
    gsReadDXF(fileName, tables);
    // The file read replaces what an earlier file left, on the layers and in the texts too; the
    // layers keep their settings, and those the new file does not fill are dropped.
    g_.ResetLines();
    g_.texts = FreshTexts(g_.texts.get());
    // Keeps the layers that existed before this load, as only these may be dropped afterwards.
    // Looping over this list also lets layers_ shrink during the removal.
    std::vector<std::shared_ptr<DrawingLayer>> earlier;
    if (layers_)
      for (const auto& layer : *layers_) {
        layer->psClearGraphics();
        earlier.push_back(layer);
      }
    // A failure while building keeps what was built so far, and the empty layers are still
    // removed.
    Step([&] { psBuildDXFDrawing(tables); });
    for (const auto& layer : earlier)
      if (layer->pfIsEmpty()) layers_->Remove(std::string_view(layer->Key()));
  }
  // Must be set before psUpdateExtents, which does nothing for a drawing that is not loaded.
  loaded_ = true;
  visible_ = true;
  psUpdateExtents();
  // Only the width decides: 8500 becomes 8.5, while exactly 1000 stays. A drawing without graphics
  // has inverted extents, so its width is negative and it is not scaled.
  if (static_cast<float>(maxX_ - minX_) > 1000.0f) Resize(0.001f);
}

void Drawing::Move(float deltaX, float deltaY) {
  g_.Move(deltaX, deltaY);
  if (layers_)
    for (const auto& layer : *layers_) layer->psMoveLayer(deltaX, deltaY);
  // The extents are not recomputed here, so a series of transforms costs one recomputation, at the
  // next query.
  extentsStale_ = true;
}

void Drawing::psSwapDrawingXY() {
  minX_ = minY_ = kExtentStartMin;
  maxX_ = maxY_ = kExtentStartMax;
  g_.SwapXY(minX_, minY_, maxX_, maxY_);
  if (layers_)
    for (const auto& layer : *layers_) layer->psSwapLayerXY();
  // The bounds just returned cover the drawing's own records without its layers, so they must be
  // recomputed before use.
  extentsStale_ = true;
}

void Drawing::psMirrorDrawingLeftToRight() {
  minX_ = kExtentStartMin;
  maxX_ = kExtentStartMax;
  g_.MirrorLeftToRight(minX_, maxX_);
  if (layers_)
    for (const auto& layer : *layers_) layer->psMirrorLayerLeftToRight();
  extentsStale_ = true;
}

void Drawing::psMirrorDrawingTopToBottom() {
  minY_ = kExtentStartMin;
  maxY_ = kExtentStartMax;
  g_.MirrorTopToBottom(minY_, maxY_);
  if (layers_)
    for (const auto& layer : *layers_) layer->psMirrorLayerTopToBottom();
  extentsStale_ = true;
}

// Each quarter turn is a swap followed by one mirror. Counter-clockwise takes (2, 1) to (1, 2) and
// then (-1, 2); clockwise takes it to (1, 2) and then (1, -2). Other directions change nothing.
void Drawing::Rotate(qviRotateDirection direction) {
  if (direction == qviRotateDirection::qvDCCLKW) {
    psSwapDrawingXY();
    psMirrorDrawingLeftToRight();
  } else if (direction == qviRotateDirection::qvDCLKW) {
    psSwapDrawingXY();
    psMirrorDrawingTopToBottom();
  }
}

void Drawing::Mirror(qviMirror mirror) {
  if (mirror == qviMirror::qvMLeftToRight)
    psMirrorDrawingLeftToRight();
  else if (mirror == qviMirror::qvMTopToBottom)
    psMirrorDrawingTopToBottom();
  extentsStale_ = true;
}

void Drawing::Resize(float scaleFactor) {
  // Written as a negated test so that a NaN factor is refused along with zero and negative ones.
  if (!(scaleFactor > 0)) return;
  // Each part is scaled in its own step, so a failure in one layer does not keep the others from
  // being scaled.
  Step([&] { g_.Resize(scaleFactor); });
  if (layers_)
    for (const auto& layer : *layers_) Step([&] { layer->psResizeLayer(scaleFactor); });
  // Recomputed at once rather than marked stale, so psGetExtents gives the scaled values straight
  // away.
  Step([&] { psUpdateExtents(); });
  if (System* system = System::Current()) Step([&] { system->psSetExtentsChanged(true); });
}

void Drawing::psUpdateExtents() {
  // An unloaded drawing keeps its stored extents and its stale flag.
  if (!loaded_) return;
  minX_ = minY_ = kExtentStartMin;
  maxX_ = maxY_ = kExtentStartMax;
  g_.WidenExtents(minX_, minY_, maxX_, maxY_);
  // Every layer is counted, hidden ones too, and each refreshes its own extents on the way. If
  // nothing widens the bounds they stay inverted, which psExtendExtents tests for.
  if (layers_)
    for (const auto& layer : *layers_) layer->psExtendLayerExtents(minX_, minY_, maxX_, maxY_);
  extentsStale_ = false;
}

float Drawing::MinX() {
  if (extentsStale_) psUpdateExtents();
  return minX_;
}
float Drawing::MinY() {
  if (extentsStale_) psUpdateExtents();
  return minY_;
}
float Drawing::MaxX() {
  if (extentsStale_) psUpdateExtents();
  return maxX_;
}
float Drawing::MaxY() {
  if (extentsStale_) psUpdateExtents();
  return maxY_;
}

// Being const, this does not refresh: after Move it gives the old bounds until one of the four
// getters or psExtendExtents has run.
void Drawing::psGetExtents(float& minX, float& minY, float& maxX, float& maxY) const {
  minX = minX_;
  minY = minY_;
  maxX = maxX_;
  maxY = maxY_;
}

void Drawing::psExtendExtents(float& minX, float& minY, float& maxX, float& maxY) {
  if (extentsStale_) psUpdateExtents();
  // Inverted bounds mean there are no graphics; merging them would spoil the caller's extents with
  // the start values.
  if (!loaded_ || maxX_ < minX_ || maxY_ < minY_) return;
  minX = std::min(minX, minX_);
  minY = std::min(minY, minY_);
  maxX = std::max(maxX, maxX_);
  maxY = std::max(maxY, maxY_);
}

bool Drawing::pfFindDrawingSnapPoint(float& X, float& Y) const {
  // The drawing's own Visible flag is not tested here; Drawings::pfFindSnapPoint does that before
  // calling.
  if (g_.FindPoint(X, Y)) return true;
  if (layers_)
    for (const auto& layer : *layers_)
      if (layer && layer->Visible() && layer->pfFindLayerSnapPoint(X, Y)) return true;
  return false;
}

// The records and shape tables stay, so whoever still holds the drawing keeps its lines but no
// pointer to an owner.
void Drawing::psRelease() {
  ownerBoard_ = nullptr;
  ownerProduct_ = nullptr;
  g_.texts.reset();
  layers_.reset();
}

void Drawing::psShareShapeTable(const std::vector<Primitive1Entry>& primitives1) {
  if (g_.tables.Primitives1.size() <= 1) {
    g_.tables.Primitives1 = primitives1;
    // The flag speaks for the drawing's own table alone; layers decide for themselves below,
    // whether or not this one was copied.
    shared_ = true;
  }
  if (layers_)
    for (const auto& layer : *layers_) layer->psShareLayerShapeTable(primitives1);
}

void psShareDrawingPrimitives(Drawing& drawing, const std::vector<Primitive1Entry>& primitives1) {
  drawing.psShareShapeTable(primitives1);
}

// ---------------------------------------------------------------- collection

std::shared_ptr<Drawing> Drawings::Add(const std::string& /*key*/, const std::string& sKey) {
  // Found or made, the views of the owner board are asked to draw afresh.
  if (!sKey.empty())
    if (auto existing = items_.Item(sKey)) {
      gsAnnounceModelChange(ModelChange::Drawing, ownerBoard_);
      return existing;
    }
  // The first parameter is ignored; sKey alone serves both as the collection key and as the
  // drawing's Key.
  auto drawing = std::make_shared<Drawing>();
  drawing->psSetKey(sKey);
  drawing->psSetOwnerBoard(ownerBoard_);
  drawing->psSetOwnerProduct(ownerProduct_);
  items_.Add(drawing, sKey);
  gsAnnounceModelChange(ModelChange::Drawing, ownerBoard_);
  return drawing;
}

std::string Drawings::AddExisting(std::shared_ptr<Drawing> drawing) {
  if (!drawing) return {};
  const std::string& key = drawing->Key();
  if (key.empty()) {
    items_.Add(std::move(drawing));
    return {};
  }
  std::string used = key;
  // With "TOP" and "TOP1" taken, the loop tries "TOP", then "TOP1", and stops at "TOP2". The
  // result is a separate string, so the drawing's Key stays "TOP".
  for (int32_t n = 1; items_.Contains(used); ++n) used = key + std::to_string(n);
  items_.Add(std::move(drawing), used);
  return used;
}

void Drawings::Remove(int32_t position) {
  if (auto drawing = items_.Item(position)) {
    // Released before removal, as others may share the drawing and it would otherwise keep
    // pointing at its former owner.
    drawing->psRelease();
    items_.Remove(position);
  }
}

void Drawings::Remove(std::string_view key) {
  // The local pointer keeps the drawing alive through the removal, so a key that views the
  // drawing's own Key stays valid.
  if (auto drawing = items_.Item(key)) {
    drawing->psRelease();
    items_.Remove(key);
  }
}

void Drawings::ClearOwner() {
  ownerBoard_ = nullptr;
  ownerProduct_ = nullptr;
  for (const auto& drawing : items_) {
    // Unlike psRelease, this clears just the owners; the drawings keep their texts and layers.
    drawing->psSetOwnerBoard(nullptr);
    drawing->psSetOwnerProduct(nullptr);
  }
}

void Drawings::psExtendExtents(float& minX, float& minY, float& maxX, float& maxY) {
  // Hidden drawings widen the bounds too, as visibility is not tested on this path.
  for (const auto& drawing : items_) drawing->psExtendExtents(minX, minY, maxX, maxY);
}

bool Drawings::pfFindSnapPoint(float& X, float& Y) const {
  // The first drawing with a hit wins, even if a later one has a nearer point.
  for (const auto& drawing : items_)
    if (drawing && drawing->Visible() && drawing->pfFindDrawingSnapPoint(X, Y)) return true;
  return false;
}

}  // namespace qsb
