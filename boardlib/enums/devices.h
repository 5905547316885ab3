#pragma once
// Coverage kinds and scores of circuit elements, and the properties a device gives its parts.
#include <cstdint>

namespace qsb {

// Process coverage categories of an element's test scores.
enum class qviPCOLA : int32_t {
  qvPCTotal = 0,
  qvPCPresent = 1,
  qvPCCorrect = 2,
  qvPCOrientation = 3,
  qvPCLive = 4,
  qvPCAlignment = 5,
  qvPCSpecification = 6,
  qvPCTotalProcess = 10,
  qvPCTotalFunctional = 11,
};

// Pin coverage categories.
enum class qviSOQ : int32_t {
  qvSOQTotal = 0,
  qvSOQShorts = 1,
  qvSOQOpens = 2,
  qvSOQQuality = 3,
};

enum class qviTestScore : int32_t {
  qvTSNoScore = 0,
  qvTSPartial = 1,
  qvTSFull = 2,
  qvTSAny = 3,
  qvTSNotApplicable = 4,
};

// What ApplyToParts gives the parts of a device.
enum class qviDeviceProperty : int32_t {
  qvDPMeasurement = 1,
  qvDPDeviceType = 2,
};

enum class qviICTPinProperty : int32_t {
  qvICTPPRequiresProbe = 1,
  qvICTPPRequiresPullUp = 2,
  qvICTPPRequiresPullDown = 3,
};

}  // namespace qsb
