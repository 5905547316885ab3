// Placement of a part: centre, size and rotation with their side effects on the body, the
// whole-part transforms and the two hit tests against the body box.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/line_builders.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/model_state.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/vertex_mark.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/util/value_conversions.h"

namespace qsb {
namespace {

// Gates only the two centre getters. In other transform modes they answer 0 while xCenter_ and
// yCenter_ keep their values, so code here that moves or measures the part reads the members
// directly.
bool CentreReported() {
  const qviXYTransForm mode = ModelRootState().xyTransForm;
  return mode == qviXYTransForm::qvXYTFNone || mode == qviXYTransForm::qvXYTFUnShifted;
}

// Start values for a min/max search, which the first real coordinate replaces. psSetPatternBox
// compares with them exactly to recognise extents nothing was drawn into, so they must equal the
// values the part compile resets its extents to.
constexpr float kGeometryNoMin = 1000000.0f;
constexpr float kGeometryNoMax = -1000000.0f;

}  // namespace

// The sensor plates of the part's TestJet and VTEP tests lie over the part and go where it goes.
template <typename Change>
void Part::ForEachTestJetSite(const Change& change) {
  // A part without a test list has nothing to visit. TestJet() is asked for on the two sensor
  // types only.
  if (!tests_) return;
  for (const auto& test : *tests_) {
    const qviPartTestType type = test->TestType();
    if (type == qviPartTestType::qvPTTTestJet || type == qviPartTestType::qvPTTVTep) change(test->TestJet());
  }
}

float Part::XCenter() const { return CentreReported() ? xCenter_ : 0.0f; }
float Part::YCenter() const { return CentreReported() ? yCenter_ : 0.0f; }

void Part::SetXCenter(float x) {
  const float dX = x - xCenter_;
  // Read through the getter, not the member: an origin still at (0, 0) is first worked out from
  // the pins. With the centre going from 2 to 5 and an origin of 2.5, dX is 3 and the origin
  // becomes 5.5.
  const float originX = PackageOrigin(qviAxes::qvXAxis);
  xCenter_ = x;
  packageOriginX_ = originX + dX;
  placementX_ = x;
  // Before the compile there is no body to carry along; the stored placement is what the compile
  // later positions everything from.
  if (compiled_) {
    bodyCenterX_ = x;
    MoveBodyOutline(dX, 0.0f);
  }
}

void Part::SetYCenter(float y) {
  const float dY = y - yCenter_;
  packageOriginY_ += dY;
  yCenter_ = y;
  placementY_ = y;
  if (compiled_) {
    bodyCenterY_ = y;
    MoveBodyOutline(0.0f, dY);
  }
}

void Part::SetWidth(float w) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes; the
  // old width then stays.
  if (!(w > 0.0f)) return;
  width_ = w;
  if (compiled_) {
    bodyWidth_ = w;
    psBuildOutlineLines(rotation_);
  }
}

void Part::SetHeight(float h) {
  if (!(h > 0.0f)) return;
  height_ = h;
  if (compiled_) {
    bodyHeight_ = h;
    psBuildOutlineLines(rotation_);
  }
}

void Part::SetRotation(float r) {
  rotation_ = r;
  // Both are set because the part compile starts by copying placementRotation_ over rotation_, so
  // a change to rotation_ alone would be lost there.
  placementRotation_ = r;
}

float Part::Centroid(qviAxes axis) {
  // (0, 0) stands for "not worked out yet". The pin centre is computed on first use and kept, so
  // whoever shifts these members must fill them first. A centroid truly at (0, 0) is simply
  // computed again on each call.
  if (centroidX_ == 0.0f && centroidY_ == 0.0f) pfGetPinsCenter(centroidX_, centroidY_);
  if (axis == qviAxes::qvXAxis) return centroidX_;
  if (axis == qviAxes::qvYAxis) return centroidY_;
  return 0.0f;
}

float Part::PackageOrigin(qviAxes axis) {
  if (packageOriginX_ == 0.0f && packageOriginY_ == 0.0f) pfGetPinsCenter(packageOriginX_, packageOriginY_);
  if (axis == qviAxes::qvXAxis) return packageOriginX_;
  if (axis == qviAxes::qvYAxis) return packageOriginY_;
  return 0.0f;
}

void Part::psSetPackageOrigin(int32_t axis, float value) {
  if (axis == 1)
    packageOriginX_ = value;
  else if (axis == 2)
    packageOriginY_ = value;
}

std::shared_ptr<Outline> Part::BodyOutline() {
  // Creates an empty outline on demand, so the result is never null. The part compile builds a
  // body from the package as a last resort only while bodyOutline_ is null, so a call made before
  // that point suppresses the step.
  if (!bodyOutline_) bodyOutline_ = std::make_shared<Outline>();
  return bodyOutline_;
}

void Part::MoveBodyOutline(float dX, float dY) {
  if (!bodyOutline_) {
    bodyOutline_ = std::make_shared<Outline>();
    // A new outline is built around the centre the setter has already stored, so dX and dY must
    // not be applied again. For the same reason the setters store the centre before calling here.
    psBuildOutlineLines(rotation_);
    psSetOutlineVertices(*bodyOutline_, outlineLines_);
  } else {
    bodyOutline_->Move(dX, dY);
  }
}

void Part::psSetBodyBox(float cx, float cy, float w, float h) {
  bodyCenterX_ = cx;
  bodyCenterY_ = cy;
  bodyWidth_ = w;
  bodyHeight_ = h;
}

void Part::psBuildOutlineLines(float rotation) {
  // Room for the aperture and the rectangle's five records up front: the builder would otherwise
  // grow the array by hundreds of records for every part and cut it back.
  outlineLines_ = LineArray(7);
  float w = width_, h = height_, turn = 0.0f;
  int32_t mirror = 0;
  // At a right angle width_ and height_ are used as they stand, with no turn. At other angles the
  // first known size wins: package, then pattern, then artwork, and last the part's own size. At
  // 30 degrees, with no package size and a 0.2 by 0.1 pattern, a 0.2 by 0.1 rectangle is turned by
  // 30.
  if (!gfIsRightAngle(rotation)) {
    turn = rotation;
    float packageWidth = 0.0f, packageHeight = 0.0f;
    if (auto package = Package()) package->pfGetPackageSize(packageWidth, packageHeight);
    if (packageWidth != 0.0f) {
      // The package's own box, unturned.
      w = packageWidth, h = packageHeight, turn = 0.0f, mirror = mirror_;
    } else if (patternWidth_ > 0.005f && patternHeight_ > 0.005f) {
      w = patternWidth_, h = patternHeight_, mirror = mirror_;
    } else if (artworkWidth_ != 0.0f) {
      w = artworkWidth_, h = artworkHeight_, mirror = mirror_;
    }
  }
  int32_t lastAperture = 0, next = 0;
  gsAddRectangleToLineArray(w, h, turn, mirror, outlineLines_, xCenter_, yCenter_, pen::kFirstAperture, id_,
                            lastAperture, next);
  // Slot 0 is kept even when no record was added.
  outlineLines_.resize(static_cast<size_t>(std::max(next, 1)));
}

void Part::psMovePart(float dX, float dY) {
  // Centroid and origin must be filled before the shift. An unfilled (0, 0) would become (dX, dY),
  // which the getters would then take for a known position and never correct.
  if (centroidX_ == 0.0f && centroidY_ == 0.0f) Centroid(qviAxes::qvXAxis);
  const float originX = PackageOrigin(qviAxes::qvXAxis);
  packageOriginX_ = originX + dX;
  packageOriginY_ += dY;
  xCenter_ += dX;
  yCenter_ += dY;
  bodyCenterX_ += dX;
  bodyCenterY_ += dY;
  centroidX_ += dX;
  centroidY_ += dY;
  // The lines and the outline are both moved because they serve different readers: BoxAndPoint
  // measures the lines, PartEdgeSep a closed outline.
  gsMoveLineArray(outlineLines_, dX, dY);
  if (bodyOutline_) bodyOutline_->psMoveOutline(dX, dY);
  for (PartShapeGraphic& g : shapeGraphics_) {
    g.X1 += dX, g.X2 += dX, g.X3 += dX, g.CentreX += dX;
    g.Y1 += dY, g.Y2 += dY, g.Y3 += dY, g.CentreY += dY;
  }
  // Two reflections make the shift (x -> -x -> dX + x) on the stored centre, which the centre
  // getters would report as 0 while positions are given from the datum.
  ForEachTestJetSite([dX, dY](TestJet& site) {
    site.psMirrorTestJetLeftToRight(0.0f), site.psMirrorTestJetLeftToRight(dX);
    site.psMirrorTestJetTopToBottom(0.0f), site.psMirrorTestJetTopToBottom(dY);
  });
}

void Part::psSwapPartXY(float dX, float dY) {
  // Called for the side effect of filling the cached positions; the returned values are not
  // needed.
  Centroid(qviAxes::qvXAxis);
  PackageOrigin(qviAxes::qvXAxis);
  // The offsets are added after the exchange: with dX 10 and dY 20, the point (1, 4) becomes (14,
  // 21). Sizes are swapped separately below, since an offset must not change them.
  auto swap = [dX, dY](float& x, float& y) {
    const float oldX = x;
    x = y + dX;
    y = oldX + dY;
  };
  swap(packageOriginX_, packageOriginY_);
  swap(xCenter_, yCenter_);
  swap(centroidX_, centroidY_);
  swap(bodyCenterX_, bodyCenterY_);
  std::swap(width_, height_);
  std::swap(bodyWidth_, bodyHeight_);
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  gsSwapLineArrayXY(outlineLines_, minX, minY, maxX, maxY);
  if (bodyOutline_) bodyOutline_->psSwapOutlineXY();
  ReflectShapeGraphics(swap);
  ForEachTestJetSite([dX, dY](TestJet& site) { site.psSwapTestJetXY(dX, dY); });
}

void Part::psMirrorPartLeftToRight(float value) {
  Centroid(qviAxes::qvXAxis);
  PackageOrigin(qviAxes::qvXAxis);
  // Reflects about the line x = value / 2: with value 10, an x of 3 becomes 7, and a second call
  // restores 3. Sizes are unaffected.
  packageOriginX_ = value - packageOriginX_;
  xCenter_ = value - xCenter_;
  centroidX_ = value - centroidX_;
  bodyCenterX_ = value - bodyCenterX_;
  float minX = kGeometryNoMin, maxX = kGeometryNoMax;
  gsMirrorLineArrayLeftToRight(outlineLines_, minX, maxX, false);
  if (bodyOutline_) bodyOutline_->psMirrorOutlineLeftToRight();
  ReflectShapeGraphics([value](float& x, float&) { x = value - x; });
  ForEachTestJetSite([value](TestJet& site) { site.psMirrorTestJetLeftToRight(value); });
}

void Part::psMirrorPartTopToBottom(float value) {
  packageOriginY_ = value - packageOriginY_;
  yCenter_ = value - yCenter_;
  bodyCenterY_ = value - bodyCenterY_;
  centroidY_ = value - centroidY_;
  float minY = kGeometryNoMin, maxY = kGeometryNoMax;
  gsMirrorLineArrayTopToBottom(outlineLines_, minY, maxY, false);
  if (bodyOutline_) bodyOutline_->psMirrorOutlineTopToBottom();
  ReflectShapeGraphics([value](float&, float& y) { y = value - y; });
  ForEachTestJetSite([value](TestJet& site) { site.psMirrorTestJetTopToBottom(value); });
}

void Part::psSwapPartSide() {
  // Parts on both sides or on none keep their side.
  if (side_ == qviSides::qvTop)
    side_ = qviSides::qvBottom;
  else if (side_ == qviSides::qvBottom)
    side_ = qviSides::qvTop;
}

void Part::psSetPatternBox(float minX, float minY, float maxX, float maxY) {
  // An untouched extent means nothing was placed, so the earlier box stays; in the part compile
  // that is at first 0.1 by 0.1 at the placement point.
  if (minX == kGeometryNoMin || minY == kGeometryNoMin || maxX == kGeometryNoMax || maxY == kGeometryNoMax) return;
  const float w = maxX - minX;
  // Each axis is judged alone, so a flat drawing updates one and leaves the other. Extents from 1
  // to 3 give width 2 and centre 2.
  if (w > 0.0f) {
    patternBoxX_ = minX + w / 2;
    patternBoxWidth_ = w;
  }
  const float h = maxY - minY;
  if (h > 0.0f) {
    patternBoxY_ = minY + h / 2;
    patternBoxHeight_ = h;
  }
}

void Part::pfCopyOutlineLines(LineArray& target, int32_t& last) const {
  const int32_t upper = UpperBound(outlineLines_);
  if (upper < 1 || last < -1) return;
  // last is the index of the last used record in target, -1 when it is empty. With upper 5 and
  // last -1, six records are needed, 0 to 5 are written and last becomes 5; a second such copy
  // needs 12 and fills 6 to 11. The unsigned sum wraps back correctly for -1.
  const size_t needed = static_cast<size_t>(last) + static_cast<size_t>(upper) + 2;
  if (target.size() < needed) target.resize(needed);
  for (int32_t i = 0; i <= upper; ++i) {
    const LineRecord& from = outlineLines_[static_cast<size_t>(i)];
    LineRecord& to = target[static_cast<size_t>(last + i + 1)];
    to.X = from.X;
    to.Y = from.Y;
    to.Pen = from.Pen;
    to.NetID = from.NetID;
  }
  last += upper + 1;
}

// The box the hit tests use and the query point in its frame: for a turned part, the extents of
// the body rectangle turned back by the rotation, and the point turned the same way.
void Part::BoxAndPoint(float& x, float& y, float& minX, float& minY, float& maxX, float& maxY) {
  if (gfIsRightAngle(rotation_)) {
    minX = MinX(), maxX = MaxX(), minY = MinY(), maxY = MaxY();
    return;
  }
  // A full turn less the rotation undoes it: a part at 30 degrees is turned by 330.
  const double angle = kTwoPiD - gfDegToRad(rotation_);
  minX = minY = kGeometryNoMin;
  maxX = maxY = kGeometryNoMax;
  // A part whose body was never drawn has no body records to turn back: its box is then its
  // size about its centre, which is what the turned-back rectangle would give.
  const bool drawn = std::any_of(outlineLines_.begin(), outlineLines_.end(), [](const LineRecord& r) {
    return r.Pen == pen::kDraw || r.Pen == pen::kMove;
  });
  // With no drawn record the loop below passes over everything, so these values stand.
  if (!drawn) {
    minX = xCenter_ - width_ / 2, maxX = xCenter_ + width_ / 2;
    minY = yCenter_ - height_ / 2, maxY = yCenter_ + height_ / 2;
  }
  for (const LineRecord& r : outlineLines_) {
    if (r.Pen != pen::kDraw && r.Pen != pen::kMove) continue;
    float tx = 0, ty = 0;
    gsRotatePointAbout(r.X, r.Y, angle, tx, ty, xCenter_, yCenter_);
    minX = std::min(minX, tx), maxX = std::max(maxX, tx);
    minY = std::min(minY, ty), maxY = std::max(maxY, ty);
  }
  float tx = 0, ty = 0;
  // The point is turned about the same centre as the body, which keeps its distance to the box.
  // The caller's x and y are overwritten.
  gsRotatePointAbout(x, y, angle, tx, ty, xCenter_, yCenter_);
  x = tx, y = ty;
}

bool Part::PointInsidePart(float X, float Y, qviSides Side, float Allowance) {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  BoxAndPoint(X, Y, minX, minY, maxX, maxY);
  // A part on both sides matches any queried side; otherwise the sides must be equal.
  if (Side != side_ && side_ != qviSides::qvBoth) return false;
  constexpr float kMargin = 0.00001f;
  // The margin makes the test strict: with minX 1 and an allowance of 0.5, a point at X 0.5 is
  // outside.
  if (!(X - (minX - Allowance) > kMargin && (maxX + Allowance) - X > kMargin &&
        Y - (minY - Allowance) > kMargin && (maxY + Allowance) - Y > kMargin))
    return false;
  if (!(Allowance > 0.0f)) return true;
  const bool left = X<minX, right = X> maxX, below = Y<minY, above = Y> maxY;
  // Beyond a corner the allowance is a radius, so the widened box has rounded corners. With a
  // corner at (1, 1) and an allowance of 0.5, the point (0.6, 0.6) passes the box test but lies
  // about 0.57 away and is refused.
  if ((left || right) && (below || above)) {
    const float cx = left ? minX : maxX, cy = below ? minY : maxY;
    return std::hypot(double(X) - cx, double(Y) - cy) <= std::fabs(Allowance);
  }
  return true;
}

float Part::PartEdgeSep(float X, float Y) {
  // A closed outline is measured with the point as given. Only the fallback to the box needs the
  // point turned into the box's frame.
  if (bodyOutline_ && bodyOutline_->Closed()) return bodyOutline_->PointDistance(X, Y);
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  BoxAndPoint(X, Y, minX, minY, maxX, maxY);
  return gfGetEdgeSeparation(X, Y, minX, minY, maxX, maxY);
}

}  // namespace qsb
