// Package classification and footprint geometry: shape descriptions of the package's own shape
// codes, pad measures, pitch, pin centre, extents, the pin under a point, the body box, and the
// derived package class, package pin type and pin exit.
#include <algorithm>
#include <cmath>
#include <map>

#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/polydef.h"
#include "boardlib/layers/pad_labels.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/rendering/shape_kinds.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/polydef_geometry.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

// Start value for box limits. Boxes begin inside out (min above max), so the first point replaces
// all four, and a box still inside out has met nothing.
constexpr float kBig = 1000000.0f;
// Serves both for angles in radians and for distances between coordinates.
constexpr float kAxisTolerance = 0.0001f;
// Width and height reported for a primitive code whose table entry is not held.
constexpr float kMissingShape = 0.002f;

// A rotation within 0.0001 of a quarter or three-quarter turn (negative ones taken once round).
bool QuarterTurned(float rotation) {
  // For example, -pi/2 becomes 3 pi/2 and matches the second test.
  double r = rotation;
  if (r < 0) r += kTwoPiD;
  return std::fabs(r - kPiD / 2) <= kAxisTolerance || std::fabs(r - 3 * kPiD / 2) <= kAxisTolerance;
}

// A start point followed by a circular arc that ends where it started, in at most three elements.
bool PolyDefIsCircle(const PolyDefEntry& entry) {
  const auto& e = entry.Elements;
  if (e.size() < 2 || e.size() > 3) return false;
  return e[0].VertexType == qviPolyGonElementType::qvPGDStartAt &&
         e[1].VertexType == qviPolyGonElementType::qvPGDCIRCARCTO &&
         std::fabs(e[1].EndX - e[0].EndX) <= kAxisTolerance &&
         std::fabs(e[1].EndY - e[0].EndY) <= kAxisTolerance;
}

// A corner rectangle by its corners, every other kind by its sizes.
GCShapeDesc Primitive2Desc(const Primitive2Entry& e) {
  // The corners may come in either order: (0, 0) with (0.06, 0.02) and the reverse both give 0.06
  // by 0.02.
  if (e.Kind == primkind::kCornerRectangle)
    return GCShapeDesc{2, std::fabs(e.D1 - e.D3), std::fabs(e.D2 - e.D4), e.D5};
  return GCShapeDesc{static_cast<int32_t>(gfGCKindToShapeType(e.Kind)), e.D1, e.D2, e.D5};
}

void PolyDefSize(const PolyDefEntry& entry, GCShapeDesc& desc) {
  gsGetPolyDefSize(entry, desc.Width, desc.Height);
}

}  // namespace

// ---- Shape descriptions ----

bool GCPackage::pfGetShapeDesc(int32_t code, GCShapeDesc& desc) {
  // The list holds the complex shapes being measured on the current path; each outside call starts
  // with an empty one.
  std::vector<int32_t> inProgress;
  return ShapeDesc(code, desc, inProgress);
}

// Finds the code's table and fills desc from the entry. False leaves desc untouched, and true may
// set just part of it: a line sets type and width, and a polygon or complex shape that is not held
// sets the type alone. Callers that reuse a description get the old values in the other fields.
// May write measured limits into the complex table, which is why FindPin, being const, uses
// pfGetHitDesc instead.
bool GCPackage::ShapeDesc(int32_t code, GCShapeDesc& desc, std::vector<int32_t>& inProgress) {
  const ShapeCodeEntry at = tables_.Describe(code);
  const auto i = static_cast<size_t>(at.Index);
  switch (at.Table) {
    case ShapeTable::None:
    case ShapeTable::Colors: return false;
    case ShapeTable::Primitives1: {
      if (!at.Held) {
        desc = GCShapeDesc{1, kMissingShape, kMissingShape, 0};
        return true;
      }
      const Primitive1Entry& e = tables_.Primitives1[i];
      // Hexagons and octagons are regular: their one size D1 is the height too, as on the board.
      const bool regular = e.Kind == primkind::kHexagon || e.Kind == primkind::kOctagon;
      desc = GCShapeDesc{static_cast<int32_t>(gfGCKindToShapeType(e.Kind)), e.D1, regular ? e.D1 : e.D2, e.D3};
      return true;
    }
    case ShapeTable::Primitives2:
      if (!at.Held) {
        desc = GCShapeDesc{1, kMissingShape, kMissingShape, 0};
        return true;
      }
      desc = Primitive2Desc(tables_.Primitives2[i]);
      return true;
    case ShapeTable::Primitives3:
      desc.Type = static_cast<int32_t>(qviShapesTypes::qvSTLine);
      if (at.Held) desc.Width = tables_.Primitives3[i].D1;
      return true;
    case ShapeTable::PolyDefs: {
      desc.Type = static_cast<int32_t>(qviShapesTypes::qvSTPolydef);
      if (!at.Held) return true;
      const PolyDefEntry& e = tables_.PolyDefs[i];
      PolyDefSize(e, desc);
      // A polygon that is really one full arc is reported as a circle, so that
      // pfMostCommonPadShape counts it with the round pads.
      if (PolyDefIsCircle(e)) desc.Type = static_cast<int32_t>(qviShapesTypes::qvSTCircle);
      return true;
    }
    case ShapeTable::ComplexPrimitives: break;
  }
  desc.Type = static_cast<int32_t>(qviShapesTypes::qvSTComplexPrimitive);
  if (!at.Held) return true;
  // Equal X limits mean not measured yet. The limits then stay in the entry, so a later change of
  // its parts shows in the size only once they are equal again.
  if (tables_.ComplexPrimitives[i].MaxX - tables_.ComplexPrimitives[i].MinX == 0.0f)
    MeasureComplex(at.Index, inProgress);
  const ComplexPrimitiveEntry& e = tables_.ComplexPrimitives[i];
  desc.Width = e.MaxX - e.MinX;
  desc.Height = e.MaxY - e.MinY;
  return true;
}

void GCPackage::MeasureComplex(int32_t index, std::vector<int32_t>& inProgress) {
  // Without this check a shape that contains itself would recurse without end.
  if (std::find(inProgress.begin(), inProgress.end(), index) != inProgress.end()) return;
  inProgress.push_back(index);
  float minX = kBig, minY = kBig, maxX = -kBig, maxY = -kBig;
  // Copied: measuring an element may write sizes into other entries of the table.
  const std::vector<ComplexPart> parts = tables_.ComplexPrimitives[static_cast<size_t>(index)].Parts;
  // Slot 0 is passed over, as in the pin list.
  for (size_t k = 1; k < parts.size(); ++k) {
    const ComplexPart& part = parts[k];
    const ShapeCodeEntry at = tables_.Describe(part.ShapeCode);
    if (at.Table == ShapeTable::ComplexPrimitives &&
        std::find(inProgress.begin(), inProgress.end(), at.Index) != inProgress.end())
      continue;  // an element that is being measured further up: the loop ends here
    // A new description for each part, so that a part whose code has no shape does not take over
    // the size of the one before.
    GCShapeDesc d;
    ShapeDesc(part.ShapeCode, d, inProgress);
    minX = std::min(minX, part.X - d.Width / 2);
    maxX = std::max(maxX, part.X + d.Width / 2);
    minY = std::min(minY, part.Y - d.Height / 2);
    maxY = std::max(maxY, part.Y + d.Height / 2);
  }
  // Removed again on the way out, so just the enclosing shapes count as a loop; the same shape may
  // appear twice side by side.
  inProgress.pop_back();
  // No part was measured, so the entry keeps its limits instead of taking the inside-out start
  // values.
  if (minX > maxX) return;
  ComplexPrimitiveEntry& entry = tables_.ComplexPrimitives[static_cast<size_t>(index)];
  entry.MinX = minX;
  entry.MinY = minY;
  entry.MaxX = maxX;
  entry.MaxY = maxY;
}

// The description FindPin tests against. It writes nothing to the tables, so a complex shape not
// measured before comes with the limits its entry holds. It also differs from ShapeDesc in that a
// full-arc polygon stays a polygon, a line entry that is not held gives false, and a line
// definition becomes an oblong.
bool GCPackage::pfGetHitDesc(int32_t code, GCShapeDesc& desc) const {
  const ShapeCodeEntry at = tables_.Describe(code);
  const auto i = static_cast<size_t>(at.Index);
  switch (at.Table) {
    case ShapeTable::None:
    case ShapeTable::Colors: return false;
    case ShapeTable::Primitives1: {
      if (!at.Held) {
        desc = GCShapeDesc{1, kMissingShape, kMissingShape, 0};
        return true;
      }
      const Primitive1Entry& e = tables_.Primitives1[i];
      desc = GCShapeDesc{static_cast<int32_t>(gfGCKindToShapeType(e.Kind)), e.D1, e.D2, e.D3};
      // These two types have a single size, so the height follows the width.
      if (desc.Type == 9 || desc.Type == 10) desc.Height = desc.Width;
      return true;
    }
    case ShapeTable::Primitives2:
      if (!at.Held) {
        desc = GCShapeDesc{1, kMissingShape, kMissingShape, 0};
        return true;
      }
      desc = Primitive2Desc(tables_.Primitives2[i]);
      return true;
    case ShapeTable::Primitives3: {
      if (!at.Held) return false;
      const Primitive3Entry& e = tables_.Primitives3[i];
      if (e.Kind == primkind::kLineDescription) {
        desc.Type = static_cast<int32_t>(qviShapesTypes::qvSTLine);
        desc.Width = e.D1;
        return true;
      }
      if (e.Kind != primkind::kLineDefinition) return false;
      // The line's two end points; D1 is its width. From (0, 0) to (0.03, 0.04) with D1 of 0.01
      // the oblong is 0.05 long and 0.01 high.
      const double x1 = e.D2, y1 = e.D3, x2 = e.D4, y2 = e.D5;
      desc.Type = static_cast<int32_t>(qviShapesTypes::qvSTOblong);
      desc.Width = static_cast<float>(std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));
      desc.Height = e.D1;
      // The vector runs from the end with the smaller x, so a slanted line gets the same angle
      // whichever end is stored first. For equal x the stored order decides the direction.
      desc.Rotation = x1 > x2 ? gfGetVectorAngle(x1 - x2, y1 - y2) : gfGetVectorAngle(x2 - x1, y2 - y1);
      return true;
    }
    case ShapeTable::PolyDefs:
      desc.Type = static_cast<int32_t>(qviShapesTypes::qvSTPolydef);
      if (at.Held) PolyDefSize(tables_.PolyDefs[i], desc);
      return true;
    case ShapeTable::ComplexPrimitives: break;
  }
  desc.Type = static_cast<int32_t>(qviShapesTypes::qvSTComplexPrimitive);
  if (!at.Held) return true;
  const ComplexPrimitiveEntry& e = tables_.ComplexPrimitives[i];
  desc.Width = e.MaxX - e.MinX;
  desc.Height = e.MaxY - e.MinY;
  return true;
}

// ---- Pad measures ----

float GCPackage::FootPrint(int32_t index, qviPadMetric metric, qviSides side) {
  // Slot 0 of the list is no pin, so valid numbers run from 1 to PinCount().
  if (index < 1 || index > PinCount()) return 0;
  const GCPackagePin pin = pins_[static_cast<size_t>(index)];
  const int32_t code = side == qviSides::qvBottom ? pin.BottomCode : pin.TopCode;
  GCShapeDesc d;
  if (code > 0) pfGetShapeDesc(code, d);
  switch (metric) {
    // Sizes are as seen on the board for quarter turns: a 0.06 by 0.02 shape turned by 90 degrees
    // reports width 0.02 and height 0.06. At other angles the unturned sizes are returned. The
    // rotation is the shape's own, not the pin's.
    case qviPadMetric::qvPMWidth: return QuarterTurned(d.Rotation) ? d.Height : d.Width;
    case qviPadMetric::qvPMHeight: return QuarterTurned(d.Rotation) ? d.Width : d.Height;
    case qviPadMetric::qvPMX: return pin.X;
    case qviPadMetric::qvPMY: return pin.Y;
    // Measured from the pin centre: with the centre at 1.5, a pin at 2 gives 0.5.
    case qviPadMetric::qvPMXCenter: {
      float x = 0, y = 0;
      pfGetPinCentre(x, y);
      return pin.X - x;
    }
    case qviPadMetric::qvPMYCenter: {
      float x = 0, y = 0;
      pfGetPinCentre(x, y);
      return pin.Y - y;
    }
    case qviPadMetric::qvPMRotation: return pin.Rotation;
    case qviPadMetric::qvPMDrill: return pin.Drill;
    default: return 0;
  }
}

void GCPackage::SetFootPrint(int32_t index, qviPadMetric metric, qviSides /*side*/, float value) {
  // The drill is the one measure that can be set; a call for another metric is ignored without
  // notice.
  if (metric != qviPadMetric::qvPMDrill) return;
  GCPackagePin* pin = pfPin(index);
  if (!pin) return;
  pin->Drill = value;
  // The drill decides the pin's type. Setting it to 0 gives the pin the package type as stored,
  // which may still be unset because PkgPinType() is not asked to derive it.
  pin->PinType =
      value != 0 ? static_cast<int32_t>(qviPinType::qvPTTH_Round) : static_cast<int32_t>(pkgPinType_);
}

qviShapesTypes GCPackage::FootPrintShape(int32_t index, qviSides side) {
  GCPackagePin* pin = pfPin(index);
  if (!pin) return qviShapesTypes::qvSTNoShape;
  const int32_t code = side == qviSides::qvBottom ? pin->BottomCode : pin->TopCode;
  if (code == 0) return qviShapesTypes::qvSTNoShape;
  GCShapeDesc d;
  pfGetShapeDesc(code, d);
  return static_cast<qviShapesTypes>(d.Type);
}

// The smallest step between pins that follow each other in the list, with X and Y taken
// separately: pins at (0, 0), (0.05, 0) and (0.05, 0.3) give 0.05. Steps under 0.005 are skipped,
// so pins in one row or nearly so do not give a pitch of about 0. A positive result is kept for
// later calls.
float GCPackage::Pitch() {
  if (pitch_ > 0) return pitch_;
  float least = 1000;
  for (size_t i = 2; i < pins_.size(); ++i) {
    for (float step : {std::fabs(pins_[i].X - pins_[i - 1].X), std::fabs(pins_[i].Y - pins_[i - 1].Y)})
      if (step >= 0.005f && step < least) least = step;
  }
  // No usable step was found; 0 is returned but not stored, so the next call searches again.
  if (least == 1000) return 0;
  pitch_ = least;
  return pitch_;
}

// The middle of the box around the pin positions, not their average: X values 0, 0 and 0.3 give
// 0.15. Computed once, then served from the stored values until pinCentreKnown_ is cleared.
void GCPackage::pfGetPinCentre(float& x, float& y) {
  if (!pinCentreKnown_) {
    float minX = kBig, minY = kBig, maxX = -kBig, maxY = -kBig;
    for (size_t i = 1; i < pins_.size(); ++i) {
      minX = std::min(minX, pins_[i].X);
      maxX = std::max(maxX, pins_[i].X);
      minY = std::min(minY, pins_[i].Y);
      maxY = std::max(maxY, pins_[i].Y);
    }
    // Without pins the limits are still inside out, so the stored centre is left as it was, yet
    // marked as known.
    if (PinCount() > 0) {
      // Rounded to five decimals, with halves going to the even digit.
      pinCentreX_ = static_cast<float>(platform::RoundHalfEven((minX + (maxX - minX) / 2.0) * 1e5) / 1e5);
      pinCentreY_ = static_cast<float>(platform::RoundHalfEven((minY + (maxY - minY) / 2.0) * 1e5) / 1e5);
    }
    pinCentreKnown_ = true;
  }
  x = pinCentreX_;
  y = pinCentreY_;
}

float GCPackage::CentroidX() {
  float x = 0, y = 0;
  pfGetPinCentre(x, y);
  return x;
}

float GCPackage::CentroidY() {
  float x = 0, y = 0;
  pfGetPinCentre(x, y);
  return y;
}

// ---- Extents ----

struct GCPackage::PadBox {
  float minX = kBig, minY = kBig, maxX = -kBig, maxY = -kBig;
};

// The box around every pin widened by half its pad (a pin without a pad by the last pad before
// it); false when there are no pins.
bool GCPackage::PadBoxOfPins(PadBox& box) {
  // Kept across the loop, so a pin without a pad takes over the last pad's half sizes; before the
  // first pad they are 0 and the pin counts as a point.
  float halfW = 0, halfH = 0;
  for (size_t i = 1; i < pins_.size(); ++i) {
    const GCPackagePin& pin = pins_[i];
    // The top pad decides; the bottom one is used when there is no top code.
    const int32_t pad = pin.TopCode != 0 ? pin.TopCode : pin.BottomCode;
    if (pad != 0) {
      GCShapeDesc d;
      pfGetShapeDesc(pad, d);
      float w = d.Width, h = d.Height;
      if (QuarterTurned(d.Rotation)) std::swap(w, h);
      // A pad without width counts as a 0.01 square, whatever its height.
      if (w == 0) w = h = 0.01f;
      halfW = w / 2;
      halfH = h / 2;
    }
    const GCPackagePin& p = pins_[i];
    box.minX = std::min(box.minX, p.X - halfW);
    box.maxX = std::max(box.maxX, p.X + halfW);
    box.minY = std::min(box.minY, p.Y - halfH);
    box.maxY = std::max(box.maxY, p.Y + halfH);
  }
  return PinCount() > 0;
}

void GCPackage::psComputeExtents() {
  PadBox box;
  if (PadBoxOfPins(box)) {
    // The sizes cover the pads alone: they are stored before the outline widens the limits and are
    // not updated afterwards. Without pins this part is skipped, and the outline widens the limits
    // already held.
    extSizeX_ = box.maxX - box.minX;
    extSizeY_ = box.maxY - box.minY;
    extMaxX_ = box.maxX;
    extMaxY_ = box.maxY;
    extMinX_ = box.minX;
    extMinY_ = box.minY;
  }
  // An outline without vertices has no extents to widen by.
  if (bodyOutline_ && bodyOutline_->VertexCount() > 0) {
    extMinX_ = std::min(extMinX_, bodyOutline_->Metric(qviMetric::qvMEMin, qviAxes::qvXAxis));
    extMinY_ = std::min(extMinY_, bodyOutline_->Metric(qviMetric::qvMEMin, qviAxes::qvYAxis));
    extMaxX_ = std::max(extMaxX_, bodyOutline_->Metric(qviMetric::qvMEMax, qviAxes::qvXAxis));
    extMaxY_ = std::max(extMaxY_, bodyOutline_->Metric(qviMetric::qvMEMax, qviAxes::qvYAxis));
  }
}

void GCPackage::pfGetPackageSize(float& width, float& height) {
  // Four zeros stand for not computed yet. Once a limit differs from 0 the stored extents are
  // used, so after a change psComputeExtents has to run again to refresh them.
  if (extMinX_ == 0 && extMaxX_ == 0 && extMinY_ == 0 && extMaxY_ == 0) psComputeExtents();
  width = Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis);
  height = Metric(qviMetric::qvMEWidth, qviAxes::qvYAxis);
}

// Reads the stored limits without computing them, so psComputeExtents has to have run before.
// Limits of 0.1 and 0.5 give centre 0.3 and width 0.4; length and width mean the same along one
// axis.
float GCPackage::Metric(qviMetric whichMetric, qviAxes axis) const {
  if (axis != qviAxes::qvXAxis && axis != qviAxes::qvYAxis) return 0;
  const bool x = axis == qviAxes::qvXAxis;
  const float lo = x ? extMinX_ : extMinY_, hi = x ? extMaxX_ : extMaxY_;
  switch (whichMetric) {
    case qviMetric::qvMEMin: return lo;
    case qviMetric::qvMEMax: return hi;
    case qviMetric::qvMECenter: return lo + (hi - lo) / 2;
    case qviMetric::qvMELength:
    case qviMetric::qvMEWidth: return hi - lo;
    default: return 0;
  }
}

void GCPackage::ResetBodyOutline() {
  PadBox box;
  // Without pins or without an outline object nothing is changed.
  if (!PadBoxOfPins(box) || !bodyOutline_) return;
  using VT = qviPolyGonElementType;
  Outline& o = *bodyOutline_;
  o.VertexDelete(0);
  o.VertexAdd(0, VT::qvPGDStartAt, box.minX, box.minY);
  o.VertexAdd(0, VT::qvPGDLINETO, box.minX, box.maxY);
  o.VertexAdd(0, VT::qvPGDLINETO, box.maxX, box.maxY);
  o.VertexAdd(0, VT::qvPGDLINETO, box.maxX, box.minY);
  // The fifth point repeats the first, which closes the rectangle.
  o.VertexAdd(0, VT::qvPGDLINETO, box.minX, box.minY);
  o.SetDesignSource(1);
}

float GCPackage::pfGetBodySizeX() {
  // A stored 0 means not measured. Both sizes are taken in one go, and an outline without vertices
  // leaves them at 0, to be tried again on the next call.
  if (bodySizeX_ == 0 && bodyOutline_ && bodyOutline_->VertexCount() > 0) {
    bodySizeX_ = bodyOutline_->Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis);
    bodySizeY_ = bodyOutline_->Metric(qviMetric::qvMEWidth, qviAxes::qvYAxis);
  }
  return bodySizeX_;
}

float GCPackage::pfGetBodySizeY() {
  if (bodySizeY_ == 0 && bodyOutline_ && bodyOutline_->VertexCount() > 0) {
    bodySizeX_ = bodyOutline_->Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis);
    bodySizeY_ = bodyOutline_->Metric(qviMetric::qvMEWidth, qviAxes::qvYAxis);
  }
  return bodySizeY_;
}

// ---- The pin under a point ----

int32_t GCPackage::FindPin(float x, float y) const {
  // Lives outside the loop on purpose, since pfGetHitDesc may fill it partly or not at all. The
  // first pin in list order that contains the point wins, and 0 means none.
  GCShapeDesc d;
  for (size_t i = 1; i < pins_.size(); ++i) {
    const GCPackagePin& pin = pins_[i];
    pfGetHitDesc(pin.TopCode, d);  // a code without a shape keeps the pin before's values
    // A point on the pin's own position hits it even when its shape cannot be tested.
    if (std::fabs(x - pin.X) <= 1e-6f && std::fabs(y - pin.Y) <= 1e-6f) return static_cast<int32_t>(i);
    const ShapeCodeEntry at = tables_.Describe(pin.TopCode);
    const bool validPolygon = at.Table == ShapeTable::PolyDefs && at.Held;
    // Type 7 needs a held polygon entry, as otherwise the width and height in d would come from an
    // earlier pin.
    const bool testable = d.Type == 7 ? validPolygon : d.Type != 50;
    if (testable && gfPointInSimpleShape(x, y, pin.X, pin.Y, d.Type, d.Width, d.Height, d.Rotation, 0))
      return static_cast<int32_t>(i);
  }
  return 0;
}

// ---- Classification ----

int32_t GCPackage::pfMostCommonPadShape(float& width, float& height) {
  std::map<int32_t, int32_t> counts;
  int32_t best = 0, bestCount = 0;
  for (size_t i = 1; i < pins_.size(); ++i) {
    const int32_t pad = pins_[i].TopCode != 0 ? pins_[i].TopCode : pins_[i].BottomCode;
    GCShapeDesc d;
    if (pad != 0) pfGetShapeDesc(pad, d);
    // Types above 100 take no part in the vote.
    if (d.Type > 100) continue;
    const int32_t count = ++counts[d.Type];
    if (count > bestCount) {
      bestCount = count;
      best = d.Type;
      width = d.Width;
      height = d.Height;
    }
  }
  return best;
}

bool GCPackage::pfPinsOutsideBody() {
  int32_t inside = 0;
  if (bodyOutline_)
    for (size_t i = 1; i < pins_.size(); ++i)
      if (bodyOutline_->PointInside(pins_[i].X, pins_[i].Y, 0)) ++inside;
  // True as soon as one pin lies outside. Without an outline the inside count is 0, so a package
  // with pins gives true and one without gives false.
  return inside != PinCount();
}

// Decides by pin count and technology; for surface mount packages of three or more pins the
// outline decides, and one pin outside it is enough for an edge exit.
qviPinExit GCPackage::pfDerivePinExit() {
  const int32_t pins = PinCount();
  const bool smt = technology_ == qviPackageTechnology::qvPKGTSurfaceMount;
  const bool th = technology_ == qviPackageTechnology::qvPKGTThruHole;
  if (pins == 2) return smt ? qviPinExit::qvPEBottom : th ? qviPinExit::qvPEEdge : qviPinExit::qvPENone;
  if (pins >= 3) {
    if (smt) return pfPinsOutsideBody() ? qviPinExit::qvPEEdge : qviPinExit::qvPENone;
    return th ? qviPinExit::qvPEBottom : qviPinExit::qvPENone;
  }
  return qviPinExit::qvPENone;
}

qviPinType GCPackage::pfDerivePkgPinType() {
  const int32_t pins = PinCount();
  const bool smt = technology_ == qviPackageTechnology::qvPKGTSurfaceMount;
  const bool th = technology_ == qviPackageTechnology::qvPKGTThruHole;
  if (pins <= 1) return qviPinType::qvPTNotSet;
  if (pins == 2) return smt ? qviPinType::qvPTLand : th ? qviPinType::qvPTJLead : qviPinType::qvPTNotSet;
  if (pins == 3) return smt ? qviPinType::qvPTLand : th ? qviPinType::qvPTTH_Round : qviPinType::qvPTNotSet;
  // Reached with four or more pins. PinExit() may derive and store the exit at this point, so the
  // exit is settled before the pin type.
  if (PinExit() == qviPinExit::qvPEEdge) return smt ? qviPinType::qvPTGullWing : qviPinType::qvPTNotSet;
  if (th) return qviPinType::qvPTTH_Round;
  if (!smt) return qviPinType::qvPTNotSet;
  float w = 0, h = 0;
  const int32_t pad = pfMostCommonPadShape(w, h);
  if (pad == static_cast<int32_t>(qviShapesTypes::qvSTCircle)) return qviPinType::qvPTBall;
  // Long pads count as gull wings, nearly square ones as lands. A 0.06 by 0.02 pad differs by
  // 0.04, more than a quarter of its width (0.015): gull wing. At 0.05 by 0.045 the difference
  // 0.005 is under 0.0125: land.
  if (pad == static_cast<int32_t>(qviShapesTypes::qvSTRectangle))
    return std::fabs(w - h) > 0.25f * w ? qviPinType::qvPTGullWing : qviPinType::qvPTLand;
  return qviPinType::qvPTLand;
}

// Picks the class name from pin count and technology, then from words in the package name, and
// last from pad shape, pin type and pitch. Asking for the pin type and pitch may store those
// values in the package as a side effect.
std::string GCPackage::pfClassifyPackage() {
  const int32_t pins = PinCount();
  const bool smt = technology_ == qviPackageTechnology::qvPKGTSurfaceMount;
  const bool th = technology_ == qviPackageTechnology::qvPKGTThruHole;
  float padW = 0, padH = 0;
  const int32_t pad = pfMostCommonPadShape(padW, padH);
  const qviPinType pinType = PkgPinType();
  const auto named = [this](std::string_view text) { return platform::ContainsNoCase(name_, text); };
  // A pitch of 0.03 gives "BGA FP", 0.05 gives "BGA".
  const auto bga = [this]() { return Pitch() < 0.038f ? std::string("BGA FP") : std::string("BGA"); };
  if (pins == 2 && smt) {
    // The list order decides when a name holds more than one size: "0603_0402" gives "0603".
    for (const char* size : {"0805", "0603", "0402", "0201"})
      if (named(size)) return size;
    if (named("Tant")) return "TANT";
    // No size in the name, so the distance between the two pins decides: 0.04 gives "0402". A
    // pitch of 0, when no usable step exists, falls into the smallest class.
    const float p = Pitch();
    if (p < 0.02f) return "01005";
    if (p < 0.03f) return "0201";
    if (p < 0.05f) return "0402";
    if (p < 0.07f) return "0603";
    if (p < 0.085f) return "0805";
    return "> 0805";
  }
  if (pins == 2 && th) return "PTH Comp";
  if (pins == 3) return smt ? "SMT Misc" : "PTH Comp";
  if (pins >= 4 && smt) {
    if (named("BGA")) return bga();
    if (named("RPack") || named("CPack")) return "SMT R/C Pack";
    if (pad == static_cast<int32_t>(qviShapesTypes::qvSTRectangle)) {
      if (pinType == qviPinType::qvPTNotSet || pinType == qviPinType::qvPTGullWing) {
        // The limits belong to the lower class: 0.018 is still "GW 16 Mil", while 0.02 is "GW 20
        // Mil".
        const float p = Pitch();
        if (p <= 0.018f) return "GW 16 Mil";
        if (p <= 0.023f) return "GW 20 Mil";
        if (p <= 0.026f) return "GW 25 Mil";
        return "GW > 25 Mil";
      }
      // Happens for a pin type that was already stored, since the derivation gives rectangular
      // pads a gull wing or a land.
      if (pinType == qviPinType::qvPTBall) return bga();
      return "SMT Misc";
    }
    // The pin count separates the two: 50 round pads give "SMT Misc", 51 a BGA class.
    if (pad == static_cast<int32_t>(qviShapesTypes::qvSTCircle)) return pins > 50 ? bga() : "SMT Misc";
    return "SMT Misc";
  }
  if (pins >= 4 && th) return pins > 50 ? "PTH Conn" : "PTH Comp";
  // Fewer than two pins, or a technology that fits none of the cases above.
  return {};
}

std::string GCPackage::PackageType() {
  // An empty text stands for not classified, so an empty result is tried again on the next call,
  // while a class once found stays even if the pins change.
  if (packageType_.empty()) packageType_ = pfClassifyPackage();
  return packageType_;
}

qviPinType GCPackage::PkgPinType() {
  // The unset value doubles as the mark for not derived: a package with one pin is examined anew
  // on each call, and a type set beforehand is not replaced.
  if (pkgPinType_ == qviPinType::qvPTNotSet) pkgPinType_ = pfDerivePkgPinType();
  return pkgPinType_;
}

qviPinExit GCPackage::PinExit() {
  // Works the same way: an exit of none is derived again each time, which lets it follow pins or
  // an outline added later.
  if (pinExit_ == qviPinExit::qvPENone) pinExit_ = pfDerivePinExit();
  return pinExit_;
}

qviSolderProcessType GCPackage::SolderProcess() {
  // Follows the technology alone; for one that is neither through hole nor surface mount the
  // process stays unset.
  if (solderProcess_ == qviSolderProcessType::qvSPNotSet) {
    if (technology_ == qviPackageTechnology::qvPKGTThruHole)
      solderProcess_ = qviSolderProcessType::qvSPWave;
    else if (technology_ == qviPackageTechnology::qvPKGTSurfaceMount)
      solderProcess_ = qviSolderProcessType::qvSPReflow;
  }
  return solderProcess_;
}

}  // namespace qsb
