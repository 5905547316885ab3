#include "boardlib/fileformat/xml_line_tags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text_compare.h"

namespace qsb::test {
namespace {

// Every answer is the plain search's, for lines of the usual form and for every other kind: a tag
// inside a value, several end tags, a "<" in a value, other case, no tag at all.
TEST(XmlLineTags, AnswersAsThePlainSearchForEveryLineAndTag) {
  const std::vector<std::string> lines = {
      "",
      "<",
      "<ID>1</ID>",
      "<id>1</id>",
      "<Name>BUS1</Name>",
      // Same length, second and last character as the tag, another case or letter between.
      "<NAme>BUS1</nAME>",
      "<Nome>BUS1</Nome>",
      "<Name>a<ID>b</Name>",
      "<Name>a</ID></Name>",
      "<Name>x</Name></Part>",
      "<Name>x</Name></Part></Product>",
      "<Val>a<b</Val>",
      "<Val>a<</Val>",
      "</Pins>",
      "</Part>",
      "<Pins>",
      "<Pin>0|3.75|-6.24|2|61|61|50001|A1|True|0|1|</Pin>",
      "text <ID> after",
      "Rotation",
      "<Rotation>0</Rotation>",
      "<PackageHeight>0</PackageHeight>",
      "<DisableTest>Rotation</DisableTest>",
      "<Prim>5|0.001|0|0</Prim>",
      "</PRIMITIVES1>",
      "<Version>BASE</Version>",
      "<Tests>",
      "<TestPlans>",
  };
  const std::vector<std::string> tags = {"<ID>",   "<Name>",  "<Key>",          "<Tag>",       "<Desc>",
                                         "<Val>",  "<Pins>",  "</Pins>",        "</Part>",     "</Name>",
                                         "</ID>",  "Rotation", "PackageHeight", "<Rotation>",  "<PRIM>",
                                         "</PRIMITIVES1>", "<Tests>", "<TestPlans>", "<", "</",
                                         ">BASE<", "<Pin>",   "</Product>"};
  for (const std::string& line : lines) {
    const XmlLineTags answers(line);
    for (const std::string& tag : tags) {
      SCOPED_TRACE("line \"" + line + "\", tag \"" + tag + "\"");
      EXPECT_EQ(answers.Has(tag), platform::ContainsNoCase(line, tag));
      EXPECT_EQ(answers.HasExactly(tag), line.find(tag) != std::string::npos);
    }
  }
}

}  // namespace
}  // namespace qsb::test
