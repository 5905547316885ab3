#pragma once
// The source reader: an ASCII source file read line by line (or, in a file without line ends,
// record by record at "$", "%" and "*"), the end marker after the last line, and the estimate of
// the number of lines for progress reports.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "asciitemplates/core/rowlex_enums.h"

namespace rowlex {

inline constexpr const char* kSourceEndMarker = "GM_EOF";

// An open source file, read through a buffer of its own. Not open until the first read.
class SourceFile {
 public:
  SourceFile() = default;
  ~SourceFile() { Close(); }
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  // Raises "File not found" when the file cannot be opened for reading.
  void Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  bool AtEnd();
  // The next byte, or -1 at the end.
  int Get();
  int64_t Length() const { return length_; }

 private:
  bool Fill();
  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  size_t pos_ = 0, size_ = 0;
  int64_t length_ = 0;
};

// True when an ordinary file (no folder) exists at the path; false for an empty path.
bool FileExists(const std::string& path);
// Looks at up to 1001 characters of the file for LF and CR; the flags stay as they were when the
// file does not exist, and LF seen is false when the file cannot be read.
void DetectLineEnds(const std::string& path, bool& lfSeen, bool& crSeen);
// The next line of the source file, trailing spaces removed; "GM_EOF" at the end. A file not open
// yet is opened (its line ends detected first). A line source other than an ASCII file raises
// 31003.
std::string ReadSourceLine(SourceFile& file, const std::string& sourceFileName,
                           LineSources lineSource = LineSources::lsASCIIFile);
// The estimated number of lines of the file: its length over the mean length of up to 29 lines.
int32_t EstimateLineCount(const std::string& path, LineSources lineSource = LineSources::lsASCIIFile);

}  // namespace rowlex
