#pragma once
// Writes small archives for tests through libarchive: files, folders, links and device entries,
// with names as the test gives them (also ones that leave the folder).
#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorvex::test {

struct ArchiveMember {
  enum class Kind { File, Folder, Symlink, Hardlink, Device };
  ArchiveMember(std::string name_, std::string data_ = {}, Kind kind_ = Kind::File, std::string target_ = {})
      : name(std::move(name_)), data(std::move(data_)), kind(kind_), target(std::move(target_)) {}
  std::string name;
  std::string data;  // file contents
  Kind kind = Kind::File;
  std::string target;      // links
  uint64_t zeroBytes = 0;  // a file of this many zero bytes instead of data
};

// Format by the name's ending: ".zip", ".tar", else a gzip-compressed tar.
inline bool WriteTestArchive(const std::string& path, const std::vector<ArchiveMember>& members) {
  archive* a = archive_write_new();
  const bool zip = path.size() > 4 && path.compare(path.size() - 4, 4, ".zip") == 0;
  const bool tar = path.size() > 4 && path.compare(path.size() - 4, 4, ".tar") == 0;
  if (zip) {
    archive_write_set_format_zip(a);
  } else {
    archive_write_set_format_pax_restricted(a);
    if (!tar) archive_write_add_filter_gzip(a);
  }
  if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK) {
    archive_write_free(a);
    return false;
  }
  static const std::string zeros(65536, '\0');
  for (const ArchiveMember& m : members) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, m.name.c_str());
    archive_entry_set_perm(e, 0644);
    switch (m.kind) {
      case ArchiveMember::Kind::File:
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_size(e, static_cast<la_int64_t>(m.zeroBytes ? m.zeroBytes : m.data.size()));
        break;
      case ArchiveMember::Kind::Folder:
        archive_entry_set_filetype(e, AE_IFDIR);
        archive_entry_set_perm(e, 0755);
        break;
      case ArchiveMember::Kind::Symlink:
        archive_entry_set_filetype(e, AE_IFLNK);
        archive_entry_set_symlink(e, m.target.c_str());
        break;
      case ArchiveMember::Kind::Hardlink:
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_hardlink(e, m.target.c_str());
        archive_entry_set_size(e, 0);
        break;
      case ArchiveMember::Kind::Device:
        archive_entry_set_filetype(e, AE_IFCHR);
        archive_entry_set_rdev(e, 0x0103);
        break;
    }
    archive_write_header(a, e);
    if (m.kind == ArchiveMember::Kind::File) {
      if (m.zeroBytes) {
        for (uint64_t left = m.zeroBytes; left > 0;) {
          const size_t n = static_cast<size_t>(left < zeros.size() ? left : zeros.size());
          archive_write_data(a, zeros.data(), n);
          left -= n;
        }
      } else if (!m.data.empty()) {
        archive_write_data(a, m.data.data(), m.data.size());
      }
    }
    archive_entry_free(e);
  }
  const bool ok = archive_write_close(a) == ARCHIVE_OK;
  archive_write_free(a);
  return ok;
}

}  // namespace quorvex::test

namespace quorvex::test {

// Writes the text through one compression filter (a single compressed file, no archive).
inline bool WriteFilteredFile(const std::string& path, const std::string& text, int (*addFilter)(archive*)) {
  archive* a = archive_write_new();
  archive_write_set_format_raw(a);
  addFilter(a);
  if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK) {
    archive_write_free(a);
    return false;
  }
  archive_entry* e = archive_entry_new();
  archive_entry_set_pathname(e, "data");
  archive_entry_set_filetype(e, AE_IFREG);
  archive_entry_set_size(e, static_cast<la_int64_t>(text.size()));
  archive_write_header(a, e);
  archive_write_data(a, text.data(), text.size());
  archive_entry_free(e);
  const bool ok = archive_write_close(a) == ARCHIVE_OK;
  archive_write_free(a);
  return ok;
}

// Writes the text gzip-compressed.
inline bool WriteGzipFile(const std::string& path, const std::string& text) {
  return WriteFilteredFile(path, text, archive_write_add_filter_gzip);
}

// Writes the text in the Unix compress format (".Z"), as ODB++ jobs store their members.
inline bool WriteUnixCompressFile(const std::string& path, const std::string& text) {
  return WriteFilteredFile(path, text, archive_write_add_filter_compress);
}

}  // namespace quorvex::test
