// The start-up sweep takes the program's own unpacking folders that a killed import left behind,
// once they are old, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/archive/stale_unpack_folders.h"
#include "tests/common/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(StaleUnpackFoldersTest, OnlyOldUnpackingFoldersOfThisProgramAreRemoved) {
  quorvex::test::TempFolder scratch("quorvex_sweep");
  ASSERT_FALSE(scratch.Path().empty());
  const fs::path base = scratch.Path();
  const fs::path outside = base / "elsewhere";
  fs::create_directories(outside / "keep");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(7);
  struct Case {
    const char* name;
    enum { Folder, File, Link } kind;
    bool old;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"quorvex_odb_Ab12Cd", Case::Folder, true, true},          // a killed archive import
      {"quorvex_odb_member_x1Y2z3", Case::Folder, true, true},   // a killed member unpacking
      {"quorvex_odb_New123", Case::Folder, false, false},        // an import that may be running
      {"quorvex_odb_abc", Case::Folder, true, false},            // not a name the program makes
      {"quorvex_odb_Ab12Cd7", Case::Folder, true, false},
      {"quorvex_odb_Ab-2Cd", Case::Folder, true, false},
      {"quorvex_gerber_Ab12Cd", Case::Folder, true, false},      // another prefix
      {"other_Ab12Cd", Case::Folder, true, false},
      {"quorvex_odb_File12", Case::File, true, false},           // a file of that name
      {"quorvex_odb_Link12", Case::Link, true, false},           // a link is not followed
  };
  for (const Case& c : cases) {
    const fs::path p = base / c.name;
    if (c.kind == Case::Folder) {
      fs::create_directories(p / "job" / "steps");
      std::ofstream(p / "job" / "steps" / "features") << "a big unpacked member\n";
    } else if (c.kind == Case::File) {
      std::ofstream(p) << "not a folder\n";
    } else {
      fs::create_directory_symlink(outside, p);
    }
    if (c.old && c.kind != Case::Link) fs::last_write_time(p, old);
  }
  fs::last_write_time(outside, old);

  const std::vector<fs::path> removed =
      SweepStaleUnpackFolders({kArchiveUnpackPrefix, kMemberUnpackPrefix}, kStaleUnpackAge, base);
  size_t expectedRemoved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(fs::symlink_status(base / c.name)), !c.removed);
    expectedRemoved += c.removed;
  }
  EXPECT_EQ(removed.size(), expectedRemoved);
  EXPECT_TRUE(fs::is_directory(outside / "keep"));
  // A second sweep finds nothing more.
  EXPECT_TRUE(SweepStaleUnpackFolders({kArchiveUnpackPrefix, kMemberUnpackPrefix}, kStaleUnpackAge, base).empty());
}

}  // namespace
}  // namespace platform
