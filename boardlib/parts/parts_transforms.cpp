// Board-wide part transforms (every part and every pin record in one pass) and the plain lists
// of the parts of one side (extents and body outlines) for hosts that draw them.
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"

namespace qsb {

void Part::psScalePart(float factor) {
  SetXCenter(xCenter_ * factor);
  SetYCenter(yCenter_ * factor);
  SetWidth(width_ * factor);
  SetHeight(height_ * factor);
}

void Parts::psMoveAllParts(float dX, float dY) {
  PinsMoved();
  for (const auto& part : items_) part->psMovePart(dX, dY);
  for (PinRecord& r : pinTable_) {
    if (r.Side == 0) continue;
    r.X += dX;
    r.Y += dY;
  }
  searchTableValid_ = false;
}

void Parts::psMirrorAllTopToBottom(float value) {
  PinsMoved();
  for (const auto& part : items_) part->psMirrorPartTopToBottom(value);
  for (PinRecord& r : pinTable_)
    if (r.Side != 0) r.Y = value - r.Y;
  searchTableValid_ = false;
}

void Parts::psMirrorAllLeftToRight(float value) {
  PinsMoved();
  for (const auto& part : items_) part->psMirrorPartLeftToRight(value);
  for (PinRecord& r : pinTable_)
    if (r.Side != 0) r.X = value - r.X;
  searchTableValid_ = false;
}

void Parts::psSwapPartSides() {
  PinsMoved();
  for (const auto& part : items_) part->psSwapPartSide();
  for (PinRecord& r : pinTable_) {
    if (r.Side == 1)
      r.Side = 2;
    else if (r.Side == 2)
      r.Side = 1;
  }
  searchTableValid_ = false;
}

void Parts::psMirrorPinsDiagonal(float cx, float cy) {
  PinsMoved();
  // (x, y) -> (cx + (y - cy), cy + (x - cx)). The parts go first: a part whose centroid or
  // package origin is not set works it out from its pins, which must not be swapped yet.
  for (const auto& part : items_) part->psSwapPartXY(cx - cy, cy - cx);
  for (PinRecord& r : pinTable_) {
    if (r.Side == 0) continue;
    const float x = r.X;
    r.X = cx + (r.Y - cy);
    r.Y = cy + (x - cx);
  }
  searchTableValid_ = false;
}

void Parts::psRotateAllParts(CircuitBoard& board) {
  PinsMoved();
  const float cx = board.XCenter(), cy = board.YCenter();
  auto quarterLeft = [&] {
    psMirrorPinsDiagonal(cx, cy);
    psMirrorAllLeftToRight(2 * cx);
  };
  switch (board.Rotation(3)) {
    case 90: quarterLeft(); break;
    case 180:
      quarterLeft();
      quarterLeft();
      break;
    case 270:
      psMirrorPinsDiagonal(cx, cy);
      psMirrorAllTopToBottom(2 * cy);
      break;
    default: break;
  }
}

void Parts::psScaleAllParts(float factor) {
  PinsMoved();
  // Centres and sizes only: the pin records stay where they are.
  for (const auto& part : items_) part->psScalePart(factor);
  searchTableValid_ = false;
}

bool Parts::ListsPart(const Part& part, qviSides side) const {
  const bool sideOk = part.Side() == side || part.Side() == qviSides::qvBoth || side == qviSides::qvBoth;
  return sideOk && part.Visible() && (part.PinCount() >= 1 || showZeroPinParts_);
}

int32_t Parts::GetPartsMaxMins(qviSides Side, std::vector<int32_t>& PartID, std::vector<float>& MinX,
                               std::vector<float>& MinY, std::vector<float>& MaxX, std::vector<float>& MaxY,
                               std::vector<int32_t>& PColor, std::vector<int32_t>& PFillcolor,
                               std::vector<bool>& PVisible, std::vector<qviFillStyle>& PFillStyle,
                               std::vector<float>& Rotation) {
  const size_t size = items_.Count() > 0 ? static_cast<size_t>(items_.Count()) : 1;
  PartID.assign(size, 0);
  MinX.assign(size, 0.0f);
  MinY.assign(size, 0.0f);
  MaxX.assign(size, 0.0f);
  MaxY.assign(size, 0.0f);
  PColor.assign(size, 0);
  PFillcolor.assign(size, 0);
  PVisible.assign(size, false);
  PFillStyle.assign(size, qviFillStyle::qvFillSolid);
  Rotation.assign(size, 0.0f);
  size_t i = 0;
  for (const auto& part : items_) {
    if (!ListsPart(*part, Side)) continue;
    PartID[i] = part->ID();
    MinX[i] = part->MinX();
    MinY[i] = part->MinY();
    MaxX[i] = part->MaxX();
    MaxY[i] = part->MaxY();
    PVisible[i] = part->Visible();
    PColor[i] = part->Color();
    PFillcolor[i] = part->FillColor(qviSetColor::qvSCScreen);
    PFillStyle[i] = part->FillStyle();
    Rotation[i] = part->Rotation();
    ++i;
  }
  if (i == 0) return 0;
  PartID.resize(i);
  MinX.resize(i);
  MinY.resize(i);
  MaxX.resize(i);
  MaxY.resize(i);
  PColor.resize(i);
  PFillcolor.resize(i);
  PVisible.resize(i);
  PFillStyle.resize(i);
  Rotation.resize(i);
  return static_cast<int32_t>(i);
}

void Parts::GetOutlines(qviSides Side, std::vector<float>& X, std::vector<float>& Y,
                        std::vector<int32_t>& Pen, std::vector<int32_t>& NetID) {
  LineArray work(1);
  int32_t last = 0;
  for (const auto& part : items_)
    if (ListsPart(*part, Side)) part->pfCopyOutlineLines(work, last);
  work.resize(static_cast<size_t>(last) + 1);
  X.resize(work.size());
  Y.resize(work.size());
  Pen.resize(work.size());
  NetID.resize(work.size());
  for (size_t i = 0; i < work.size(); ++i) {
    X[i] = work[i].X;
    Y[i] = work[i].Y;
    Pen[i] = work[i].Pen;
    NetID[i] = work[i].NetID;
  }
}

}  // namespace qsb
