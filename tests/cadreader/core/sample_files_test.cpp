// The line reader and the registry's scan texts on real CAD files made by other programs.
#include <filesystem>
#include <string>
#include <vector>

#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using SampleFilesTest = ReaderTest;

std::vector<std::string> SampleFiles(const std::string& sub) {
  std::vector<std::string> out;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(quorvex::test::SharedDataDir()) / sub))
    if (entry.is_regular_file()) out.push_back(entry.path().string());
  return out;
}

TEST_F(SampleFilesTest, LineReaderGivesTheLinesOfRealFiles) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  std::vector<std::string> files = SampleFiles("gencad");
  if (quorvex::test::HaveSharedData("allegro")) {
    auto more = SampleFiles("allegro");
    files.insert(files.end(), more.begin(), more.end());
  }
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    // The expected lines: split by the platform's reader, tabs expanded, and one last empty line
    // when the file ends with a line end.
    std::vector<std::string> expected;
    platform::FileTextReader text(path);
    std::string line;
    while (text.ReadLine(line)) expected.push_back(pfExpandTabs(line, 6));
    const std::string whole = platform::ReadWholeFile(path);
    if (!whole.empty() && (whole.back() == '\n' || whole.back() == '\r')) expected.emplace_back();

    cFileReader reader;
    ASSERT_NE(reader.OpenFile(path), 0);
    std::vector<std::string> lines;
    while (reader.GetLine(line)) lines.push_back(line);
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_TRUE(lines == expected);
    EXPECT_EQ(reader.PercentDone(), 100);
  }
}

TEST_F(SampleFilesTest, GenCadFilesPassTheScanOfTheirReader) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QuorvexDataReader root;
  auto gencad = root.CADReaders().Item("gcad");
  for (const std::string& path : SampleFiles("gencad")) {
    gencad->SetFilePath(1, path);
    EXPECT_TRUE(gencad->VerifyFiles()) << path;
  }
  EXPECT_TRUE(prompts->Shown().empty());
}

}  // namespace
}  // namespace qdr::test
