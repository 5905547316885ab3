// File helpers: existence, opening, paths, moved files, the line-end check and the locale check.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Fixture whose tests work on real files in a temporary folder, while scripted messages stand in
// for the dialogs, so a test can check both the result of a helper and what the user was told.
// SetUp gives dir_ a trailing slash, which is why the tests append relative names directly.
class FileHelpersTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    messages_ = platform::UseScriptedMessages();
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path().string() + "/";
  }
  // Gives the owner full rights on the folder again before the base fixture is torn down. The
  // error_code overload reports a failure through ec instead of throwing, so teardown carries on
  // even when the folder cannot be changed.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    test::LibraryTest::TearDown();
  }
  // Creates missing parent folders first, so a nested name such as "a/b/c.xml" works in one call.
  // The default text suits tests where only the file's existence matters.
  std::string Make(const std::string& relative, const std::string& text = "x") {
    fs::path p = fs::path(dir_) / relative;
    fs::create_directories(p.parent_path());
    platform::WriteWholeFile(p.string(), text);
    return p.string();
  }
  // Keeps only the text of each message, in the order shown, so a test can compare against plain
  // strings. The list grows through a test unless ClearShown is called.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& p : messages_->Shown()) out.push_back(p.text);
    return out;
  }
  quorvex::test::TempFolder folder_{"qx-filehelp"};
  std::string dir_;
  std::shared_ptr<platform::ScriptedMessages> messages_;
};

TEST_F(FileHelpersTest, FileExists) {
  std::string empty = Make("empty.txt", "");
  std::string full = Make("full.xml", "abc");
  fs::create_directories(dir_ + "sub");
  struct Case {
    std::string path;
    bool exists;
  };
  // A wildcard counts as existing when at least one file matches: "*.xml" and "f?ll.xml" both find
  // full.xml, while "*.none" finds nothing.
  const Case cases[] = {
      {"", false},
      {empty, true},  // zero length still counts
      {full, true},
      {dir_ + "missing.xml", false},
      {dir_ + "sub", false},  // a folder is not a file
      {dir_ + "*.xml", true},
      {dir_ + "f?ll.xml", true},
      {dir_ + "*.none", false},
  };
  for (const Case& c : cases) EXPECT_EQ(gfFileExists(c.path), c.exists) << c.path;
  EXPECT_TRUE(Shown().empty());
}

TEST_F(FileHelpersTest, BackslashPathsAreAccepted) {
  Make("a/b/c.xml");
  // The file was made with forward slashes, so it is found only if the helper treats each
  // backslash as a folder separator.
  std::string windowsStyle = dir_ + "a\\b\\c.xml";
  EXPECT_TRUE(gfFileExists(windowsStyle));
  std::unique_ptr<platform::FileTextReader> reader;
  EXPECT_TRUE(gfOpenInputFile(windowsStyle, reader));
}

TEST_F(FileHelpersTest, OpenInputAndOutputFiles) {
  std::string path = Make("in.txt", "line1\r\n");
  std::unique_ptr<platform::FileTextReader> reader;
  ASSERT_TRUE(gfOpenInputFile(path, reader));
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->LineInput(), "line1");

  // The reader still holds in.txt from the successful open above; a failed open must empty it, so
  // that no caller goes on reading the earlier file.
  EXPECT_FALSE(gfOpenInputFile(dir_ + "missing.txt", reader));
  EXPECT_FALSE(reader);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "Error opening file: File not found");

  std::unique_ptr<platform::FileTextWriter> writer;
  ASSERT_TRUE(gfOpenOutputFile(dir_ + "out.txt", writer));
  writer->WriteLine("hello");
  writer->Commit();
  EXPECT_EQ(platform::ReadWholeFile(dir_ + "out.txt"), "hello\r\n");
  // A write that stops before its commit leaves the earlier file whole.
  ASSERT_TRUE(gfOpenOutputFile(dir_ + "out.txt", writer));
  writer->WriteLine("half");
  // Destroying the writer without Commit drops "half", so the file still holds the committed
  // "hello".
  writer.reset();
  EXPECT_EQ(platform::ReadWholeFile(dir_ + "out.txt"), "hello\r\n");

  EXPECT_FALSE(gfOpenOutputFile(dir_ + "no/such/folder/out.txt", writer));
  EXPECT_FALSE(writer);
  ASSERT_EQ(Shown().size(), 2u);
  // rfind with position 0 is a starts-with test. Only the fixed prefix is compared, leaving the
  // reason after it open.
  EXPECT_EQ(Shown()[1].rfind("Error opening file: ", 0), 0u);
}

TEST_F(FileHelpersTest, CanWriteFileLeavesContentAndCreatesNothing) {
  std::string path = Make("keep.txt", "content");
  EXPECT_TRUE(gfCanWriteFile(path));
  EXPECT_EQ(platform::ReadWholeFile(path), "content");
  EXPECT_TRUE(gfCanWriteFile(dir_ + "new.txt"));
  EXPECT_FALSE(fs::exists(dir_ + "new.txt"));
  // One entry, keep.txt, is left in the folder, so probing new.txt left neither that file nor any
  // helper file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  EXPECT_FALSE(gfCanWriteFile(dir_ + "no/such/x.txt"));
  EXPECT_FALSE(gfCanWriteFile(""));
  // Root may write to a file whatever its mode bits say, so the read-only case is tested only for
  // other users.
  if (::geteuid() != 0) {
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(gfCanWriteFile(path));
  }
  EXPECT_TRUE(Shown().empty());
}

// A line is written only when a log file is set and logging is enabled. The first call has no file
// and the second has a file without the flag, so only the third line reaches the log.
TEST_F(FileHelpersTest, WriteLogOnlyWhenOpen) {
  gsWriteLog("dropped");  // no log: nothing happens
  auto log = std::make_shared<platform::MemoryTextWriter>();
  State().logFile = log;
  gsWriteLog("still off");
  State().logEnabled = true;
  gsWriteLog("Locale: Standard");
  EXPECT_EQ(log->Text(), "Locale: Standard\r\n");
}

TEST_F(FileHelpersTest, PathUpToLastDot) {
  struct Case {
    const char* path;
    const char* result;
  };
  // The result keeps the dot, ready for a new extension. With several dots the last one counts,
  // and a name without a dot gets one appended, so even empty text becomes ".".
  const Case cases[] = {
      {"C:\\boards\\b1.xml", "C:\\boards\\b1."},
      {"/home/u/b1.v2.xml", "/home/u/b1.v2."},
      {"noext", "noext."},
      {"", "."},
  };
  for (const Case& c : cases) EXPECT_EQ(gfPathUpToLastDot(c.path), c.result) << c.path;
}

TEST_F(FileHelpersTest, PopLastPathPart) {
  struct Case {
    const char* path;
    const char* part;
    const char* rest;
  };
  // The split falls behind the last separator that is not the final character: "C:\a\" gives the
  // part "a\" and leaves "C:\". When there is no such separator, as in "C:\" or "plain", both the
  // part and the remaining path end up empty.
  const Case cases[] = {
      {"C:\\a\\b.xml", "b.xml", "C:\\a\\"},     {"C:\\a\\", "a\\", "C:\\"}, {"C:\\", "", ""},
      {"/home/u/b.xml", "b.xml", "/home/u/"},   {"/home/", "home/", "/"},   {"/", "", ""},
      {"mixed/a\\b.xml", "b.xml", "mixed/a\\"}, {"plain", "", ""},          {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    EXPECT_EQ(gfPopLastPathPart(path), c.part) << c.path;
    EXPECT_EQ(path, c.rest) << c.path;
  }
}

TEST_F(FileHelpersTest, FindMovedFileTriesNearestFolderAndShortestTailFirst) {
  // The reading file sits in <dir>/new/proj/; the stored path was written on another machine.
  const std::string reading = dir_ + "new/proj/board.xml";
  // Four tails can be built from this path, from "top.vl1" up to "old/proj/layers/top.vl1". In
  // new/, the tail "proj/layers/top.vl1" would repeat new/proj/layers/top.vl1, so that folder adds
  // three candidates instead of four.
  const std::string stored = "C:\\old\\proj\\layers\\top.vl1";
  // Candidates in the order they must be tried (a tail already tried under a nearer folder
  // is left out).
  const std::vector<std::string> candidates = {
      "new/proj/top.vl1",
      "new/proj/layers/top.vl1",
      "new/proj/proj/layers/top.vl1",
      "new/proj/old/proj/layers/top.vl1",
      "new/top.vl1",
      "new/layers/top.vl1",
      "new/old/proj/layers/top.vl1",
      "top.vl1",
      "layers/top.vl1",
      "proj/layers/top.vl1",
      "old/proj/layers/top.vl1",
  };
  // All candidates exist at the start and each winner is removed after its round. The next round
  // therefore exposes the next choice, which proves the whole search order and not just that each
  // place is searched.
  for (const std::string& c : candidates) Make(c);
  for (const std::string& c : candidates) {
    EXPECT_EQ(gfFindMovedFile(reading, stored), dir_ + c);
    fs::remove(dir_ + c);
  }
  EXPECT_EQ(gfFindMovedFile(reading, stored), "");
}

TEST_F(FileHelpersTest, FindMovedFileNeverUsesTheStoredDrive) {
  Make("new/C:");  // a file named like the drive of the stored path
  EXPECT_EQ(gfFindMovedFile(dir_ + "new/board.xml", "C:\\top.vl1"), "");
  EXPECT_EQ(gfFindMovedFile("", "C:\\a\\top.vl1"), "");
  EXPECT_EQ(gfFindMovedFile(dir_ + "board.xml", ""), "");
}

TEST_F(FileHelpersTest, ProbeLineEnds) {
  struct Case {
    std::string text;
    bool cr, lf, both;
  };
  // The last two rows fix the limit: with 999 letters the CR is character 1000 and is seen, but
  // the LF is character 1001 and is not, so the file counts as having CR only.
  const Case cases[] = {
      {"a\r\nb\r\n", true, true, true},
      {"a\nb\n", false, true, false},
      {"a\rb\r", true, false, false},
      {"abc", false, false, false},
      {std::string(1000, 'x') + "\r\n", false, false, false},  // line end after the first 1000
      {std::string(999, 'x') + "\r\n", true, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = Make("p" + std::to_string(n++) + ".txt", c.text);
    // Both flags start as the opposite of the expected value, so a helper that failed to set one
    // would be caught.
    bool cr = !c.cr, lf = !c.lf;
    EXPECT_EQ(gfProbeLineEnds(path, cr, lf), c.both) << n;
    EXPECT_EQ(cr, c.cr) << n;
    EXPECT_EQ(lf, c.lf) << n;
  }
  bool cr = false, lf = false;
  EXPECT_FALSE(gfProbeLineEnds(dir_ + "missing.txt", cr, lf));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Error opening file: File not found"});
}

TEST_F(FileHelpersTest, RepairGivesCrLfTextAndNeverTouchesTheFile) {
  struct Case {
    std::string text;
    std::string repaired;
  };
  // Each lone CR or LF becomes CR LF, and one more CR LF is added at the end even if the text
  // already ends in one: "a\nb\n" gains a blank last line. The explicit lengths 5 and 7 keep the
  // NUL from ending the strings early.
  const Case cases[] = {
      {"a\nb\n", "a\r\nb\r\n\r\n"},
      {"a\rb", "a\r\nb\r\n"},
      {"abc", "abc\r\n"},
      {"a\r\nb", "a\r\nb\r\n"},
      // With both line ends present nothing is replaced, NUL bytes included.
      {std::string("a\r\n\0b", 5), std::string("a\r\n\0b\r\n", 7)},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = Make("r" + std::to_string(n++) + ".txt", c.text);
    bool cr = false, lf = false;
    // Repair relies on the flags found by the probe to choose what to replace, so the two calls
    // belong together in this order.
    gfProbeLineEnds(path, cr, lf);
    std::string repaired;
    ASSERT_TRUE(gfRepairLineEnds(path, cr, lf, repaired));
    EXPECT_EQ(repaired, c.repaired) << n;
    EXPECT_EQ(platform::ReadWholeFile(path), c.text);
  }
  std::string repaired = "unchanged";
  // On failure the output string must stay as the caller left it.
  EXPECT_FALSE(gfRepairLineEnds(dir_ + "missing.txt", false, false, repaired));
  EXPECT_EQ(repaired, "unchanged");
}

TEST_F(FileHelpersTest, CheckFileLineEndsNeverRewritesInput) {
  std::string lfOnly = Make("lf.xml", "<System>\n<Name>x</Name>\n");
  std::string crOnly = Make("cr.xml", "<System>\r<Name>x</Name>\r");
  std::string crlf = Make("crlf.xml", "<System>\r\n");
  for (const std::string& p : {lfOnly, crOnly, crlf}) {
    std::string before = platform::ReadWholeFile(p);
    EXPECT_TRUE(gfCheckFileLineEnds(p, qviFileFormat::qvFFQuorvexXML)) << p;
    EXPECT_EQ(platform::ReadWholeFile(p), before) << p;
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(FileHelpersTest, CheckFileLineEndsByKind) {
  const std::string missing = dir_ + "missing.xml";
  for (int32_t kind = -1; kind <= 12; ++kind) {
    messages_->ClearShown();
    // These kinds report a missing file themselves and return false. The other values, including
    // -1, 11 and 12, return true without a message, so a true result does not prove that the file
    // exists.
    bool own = kind == 1 || kind == 3 || kind == 4 || (kind >= 8 && kind <= 10);
    EXPECT_EQ(gfCheckFileLineEnds(missing, static_cast<qviFileFormat>(kind)), !own) << kind;
    if (own) {
      EXPECT_EQ(Shown(), std::vector<std::string>{"File Not Found: " + missing}) << kind;
    } else {
      EXPECT_TRUE(Shown().empty()) << kind;
    }
  }
}

TEST_F(FileHelpersTest, LocaleDecimalCheck) {
  struct Case {
    char platformDecimal;
    char separator;
    bool pointLocale;
  };
  const Case cases[] = {
      {'.', '.', true}, {',', ',', false}, {'#', '.', true},  // neither text reads as 1000.01
  };
  for (const Case& c : cases) {
    platform::Services().decimalSeparator = c.platformDecimal;
    // Both fields start with wrong values, so the check has to set them itself. For '#' it falls
    // back to the point.
    State().localeDecimalSeparator = '?';
    State().pointLocale = !c.pointLocale;
    gsCheckLocaleDecimal();
    EXPECT_EQ(State().localeDecimalSeparator, c.separator) << c.platformDecimal;
    EXPECT_EQ(State().pointLocale, c.pointLocale) << c.platformDecimal;
  }
}

TEST_F(FileHelpersTest, StrToSngOrZeroFollowsTheLocale) {
  struct Case {
    char decimal;
    const char* text;
    float value;
  };
  // Text that does not fit as a whole gives 0 and not its leading part: "1000,01" under a point
  // locale is 0, not 1000. "1e40" is beyond the range of a float and also gives 0.
  const Case cases[] = {
      {'.', "1000.01", 1000.01f}, {'.', "1000,01", 0.0f},     {'.', " -2.5 ", -2.5f},
      {'.', "1E3", 1000.0f},      {'.', "abc", 0.0f},         {'.', "", 0.0f},
      {'.', "1e40", 0.0f},        {',', "1000,01", 1000.01f}, {',', "1000.01", 0.0f},
  };
  for (const Case& c : cases) {
    platform::Services().decimalSeparator = c.decimal;
    EXPECT_EQ(gfStrToSngOrZero(c.text), c.value) << c.decimal << " " << c.text;
  }
}

}  // namespace
}  // namespace qsb
