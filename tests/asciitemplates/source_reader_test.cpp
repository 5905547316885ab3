#include <gtest/gtest.h>

#include "tests/asciitemplates/template_fixture.h"

namespace rowlex::testing {
namespace {

struct ReadCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;  // as read, up to and including the end marker
};

class SourceReader : public RowlexTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SourceReader, Lines) {
  const ReadCase& c = GetParam();
  TempFolder folder;
  std::string path = folder.Write("source.txt", c.bytes);
  SourceFile file;
  std::vector<std::string> got;
  for (size_t i = 0; i < c.lines.size() + 3; ++i) {
    got.push_back(ReadSourceLine(file, path));
    if (got.back() == kSourceEndMarker) break;
  }
  EXPECT_EQ(got, c.lines);
  // Every read after the end gives the marker again.
  EXPECT_EQ(ReadSourceLine(file, path), kSourceEndMarker);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SourceReader,
    ::testing::Values(
        ReadCase{"CrLf", "A\r\n\r\nB\r\n", {"A", "B", "GM_EOF"}},
        ReadCase{"Lf", "A\nB  \n", {"A", "B", "GM_EOF"}}, ReadCase{"Cr", "A\rB\r", {"A", "B", "GM_EOF"}},
        ReadCase{"SpacesOnly", "A\r\n    \r\nB\r\n", {"A", "", "B", "GM_EOF"}},
        ReadCase{"LastLineWithoutEnd", "A\r\nZ9", {"A", "Z9", "GM_EOF"}},
        ReadCase{"LastLineOfSpaces", "A\r\n   ", {"A", "GM_EOF"}}, ReadCase{"Empty", "", {"GM_EOF"}},
        ReadCase{"Records", "%FSLAX24Y24*%G01X10*", {"%FSLAX24Y24*", "%G01X10*", "GM_EOF"}},
        ReadCase{"RecordTerminatorsInARow", "$%*AB*C$", {"*AB*", "C$", "GM_EOF"}},
        ReadCase{"TerminatorsInLines", "%FS*LA*\nX*1\n", {"%FS*LA*", "X*1", "GM_EOF"}},
        ReadCase{"NulPadding", std::string("A\r\nB\r\n") + std::string(64, '\0'),
                 {"A", "B", std::string(64, '\0'), "GM_EOF"}},
        ReadCase{"NulInsideALine", std::string("A\0B\r\n", 5), {std::string("A\0B", 3), "GM_EOF"}},
        ReadCase{
            "BinaryWithoutLineEnds", std::string("\x01\xff\x80$\0*", 6), {"\x01\xff\x80$", std::string("\0*", 2), "GM_EOF"}},
        ReadCase{"LongLine", std::string(70000, 'x') + "\n", {std::string(70000, 'x'), "GM_EOF"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(SourceReader, LineEndDetection) {
  TempFolder folder;
  struct Case {
    std::string bytes;
    bool lf, cr;
  } cases[] = {
      {"A\nB*C\n", true, false},
      {"A\r\nB", true, true},
      {"A\rB", false, true},
      {std::string(1001, 'x') + "\n", false, false},
      {std::string(1000, 'x') + "\r", false, true},
  };
  for (const Case& c : cases) {
    bool lf = true, cr = true;
    DetectLineEnds(folder.Write("d.txt", c.bytes), lf, cr);
    EXPECT_EQ(lf, c.lf) << c.bytes.substr(0, 8);
    EXPECT_EQ(cr, c.cr) << c.bytes.substr(0, 8);
  }
  bool lf = true, cr = true;
  DetectLineEnds(folder.Path() + "/none.txt", lf, cr);
  EXPECT_TRUE(lf && cr);                    // a missing file changes nothing
  EXPECT_FALSE(FileExists(folder.Path()));  // a folder is no file
  EXPECT_FALSE(FileExists(""));
}

TEST_F(SourceReader, Estimate) {
  TempFolder folder;
  struct Case {
    std::string bytes;
    int32_t estimate;
  } cases[] = {
      {"AAAA\r\nAAAA\r\nAAAA\r\n", 4},
      {"", 0},
      {std::string(4000, ' '), 667},  // one blank record read as the end marker
  };
  std::string blank;
  for (int i = 0; i < 40; ++i) blank += "   \r\n";
  EXPECT_EQ(EstimateLineCount(folder.Write("blank.txt", blank)), 29);
  for (const Case& c : cases) EXPECT_EQ(EstimateLineCount(folder.Write("e.txt", c.bytes)), c.estimate);
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "0123456789\r\n";
  int32_t estimate = EstimateLineCount(folder.Write("many.txt", many));
  EXPECT_NEAR(estimate, 1200, 1);  // 12 000 bytes over the 10 characters of a line read
  EXPECT_EQ(EstimateLineCount(folder.Path() + "/none.txt"), 0);
}

TEST_F(SourceReader, NotAnAsciiSourceFails) {
  TempFolder folder;
  std::string path = folder.Write("s.txt", "A\n");
  SourceFile file;
  try {
    ReadSourceLine(file, path, LineSources::lsDelimitedString);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 31003);
    EXPECT_EQ(e.Description(), "Source File Is Not ASCII");
  }
  SourceFile missing;
  EXPECT_THROW(ReadSourceLine(missing, folder.Path() + "/none.txt"), platform::Error);
}

}  // namespace
}  // namespace rowlex::testing
