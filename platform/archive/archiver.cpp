#include "platform/archive/archiver.h"
#include "platform/archive/archive_progress.h"

#include <archive.h>
#include <archive_entry.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <system_error>

namespace platform {

namespace {

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The entry's path relative to the target folder, "/"-separated; empty when the entry would
// leave the folder (absolute, a drive letter, a ".." step) or names nothing.
std::string SafeRelativePath(const char* name, std::string& reason) {
  if (!name || !*name) {
    reason = "entry without a name";
    return {};
  }
  std::string text(name);
  for (char& c : text)
    if (c == '\\') c = '/';
  if (text[0] == '/') {
    reason = "absolute path";
    return {};
  }
  if (text.size() >= 2 && text[1] == ':') {
    reason = "absolute path";
    return {};
  }
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      reason = "path leaves the folder";
      return {};
    }
    if (!out.empty()) out += '/';
    out += part;
  }
  if (out.empty()) reason = "entry without a name";
  return out;
}

// The bytes the archive may have given out so far: the ratio of what was read from its file, at
// least the floor (saturating, so a huge file never wraps the product).
uint64_t BytesRead(archive* a) {
  const la_int64_t read = archive_filter_bytes(a, -1);
  return read > 0 ? static_cast<uint64_t>(read) : 0;
}

uint64_t RatioAllowance(archive* a, const ArchiveLimits& limits) {
  const uint64_t compressed = BytesRead(a);
  const uint64_t byRatio = limits.maxRatio != 0 && compressed > UINT64_MAX / limits.maxRatio
                               ? UINT64_MAX
                               : compressed * limits.maxRatio;
  return std::max(byRatio, limits.ratioFloorBytes);
}

// Writes the entry's data to path; false (and no file) when it fails or exceeds the limits.
// `unpacked` counts what the archive gave out before and during this entry.
bool WriteEntryData(archive* a, const std::filesystem::path& path, uint64_t maxEntry, uint64_t& totalLeft,
                    uint64_t& written, std::string& reason, const ArchiveLimits& limits, uint64_t& unpacked,
                    const UnpackProgress& progress) {
  FilePtr out(std::fopen(path.c_str(), "wb"));
  if (!out) {
    reason = "cannot write the file";
    return false;
  }
  written = 0;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      reason = std::string("damaged entry: ") + (archive_error_string(a) ? archive_error_string(a) : "");
      ok = false;
      break;
    }
    const uint64_t size = static_cast<uint64_t>(n);
    if (written + size > maxEntry) {
      reason = "entry larger than the limit of " + std::to_string(maxEntry) + " bytes";
      ok = false;
      break;
    }
    if (size > totalLeft) {
      reason = "archive larger than the limit";
      ok = false;
      break;
    }
    if (unpacked + size > RatioAllowance(a, limits)) {
      reason = "unpacks to more than " + std::to_string(limits.maxRatio) + " times its size";
      ok = false;
      break;
    }
    if (std::fwrite(buffer, 1, size, out.get()) != size) {
      reason = "cannot write the file";
      ok = false;
      break;
    }
    written += size;
    totalLeft -= size;
    unpacked += size;
    if (progress && !progress(BytesRead(a))) {
      reason = kUnpackCancelled;
      ok = false;
      break;
    }
  }
  if (std::fclose(out.release()) != 0 && ok) {
    reason = "cannot write the file";
    ok = false;
  }
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return ok;
}

ArchivePtr OpenForRead(const std::filesystem::path& path, bool raw) {
  ArchivePtr a(archive_read_new());
  if (!a) return a;
  archive_read_support_filter_all(a.get());
  if (raw) {
    archive_read_support_format_raw(a.get());
  } else {
    archive_read_support_format_zip(a.get());
    archive_read_support_format_tar(a.get());
    archive_read_support_format_gnutar(a.get());
  }
  if (archive_read_open_filename(a.get(), path.c_str(), 65536) != ARCHIVE_OK) a.reset();
  return a;
}

}  // namespace

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (prefix + "_XXXXXX")).string();
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty() || keep_) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool IsArchivePath(const std::filesystem::path& path) {
  const std::string name = LowerAscii(path.filename().string());
  auto ends = [&name](const std::string& tail) {
    return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  return ends(".zip") || ends(".tar") || ends(".tgz") || ends(".tar.gz");
}

ExtractResult ExtractArchive(const std::filesystem::path& archivePath, const std::filesystem::path& into,
                             const ArchiveLimits& limits) {
  return ExtractArchive(archivePath, into, limits, UnpackProgress());
}

ExtractResult ExtractArchive(const std::filesystem::path& archivePath, const std::filesystem::path& into,
                             const ArchiveLimits& limits, const UnpackProgress& progress) {
  ExtractResult result;
  ArchivePtr a = OpenForRead(archivePath, false);
  if (!a) {
    result.problems.push_back({"", "cannot open the archive"});
    return result;
  }
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::weakly_canonical(into, ec);
  uint64_t totalLeft = limits.maxTotalBytes;
  uint64_t unpacked = 0;
  int64_t entries = 0;
  archive_entry* entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(a.get(), &entry);
    if (status == ARCHIVE_EOF) {
      result.complete = true;
      break;
    }
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      result.problems.push_back(
          {"", std::string("damaged archive: ") +
                   (archive_error_string(a.get()) ? archive_error_string(a.get()) : "")});
      break;
    }
    if (progress && !progress(BytesRead(a.get()))) {
      result.problems.push_back({"", kUnpackCancelled});
      break;
    }
    if (++entries > limits.maxEntries) {
      result.problems.push_back({"", "more than " + std::to_string(limits.maxEntries) + " entries"});
      break;
    }
    const char* name = archive_entry_pathname(entry);
    const std::string shown = name ? name : "";
    std::string reason;
    const std::string relative = SafeRelativePath(name, reason);
    if (relative.empty()) {
      result.problems.push_back({shown, reason});
      continue;
    }
    if (archive_entry_hardlink(entry)) {
      result.problems.push_back({shown, "hard link"});
      continue;
    }
    const mode_t type = archive_entry_filetype(entry);
    if (type == AE_IFLNK) {
      result.problems.push_back({shown, "symbolic link"});
      continue;
    }
    const std::filesystem::path target = (root / relative).lexically_normal();
    if (type == AE_IFDIR) {
      std::filesystem::create_directories(target, ec);
      continue;
    }
    if (type != AE_IFREG) {
      result.problems.push_back({shown, "device or special file"});
      continue;
    }
    std::filesystem::create_directories(target.parent_path(), ec);
    // A folder on the way that is anything but a plain folder of ours is not written through.
    bool plainWay = true;
    for (std::filesystem::path p = target.parent_path(); p != root && p.has_relative_path();
         p = p.parent_path()) {
      const auto status = std::filesystem::symlink_status(p, ec);
      if (ec || !std::filesystem::is_directory(status)) {
        plainWay = false;
        break;
      }
    }
    if (!plainWay) {
      result.problems.push_back({shown, "cannot make the folder"});
      continue;
    }
    uint64_t written = 0;
    if (WriteEntryData(a.get(), target, limits.maxEntryBytes, totalLeft, written, reason, limits, unpacked,
                       progress)) {
      ++result.filesWritten;
      result.bytesWritten += written;
    } else {
      result.problems.push_back({shown, reason});
      // Past the total or the ratio, or cancelled, nothing more of this archive is unpacked.
      if (reason == "archive larger than the limit" || reason.rfind("unpacks to more than", 0) == 0 ||
          reason == kUnpackCancelled)
        break;
    }
  }
  return result;
}

bool DecompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                    uint64_t maxBytes, std::string& reason, const ArchiveLimits& limits) {
  return DecompressFile(source, target, maxBytes, reason, limits, UnpackProgress());
}

bool DecompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                    uint64_t maxBytes, std::string& reason, const ArchiveLimits& limits,
                    const UnpackProgress& progress) {
  ArchivePtr a = OpenForRead(source, true);
  archive_entry* entry = nullptr;
  if (!a || archive_read_next_header(a.get(), &entry) != ARCHIVE_OK) {
    reason = "cannot open the compressed file";
    return false;
  }
  if (archive_filter_count(a.get()) < 2) {  // the raw format alone: nothing was compressed
    reason = "not a compressed file";
    return false;
  }
  uint64_t totalLeft = maxBytes, written = 0, unpacked = 0;
  return WriteEntryData(a.get(), target, maxBytes, totalLeft, written, reason, limits, unpacked, progress);
}

}  // namespace platform
