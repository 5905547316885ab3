// The kind of a file to open, by its first non-blank text.
#include "app/base/file_kind.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using FileKindTest = ShellTest;

TEST_F(FileKindTest, ByTheFirstNonBlankText) {
  struct Case {
    std::string text;
    FileKind want;
  };
  const std::vector<Case> cases = {
      {"<System>\r\n", FileKind::SystemXML},
      {"\xEF\xBB\xBF  \r\n\t<?xml version=\"1.0\"?>", FileKind::SystemXML},
      {"\r\n\r\n$HEADER\r\nGENCAD 1.4", FileKind::GenCAD},
      {"$HEADE", FileKind::Unknown},
      {"HEADER", FileKind::Unknown},
      {"", FileKind::Unknown},
      {std::string(5000, ' ') + "<System>", FileKind::Unknown},  // only the head is read
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(DetectFileKind(WriteFile("f" + std::to_string(i), cases[i].text)), cases[i].want) << i;
  EXPECT_EQ(DetectFileKind((dir / "missing").string()), FileKind::Unknown);
  EXPECT_EQ(DetectFileKind(dir.string()), FileKind::Unknown);  // a folder
}

}  // namespace
}  // namespace qx::test
