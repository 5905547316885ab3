#pragma once
// File operations shared by the model's readers and writers: existence and write tests, opening
// files with a uniform message, the diagnostic log, sibling and moved-file paths, the line-end
// check before a load, and the check of the user's locale decimal character.
//
// Paths may carry "\" (files written on Windows) or "/"; every helper here accepts both.
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/enums/files.h"

namespace platform {
class FileTextReader;
class FileTextWriter;
class LogTextWriter;
}  // namespace platform

namespace qsb {

// The path as this platform opens it: every "\" becomes "/".
std::string NativePath(std::string_view path);

// True when the path is not empty and names an existing file (a pattern with "*" or "?" counts
// when it matches a file). Never fails.
bool gfFileExists(const std::string& path);
// Opens the file for reading; on failure shows "Error opening file: " and the error text, leaves
// `file` empty and returns false.
bool gfOpenInputFile(const std::string& path, std::unique_ptr<platform::FileTextReader>& file);
// Opens the file for writing; the new text replaces the file when the caller commits the writer.
// On failure shows "Error opening file: " and the error text and returns false.
bool gfOpenOutputFile(const std::string& path, std::unique_ptr<platform::FileTextWriter>& file);
// True when the file could be written; nothing is written or created. No message.
bool gfCanWriteFile(const std::string& path);
// Opens the diagnostic log in place for output, replacing any earlier content; its lines are at
// the path as soon as they are written. On failure shows "Error opening file: " and the error text
// and returns false.
bool gfOpenLogFile(const std::string& path, std::unique_ptr<platform::LogTextWriter>& file);
// Writes one line to the diagnostic log when one is open; failures are ignored.
void gsWriteLog(std::string_view text);
// Closes the open diagnostic log, keeping what was written (a failure to close is ignored), and
// stops logging. The print control's log switch and the product's compile share it.
void gsCloseLog();

// The path up to and including its last "." ("C:\boards\b1.xml" gives "C:\boards\b1."); a path
// without "." gives the path followed by ".".
std::string gfPathUpToLastDot(std::string_view path);
// Returns the part after the last separator that is not the path's final character and cuts the
// path to end with that separator; without one the path becomes empty and the result is empty.
std::string gfPopLastPathPart(std::string& path);
// The first existing path made of a folder holding (or above) `readingPath` and a tail of
// `storedPath`: nearest folder first, shortest tail first. Empty when none exists.
std::string gfFindMovedFile(const std::string& readingPath, const std::string& storedPath);

// Reads the first 1000 characters and reports whether a CR and an LF are among them; true when
// both are. A file that cannot be opened gives false after the message of gfOpenInputFile.
bool gfProbeLineEnds(const std::string& path, bool& hasCR, bool& hasLF);
// Reads the file and gives its text with CR LF line ends (every CR becomes CR LF when the probe
// found no LF, every LF when it found no CR) and one CR LF at the end. The file itself is never
// changed. False (with the message of gfOpenInputFile) when the file cannot be read.
bool gfRepairLineEnds(const std::string& path, bool hasCR, bool hasLF, std::string& repaired);
// The check that the loads run before reading one of the system's own XML kinds: false with the
// message "File Not Found: " and the path when the file is missing. The readers take CR LF, CR and
// LF line ends, so the input file is never rewritten.
bool gfCheckFileLineEnds(const std::string& path, qviFileFormat kind);

// Sets the locale decimal separator and the point-locale flag from the user's locale.
void gsCheckLocaleDecimal();
// The text as a 32-bit float by the locale's rules; 0 when it does not convert.
float gfStrToSngOrZero(std::string_view text);

// The locale's text-to-number conversion (the whole text, surrounding blanks allowed, with the
// locale's decimal character); false, leaving `out` unchanged, when it is not a number.
bool TryParseLocaleDouble(std::string_view text, double& out);
// A number as the locale writes it: the general text with the locale's decimal character.
std::string FormatLocaleSingle(float value);
std::string FormatLocaleDouble(double value);

}  // namespace qsb
