// The block reader: line ends, long lines, trimming, tabs, progress, the quick scan, and the
// same lines as the platform's line reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/base/file_builder.h"
#include "platform/core/text_file.h"
#include "tests/common/temp_folder.h"
#include "tests/common/shared_data.h"

namespace qx {
namespace {

class FileBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
  }
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::vector<std::string> ReadAll(cFileBuilder& fb, const std::string& path) {
    std::vector<std::string> all, block;
    EXPECT_NE(fb.OpenFile(path), 0);
    while (fb.GetLines(block)) all.insert(all.end(), block.begin(), block.end());
    EXPECT_EQ(block, std::vector<std::string>{""});
    return all;
  }
  static std::vector<std::string> PlatformLines(const std::string& path) {
    platform::FileTextReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
  }
  quorvex::test::TempFolder folder_{"quorvex_file_builder"};
  std::filesystem::path dir_;
};

TEST_F(FileBuilderTest, BlocksOfLines) {
  cFileBuilder fb;
  std::vector<std::string> lines;
  EXPECT_NE(fb.OpenFile(Write("three.txt", "one\r\ntwo\r\nthree\r\n")), 0);
  EXPECT_TRUE(fb.GetLines(lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(fb.PercentDone(), 100);
  EXPECT_FALSE(fb.GetLines(lines));
  EXPECT_EQ(lines, std::vector<std::string>{""});

  // Lone CR ends a line as well; the last line needs no line end.
  EXPECT_EQ(ReadAll(fb, Write("mixed.txt", "a\rb\nc\r\n\nlast")),
            (std::vector<std::string>{"a", "b", "c", "", "last"}));

  // A line longer than a block comes back whole, completed within the first block.
  const std::string longLine(12000, 'x');
  const std::string next(1995, 'n');
  EXPECT_NE(fb.OpenFile(Write("long.txt", "head\n" + longLine + "\n" + next + "\n")), 0);
  EXPECT_TRUE(fb.GetLines(lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"head", longLine}));
  EXPECT_EQ(fb.PercentDone(), 86);  // 12006 of 14002 bytes
  EXPECT_TRUE(fb.GetLines(lines));
  EXPECT_EQ(lines, (std::vector<std::string>{next}));
  EXPECT_FALSE(fb.GetLines(lines));

  EXPECT_EQ(fb.OpenFile((dir_ / "missing.txt").string()), 0);
  EXPECT_FALSE(fb.GetLines(lines));
  EXPECT_NE(fb.OpenFile(Write("empty.txt", "")), 0);
  EXPECT_EQ(fb.PercentDone(), 0);
  EXPECT_FALSE(fb.GetLines(lines));
}

// A file cut short after it was opened: the block read fails and the block is rebuilt from what
// there is, split at line feeds and not cleaned (carriage returns, blanks and tabs stay).
TEST_F(FileBuilderTest, AFailedBlockReadRebuildsTheBlockUncleaned) {
  const auto path = Write("shrinks.txt", "a\tb \r\nsecond\r\nthird line\r\n");
  cFileBuilder fb;
  fb.SetTrimLines(true);
  ASSERT_NE(fb.OpenFile(path), 0);
  std::filesystem::resize_file(path, 14);  // "a\tb \r\nsecond\r\n"
  std::vector<std::string> lines;
  EXPECT_TRUE(fb.GetLines(lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"a\tb \r", "second\r"}));
  EXPECT_EQ(fb.PercentDone(), 100);
  EXPECT_FALSE(fb.GetLines(lines));
  EXPECT_EQ(lines, std::vector<std::string>{""});
}

TEST_F(FileBuilderTest, TrimAndTabs) {
  EXPECT_EQ(cFileBuilder::ExpandTabs("a\tb", 6), "a     b");
  EXPECT_EQ(cFileBuilder::ExpandTabs("abcdef\tg", 6), "abcdef      g");
  EXPECT_EQ(cFileBuilder::ExpandTabs("\t\tx\n", 6), std::string(12, ' ') + "x");
  EXPECT_EQ(cFileBuilder::PadToTabStop("abc", 0), "abc");
  cFileBuilder fb;
  fb.SetTrimLines(true);
  EXPECT_EQ(ReadAll(fb, Write("trim.txt", "   \n  a b  \n\tx \n")),
            (std::vector<std::string>{"", "a b", "      x"}));
  fb.SetTrimLines(false);
  EXPECT_EQ(ReadAll(fb, Write("keep.txt", "  a \n")), (std::vector<std::string>{"  a "}));
}

TEST_F(FileBuilderTest, ScanFile) {
  const auto path = Write("scan.txt", "l1\nl2\nMarker3\nmarker4\n");
  cFileBuilder fb;
  EXPECT_TRUE(fb.ScanFile(path, "marker3", 2));
  EXPECT_FALSE(fb.ScanFile(path, "marker4", 2));
  EXPECT_TRUE(fb.ScanFile(path, "marker4", 3));
  EXPECT_TRUE(fb.ScanFile(path, "l1", 0));
  EXPECT_FALSE(fb.ScanFile(path, "absent", 100));
  EXPECT_FALSE(fb.ScanFile((dir_ / "missing.txt").string(), "l1", 5));
}

TEST_F(FileBuilderTest, SameLinesAsThePlatformReaderAtEveryBlockSize) {
  const std::string texts[] = {"ab\r\ncd\r\n",  "ab\rcd\r",       "\r\n\r\n", "x",
                               "a\n\nb\r\r\nc", "abc\r\n\r\ndef", "\n",       "\r"};
  for (const auto& text : texts) {
    const auto path = Write("case.txt", text);
    const auto expected = PlatformLines(path);
    for (int32_t chars = 1; chars <= 8; ++chars) {
      cFileBuilder fb;
      fb.GetChars = chars;
      EXPECT_EQ(ReadAll(fb, path), expected) << "block " << chars << " text size " << text.size();
    }
  }
}

TEST_F(FileBuilderTest, GenCADSamplesReadAsThePlatformReadsThem) {
  const std::filesystem::path dir = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad";
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no sample data at " << dir;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    cFileBuilder fb;
    const auto path = entry.path().string();
    EXPECT_EQ(ReadAll(fb, path), PlatformLines(path)) << path;
    EXPECT_EQ(fb.PercentDone(), 100);
    ++files;
  }
  EXPECT_GT(files, 5);
}

}  // namespace
}  // namespace qx
