// The archiver unpacks plain members and refuses whatever would leave its folder or is no
// plain file, without writing anything outside the folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/archive/archive_progress.h"
#include "platform/archive/archiver.h"
#include "tests/common/archive_writer.h"
#include "tests/common/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using quorvex::test::ArchiveMember;
using Kind = quorvex::test::ArchiveMember::Kind;

class ArchiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = folder_.Path();
    ASSERT_FALSE(base.empty());
    fs::create_directories(base / "into");
  }
  std::string Archive(const std::string& name, const std::vector<ArchiveMember>& members) {
    const std::string path = (base / name).string();
    EXPECT_TRUE(quorvex::test::WriteTestArchive(path, members));
    return path;
  }
  // Everything below `base` except the archives themselves and the target folder's contents.
  std::vector<std::string> Outside() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(base)) {
      const std::string rel = fs::relative(e.path(), base).string();
      if (rel.rfind("into", 0) == 0 || e.path().extension() == ".tgz" || e.path().extension() == ".zip" ||
          e.path().extension() == ".tar")
        continue;
      out.push_back(rel);
    }
    return out;
  }
  quorvex::test::TempFolder folder_{"quorvex_archiver"};
  fs::path base;
};

TEST_F(ArchiverTest, PlainMembersArriveInEveryFormat) {
  for (const char* name : {"job.tgz", "job.zip", "job.tar"}) {
    fs::remove_all(base / "into");
    fs::create_directories(base / "into");
    const auto path = Archive(name, {{"odb/", "", Kind::Folder}, {"odb/matrix/matrix", "LAYER {\n}\n"}});
    const ExtractResult r = ExtractArchive(path, base / "into");
    EXPECT_TRUE(r.complete) << name;
    EXPECT_TRUE(r.problems.empty()) << name;
    EXPECT_EQ(r.filesWritten, 1) << name;
    std::ifstream in(base / "into" / "odb" / "matrix" / "matrix");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "LAYER {") << name;
  }
}

TEST_F(ArchiverTest, RefusedEntriesLeaveNothingOutsideTheFolder) {
  struct Case {
    ArchiveMember member;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {{"../x", "escaped"}, "path leaves the folder"},
      {{"a/../../y", "escaped"}, "path leaves the folder"},
      {{"/tmp/quorvex_abs_entry", "absolute"}, "absolute path"},
      {{"link", "", Kind::Symlink, "/etc/passwd"}, "symbolic link"},
      {{"hard", "", Kind::Hardlink, "ok.txt"}, "hard link"},
      {{"dev", "", Kind::Device}, "device or special file"},
  };
  for (const Case& c : cases) {
    fs::remove_all(base / "into");
    fs::create_directories(base / "into");
    const auto path = Archive("bad.tar", {{"ok.txt", "fine"}, c.member, {"after.txt", "still read"}});
    const ExtractResult r = ExtractArchive(path, base / "into");
    ASSERT_EQ(r.problems.size(), 1u) << c.member.name;
    EXPECT_EQ(r.problems[0].entry, c.member.name);
    EXPECT_EQ(r.problems[0].reason, c.reason);
    EXPECT_EQ(r.filesWritten, 2) << c.member.name;  // the entries around it
    EXPECT_TRUE(fs::exists(base / "into" / "after.txt"));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(base / "into" / "link")));
    EXPECT_EQ(Outside(), std::vector<std::string>{}) << c.member.name;
  }
  EXPECT_FALSE(fs::exists("/tmp/quorvex_abs_entry"));
}

TEST_F(ArchiverTest, AnEntryOverTheLimitIsRefusedWithoutAPartialFile) {
  ArchiveMember big{"big.bin"};
  big.zeroBytes = 50u << 20;
  const auto path = Archive("big.tgz", {big, {"small.txt", "x"}});
  ArchiveLimits limits;
  limits.maxEntryBytes = 10u << 20;
  const ExtractResult r = ExtractArchive(path, base / "into", limits);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0].entry, "big.bin");
  EXPECT_EQ(r.problems[0].reason, "entry larger than the limit of 10485760 bytes");
  EXPECT_FALSE(fs::exists(base / "into" / "big.bin"));
  EXPECT_TRUE(fs::exists(base / "into" / "small.txt"));
}

// A small archive that would unpack to far more than its size (a compression bomb) stops at the
// ratio, and a compressed file the same; data that compresses as real data does comes whole.
TEST_F(ArchiverTest, UnpackingStopsAtTheRatioOfTheArchivesSize) {
  ArchiveLimits limits;
  limits.maxRatio = 100;
  limits.ratioFloorBytes = 1u << 20;
  ArchiveMember bomb{"bomb.bin"};
  bomb.zeroBytes = 64u << 20;  // compresses about a thousand to one
  const auto bombPath = Archive("bomb.tgz", {{"first.txt", "x"}, bomb, {"after.txt", "y"}});
  const ExtractResult r = ExtractArchive(bombPath, base / "into", limits);
  ASSERT_FALSE(r.problems.empty());
  EXPECT_EQ(r.problems.back().entry, "bomb.bin");
  EXPECT_EQ(r.problems.back().reason, "unpacks to more than 100 times its size");
  EXPECT_FALSE(fs::exists(base / "into" / "bomb.bin"));
  EXPECT_FALSE(fs::exists(base / "into" / "after.txt"));  // nothing more of that archive
  EXPECT_TRUE(fs::exists(base / "into" / "first.txt"));

  std::string varied;
  uint32_t seed = 1;
  for (uint32_t i = 0; i < (2u << 20); ++i) {
    seed = seed * 1103515245u + 12345u;
    varied.push_back(static_cast<char>('a' + (seed >> 16) % 23));
  }
  const auto fine = Archive("fine.tgz", {{"data.txt", varied}});
  fs::create_directories(base / "fine");
  const ExtractResult ok = ExtractArchive(fine, base / "fine", limits);
  EXPECT_TRUE(ok.complete);
  EXPECT_TRUE(ok.problems.empty());
  EXPECT_EQ(fs::file_size(base / "fine" / "data.txt"), varied.size());

  // One compressed file: the same ratio.
  const auto gz = Archive("features.tgz", {bomb});  // a gzip stream of the tar of zeros
  std::string reason;
  EXPECT_FALSE(DecompressFile(gz, base / "features", uint64_t{1} << 31, reason, limits));
  EXPECT_EQ(reason, "unpacks to more than 100 times its size");
  EXPECT_FALSE(fs::exists(base / "features"));
}

// The progress is told the bytes read as they grow; a progress that answers false cancels at
// once, in the middle of an entry too, and leaves no partial file.
TEST_F(ArchiverTest, ProgressSeesTheBytesReadAndCanCancel) {
  std::string varied;
  uint32_t seed = 7;
  for (uint32_t i = 0; i < (1u << 20); ++i) {
    seed = seed * 1103515245u + 12345u;
    varied.push_back(static_cast<char>('a' + (seed >> 16) % 23));
  }
  const auto path = Archive("job.tgz", {{"first.txt", "x"}, {"big.txt", varied}, {"after.txt", "y"}});
  const uint64_t size = fs::file_size(path);
  struct Case {
    const char* what;
    int cancelAtCall;  // 0 never
    bool first, big, after;
  };
  const Case cases[] = {
      {"never cancelled", 0, true, true, true},
      {"cancelled before the first entry", 1, false, false, false},
      {"cancelled inside the large entry", 4, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(base / "into");
    fs::create_directories(base / "into");
    std::vector<uint64_t> seen;
    const UnpackProgress progress = [&](uint64_t read) {
      seen.push_back(read);
      return c.cancelAtCall == 0 || static_cast<int>(seen.size()) < c.cancelAtCall;
    };
    const ExtractResult r = ExtractArchive(path, base / "into", ArchiveLimits(), progress);
    EXPECT_EQ(r.complete, c.cancelAtCall == 0);
    EXPECT_EQ(!r.problems.empty() && r.problems.back().reason == kUnpackCancelled, c.cancelAtCall != 0);
    EXPECT_EQ(fs::exists(base / "into" / "first.txt"), c.first);
    EXPECT_EQ(fs::exists(base / "into" / "big.txt"), c.big);
    EXPECT_EQ(fs::exists(base / "into" / "after.txt"), c.after);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), size);
    if (c.cancelAtCall == 0) {
      EXPECT_GT(seen.size(), 4u);  // the large entry reports as it goes
    }
  }
}

TEST_F(ArchiverTest, TooManyEntriesEndTheUnpacking) {
  std::vector<ArchiveMember> members;
  for (int i = 0; i < 100000; ++i) members.push_back({"f" + std::to_string(i), ""});
  const auto path = Archive("many.tgz", members);
  const ExtractResult r = ExtractArchive(path, base / "into");
  EXPECT_FALSE(r.complete);
  ASSERT_FALSE(r.problems.empty());
  EXPECT_EQ(r.problems.back().reason, "more than 50000 entries");
  EXPECT_EQ(r.filesWritten, 50000);
}

TEST_F(ArchiverTest, DamagedArchivesAndTheTemporaryFolder) {
  std::ofstream(base / "junk.zip") << "this is no archive";
  const ExtractResult r = ExtractArchive(base / "junk.zip", base / "into");
  EXPECT_FALSE(r.complete);
  EXPECT_FALSE(r.problems.empty());
  fs::path kept;
  {
    TemporaryFolder folder("quorvex_test");
    kept = folder.Path();
    ASSERT_FALSE(kept.empty());
    std::ofstream(kept / "x") << "y";
    EXPECT_TRUE(fs::is_directory(kept));
  }
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_TRUE(IsArchivePath("A.TAR.GZ"));
  EXPECT_TRUE(IsArchivePath("b.tgz"));
  EXPECT_FALSE(IsArchivePath("matrix"));
}

}  // namespace
}  // namespace platform
