#pragma once
// The import error and warning lists as the reader objects show them, and the log file of a
// CAD import. Entries are numbered from 0; an index at or above the count reads as "".
#include <cstdint>
#include <string>

namespace qsb {
class FileOptions;
}  // namespace qsb

namespace qdr {

int32_t pfErrorCount();
std::string pfErrorName(int32_t Index);
std::string pfErrorSection(int32_t Index);
std::string pfErrorLine(int32_t Index);
int32_t pfWarningsCount();
std::string pfWarningsName(int32_t Index);
std::string pfWarningsSection(int32_t Index);
std::string pfWarningsLine(int32_t Index);
// The last log written ("" when none was).
std::string pfErrorLogFile();

// Appends the compile errors of the file options to the error list (message as the line text).
void psCopyFileOptionsErrors(const qsb::FileOptions* options);
// The log line of one error entry.
std::string pfErrorLogLine(int32_t Index);
// Writes the error list beside the first input file (see pfGetLogPath) and names it as
// ErrorLogFile first. The earlier log at that path is removed; the new one appears only when it
// is complete, and a failure to write it is skipped.
void psWriteErrorLog(const std::string& inputPath);

}  // namespace qdr
