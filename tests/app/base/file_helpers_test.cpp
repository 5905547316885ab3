#include "app/base/file_helpers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using FileHelpersTest = ShellTest;

TEST(FilePaths, TakePathsApartAtEitherSeparator) {
  struct Case {
    const char* path;
    const char* dir;
    const char* dirNoSep;
    const char* title;
    const char* noExt;
    const char* beforeDot;
  } cases[] = {
      {"C:\\a\\b.txt", "C:\\a\\", "C:\\a", "b.txt", "b", "b"},
      {"/home/u/b.c.txt", "/home/u/", "/home/u", "b.c.txt", "b.c", "b"},
      {"C:\\a.d\\b", "C:\\a.d\\", "C:\\a.d", "b", "b", "b"},
      {"C:\\a\\.x", "C:\\a\\", "C:\\a", ".x", "", ""},
      {"b.txt", "b.txt", "", "b.txt", "b", "b"},
      {"C:\\", "C:\\", "C:", "", "", ""},
      {"", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfGetDirFromPath(c.path), c.dir) << c.path;
    EXPECT_EQ(gfGetPathOnly(c.path), c.dir) << c.path;
    EXPECT_EQ(gfGetDirNoBackslash(c.path), c.dirNoSep) << c.path;
    EXPECT_EQ(gfGetTitleFromPath(c.path), c.title) << c.path;
    EXPECT_EQ(gfGetFileTitleNoExt(c.path), c.noExt) << c.path;
    EXPECT_EQ(gfGetFileTitleBeforeDot(c.path), c.beforeDot) << c.path;
  }
  EXPECT_EQ(gfRemoveExtension("C:\\a.d\\b"), "C:\\a");
  EXPECT_EQ(gfRemoveExtension(".txt"), "");
  EXPECT_EQ(gfRemoveExtension("abc"), "abc");
}

TEST_F(FileHelpersTest, ExistenceAndFolders) {
  const std::string empty = WriteFile("empty.txt", "");
  const std::string full = WriteFile("full.txt", "x");
  EXPECT_FALSE(gfFileExistsNotEmpty(empty));
  EXPECT_TRUE(gfFileExistsNotEmpty(full));
  EXPECT_FALSE(gfFileExistsNotEmpty(""));
  EXPECT_FALSE(gfFileExistsNotEmpty(dir.string()));
  EXPECT_TRUE(gfDirExists(dir.string()));
  EXPECT_FALSE(gfDirExists(full));
  EXPECT_FALSE(gfDirExists(""));

  EXPECT_TRUE(gfCreateDir((dir / "made").string()));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_FALSE(gfCreateDir((dir / "made").string()));           // exists already
  EXPECT_FALSE(gfCreateDir((dir / "no" / "parent").string()));  // parent missing
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(
      messages->Last().text.rfind("Unable to create directory " + (dir / "no" / "parent").string() + "! ", 0),
      0u);
}

// A report's working file is made under a unique name in the user's data folder (made when
// missing), never in the system's temporary folder.
TEST_F(FileHelpersTest, TempReportFilesGoToTheUsersDataFolder) {
  const char* before = std::getenv("QUORVEX_DATA_DIR");
  const std::string kept = before ? before : "";
  const std::filesystem::path data = dir / "user" / "data";
  ::setenv("QUORVEX_DATA_DIR", data.c_str(), 1);
  std::unique_ptr<platform::FileTextWriter> first, second;
  const std::string a = gfOpenTempReportFile(first);
  const std::string b = gfOpenTempReportFile(second);
  if (before)
    ::setenv("QUORVEX_DATA_DIR", kept.c_str(), 1);
  else
    ::unsetenv("QUORVEX_DATA_DIR");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(std::filesystem::path(a).parent_path(), data);
  EXPECT_EQ(std::filesystem::path(b).parent_path(), data);
  EXPECT_NE(a, b);
  EXPECT_TRUE(messages->Shown().empty());
  first.reset();
  second.reset();
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}

TEST_F(FileHelpersTest, ListingKeepsEarlierEntriesAndMatchesEndingsExactly) {
  for (const char* name : {"x.twt", "x.TWT", "atwt", "b.txt", ".hidden.twt"})
    WriteFile(std::string("list/") + name, "1");
  std::filesystem::create_directories(dir / "list" / "sub.twt");
  std::filesystem::create_directories(dir / "list" / ".git");
  const std::string folder = (dir / "list").string() + "/";

  std::vector<std::string> names = {"kept"};
  EXPECT_EQ(gfGetFilesInDir(folder, names, "twt"), 2);
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "atwt", "x.twt"}));

  names.clear();
  EXPECT_EQ(gfGetFilesInDir(folder, names, ""), 4);
  names.clear();
  EXPECT_EQ(gfGetSubDirs(folder, names), 1);
  EXPECT_EQ(names, std::vector<std::string>{"sub.twt"});
  EXPECT_EQ(gfGetFilesInDir((dir / "missing").string() + "/", names, ""), 0);
}

TEST(FileDialogFilter, ByExtensionList) {
  EXPECT_EQ(gfDialogFilter("", false), "All(*.*)");
  EXPECT_EQ(gfDialogFilter("", true), "All(*.*)");
  EXPECT_EQ(gfDialogFilter("rpt", true), "(*.rpt)|*.rpt");
  EXPECT_EQ(gfDialogFilter("bsdl|bsd", false), "(*.bsdl)|*.bsdl|(*.bsd)|*.bsd|All (*.*)|*.*|");
}

TEST_F(FileHelpersTest, FileDialogKeepsTheChosenFolder) {
  CommonDialog dialog;
  std::string title = "before";
  messages->QueueCancel();
  EXPECT_EQ(gfShowFileDialog(dialog, "Open", "rpt", title, "", "", false, false), "");
  EXPECT_EQ(title, "before");

  const std::string chosen = WriteFile("reports/a.rpt", "1");
  messages->QueueText(chosen);
  EXPECT_EQ(gfShowFileDialog(dialog, "Save Report", "rpt", title, "a", (dir / "gone").string(), true, true),
            chosen);
  EXPECT_EQ(title, "a.rpt");
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(messages->Last().filter, "(*.rpt)|*.rpt");
  EXPECT_EQ(dialog.initialDir, (dir / "reports").string() + "/");
}

// The dialog checks neither existence nor replacing: the caller's own question asks before a file
// is replaced, and an opened name of no file is the caller's to report.
TEST_F(FileHelpersTest, FileDialogChecksNeitherExistenceNorReplacing) {
  CommonDialog dialog;
  std::string title;
  const std::string full = WriteFile("full.rpt", "keep");
  for (bool noAllFiles : {false, true}) {
    messages->QueueText(full);
    EXPECT_EQ(gfShowFileDialog(dialog, "Save Report", "rpt", title, "", "", true, noAllFiles), full);
    EXPECT_FALSE(messages->Last().asksBeforeReplacing);
  }
  const std::string missing = (dir / "missing.rpt").string();
  messages->QueueText(missing);
  EXPECT_EQ(gfShowFileDialog(dialog, "Open Report", "rpt", title, "", "", false, false), missing);
  EXPECT_FALSE(messages->Last().takesOnlyExisting);
}

TEST_F(FileHelpersTest, ReadFileLinesTrimsAndEndsLinesAtCrCrLfAndLf) {
  struct Case {
    std::string text;
    std::vector<std::string> want;
  } cases[] = {
      {"  a  \r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"\tx\t\r\n\r\n", {"\tx\t", ""}},
      {"one\r\n", {"one"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::string> lines = {"old"};
    EXPECT_EQ(gfReadFileLines(WriteFile("lines" + std::to_string(i), cases[i].text), lines), 0);
    EXPECT_EQ(lines, cases[i].want) << i;
  }
  std::vector<std::string> lines;
  EXPECT_EQ(gfReadFileLines(WriteFile("empty", ""), lines), 0);
  EXPECT_EQ(lines, std::vector<std::string>(1001));
  EXPECT_NE(gfReadFileLines((dir / "missing").string(), lines), 0);
  EXPECT_NE(gfReadFileLines(dir.string(), lines), 0);
  EXPECT_TRUE(messages->Shown().empty());

  std::string big;
  for (int i = 0; i < 1001; ++i) big += "L" + std::to_string(i) + "\r\n";
  EXPECT_EQ(gfReadFileLines(WriteFile("big", big), lines), 0);
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines.back(), "L1000");
}

TEST_F(FileHelpersTest, ReadFileLinesGivesEveryLineOfTheGenCadSamples) {
  const std::filesystem::path folder = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no sample folder " << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".cad") continue;
    ++files;
    const std::string text = ReadFile(entry.path().string());
    std::vector<std::string> want;
    size_t from = 0;
    while (from < text.size()) {
      size_t end = text.find_first_of("\r\n", from);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(from, end - from);
      const size_t a = line.find_first_not_of(' ');
      line = a == std::string::npos ? "" : line.substr(a, line.find_last_not_of(' ') - a + 1);
      want.push_back(line);
      from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (want.empty()) want.resize(1001);
    std::vector<std::string> lines;
    ASSERT_EQ(gfReadFileLines(entry.path().string(), lines), 0) << entry.path();
    EXPECT_EQ(lines, want) << entry.path();
  }
  if (files == 0) GTEST_SKIP() << "no .cad sample in " << folder;
}

TEST_F(FileHelpersTest, FileContainsTextTestsLimitPlusOneLines) {
  const std::string path = WriteFile("marker.txt", "first\r\n  second\r\nthird <drilldefs> x\r\n");
  struct Case {
    const char* text;
    int limit;
    bool want;
  } cases[] = {
      {"SECOND", 1, true}, {"third", 1, false}, {"third", 2, true},
      {"third", 0, true},  {"third", -1, true}, {"absent", 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfFileContainsText(path, c.text, c.limit), c.want) << c.text << c.limit;
  EXPECT_FALSE(gfFileContainsText((dir / "missing").string(), "first", 0));
  EXPECT_TRUE(gfIsDrillDefsFile(path));
  EXPECT_FALSE(gfIsDrillDefsFile(WriteFile("other.txt", "DrillDef\r\n")));
}

TEST_F(FileHelpersTest, ConfirmOverwriteAsksOnlyForNonEmptyFiles) {
  EXPECT_TRUE(gfConfirmOverwrite(WriteFile("empty.txt", "")));
  EXPECT_TRUE(messages->Shown().empty());
  const std::string full = WriteFile("full.txt", "keep");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(gfConfirmOverwrite(full));
  EXPECT_EQ(messages->Last().text, full + " already exists! Do you want to replace it?");
  EXPECT_EQ(messages->Last().title, "Write File");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(gfConfirmOverwrite(full));
  EXPECT_EQ(ReadFile(full), "keep");
}

TEST_F(FileHelpersTest, LogPathCutsTheExtensionOfTheNameAndDeletesAnOldLog) {
  EXPECT_EQ(gfGetLogFilePath("C:\\in\\board.cad"), "C:\\in\\board.log");
  EXPECT_EQ(gfGetLogFilePath("/data/v1.2/board"), "/data/v1.2/board.log");
  EXPECT_EQ(gfGetLogFilePath("board"), "board.log");
  const std::string old = WriteFile("board.log", "old log");
  EXPECT_EQ(gfGetLogFilePath((dir / "board.cad").string()), old);
  EXPECT_FALSE(std::filesystem::exists(old));
  const std::string empty = WriteFile("empty.log", "");
  EXPECT_EQ(gfGetLogFilePath((dir / "empty.cad").string()), empty);
  EXPECT_TRUE(std::filesystem::exists(empty));
  // An input that is itself a log is never deleted.
  const std::string input = WriteFile("import.log", "the input");
  EXPECT_EQ(gfGetLogFilePath(input), input);
  EXPECT_EQ(ReadFile(input), "the input");
}

TEST_F(FileHelpersTest, AcrobatReaderFolderIsTheNewestThatExists) {
  // The fixed Windows folders are read under the drive folder of this platform's path mapping.
  const std::string five = "c:\\Program Files\\adobe\\Acrobat 5.0\\Reader";
  const std::string four = "c:\\Program Files\\adobe\\Acrobat 4.0\\Reader";
  if (gfDirExists(five) || gfDirExists(four)) GTEST_SKIP() << "this machine has a reader folder";
  EXPECT_EQ(gfGetAcrobatReaderDir(), "");
}

TEST_F(FileHelpersTest, TempReportFilesAreUnique) {
  std::unique_ptr<platform::FileTextWriter> a, b;
  const std::string pathA = gfOpenTempReportFile(a);
  const std::string pathB = gfOpenTempReportFile(b);
  ASSERT_TRUE(a && b);
  EXPECT_NE(pathA, pathB);
  a->WriteLine("report");
  a->Commit();
  EXPECT_EQ(ReadFile(pathA), "report\r\n");
  std::filesystem::remove(pathA);
  std::filesystem::remove(pathB);
}

// Counts the event rounds run while it is installed.
struct CountingPump final : platform::EventPump {
  void DoEvents() override { ++rounds; }
  int rounds = 0;
};

TEST_F(FileHelpersTest, WaitForProcessBlocksUntilTheEndWithoutHandlingEvents) {
  auto pump = std::make_shared<CountingPump>();
  platform::SetEventPump(pump);
  gsWaitForProcess(0);
  const pid_t quick = fork();
  if (quick == 0) _exit(0);
  gsWaitForProcess(quick);
  EXPECT_NE(waitpid(quick, nullptr, WNOHANG), quick);  // reaped by the wait
  const pid_t slow = fork();
  if (slow == 0) {
    usleep(200 * 1000);
    _exit(0);
  }
  gsWaitForProcess(slow);
  EXPECT_EQ(kill(slow, 0), -1);  // ended and gone
  gsWaitForProcess(slow);        // ended already: at once
  EXPECT_EQ(pump->rounds, 0);
  platform::SetEventPump(nullptr);
}

}  // namespace
}  // namespace qx::test
