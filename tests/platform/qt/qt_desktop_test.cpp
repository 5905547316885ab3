// Starting another program through the Qt desktop: only a program file is started, as it is named;
// a command line or a file that is no program starts nothing and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/qt_desktop.h"
#include "tests/common/temp_folder.h"

namespace platform {
namespace {

TEST(QtDesktopTest, StartsOnlyAProgramFileAsItIsNamed) {
  quorvex::test::TempFolder scratch("qx_qt_desktop");
  std::filesystem::create_directories(scratch.Path());
  const std::string marker = (scratch.Path() / "ran").string();
  const std::string text = (scratch.Path() / "notes.txt").string();
  std::ofstream(text) << "not a program";
  QtDesktop desktop;
  const std::vector<std::string> refused = {
      "",
      (scratch.Path() / "missing").string(),
      "/bin/sh -c 'touch " + marker + "'",
      text,
  };
  for (const std::string& path : refused) EXPECT_FALSE(desktop.StartProgram(path)) << path;
  EXPECT_EQ(desktop.StartedPrograms(), refused);
  EXPECT_FALSE(std::filesystem::exists(marker)) << "a command line is not run";
}

}  // namespace
}  // namespace platform
