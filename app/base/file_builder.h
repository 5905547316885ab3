#pragma once
// Reads a text file in blocks of lines (about 5000 characters a block, the last line of a block
// completed), so that large files load quickly and callers can show progress. Lines end at LF,
// CR LF or a lone CR; optionally trimmed; tabs expanded to stops every 6 characters.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class cFileBuilder {
 public:
  cFileBuilder() = default;
  ~cFileBuilder();
  cFileBuilder(const cFileBuilder&) = delete;
  cFileBuilder& operator=(const cFileBuilder&) = delete;

  // Opens the file (closing the one held): its file number, 0 when it cannot be opened.
  int16_t OpenFile(const std::string& path);
  // The next block of lines; false at the end of the file, sLines then holding one empty text.
  bool GetLines(std::vector<std::string>& sLines);
  // The share of the file read, 0 to 100 (halves to even).
  int16_t PercentDone() const;
  // True when the text (without regard to case) occurs in one of the first scanLines + 1 lines;
  // the file is closed afterwards.
  bool ScanFile(const std::string& path, std::string_view scanFor, int32_t scanLines);

  bool TrimLines() const { return trimLines_; }
  void SetTrimLines(bool trim) { trimLines_ = trim; }

  static std::string ExpandTabs(std::string_view line, int32_t tabWidth);
  // Blanks up to the smallest multiple of the width above the text's length (6 grows to 12); a
  // width below 1 leaves the text as it is.
  static std::string PadToTabStop(std::string_view text, int32_t tabWidth);

  int32_t GetChars = 5000;

 private:
  void Close();
  bool Rebuild(std::string block, std::vector<std::string>& sLines);
  bool trimLines_ = false;
  int16_t fileNumber_ = 0;
  int64_t position_ = 0;
  int64_t length_ = 0;
  std::ifstream in_;
};

}  // namespace qx
