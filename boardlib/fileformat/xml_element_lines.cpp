#include "boardlib/fileformat/xml_element_lines.h"

#include "boardlib/core/library_state.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

bool ReadTrimmedLine(platform::TextReader& file, std::string& line) {
  std::string_view read;  // in the reader's storage: the line is copied once, trimmed
  if (!file.ReadLineView(read)) return false;
  line.assign(platform::TrimBlanks(read));
  return true;
}

bool CancelRequestedAfterEvents() {
  platform::DoEvents();
  return State().cancelRequested;
}

void RaiseInputPastEnd() { platform::Raise(platform::err::kInputPastEndOfFile); }

}  // namespace qsb
