#pragma once
// Test points: labels, views, symbols, probe tips, list orders and the probe export options.
#include <cstdint>

#include "boardlib/enums/gencam.h"  // qviTipType

namespace qsb {

// Which value labels a test point in lists and drawings; also the search key of TPIndex.
enum class qviListTestPoints : int32_t {
  qvLTPByNumber = 0,
  qvLTPByName = 1,
  qvLTPByNone = 2,
  qvLTPByIndex = 3,
  qvLTPByPartNumber = 4,
  qvLTPByID = 5,
};

enum class qviTestPointsView : int32_t {
  qvTPDrawNone = 0,
  qvTPDrawOnNet = 1,
  qvTPDrawAllOnSide = 2,
  qvTPDrawAllBothSides = 3,
  qvTPDrawAllBothSidesColor = 4,
};

// Symbol shape: 0 none, 1 to 13 the symbols.
enum class qviTestPointShape : int16_t {
  qvTPShapeNone = 0,
  qvTPShape1 = 1,
  qvTPShape13 = 13,
};

enum class qviSortTestPoints : int32_t {
  qvSortTPNone = 0,
  qvSortTPByNumber = 1,
  qvSortTPByName = 2,
  qvSortTPByLocationLRTB = 3,
  qvSortTPByLocationLRBT = 4,
  qvSortTPByLocationRLTB = 5,
  qvSortTPByLocationRLBT = 6,
  qvSortTPByLocationTBLR = 7,
  qvSortTPByLocationTBRL = 8,
  qvSortTPByLocationBTLR = 9,
  qvSortTPByLocationBTRL = 10,
  qvSortTPByNetName = 11,
};

enum class qviLocationSortType : int32_t {
  qvLSSnake = 1,
  qvLSSnapBack = 2,
};

enum class qvSaveFixturesAs : int32_t {
  qvSFAsDXF = 1,
};

enum class qviIncludeSelections : int32_t {
  qvISNone = 0,
  qvISSelected = 1,
  qvISNotSelected = 2,
  qvISAll = 3,
};

}  // namespace qsb
