#pragma once
// Run-time status flags, boundary-scan coverage and the highlight slots of nets.
#include <cstdint>

namespace qsb {

enum class qviNetStatusType : int32_t {
  qvNSSelected = 1,
  qvNSLimitedAccess = 2,
  qvNSConnectsToHiddenPartsOnly = 3,
};

enum class qviCoverage : int32_t {
  qvCNone = 0,
  qvCPartial = 1,
  qvCComplete = 2,
  qvCBiDir = 3,
  qvCInOnly = 4,
  qvCOutOnly = 5,
};

// The two highlight slots of the board views.
enum class qviWhichNet : int32_t {
  qvNet1 = 1,
  qvNet2 = 2,
};

enum class qviNetsView : int32_t {
  qvNetsHighlightNone = 0,
  qvNetsHighlightNet = 1,
  qvNetsHighlightNetAllLayers = 2,
};

}  // namespace qsb
