#pragma once
// The engine's text splitters and file readers.
#include <cstdint>
#include <cstdio>
#include <string>

namespace ventrix {

// Trims the text, returns it up to its first CR or LF (line breaks before it skipped); the text
// keeps the rest from that line break on, or is emptied when it has none.
std::string gfPopFirstLine(std::string& text);
// The text without its trailing CR and LF characters.
std::string gfTrimTrailingCrLf(const std::string& text);
// The text before the first separator (exact); the text keeps the rest from the separator on.
std::string gfPopTokenKeepSeparator(std::string& text, const std::string& separator);
// The text before the first separator; the text keeps what follows it.
std::string gfPopToken(std::string& text, const std::string& separator);
// The next field of a free-format line: blanks, tabs and commas separate; quotes (34, 146, 168)
// enclose; CR or LF ends the line.
std::string gfPopNextField(std::string& line);
// The file's title: its name without the folder and without everything from its first ".".
std::string gfFileTitle(const std::string& path);
// The text after the last "."; empty when there is none.
std::string gfGetExtension(const std::string& path);
// "(" X "," Y ")" helpers and the like live with the layer code.

// Readers over an open file. The readers return what they read before the end of the file.
// The next record: CR and LF before it skipped, up to the next CR or LF or `limit` characters
// (0: 32767).
std::string gfReadFileRecord(std::FILE* file, int32_t limit);
// The next non-empty line.
std::string gfReadFileLine(std::FILE* file);
// The next block up to and including "*" or "%", CR and LF skipped, as the layer parse reads it:
// empty after 32766 characters without either and for a last block without one.
std::string gfReadGerberBlock(std::FILE* file, int32_t& count);

}  // namespace ventrix
