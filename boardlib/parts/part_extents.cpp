// A part's position, size, centroid and body box worked out from its pins and their pads.
#include <algorithm>
#include <cmath>

#include "boardlib/geometry/geometry.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/util/value_conversions.h"

namespace qsb {
namespace {

// These bounds mark a box that nothing has been added to, so they must lie outside the coordinates
// in use: a minimum at or above 1000000 would not be recorded.
constexpr float kNoMin = 1000000.0f;
constexpr float kNoMax = -1000000.0f;

// Full width and height of a pad shape as the part sizing counts them: a shape turned by a
// quarter (or three quarters) swaps them, a shape without width counts as 0.01 square.
struct PadSize {
  float W = 0.0f, H = 0.0f;
};

PadSize PadSizeOf(CircuitBoard* board, int32_t code) {
  BoardShapeParams p;
  if (board) board->pfGetBoardShapeParams(code, p);
  // A shape without a height takes its width for both, as a round or square pad does.
  float w = p.Width, h = p.Height == 0.0f ? p.Width : p.Height;
  float turn = p.Rotation;
  // One full turn is added to a negative angle, so -90 degrees becomes 270 and is caught by the
  // second test. At angles other than the quarter turns the unturned size is used.
  if (turn < 0.0f) turn += kTwoPiS;
  if (std::fabs(turn - kHalfPiD) < 0.0001 || std::fabs(turn - kThreeHalfPiD) < 0.0001) std::swap(w, h);
  if (w == 0.0f) w = h = 0.01f;
  return {w, h};
}

struct Box {
  float MinX = kNoMin, MinY = kNoMin, MaxX = kNoMax, MaxY = kNoMax;
  void Add(float x0, float y0, float x1, float y1) {
    // The four tests are independent, with no else, because the first box added has to set the
    // minimum and the maximum alike.
    if (x0 < MinX) MinX = x0;
    if (y0 < MinY) MinY = y0;
    if (x1 > MaxX) MaxX = x1;
    if (y1 > MaxY) MaxY = y1;
  }
  bool Filled() const { return MinX != kNoMin && MinY != kNoMin && MaxX != kNoMax && MaxY != kNoMax; }
};

}  // namespace

void Part::pfGetPinsCenter(float& x, float& y) {
  // Without pins to measure, the part's stored centre is the answer.
  if (pinCount_ < 1 || !owner_) {
    x = xCenter_;
    y = yCenter_;
    return;
  }
  Box box;
  for (int32_t i = 0; i < pinCount_; ++i) {
    const int32_t t = pinIndexes_[static_cast<size_t>(i)];
    const float px = owner_->pfGetTablePinX(t), py = owner_->pfGetTablePinY(t);
    box.Add(px, py, px, py);
  }
  // This is the middle of the box around the pins, not their average: pins at x 0, 0, 0 and 1 give
  // 0.5, not 0.25.
  x = box.MinX + (box.MaxX - box.MinX) / 2;
  y = box.MinY + (box.MaxY - box.MinY) / 2;
}

void Part::psGetPinPadExtents(float& minX, float& minY, float& maxX, float& maxY) {
  if (!owner_) return;
  Box box;
  int32_t lastCode = 0;
  PadSize size;
  for (int32_t i = 0; i < pinCount_; ++i) {
    PinData d;
    // Pins without a shape don't count here, unlike in psSizePartFromPads, which still adds them.
    if (!owner_->pfGetPinData(pinIndexes_[static_cast<size_t>(i)], d) || d.ShapeCode == 0) continue;
    // Neighbouring pins often share a shape, so the size is looked up again only when the code
    // changes.
    if (d.ShapeCode != lastCode) {
      size = PadSizeOf(board_, d.ShapeCode);
      lastCode = d.ShapeCode;
    }
    box.Add(d.X - size.W / 2, d.Y - size.H / 2, d.X + size.W / 2, d.Y + size.H / 2);
  }
  // The result replaces the caller's bounds rather than being merged with them. If no pin had a
  // shape, they are left untouched.
  if (box.MinX != kNoMin) minX = box.MinX;
  if (box.MinY != kNoMin) minY = box.MinY;
  if (box.MaxX != kNoMax) maxX = box.MaxX;
  if (box.MaxY != kNoMax) maxY = box.MaxY;
}

void Part::psSizePartFromPads(bool resize) {
  // 1. Pin box, pad box and the largest pad met.
  Box pins, pads;
  float largestW = 0.0f, largestH = 0.0f;
  int32_t lastCode = 0;
  PadSize size;  // a pin without shape keeps the size of the last shaped pin before it
  std::vector<PinData> pinData;
  // One pass collects all that the later steps need. Those steps overwrite each other's width,
  // height and centre, so their order matters: pad box, special cases, body box, outline.
  for (int32_t i = 0; owner_ && i < pinCount_; ++i) {
    PinData d;
    if (!owner_->pfGetPinData(pinIndexes_[static_cast<size_t>(i)], d)) continue;
    if (d.ShapeCode != 0 && d.ShapeCode != lastCode) {
      size = PadSizeOf(board_, d.ShapeCode);
      lastCode = d.ShapeCode;
      // The two maxima are kept apart and may come from different pads.
      largestW = std::max(largestW, size.W);
      largestH = std::max(largestH, size.H);
    }
    pins.Add(d.X, d.Y, d.X, d.Y);
    pads.Add(d.X - size.W / 2, d.Y - size.H / 2, d.X + size.W / 2, d.Y + size.H / 2);
    pinData.push_back(std::move(d));
  }
  const bool hasPins = !pinData.empty();

  // 2. Centroid at the centre of the pins.
  if (hasPins) {
    centroidX_ = pins.MinX + (pins.MaxX - pins.MinX) / 2;
    centroidY_ = pins.MinY + (pins.MaxY - pins.MinY) / 2;
  } else {
    centroidX_ = centroidY_ = 0.0f;
  }

  // 3. The part box is the pad box.
  if (pads.Filled()) {
    width_ = pads.MaxX - pads.MinX;
    height_ = pads.MaxY - pads.MinY;
    xCenter_ = pads.MinX + width_ / 2;
    yCenter_ = pads.MinY + height_ / 2;
  }

  // 4./5. Small two-pin parts lie along their pins; larger parts may be sized from the pin box.
  float angle = rotation_;
  // The limit of 0.8 is tested on the pad box just stored, so step 3 must have run first.
  if (width_ < 0.8f && height_ < 0.8f && pinData.size() == 2) {
    const PinData &a = pinData[0], &b = pinData[1];
    xCenter_ = a.X + (b.X - a.X) / 2;
    yCenter_ = a.Y + (b.Y - a.Y) / 2;
    const float dX = b.X - a.X, dY = b.Y - a.Y;
    // Pins offset on both axes give the angle themselves, rounded to a tenth of a degree. If one
    // offset is 0.005 or less the pins count as in line with an axis, and the stored rotation is
    // used.
    if (std::fabs(dX) > 0.005f && std::fabs(dY) > 0.005f)
      angle = std::round(gfRadToDeg(gfGetVectorAngle(dX, dY)) * 10.0f) / 10.0f;
    if (!gfIsRightAngle(angle)) {
      const float length = static_cast<float>(std::hypot(double(dX), double(dY)));
      // The box is measured along the line through the pins. With pins 0.03 and 0.04 apart the
      // length is 0.05, and pads of 0.02 by 0.01 give a width of 0.05 + 0.01 = 0.06 and a height
      // of 0.02.
      if (largestW >= largestH) {
        width_ = length + largestH;
        height_ = largestW;
      } else {
        width_ = length + largestW;
        height_ = largestH;
      }
      patternWidth_ = width_;
      patternHeight_ = height_;
      mirror_ = 0;
    }
  } else if (resize && pinData.size() >= 4 && !gfIsRightAngle(rotation_)) {
    const bool oneX = pins.MinX == pins.MaxX;
    if (!oneX) {
      xCenter_ = pins.MinX + (pins.MaxX - pins.MinX) / 2;
      yCenter_ = pins.MinY + (pins.MaxY - pins.MinY) / 2;
      width_ = (pins.MaxX - pins.MinX) + largestW;
      height_ = (pins.MaxY - pins.MinY) + largestH;
    } else {
      // With all pins in one column the width runs along that column, so the span in y becomes the
      // width.
      xCenter_ = pins.MinX;
      yCenter_ = pins.MinY + (pins.MaxY - pins.MinY) / 2;
      width_ = (pins.MaxY - pins.MinY) + largestW;
      height_ = largestW;
    }
  }

  // 6. The body box.
  if (bodyWidth_ != 0.0f) {
    if (width_ != 0.0f) {
      // A body box over one and a half times the part's area is replaced by the part box. For a
      // part of 0.3 by 0.3 the limit is 0.135: a body of 0.4 by 0.4 (0.16) is replaced, one of
      // 0.35 by 0.35 (0.1225) stays.
      if (bodyWidth_ * bodyHeight_ > height_ * width_ * 1.5f)
        psSetBodyBox(xCenter_, yCenter_, width_, height_);
    } else {
      // With no size of its own the part takes the body's box, the reverse of the case above.
      width_ = bodyWidth_;
      height_ = bodyHeight_;
      xCenter_ = bodyCenterX_;
      yCenter_ = bodyCenterY_;
    }
  } else if (hasPins) {
    psSetBodyBox(xCenter_, yCenter_, width_, height_);
  } else if (patternBoxWidth_ != 0.0f) {
    // No body and no pins leaves the pattern's box as the only source, and it serves both part and
    // body.
    width_ = patternBoxWidth_;
    height_ = patternBoxHeight_;
    xCenter_ = patternBoxX_;
    yCenter_ = patternBoxY_;
    psSetBodyBox(xCenter_, yCenter_, width_, height_);
  }

  // 7.-9. Body records and body outline.
  if (UpperBound(outlineLines_) == 0) psBuildOutlineLines(angle);
  Outline& body = *BodyOutline();
  if (body.Closed()) {
    // A closed outline can enlarge the part but not shrink it, while its centre replaces the
    // part's centre outright.
    width_ = std::max(width_, body.Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis));
    height_ = std::max(height_, body.Metric(qviMetric::qvMEWidth, qviAxes::qvYAxis));
    xCenter_ = body.Metric(qviMetric::qvMECenter, qviAxes::qvXAxis);
    yCenter_ = body.Metric(qviMetric::qvMECenter, qviAxes::qvYAxis);
    // A source of 0 or 1 is raised to 2, on the library package's outline as well; a higher one is
    // left alone. An open outline is instead filled from the lines and marked 1.
    if (body.DesignSource() <= 1) {
      body.SetDesignSource(2);
      if (auto package = pfLibraryPackage()) package->BodyOutline()->SetDesignSource(2);
    }
  } else {
    psSetOutlineVertices(body, outlineLines_);
    body.SetDesignSource(1);
  }
}

}  // namespace qsb
