#include "app/model/pads_collection.h"

#include "app/model/mod_nets.h"
#include "app/shell/code_tables.h"

namespace qx {

void clsPads::AddPad(int32_t /*Index*/, int32_t Side, int32_t /*NetID*/, const std::string& PadType) {
  int32_t kind = gfGetPadTypeFromName(PadType);
  if (kind < 0 || kind > 10) kind = 0;
  const auto k = static_cast<size_t>(kind);
  if (Side == 1) {
    ++topCount_;
    ++topKinds_[k];
  } else {
    ++bottomCount_;
    ++bottomKinds_[k];
  }
  present_[k] = true;
}

void clsPads::PadTypeCount(int32_t PadType, int32_t& Top, int32_t& Bottom) const {
  Top = Bottom = 0;
  if (PadType < 0 || PadType > 10) return;
  Top = topKinds_[static_cast<size_t>(PadType)];
  Bottom = bottomKinds_[static_cast<size_t>(PadType)];
}

std::string clsPads::Description() const {
  std::string d = gfGetPadSizeDesc("", Shape, Width, Height);
  if (mbv1PinPart) d += ", 1 Pin Part";
  return d;
}

std::shared_ptr<clsPads> colPads::Add(const std::string& Key, int32_t Shape, float Width, float Height,
                                      const std::string& sKey) {
  if (auto existing = items_.Item(sKey)) return existing;
  auto group = std::make_shared<clsPads>();
  group->Key = Key;
  group->Shape = Shape;
  group->Width = Width;
  group->Height = Height;
  const double area = static_cast<double>(Width) * Height;
  int32_t before = 0;
  for (int32_t i = 1; i <= items_.Count(); ++i) {
    const auto& g = items_.Item(i);
    if (static_cast<double>(g->Width) * g->Height <= area) {
      before = i;
      break;
    }
  }
  items_.Add(group, sKey, before);
  return group;
}

}  // namespace qx
