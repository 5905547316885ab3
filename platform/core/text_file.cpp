#include "platform/core/text_file.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/core/error.h"
#include "platform/core/line_end.h"

namespace platform {

namespace {

int32_t ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT: return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPermissionDenied;
    case ENOSPC: return err::kDiskFull;
    default: return err::kDeviceIO;
  }
}

// A failed write names the file and what became of it: the writer works on a copy, so a file
// that was there before is untouched.
[[noreturn]] void RaiseWriteFailure(int32_t number, const std::string& path) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  Raise(number, "FileTextWriter",
        std::string(StandardErrorDescription(number)) + " writing " + path +
            (existed ? ": the file there before is unchanged." : ": nothing was written."));
}

std::string UniqueSuffix() {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s = ".tmp-";
  for (int i = 0; i < 10; ++i) s += digits[rng() % 36];
  return s;
}

}  // namespace

FileTextWriter::FileTextWriter(std::string path) : path_(std::move(path)) {
  for (int attempt = 0; attempt < 8 && !file_; ++attempt) {
    tempPath_ = path_ + UniqueSuffix();
    file_ = std::fopen(tempPath_.c_str(), "wbx");  // x: never open an existing file
    if (!file_ && errno != EEXIST) break;
  }
  if (!file_) RaiseWriteFailure(ErrorFromErrno(errno), path_);
  // The text comes in blocks of this writer's own: the C library's buffer would only copy them.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  pending_.reserve(kBlock);
}

FileTextWriter::~FileTextWriter() {
  if (file_) std::fclose(file_);
  if (!committed_) std::remove(tempPath_.c_str());
}

void FileTextWriter::Write(std::string_view text) {
  if (!file_) Raise(err::kBadFileNameOrNumber, "FileTextWriter");
  // A long text (a writer's own block) goes to the file as it stands instead of through a copy.
  if (text.size() >= kBlock / 2) {
    Flush();
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
      RaiseWriteFailure(ErrorFromErrno(errno), path_);
    return;
  }
  pending_.append(text);
  if (pending_.size() >= kBlock) Flush();
}

void FileTextWriter::Flush() {
  if (pending_.empty()) return;
  const size_t written = std::fwrite(pending_.data(), 1, pending_.size(), file_);
  const int e = errno;
  const bool ok = written == pending_.size();
  pending_.clear();
  if (!ok) RaiseWriteFailure(ErrorFromErrno(e), path_);
}

LogTextWriter::LogTextWriter(std::string path) : path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) RaiseWriteFailure(ErrorFromErrno(errno), path_);
}

LogTextWriter::~LogTextWriter() {
  if (file_) std::fclose(file_);
}

void LogTextWriter::Write(std::string_view text) {
  if (!file_) Raise(err::kBadFileNameOrNumber, "LogTextWriter");
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
    RaiseWriteFailure(ErrorFromErrno(errno), path_);
}

void LogTextWriter::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  errno = 0;
  if (std::fclose(f) != 0) RaiseWriteFailure(ErrorFromErrno(errno), path_);
}

void FileTextWriter::Commit() {
  if (!file_) Raise(err::kBadFileNameOrNumber, "FileTextWriter");
  Flush();
  std::FILE* f = file_;
  file_ = nullptr;
  bool ok = std::fflush(f) == 0;
  int e = errno;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) RaiseWriteFailure(ErrorFromErrno(e ? e : errno), path_);
  // Keep the permissions of the file being replaced.
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) ::chmod(tempPath_.c_str(), st.st_mode & 07777);
  if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) RaiseWriteFailure(ErrorFromErrno(errno), path_);
  committed_ = true;
}

bool TextReader::Ensure() {
  if (pos_ < size_) return true;
  if (eof_) return false;
  size_ = Fill(buffer_.data(), buffer_.size());
  pos_ = 0;
  if (size_ == 0) eof_ = true;
  return size_ > 0;
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  // Ensure() is called only when the buffer is used up (once in thousands of lines).
  if (pos_ >= size_ && !Ensure()) return false;
  for (;;) {
    const char* start = buffer_.data() + pos_;
    const char* end = buffer_.data() + size_;
    const char* p = FindLineEnd(start, end);
    line.append(start, static_cast<size_t>(p - start));
    pos_ += static_cast<size_t>(p - start);
    if (p < end) {
      char c = *p;
      ++pos_;
      if (c == '\r' && (pos_ < size_ || Ensure()) && buffer_[pos_] == '\n') ++pos_;
      break;
    }
    if (!Ensure()) break;  // last line without a line end
  }
  ++lineNumber_;
  return true;
}

bool TextReader::ReadLineViewAtBufferEnd(std::string_view& line) {
  line = {};
  if (pos_ >= size_ && !Ensure()) return false;
  // A line that runs on into the next fill is gathered by ReadLine, since the fill overwrites the
  // buffer.
  if (TakeBufferedLine(line)) return true;
  ReadLine(spill_);
  line = spill_;
  return true;
}

std::string TextReader::LineInput() {
  std::string line;
  if (!ReadLine(line)) Raise(err::kInputPastEndOfFile);
  return line;
}

bool TextReader::AtEnd() { return !Ensure(); }

size_t MemoryTextReader::Fill(char* buffer, size_t capacity) {
  size_t n = std::min(capacity, text_.size() - offset_);
  std::memcpy(buffer, text_.data() + offset_, n);
  offset_ += n;
  return n;
}

FileTextReader::FileTextReader(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) file_ = std::fopen(path.c_str(), "rb");
  if (!file_) Raise(err::kFileNotFound, "FileTextReader", std::string("File not found: ") + path);
}

FileTextReader::~FileTextReader() {
  if (file_) std::fclose(file_);
}

size_t FileTextReader::Fill(char* buffer, size_t capacity) {
  size_t n = std::fread(buffer, 1, capacity, file_);
  if (n == 0 && std::ferror(file_)) Raise(err::kDeviceIO, "FileTextReader");
  return n;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string ReadWholeFile(const std::string& path) {
  std::FILE* f = FileExists(path) ? std::fopen(path.c_str(), "rb") : nullptr;
  if (!f) Raise(err::kFileNotFound, "ReadWholeFile", std::string("File not found: ") + path);
  // One buffer of the file's size, read in place; a file that grows meanwhile is read to its end.
  std::string out;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size < out.max_size()) out.resize(static_cast<size_t>(size));
  size_t used = 0, n = 0;
  while (used < out.size() && (n = std::fread(out.data() + used, 1, out.size() - used, f)) > 0) used += n;
  out.resize(used);
  if (!std::ferror(f)) {
    char more[1 << 16];
    while ((n = std::fread(more, 1, sizeof more, f)) > 0) out.append(more, n);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) Raise(err::kDeviceIO, "ReadWholeFile", "Could not read " + path);
  return out;
}

void WriteWholeFile(const std::string& path, std::string_view text) {
  FileTextWriter writer(path);
  writer.Write(text);
  writer.Commit();
}

}  // namespace platform
