#include "boardlib/layers/layer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/layers/pad_label_words.h"
#include "boardlib/layers/pad_tail_order.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/parts_draw_helpers.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/util/name_tables.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {
constexpr float kNoMin = 1000000.0f;
constexpr float kNoMax = -1000000.0f;

bool IsWholeNumberText(const std::string& text, int32_t& n) { return platform::TryParseInt32(text, n); }

std::string RemoveExact(const std::string& text, std::string_view what) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, what.size(), what) == 0)
      i += what.size();
    else
      out += text[i++];
  }
  return out;
}

// The shorts list's empty slot: a record whose first point is at the origin.
bool IsEmptyShortSlot(const ShortRecord& r) { return r.X1 == 0.0f && r.Y1 == 0.0f; }

// Mirrors every short's points: x becomes sum - x (leftToRight) or y becomes sum - y.
void MirrorShorts(std::vector<ShortRecord>& shorts, float sum, bool leftToRight) {
  for (ShortRecord& r : shorts) {
    if (IsEmptyShortSlot(r)) continue;
    if (leftToRight) {
      r.X1 = sum - r.X1;
      r.X2 = sum - r.X2;
    } else {
      r.Y1 = sum - r.Y1;
      r.Y2 = sum - r.Y2;
    }
  }
}

// A new layer's pad fill: the view colour table's "Pads" screen colour, as the user last set it
// (the colour its string gives while the table is not filled).
int32_t NewLayerPadFill() {
  const auto& table = RenderingState().highlightColors;
  return kViewPads < table.size() ? table[kViewPads].Screen : 12632256;
}

}  // namespace

Layer::Layer() {
  psResetLayer();
  // Settings a new layer starts with; Clear keeps whatever they have become since.
  allowDrawWidth_ = true;
  padsForeColor_ = 9408399;
  padsFillColor_ = NewLayerPadFill();
  dataSource_ = qviDataSource::qvDSCAD;
  posPolarity_ = true;
}

Layer::~Layer() { psReleaseLayerReferences(); }

// ---------------------------------------------------------------- lifecycle

void Layer::psResetLayer() {
  lines_.assign(1, LineRecord{0.0f, 0.0f, pen::kMultiQuadrant, 0, 0});
  traceFreeUpTo_ = 0;  // the records are new: none is known free of trace ends
  pads_.assign(1, PadEntry{});
  pens_.assign(1, 0);
  macros_.assign(1, MacroRecord{});
  shorts_.assign(1, ShortRecord{});
  shortsCount_ = 0;
  shortsComputed_ = false;
  for (NetHighlight& h : highlight_) h = NetHighlight{};
  pinPadLink_.clear();
  padList_.clear();
  traceList_.clear();
  polyLineTable_.clear();
  pendingPads_.clear();
  pendingLines_.clear();
  pendingArcs_.clear();
  pendingPadCount_ = pendingLineCount_ = pendingArcCount_ = 0;
  nextRecordIndex_ = 1;
  lastApertureIndex_ = 0;
  padCount_ = 0;
  segments_.clear();
  shapeCodeOffset_ = 0;
  layerButtonIndex_ = -1;
  minX_ = minY_ = maxX_ = maxY_ = 0.0f;
  InvalidatePadSearch();
  indexListsStale_ = true;
  addPadCache_ = addPad1Cache_ = ShapeCache{};
  cutPadDetails_.clear();
}

void Layer::Clear() {
  psResetLayer();
  drawingObjects_.reset();
  textObjects_.reset();
  if (editor_) editor_->psClearEditLayer();
  editor_.reset();
  polyLines_.reset();
  shapeBuilder_.reset();
  regions_.reset();
  InvalidatePadSearch();
  indexListsStale_ = true;
  if (board_) board_->psMarkLayersUnsorted();
}

void Layer::psReleaseLayerReferences() {
  drawingObjects_.reset();
  board_ = nullptr;
  textObjects_.reset();
  if (editor_) editor_->psClearEditLayer();
  editor_.reset();
  polyLines_.reset();
  shapeBuilder_.reset();
  regions_.reset();
  gerber_.reset();
}

void Layer::Copy(Layer& to) const {
  to.SetLayerType(layerType_);
  to.SetLayerSwap(layerSwap_);
  to.SetThickness(thickness_);
  to.SetSurface(surface_);
  to.SetColor(qviSetColor::qvSCScreen, color_);
  if (&to == this) return;  // its arrays are already its own
  // Only the pads in use: the table may carry spare entries beyond PadCount.
  const size_t padEntries = std::min(pads_.size(), static_cast<size_t>(std::max(padCount_, 0)) + 1);
  to.psCopyLayerArrays(lines_, std::span<const PadEntry>(pads_.data(), padEntries));
  to.psRebuildIndexLists();
  to.BuildPadSearchIndex();
}

void Layer::psCopyLayerArrays(std::span<const LineRecord> lines, std::span<const PadEntry> pads) {
  lines_.assign(lines.begin(), lines.end());
  traceFreeUpTo_ = 0;  // the records are new: none is known free of trace ends
  if (lines_.empty()) lines_.assign(1, LineRecord{0.0f, 0.0f, pen::kMultiQuadrant, 0, 0});
  pads_.assign(pads.begin(), pads.end());
  if (pads_.empty()) pads_.assign(1, PadEntry{});
  nextRecordIndex_ = UpperBound(lines_);
  padCount_ = static_cast<int32_t>(pads_.size()) - 1;
  // The last aperture select of the copied records, so that the next adder compares against
  // a record of this array.
  lastApertureIndex_ = 0;
  for (int32_t i = UpperBound(lines_); i > 0; --i)
    if (pen::IsApertureSelect(lines_[static_cast<size_t>(i)].Pen)) {
      lastApertureIndex_ = i;
      break;
    }
  segments_.clear();
  polyLineTable_.clear();
  polyLines_.reset();
  InvalidatePadSearch();
  indexListsStale_ = true;
}

void Layer::ReplaceLineArray(LineArray&& lines) {
  lines_ = std::move(lines);
  traceFreeUpTo_ = 0;  // the records are new: none is known free of trace ends
  cutPadDetails_.clear();
  // Record 0 is the reset record; an array without it starts from a reset one.
  if (lines_.empty()) lines_.assign(1, LineRecord{0.0f, 0.0f, pen::kMultiQuadrant, 0, 0});
  lastApertureIndex_ = 0;
  pads_.assign(1, PadEntry{});
  padCount_ = 0;
  segments_.clear();
  polyLineTable_.clear();
  polyLines_.reset();
  InvalidatePadSearch();
  indexListsStale_ = true;
}

// ---------------------------------------------------------------- kind, side, views, colours

void Layer::SetLayerType(qviLayerTypes type) {
  layerType_ = type;
  const auto& table = LayersState().layerTypeColors;
  const auto t = static_cast<int32_t>(type);
  if (t >= 0 && static_cast<size_t>(t) < table.size()) color_ = table[static_cast<size_t>(t)].Screen;
  if (board_) board_->psMarkLayersUnsorted();
  if (type == qviLayerTypes::qvLTOutline) {
    SetViewTop(true);
    SetViewBottom(true);
  }
}

void Layer::SetSurface(qviSides side) {
  surface_ = side;
  InvalidatePadSearch();
  if (!board_) return;
  int32_t& counter = board_->InnerLayerCounter();
  gsSetStackOrderForSide(stackOrder_, side, counter);
  board_->psMarkLayersUnsorted();
}

void Layer::SetStackOrder(std::string text) {
  stackOrder_ = std::move(text);
  surface_ = gfGetGCSide(stackOrder_);
  int32_t n = 0;
  if (platform::ContainsNoCase(stackOrder_, "Mid") && IsWholeNumberText(RemoveExact(stackOrder_, "Mid"), n)) {
    if (board_ && board_->InnerLayerCounter() < n) board_->InnerLayerCounter() = n;
    return;
  }
  if (board_) SetSurface(surface_);
  ResetView();
}

int32_t Layer::pfGetLayerStackNumber() {
  if (!stackNumberKnown_) {
    stackNumber_ = gfGetStackOrderRank(stackOrder_);
    stackNumberKnown_ = true;
  }
  return stackNumber_;
}

bool Layer::pfLayerBetween(int32_t a, int32_t b) {
  const int32_t n = pfGetLayerStackNumber();
  return n >= std::min(a, b) && n <= std::max(a, b);
}

void Layer::SetViewTop(bool v) {
  viewTop_ = v;
  gsAnnounceModelChange(ModelChange::Layers, board_);
}
void Layer::SetViewBottom(bool v) {
  viewBottom_ = v;
  gsAnnounceModelChange(ModelChange::Layers, board_);
}

void Layer::ResetView() {
  const bool shown = layerType_ == qviLayerTypes::qvLTTrace || layerType_ == qviLayerTypes::qvLTSilkScreen;
  if (layerType_ == qviLayerTypes::qvLTOutline) {
    viewTop_ = viewBottom_ = true;
  } else if (surface_ == qviSides::qvBottom) {
    viewBottom_ = shown;
    viewTop_ = false;
  } else {
    viewTop_ = surface_ == qviSides::qvTop && shown;
    viewBottom_ = false;
  }
  gsAnnounceModelChange(ModelChange::Layers, board_);
}

bool Layer::Visible(qviSides side) const {
  if (!loaded_ && layerType_ != qviLayerTypes::qvLTOutline) return false;
  switch (side) {
    case qviSides::qvTop: return viewTop_;
    case qviSides::qvBottom: return viewBottom_;
    case qviSides::qvBoth: return viewTop_ && viewBottom_;
    case qviSides::qvAny: return viewTop_ || viewBottom_;
    default: return false;
  }
}

int32_t Layer::Color(qviSetColor setColor) const {
  if (setColor == qviSetColor::qvSCPrinterGreyScale) {
    const auto& table = LayersState().layerTypeColors;
    const auto t = static_cast<size_t>(layerType_);
    return t < table.size() ? table[t].GreyScale : 0;
  }
  return color_;
}

void Layer::SetColor(qviSetColor setColor, int32_t color) {
  if (setColor == qviSetColor::qvSCPrinterGreyScale) {
    auto& table = LayersState().layerTypeColors;
    const auto t = static_cast<size_t>(layerType_);
    if (t < table.size()) table[t].GreyScale = color;
    return;
  }
  color_ = color;
  // The screen colour of an outline layer is the colour its board's outline is drawn in.
  if (setColor == qviSetColor::qvSCScreen && layerType_ == qviLayerTypes::qvLTOutline && board_)
    board_->InView()->SetDefaultOutlineColor(color);
}

void Layer::SetPadsFillColor(int32_t color) {
  padsFillColor_ = color;
  if (board_ && layerType_ == qviLayerTypes::qvLTTrace) {
    if (surface_ == qviSides::qvTop)
      board_->psSetBoardPadColor(0, color);
    else if (surface_ == qviSides::qvBottom)
      board_->psSetBoardPadColor(1, color);
  }
}

void Layer::SetPadsForeColor(int32_t color) {
  padsForeColor_ = color;
  if (board_ && layerType_ == qviLayerTypes::qvLTTrace) {
    if (surface_ == qviSides::qvTop)
      board_->psSetBoardPadColor(2, color);
    else if (surface_ == qviSides::qvBottom)
      board_->psSetBoardPadColor(3, color);
  }
}

int32_t Layer::PadColor(int32_t index) const {
  const LineRecord* r = FlashOf(index);
  return r ? r->Color : 0;
}
void Layer::SetPadColor(int32_t index, int32_t color) {
  if (LineRecord* r = FlashOf(index)) r->Color = color;
}
void Layer::SetPadsColor(int32_t color) {
  for (int32_t i = 1; i <= padCount_; ++i) SetPadColor(i, color);
}

int32_t Layer::Pens(int32_t index) const {
  if (index < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "Layer.Pens");
  return static_cast<size_t>(index) < pens_.size() ? pens_[static_cast<size_t>(index)] : 0;
}
void Layer::SetPens(int32_t index, int32_t color) {
  if (index < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "Layer.Pens");
  if (index > 999) return;
  if (static_cast<size_t>(index) >= pens_.size()) pens_.resize(static_cast<size_t>(index) + 1);
  pens_[static_cast<size_t>(index)] = color;
}

qviDataSource Layer::DataSource() {
  if (isGerber_) dataSource_ = qviDataSource::qvDSGerber;
  return dataSource_;
}
void Layer::SetDataSource(qviDataSource v) {
  dataSource_ = v;
  if (v == qviDataSource::qvDSGerber) isGerber_ = true;
}

// ---------------------------------------------------------------- loading

void Layer::SetLoaded(bool v) {
  if (v == loaded_) return;
  if (v) {
    pfLoadLayerFile(true);
    loaded_ = true;
  } else {
    psUnloadLayerForSide(3);
  }
}

int32_t Layer::pfLoadLayerFile(bool place) {
  if (keptWhileUnloaded_) {
    keptWhileUnloaded_ = false;
    loaded_ = true;
    return 0;
  }
  if (loaded_ || tracesEmbedded_) return 0;
  // A missing or damaged side file, or a board that was never saved (no file beside it to
  // read), leaves an empty line array: the reset record only, the next record at 1.
  LineArray read;
  bool any = false;
  // The side file last read or written for the layer, while it is there; else the one beside
  // the board.
  std::string path = sideFilePath_;
  if (!path.empty() && !platform::FileExists(path)) path.clear();
  if (path.empty() && board_ && !board_->Path().empty()) path = gfLineArrayFilePath(board_->Path(), id_);
  if (!path.empty()) {
    try {
      any = gfLoadLineArrayFile(path, read);
    } catch (const platform::Error&) {
      any = false;
    }
  }
  if (!any) {
    read.clear();
    // A side file that is there but cannot be read is reported, so that a layer that comes up
    // empty is not taken for an empty layer. No side file at all is an empty layer: its element
    // carried neither a traces block nor a side file path, which is how an empty layer is saved.
    if (!path.empty() && platform::FileExists(path))
      gsAddFileError(gfGetResString(loaderr::kLayerFileNotFound) + ": " + path, loaderr::kLayerFileNotFound);
  }
  PadList kept = std::move(pads_);
  const int32_t keptCount = padCount_;
  ReplaceLineArray(std::move(read));
  if (any) RestoreKeptPadTable(std::move(kept), keptCount);
  // After a file read the next record goes past the last one read (the free-slot rule).
  nextRecordIndex_ = any ? UpperBound(lines_) : 1;
  loaded_ = true;
  psRefreshAfterLoad(place);
  return 0;
}

void Layer::RestoreKeptPadTable(PadList&& kept, int32_t keptCount) {
  const int32_t count = std::min(keptCount, static_cast<int32_t>(kept.size()) - 1);
  if (count <= 0) return;
  // Each kept entry must sit on its own flash record of the array read; a table that does
  // not fit belongs to other records and is not taken.
  std::unordered_map<int32_t, size_t> entryOf;
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t li = kept[static_cast<size_t>(k)].LineIndex;
    if (li < 0 || li > UpperBound(lines_) || lines_[static_cast<size_t>(li)].Pen != pen::kFlash) return;
    if (!entryOf.emplace(li, static_cast<size_t>(k)).second) return;
  }
  PadList table(1);
  int32_t shape = 0;
  for (int32_t i = 0; i <= UpperBound(lines_); ++i) {
    const int32_t code = lines_[static_cast<size_t>(i)].Pen;
    if (pen::IsApertureSelect(code)) shape = code;
    if (code != pen::kFlash) continue;
    if (const auto found = entryOf.find(i); found != entryOf.end()) {
      table.push_back(std::move(kept[found->second]));
    } else {
      PadEntry e;
      e.LineIndex = i;
      e.ShapeCode = shape;
      table.push_back(std::move(e));
    }
  }
  pads_ = std::move(table);
  padCount_ = static_cast<int32_t>(pads_.size()) - 1;
  InvalidatePadSearch();
}

void Layer::LoadLayerArray(const std::string& filePath) {
  try {
    LineArray read;
    if (gfLoadLineArrayFile(filePath, read)) {
      ReplaceLineArray(std::move(read));
      psRefreshAfterLoad(false);
      loaded_ = true;
      UpdateSystemExtents();
      gsOffsetApertureCodes(lines_, shapeCodeOffset_);
      isGerber_ = true;
    }
  } catch (const platform::Error&) {
    // errors are ignored: the records stay as they were
  }
  nextRecordIndex_ = UpperBound(lines_);
  indexListsStale_ = true;
}

void Layer::psRefreshAfterLoad(bool placeOnBoard) {
  psRebuildIndexLists();
  EmptyHighlightLists();
  InvalidatePadSearch();
  if (placeOnBoard && board_) {
    // The side file keeps the board's stored frame (unturned, unmoved and divided by the
    // board's scale): the scale comes back first, then the move and the rotation. The move is
    // the one the writer took off, the board's accumulated move: the offset differs from it
    // when the file gave the offset or a parent's offset moved the board too.
    const float scale = board_->Scale();
    if (scale != 0.0f && scale != 1.0f) {
      for (LineRecord& r : lines_) {
        if ((r.Pen >= pen::kDraw && r.Pen <= 8) || pen::IsArc(r.Pen)) {
          r.X *= scale;
          r.Y *= scale;
        }
      }
    }
    const float moveX = board_->pfAccumulatedMoveX(), moveY = board_->pfAccumulatedMoveY();
    if (moveX != 0.0f || moveY != 0.0f) psMoveLayer(moveX, moveY);
    psRotateLayerBy(board_->Rotation(), board_->XCenter(), board_->YCenter());
  }
}

void Layer::psUpdateLayerExtents() {
  float maxX = kNoMax, minX = kNoMin, maxY = kNoMax, minY = kNoMin;
  psUpdateLayerExtents(maxX, minX, maxY, minY);
}

void Layer::psUpdateLayerExtents(float& stackMaxX, float& stackMinX, float& stackMaxY, float& stackMinY) {
  if (!loaded_) return;
  minX_ = minY_ = kNoMin;
  maxX_ = maxY_ = kNoMax;
  gsGetLineArrayExtents(board_, lines_, maxX_, minX_, maxY_, minY_, largestPadSize_, false);
  if (minX_ < stackMinX) stackMinX = minX_;
  if (minY_ < stackMinY) stackMinY = minY_;
  if (maxX_ > stackMaxX) stackMaxX = maxX_;
  if (maxY_ > stackMaxY) stackMaxY = maxY_;
  if (minX_ == kNoMin) minX_ = 0;
  if (minY_ == kNoMin) minY_ = 0;
  if (maxX_ == kNoMax) maxX_ = 0;
  if (maxY_ == kNoMax) maxY_ = 0;
}

// ---------------------------------------------------------------- line array

void Layer::PlaceOnFreeSlot() {
  if (nextRecordIndex_ < 0) nextRecordIndex_ = 0;
  if (nextRecordIndex_ <= UpperBound(lines_) && lines_[static_cast<size_t>(nextRecordIndex_)].Pen != 0)
    nextRecordIndex_ = UpperBound(lines_) + 1;
}

void Layer::Grow(int32_t step) {
  if (nextRecordIndex_ > UpperBound(lines_) - 3)
    lines_.resize(static_cast<size_t>(nextRecordIndex_) + step + 1);
}

int32_t Layer::pfAddLineArrayRecord(float x, float y, int32_t penCode, int32_t aperture, int32_t netID) {
  PlaceOnFreeSlot();
  Grow(1000);
  if (aperture != 0 && aperture != lines_[static_cast<size_t>(lastApertureIndex_)].Pen) {
    lines_[static_cast<size_t>(nextRecordIndex_)] = LineRecord{0, 0, aperture, 0, 0};
    lastApertureIndex_ = nextRecordIndex_++;
  }
  LineRecord& r = lines_[static_cast<size_t>(nextRecordIndex_++)];
  r.X = x;
  r.Y = y;
  r.Pen = penCode;
  r.NetID = netID;
  loaded_ = true;
  return 0;
}

int32_t Layer::pfAddLineSegment(float x1, float y1, float x2, float y2, int32_t aperture, int32_t netID) {
  if (excluded_ || aperture == 0) return 0;
  PlaceOnFreeSlot();
  Grow(1000);
  if (aperture != lines_[static_cast<size_t>(lastApertureIndex_)].Pen) {
    lines_[static_cast<size_t>(nextRecordIndex_)] = LineRecord{0, 0, aperture, 0, 0};
    lastApertureIndex_ = nextRecordIndex_++;
  }
  const LineRecord& prev = lines_[static_cast<size_t>(nextRecordIndex_ - 1)];
  if (!(prev.Pen == pen::kDraw && prev.X == x1 && prev.Y == y1))
    lines_[static_cast<size_t>(nextRecordIndex_++)] = LineRecord{x1, y1, pen::kMove, netID, 0};
  const int32_t index = nextRecordIndex_;
  lines_[static_cast<size_t>(nextRecordIndex_++)] = LineRecord{x2, y2, pen::kDraw, netID, 0};
  loaded_ = true;
  indexListsStale_ = true;
  return index;
}

int32_t Layer::pfAddArc(float x1, float y1, float x2, float y2, float cx, float cy, int32_t direction,
                        int32_t aperture, int32_t netID) {
  if (excluded_ || aperture == 0) return 0;
  PlaceOnFreeSlot();
  Grow(1000);
  if (aperture != lines_[static_cast<size_t>(lastApertureIndex_)].Pen) {
    lines_[static_cast<size_t>(nextRecordIndex_)] = LineRecord{0, 0, aperture, 0, 0};
    lastApertureIndex_ = nextRecordIndex_++;
  }
  const LineRecord& prev = lines_[static_cast<size_t>(nextRecordIndex_ - 1)];
  if (!(prev.Pen == pen::kDraw && prev.X == x1 && prev.Y == y1))
    lines_[static_cast<size_t>(nextRecordIndex_++)] = LineRecord{x1, y1, pen::kMove, netID, 0};
  lines_[static_cast<size_t>(nextRecordIndex_++)] =
      LineRecord{cx - x1, cy - y1, direction == 1 ? pen::kArcCCW : pen::kArcCW, netID, 0};
  const int32_t index = nextRecordIndex_;
  lines_[static_cast<size_t>(nextRecordIndex_++)] = LineRecord{x2, y2, pen::kDraw, netID, 0};
  loaded_ = true;
  indexListsStale_ = true;
  return index;
}

void Layer::ListTraceRecord(int32_t index) {
  // The list holds the empty slots it was built over; a slot filled now is listed there already.
  if (!traceList_.empty() && traceList_.back() >= index &&
      std::binary_search(traceList_.begin(), traceList_.end(), index))
    return;
  traceList_.push_back(index);
}

int32_t Layer::AddTrace(float startX, float startY, float endX, float endY, float width, int32_t netID) {
  psAddLine(startX, startY, endX, endY, width, netID);
  return 0;
}

void Layer::psAddLine(float startX, float startY, float endX, float endY, float width, int32_t netID) {
  // The new segment goes after the segments the line array already holds.
  if (segments_.empty()) pfBuildSegmentTable();
  if (nextRecordIndex_ == 0) nextRecordIndex_ = UpperBound(lines_);
  if (nextRecordIndex_ > UpperBound(lines_) - 3) lines_.resize(static_cast<size_t>(nextRecordIndex_) + 101);
  // psAddLine keeps nextRecordIndex on the last draw it wrote: a path continues from there.
  const LineRecord& at = lines_[static_cast<size_t>(nextRecordIndex_)];
  const bool continues =
      at.Pen == pen::kDraw && std::fabs(at.X - startX) <= 0.0001f && std::fabs(at.Y - startY) <= 0.0001f;
  SegmentRecord segment{nextRecordIndex_, 0};
  if (at.Pen != 0) ++nextRecordIndex_;
  if (nextRecordIndex_ > UpperBound(lines_) - 3) lines_.resize(static_cast<size_t>(nextRecordIndex_) + 101);
  const int32_t code =
      board_ ? board_->pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, width, width, 0, 0) : 0;
  if (code != 0 && code != lines_[static_cast<size_t>(lastApertureIndex_)].Pen) {
    lines_[static_cast<size_t>(nextRecordIndex_)] = LineRecord{0, 0, code, 0, 0};
    ListTraceRecord(nextRecordIndex_);
    lastApertureIndex_ = nextRecordIndex_++;
  }
  if (!continues) {
    ListTraceRecord(nextRecordIndex_);
    segment.StartIndex = nextRecordIndex_;
    lines_[static_cast<size_t>(nextRecordIndex_++)] = LineRecord{startX, startY, pen::kMove, netID, 0};
  }
  ListTraceRecord(nextRecordIndex_);
  lines_[static_cast<size_t>(nextRecordIndex_)] = LineRecord{endX, endY, pen::kDraw, netID, 0};
  segment.EndIndex = nextRecordIndex_;
  segments_.push_back(segment);
  loaded_ = true;
  indexListsStale_ = true;
}

int32_t Layer::pfBuildSegmentTable() {
  segments_.clear();
  int32_t start = 0;
  for (int32_t i = 0; i <= UpperBound(lines_); ++i) {
    const int32_t code = lines_[static_cast<size_t>(i)].Pen;
    if (code == pen::kMove) {
      start = i;
    } else if (code == pen::kDraw) {
      segments_.push_back(SegmentRecord{start, i});
      start = i;
    }
  }
  return static_cast<int32_t>(segments_.size());
}

int32_t Layer::TracesCount() {
  if (segments_.empty()) pfBuildSegmentTable();
  return static_cast<int32_t>(segments_.size());
}

void Layer::ShapeAdd(int32_t code, qviShapesTypes shape, float width, float height, float rotation) {
  if (board_) board_->psAddBoardShape(shapeCodeOffset_, code, shape, width, height, rotation);
}

void Layer::psTrimLineArray() {
  if (nextRecordIndex_ > 0 && nextRecordIndex_ <= UpperBound(lines_)) {
    const bool inUse = lines_[static_cast<size_t>(nextRecordIndex_)].Pen != 0;
    lines_.resize(static_cast<size_t>(inUse ? nextRecordIndex_ : nextRecordIndex_ - 1) + 1);
  }
  if (static_cast<int32_t>(pads_.size()) - 1 > padCount_) pads_.resize(static_cast<size_t>(padCount_) + 1);
}

void Layer::psReleasePadCells() {
  // Cells of a look-up batch (a negative serial) are the batch's own, cleared when it ends.
  if (padPlaceCells_.Serial() >= 0) padPlaceCells_.Clear();
}

void Layer::psReleaseCompileRoom() {
  psReleasePadCells();
  lines_.shrink_to_fit();
  pads_.shrink_to_fit();
}

void Layer::psReserveAppendRoom(size_t records) {
  // psAppendLineArray leaves at most 101 free records past the last one appended.
  const size_t lines = std::max(lines_.size(), static_cast<size_t>(std::max(nextRecordIndex_, 0)) + 1);
  const size_t pads = std::max(pads_.size(), static_cast<size_t>(std::max(padCount_, 0)) + 1);
  lines_.reserve(lines + records + 102);
  pads_.reserve(pads + records + 1);
}

void Layer::GetLines(std::vector<float>& x, std::vector<float>& y, std::vector<int32_t>& penCodes) const {
  if (UpperBound(lines_) == 0) return;
  x.resize(lines_.size());
  y.resize(lines_.size());
  penCodes.resize(lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    x[i] = lines_[i].X;
    y[i] = lines_[i].Y;
    penCodes[i] = lines_[i].Pen;
  }
}

void Layer::GetArray(std::vector<float>& x, std::vector<float>& y, std::vector<int32_t>& penCodes,
                     std::vector<int32_t>& netID) const {
  if (UpperBound(lines_) == 0) return;
  GetLines(x, y, penCodes);
  netID.resize(lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) netID[i] = lines_[i].NetID;
}

// ---------------------------------------------------------------- pads

bool Layer::IsConductorOnOuterSide() const {
  return layerType_ == qviLayerTypes::qvLTTrace &&
         (surface_ == qviSides::qvTop || surface_ == qviSides::qvBottom);
}

int32_t Layer::pfAddPad(float x, float y, int32_t shapeCode, int32_t netID, int32_t pinIndex,
                        int32_t padStackNumber, int32_t access, const std::string& label,
                        const std::string& name, int32_t qvPadType, int32_t padStackID) {
  if (excluded_ || shapeCode == 0) return 0;
  PlaceOnFreeSlot();
  Grow(1000);
  if (shapeCode != lines_[static_cast<size_t>(lastApertureIndex_)].Pen) {
    lines_[static_cast<size_t>(nextRecordIndex_)] = LineRecord{0, 0, shapeCode, 0, 0};
    lastApertureIndex_ = nextRecordIndex_++;
  }
  const int32_t flash = nextRecordIndex_;
  lines_[static_cast<size_t>(flash)] = LineRecord{x, y, pen::kFlash, netID, 0};
  ++padCount_;
  // A few spare entries at a time: the search index trims them again after each bind.
  if (static_cast<size_t>(padCount_) >= pads_.size()) pads_.resize(static_cast<size_t>(padCount_) + 8);
  PadEntry& e = pads_[static_cast<size_t>(padCount_)];
  e = PadEntry{};
  e.LineIndex = flash;
  e.ShapeCode = shapeCode;
  e.PadStackNumber = padStackNumber;
  e.PinIndex = pinIndex;
  e.Name = name;
  e.PadStackID = padStackID;
  if (IsConductorOnOuterSide()) {
    e.Label = label;
    e.Access = pfAccessFromLabel(label, e.Access, access > 7 ? 0 : access);
    if (qvPadType != 0) e.QVPadType = qvPadType;
  }
  if (padStackNumber >= 0) {
    if (static_cast<size_t>(padStackNumber) >= pinPadLink_.size())
      pinPadLink_.resize(static_cast<size_t>(padStackNumber) + 100);
    PinPadLinkEntry& link = pinPadLink_[static_cast<size_t>(padStackNumber)];
    link.PadIndex = padCount_;
    link.LineIndex = flash;
    link.PinIndex = pinIndex;
  }
  ++nextRecordIndex_;
  MarkPadsAppended();
  indexListsStale_ = true;
  loaded_ = true;
  return flash;
}

void Layer::AddPad(qviShapesTypes shape, float x, float y, float width, float height, float radius,
                   float rotation, int32_t netID, qviAccessType access) {
  ShapeCache& c = addPadCache_;
  if (!(c.valid && c.shape == shape && c.width == width && c.height == height && c.rotation == rotation &&
        c.radius == radius)) {
    c = ShapeCache{true,
                   shape,
                   width,
                   height,
                   radius,
                   rotation,
                   board_ ? board_->pfGetBoardShapeCode(shape, width, height, radius, rotation) : 0};
  }
  pfAddPad(x, y, c.code, netID, 0, 0, static_cast<int32_t>(access), "", "", 0, 0);
}

int32_t Layer::AddPad1(qviShapesTypes shape, float x, float y, float width, float height, float radius,
                       float rotation, int32_t netID, qviAccessType access, const std::string& padType) {
  ShapeCache& c = addPad1Cache_;
  if (!(c.valid && c.shape == shape && c.width == width && c.height == height && c.rotation == rotation &&
        c.radius == radius)) {
    c = ShapeCache{true,
                   shape,
                   width,
                   height,
                   radius,
                   rotation,
                   board_ ? board_->pfGetBoardShapeCode(shape, width, height, radius, rotation) : 0};
  }
  return pfAddPadSorted(x, y, c.code, netID, 0, 0, static_cast<int32_t>(access), padType);
}

int32_t Layer::pfAddPadSorted(float x, float y, int32_t shapeCode, int32_t netID, int32_t pinIndex,
                              int32_t padStackNumber, int32_t access, const std::string& label) {
  PlaceOnFreeSlot();
  if (shapeCode == 0) return 0;
  psMergePadTail();  // the pad goes in at its place in X: the table must be wholly in order
  if (nextRecordIndex_ + 1 > UpperBound(lines_)) lines_.resize(static_cast<size_t>(nextRecordIndex_) + 2);
  if (shapeCode != lines_[static_cast<size_t>(lastApertureIndex_)].Pen) {
    lines_[static_cast<size_t>(nextRecordIndex_)] = LineRecord{0, 0, shapeCode, 0, 0};
    padList_.push_back(nextRecordIndex_);
    lastApertureIndex_ = nextRecordIndex_++;
  }
  const int32_t flash = nextRecordIndex_;
  lines_[static_cast<size_t>(flash)] = LineRecord{x, y, pen::kFlash, netID, 0};
  padList_.push_back(flash);
  PadEntry e;
  e.LineIndex = flash;
  e.ShapeCode = shapeCode;
  e.Access = pfAccessFromLabel(label, 0, access);
  e.PadStackNumber = padStackNumber;
  e.PinIndex = pinIndex;
  if ((layerType_ == qviLayerTypes::qvLTTrace || layerType_ == qviLayerTypes::qvLTGRAPHIC) &&
      (surface_ == qviSides::qvTop || surface_ == qviSides::qvBottom))
    e.Label = label;
  // Insert before the first pad (from 1) whose flash is a pad flash at or beyond x. A table in
  // X order (the pad search index is valid) has every such pad at or after the first pad not
  // left of x; any other table is walked from its start.
  pads_.resize(static_cast<size_t>(padCount_) + 1);
  auto atOrBeyond = [&](const PadEntry& p) {
    if (p.LineIndex < 0 || p.LineIndex > UpperBound(lines_)) return false;
    const LineRecord& r = lines_[static_cast<size_t>(p.LineIndex)];
    return r.Pen == pen::kFlash && r.X >= x;
  };
  auto from = pads_.begin() + 1;
  if (padSearchIndexValid_)
    from = std::partition_point(from, pads_.end(), [&](const PadEntry& p) { return FlashXOf(p) < x; });
  auto pos = std::find_if(from, pads_.end(), atOrBeyond);
  const int32_t index = static_cast<int32_t>(pos - pads_.begin());
  pads_.insert(pos, e);
  ++padTableStamp_;
  ++padCount_;
  ++nextRecordIndex_;
  loaded_ = true;
  return index;
}

int16_t Layer::DeletePad(int32_t padIndex) {
  // The number is one of the table in X order, as PadsCount gives it; inside a look-up that keeps
  // the appended pads in the tail, one of the table as it stands.
  if (!PadSearchReady()) BuildPadSearchIndex();
  if (padIndex < 1 || padIndex > padCount_) return 0;
  padtail::Order(padTailOrder_, [this](int32_t k) { return PadOrderAt(k); });  // renumbered below
  LineRecord* r = FlashOf(padIndex);
  if (r) {
    const int32_t color = r->Color;
    *r = LineRecord{};
    r->Color = color;
  }
  const int32_t number = pads_[static_cast<size_t>(padIndex)].PadStackNumber;
  if (number >= 0 && static_cast<size_t>(number) < pinPadLink_.size()) {
    PinPadLinkEntry& link = pinPadLink_[static_cast<size_t>(number)];
    link.PinIndex = link.LineIndex = link.Spare = 0;
  }
  pads_.erase(pads_.begin() + padIndex);
  ++padTableStamp_;
  --padCount_;
  // The pads after it move down one place; so do their places in the tail's list.
  if (padIndex <= padSortedCount_) --padSortedCount_;
  padTailOrder_.erase(std::remove(padTailOrder_.begin(), padTailOrder_.end(), padIndex), padTailOrder_.end());
  for (int32_t& t : padTailOrder_)
    if (t > padIndex) --t;
  return 0;
}

void Layer::psHidePad(int32_t padIndex) {
  if (LineRecord* r = FlashOf(padIndex)) r->Pen |= pen::kRemoved;
  ++padCuts_;
}

void Layer::psClearPadPinName(int32_t padIndex) {
  if (PadOk(padIndex)) pads_[static_cast<size_t>(padIndex)].Label.clear();
}

void Layer::psRebuildPadTable() {
  PadList table(1);
  // The old entry of each flash (the first with that line index) keeps its pin details.
  std::unordered_map<int32_t, size_t> oldEntry;
  for (int32_t k = padCount_; k >= 1; --k)
    if (static_cast<size_t>(k) < pads_.size())
      oldEntry[pads_[static_cast<size_t>(k)].LineIndex] = static_cast<size_t>(k);
  int32_t shape = 0;
  for (int32_t i = 0; i <= UpperBound(lines_); ++i) {
    const int32_t code = lines_[static_cast<size_t>(i)].Pen;
    if (pen::IsApertureSelect(code)) shape = code;
    if (code != pen::kFlash) continue;
    PadEntry e;
    e.LineIndex = i;
    e.ShapeCode = shape;
    if (const auto found = oldEntry.find(i); found != oldEntry.end()) {
      const PadEntry& old = pads_[found->second];
      e.Access = old.Access > 7 ? 0 : old.Access;
      e.Name = old.Name;
      e.Label = old.Label;
      e.PinIndex = old.PinIndex;
      e.PadStackNumber = old.PadStackNumber;
      // Kept as well, so that a pad keeps its kind, pad stack and status through a cut, an
      // undo or a pad delete.
      e.QVPadType = old.QVPadType;
      e.PadStackID = old.PadStackID;
      e.Status = old.Status;
    }
    table.push_back(std::move(e));
  }
  pads_ = std::move(table);
  padCount_ = static_cast<int32_t>(pads_.size()) - 1;
  ++padTableStamp_;
}

int32_t Layer::PadsCount() {
  if (!PadSearchReady()) BuildPadSearchIndex();
  psMergePadTail();  // callers walk the pads by number: they see the whole table in X order
  return static_cast<int32_t>(pads_.size()) - 1;
}

// While the model reads coordinates through a transform, the raw pad coordinates are not given
// out, as for drill points.
float Layer::PadX(int32_t index) const {
  if (ModelRootState().xyTransForm != qviXYTransForm::qvXYTFNone) return 0.0f;
  const LineRecord* r = FlashOf(index);
  return r ? r->X : 0.0f;
}
float Layer::PadY(int32_t index) const {
  if (ModelRootState().xyTransForm != qviXYTransForm::qvXYTFNone) return 0.0f;
  const LineRecord* r = FlashOf(index);
  return r ? r->Y : 0.0f;
}
int32_t Layer::PadNetID(int32_t index) const {
  const LineRecord* r = FlashOf(index);
  return r ? r->NetID : 0;
}
void Layer::SetPadNetID(int32_t index, int32_t netID) {
  if (LineRecord* r = FlashOf(index)) r->NetID = netID;
}
int32_t Layer::PadShapeIndex(int32_t index) const {
  return PadOk(index) ? pads_[static_cast<size_t>(index)].ShapeCode : 0;
}

bool Layer::ShapeOf(int32_t index, BoardShapeParams& params) const {
  const int32_t code = PadShapeIndex(index);
  if (code < 8192 || code > 268435454 || !board_) return false;
  board_->pfGetBoardShapeParams(code, params);
  return true;
}

namespace {

// Whether a pad's width and height trade places on the board: a rectangle, plain or rounded,
// turned a quarter or three quarters.
bool SidesSwapped(const BoardShapeParams& p) {
  const double r = p.Rotation;
  const bool quarter = std::fabs(r - kPiD / 2) <= 0.0001 || std::fabs(r - 3 * kPiD / 2) <= 0.0001;
  const bool swaps =
      p.Shape == qviShapesTypes::qvSTRectangle || p.Shape == qviShapesTypes::qvSTRoundedRectangle;
  return quarter && swaps;
}

}  // namespace

qviShapesTypes Layer::PadShape(int32_t index) const {
  BoardShapeParams p;
  return ShapeOf(index, p) ? p.Shape : qviShapesTypes::qvSTNoShape;
}

float Layer::PadWidth(int32_t index) const {
  BoardShapeParams p;
  if (!ShapeOf(index, p)) return 0.0f;
  return SidesSwapped(p) ? p.Height : p.Width;
}

float Layer::PadHeight(int32_t index) const {
  BoardShapeParams p;
  if (!ShapeOf(index, p)) return 0.0f;
  return SidesSwapped(p) ? p.Width : p.Height;
}

float Layer::PadRotation(int32_t index) const {
  BoardShapeParams p;
  return ShapeOf(index, p) ? static_cast<float>(p.Rotation * 180.0 / kPiD) : 0.0f;
}

std::string Layer::PadName(int32_t index) {
  if (!PadOk(index)) return std::string();
  if (pads_[static_cast<size_t>(index)].Name.empty()) {
    const qviPadType type = QVPadType(index);
    std::string part, pin;
    PadEntry& e = pads_[static_cast<size_t>(index)];
    if ((type == qviPadType::qvPTSMPin || type == qviPadType::qvPTLeg) &&
        gfParsePadPartPin(e.Label, part, pin))
      e.Name = part + "-" + pin;
  }
  return pads_[static_cast<size_t>(index)].Name;
}
void Layer::SetPadName(int32_t index, std::string name) {
  if (PadOk(index)) pads_[static_cast<size_t>(index)].Name = std::move(name);
}

qviAccessType Layer::PadAccess(int32_t index) {
  if (!PadOk(index)) return qviAccessType::qvATAccessible;
  int32_t& a = pads_[static_cast<size_t>(index)].Access;
  if (a < 0 || a > 7) a = 0;
  return static_cast<qviAccessType>(a);
}
void Layer::SetPadAccess(int32_t index, qviAccessType access) {
  const auto a = static_cast<int32_t>(access);
  if (PadOk(index) && a >= 0 && a <= 7) pads_[static_cast<size_t>(index)].Access = a;
}
int32_t Layer::PadStatus(int32_t index) const {
  return PadOk(index) ? pads_[static_cast<size_t>(index)].Status : 0;
}
void Layer::SetPadStatus(int32_t index, int32_t status) {
  if (PadOk(index)) pads_[static_cast<size_t>(index)].Status = status;
}

int32_t Layer::pfFindPadByLineIndex(int32_t lineIndex) const {
  for (int32_t i = 0; i <= padCount_ && static_cast<size_t>(i) < pads_.size(); ++i)
    if (pads_[static_cast<size_t>(i)].LineIndex == lineIndex) return i;
  return 0;
}
std::string Layer::pfGetPadLabel(int32_t index) const {
  return PadOk(index) ? pads_[static_cast<size_t>(index)].Label : std::string();
}
void Layer::psSetPadLabel(int32_t index, std::string label) {
  if (PadOk(index)) pads_[static_cast<size_t>(index)].Label = std::move(label);
}

int32_t Layer::pfAccessFromLabel(const std::string& label, int32_t current, int32_t given) {
  if (current != 0) return current;
  if (given != 0) return given;
  if (label.empty()) return 0;
  const uint32_t words = gfPadLabelWords(label);
  const int32_t u = (words & kLabelUnder) ? 1 : 0;
  const int32_t defaults = LayersState().compilerSetPadAccess;
  if (words & kLabelPad) return u;
  if (words & kLabelVia) return u;
  if (words & kLabelTHLeg) return 0;
  if (words & kLabelSMPin) return (defaults & 2) ? 5 : u;
  if (words & kLabelTHPin) return (defaults & 4) ? 5 : 0;
  if (words & kLabelBead) return 0;
  if (words & kLabelFinger) return 0;
  return u;
}

qviPadType Layer::pfPadTypeFromLabel(const std::string& label) {
  const uint32_t words = gfPadLabelWords(label);
  const bool bead = (words & kLabelBead) != 0;
  if (words & kLabelPad) {
    if (!bead) return qviPadType::qvPTPad;
    for (size_t i = 0; i + 2 < label.size(); ++i)
      if (std::isdigit(static_cast<unsigned char>(label[i])) && label[i + 1] == 'x' &&
          std::isdigit(static_cast<unsigned char>(label[i + 2])))
        return qviPadType::qvPTBead;
    return qviPadType::qvPTBeadPad;
  }
  if (words & kLabelVia) {
    if (bead) return qviPadType::qvPTBeadVia;
    return (words & kLabelBlind) ? qviPadType::qvPTBlindVia : qviPadType::qvPTVia;
  }
  if (words & kLabelTHLeg) return qviPadType::qvPTLeg;
  if (words & kLabelSMPin) return qviPadType::qvPTSMPin;
  if (words & kLabelTHPin) return qviPadType::qvPTTHPin;
  if (bead) return qviPadType::qvPTBead;
  if (words & kLabelFinger) return qviPadType::qvPTFinger;
  return qviPadType::qvPTNoSetting;
}

// ---------------------------------------------------------------- transforms

void Layer::psMoveLayer(float dx, float dy) {
  polyLines_.reset();
  if (!loaded_) return;
  gsMoveLineArray(lines_, dx, dy);
  ++padTableStamp_;  // the X order holds, but the pads by place are filed again
  if (drawingObjects_) psMoveDrawingObjects(*drawingObjects_, dx, dy);
  for (ShortRecord& r : shorts_) {
    if (IsEmptyShortSlot(r)) continue;
    r.X1 += dx;
    r.Y1 += dy;
    r.X2 += dx;
    r.Y2 += dy;
  }
  minX_ += dx;
  maxX_ += dx;
  minY_ += dy;
  maxY_ += dy;
  if (textObjects_)
    for (const auto& t : *textObjects_) t->Move(dx, dy);
}

void Layer::UpdateExtentsAfterChange() {
  if (board_) board_->psUpdateBoardExtents();
}

void Layer::UpdateSystemExtents() {
  if (System* system = System::Current()) system->pfUpdateExtents();
}

void Layer::Move(float shiftX, float shiftY) {
  psMoveLayer(shiftX, shiftY);
  UpdateExtentsAfterChange();
  UpdateSystemExtents();
  polyLines_.reset();
}

void Layer::psSwapLayerXY(float a, float b) {
  minX_ = minY_ = kNoMin;
  maxX_ = maxY_ = kNoMax;
  if (loaded_) {
    gsSwapLineArrayXY(lines_, minX_, minY_, maxX_, maxY_);
    for (size_t i = 1; i < macros_.size(); ++i) {
      MacroRecord& m = macros_[i];
      if (m.Value1 != 0.0f) std::swap(m.Value1, m.Value2);
      if (m.Value3 != 0.0f) std::swap(m.Value3, m.Value4);
    }
    if (textObjects_) psSwapTextObjectsXY(*textObjects_, a - b, b - a);
    if (drawingObjects_) psSwapDrawingObjectsXY(*drawingObjects_, a, b);
    for (ShortRecord& r : shorts_) {
      if (IsEmptyShortSlot(r)) continue;
      const ShortRecord old = r;
      r.X1 = (a - b) + old.Y1;
      r.Y1 = (b - a) + old.X1;
      r.X2 = (a - b) + old.Y2;
      r.Y2 = (b - a) + old.X2;
    }
  }
  polyLines_.reset();
  InvalidatePadSearch();
}

void Layer::psMirrorLayerTopToBottom(float sum, bool swapArcDirections) {
  minY_ = kNoMin;
  maxY_ = kNoMax;
  gsMirrorLineArrayTopToBottom(lines_, minY_, maxY_, swapArcDirections);
  if (textObjects_) psMirrorTextObjectsTopToBottom(*textObjects_, sum);
  if (drawingObjects_) psMirrorDrawingObjectsTopToBottom(*drawingObjects_, sum);
  MirrorShorts(shorts_, sum, false);
  polyLines_.reset();  // the kept polylines hold the old coordinates
  InvalidatePadSearch();
}

void Layer::psMirrorLayerLeftToRight(float sum, bool swapArcDirections) {
  minX_ = kNoMin;
  maxX_ = kNoMax;
  gsMirrorLineArrayLeftToRight(lines_, minX_, maxX_, swapArcDirections);
  if (textObjects_) psMirrorTextObjectsLeftToRight(*textObjects_, sum);
  if (drawingObjects_) psMirrorDrawingObjectsLeftToRight(*drawingObjects_, sum);
  MirrorShorts(shorts_, sum, true);
  polyLines_.reset();  // the kept polylines hold the old coordinates
  InvalidatePadSearch();
}

void Layer::Mirror(qviMirror dir) {
  if (dir == qviMirror::qvMLeftToRight)
    psMirrorLayerLeftToRight(0, true);
  else if (dir == qviMirror::qvMTopToBottom)
    psMirrorLayerTopToBottom(0, true);
  else
    return;
  UpdateExtentsAfterChange();
  UpdateSystemExtents();
}

void Layer::SetRotate(qviRotateDirection dir) {
  if (dir == qviRotateDirection::qvDCCLKW) {
    psSwapLayerXY(0, 0);
    psMirrorLayerLeftToRight(0, false);
  } else if (dir == qviRotateDirection::qvDCLKW) {
    psSwapLayerXY(0, 0);
    psMirrorLayerTopToBottom(0, false);
  } else {
    return;
  }
  UpdateExtentsAfterChange();
  UpdateSystemExtents();
}

void Layer::psRotateLayerBy(int32_t angle, float cx, float cy) {
  // Texts and shorts turn about (cx, cy) through the swap and mirror sums; the line array is
  // moved to the origin, turned there and moved back, so that it turns about the same centre.
  auto quarter = [&](bool counterClockwise) {
    const bool wasLoaded = loaded_;
    loaded_ = true;
    gsMoveLineArray(lines_, -cx, -cy);
    psSwapLayerXY(cx, cy);
    if (counterClockwise)
      psMirrorLayerLeftToRight(2 * cx, false);
    else
      psMirrorLayerTopToBottom(2 * cy, false);
    gsMoveLineArray(lines_, cx, cy);
    loaded_ = wasLoaded;
  };
  if (angle == 90)
    quarter(true);
  else if (angle == 180) {
    quarter(true);
    quarter(true);
  } else if (angle == 270) {
    quarter(false);
  } else {
    return;
  }
  psUpdateLayerExtents();
}

}  // namespace qsb
