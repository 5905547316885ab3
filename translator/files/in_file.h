#pragma once
// A file opened for reading with the C library, closed on every way out; the step parsers read
// it line by line and need to know whether the line just read was the last.
#include <cstdio>
#include <string>

namespace ventrix {

struct InFile {
  explicit InFile(const std::string& path) : f(std::fopen(path.c_str(), "rb")) {}
  ~InFile() {
    if (f) std::fclose(f);
  }
  InFile(const InFile&) = delete;
  InFile& operator=(const InFile&) = delete;
  // True when nothing of the file is left to read.
  bool AtEnd() {
    const int c = std::fgetc(f);
    if (c == EOF) return true;
    std::ungetc(c, f);
    return false;
  }
  // True when at most one line-end character is left: the line just read was the last.
  bool OnLastLine() {
    const long at = std::ftell(f);
    int c = std::fgetc(f);
    if (c == '\r' || c == '\n') c = std::fgetc(f);
    const bool last = c == EOF;
    std::fseek(f, at, SEEK_SET);
    return last;
  }
  std::FILE* f;
};

}  // namespace ventrix
