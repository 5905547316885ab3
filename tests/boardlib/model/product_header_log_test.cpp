// Names of the units codes in the compile log.
#include <gtest/gtest.h>

#include <string>

#include "boardlib/gencam/gencam_words.h"
#include "boardlib/model/product_header.h"

namespace qsb {
namespace {

// Runs gfGetUnitsName over a table of units: the six fixed ones give their log text, while
// qvUserMM and the cast value 42 give an empty string. The unit's number is printed on a mismatch,
// since the enum has no text here.
TEST(HeaderUnitsLogName, FixedUnitsAreNamedAndOthersLogEmpty) {
  const struct {
    qviUnits unit;
    std::string name;
  } cases[] = {
      {qviUnits::qvInches, "Inches"},
      {qviUnits::qvCentimeters, "Centimeters"},
      {qviUnits::qvMilliInches, "Milli-Inches"},
      {qviUnits::qvMilliMeters, "Millimeters"},
      {qviUnits::qvMicroMeter, "Micrometers"},
      {qviUnits::qv10Thousanths, "10Thousanths"},
      {qviUnits::qvUserMM, ""},
      {static_cast<qviUnits>(42), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(gfGetUnitsName(c.unit), c.name) << static_cast<int>(c.unit);
}

}  // namespace
}  // namespace qsb
