#pragma once
// Archives (.zip, .tar, .tgz, .tar.gz) unpacked into a folder of our own, over libarchive.
// Unpacking never writes outside its target folder: entries with an absolute path or a ".."
// step, links of either kind and device, FIFO or socket entries are refused, each with a
// problem entry; an entry larger than the limit is refused and its partial file removed; too
// many entries, too many bytes in all, or more bytes than the archive's own size allows (a
// compression bomb), end the unpacking. Nothing here calls an external archiver program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct ArchiveLimits {
  uint64_t maxEntryBytes = uint64_t{1} << 30;  // one member file
  uint64_t maxTotalBytes = uint64_t{4} << 30;  // every member file together
  int64_t maxEntries = 50000;                  // entries of any kind
  // What may come out for each byte read from the archive file: real data compresses far less
  // than this, a bomb far more. Up to `ratioFloorBytes` in all are allowed whatever the ratio.
  uint64_t maxRatio = 2000;
  uint64_t ratioFloorBytes = uint64_t{16} << 20;
};

struct ArchiveProblem {
  std::string entry;   // the entry's name as the archive gives it ("" for the archive itself)
  std::string reason;  // what was refused or failed
};

struct ExtractResult {
  bool complete = false;  // every entry was read (refused entries aside)
  int64_t filesWritten = 0;
  uint64_t bytesWritten = 0;
  std::vector<ArchiveProblem> problems;
};

// A uniquely named folder under the system's temporary folder, removed with everything in it
// when the object goes away (on every path, exceptions included), unless it was told to stay.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix = "quorvex");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // The folder and what it holds stay when the object goes (kept for a diagnosis).
  void Keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

// True for a path ending in ".zip", ".tar", ".tgz" or ".tar.gz" (any case).
bool IsArchivePath(const std::filesystem::path& path);

// Unpacks the archive into the folder (which must exist).
ExtractResult ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& into,
                             const ArchiveLimits& limits = ArchiveLimits());

// Decompresses one compressed file (gzip, compress ".Z", bzip2, xz) into `target`; false, with
// the reason, when it is no compressed file, larger than `maxBytes` or more than the limits' ratio
// of its own size (no partial file stays).
bool DecompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                    uint64_t maxBytes, std::string& reason, const ArchiveLimits& limits = ArchiveLimits());

}  // namespace platform
