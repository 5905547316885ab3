#include "cadreader/core/file_reader.h"

#include <string>
#include <vector>

#include "cadreader/core/data_reader.h"
#include "platform/core/error.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

class FileReaderTest : public ReaderTest {
 protected:
  std::vector<std::string> AllLines(const std::string& path, int32_t chunk = 5000) {
    cFileReader reader;
    reader.SetGetChars(chunk);
    EXPECT_NE(reader.OpenFile(path), 0);
    std::vector<std::string> lines;
    std::string line;
    while (reader.GetLine(line)) lines.push_back(line);
    return lines;
  }
};

TEST_F(FileReaderTest, LineEndsOfEveryKindGiveTheSameLines) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<std::string> expected = {"first", "", "third", "last"};
  for (const Case& c : {Case{"crlf", "first\r\n\r\nthird\r\nlast"}, Case{"lf", "first\n\nthird\nlast"},
                        Case{"cr", "first\r\rthird\rlast"}}) {
    const std::string path = Write(std::string(c.name) + ".txt", c.text);
    // Small chunks put line ends (also a CR LF pair) on chunk boundaries.
    for (int32_t chunk : {5000, 1, 2, 3, 6, 7})
      EXPECT_EQ(AllLines(path, chunk), expected) << c.name << " chunk " << chunk;
  }
}

TEST_F(FileReaderTest, FileEndingWithLineEndGivesOneLastEmptyLine) {
  EXPECT_EQ(AllLines(Write("a.txt", "a\r\nb\r\n")), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_TRUE(AllLines(Write("empty.txt", "")).empty());
}

TEST_F(FileReaderTest, LongLineIsReturnedWholeAcrossChunks) {
  std::string longLine;
  for (int i = 0; i < 12000; ++i) longLine.push_back(static_cast<char>('a' + i % 26));
  const std::string path = Write("long.txt", "x\n" + longLine + "\ny\n");
  cFileReader reader;
  ASSERT_NE(reader.OpenFile(path), 0);
  std::vector<std::string> chunk;
  ASSERT_TRUE(reader.GetLines(chunk));
  ASSERT_EQ(chunk.size(), 2u);  // the chunk ends inside the long line, which is completed
  EXPECT_EQ(chunk[1], longLine);
  EXPECT_EQ(AllLines(path), (std::vector<std::string>{"x", longLine, "y", ""}));
}

// A line no CAD file has (no line end for many megabytes) ends the reading with an overflow
// error instead of growing without bound; the lines before it were handed out, and a line of
// exactly the limit still comes whole.
TEST_F(FileReaderTest, LineBeyondTheLimitRaisesAnOverflow) {
  const std::string endless(cFileReader::kMaxLineLength + 10, 'A');
  cFileReader reader;
  ASSERT_NE(reader.OpenFile(Write("endless.txt", "first\n" + endless)), 0);
  std::string line;
  ASSERT_TRUE(reader.GetLine(line));
  EXPECT_EQ(line, "first");
  try {
    reader.GetLine(line);
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kOverflow);
  }
  const std::string longest(cFileReader::kMaxLineLength, 'B');
  EXPECT_EQ(AllLines(Write("longest.txt", longest + "\nz")), (std::vector<std::string>{longest, "z"}));
}

TEST_F(FileReaderTest, ChunksReadIntoOneVectorHoldExactlyEachChunksLines) {
  // Long lines first, then short ones and fewer per chunk: a vector that held longer or more
  // lines from the chunk before gives no part of them back.
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 6; ++i) {
    expected.push_back("long line number " + std::to_string(i) + std::string(40, 'x'));
    text += expected.back() + "\r\n";
  }
  for (int i = 0; i < 30; ++i) {
    expected.push_back(std::to_string(i));
    text += expected.back() + (i % 2 ? "\n" : "\r");
  }
  text += "tail";
  expected.push_back("tail");
  const std::string path = Write("reuse.txt", text);
  for (int32_t chunk : {120, 64, 7}) {
    cFileReader reader;
    reader.SetGetChars(chunk);
    ASSERT_NE(reader.OpenFile(path), 0);
    std::vector<std::string> lines, all;
    while (reader.GetLines(lines)) {
      ASSERT_FALSE(lines.empty());
      all.insert(all.end(), lines.begin(), lines.end());
    }
    EXPECT_TRUE(lines.empty()) << "chunk " << chunk;
    EXPECT_EQ(all, expected) << "chunk " << chunk;
  }
}

TEST_F(FileReaderTest, TabsExpandToWidthSixAndTrimOnlyWhenAsked) {
  EXPECT_EQ(pfExpandTabs("ab\tc", 6), "ab    c");
  EXPECT_EQ(pfExpandTabs("abcdef\tg", 6), "abcdef      g");
  EXPECT_EQ(pfExpandTabs("\tx", 6), "      x");
  const std::string path = Write("tabs.txt", "  ab\tc  \n");
  EXPECT_EQ(AllLines(path)[0], "  ab  c  ");
  cFileReader trimming;
  trimming.SetTrimLines(true);
  ASSERT_NE(trimming.OpenFile(path), 0);
  std::string line;
  ASSERT_TRUE(trimming.GetLine(line));
  EXPECT_EQ(line, "ab    c");
}

TEST_F(FileReaderTest, ScanFileLooksAtTheFirst1001LinesOnly) {
  auto fileWithWordOnLine = [this](int lineNumber) {
    std::string text;
    for (int i = 1; i <= 1100; ++i) text += (i == lineNumber ? "xx genCAD xx" : "line") + std::string("\r\n");
    return Write("scan" + std::to_string(lineNumber) + ".txt", text);
  };
  cFileReader reader;
  reader.SetfbvNoProgress(true);
  EXPECT_TRUE(reader.ScanFile(fileWithWordOnLine(1), "GenCAD", 1000));
  EXPECT_TRUE(reader.ScanFile(fileWithWordOnLine(1001), "GenCAD", 1000));
  EXPECT_FALSE(reader.ScanFile(fileWithWordOnLine(1002), "GenCAD", 1000));
  EXPECT_FALSE(reader.ScanFile((dir / "missing.txt").string(), "GenCAD", 1000));
  EXPECT_FALSE(reader.fbvNoProgress());
  EXPECT_EQ(reader.fn(), 0);
}

// A line beyond the limit inside the scanned lines ends the scan with what it found so far: no
// error leaves the scan, no file stays open and the events are on again.
TEST_F(FileReaderTest, ScanFileEndsAtAnOverlongLineWithTheResultSoFar) {
  const std::string endless(cFileReader::kMaxLineLength + 10, 'A');
  const std::string bare = Write("endless.txt", endless);
  const std::string headed = Write("headed.txt", "GenCAD 1.4\n" + endless);
  cFileReader reader;
  for (const auto& [path, found] : {std::pair{bare, false}, std::pair{headed, true}}) {
    reader.SetfbvNoProgress(true);
    bool result = !found;
    EXPECT_NO_THROW(result = reader.ScanFile(path, found ? "GenCAD" : "X", 1000)) << path;
    EXPECT_EQ(result, found) << path;
    EXPECT_EQ(reader.fn(), 0) << path;
    EXPECT_FALSE(reader.fbvNoProgress()) << path;
  }
}

TEST_F(FileReaderTest, PercentDoneFollowsTheChunks) {
  const std::string path = Write("p.txt", std::string(99, 'a') + "\n" + std::string(99, 'b') + "\n");
  cFileReader reader;
  reader.SetGetChars(50);
  ASSERT_NE(reader.OpenFile(path), 0);
  EXPECT_EQ(reader.mlvFileLen(), 200);
  EXPECT_EQ(reader.PercentDone(), 0);
  std::vector<std::string> lines;
  ASSERT_TRUE(reader.GetLines(lines));  // 50 characters, then the rest of line 1
  EXPECT_EQ(reader.PercentDone(), 50);
  while (reader.GetLines(lines)) {
  }
  EXPECT_EQ(reader.PercentDone(), 100);

  cFileReader empty;
  ASSERT_NE(empty.OpenFile(Write("e.txt", "")), 0);
  EXPECT_EQ(empty.PercentDone(), 0);
  EXPECT_FALSE(empty.GetLines(lines));
}

TEST_F(FileReaderTest, EventsReachTheNewestRootObjectOnly) {
  std::vector<std::string> oldFiles, newFiles;
  std::vector<int16_t> newProgress;
  QuorvexDataReader older;
  older.Events().ImportingFile = [&](const std::string& f) { oldFiles.push_back(f); };
  older.Events().Progress = [&](int16_t) { ADD_FAILURE() << "progress reached the older root"; };
  QuorvexDataReader newer;
  newer.Events().ImportingFile = [&](const std::string& f) { newFiles.push_back(f); };
  newer.Events().Progress = [&](int16_t p) { newProgress.push_back(p); };

  const std::string path = Write("ev.txt", std::string(30, 'x') + "\n" + std::string(30, 'y') + "\n");
  const std::string missing = (dir / "missing.txt").string();
  cFileReader reader;
  reader.SetGetChars(20);
  EXPECT_EQ(reader.OpenFile(missing), 0);  // announced before it is tried
  ASSERT_NE(reader.OpenFile(path), 0);
  std::string line;
  while (reader.GetLine(line)) {
  }
  EXPECT_TRUE(oldFiles.empty());
  EXPECT_EQ(newFiles, (std::vector<std::string>{missing, path}));
  EXPECT_EQ(newProgress, (std::vector<int16_t>{50, 100}));

  // No events once suppressed or once the root object is cleared.
  newFiles.clear();
  newProgress.clear();
  reader.SetfbvNoProgress(true);
  ASSERT_NE(reader.OpenFile(path), 0);
  while (reader.GetLine(line)) {
  }
  reader.SetfbvNoProgress(false);
  newer.Clear();
  ASSERT_NE(reader.OpenFile(path), 0);
  while (reader.GetLine(line)) {
  }
  EXPECT_TRUE(newFiles.empty());
  EXPECT_TRUE(newProgress.empty());
}

}  // namespace
}  // namespace qdr::test
