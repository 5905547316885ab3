/*
 * Runs a CAD reader whose format entry is replaced by a stub and checks the error log that the run
 * leaves beside its input file. A test fills the errors list, sets the input path and calls Run;
 * the stub logs those entries, and the run then writes the file and keeps its name for
 * ErrorLogFile. The last test covers the path helpers that split titles and folder names.
 */
#include "cadreader/core/import_log.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/path_titles.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

class ImportLogTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    root = std::make_unique<QuorvexDataReader>();
    root->SetProduct(std::make_shared<qsb::Product>());
    reader = root->CADReaders().Item("gcad");
    // The stub reads errors at the time of the run, so a test can change the list between two runs
    // of the same reader. Its one warning shows that warnings stay out of the file.
    ImportContext().formats.Set("gcad", [this](FormatCall&) {
      for (const auto& e : errors) gsDRLogErrorText(e.Name, e.Section, e.Line);
      gsDRLogWarning("Warn", "W", "never logged");
      return true;
    });
  }
  void TearDown() override {
    // Takes things down in the reverse order of SetUp: root was made after the base set-up, so it
    // goes before the base tear-down.
    root.reset();
    ReaderTest::TearDown();
  }
  std::unique_ptr<QuorvexDataReader> root;
  std::shared_ptr<CADReader> reader;
  std::vector<DRLogEntry> errors;
};

TEST_F(ImportLogTest, OneCrLfLinePerErrorInEachForm) {
  // Covers each mix of empty name and section. An empty name with a section keeps the leading tab,
  // and with both empty the text stands alone without its "Line: " label.
  errors = {{"Syntax Error", "Pads", "L1"}, {"Name", "", "L2"}, {"", "Sec", "L3"}, {"", "", "message"}};
  const std::string input = Write("board.cad", "x");
  reader->SetFilePath(1, input);
  ASSERT_TRUE(reader->Run());
  const std::string log = (dir / "board.log").string();
  EXPECT_EQ(reader->ErrorLogFile(), log);
  EXPECT_EQ(ReadAll(log),
            "Syntax Error\tSection: Pads\tLine: L1\r\n"
            "Name\tLine: L2\r\n"
            "\tSection: Sec\tLine: L3\r\n"
            "message\r\n");
  EXPECT_EQ(reader->WarningsCount(), 1);
  EXPECT_EQ(reader->WarningsLine(0), "never logged");
  EXPECT_EQ(reader->ErrorName(reader->ErrorCount()), "");
  // The log goes beside the input, which must stay unchanged.
  EXPECT_EQ(ReadAll(input), "x");
}

TEST_F(ImportLogTest, NoErrorsWritesNoLogAndKeepsTheLastName) {
  reader->SetFilePath(1, Write("a.cad", "x"));
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(reader->ErrorLogFile(), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.log"));

  errors = {{"E", "", "1"}};
  ASSERT_TRUE(reader->Run());
  errors.clear();
  const std::string earlier = (dir / "a.log").string();
  reader->SetFilePath(1, Write("b.cad", "x"));
  ASSERT_TRUE(reader->Run());
  // A run without errors keeps the name of the earlier log, so a name that is not empty does not
  // mean that the last run had errors.
  EXPECT_EQ(reader->ErrorLogFile(), earlier);
  EXPECT_FALSE(std::filesystem::exists(dir / "b.log"));
}

TEST_F(ImportLogTest, LogNameComesFromTheFileNameNotTheFolder) {
  // An input without extension in a dotted folder: the log goes into that folder.
  const std::string sibling = Write("job.log", "keep me");
  // The only dot in job.v2/board belongs to the folder. Cutting the path at that dot would give
  // job.log, the sibling file that must survive.
  const std::string input = Write("job.v2/board", "x");
  errors = {{"E", "", "1"}};
  reader->SetFilePath(1, input);
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(reader->ErrorLogFile(), (dir / "job.v2" / "board.log").string());
  EXPECT_EQ(ReadAll(sibling), "keep me");
  EXPECT_EQ(ReadAll((dir / "job.v2" / "board.log").string()), "E\tLine: 1\r\n");

  // Backslash paths and an input that is itself a ".log" file.
  EXPECT_EQ(pfGetLogPath("C:\\jobs.1\\board"), "C:\\jobs.1\\board.log");
  EXPECT_EQ(pfGetLogPath("C:\\jobs\\board.cad"), "C:\\jobs\\board.log");
  // Swapping the extension here would make the log overwrite its own input, so a second .log is
  // appended.
  EXPECT_EQ(pfGetLogPath("/x/run.log"), "/x/run.log.log");
}

TEST_F(ImportLogTest, UnwritableLogIsSkippedButNamedForThisImport) {
  errors = {{"E", "", "1"}};
  reader->SetFilePath(1, Write("earlier.cad", "x"));
  ASSERT_TRUE(reader->Run());
  ASSERT_EQ(reader->ErrorLogFile(), (dir / "earlier.log").string());
  // The log's name is taken by a folder: the log cannot be made.
  std::filesystem::create_directories(dir / "in" / "board.log");
  reader->SetFilePath(1, Write("in/board.cad", "x"));
  // Failing to write the log does not make the import itself fail.
  EXPECT_TRUE(reader->Run());
  // The name is this import's log, never the earlier import's whose entries are not these.
  EXPECT_EQ(reader->ErrorLogFile(), (dir / "in" / "board.log").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "in" / "board.log"));
}

// A log whose writing fails part way (the file size limit reached) leaves no earlier log under
// the name ErrorLogFile gives for this import, and no half-written one.
TEST_F(ImportLogTest, FailedWriteLeavesNoEarlierLogUnderThisImportsName) {
  errors = {{"Earlier", "", "1"}};
  reader->SetFilePath(1, Write("same.cad", "x"));
  ASSERT_TRUE(reader->Run());
  const std::filesystem::path log = dir / "same.log";
  ASSERT_EQ(ReadAll(log.string()), "Earlier\tLine: 1\r\n");
  // One entry of 4096 characters is well over the 1024-byte limit set below, so the write starts
  // and then breaks off.
  errors = {{"Second", "", std::string(4096, 'x')}};
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error that
  // the code can handle.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays, so the process may raise it again
  // afterwards.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool result = reader->Run();
  // The limit is restored before the checks, as it applies to every file the process writes,
  // including redirected test output.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(result) << "the import goes on";
  EXPECT_EQ(reader->ErrorLogFile(), log.string());
  EXPECT_FALSE(std::filesystem::exists(log)) << ReadAll(log.string()).substr(0, 40);
  // Looks for the name anywhere in each file name, so a leftover working file such as same.log
  // with an added ending is caught too.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("same.log"), std::string::npos) << entry.path();
}

TEST(PathTitles, TitlesAndFolderNamesFromEitherSeparator) {
  // Only the last extension is removed, so board.v1.cad keeps its .v1.
  EXPECT_EQ(pfGetTitleNoExt("C:\\cad\\board.v1.cad"), "board.v1");
  EXPECT_EQ(pfGetTitleNoExt("/home/u/cad/board.cad"), "board");
  EXPECT_EQ(pfGetTitleNoExt("board"), "board");
  EXPECT_EQ(pfGetTitleNoExt(""), "");
  EXPECT_EQ(pfGetParentFolderName("C:\\data\\ABC\\board"), "ABC");
  EXPECT_EQ(pfGetParentFolderName("/data/ABC/board"), "ABC");
  EXPECT_EQ(pfGetParentFolderName("board"), "");
  EXPECT_EQ(pfGetFileTitle("C:\\cad\\board.v1.cad"), "board.v1");
  EXPECT_EQ(pfGetFileTitle("/home/u/cad/board.cad"), "board");
  // Unlike pfGetTitleNoExt, pfGetFileTitle gives an empty title when the path has no separator.
  EXPECT_EQ(pfGetFileTitle("board.cad"), "");
}

}  // namespace
}  // namespace qdr::test
