#pragma once
// Reads an 8-bit text file in chunks and hands it out as lines (GetLine) or as the lines of one
// chunk (GetLines). Line ends are CR LF, LF or a lone CR. While it reads it raises the newest
// root object's ImportingFile and Progress events unless fbvNoProgress is set.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qdr {

class cFileReader {
 public:
  // The longest line handed out; a longer one raises an overflow error (no CAD file has one).
  static constexpr size_t kMaxLineLength = size_t{16} << 20;

  cFileReader();
  ~cFileReader();
  cFileReader(const cFileReader&) = delete;
  cFileReader& operator=(const cFileReader&) = delete;

  // Chunk size in characters (values below 1 read one character per chunk).
  int32_t GetChars() const { return getChars_; }
  void SetGetChars(int32_t v) { getChars_ = v; }
  // Number of the open file, 0 when none.
  int16_t fn() const { return fn_; }
  void Setfn(int16_t v) { fn_ = v; }
  // Length of the open file in bytes (larger files read as the largest Long).
  int32_t mlvFileLen() const;
  void SetmlvFileLen(int32_t v) { fileLen_ = v; }
  bool fbvNoProgress() const { return noProgress_; }
  void SetfbvNoProgress(bool v) { noProgress_ = v; }
  bool TrimLines() const { return trimLines_; }
  void SetTrimLines(bool v) { trimLines_ = v; }

  // The lines of the next chunk, the last one completed up to its line end; false at the end of
  // the file or when no file is open.
  bool GetLines(std::vector<std::string>& sLines);
  // 0 .. 100: the share of the file read so far.
  int16_t PercentDone() const;
  // Opens a file for reading; its number, or 0 when it cannot be opened.
  int16_t OpenFile(const std::string& FilePath);
  // True when one of the first ScanLines + 1 lines holds ScanFor (without regard to case).
  // Raises no event and leaves no file open.
  bool ScanFile(const std::string& FilePath, const std::string& ScanFor, int32_t ScanLines);
  // The next line; false at the end of the file.
  bool GetLine(std::string& sLine);
  void CloseFile();

  // Where progress goes instead of the root object (a CAD reader's own line reader).
  void psSetProgressTarget(std::function<void(int16_t)> target) { progressTarget_ = std::move(target); }

 private:
  bool AtEnd() const;
  int ReadChar();  // the next byte, or EOF; counts it in the position
  void RaiseProgress();
  [[noreturn]] static void RaiseLineTooLong();

  int32_t getChars_ = 5000;
  int16_t fn_ = 0;
  int64_t fileLen_ = 0;
  bool noProgress_ = false;
  bool trimLines_ = false;
  int64_t position_ = 0;
  std::FILE* file_ = nullptr;
  bool overflowPending_ = false;  // the last chunk ended in a line beyond kMaxLineLength
  bool pendingCR_ = false;  // the last character read was a CR: an LF right after it is skipped
  std::vector<std::string> buffer_;
  size_t nextLine_ = 0;
  std::vector<char> chunk_;
  std::function<void(int16_t)> progressTarget_;
};

// Expands tabs: a tab pads with spaces to the next multiple of width above the current length;
// line feeds are dropped.
std::string pfExpandTabs(const std::string& line, int32_t width);

}  // namespace qdr
