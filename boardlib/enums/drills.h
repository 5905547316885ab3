#pragma once
// Enumerations of drill tables.
#include <cstdint>

namespace qsb {

// What a drill table draws; it draws whenever the view is not qvDrillViewNone.
enum class qviDrillView : int32_t {
  qvDrillViewNone = 0,
  qvDrillViewAll = 1,
  qvDrillViewTool = 2,
};

// The kind of holes of a drill table.
enum class qviGCHoleType : int32_t {
  qvHTNone = 0,
  qvHTMechanical = 1,
  qvHTElectrical = 2,
  qvHTTooling = 3,
};

}  // namespace qsb
