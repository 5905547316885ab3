#include "platform/core/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/error.h"
#include "tests/common/temp_folder.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

std::vector<std::string> ReadAll(TextReader& r) {
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(TextFile, ReadsEveryKindOfLineEnd) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // last line without a line end
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then a lone CR: two line ends
      {"", {}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) {
    MemoryTextReader r(c.text);
    EXPECT_EQ(ReadAll(r), c.lines) << c.text;
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(TextFile, EndOfFileAndInputPastEnd) {
  MemoryTextReader r("one\r\n");
  EXPECT_FALSE(r.AtEnd());
  EXPECT_EQ(r.LineInput(), "one");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.LineNumber(), 1);
  try {
    r.LineInput();
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::kInputPastEndOfFile);
  }
}

TEST(TextFile, LongLinesAcrossBufferBoundaries) {
  std::string big(200000, 'x');
  std::string text = big + "\r\n" + big + "\r" + "\n" + "tail";
  MemoryTextReader r(text);
  auto lines = ReadAll(r);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], big);
  EXPECT_EQ(lines[1], big);
  EXPECT_EQ(lines[2], "tail");
}

// Lines read in place give the lines and line numbers of copied ones, wherever the line ends
// fall against the reader's 64 KB fills: a CR LF split by a fill, a lone CR as the last byte of
// a fill, lines longer than a fill, empty lines, a last line without an end.
TEST(TextFile, LinesReadInPlaceMatchCopiedLines) {
  constexpr size_t kFill = 1 << 16;
  std::vector<std::string> texts;
  for (const char* end : {"\r\n", "\r", "\n"}) {
    for (size_t before : {kFill - 2, kFill - 1, kFill, kFill + 1}) {
      // One line that ends just around the first fill's end, then short lines.
      std::string text(before, 'a');
      text += end;
      text += "b";
      text += end;
      text += end;  // an empty line
      text += "tail";
      texts.push_back(text);
    }
  }
  // Lines of every length up to a little over a fill, with mixed line ends, and no final end.
  std::string mixed;
  const char* ends[] = {"\r\n", "\n", "\r", "\n\r\n"};
  for (size_t i = 0, length = 0; mixed.size() < 5 * kFill; ++i, length = (length * 7 + 13) % (kFill + 300)) {
    mixed += std::string(length, static_cast<char>('a' + i % 26));
    mixed += ends[i % 4];
  }
  mixed += "last";
  texts.push_back(mixed);
  texts.push_back(std::string(3 * kFill + 5, 'z') + "\r\nnext\rlast");  // a line over three fills
  for (size_t t = 0; t < texts.size(); ++t) {
    MemoryTextReader copied(texts[t]), viewed(texts[t]);
    std::string copy;
    std::string_view view;
    size_t lines = 0;
    for (;;) {
      const bool more = copied.ReadLine(copy);
      ASSERT_EQ(viewed.ReadLineView(view), more) << "text " << t << " line " << lines;
      if (!more) break;
      ASSERT_EQ(view, copy) << "text " << t << " line " << lines;
      ASSERT_EQ(viewed.LineNumber(), copied.LineNumber());
      ++lines;
    }
    EXPECT_TRUE(view.empty());
    EXPECT_TRUE(viewed.AtEnd());
    EXPECT_GE(lines, 3u) << "text " << t;
  }
}

// A read that finds the end leaves the last line's view as it was, whether that line lies in
// the reader's buffer or had to be gathered across fills.
TEST(TextFile, ALineViewOutlivesTheReadThatFindsTheEnd) {
  for (const std::string& last : {std::string("short"), std::string(70000, 'q')}) {
    MemoryTextReader r("first\r\n" + last + "\r\n");
    std::string_view first, view, none;
    ASSERT_TRUE(r.ReadLineView(first));
    EXPECT_EQ(first, "first");
    ASSERT_TRUE(r.ReadLineView(view));
    EXPECT_FALSE(r.ReadLineView(none));
    EXPECT_EQ(view, last);
    EXPECT_EQ(r.LineNumber(), 2);
  }
}

class DiskTextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
  }
  std::string Path(const char* name) { return (dir_ / name).string(); }
  size_t FileCount() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }
  quorvex::test::TempFolder folder_{"qx_textfile"};
  fs::path dir_;
};

// The file reader hands out lines in place as the memory reader does: the same lines as its
// copies, over a file of many fills whose line ends fall anywhere against them.
TEST_F(DiskTextFile, FileLinesReadInPlaceMatchCopiedLines) {
  std::string text;
  const char* ends[] = {"\r\n", "\r", "\n"};
  for (size_t i = 0; text.size() < 300000; ++i) text += std::to_string(i * 7919) + ends[i % 3];
  const std::string p = Path("lines.txt");
  WriteWholeFile(p, text);
  FileTextReader copied(p), viewed(p);
  std::string copy;
  std::string_view view;
  size_t lines = 0;
  while (copied.ReadLine(copy)) {
    ASSERT_TRUE(viewed.ReadLineView(view)) << lines;
    ASSERT_EQ(view, copy) << lines;
    ++lines;
  }
  EXPECT_FALSE(viewed.ReadLineView(view));
  EXPECT_GT(lines, 30000u);
}

TEST_F(DiskTextFile, WritesCrLfAndReadsBack) {
  std::string p = Path("a.txt");
  {
    FileTextWriter w(p);
    w.WriteLine("<System>");
    w.WriteLine("</System>");
    w.Commit();
  }
  EXPECT_EQ(ReadWholeFile(p), "<System>\r\n</System>\r\n");
  FileTextReader r(p);
  EXPECT_EQ(ReadAll(r), (std::vector<std::string>{"<System>", "</System>"}));
}

// The whole-file read sizes its buffer from the file: every byte (zeros included) of files around
// the read block size comes back, and an empty file reads as empty.
TEST_F(DiskTextFile, WholeFileReadKeepsEveryByteAtAnySize) {
  for (size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(200001)}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131) % 256);
    const std::string name = "whole" + std::to_string(size) + ".bin";
    const std::string p = Path(name.c_str());
    WriteWholeFile(p, bytes);
    EXPECT_EQ(ReadWholeFile(p), bytes) << size;
  }
}

// The writer passes text on in blocks: lines that straddle a block end, a piece larger than a
// block and a short tail must all reach the file in order.
TEST_F(DiskTextFile, LongTextCrossingBlockEndsArrivesWhole) {
  std::string p = Path("long.txt");
  std::string expected;
  {
    FileTextWriter w(p);
    for (int i = 0; i < 40000; ++i) {
      std::string line = "<Prim>" + std::to_string(i) + "|0.5</Prim>";
      w.WriteLine(line);
      expected += line + "\r\n";
    }
    const std::string big(700000, 'x');
    w.Write(big);
    expected += big;
    w.WriteLine("end");
    expected += "end\r\n";
    w.Commit();
  }
  EXPECT_EQ(ReadWholeFile(p), expected);
}

TEST_F(DiskTextFile, UncommittedWriteLeavesThePreviousFile) {
  std::string p = Path("keep.txt");
  WriteWholeFile(p, "old\r\n");
  {
    FileTextWriter w(p);
    w.WriteLine("half written");
  }  // no Commit: as if the save failed midway
  EXPECT_EQ(ReadWholeFile(p), "old\r\n");
  EXPECT_EQ(FileCount(), 1u);  // no stray new file left behind
}

TEST_F(DiskTextFile, MissingFilesGiveClearErrors) {
  try {
    FileTextReader r(Path("absent.txt"));
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::kFileNotFound);
    EXPECT_NE(e.Description().find("absent.txt"), std::string::npos);
  }
  EXPECT_THROW(ReadWholeFile(Path("absent.txt")), Error);
  EXPECT_THROW(FileTextReader r(dir_.string()), Error);  // a folder is not a file
  EXPECT_THROW(FileTextWriter w(Path("no/such/folder/x.txt")), Error);
  EXPECT_FALSE(FileExists(Path("absent.txt")));
}

// A write that fails names the file and says what became of it.
TEST_F(DiskTextFile, AFailedWriteNamesTheFileAndWhatBecameOfIt) {
  const std::string missing = Path("no/such/folder/x.txt");
  try {
    FileTextWriter w(missing);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "Path not found writing " + missing + ": nothing was written.");
  }
  // A folder in the way cannot be replaced by the new file; the folder stays as it was.
  const std::string folder = Path("taken");
  std::filesystem::create_directories(folder + "/inside");
  try {
    FileTextWriter w(folder);
    w.WriteLine("new");
    w.Commit();
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(e.Description().find(" writing " + folder + ": the file there before is unchanged."),
              std::string::npos)
        << e.Description();
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
}

}  // namespace
