#include "cadreader/odb/odb_members.h"

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/odb/odb_files.h"
#include "cadreader/odb/odb_reader.h"
#include "platform/archive/stale_unpack_folders.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"

namespace qdr::odb {

namespace fs = std::filesystem;

namespace {

// Folders deeper than this below the searched one, or past this many in all, are not looked
// into: a folder chosen high up (a home folder) is not walked to its end.
constexpr int32_t kMaxJobSearchDepth = 16;
constexpr int32_t kMaxJobSearchFolders = 20000;

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  return text.size() > tail.size() && platform::EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

// Depth first, a folder's files before its sub-folders: every folder holding a matrix file with
// data (plain or compressed) replaces the one found before. The job is the folder above a folder
// named "matrix", else the folder holding the file itself (where the reader then reports the
// job's missing matrix folder).
void FindLastJobFolder(const fs::path& folder, int32_t depth, int32_t& visited, fs::path& found) {
  if (depth > kMaxJobSearchDepth || ++visited > kMaxJobSearchFolders) return;
  std::error_code ec;
  if (const fs::path matrix = FindMemberFile(folder, "matrix"); !matrix.empty() && fs::file_size(matrix, ec) > 0 && !ec)
    found = platform::EqualsNoCase(folder.filename().string(), "matrix") ? folder.parent_path() : folder;
  for (const std::string& d : pfGetDirsInDir(folder))
    FindLastJobFolder(folder / d, depth + 1, visited, found);
}

bool IsSearchedMember(const std::string& name) {
  for (const char* member : {"matrix.z", "data.z", "standard.z", "profile.z", "features.z", "components.z", "tools.z"})
    if (platform::EqualsNoCase(name, member)) return true;
  return false;
}

bool HoldsFileWithData(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (const std::string& f : pfGetFilesInDir(folder))
    if (platform::EqualsNoCase(f, name) && fs::file_size(folder / f, ec) > 0 && !ec) return true;
  return false;
}

void UnpackMembersUnder(const fs::path& folder, int32_t depth, int32_t& visited, UnpackSteps& steps) {
  if (depth > kMaxJobSearchDepth || ++visited > kMaxJobSearchFolders) return;
  for (const std::string& f : pfGetFilesInDir(folder)) {
    if (!IsSearchedMember(f)) continue;
    const std::string plain = f.substr(0, f.size() - 2);
    if (HoldsFileWithData(folder, plain)) continue;
    // One that cannot be unpacked stays as it is: reading it later reports why.
    std::string reason;
    if (platform::DecompressFile(folder / f, folder / plain, uint64_t{1} << 31, reason, {}, ShownUnpackProgress(0)))
      steps.Add(2);
  }
  for (const std::string& d : pfGetDirsInDir(folder)) UnpackMembersUnder(folder / d, depth + 1, visited, steps);
}

}  // namespace

void UnpackSteps::Add(int16_t step) {
  if (total_ + step > 100) return;
  total_ = static_cast<int16_t>(total_ + step);
  if (QuorvexDataReader* root = ImportContext().gDataReader) root->RaiseProgress(total_);
}

void UnpackMembersInPlace(const fs::path& folder, UnpackSteps& steps) {
  int32_t visited = 0;
  UnpackMembersUnder(folder, 0, visited, steps);
}

std::string PlainMemberName(const std::string& stored) {
  for (const char* tail : {".z", ".gz"})
    if (EndsWithNoCase(stored, tail))
      return stored.substr(0, stored.size() - std::char_traits<char>::length(tail));
  return {};
}

fs::path FindMemberFile(const fs::path& folder, const std::string& name) {
  fs::path compressed;
  for (const std::string& f : pfGetFilesInDir(folder)) {
    if (platform::EqualsNoCase(f, name)) return folder / f;
    if (compressed.empty() && platform::EqualsNoCase(PlainMemberName(f), name)) compressed = folder / f;
  }
  return compressed;
}

platform::UnpackProgress ShownUnpackProgress(uintmax_t size) {
  if (size == static_cast<uintmax_t>(-1)) size = 0;
  return [size](uint64_t read) {
    const DRImportContext& c = ImportContext();
    if (size > 0 && c.gDataReader)
      c.gDataReader->RaiseProgress(static_cast<int16_t>(std::min<uint64_t>(100, read * 100 / size)));
    platform::DoEvents();
    return !qsb::State().cancelRequested;
  };
}

ReadableMember::ReadableMember(const fs::path& stored) {
  const std::string plain = PlainMemberName(stored.filename().string());
  if (plain.empty()) {
    path_ = stored;
    return;
  }
  unpacked_.emplace(platform::kMemberUnpackPrefix);
  std::string reason = "no temporary folder";
  const fs::path copy = unpacked_->Path() / platform::AsciiUpper(plain);
  if (!unpacked_->Path().empty() &&
      platform::DecompressFile(stored, copy, uint64_t{1} << 31, reason, {}, ShownUnpackProgress(0))) {
    path_ = copy;
    return;
  }
  psDRLogODBError("Cannot Decompress File", reason, stored.string());
  unpacked_.reset();
}

}  // namespace qdr::odb

namespace qdr {

std::filesystem::path FindODBJobFolder(const std::filesystem::path& tree) {
  std::filesystem::path found;
  int32_t visited = 0;
  odb::FindLastJobFolder(tree, 0, visited, found);
  return found;
}

}  // namespace qdr
