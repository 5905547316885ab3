#include "boardlib/parts/parts.h"

#include <cmath>

namespace qsb {

std::shared_ptr<Part> Parts::Add(const std::string& name) {
  auto part = std::make_shared<Part>(name);
  if (!items_.Add(part, name)) return nullptr;
  part->psSetOwner(this);
  part->psSetID(nextPartID_++);
  return part;
}

int32_t Parts::pfAddPinToTable(const std::string& pinName, float x, float y, int32_t side, bool polarity,
                               int32_t shapeCode, int32_t partID, int32_t padIndex, int32_t pinConnect,
                               bool replaceLast, int32_t padStackID) {
  if (pinTableCount_ > 0 && static_cast<size_t>(pinTableCount_) < pinTable_.size()) {
    const PinRecord& last = pinTable_[static_cast<size_t>(pinTableCount_)];
    if (last.PartID == partID && last.Side == side && std::fabs(last.X - x) < 0.00001f &&
        std::fabs(last.Y - y) < 0.00001f)
      replaceLast = true;
  }
  if (!replaceLast || pinTableCount_ == 0) ++pinTableCount_;
  if (static_cast<size_t>(pinTableCount_) >= pinTable_.size())
    pinTable_.resize(static_cast<size_t>(pinTableCount_) + 501);
  PinRecord& r = pinTable_[static_cast<size_t>(pinTableCount_)];
  r.PinName = pinName;
  r.X = x;
  r.Y = y;
  r.Side = side;
  r.ShapeCode = shapeCode;
  r.PartID = partID;
  r.PadIndex = padIndex;
  r.PinConnect = pinConnect;
  r.PadStackID = padStackID;
  r.IsPolarityPin = polarity ? -1 : 0;
  return pinTableCount_;
}

int32_t Part::pfAddPin(const std::string& pinName, float x, float y, int32_t side, bool polarity, int32_t shapeCode,
                       int32_t padIndex, int32_t pinConnect, bool replaceLast, int32_t padStackNumber) {
  if (!owner_) return 0;
  const int32_t index = owner_->pfAddPinToTable(pinName, x, y, side, polarity, shapeCode, id_, padIndex,
                                                pinConnect, replaceLast, padStackNumber);
  if (index > 0) pinCount_ = pinCount_ + 1;
  return index;
}

void psWritePartsXML(const Parts& parts, platform::TextWriter& file, std::string_view indent) {
  parts.pfBlock().Write(file, indent);
}

void psReadPartsXML(Parts& parts, platform::TextReader& file, int16_t, int16_t, int16_t) {
  parts.pfBlock().Clear();
  parts.pfBlock().Read(file, "<Parts>", "</Parts>");
}

void psSortParts(Parts& /*parts*/) {}
void psMarkFirstPins(Parts& /*parts*/) {}

}  // namespace qsb
