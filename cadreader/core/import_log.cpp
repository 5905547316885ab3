#include "cadreader/core/import_log.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/path_titles.h"
#include "platform/core/text_file.h"

namespace qdr {

namespace {
const DRLogEntry* ErrorAt(int32_t i) {
  const DRImportContext& c = ImportContext();
  return i >= 0 && i < c.glvErrorCount ? &c.gErrors[static_cast<size_t>(i)] : nullptr;
}
const DRLogEntry* WarningAt(int32_t i) {
  const DRImportContext& c = ImportContext();
  return i >= 0 && i < c.glvWarningCount ? &c.gWarnings[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

int32_t pfErrorCount() { return ImportContext().glvErrorCount; }
std::string pfErrorName(int32_t i) { return ErrorAt(i) ? ErrorAt(i)->Name : std::string(); }
std::string pfErrorSection(int32_t i) { return ErrorAt(i) ? ErrorAt(i)->Section : std::string(); }
std::string pfErrorLine(int32_t i) { return ErrorAt(i) ? ErrorAt(i)->Line : std::string(); }
int32_t pfWarningsCount() { return ImportContext().glvWarningCount; }
std::string pfWarningsName(int32_t i) { return WarningAt(i) ? WarningAt(i)->Name : std::string(); }
std::string pfWarningsSection(int32_t i) { return WarningAt(i) ? WarningAt(i)->Section : std::string(); }
std::string pfWarningsLine(int32_t i) { return WarningAt(i) ? WarningAt(i)->Line : std::string(); }
std::string pfErrorLogFile() { return ImportContext().errorLogFile; }

void psCopyFileOptionsErrors(const qsb::FileOptions* options) {
  if (!options) return;
  const int32_t count = options->ErrorCount(qsb::qviFileErrorClass::qvFECAll);
  for (int32_t i = 1; i <= count; ++i)
    if (options->ErrorClass(i) == qsb::qviFileErrorClass::qvFECCompile)
      gsDRLogErrorText("", "", options->Error(i));
}

std::string pfErrorLogLine(int32_t i) {
  const DRLogEntry* e = ErrorAt(i);
  if (!e) return {};
  std::string line = e->Name;
  if (!e->Section.empty()) line += "\tSection: " + e->Section;
  if (!line.empty())
    line += "\tLine: " + e->Line;
  else
    line = e->Line;
  return line;
}

void psWriteErrorLog(const std::string& inputPath) {
  const std::string logPath = pfGetLogPath(inputPath);
  // Named before it is written: a log that cannot be written must not leave the name of an
  // earlier import's log, whose entries the user would take for this one's.
  ImportContext().errorLogFile = logPath;
  // The earlier log goes first, so that a write that fails leaves none of its entries under
  // this import's name.
  const std::string native = qsb::NativePath(logPath);
  std::error_code ec;
  if (std::filesystem::is_regular_file(native, ec)) std::filesystem::remove(native, ec);
  try {
    platform::FileTextWriter file(native);
    const int32_t count = pfErrorCount();
    for (int32_t i = 0; i < count; ++i) file.WriteLine(pfErrorLogLine(i));
    file.Commit();
  } catch (const std::exception&) {
    // A log that cannot be written is skipped; the import goes on.
  }
}

}  // namespace qdr
