#include "boardlib/fileformat/xml_element_lines.h"

#include "boardlib/core/library_state.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

bool ReadTrimmedLine(platform::TextReader& file, std::string& line) {
  thread_local std::string raw;  // reused from line to line and call to call
  if (!file.ReadLine(raw)) return false;
  line.assign(platform::TrimBlanks(raw));
  return true;
}

bool CancelRequestedAfterEvents() {
  platform::DoEvents();
  return State().cancelRequested;
}

void RaiseInputPastEnd() { platform::Raise(platform::err::kInputPastEndOfFile); }

}  // namespace qsb
