#include "boardlib/fileformat/xml_helpers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "boardlib/fileformat/read_context.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb::test {
namespace {

class XmlHelpers : public LibraryTest {};

TEST_F(XmlHelpers, WritersProduceOneLinePerItemWithTheCallersIndent) {
  platform::MemoryTextWriter w;
  gsWriteXMLElement(w, "Name", "R1", "");
  gsWriteXMLElement(w, "Name", "R2", "  ");
  gsWriteXMLElement(w, "Empty", "", "");
  gsWriteXMLTag(w, "Parts", true, "");
  gsWriteXMLTag(w, "Parts", false, "");
  gsWriteXMLElementIfSet(w, "Skipped", "", "");
  gsWriteXMLSingleIfSet(w, "Skipped", 0.0f, "");
  gsWriteXMLSingleIfSet(w, "Width", 0.025f, "");
  gsWriteXMLBooleanIfTrue(w, "Skipped", false, "");
  gsWriteXMLBooleanIfTrue(w, "Hidden", true, "");
  gsWriteVersionXML(w, "");
  EXPECT_EQ(w.Text(),
            "<Name>R1</Name>\r\n"
            "  <Name>R2</Name>\r\n"
            "<Empty></Empty>\r\n"
            "<Parts>\r\n"
            "</Parts>\r\n"
            "<Width>0.025</Width>\r\n"
            "<Hidden>True</Hidden>\r\n"
            "<QuorvexVersion>10.2.7</QuorvexVersion>\r\n");
}

TEST_F(XmlHelpers, NumberTextIsTheSameWhateverTheLocale) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.0f, "0"},
               {-0.0f, "0"},
               {1.5f, "1.5"},
               {0.25f, "0.25"},
               {-2.0f, "-2"},
               {1234567.0f, "1234567"},
               {12345678.0f, "1.234568E+07"},
               {0.00001f, "1E-05"},
               {-0.000123f, "-0.000123"}};
  for (bool pointLocale : {true, false}) {
    State().pointLocale = pointLocale;
    for (const auto& c : cases) EXPECT_EQ(gfConvSngToXMLStr(c.value), c.text) << c.value;
  }
  EXPECT_EQ(gfFormatXYZ(1.5f, -2.0f, 0.0f), "X1.5Y-2Z0");
}

TEST_F(XmlHelpers, NumberReadingAcceptsBothSeparatorsAndNeverFails) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {{"1.5", 1.5f}, {"1,5", 1.5f},  {" 2.5E+01 ", 25.0f}, {"", 0.0f},
               {"abc", 0.0f}, {"1e99", 0.0f}, {"-0.25", -0.25f}};
  for (bool pointLocale : {true, false}) {
    State().pointLocale = pointLocale;
    for (const auto& c : cases) EXPECT_EQ(gfConvXMLStrToSng(c.text), c.value) << c.text;
  }
  State().pointLocale = false;
  EXPECT_EQ(gfConvDecimalToLocale("2.5"), "2,5");
  State().pointLocale = true;
  EXPECT_EQ(gfConvDecimalToLocale("2,5"), "2.5");
}

// The general reading of a number text: "," as ".", surrounding blanks, the whole text a double
// (from_chars), then made a float; 0 for anything else or beyond a float's range.
float GeneralSingleOf(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  if (first == std::string::npos) return 0.0f;
  text = text.substr(first, last - first + 1);
  double value = 0.0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value) ||
      std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    return 0.0f;
  return static_cast<float>(value);
}

TEST_F(XmlHelpers, NumberReadingEqualsTheGeneralConversion) {
  std::vector<std::string> texts = {"-0", "0", "007", "1.", ".5", "-.5", "-", ".", "1.2.3", "1,5", " 2.5",
                                    "123456789012345", "1234567890123456", "0.000000000000001",
                                    "12.345678901234567", "-999999999999999", "3.4028235E+38", "1E-45",
                                    "0.30000001192092896", "16777217", "2.0000001", "-6.12189"};
  // The texts the writer gives, of coordinates in thousandths and of odd floats.
  for (int k = -100000; k <= 100000; k += 3) texts.push_back(gfConvSngToXMLStr(static_cast<float>(k) / 1000.0f));
  for (uint32_t bits = 0x30000000; bits < 0x50000000; bits += 65537) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    texts.push_back(gfConvSngToXMLStr(v));
    texts.push_back(gfConvSngToXMLStr(-v));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 12);
    texts.emplace_back(buf, res.ptr);  // more digits than a float holds: rounded once, from the double
  }
  for (bool pointLocale : {true, false}) {
    State().pointLocale = pointLocale;
    int differences = 0;
    for (const std::string& t : texts) {
      const float read = gfConvXMLStrToSng(t), expected = GeneralSingleOf(t);
      if (std::memcmp(&read, &expected, sizeof read) != 0 && ++differences <= 5)
        ADD_FAILURE() << "\"" << t << "\" reads " << read << ", not " << expected;
    }
    EXPECT_EQ(differences, 0) << "point locale " << pointLocale;
  }
}

TEST_F(XmlHelpers, ValueCutByPosition) {
  EXPECT_EQ(gfGetXMLValue("<Name>R1</Name>", "<Name>"), "R1");
  EXPECT_EQ(gfGetXMLValue("<Name></Name>", "<Name>"), "");
  EXPECT_EQ(gfGetXMLValueAt("<Key>K1</Key>", 5), "K1");
  // The line is assumed to be exactly tag, value, tag: a different closing tag is not consulted.
  EXPECT_EQ(gfGetXMLValue("<Name>R1</Xame>", "<Name>"), "R1");
  for (const char* shortLine : {"<Name>", "<Name>R1", "<Name></Name"}) {
    try {
      gfGetXMLValue(shortLine, "<Name>");
      ADD_FAILURE() << shortLine;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::err::kInvalidArgument) << shortLine;
    }
  }
}

TEST_F(XmlHelpers, TypedGettersTestTheTagWithoutRegardToCase) {
  std::string s = "unchanged";
  EXPECT_FALSE(gfGetXMLString("<Other>x</Other>", "<Name>", s));
  EXPECT_EQ(s, "unchanged");
  EXPECT_TRUE(gfGetXMLString("<NAME>U1</NAME>", "<Name>", s));
  EXPECT_EQ(s, "U1");

  float f = -1;
  EXPECT_TRUE(gfGetXMLSingle("<Width>abc</Width>", "<Width>", f));  // not a number reads as 0
  EXPECT_EQ(f, 0.0f);

  int32_t n = 77;
  EXPECT_TRUE(gfGetXMLLong("<ID>12.5</ID>", "<ID>", n));
  EXPECT_EQ(n, 12);  // halves to even
  EXPECT_FALSE(gfGetXMLLong("<ID>x</ID>", "<ID>", n));
  EXPECT_FALSE(gfGetXMLLong("<ID>", "<ID>", n));  // too short: trapped
  EXPECT_EQ(n, 12);

  float x = 0, y = 0;
  EXPECT_TRUE(gfGetXMLXY("<DATUM>1.5|-2</DATUM>", "<DATUM>", x, y));
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, -2.0f);
  EXPECT_FALSE(gfGetXMLXY("<DATUM>3</DATUM>", "<DATUM>", x, y));
  EXPECT_EQ(x, 3.0f);  // X is stored before the missing Y is noticed
}

TEST_F(XmlHelpers, StripTags) {
  EXPECT_EQ(gfStripXMLTags("  <Pin> 12 </Pin>  ", "Pin"), " 12 ");
  EXPECT_EQ(gfStripXMLTags("<Pin>12</Pin>", "Pin"), "12");
  EXPECT_EQ(gfStripXMLTags("12", "Pin"), "12");
  EXPECT_EQ(gfStripXMLTags("abc</pin>", "Pin"), "abc");
}

TEST_F(XmlHelpers, CoordinateTriples) {
  struct Case {
    const char* text;
    float x, y, z;
  } cases[] = {{"X1.5Y-2Z0.25", 1.5f, -2, 0.25f},
               {"x1Y2Z3", 1, 2, 3},
               {"1Y2", 1, 2, 0},
               {"", 0, 0, 0},
               {"X5", 5, 0, 0}};
  for (const auto& c : cases) {
    float x = 9, y = 9, z = 9;
    gsParseXYZ(c.text, x, y, z);
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
    EXPECT_EQ(z, c.z) << c.text;
  }
}

TEST_F(XmlHelpers, EscapingRoundTrips) {
  EXPECT_EQ(gfEncodeXMLChars("A&B|C"), "A&B&pipe;C");
  State().escapeXmlChars = true;
  EXPECT_EQ(gfEncodeXMLChars("A&B|C"), "A&amp;B&pipe;C");
  EXPECT_EQ(gfEncodeXMLChars("<\"x\">'"), "&lt;&quot;x&quot;&gt;'");
  EXPECT_EQ(gfDecodeXMLChars("A&amp;B&pipe;C"), "A&B|C");
  EXPECT_EQ(gfDecodeXMLChars("A&B&pipe;C"), "A&B|C");
  EXPECT_EQ(gfDecodeXMLChars("&AMP; &unknown; &"), "&AMP; &unknown; &");
  // An escaped entity text must read back as the entity text, not as the character.
  EXPECT_EQ(gfDecodeXMLChars("&amp;lt;"), "&lt;");
  // With escaping on, every text comes back as it was written.
  for (const char* text : {"&lt;", "a&amp;b", "&pipe;|", "x<y>\"z\"&&", "&amp;lt;", ""})
    EXPECT_EQ(gfDecodeXMLChars(gfEncodeXMLChars(text)), text) << text;
}

// With escaping off (the default) a text holding an entity the decoder takes still reads back as
// it was, and every other text is written as it stands.
TEST_F(XmlHelpers, UnescapedTextsRoundTripToo) {
  ASSERT_FALSE(State().escapeXmlChars);
  const struct {
    const char* text;
    const char* written;
  } cases[] = {{"x &amp; y", "x &amp;amp; y"},
               {"&lt;b&gt;", "&amp;lt;b&amp;gt;"},
               {"A&pipe;B", "A&amp;pipe;B"},
               {"A&B|C", "A&B&pipe;C"},
               {"R&D <1>", "R&D &lt;1>"},  // "<" never reads as a tag
               {"&&quot;", "&&amp;quot;"},
               {"plain", "plain"}};
  for (const auto& c : cases) {
    EXPECT_EQ(gfEncodeXMLChars(c.text), c.written) << c.text;
    EXPECT_EQ(gfDecodeXMLChars(gfEncodeXMLChars(c.text)), c.text) << c.text;
  }
}

// A free text inside a "|"-joined value: reversible for every text, unchanged for texts without
// "|" or a "&pipe;" run, and the "&pipe;" of older files still reads as "|".
TEST_F(XmlHelpers, PipeFieldsRoundTrip) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {{"A|B", "A&pipe;B"},         {"A&pipe;B", "A&amp;pipe;B"},
               {"a&b|c", "a&amp;b&pipe;c"}, {"&amp;pipe;", "&amp;amp;pipe;"},
               {"x &amp; y", "x &amp; y"},  {"a&b", "a&b"},
               {"plain", "plain"},          {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(gfEncodePipes(c.text), c.written) << c.text;
    EXPECT_EQ(gfDecodePipes(c.written), c.text) << c.text;
  }
  EXPECT_EQ(gfDecodePipes("R&pipe;1 & 2"), "R|1 & 2");  // as an older file holds it
}

// The same for an element read by tags found anywhere in a line: no "<" of the text starts a tag,
// texts without "<" are written as gfEncodePipes writes them, and an older bare "<" reads as it was.
TEST_F(XmlHelpers, JoinedTextsHoldNoTag) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {{"see <Key> here", "see <&Key> here"},
               {"a </Device>", "a <&/Device>"},
               {"<&", "<&&"},
               {"<|&pipe;", "<&&pipe;&amp;pipe;"},
               {"&lt;", "&lt;"},
               {"A|B", "A&pipe;B"},
               {"plain", "plain"},
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(gfEncodeJoinedText(c.text), c.written) << c.text;
    EXPECT_EQ(gfDecodeJoinedText(c.written), c.text) << c.text;
  }
  EXPECT_EQ(gfDecodeJoinedText("1 < 2&pipe;3"), "1 < 2|3");  // as an older file holds it
}

TEST_F(XmlHelpers, CommonElementsAreCaseSensitive) {
  std::string name, key, tag, desc;
  EXPECT_FALSE(gfReadKeyNameTagDesc("<name>R1</name>", name, key, tag, desc));
  EXPECT_TRUE(gfReadKeyNameTagDesc("<Key>K&pipe;1</Key>", name, key, tag, desc));
  EXPECT_EQ(key, "K|1");
  EXPECT_TRUE(gfReadKeyNameTagDesc("<Name>R1</Name>", name, key, tag, desc));
  EXPECT_TRUE(gfReadKeyNameTagDesc("<Tag>t</Tag>", name, key, tag, desc));
  EXPECT_TRUE(gfReadKeyNameTagDesc("<Desc>d &amp; e</Desc>", name, key, tag, desc));
  EXPECT_EQ(name, "R1");
  EXPECT_EQ(tag, "t");
  EXPECT_EQ(desc, "d & e");
}

TEST_F(XmlHelpers, VersionsSetTheListSeparator) {
  struct Case {
    const char* text;
    int16_t major, minor, revision;
    const char* separator;
  } cases[] = {{"5.9.3", 5, 9, 3, ","},   {"6.0.12", 6, 0, 12, ","},   {"6.1", 6, 1, 99, "|"},
               {"10.2.7", 10, 2, 7, "|"}, {"8.21.4.5", 8, 21, 4, "|"}, {" 7x.a.3", 7, 0, 3, "|"}};
  for (const auto& c : cases) {
    FileVersion version{99, 99, 99};
    gsParseXMLVersion(c.text, version);
    EXPECT_EQ(version, (FileVersion{c.major, c.minor, c.revision})) << c.text;
    EXPECT_EQ(CurrentReadContext().Version(), version) << c.text;
    EXPECT_EQ(CurrentReadContext().ListSeparator(), c.separator) << c.text;
  }
  EXPECT_EQ(gfCompareVersions(8, 21, 3, 8, 21, 4), -1);
  EXPECT_EQ(gfCompareVersions(8, 22, 0, 8, 21, 4), 1);
  EXPECT_EQ(gfCompareVersions(8, 21, 4, 8, 21, 4), 0);
  EXPECT_EQ(gfCompareVersions(9, 0, 0, 10, 0, 0), -1);
}

}  // namespace
}  // namespace qsb::test
