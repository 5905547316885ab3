// The layer's net highlights and shorts state, its release when hidden on both sides with the
// write-back of its layer data file, the snap search, the hand-off to the Gerber writer and the
// line array as polygon vertices.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/line_search.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

constexpr size_t kLargeHighlight = 301;  // lists with more entries make the views repaint wholly

bool NetMatches(int32_t netID, const std::vector<int32_t>& netIDs) {
  const int32_t net = pen::NetOf(netID);
  if (net == 0) return false;
  for (int32_t n : netIDs)
    if (n == net) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- shorts and highlights

void Layer::ClearShorts() {
  shorts_.assign(1, ShortRecord{});
  shortsCount_ = 0;
  shortsComputed_ = false;
}

void Layer::EmptyHighlightLists() {
  // A list emptied because its records are gone is no longer built for its composite.
  for (NetHighlight& h : highlight_) {
    h.List.assign(1, 0);
    h.Valid = false;
    h.HasTraces = false;
    h.HasItems = false;
  }
}

const NetHighlight& Layer::pfNetHighlight(int32_t k) const {
  if (k != 1 && k != 2) platform::Raise(platform::err::kSubscriptOutOfRange, "Layer.pfNetHighlight");
  return highlight_[k - 1];
}

void Layer::psHighlightNetOnLayer(int32_t k, const std::vector<int32_t>& netIDs, bool padsOnly) {
  if (k != 1 && k != 2) return;
  NetHighlight& h = highlight_[k - 1];
  if (h.List.size() > kLargeHighlight) gsAnnounceModelChange(ModelChange::Highlight, board_);
  h.Previous = h.List;
  h.NetID = netIDs.empty() ? 0 : netIDs.front();
  std::vector<int32_t> list;
  pfBuildNetHighlightList(k, list, netIDs, padsOnly);
  h.List = std::move(list);
  if (k == 1 && h.List.size() > kLargeHighlight) gsAnnounceModelChange(ModelChange::Highlight, board_);
}

int32_t Layer::pfBuildNetHighlightList(int32_t k, std::vector<int32_t>& list,
                                       const std::vector<int32_t>& netIDs, bool padsOnly) {
  if (k != 1 && k != 2) return 0;
  NetHighlight& h = highlight_[k - 1];
  list.assign(1001, 0);
  size_t used = 0;
  auto append = [&](int32_t index) {
    if (used + 4 > list.size()) list.resize(list.size() + 1000);
    list[used++] = index;
  };
  h.Valid = false;
  h.Length = 0.0f;
  if (shortsComputed_) {
    ClearShorts();
    gsAnnounceModelChange(ModelChange::Highlight, board_);
  }

  int32_t found = 0;
  bool segments = false;
  float curX = 0.0f, curY = 0.0f;
  int32_t segmentStart = 0;
  int32_t pendingArc = 0;
  int32_t lastAperture = 0;
  for (int32_t i = 0; i <= UpperBound(lines_); ++i) {
    const LineRecord& r = lines_[static_cast<size_t>(i)];
    const int32_t code = r.Pen;
    if (code == pen::kDraw) {
      if (padsOnly) continue;
      if (NetMatches(r.NetID, netIDs)) {
        h.Length += std::hypot(r.X - curX, r.Y - curY);
        append(segmentStart);
        if (pendingArc != 0) append(pendingArc);
        append(i);
        ++found;
        segments = true;
      }
      segmentStart = i;
      curX = r.X;
      curY = r.Y;
      pendingArc = 0;
    } else if (code == pen::kMove) {
      segmentStart = i;
      curX = r.X;
      curY = r.Y;
      pendingArc = 0;
    } else if (code == pen::kFlash) {
      if (NetMatches(r.NetID, netIDs)) {
        append(i);
        ++found;
      }
      pendingArc = 0;
    } else if (pen::IsArc(code)) {
      pendingArc = i;
    } else if (code == 8001 || (code >= 8004 && code <= 8191)) {
      append(i);  // modes apply to the highlight whatever their net
      pendingArc = 0;
    } else if (code >= pen::kFirstAperture && code <= 262142) {
      if (used == 0 || code != lastAperture) {
        append(i);
        lastAperture = code;
      }
    } else if (code > 0x0FFFFFFF &&
               ((code & 0x0FFFFFFF) == pen::kDraw || (code & 0x0FFFFFFF) == pen::kMove)) {
      segmentStart = i;  // a removed draw or move: the current point stays
    }
  }
  list.resize(used == 0 ? 1 : used);
  h.Valid = true;
  if (segments) h.HasTraces = true;
  h.HasItems = found > 0;
  return found;
}

void Layer::psClearNetHighlight(int32_t k) {
  if (k != 1 && k != 2) return;
  NetHighlight& h = highlight_[k - 1];
  if (h.List.size() > kLargeHighlight) gsAnnounceModelChange(ModelChange::Highlight, board_);
  h.Previous = h.List;
  h.NetID = 0;
  h.List.assign(1, 0);
  h.Valid = false;
  h.HasTraces = false;
  h.HasItems = false;
  ClearShorts();
}

// ---------------------------------------------------------------- release and write-back

void Layer::psUnloadLayerForSide(int32_t side) {
  if (side == 1 || side == 3) viewTop_ = false;
  if (side == 2 || side == 3) viewBottom_ = false;
  gsAnnounceModelChange(ModelChange::Layers, board_);
  if (viewTop_ || viewBottom_) return;
  if (!loaded_) return;
  // Artwork read inline from the layer's element has no side file to come back from: it stays
  // in memory while the layer is hidden.
  if (!writeBackPending_ && tracesEmbedded_ && UpperBound(lines_) > 0) {
    keptWhileUnloaded_ = true;
    loaded_ = false;
    return;
  }
  // Written first: when the write fails the error goes to the caller and nothing is released.
  // The pad table stays through the release; a write-back leaves out removed records and adds
  // moves, so the table follows the records to their places in the file.
  if (writeBackPending_) {
    std::vector<int32_t> recordMap;
    WriteLayerDataFile(recordMap);
    RemapPadsToWrittenRecords(recordMap);
  }
  lines_.assign(1, LineRecord{});
  traceFreeUpTo_ = 0;  // the records are new: none is known free of trace ends
  nextRecordIndex_ = 1;
  lastApertureIndex_ = 0;
  EmptyHighlightLists();
  macros_.assign(1, MacroRecord{});
  shorts_.assign(1, ShortRecord{});
  padList_.clear();
  traceList_.clear();
  segments_.clear();
  polyLineTable_.clear();
  polyLines_.reset();
  indexListsStale_ = true;
  loaded_ = false;
}

void Layer::psWriteLayerDataFile() {
  std::vector<int32_t> recordMap;
  WriteLayerDataFile(recordMap);
}

void Layer::WriteLayerDataFile(std::vector<int32_t>& recordMap) {
  if (!writeBackPending_) return;
  if (!board_ || board_->Path().empty())
    platform::Raise(platform::err::kBadFileNameOrNumber, "Layer.psWriteLayerDataFile",
                    "The layer's board has no file to keep the layer data beside");
  sideFilePath_ = gfSaveLineArrayFile(board_, board_->Path(), id_, lines_, recordMap);
  psRebuildIndexLists();
  writeBackPending_ = false;
}

void Layer::RemapPadsToWrittenRecords(const std::vector<int32_t>& recordMap) {
  PadList table(1);
  const int32_t count = std::min(padCount_, static_cast<int32_t>(pads_.size()) - 1);
  for (int32_t k = 1; k <= count; ++k) {
    PadEntry& e = pads_[static_cast<size_t>(k)];
    if (e.LineIndex < 0 || static_cast<size_t>(e.LineIndex) >= recordMap.size()) continue;
    const int32_t written = recordMap[static_cast<size_t>(e.LineIndex)];
    if (written < 0) continue;
    e.LineIndex = written;
    table.push_back(std::move(e));
  }
  pads_ = std::move(table);
  padCount_ = static_cast<int32_t>(pads_.size()) - 1;
  InvalidatePadSearch();
}

// ---------------------------------------------------------------- snapping and output

bool Layer::pfLayerSnapAtPoint(bool skipLines, float x, float y, bool netFilter, bool skipPads,
                               bool skipSegments) {
  return gfFindAtPointInLineArray(lines_, static_cast<int32_t>(layerType_), skipLines, x, y, netFilter,
                                  highlight_[0].NetID, highlight_[1].NetID, board_, nullptr, skipPads,
                                  skipSegments);
}

bool Layer::psWriteLayerGerber(qsb::Gerber* gerber, platform::TextWriter& out) const {
  if (!gerber || !board_) return false;
  // The board's hand-off: the line array with its five shape tables.
  gerber->psWriteGerber(lines_, board_->pfShapeTables(), out, name_);
  return true;
}

void Layer::pfLineArrayToVertices(std::vector<PolyGonVertex>& vertices) const {
  vertices.assign(1, PolyGonVertex{});
  for (const LineRecord& r : lines_) {
    if (r.Pen != pen::kMove && r.Pen != pen::kDraw) continue;
    PolyGonVertex v;
    v.VertexType =
        r.Pen == pen::kMove ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO;
    v.EndX = r.X;
    v.EndY = r.Y;
    vertices.push_back(v);
  }
}

}  // namespace qsb
