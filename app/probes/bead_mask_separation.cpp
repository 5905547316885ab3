// The bead mask separation analysis: each bead's solder mask and paste openings against the pads,
// its net's trace corners and the part bodies around it, by the four rules of DFT spacing entries
// 8 to 11, kept per side and rule; and the corner tests the analysis and the trace placement share.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/base/dft_spacing_table.h"
#include "app/model/bead_edit.h"
#include "app/probes/bead_part_body.h"
#include "app/probes/bead_run_indexes.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

namespace {

// Spacing table entries of rules 0 to 3.
constexpr size_t kMaskSepFirstEntry = 8;
// Pads within this distance of a bead are its neighbours.
constexpr float kMaskSepNeighbourRadius = 0.1f;
constexpr float kMaskSepPadTolerance = 0.0001f;
constexpr int32_t kMaskSepRectanglePaste = 2;

bool MaskSepTextHasRelief(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("relief") != std::string::npos;
}

}  // namespace

void clsBeadEdit::InitBeadSepArrays(int32_t side) {
  for (int32_t s = 1; s <= 2; ++s) {
    if (side != 3 && side != s) continue;
    for (auto& list : maskSeparations_[static_cast<size_t>(s - 1)]) list.assign(1, MaskSeparation{});
  }
}

int32_t clsBeadEdit::MaskSeparationCount(int32_t side, int32_t rule) const {
  if (rule < 0 || rule > 3) return 0;
  const auto count = [&](size_t s) {
    const auto& list = maskSeparations_[s][static_cast<size_t>(rule)];
    return list.empty() ? 0 : static_cast<int32_t>(list.size()) - 1;
  };
  if (side == 3) return count(0) + count(1);
  return count(side == 1 ? 0 : 1);
}

bool clsBeadEdit::GetMaskSeparationValues(int32_t rule, int32_t side, int32_t index, int32_t& fromPad,
                                          int32_t& toIndex, float& separation) const {
  if (rule < 0 || rule > 3 || index < 0) return false;
  const auto& list = maskSeparations_[side == 2 ? 1 : 0][static_cast<size_t>(rule)];
  if (index == 0 && list.empty()) {
    fromPad = toIndex = 0;
    separation = 0;
    return true;
  }
  if (static_cast<size_t>(index) >= list.size()) return false;
  const MaskSeparation& record = list[static_cast<size_t>(index)];
  fromPad = record.FromPad;
  toIndex = record.ToIndex;
  separation = record.Separation;
  return true;
}

void clsBeadEdit::RunBeadSeparationAnalysis(int32_t side) {
  const int32_t s = side == 1 ? 1 : 2;
  InitBeadSepArrays(s);
  qsb::Layer* layer = (s == 1 ? TopTraceLayer : BottomTraceLayer).get();
  if (!layer) return;
  auto& lists = maskSeparations_[static_cast<size_t>(s - 1)];
  std::vector<int32_t> neighbours;
  for (const BeadListEntry& entry : SideBeads[static_cast<size_t>(s - 1)]) {
    if (entry.Text.empty()) continue;
    const auto def = BeadDefs.Item(entry.Text);
    if (!def) continue;
    const int32_t pad = entry.PadIndex;
    if (pad <= 0 || pad > layer->PadCount()) continue;
    const float x = layer->PadX(pad), y = layer->PadY(pad);
    const int32_t count = layer->FindClosestPads(x, y, kMaskSepNeighbourRadius, neighbours);
    std::array<MaskSeparation, 4> found{};
    const int32_t broken =
        pfCheckBeadSeparations(pad, s, *layer, count, neighbours, x, y, layer->PadRotation(pad), def->SMLength(0),
                               def->SMWidth(0), def->PMSide(0), def->PMShape, layer->PadNetID(pad), found);
    for (size_t rule = 0; rule < 4; ++rule)
      if (broken & (1 << rule)) lists[rule].push_back(found[rule]);
  }
}

int32_t clsBeadEdit::pfCheckBeadSeparations(int32_t beadPad, int32_t side, qsb::Layer& layer, int32_t count,
                                            const std::vector<int32_t>& neighbours, float x, float y, float rotation,
                                            float smLength, float smWidth, float pasteSide, int32_t pasteShape,
                                            int32_t netID, std::array<MaskSeparation, 4>& results) const {
  const auto minimum = [](size_t rule) { return gfDFTSpacing(kMaskSepFirstEntry + rule); };
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(neighbours.size()) - 1);
  int32_t bits = 0;
  int32_t lastLooked = 0;
  std::vector<PointF> corners(4);
  float separation = 0;
  // Rule 0: the solder mask opening's corners against the other pads' edges.
  if (n >= 1) {
    gsMakeRectCorners(corners, x, y, smLength, smWidth, rotation);
    for (int32_t k = 1; k <= n; ++k) {
      lastLooked = neighbours[static_cast<size_t>(k)];
      if (lastLooked == beadPad) continue;
      if (!pfCornersClearOfPad(&layer, lastLooked, corners, minimum(0), separation)) {
        results[0] = {beadPad, lastLooked, separation};
        bits |= 1;
        break;
      }
    }
  }
  // Rule 1: the mask opening's ends against the trace corners of the bead's net. The record names
  // the last pad rule 0 looked at (a trace corner has no index of its own).
  if (!pfBeadEndsClearOfCorners(&layer, smLength, rotation, x, y, minimum(1), separation, netID)) {
    results[1] = {beadPad, lastLooked, separation};
    bits |= 2;
  }
  // The paste opening: a square of side pasteSide set at 45 degrees to the bead.
  if (pasteShape == kMaskSepRectanglePaste)
    gsMakeRectCorners(corners, x, y, pasteSide, pasteSide, rotation >= 45 ? rotation - 45 : rotation + 45);
  else
    gsMakeDiamondCorners(corners, x, y, pasteSide * 1.414213562373f, pasteSide * 1.414213562373f, rotation);
  // Rule 2: the paste corners against thermal relief pads.
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t pad = neighbours[static_cast<size_t>(k)];
    if (pad == beadPad || !MaskSepTextHasRelief(layer.PadType(pad))) continue;
    if (!pfCornersClearOfPad(&layer, pad, corners, minimum(2), separation)) {
      results[2] = {beadPad, pad, separation};
      bits |= 4;
      break;
    }
  }
  // Rule 3: the paste corners against the part bodies of the side.
  int32_t partID = 0;
  if (cb_ && !pfCornersClearOfParts(cb_.get(), corners, side, minimum(3), separation, partID)) {
    results[3] = {beadPad, partID, separation};
    bits |= 8;
  }
  return bits;
}

bool clsBeadEdit::pfCornersClearOfPad(qsb::Layer* layer, int32_t pad, const std::vector<PointF>& corners,
                                      float minimum, float& separation) {
  if (!layer) return false;
  for (size_t c = 0; c < 4 && c < corners.size(); ++c) {
    separation = layer->PadEdgeSep(pad, corners[c].X, corners[c].Y);
    if (minimum - kMaskSepPadTolerance > separation) return false;
  }
  return true;
}

bool clsBeadEdit::pfCornersClearOfParts(qsb::CircuitBoard* board, const std::vector<PointF>& corners, int32_t side,
                                        float minimum, float& separation, int32_t& partID) {
  if (!board || !board->Parts()) return true;
  for (size_t c = 0; c < 4 && c < corners.size(); ++c) {
    // A corner exactly the minimum away is found too: the rule fails it (no leeway).
    const auto part =
        gfFindPartBodyWithin(*board->Parts(), corners[c].X, corners[c].Y, static_cast<qsb::qviSides>(side),
                             minimum);
    if (!part) continue;
    partID = part->ID();
    separation = part->PartEdgeSep(corners[c].X, corners[c].Y);
    if (!(separation > minimum)) return false;
  }
  return true;
}

bool clsBeadEdit::pfBeadEndsClearOfCorners(qsb::Layer* layer, float beadLength, float angle, float x, float y,
                                           float searchRadius, float& distance, int32_t netID) {
  if (!layer) return true;
  float ends[2][2] = {{x - beadLength / 2, y}, {x + beadLength / 2, y}};
  if (angle != 0) {
    const double radians = angle * 0.017453292519944444;
    for (auto& end : ends) {
      float turnedX = 0, turnedY = 0;
      qsb::gsRotatePointAbout(end[0], end[1], radians, turnedX, turnedY, x, y);
      end[0] = turnedX;
      end[1] = turnedY;
    }
  }
  for (const auto& end : ends) {
    float cornerX = 0, cornerY = 0;
    if (gfBeadTraceCornerOnNet(*layer, end[0], end[1], searchRadius, cornerX, cornerY, netID)) {
      distance = std::hypot(cornerX - end[0], cornerY - end[1]);
      return false;
    }
  }
  return true;
}

}  // namespace qx
