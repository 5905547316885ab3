#include "boardlib/fileformat/plain_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/plain_decimal.h"

namespace qsb::test {
namespace {

// The bits of a float, so that -0 and 0 (and every rounding) count as different.
uint32_t Bits(float v) {
  uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// A field the in-place reading takes gives the general conversion's value; any other is left to
// that conversion (the read fails and reads nothing).
TEST(PlainFields, TakesOnlyThePlainFormsAndGivesTheGeneralConversionsValues) {
  struct Case {
    const char* text;
    bool plainInt, plainSingle;
  };
  const Case cases[] = {
      {"0", true, true},         {"-17", true, true},         {"123456789", true, true},
      {"1234567890", false, true}, {"-", false, false},       {"", false, false},
      {"+5", false, false},      {" 5", false, false},        {"5 ", false, false},
      {"1.5", false, true},      {"-.5", false, true},        {"5.", false, true},
      {".", false, false},       {"1.2.3", false, false},     {"1E-05", false, false},
      {"1,5", false, false},     {"123456789012345", false, true}, {"1234567890123456", false, false},
      {"0.00000000000001", false, true}, {"-6.12189", false, true}, {"99999.99999", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t n = 0;
    PlainFields ints(c.text, '|');
    EXPECT_EQ(ints.Int(n), c.plainInt);
    if (c.plainInt) {
      EXPECT_EQ(n, platform::TextToInt32(c.text));
    }
    float f = 0;
    PlainFields singles(c.text, '|');
    EXPECT_EQ(singles.Single(f), c.plainSingle);
    if (c.plainSingle) {
      EXPECT_EQ(Bits(f), Bits(gfConvXMLStrToSng(c.text)));
    }
  }
}

// Decimals of every length and scale, as the writer gives them, read to the very float the
// general conversion reads.
TEST(PlainFields, DecimalsReadToTheGeneralConversionsFloat) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
  for (int i = 0; i < 20000; ++i) {
    const float v = value(random) / static_cast<float>(1 << (i % 20));
    const std::string text = gfConvSngToXMLStr(v);
    double plain = 0;
    if (!platform::ParsePlainDecimal(text, plain)) continue;  // an exponent form
    PlainFields f(text, '|');
    float read = 0;
    ASSERT_TRUE(f.Single(read)) << text;
    ASSERT_EQ(Bits(read), Bits(gfConvXMLStrToSng(text))) << text;
  }
}

// The number read a digit at a time, as the text's meaning has it: the reference the in-place
// reading must match.
const char* ReadDecimalByDigits(const char* p, const char* end, double& out) {
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  uint64_t mantissa = 0;
  size_t count = 0, fraction = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p, ++count) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  if (p < end && *p == '.') {
    for (++p; p < end && *p >= '0' && *p <= '9'; ++p, ++fraction)
      mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    count += fraction;
  }
  if (count == 0 || count > 15) return nullptr;
  double value = static_cast<double>(mantissa);
  if (fraction > 0) value /= std::pow(10.0, static_cast<double>(fraction));  // 10^15 at most: exact
  out = negative ? -value : value;
  return p;
}

// Runs of every length from none to past fifteen digits, before and after a point, followed by
// every kind of character (bytes just below "0" and above "9", high bytes) or by the text's end,
// at every distance from that end: the same stop and the same value as digit by digit.
TEST(PlainFields, DecimalsOfEveryLengthStopWhereTheirDigitsEnd) {
  std::mt19937 random(11);
  const std::string followers[] = {"", "|", "/", ":", ".", "-", " ", "\x7f", "\xff", "\xfa", "a", "|12345678"};
  for (size_t whole = 0; whole <= 17; ++whole) {
    for (size_t part = 0; part <= 17; part += (part < 10 ? 1 : 3)) {
      for (const std::string& follower : followers) {
        std::string digits;
        for (size_t i = 0; i < whole + part; ++i) digits += static_cast<char>('0' + random() % 10);
        std::string text = digits.substr(0, whole);
        if (part > 0) text += "." + digits.substr(whole);
        if (random() % 2) text = "-" + text;
        text += follower;
        for (size_t tail = 0; tail <= 9; ++tail) {
          // `tail` more characters past the field, which the read must not take as its own.
          const std::string padded = text + std::string(tail, '7');
          const char* end = padded.data() + text.size();
          double fast = -1, slow = -1;
          const char* stopFast = platform::ReadPlainDecimalPrefix(padded.data(), end, fast);
          const char* stopSlow = ReadDecimalByDigits(padded.data(), end, slow);
          ASSERT_EQ(stopFast, stopSlow) << text << " +" << tail;
          if (stopSlow) {
            ASSERT_EQ(fast, slow) << text;
          }
        }
      }
    }
  }
}

// Whole numbers of every length to twelve digits, ending the text or followed by a field: up to
// nine digits read to the general conversion's value, more are left to it.
TEST(PlainFields, WholeNumbersOfEveryLengthReadAsTheGeneralConversion) {
  std::mt19937 random(13);
  for (size_t length = 1; length <= 12; ++length) {
    for (int round = 0; round < 200; ++round) {
      std::string number = round % 2 ? "-" : "";
      for (size_t i = 0; i < length; ++i) number += static_cast<char>('0' + random() % 10);
      for (const std::string& after : {std::string(), std::string("|7"), std::string("|12345678|")}) {
        const std::string text = number + after;  // the fields read in place: kept for them
        PlainFields f(text, '|');
        int32_t read = 0;
        ASSERT_EQ(f.Int(read), length <= 9) << number << after;
        if (length <= 9) {
          ASSERT_EQ(read, platform::TextToInt32(number)) << number;
          ASSERT_EQ(f.AtEnd(), after.empty()) << number << after;
        }
      }
    }
  }
}

TEST(PlainFields, ReadsFieldAfterFieldAndStopsAtAnyOtherCharacter) {
  PlainFields f("3|6.82|-6.12189|1||name|", '|');
  int32_t pen = 0, net = 0;
  float x = 0, y = 0;
  std::string_view empty, name, last;
  ASSERT_TRUE(f.Int(pen) && f.Single(x) && f.Single(y) && f.Int(net));
  EXPECT_EQ(pen, 3);
  EXPECT_EQ(net, 1);
  EXPECT_FLOAT_EQ(x, 6.82f);
  EXPECT_FLOAT_EQ(y, -6.12189f);
  ASSERT_TRUE(f.Text(empty) && f.Text(name));
  EXPECT_EQ(empty, "");
  EXPECT_EQ(name, "name");
  EXPECT_FALSE(f.AtEnd());  // an empty field after the last separator
  ASSERT_TRUE(f.Text(last));
  EXPECT_EQ(last, "");
  EXPECT_TRUE(f.AtEnd());
  EXPECT_FALSE(f.Text(last));

  // A number followed by anything but the separator is not plain; the field stays to be read.
  PlainFields g("12x|4", '|');
  int32_t n = 0;
  EXPECT_FALSE(g.Int(n));
  std::string_view field;
  ASSERT_TRUE(g.Text(field));
  EXPECT_EQ(field, "12x");
  int16_t word = 0;
  PlainFields big("40000", '|');
  EXPECT_FALSE(big.Int16(word));  // beyond 16 bits: left to the general conversion
  ASSERT_TRUE(big.Int(n));
  EXPECT_EQ(n, 40000);
}

}  // namespace
}  // namespace qsb::test
