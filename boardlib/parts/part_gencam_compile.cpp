// The part compile: a GenCAM part's side, pattern, pad stack pins, device, package, body and
// artworks from the product's library, once per part.
#include <algorithm>
#include <exception>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/gencam/shape_placement.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/part_types.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

constexpr float kCompileNoMin = 1000000.0f;
constexpr float kCompileNoMax = -1000000.0f;

void ResetExtents() {
  GenCamTables& gc = State().gencam;
  gc.extMinX = gc.extMinY = kCompileNoMin;
  gc.extMaxX = gc.extMaxY = kCompileNoMax;
}

void ReferenceNotFound(const std::string& text) {
  gsAddCompileError("Component", text, "", loaderr::kReferenceNotFound);
}

// A pin of a pad stack reference that the compile could not make is logged, never dropped in
// silence: the part, the pin and the file's line when the reader gave it.
void PinNotMade(const std::string& part, const GCPadStackRefRecord& r, const std::string& why) {
  std::string name = part + " Pin: " + r.Pin;
  if (r.SourceLine > 0) name += ", Line " + platform::FormatInt(r.SourceLine);
  gsAddCompileError("Component", name, why, loaderr::kReferenceNotFound);
}

}  // namespace

void Part::psCompileGCPart(int32_t option, Product& product, Layers& layers, DrillCollection& drills,
                           GCPartCompileCache& cache) {
  if (compiled_) return;
  try {
    PartGCComponent& gc = pfGC();
    GenCamTables& ws = State().gencam;
    gc.PadMarks.clear();
    rotation_ = placementRotation_;
    patternBoxX_ = placementX_;
    patternBoxY_ = placementY_;
    patternBoxWidth_ = patternBoxHeight_ = 0.1f;
    if (mirror_ != 0) side_ = qviSides::qvBottom;
    ResetExtents();

    // A reference placed at a point of its own is turned by its rotation and then moved by the
    // placement; without one it sits at the placement point.
    auto position = [&](int32_t point, float refRotation, float& x, float& y, float& rotation) {
      if (point <= 0) {
        x = placementX_;
        y = placementY_;
        rotation = placementRotation_;
        return;
      }
      const GCPoint p = ws.Point(point);
      x = p.X;
      y = p.Y;
      if (refRotation != 0.0f) gsTransformGCPoint(refRotation, 0, x, y);
      x += placementX_;
      y += placementY_;
      rotation = refRotation + placementRotation_;
    };

    // Side from the layer.
    if (!gc.LayerRef.empty()) {
      if (gc.LayerRef != cache.layerName) {
        cache.layer = layers.pfGetOrAddLayer(gc.LayerRef);
        if (!cache.layer)
          ReferenceNotFound(gc.LayerRef);
        else
          side_ = cache.layer->Surface();
        cache.layerName = gc.LayerRef;
        if (side_ == qviSides::qvNone) side_ = qviSides::qvTop;
        cache.side = static_cast<int32_t>(side_);
      } else if (side_ == qviSides::qvNone) {
        side_ = static_cast<qviSides>(cache.side);
      }
    }
    if (side_ == qviSides::qvNone && !sideSet_) side_ = qviSides::qvTop;

    qsb::CircuitBoard* board = board_;
    if (!gc.PatternRefName.empty() && gc.PatternRefName != cache.patternName) {
      cache.pattern = product.Patterns().Item(std::string_view(gc.PatternRefName));
      cache.patternName = gc.PatternRefName;
    }
    const Pattern* pattern = gc.PatternRefName.empty() ? nullptr : cache.pattern.get();
    // The pin rules of a part of at most one pin (access, labels) count the pins the part is
    // given, not the few placed before the pin at hand.
    psCountGCPins(pattern);
    // Pattern.
    if (!gc.PatternRefName.empty()) {
      if (cache.pattern && board) {
        float x = 0, y = 0, rotation = 0;
        position(gc.PatternRefPosition, gc.PatternRefRotation, x, y, rotation);
        packageOriginX_ = x;
        packageOriginY_ = y;
        shapeGraphics_.clear();
        shapeDrawingKnown_ = true;
        cache.pattern->PlaceOnBoard(option, *board, &product.PadStacks(), &product.Primitives(),
                                    product.ArtWorks(), layers, drills, *this, x, y, rotation, mirror_,
                                    static_cast<int32_t>(side_));
        psSetPatternBox(ws.extMinX, ws.extMinY, ws.extMaxX, ws.extMaxY);
        patternWidth_ = cache.pattern->PatternWidth();
        patternHeight_ = cache.pattern->PatternHeight();
      }
    }

    // First pass: pins from pad stack references that the pattern did not make. A pin given by
    // two or more references (a pin of two copper areas) gets the further pads under its one
    // pin record.
    std::vector<int32_t> pinsOfReferences;  // pin table indexes of the pins this pass placed
    for (int32_t i = 1; i <= gc.PendingRefCount(); ++i) {
      const GCPendingRef ref = gc.PendingRefs[static_cast<size_t>(i)];
      if (ref.Kind != gcref::kPadStackRef) continue;
      const GCPadStackRefRecord* r = ws.padStackRefs.At(ref.TableIndex);
      if (!r) continue;
      const int32_t found = LookUpPin(r->Pin);
      const int32_t placed = found != 0 ? TableIndex(found) : 0;
      if (placed != 0 && std::find(pinsOfReferences.begin(), pinsOfReferences.end(), placed) ==
                             pinsOfReferences.end())
        continue;  // the pattern's pin
      float x = 0, y = 0, rotation = 0;
      std::string trailing;
      gfParseGCPosition(r->Position, x, y, rotation, trailing);
      rotation += placementRotation_;
      auto padStack = product.PadStacks().Item(std::string_view(r->PadStackReference));
      if (!padStack) {
        PinNotMade(name_, *r, "Pad stack not found: " + r->PadStackReference);
        continue;
      }
      PinPlacementArgs args;
      args.board = board;
      args.padStacks = &product.PadStacks();
      args.primitives = &product.Primitives();
      args.layers = &layers;
      args.drills = &drills;
      args.part = this;
      args.pinName = r->Pin;
      args.netID = r->NetID;
      args.mirror = mirror_;
      args.access = r->PadAccess;
      args.joinPin = placed;
      bool pinWritten = false;
      int32_t side = static_cast<int32_t>(side_), surface = 0;
      const std::string pin = r->Pin;
      const int32_t netID = r->NetID;
      padStack->pfAddPinPadStack(pinWritten, args, x, y, rotation, side, surface);
      psRegisterPadStackPin(pin, x, y, true);
      const int32_t k = LookUpPin(pin);
      if (k == 0) {
        PinNotMade(name_, *r, "Pin not placed");
        continue;
      }
      if (placed == 0) pinsOfReferences.push_back(TableIndex(k));
      // A further pad keeps the net the pin has.
      if (netID > 0 && (placed == 0 || PinNetID(k) <= 0)) SetPinNetID(k, netID);
    }

    // Second pass: devices, packages and artworks. A device's body goes where its last
    // reference with a device name was placed.
    float devX = placementX_, devY = placementY_, devRotation = placementRotation_;
    for (int32_t i = 1; i <= gc.PendingRefCount(); ++i) {
      const GCPendingRef ref = gc.PendingRefs[static_cast<size_t>(i)];
      if (ref.Kind == gcref::kDeviceRef) {
        const GCDeviceRefRecord* r = ws.deviceRefs.At(ref.TableIndex);
        if (!r) continue;
        if (!r->PartRef.empty()) {
          // A name the library lacks leaves the part without a device, so no body is built
          // from an earlier one at this reference's place.
          auto device = product.Devices().Item(std::string_view(r->PartRef));
          SetDevice(device);
          position(r->Point, r->Rotation, devX, devY, devRotation);
          if (!device) ReferenceNotFound(name_ + " Device: " + r->PartRef);
        }
        if (!device_) continue;
        if (!device_->PackageRef().empty()) packageRef_ = device_->PackageRef();
        if (packageRef_.empty()) continue;
        package_ = product.Packages().Item(std::string_view(packageRef_));
        if (!package_)
          ReferenceNotFound(name_ + " Package: " + device_->PackageRef());
        else
          psBuildBodyFromPackage(*package_, device_.get(), product, layers, devX, devY, devRotation, mirror_);
      } else if (ref.Kind == gcref::kArtworkRef) {
        const GCArtworkRefRecord* r = ws.artworkRefs.At(ref.TableIndex);
        if (!r) continue;
        auto artwork = product.ArtWorks().Item(std::string_view(r->ArtworkName));
        if (!artwork) {
          ReferenceNotFound(r->ArtworkName);
          continue;
        }
        float x = 0, y = 0, rotation = 0;
        position(r->Point, r->Rotation, x, y, rotation);
        artwork->PlaceOnLayers(layers, r->LayersRef, &product.Primitives(), product.ArtWorks(), x, y,
                               rotation, mirror_, static_cast<int32_t>(side_));
        psSetPatternBox(ws.extMinX, ws.extMinY, ws.extMaxX, ws.extMaxY);
        artworkWidth_ = artwork->ArtWorkWidth(&product.Primitives());
        artworkHeight_ = artwork->ArtWorkHeight(&product.Primitives());
      } else if (ref.Kind == gcref::kArtwork) {
        const GCComponentArtworkRecord* r = ws.componentArtworks.At(ref.TableIndex);
        if (!r) continue;
        float x = 0, y = 0, rotation = 0;
        position(r->Point, r->Rotation, x, y, rotation);
        psPlaceShapeOnLayers(layers, &product.Primitives(), r->Builder.get(), r->LayersRef, r->ColorRef, x, y,
                             rotation, mirror_, static_cast<int32_t>(side_));
        psSetPatternBox(ws.extMinX, ws.extMinY, ws.extMaxX, ws.extMaxY);
        if (r->Builder) {
          artworkWidth_ = r->Builder->pfBuiltShapeWidth(&product.Primitives());
          artworkHeight_ = r->Builder->pfBuiltShapeHeight(&product.Primitives());
        }
      }
    }

    // Part type.
    if (State().setPartTypeByName && partType_ == "OTHER") {
      partType_ = gfGetPartTypeFromName(name_, pinCount_);
      if (pinCount_ > 2) {
        if (partType_ == "RES")
          partType_ = "RPCK";
        else if (partType_ == "CAP")
          partType_ = "CPCK";
        else if (partType_ == "DIODE" && pinCount_ > 3)
          partType_ = "DPCK";
      }
    }
    if (device_ && device_->DeviceType() == "OTHER") device_->SetDeviceType(partType_);

    if (!bodyOutline_ && !packageRef_.empty()) {
      package_ = product.Packages().Item(std::string_view(packageRef_));
      if (package_)
        psBuildBodyFromPackage(*package_, device_.get(), product, layers, placementX_, placementY_,
                               placementRotation_, mirror_);
    }
    if (bodyOutline_) bodyOutline_->psSetOutlineName(name_);
    if (partType_.empty() && device_ && !device_->DeviceType().empty()) partType_ = device_->DeviceType();
    if (device_) device_->psRenamePartPins(*this);
    screenFillColor_ = savedFillColor_ = gfGetPartTypeColor(partType_);
    gc.PendingRefs.assign(1, GCPendingRef{});
    psSetCompiled();
  } catch (const std::exception& e) {
    // The part stays uncompiled with its references; the board compile goes on.
    int32_t number = 0;
    if (const auto* error = dynamic_cast<const platform::Error*>(&e)) number = error->Number();
    gsAddCompileError("Component", name_, "Error " + platform::FormatInt(number), number);
  }
}

void Part::psBuildBodyFromPackage(GCPackage& package, qsb::Device* /*device*/, Product& product,
                                  Layers& /*layers*/, float x, float y, float rotation, int32_t mirror) {
  package.psSetUsedMark();
  ResetExtents();
  package.psPlaceOnPart(product, *this, product.ArtWorks(), x, y, rotation, mirror);
  const GenCamTables& ws = State().gencam;
  if (ws.extMaxX == kCompileNoMax) return;
  bodyWidth_ = ws.extMaxX - ws.extMinX;
  bodyHeight_ = ws.extMaxY - ws.extMinY;
  bodyCenterX_ = ws.extMinX + bodyWidth_ / 2;
  bodyCenterY_ = ws.extMinY + bodyHeight_ / 2;
}

}  // namespace qsb
