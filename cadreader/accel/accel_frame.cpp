// The per-import state of the ACCEL reader, its block loop over the shared line reader and the
// step discipline (a failing step is skipped and reading goes on).
#include <exception>
#include <string>

#include "cadreader/accel/accel_frame.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/error.h"

namespace qdr::accel {

ImportState& State() {
  static ImportState state;
  return state;
}

bool NextLine(std::string& line) {
  const auto& reader = ImportContext().gFileReader;
  return reader && reader->GetLine(line);
}

void BlockLoop(const Groups& opening, int16_t& level,
               const std::function<void(const std::string&, const Groups&)>& onLine,
               const std::function<bool(const std::string&)>& skipRaw) {
  if (!opening.Opens()) return;
  SectionLoop(level, onLine, skipRaw);
}

void SectionLoop(int16_t& level, const std::function<void(const std::string&, const Groups&)>& onLine,
                 const std::function<bool(const std::string&)>& skipRaw) {
  const int16_t entry = level;
  std::string line;
  Groups groups;
  while (NextLine(line)) {
    if (skipRaw && skipRaw(line)) continue;
    Split(line, groups, level);
    onLine(line, groups);
    if (level < entry) return;
  }
}

void Try(const std::function<void()>& step) {
  try {
    step();
  } catch (const platform::Error& e) {
    // The bracket overflow ends the import; everything else only skips this step.
    if (e.Number() == platform::err::kOverflow) throw;
  } catch (const std::exception&) {
  }
}

}  // namespace qdr::accel
