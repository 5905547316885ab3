/*
 * Pulls a file through a 65536-byte buffer and cuts it into lines or records. AtEnd refills the
 * buffer through Fill, Get hands out bytes, and ReadSourceLine builds a line from them, opening
 * the file on its first call. Whether it also cuts at record marks depends on the flags the last
 * DetectLineEnds left in State(). EstimateLineCount samples through a SourceFile of its own but
 * sets those same flags.
 */
#include "asciitemplates/core/source_reader.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "asciitemplates/core/rowlex_state.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace rowlex {

void SourceFile::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) platform::Raise(platform::err::kFileNotFound, "Rowlex");
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  length_ = ec ? 0 : static_cast<int64_t>(size);
  buffer_.resize(1 << 16);
  pos_ = size_ = 0;
}

void SourceFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  pos_ = size_ = 0;
}

bool SourceFile::Fill() {
  if (file_ == nullptr) return false;
  size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  pos_ = 0;
  // Zero bytes mean either the end or a failed read; ferror tells them apart.
  if (size_ == 0 && std::ferror(file_)) platform::Raise(platform::err::kDeviceIO, "Rowlex");
  return size_ > 0;
}

// Refills an exhausted buffer, so the question itself can read the file and raise.
bool SourceFile::AtEnd() { return pos_ >= size_ && !Fill(); }

int SourceFile::Get() {
  if (AtEnd()) return -1;
  return static_cast<unsigned char>(buffer_[pos_++]);
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void DetectLineEnds(const std::string& path, bool& lfSeen, bool& crSeen) {
  if (!FileExists(path)) return;
  lfSeen = crSeen = false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return;
  char sample[1001];
  size_t n = std::fread(sample, 1, sizeof sample, f);
  if (n == 0 && std::ferror(f)) {
    lfSeen = false;
  } else {
    for (size_t i = 0; i < n && !(lfSeen && crSeen); ++i) {
      if (sample[i] == '\n') lfSeen = true;
      if (sample[i] == '\r') crSeen = true;
    }
  }
  std::fclose(f);
}

std::string ReadSourceLine(SourceFile& file, const std::string& sourceFileName, LineSources lineSource) {
  if (lineSource != LineSources::lsASCIIFile)
    throw platform::Error(errors::kSourceNotAscii, "Rowlex",
                          TranslatorStrings().Get(errors::kSourceNotAscii));
  RowlexState& state = State();
  if (!file.IsOpen()) {
    DetectLineEnds(sourceFileName, state.sourceHasLF, state.sourceHasCR);
    file.Open(sourceFileName);
  }
  // With neither line end seen, "$AB*CD%" gives "$AB*" and then "CD%": a mark before any text
  // begins the record, one after text closes it.
  const bool records = !state.sourceHasLF && !state.sourceHasCR;
  std::string line;
  size_t count = 0;
  while (!file.AtEnd()) {
    int c = file.Get();
    if (c == '\r' || c == '\n') {
      // Line ends before any text are skipped, so the LF of a CR LF pair, left over from the
      // previous call, yields no extra line.
      if (count > 0) break;
      continue;
    }
    if (records && (c == '$' || c == '%' || c == '*')) {
      if (count > 0) {
        line += static_cast<char>(c);
        break;
      }
      line.assign(1, static_cast<char>(c));
      continue;
    }
    line += static_cast<char>(c);
    ++count;
  }
  // A last line with text is returned first; the marker follows on the next call.
  if (file.AtEnd() && IsBlank(line)) return kSourceEndMarker;
  return TrimRightSpaces(line);
}

int32_t EstimateLineCount(const std::string& path, LineSources lineSource) {
  if (!FileExists(path)) return 0;
  RowlexState& state = State();
  DetectLineEnds(path, state.sourceHasLF, state.sourceHasCR);
  SourceFile file;
  file.Open(path);
  int32_t n = 0;
  int64_t sum = 0;
  while (!file.AtEnd() && n < 29) {
    sum += static_cast<int64_t>(ReadSourceLine(file, path, lineSource).size());
    ++n;
  }
  const int64_t length = file.Length();
  file.Close();
  if (n == 0) return 0;
  // A sample of blank lines has no mean length: every line sampled counts once.
  if (sum == 0) return n;
  // For 1000 bytes and 29 sampled lines of 580 characters in all, the mean is 20 and the estimate
  // 50.
  double estimate = platform::RoundHalfEven(static_cast<double>(length) / (static_cast<double>(sum) / n));
  if (estimate > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(estimate);
}

}  // namespace rowlex
