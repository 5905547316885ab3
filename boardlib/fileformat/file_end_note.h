#pragma once
// A reader that meets the end of the file before its element's end tag notes the tag and the
// file's last line for the file being read (its read context); the first note of a file holds
// (the innermost reader's). The project reader refuses a file so cut short; a product or board
// file read alone may end without a product's end tag.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qsb {

struct FileEndNote {
  std::string endTag;    // the end tag that never came, e.g. "</Product>"
  int64_t lastLine = 0;  // the file's last line
};

// Notes that the file being read ended before `endTag`.
void gsNoteFileEndedBefore(std::string_view endTag, int64_t lastLine);
// The note of the file being read, if any, and clears it.
std::optional<FileEndNote> gfTakeFileEndNote();

}  // namespace qsb
