#pragma once
// A job's member files as they are stored: plain or compressed ("matrix.Z", "data.gz"). The
// members a job is searched for are unpacked in place before the job is read; any other
// compressed member is read from a decompressed copy in a temporary folder of its own. The plain
// file, when the folder holds both, is the one read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/archive/archive_progress.h"
#include "platform/archive/archiver.h"

namespace qdr::odb {

// The member name of a compressed file ("features" for "features.Z" or "FEATURES.gz"); empty for
// a file that is not stored compressed.
std::string PlainMemberName(const std::string& stored);

// The member `name` of the folder (without regard to case): the plain file with data, else its
// compressed form; an empty path when the folder holds neither.
std::filesystem::path FindMemberFile(const std::filesystem::path& folder, const std::string& name);

// Unpacking shows its progress by the share of the file read (of `size` bytes; none when 0) and
// stops at a cancel (State().cancelRequested, set through the window events it lets through).
platform::UnpackProgress ShownUnpackProgress(uintmax_t size);

// The progress bar while a job is unpacked: each step adds to it as long as the sum stays within
// 100 (the sum is shown through the root object's Progress event).
class UnpackSteps {
 public:
  void Add(int16_t step);
  int16_t Total() const { return total_; }

 private:
  int16_t total_ = 0;
};

// The compressed members a job is searched for ("matrix.z", "data.Z", "standard.Z", "profile.Z",
// "features.Z", "components.Z", "tools.Z"; any case) are unpacked in place under the folder, depth
// first, a folder's files before its sub-folders: each beside itself under its name without ".Z",
// unless the folder already holds that plain file with data. Each one unpacked adds 2 to the steps;
// one that cannot be unpacked leaves no file (the read of it reports the problem).
void UnpackMembersInPlace(const std::filesystem::path& folder, UnpackSteps& steps);

// A member file ready to be read: the file itself, or the decompressed copy of a compressed one,
// which goes with this object.
class ReadableMember {
 public:
  // A compressed file that cannot be decompressed gives an empty Path() and an error entry.
  explicit ReadableMember(const std::filesystem::path& stored);
  ReadableMember(const ReadableMember&) = delete;
  ReadableMember& operator=(const ReadableMember&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::optional<platform::TemporaryFolder> unpacked_;
  std::filesystem::path path_;
};

}  // namespace qdr::odb
