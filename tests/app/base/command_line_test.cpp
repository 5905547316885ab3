// The command line: switches in any case and anywhere, quotes, empty and missing files.
#include <vector>

#include "app/base/command_line.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using CommandLineTest = ShellTest;

TEST_F(CommandLineTest, SplitsSwitchesAndTheFile) {
  const std::string proj = WriteFile("proj.qxs", "<x/>");
  const std::string spaced = WriteFile("my board.cad", "$HEADER");
  const std::string empty = WriteFile("empty.qxs", "");
  struct Case {
    std::string line;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"", {"", "", "", ""}},
      {proj, {proj, "", "", ""}},
      {proj + " OpenMaximized", {"OpenMaximized", proj, "", ""}},
      {"openmaximized " + proj, {"OpenMaximized", proj, "", ""}},
      {"NOSPLASH OpenMaximized " + proj, {"NoSplash", "OpenMaximized", proj, ""}},
      {"\"" + spaced + "\"", {spaced, "", "", ""}},
      {"'" + spaced + "'  nosplash", {"NoSplash", spaced, "", ""}},
      {empty, {"", "", "", ""}},
      {(dir / "missing.qxs").string(), {"", "", "", ""}},
      {proj + " " + proj, {"", "", "", ""}},
      {"OpenMaximised " + proj, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gsSplitCommandLine(c.line), c.want) << c.line;
    EXPECT_EQ(Program().arguments, c.want) << c.line;
  }
}

TEST_F(CommandLineTest, AFileThatCannotBeOpenedIsSaidSo) {
  const std::string proj = WriteFile("proj.qxs", "<x/>");
  const std::string empty = WriteFile("empty.qxs", "");
  const std::string missing = (dir / "missing.qxs").string();
  struct Case {
    std::string line, want;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"OpenMaximized NoSplash", ""},
      {proj + " OpenMaximized", ""},
      {"OpenMaximized \"" + missing + "\"", "Could not open " + missing + ": the file does not exist."},
      {empty, "Could not open " + empty + ": the file is empty."},
      {dir.string(), "Could not open " + dir.string() + ": it is not a file."},
      {"NoSplsh", ""},
      {"OpenMaximised", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(gfCommandLineFileProblem(c.line), c.want) << c.line;
}

TEST_F(CommandLineTest, FileMustExistAndHoldBytes) {
  EXPECT_TRUE(gfFileExistsNotEmpty(WriteFile("a.txt", "x")));
  EXPECT_FALSE(gfFileExistsNotEmpty(WriteFile("b.txt", "")));
  EXPECT_FALSE(gfFileExistsNotEmpty(dir.string()));  // a folder
  EXPECT_FALSE(gfFileExistsNotEmpty(""));
}

TEST_F(CommandLineTest, JoinsTheArgumentsAfterTheProgram) {
  const char* argv[] = {"quorvex", "OpenMaximized", "/tmp/a b.cad"};
  EXPECT_EQ(JoinCommandLine(3, argv), "OpenMaximized /tmp/a b.cad");
  EXPECT_EQ(JoinCommandLine(1, argv), "");
}

}  // namespace
}  // namespace qx::test
