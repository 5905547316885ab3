// The package's stored state: its initial state, names and aliases, pins and bodies, the copy
// into another package and the record builders the readers share.
#include "boardlib/packages/gc_package.h"

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/packages/gc_package_gencam.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/text_compare.h"

namespace qsb {

GCPackage::GCPackage() { psInitPackage(); }

GCPackage::~GCPackage() = default;

void GCPackage::psInitPackage() {
  bodies_.assign(1, GCPackageBody{});
  pins_.assign(1, GCPackagePin{});
  aliases_.assign(1, std::string{});
  elementOrder_.assign(1, GCPackageElement{});
  lineArray_.assign(1, LineRecord{});
  shapeCacheKeys_.assign(1, 0);
  shapeCacheCodes_.assign(1, 0);
  tables_ = ShapeTables{};
  // Shape code 8192 (entry 0) is the fallback circle.
  tables_.Primitives1[0].Kind = primkind::kCircle;
  tables_.Primitives1[0].D1 = 0.01f;
  tables_.Primitives1[0].D2 = 0.01f;
  pinCounter_ = 0;
  bodyCounter_ = 0;
  bodyOutline_ = std::make_shared<Outline>();
  pinCentreKnown_ = false;
  pinCentreX_ = pinCentreY_ = 0;
  pitch_ = 0;
  bodySizeX_ = bodySizeY_ = 0;
  artworksCompiled_ = false;
  extSizeX_ = extSizeY_ = extMaxX_ = extMaxY_ = extMinX_ = extMinY_ = 0;
  packageHeight_ = packageStandOff_ = 0;
  name_.clear();
  key_.clear();
}

// ---- Aliases ----

std::string GCPackage::Alias(int32_t index) const {
  if (index < 1 || index > AliasCount()) return {};
  return aliases_[static_cast<size_t>(index)];
}

void GCPackage::SetAlias(int32_t index, const std::string& text) {
  if (!text.empty())
    for (size_t i = 1; i < aliases_.size(); ++i)
      if (platform::EqualsNoCase(aliases_[i], text)) return;
  if (index >= 1 && index <= AliasCount()) {
    if (text.empty())
      aliases_.erase(aliases_.begin() + index);
    else
      aliases_[static_cast<size_t>(index)] = text;
    return;
  }
  aliases_.push_back(text);
}

void GCPackage::psSetAliasAt(int32_t position, std::string text) {
  if (position < 1) return;
  if (static_cast<int32_t>(aliases_.size()) <= position) aliases_.resize(static_cast<size_t>(position) + 1);
  aliases_[static_cast<size_t>(position)] = std::move(text);
}

void GCPackage::SetAliasCount(int32_t value) {
  if (value == 0) aliases_.assign(1, std::string{});
}

// ---- Pins ----

std::string GCPackage::PinName(int32_t index) const {
  if (index < 1 || index > PinCount()) return {};
  return pins_[static_cast<size_t>(index)].Name;
}

void GCPackage::SetPinName(int32_t index, std::string value) {
  if (GCPackagePin* pin = pfPin(index)) pin->Name = std::move(value);
}

qviPinType GCPackage::PinType(int32_t index) {
  GCPackagePin* pin = pfPin(index);
  if (!pin) return qviPinType::qvPTNotSet;
  if (pin->PinType == 0) {
    const qviPinType derived = PkgPinType();
    pin = pfPin(index);  // deriving never resizes the list, but stay safe
    pin->PinType = static_cast<int32_t>(derived);
  }
  return static_cast<qviPinType>(pin->PinType);
}

void GCPackage::SetPinType(int32_t index, qviPinType value) {
  if (GCPackagePin* pin = pfPin(index)) pin->PinType = static_cast<int32_t>(value);
}

GCPackagePin* GCPackage::pfPin(int32_t index) {
  if (index < 1 || index > PinCount()) return nullptr;
  return &pins_[static_cast<size_t>(index)];
}

void GCPackage::psAppendPin(const GCPackagePin& pin) {
  ++pinCounter_;
  if (static_cast<int32_t>(pins_.size()) <= pinCounter_) pins_.resize(static_cast<size_t>(pinCounter_) + 1);
  pins_[static_cast<size_t>(pinCounter_)] = pin;
}

int32_t GCPackage::psAnnouncePin() {
  ++pinCounter_;
  ++elementOrderCounter_;
  elementOrder_.push_back(GCPackageElement{0, pinCounter_});
  return pinCounter_;
}

int32_t GCPackage::psAnnounceBody() {
  ++bodyCounter_;
  ++elementOrderCounter_;
  elementOrder_.push_back(GCPackageElement{1, bodyCounter_});
  return bodyCounter_;
}

bool GCPackage::psAddPinRecord(const std::vector<std::string>& params) {
  if (static_cast<int32_t>(pins_.size()) <= pinCounter_) pins_.resize(static_cast<size_t>(pinCounter_) + 1);
  GCPackagePin& pin = pins_[static_cast<size_t>(pinCounter_)];
  const size_t n = params.size();
  if (n > 0) pin.Name = params[0];
  if (n > 1) pin.PinType = static_cast<int32_t>(gfGetGCPinType(params[1]));
  if (n > 2) pin.PinExit = static_cast<int32_t>(gfGetGCPinExit(params[2]));
  if (n > 3) pin.ShadowRef = params[3];
  bool positionKnown = true;
  if (n > 4 && !params[4].empty()) {
    int32_t point = 0;
    if (gfParseGCPointIndex(params[4], point)) {
      const GCPoint p = State().gencam.Point(point);
      pin.X = p.X;
      pin.Y = p.Y;
    } else {
      positionKnown = false;
    }
  }
  if (n > 5) pin.Rotation = gfConvGCStrToSng(params[5]);
  return positionKnown;
}

void GCPackage::psAddBodyRecord(const std::vector<std::string>& params) {
  if (static_cast<int32_t>(bodies_.size()) <= bodyCounter_)
    bodies_.resize(static_cast<size_t>(bodyCounter_) + 1);
  GCPackageBody& body = bodies_[static_cast<size_t>(bodyCounter_)];
  if (!params.empty()) body.ArtWorkRef = params[0];
  if (params.size() > 1) body.LayersRef = params[1];
}

int16_t GCPackage::Pin(const std::string& PatternPinRef, const std::string& PinType,
                       const std::string& PinExit, const std::string& PinShadow,
                       const std::string& Position) {
  psAnnouncePin();
  std::vector<std::string> params{PatternPinRef, PinType, PinExit, PinShadow};
  gsAddGCPositionParams(Position, params);
  psAddPinRecord(params);
  return static_cast<int16_t>(std::min<int32_t>(pinCounter_, INT16_MAX));
}

void GCPackage::Body(const std::string& ArtWorkRef, const std::string& LayersRef) {
  psAnnounceBody();
  psAddBodyRecord({ArtWorkRef, LayersRef});
}

const std::shared_ptr<Outline>& GCPackage::BodyOutline() {
  if (!bodyOutline_) bodyOutline_ = std::make_shared<Outline>();
  return bodyOutline_;
}

// ---- Copy ----

void GCPackage::psSetPinsAndShapeTables(const std::vector<GCPackagePin>& pins, const ShapeTables& tables) {
  pins_ = pins.empty() ? std::vector<GCPackagePin>(1) : pins;
  tables_.Primitives1 = tables.Primitives1;
  tables_.Primitives2 = tables.Primitives2;
  tables_.Primitives3 = tables.Primitives3;
  tables_.PolyDefs = tables.PolyDefs;
  tables_.ComplexPrimitives = tables.ComplexPrimitives;
}

void GCPackage::Copy(GCPackage& CopyTo) const {
  if (&CopyTo == this) return;
  CopyTo.psSetPinsAndShapeTables(pins_, tables_);
  CopyTo.packageHeight_ = packageHeight_;
  CopyTo.name_ = name_;
  CopyTo.pinExit_ = pinExit_;
  CopyTo.packageType_ = packageType_;
  CopyTo.pitch_ = pitch_;
  CopyTo.technology_ = technology_;
  if (bodyOutline_) bodyOutline_->Copy(*CopyTo.BodyOutline());
}

}  // namespace qsb
