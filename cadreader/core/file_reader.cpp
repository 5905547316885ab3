#include "cadreader/core/file_reader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "boardlib/fileformat/file_helpers.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace {
constexpr int32_t kTabWidth = 6;

void TrimSpaces(std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) {
    line.clear();
    return;
  }
  const size_t last = line.find_last_not_of(' ');
  line = line.substr(first, last - first + 1);
}
}  // namespace

std::string pfExpandTabs(const std::string& line, int32_t width) {
  if (width < 1) width = 1;
  std::string out;
  out.reserve(line.size() + 16);
  for (char c : line) {
    if (c == '\t') {
      // the smallest multiple of width above the current length
      const size_t stop = (out.size() / static_cast<size_t>(width) + 1) * static_cast<size_t>(width);
      out.append(stop - out.size(), ' ');
    } else if (c != '\n') {
      out.push_back(c);
    }
  }
  return out;
}

cFileReader::cFileReader() = default;

cFileReader::~cFileReader() { CloseFile(); }

void cFileReader::CloseFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  fn_ = 0;
}

int16_t cFileReader::OpenFile(const std::string& FilePath) {
  CloseFile();
  DRImportContext& c = ImportContext();
  if (!noProgress_ && c.gDataReader) c.gDataReader->RaiseImportingFile(FilePath);
  buffer_.clear();
  nextLine_ = 0;
  position_ = 0;
  fileLen_ = 0;
  pendingCR_ = false;
  overflowPending_ = false;
  const std::string path = qsb::NativePath(FilePath);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return 0;
  fileLen_ = static_cast<int64_t>(size);
  fn_ = pfNextFileNumber();
  return fn_;
}

int32_t cFileReader::mlvFileLen() const {
  return static_cast<int32_t>(std::min<int64_t>(fileLen_, std::numeric_limits<int32_t>::max()));
}

bool cFileReader::AtEnd() const { return !file_ || position_ >= fileLen_; }

int cFileReader::ReadChar() {
  const int c = std::fgetc(file_);
  if (c == EOF) {
    position_ = fileLen_;  // a file that shrank while open ends here
    return EOF;
  }
  ++position_;
  return c;
}

bool cFileReader::GetLines(std::vector<std::string>& sLines) {
  if (overflowPending_) {
    overflowPending_ = false;
    RaiseLineTooLong();
  }
  if (AtEnd()) {
    sLines.clear();
    return false;
  }

  const int64_t remaining = fileLen_ - position_;
  const size_t want = static_cast<size_t>(std::min<int64_t>(std::max(getChars_, 1), remaining));
  chunk_.resize(want);
  const size_t got = std::fread(chunk_.data(), 1, want, file_);
  position_ += static_cast<int64_t>(want);
  if (got < want) position_ = fileLen_;  // the file ended early

  // Split at CR LF, LF and lone CR; an LF right after a CR that ended the last chunk is skipped.
  // The lines the vector holds from the last chunk are assigned, so that their storage is used
  // again instead of allocating every line anew.
  size_t count = 0;
  auto put = [&](const char* from, const char* to) {
    if (count < sLines.size())
      sLines[count].assign(from, to);
    else
      sLines.emplace_back(from, to);
    ++count;
  };
  const char* p = chunk_.data();
  const char* end = p + got;
  if (pendingCR_ && p < end && *p == '\n') ++p;
  pendingCR_ = false;
  const char* start = p;
  while (p < end) {
    // The line's end: its first CR or LF, each found by memchr rather than a test per character.
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>((lf ? lf : end) - p)));
    const char* at = cr ? cr : lf;
    if (!at) break;
    put(start, at);
    p = at + 1;
    if (*at == '\r') {
      if (p < end && *p == '\n')
        ++p;
      else if (p == end)
        pendingCR_ = true;
    }
    start = p;
  }
  put(start, end);
  sLines.resize(count);

  // Complete the last line from the file up to its line end. A line no CAD file has (a damaged
  // or hostile file without line ends) ends the reading instead of growing without bound.
  std::string& last = sLines.back();
  while (!AtEnd()) {
    const int ch = ReadChar();
    if (ch == EOF) break;
    if (pendingCR_) {
      pendingCR_ = false;
      if (ch == '\n') continue;
    }
    if (ch == '\n') break;
    if (ch == '\r') {
      pendingCR_ = true;
      break;
    }
    if (last.size() >= kMaxLineLength) {
      // The chunk's whole lines go out first; the next call reports the overlong one.
      sLines.pop_back();
      if (sLines.empty()) RaiseLineTooLong();
      overflowPending_ = true;
      break;
    }
    last.push_back(static_cast<char>(ch));
  }

  for (std::string& line : sLines) {
    if (trimLines_) TrimSpaces(line);
    if (line.find('\t') != std::string::npos) line = pfExpandTabs(line, kTabWidth);
  }
  RaiseProgress();
  return true;
}

void cFileReader::RaiseLineTooLong() {
  platform::Raise(platform::err::kOverflow, "cFileReader",
                  "A line is longer than " + std::to_string(kMaxLineLength) + " characters");
}

void cFileReader::RaiseProgress() {
  if (noProgress_) return;
  if (progressTarget_) {
    progressTarget_(PercentDone());
    return;
  }
  DRImportContext& c = ImportContext();
  if (c.gDataReader) c.gDataReader->RaiseProgress(PercentDone());
}

int16_t cFileReader::PercentDone() const {
  if (fileLen_ <= 0) return 0;
  if (position_ >= fileLen_) return 100;
  return static_cast<int16_t>(
      platform::RoundHalfEven(static_cast<double>(position_) / static_cast<double>(fileLen_) * 100.0));
}

bool cFileReader::GetLine(std::string& sLine) {
  if (nextLine_ >= buffer_.size()) {
    if (AtEnd()) return false;
    if (!GetLines(buffer_)) return false;
    nextLine_ = 0;
  }
  sLine = std::move(buffer_[nextLine_++]);
  return true;
}

bool cFileReader::ScanFile(const std::string& FilePath, const std::string& ScanFor, int32_t ScanLines) {
  noProgress_ = true;
  bool found = false;
  // A fault inside the scan (a line beyond kMaxLineLength, no memory for it) ends it with what
  // was found so far; the file is closed and the events are on again either way.
  try {
    if (OpenFile(FilePath) != 0) {
      std::vector<std::string> lines;
      int32_t counted = 0;
      bool stop = false;
      while (!stop && GetLines(lines)) {
        // A CAD reader's own line reader reports each chunk of the scan to its reader.
        if (progressTarget_) progressTarget_(PercentDone());
        for (const std::string& line : lines) {
          if (platform::FindNoCase(line, ScanFor) != std::string::npos) {
            found = true;
            stop = true;
            break;
          }
          if (++counted > ScanLines) {
            stop = true;
            break;
          }
        }
      }
    }
  } catch (const platform::Cancelled&) {
    CloseFile();
    noProgress_ = false;
    throw;  // the user's cancel is not a fault of the file
  } catch (const std::exception&) {
  }
  CloseFile();
  noProgress_ = false;
  return found;
}

}  // namespace qdr
