#pragma once
// The loop of an element reader whose children each start on a line of their own: read the next
// line trimmed, stop at the element's end line, hand every other line to the reader, then let the
// user interface run and see whether the load was cancelled.
#include <string>
#include <string_view>

#include "platform/core/text_compare.h"

namespace platform {
class TextReader;
}

namespace qsb {

// How an element's end line is recognised.
enum class XmlEndMatch {
  kExactLine,    // the trimmed line is the end tag, case as written
  kContainsTag,  // the line holds the end tag anywhere, in any case
};

// Reads the next line into `line` without its leading and trailing blanks; `line` keeps its
// storage, so a line costs no allocation of its own. False, with `line` unchanged, at the end of
// the file.
bool ReadTrimmedLine(platform::TextReader& file, std::string& line);

// Lets the user interface run; true when the load has been asked to stop.
bool CancelRequestedAfterEvents();

// Raises the platform's "Input past end of file" error.
[[noreturn]] void RaiseInputPastEnd();

// Reads the lines of an element (its start line already read) into `line` until its end line and
// calls `onLine(line)` for every other line. `onLine` may read the lines of a nested block into
// `line` itself, and returns false to stop reading at once. True when the end line was read;
// false when `onLine` stopped or the load was cancelled after a line. A file that ends first
// raises "Input past end of file", with `line` still holding the last line read.
template <typename OnLine>
bool ReadXmlElementLines(platform::TextReader& file, std::string& line, std::string_view endTag,
                         XmlEndMatch match, OnLine&& onLine) {
  for (;;) {
    if (!ReadTrimmedLine(file, line)) RaiseInputPastEnd();
    const bool end =
        match == XmlEndMatch::kExactLine ? line == endTag : platform::ContainsNoCase(line, endTag);
    if (end) return true;
    if (!onLine(line)) return false;
    if (CancelRequestedAfterEvents()) return false;
  }
}

}  // namespace qsb
