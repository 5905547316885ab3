// The layer's part of a GenCAD file: its track widths, the routes and vias of one net and the
// outline lines. Each walk goes on past a record or lookup that fails.
#include <cmath>

#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/gencad_text.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

float ShapeWidth(CircuitBoard* board, int32_t code) {
  if (!board) return 0.0f;
  BoardShapeParams p;
  try {
    board->pfGetBoardShapeParams(code, p);
  } catch (const platform::Error&) {
    return 0.0f;
  }
  return p.Width;
}

// The part standing at a point on a side: the part of a pin placed there (the parts
// collection has no area search yet).
std::shared_ptr<Part> PartAt(CircuitBoard* board, float x, float y, int32_t side) {
  if (!board) return nullptr;
  auto parts = board->Parts();
  const PinTable& pins = parts->pfPinTable();
  for (size_t i = 1; i < pins.size(); ++i) {
    const PinRecord& pin = pins[i];
    if (pin.Side != side && pin.Side != static_cast<int32_t>(qviSides::qvBoth)) continue;
    if (std::fabs(pin.X + pin.PadOffsetX - x) >= 0.0001f || std::fabs(pin.Y + pin.PadOffsetY - y) >= 0.0001f)
      continue;
    for (const auto& part : *parts)
      if (part->ID() == pin.PartID) return part;
  }
  return nullptr;
}

}  // namespace

void Layer::psCollectGenCADTracks(platform::KeyedCollection<Track>& tracks) const {
  float width = 0.0f;
  float lastSeen = 0.0f;
  for (const LineRecord& r : lines_) {
    if (pen::IsApertureSelect(r.Pen)) {
      width = ShapeWidth(board_, r.Pen);
    } else if ((r.Pen == pen::kMove || r.Pen == pen::kDraw) && width != lastSeen) {
      lastSeen = width;
      const std::string name = gfGenCADTrackName(width);
      if (!tracks.Contains(name)) {
        auto track = std::make_shared<Track>();
        track->SetWidth(width);
        track->SetKey(name);
        tracks.Add(track, name);
      }
    }
  }
}

void Layer::psWriteGenCADNetRoutes(int32_t netID, platform::TextWriter& file) const {
  const bool silk = layerType_ == qviLayerTypes::qvLTSilkScreen;
  float prevX = 0, prevY = 0;
  bool arc = false;
  int32_t direction = 0;
  float arcI = 0, arcJ = 0;
  float width = 0.0f, savedWidth = 0.0f, written = 0.0f;
  bool anyWritten = false, header = false;
  for (const LineRecord& r : lines_) {
    if (r.Pen == pen::kMove) {
      prevX = r.X;
      prevY = r.Y;
    } else if (r.Pen == pen::kDraw) {
      if (r.NetID == netID || silk) {
        if (!header) {
          file.WriteLine("LAYER " + tag_);
          header = true;
        }
        if (!anyWritten || width != written) {
          file.WriteLine("TRACK " + gfGenCADTrackName(width));
          written = width;
          anyWritten = true;
        }
        if (arc)
          gsWriteGenCADArc(prevX, prevY, prevX + arcI, prevY + arcJ, r.X, r.Y, direction, file);
        else
          gsWriteGenCADLine(prevX, prevY, r.X, r.Y, file);
      }
      arc = false;
      prevX = r.X;
      prevY = r.Y;
    } else if (pen::IsArc(r.Pen)) {
      arc = true;
      direction = pen::IsCounterClockwiseArc(r.Pen) ? 1 : 0;
      arcI = r.X;
      arcJ = r.Y;
    } else if (r.Pen == pen::kRegionStart) {
      savedWidth = width;
      width = 0.001f;
    } else if (r.Pen == pen::kRegionEnd) {
      width = savedWidth;
    } else if (pen::IsApertureSelect(r.Pen)) {
      width = ShapeWidth(board_, r.Pen);
    }
  }
}

void Layer::psWriteGenCADVias(int32_t netID, const std::vector<GenCADPadStackEntry>& padStacks,
                              platform::TextWriter& file, int32_t side, int32_t& padCounter,
                              int32_t& beadCounter, int32_t& viaCounter) {
  const bool silk = layerType_ == qviLayerTypes::qvLTSilkScreen;
  const std::string sideText = side == 1 ? " TOP" : " BOTTOM";
  for (int32_t i = 1; i <= padCount_ && static_cast<size_t>(i) < pads_.size(); ++i) {
    PadEntry& e = pads_[static_cast<size_t>(i)];
    const LineRecord* flash = FlashOf(i);
    if (e.PinIndex != 0 || !flash) continue;
    if (flash->NetID != netID && !silk) continue;
    if (e.PadStackNumber < 0 || static_cast<size_t>(e.PadStackNumber) >= padStacks.size()) continue;
    const GenCADPadStackEntry& stack = padStacks[static_cast<size_t>(e.PadStackNumber)];
    if (stack.Excluded || stack.Name.empty()) continue;
    const qviPadType type = QVPadType(i);
    std::string where;
    int32_t* counter = nullptr;
    switch (type) {
      case qviPadType::qvPTPad:
        where = sideText + " 0";
        counter = &padCounter;
        break;
      case qviPadType::qvPTBead:
      case qviPadType::qvPTBeadPad:
        where = sideText + " 0";
        counter = &beadCounter;
        break;
      case qviPadType::qvPTVia:
        if (side != 1) continue;
        where = " ALL -2";
        counter = &viaCounter;
        break;
      case qviPadType::qvPTBlindVia:
        where = sideText + " -2";
        counter = &viaCounter;
        break;
      case qviPadType::qvPTBeadVia:
        where = sideText + " -2";
        counter = &beadCounter;
        break;
      default: continue;
    }
    if (e.Name.empty()) e.Name = pfGetGenCADPadName(type, flash->X, flash->Y, side, *counter);
    file.WriteLine("VIA " + stack.Name + " " + gfGenCADNumber(flash->X) + " " + gfGenCADNumber(flash->Y) +
                   where + " " + e.Name);
  }
}

std::string Layer::pfGetGenCADPadName(qviPadType type, float x, float y, int32_t side,
                                      int32_t& counter) const {
  std::string prefix;
  switch (type) {
    case qviPadType::qvPTPad: prefix = "TP"; break;
    case qviPadType::qvPTVia: prefix = "Via"; break;
    case qviPadType::qvPTLeg: prefix = "THL"; break;
    case qviPadType::qvPTFinger: prefix = "FI"; break;
    case qviPadType::qvPTSMPin: prefix = "SMP"; break;
    case qviPadType::qvPTTHPin: prefix = "THP"; break;
    case qviPadType::qvPTBlindVia: prefix = "BVia"; break;
    case qviPadType::qvPTBead: prefix = "BD"; break;
    case qviPadType::qvPTBeadVia: prefix = "BDV"; break;
    case qviPadType::qvPTBeadPad: prefix = "BP"; break;
    default: break;
  }
  const bool padLike = type == qviPadType::qvPTPad || type == qviPadType::qvPTBead ||
                       type == qviPadType::qvPTBeadVia || type == qviPadType::qvPTBeadPad;
  std::shared_ptr<Part> part = padLike ? PartAt(board_, x, y, side) : nullptr;
  if (part && part->PinCount() == 1) return part->Name();
  ++counter;
  // A label must not repeat a part's reference: skip numbers that name a part.
  if ((type == qviPadType::qvPTPad && !part) || (padLike && part)) {
    auto parts = board_ ? board_->Parts() : nullptr;
    while (parts && parts->Item(prefix + platform::FormatInt(counter))) ++counter;
  }
  return prefix + platform::FormatInt(counter);
}

void Layer::psWriteGenCADLines(platform::TextWriter& file) const {
  float prevX = 0, prevY = 0;
  for (const LineRecord& r : lines_) {
    if (r.Pen == pen::kMove) {
      prevX = r.X;
      prevY = r.Y;
    } else if (r.Pen == pen::kDraw) {
      gsWriteGenCADLine(prevX, prevY, r.X, r.Y, file);
      prevX = r.X;
      prevY = r.Y;
    }
  }
}

}  // namespace qsb
