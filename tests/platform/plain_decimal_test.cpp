// The plain decimal text read as a float: the very float of the decimal's double, also where the
// reading scales by a reciprocal instead of dividing.
#include "platform/core/plain_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// `mantissa` written with `fraction` digits after the point ("0.0012" for 12 and 4).
std::string DecimalText(uint64_t mantissa, size_t fraction, bool negative) {
  std::string digits = std::to_string(mantissa);
  if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
  if (fraction > 0) digits.insert(digits.size() - fraction, ".");
  return negative ? "-" + digits : digits;
}

// Every mantissa near 0 and near 2^24 (where the multiplication gives way to the division), a
// spread of those between, each with none to twelve digits after the point.
TEST(PlainDecimal, SinglesReadAsTheFloatOfTheDecimalsDouble) {
  constexpr uint64_t kEdge = uint64_t{1} << 24;
  for (uint64_t m = 0; m < kEdge + 2048; m += (m < 2048 || m + 2048 > kEdge) ? 1 : 89) {
    for (size_t fraction = 0; fraction <= 12; ++fraction) {
      const std::string text = DecimalText(m, fraction, m % 3 == 0);
      const char* end = text.data() + text.size();
      double wide = 0;
      float single = 0;
      ASSERT_EQ(platform::ReadPlainDecimalPrefix(text.data(), end, wide), end) << text;
      ASSERT_EQ(platform::ReadPlainSinglePrefix(text.data(), end, single), end) << text;
      ASSERT_EQ(Bits(single), Bits(static_cast<float>(wide))) << text;
    }
  }
}

// The float reading stops and refuses where the double reading does.
TEST(PlainDecimal, SinglesStopAndRefuseAsTheDoubleReading) {
  for (const std::string text : {"", "-", ".", "-.5|", "12.5|3", "1234567890123456", "7e3", "0.25x", "1.|"}) {
    const char* end = text.data() + text.size();
    double wide = -1;
    float single = -1;
    const char* stopWide = platform::ReadPlainDecimalPrefix(text.data(), end, wide);
    const char* stopSingle = platform::ReadPlainSinglePrefix(text.data(), end, single);
    EXPECT_EQ(stopSingle, stopWide) << text;
    if (stopWide) {
      EXPECT_EQ(Bits(single), Bits(static_cast<float>(wide))) << text;
    }
    float parsed = -1;
    double parsedWide = -1;
    EXPECT_EQ(platform::ParsePlainSingle(text, parsed), platform::ParsePlainDecimal(text, parsedWide))
        << text;
  }
}

}  // namespace
