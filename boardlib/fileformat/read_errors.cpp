#include "boardlib/fileformat/read_errors.h"

#include "platform/core/error.h"

namespace qsb {

void gsRaiseReadError(const platform::Error& cause, std::string source, std::string description,
                      int64_t lineNumber, std::string_view line) {
  platform::Error error(cause.Number(), std::move(source), std::move(description));
  error.KeepLineOf(cause);
  error.SetLineIfUnknown(lineNumber, std::string(line));
  throw error;
}

}  // namespace qsb
