#pragma once
// The board pin table: the pins of all parts of a board as records of one 0-based array held by
// the board's Parts; record 0 never holds a pin, so pin index 0 means "no pin".
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {

struct PinRecord {
  std::string PinName;
  int32_t PartID = 0;
  int32_t NetID = 0;
  int32_t PinID = 0;
  float X = 0.0f;
  float Y = 0.0f;
  float PadOffsetX = 0.0f;
  float PadOffsetY = 0.0f;
  int32_t Side = 0;  // qviSides: 1 top, 2 bottom, 3 both
  int32_t OriginalNetID = 0;
  int32_t ShapeCode = 0;
  int32_t PinColor = 0;
  int16_t IsPolarityPin = 0;
  int32_t TopAccess = 0;
  int32_t BottomAccess = 0;
  int32_t PadIndex = 0;
  int32_t PinConnect = 0;
  std::string PinAlias;
  int32_t BoundaryScanType = 0;
  int32_t PadStackID = 0;
  std::string BoundaryScanCell;
};

using PinTable = std::vector<PinRecord>;  // 0-based; record 0 unused

}  // namespace qsb
