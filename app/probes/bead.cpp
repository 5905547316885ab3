// The bead definition record: its sizes, status and placed beads, and the bead height from the
// stencil aperture (and back).
#include "app/model/bead.h"

#include <cmath>

#include "app/base/dft_spacing_table.h"
#include "app/base/report_lines.h"
#include "app/base/units.h"
#include "app/model/transfer_ratio.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {
namespace {

constexpr float kBeadPi = 3.14159265359f;
constexpr float kBeadSqrt2 = 1.414213562373f;
constexpr float kBeadHeightTolerance = 0.00005f;
constexpr float kBeadSearchStep = 0.00004f;
// A walk ends after this many steps (40 inches of aperture), and where a step no longer moves the
// aperture in single precision (from 1024 inches on): lengths read from a file are not bounded.
constexpr int32_t kBeadSearchMaxSteps = 1000000;
constexpr float kBeadStatusTolerance = 0.0005f;

// Index 0 holds the design size and 1 the actual one; another value raises an error before an
// array is read.
size_t BeadSizeIndex(int32_t sizeType) {
  if (sizeType < 0 || sizeType > 1) platform::Raise(platform::err::kSubscriptOutOfRange, "clsBead");
  return static_cast<size_t>(sizeType);
}

}  // namespace

// Opening area over wall area of the stencil aperture. Square and round both reduce to side / (4 *
// thickness): a side of 0.020 in a 0.005 stencil gives 1, which is why SetPrintAreaRatio needs no
// shape. A result of 0 means no usable ratio, and the height calculation stops on it.
float clsBead::PrintAreaRatio(float pmSide) const {
  if (PMThickness <= 0) return 0;
  if (PMShape == 1) {
    if (pmSide <= 0) return 0;
    return kBeadPi * (pmSide / 2) * (pmSide / 2) / (pmSide * kBeadPi * PMThickness);
  }
  return pmSide / (4 * PMThickness);
}

void clsBead::SetPrintAreaRatio(float& pmSide, float ratio) const {
  if (PMThickness > 0) pmSide = 4 * PMThickness * ratio;
}

// Types 0 to 2 count as a square aperture whatever PMShape says; only types 3 and 4 heed it. An
// unlisted type has no volume.
float clsBead::MetalVolume(float pmSide, float transferRatio, float metalRatio, bool /*readValue*/) const {
  float volume = 0;
  switch (BeadType) {
    case 0:
    case 1:
    case 2:
      volume = pmSide * pmSide * PMThickness;
      break;
    case 3:
    case 4:
      volume = PMShape == 1 ? kBeadPi * (pmSide / 2) * (pmSide / 2) * PMThickness : pmSide * pmSide * PMThickness;
      break;
    default:
      break;
  }
  return volume * transferRatio * metalRatio;
}

// pmSide * sqrt 2 is the diagonal of the square aperture. The area is 0 when the mask opening is
// as wide as the bead; width 0.005, opening 0.007 and side 0.020 give about 0.0000326.
float clsBead::ChannelArea(float pmSide, float smWidth) const {
  return Width * Width + (smWidth - Width) * (pmSide * kBeadSqrt2) - smWidth * smWidth;
}

// CalculateHeight subtracts this volume, so a negative value, which a trace bead can give, raises
// the height. A TraceThickness of 0 is replaced in the record itself by the mask thickness, so
// this method changes the bead and cannot be const.
float clsBead::ChannelVolume(float pmSide, float smWidth, float metalRatio) {
  if (BeadType == 1) {
    float c = -ChannelArea(pmSide, smWidth) * SMThickness;
    if (TraceThickness == 0) TraceThickness = SMThickness;
    if (TraceThickness < SMThickness) c -= Length * Width * (SMThickness - TraceThickness) * metalRatio;
    return c;
  }
  if (BeadType >= 2 && BeadType <= 4) return (1 - metalRatio) * MaskOpeningArea() * SMThickness;
  return 0;
}

// A slot with round ends: a circle of the width plus a rectangle for the remaining length. Width
// 0.006 and length 0.020 give 0.0000283 + 0.000084, about 0.000112. The sizes are those at index
// 0, not the smWidth passed to CalculateHeight.
float clsBead::MaskOpeningArea() const {
  const float w = smWidth_[0];
  const float l = smLength_[0];
  if (BeadType == 1 || SMShape != 1) return kBeadPi * (w / 2) * (w / 2) + (l - w) * w;
  return kBeadPi * (w / 2) * (w / 2);
}

float clsBead::BeadBaseArea() const {
  float area = 0;
  if (BeadType == 1 || BeadType == 2)
    area = kBeadPi * (Width / 2) * (Width / 2) + (Length - Width) * Width;
  else
    area = BeadShape == 1 ? kBeadPi * (Width / 2) * (Width / 2) : Length * Width;
  // A rectangular bead without a length would leave 0 as the divisor of the height, so the square
  // of the width stands in.
  if (area == 0) area = Width * Width;
  return area;
}

// Net metal volume spread over the bead's base. The result is empty without a table or a print
// area ratio; a zero base or a quotient that is not finite gives 0, so no infinity reaches the
// stored heights.
std::optional<float> clsBead::CalculateHeight(float pmSide, float smWidth, const clsTransferRatio* table,
                                              float metalRatio) {
  if (!table) return std::nullopt;
  const float ratio = PrintAreaRatio(pmSide);
  if (ratio == 0) return std::nullopt;
  const float transfer = table->TransferRatio(ratio);
  const float net = MetalVolume(pmSide, transfer, metalRatio) - ChannelVolume(pmSide, smWidth, metalRatio);
  const float base = BeadBaseArea();
  if (base == 0 || !std::isfinite(base)) return 0.0f;
  const float height = net * 1.128f / base;
  return std::isfinite(height) ? height : 0.0f;
}

// Walks the aperture from the bead length in fixed steps until CalculateHeight meets the height
// passed in, then overwrites that height with the one reached. Without a table it returns 0 and
// leaves the height alone.
float clsBead::SolvePasteSide(const clsTransferRatio* table, float metalRatio, float smWidth, float& height) {
  if (!table) return 0;
  enum class Walk { None, Up, Down } direction = Walk::None;
  const float wanted = height;
  const float upper = 10 * Length;
  float d = Length;
  float reached = 0;
  // The nearest height met on the way, for a walk that reaches its bound before crossing.
  float nearestD = d, nearest = 0;
  bool haveNearest = false;
  for (int32_t steps = 0;; ++steps) {
    if (PrintAreaRatio(d) == 0) break;
    reached = CalculateHeight(d, smWidth, table, metalRatio).value_or(0.0f);
    // The aperture handed back is the one whose height was reached.
    if (std::fabs(reached - wanted) <= kBeadHeightTolerance) break;
    if (!haveNearest || std::fabs(reached - wanted) < std::fabs(nearest - wanted)) {
      nearest = reached;
      nearestD = d;
      haveNearest = true;
    }
    float next = d;
    if (reached > wanted) {
      // Too high after walking up means the last step crossed the wanted height; turning back
      // would swing between the same two apertures without end.
      if (direction == Walk::Up) break;
      next = d - kBeadSearchStep;
      direction = Walk::Down;
    } else {
      if (direction == Walk::Down) break;
      next = d + kBeadSearchStep;
      direction = Walk::Up;
    }
    if (next <= 0 || next > upper || next == d || steps >= kBeadSearchMaxSteps) {
      height = nearest;
      return nearestD;
    }
    d = next;
  }
  height = reached;
  return d;
}

float clsBead::PMSide(int32_t sizeType) const { return pmSide_[BeadSizeIndex(sizeType)]; }

// The height of the same size is recomputed from the mask width already stored, so that width has
// to be set first; SetSMWidth does not recompute it. Values of 0 or less are ignored.
void clsBead::SetPMSide(const clsTransferRatio* table, float metalRatio, int32_t sizeType, float newValue) {
  const size_t i = BeadSizeIndex(sizeType);
  if (newValue <= 0) return;
  pmSide_[i] = newValue;
  beadHeight_[i] = CalculateHeight(newValue, smWidth_[i], table, metalRatio).value_or(0.0f);
}

float clsBead::BeadHeight(int32_t sizeType) const { return beadHeight_[BeadSizeIndex(sizeType)]; }

// The height asked for is what stays stored; the height the walk reached is dropped with the local
// copy.
void clsBead::SetBeadHeight(const clsTransferRatio* table, float metalRatio, int32_t sizeType, float newValue) {
  const size_t i = BeadSizeIndex(sizeType);
  if (newValue <= 0) return;
  beadHeight_[i] = newValue;
  float reached = newValue;
  pmSide_[i] = SolvePasteSide(table, metalRatio, smWidth_[i], reached);
}

float clsBead::SMWidth(int32_t sizeType) const { return smWidth_[BeadSizeIndex(sizeType)]; }
void clsBead::SetSMWidth(int32_t sizeType, float newValue) { smWidth_[BeadSizeIndex(sizeType)] = newValue; }
float clsBead::SMLength(int32_t sizeType) const { return smLength_[BeadSizeIndex(sizeType)]; }
void clsBead::SetSMLength(int32_t sizeType, float newValue) { smLength_[BeadSizeIndex(sizeType)] = newValue; }

std::string clsBead::TypeDesc() const {
  switch (BeadType) {
    case 1: return "Trace";
    case 2: return "Mask";
    case 3: return "Bead Via";
    case 4: return "Bead Pad";
    default: return {};
  }
}

std::string clsBead::SizeDesc() const {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(Width, 3)) + "X" +
         platform::FormatSingle(gfConvInchesToDisplayUnits(Length, 3));
}

// Entry 0 is a placeholder, so positions start at 1 and a result of 0 means none. Any side other
// than 1 reads the bottom list.
int32_t clsBead::BeadPointer(int32_t index, int32_t side) const {
  const auto& list = side == 1 ? topBeads_ : bottomBeads_;
  if (index < 1 || static_cast<size_t>(index) >= list.size()) return 0;
  return list[static_cast<size_t>(index)];
}

// A position past the end appends and leaves no gap: on a list cleared to its placeholder,
// position 5 lands at 1.
void clsBead::SetBeadPointer(int32_t index, int32_t side, int32_t newValue) {
  auto& list = side == 1 ? topBeads_ : bottomBeads_;
  if (index < 1) return;
  if (static_cast<size_t>(index) < list.size())
    list[static_cast<size_t>(index)] = newValue;
  else
    list.push_back(newValue);
}

int32_t clsBead::BeadCount(int32_t side) const {
  const auto top = static_cast<int32_t>(topBeads_.size()) - 1;
  const auto bottom = static_cast<int32_t>(bottomBeads_.size()) - 1;
  return side == 1 ? top : side == 2 ? bottom : top + bottom;
}

void clsBead::ClearBeadCount() {
  topBeads_.assign(1, 0);
  bottomBeads_.assign(1, 0);
}

// Builds a set of bit flags, 0 meaning no finding. Types other than 1 and 2 can get only bit 1,
// the height difference.
int32_t clsBead::Status() const {
  int32_t status = 0;
  if (std::fabs(beadHeight_[0] - beadHeight_[1]) > kBeadStatusTolerance) status |= 1;
  if (BeadType != 1 && BeadType != 2) return status;
  const float reg = gfDFTSpacing(kDftMaskRegistration);
  if (BeadType == 2) {
    if (2 * reg + Width > TraceWidth) status |= 8;
    if (smWidth_[0] > 0) {
      if (std::fabs(smWidth_[0] - Width) > kBeadStatusTolerance) status |= 4;
    } else {
      status |= 16;
    }
  } else if (smWidth_[0] > 0) {
    // With a registration of 0.003 and a trace of 0.005 the full opening is 0.011 and the limit
    // 0.01045: a mask of 0.010 is flagged, one of 0.0105 is not.
    if ((2 * reg + TraceWidth) * 0.95f > smWidth_[0]) status |= 4 | 8;
  } else {
    status |= 16;
  }
  if (pmSide_[0] == 0)
    status |= 64;
  else if (std::fabs(pmSide_[0] - pmSide_[1]) > kBeadStatusTolerance)
    status |= 32;
  return status;
}

std::string clsBead::StatusDesc(bool /*verbose*/) const {
  const int32_t status = Status();
  if (status == 0) return "No Errors";
  static const struct {
    int32_t bit;
    const char* text;
  } kBits[] = {{2, "Bead Width"}, {4, "SM Size"}, {8, "SM Reg"}, {16, "SM Missing"}, {32, "PM Size"},
               {64, "PM Missing"}};
  std::string text;
  for (const auto& b : kBits)
    if (status & b.bit) text += std::string(b.text) + ", ";
  return gfTrimTrailingComma(text);
}

}  // namespace qx
