/*
 * Checks the reading and writing of XML one line at a time, without a parser. The readers cut the
 * value out by the lengths of the tags, and the writers put out indented lines that the readers
 * can take apart again.
 */
#include "app/base/line_xml.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/core/text_file.h"

namespace qx {
namespace {

// In "<Name>GND</Name> more", 21 characters less 6 for the opening and 7 for the closing tag leave
// 8, hence "GND</Nam".
TEST(LineXml, GetValueCutsTagsByLengthIgnoringCase) {
  struct Case {
    const char* line;
    const char* tag;
    const char* want;
  } cases[] = {
      {"    <Name>GND</Name>", "Name", "GND"},
      {"    <Name>GND</Name>", "NAME", "GND"},
      {"<NAME>GND</name>  ", "Name", "GND"},
      {"  <Name>", "Name", ""},
      {"<Name>  a b  </Name>", "Name", "  a b  "},
      {"   plain text  ", "Name", "plain text"},
      {"\t<Name>x</Name>", "Name", ">x"},             // tabs are not trimmed, yet the cuts go by length
      {"<Name>GND</Name> more", "Name", "GND</Nam"},  // cut by length from the end
      {"", "Name", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(gfXMLGetValue(c.line, c.tag), c.want) << c.line;
}

TEST(LineXml, GetInnerCutsLengthsWithoutComparing) {
  EXPECT_EQ(gfXMLGetInner("<Item>v 1</Item>", "<Item>", "</Item>"), "v 1");
  // Neither bracket matches its tag, but they are 6 and 7 characters long like the tags, so "abc"
  // is left.
  EXPECT_EQ(gfXMLGetInner("[xxxx]abc{yyyyy}", "<Item>", "</Item>"), "abc");
  EXPECT_EQ(gfXMLGetInner("<Item></Item>", "<Item>", "</Item>"), "");
  // 11 characters cannot hold tags of 6 and 7, so the call throws and does not cut with a negative
  // length.
  EXPECT_THROW(gfXMLGetInner("<Item></Ite", "<Item>", "</Item>"), platform::Error);
  EXPECT_THROW(gfXMLGetInner("ab", "", "</Item>"), platform::Error);
}

TEST(LineXml, WritersIndentAndEndLinesWithCrLf) {
  platform::MemoryTextWriter out;
  // An element is indented two spaces deeper than the text passed in, here four in all; a tag on
  // its own gets just that text.
  gsXMLWriteElement(out, "Version", "10.7", "  ");
  // False writes the closing tag and true the opening one.
  gsXMLWriteTag(out, "PinMaps", false, "  ");
  gsXMLWriteTag(out, "PinMaps", true, "");
  gsXMLWriteElement(out, "Name", "a<b>&\"c", "");  // nothing escaped
  gsXMLWriteItemList(out, "List", "", {"one", ""});
  EXPECT_EQ(out.Text(),
            "    <Version>10.7</Version>\r\n"
            "  </PinMaps>\r\n"
            "<PinMaps>\r\n"
            "  <Name>a<b>&\"c</Name>\r\n"
            "  <List>\r\n"
            "      <Item>one</Item>\r\n"
            "      <Item></Item>\r\n"
            "  </List>\r\n");
}

TEST(LineXml, WrittenElementsReadBack) {
  for (const char* value : {"10.7", "", " spaced ", "a|b"}) {
    platform::MemoryTextWriter out;
    gsXMLWriteElement(out, "Value", value, "    ");
    std::string line = out.Text();
    // Drops the CR and LF, since the reader counts its cut from the end of the line.
    line.resize(line.size() - 2);
    EXPECT_EQ(gfXMLGetValue(line, "value"), value);
  }
}

}  // namespace
}  // namespace qx
