#pragma once
// Where the lines of a text report go, chosen per call by a print-where code: 0 the items of a
// list box, 1 an open text file, any other value the printer. A destination that is not given
// takes nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class TextWriter;
}

namespace qx {

struct ReportLineOutput {
  std::vector<std::string>* listBox = nullptr;  // the list box's items
  platform::TextWriter* file = nullptr;         // the open file (lines end with CR LF)
  platform::TextWriter* printer = nullptr;      // the printer's text lines
  // Set when a line could not be written (the failure goes on to the caller), so that a list
  // that traps its own failures can tell a lost line from a failing model call.
  mutable bool writeFailed = false;
  void WriteLine(int32_t printWhere, const std::string& line) const;
};

}  // namespace qx
