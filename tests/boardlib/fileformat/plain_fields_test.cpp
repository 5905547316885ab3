#include "boardlib/fileformat/plain_fields.h"

#include <gtest/gtest.h>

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
    if (c.plainInt) EXPECT_EQ(n, platform::TextToInt32(c.text));
    float f = 0;
    PlainFields singles(c.text, '|');
    EXPECT_EQ(singles.Single(f), c.plainSingle);
    if (c.plainSingle) EXPECT_EQ(Bits(f), Bits(gfConvXMLStrToSng(c.text)));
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
