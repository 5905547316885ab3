// The shared loop of the line-per-child element readers: which line ends an element, what the
// reader is handed, and how a cut-off file, a stopping reader and a cancelled load end the loop.
#include "boardlib/fileformat/xml_element_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class XmlElementLinesTest : public test::LibraryTest {
 protected:
  // Reads the element at the start of `reader`, keeping every line handed over.
  bool ReadAll(platform::TextReader& reader, std::string_view endTag, XmlEndMatch match) {
    return ReadXmlElementLines(reader, line, endTag, match, [&](std::string& l) {
      handed.push_back(l);
      return true;
    });
  }
  std::string line;
  std::vector<std::string> handed;
};

TEST_F(XmlElementLinesTest, HandsOverTrimmedChildLinesUntilTheEndLine) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    XmlEndMatch match;
    const char* text;
    V handed;
    const char* endLine;
  } cases[] = {
      {"exact: blanks trimmed", XmlEndMatch::kExactLine,
       "  <A>1</A>  \r\n    <B>2</B>\r\n  </E>\r\nafter\r\n", V{"<A>1</A>", "<B>2</B>"}, "</E>"},
      {"exact: case counts", XmlEndMatch::kExactLine, "</e>\r\n</E>\r\nafter\r\n", V{"</e>"}, "</E>"},
      {"exact: tag inside a longer line", XmlEndMatch::kExactLine, "<A>x</E>\r\n</E>\r\nafter\r\n",
       V{"<A>x</E>"}, "</E>"},
      {"contains: any case", XmlEndMatch::kContainsTag, "<A>1</A>\r\n  </e>  \r\nafter\r\n", V{"<A>1</A>"},
       "</e>"},
      {"contains: tag inside a longer line", XmlEndMatch::kContainsTag, "<A>x</E>\r\nafter\r\n", V{},
       "<A>x</E>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handed.clear();
    platform::MemoryTextReader reader(c.text);
    EXPECT_TRUE(ReadAll(reader, "</E>", c.match));
    EXPECT_EQ(handed, c.handed);
    EXPECT_EQ(line, c.endLine);
    EXPECT_EQ(reader.LineInput(), "after");  // nothing read past the end line
  }
}

TEST_F(XmlElementLinesTest, AFileCutOffRaisesPastEndAndKeepsTheLastLine) {
  for (XmlEndMatch match : {XmlEndMatch::kExactLine, XmlEndMatch::kContainsTag}) {
    handed.clear();
    line = "start";
    platform::MemoryTextReader reader(" <A>1</A>\r\n<B>2</B> \r\n");
    try {
      ReadAll(reader, "</E>", match);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::err::kInputPastEndOfFile);
    }
    EXPECT_EQ(handed, (std::vector<std::string>{"<A>1</A>", "<B>2</B>"}));
    EXPECT_EQ(line, "<B>2</B>");

    platform::MemoryTextReader empty("");
    line = "start";
    EXPECT_THROW(ReadAll(empty, "</E>", match), platform::Error);
    EXPECT_EQ(line, "start");
  }
}

TEST_F(XmlElementLinesTest, TheReaderMayReadANestedBlockOrStop) {
  platform::MemoryTextReader reader("<Block>\r\n</E>\r\n</Block>\r\n<C/>\r\n<Stop/>\r\n<D/>\r\n</E>\r\n");
  const bool ended = ReadXmlElementLines(reader, line, "</E>", XmlEndMatch::kExactLine, [&](std::string& l) {
    handed.push_back(l);
    if (l == "<Block>") {
      // A nested block's lines, end tag look-alikes included, are the reader's own.
      while (ReadTrimmedLine(reader, l) && l != "</Block>") {
      }
    }
    return l != "<Stop/>";
  });
  EXPECT_FALSE(ended);
  EXPECT_EQ(handed, (std::vector<std::string>{"<Block>", "<C/>", "<Stop/>"}));
  EXPECT_EQ(reader.LineInput(), "<D/>");  // the rest of the element is left unread
}

TEST_F(XmlElementLinesTest, ACancelledLoadStopsAfterTheLineInHand) {
  platform::MemoryTextReader reader("<A/>\r\n<B/>\r\n<C/>\r\n</E>\r\n");
  const bool ended = ReadXmlElementLines(reader, line, "</E>", XmlEndMatch::kExactLine, [&](std::string& l) {
    handed.push_back(l);
    if (l == "<B/>") State().cancelRequested = true;
    return true;
  });
  EXPECT_FALSE(ended);
  EXPECT_EQ(handed, (std::vector<std::string>{"<A/>", "<B/>"}));
  EXPECT_EQ(reader.LineInput(), "<C/>");
}

}  // namespace
}  // namespace qsb
