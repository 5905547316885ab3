#pragma once
// Board sides and length units shared by every model class.
#include <cstdint>

namespace qsb {

enum class qviSides : int32_t {
  qvNone = 0,
  qvTop = 1,
  qvBottom = 2,
  qvBoth = 3,
  qvAny = 4,
  qvInternal = 5,
  qvAll = 6,
};

enum class qviUnits : int32_t {
  qvInches = 0,
  qvCentimeters = 1,
  qvMilliInches = 2,
  qvMilliMeters = 3,
  qvMicroMeter = 4,
  qv10Thousanths = 5,
  // User units: the base unit divided by the user grid (the number of user units in it).
  qvUserCM = 6,
  qvUserMM = 7,
  qvUserUM = 8,
  qvUserInch = 9,
  qvUserThousanths = 10,
};

}  // namespace qsb
