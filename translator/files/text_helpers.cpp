/*
 * Cuts pieces off strings in memory and reads pieces from open files. The gfPop functions shorten
 * the caller's string as they return its front, so they can be called in a loop until the string
 * is empty. The file readers go on from the current position, and the bytes they consume are gone
 * for the next reader.
 */
#include "translator/files/text_helpers.h"

#include "boardlib/gerber/rs274x.h"
#include "platform/core/text_compare.h"

namespace ventrix {

// "AB\r\nCD" returns "AB" and leaves "\r\nCD"; the next call skips that break. Text made of line
// breaks alone returns "" and is emptied.
std::string gfPopFirstLine(std::string& text) {
  text = std::string(platform::TrimBlanks(text));
  size_t start = text.find_first_not_of("\r\n");
  if (start == std::string::npos) {
    text.clear();
    return {};
  }
  size_t end = text.find_first_of("\r\n", start);
  if (end == std::string::npos) {
    std::string line = text.substr(start);
    text.clear();
    return line;
  }
  std::string line = text.substr(start, end - start);
  text.erase(0, end);
  return line;
}

std::string gfTrimTrailingCrLf(const std::string& text) {
  size_t end = text.find_last_not_of("\r\n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// "X10Y20" with "Y" returns "X10" and leaves "Y20". The caller has to take the separator off
// itself: a second call with "Y" returns "" and moves nothing. A missing or empty separator hands
// over the whole text.
std::string gfPopTokenKeepSeparator(std::string& text, const std::string& separator) {
  size_t at = separator.empty() ? std::string::npos : text.find(separator);
  if (at == std::string::npos) {
    std::string all = std::move(text);
    text.clear();
    return all;
  }
  std::string token = text.substr(0, at);
  text.erase(0, at);
  return token;
}

// "A,,B" with "," gives "A", "" and "B", so an empty token does not mean the end; test what
// remains of the text instead.
std::string gfPopToken(std::string& text, const std::string& separator) {
  size_t at = separator.empty() ? std::string::npos : text.find(separator);
  if (at == std::string::npos) {
    std::string all = std::move(text);
    text.clear();
    return all;
  }
  std::string token = text.substr(0, at);
  text.erase(0, at + separator.size());
  return token;
}

namespace {
bool IsSeparator(unsigned char c) { return c == ' ' || c == '\t' || c == ','; }
// Takes an unsigned char because 146 and 168 would be negative in a signed char and never match.
bool IsQuote(unsigned char c) { return c == 34 || c == 146 || c == 168; }
bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }
}  // namespace

std::string gfPopNextField(std::string& line) {
  std::string field;
  size_t i = 0;
  while (i < line.size() && IsSeparator(static_cast<unsigned char>(line[i]))) ++i;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (IsLineEnd(c)) {
      // Whatever follows the line end is dropped too, so the caller passes one line at a time.
      line.clear();
      return field;
    }
    if (IsQuote(c)) {
      // Any of the three quote characters closes the field, whichever opened it. An empty pair
      // returns "" while the line may still hold fields.
      if (quoted) {
        line.erase(0, i + 1);
        return field;
      }
      quoted = true;
      continue;
    }
    if (IsSeparator(c)) {
      if (quoted) continue;
      if (!field.empty()) {
        line.erase(0, i + 1);
        return field;
      }
      continue;
    }
    field += static_cast<char>(c);
  }
  line.clear();
  return field;
}

// "jobs.old/board.top.gbr" gives "board": the folder goes first, so its dots do not count.
std::string gfFileTitle(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string gfGetExtension(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// An empty result means the end of the file, since leading line ends are skipped. A line longer
// than the limit continues in the next call.
std::string gfReadFileRecord(std::FILE* file, int32_t limit) {
  if (limit <= 0 || limit > 32767) limit = 32767;
  std::string out;
  int c;
  while ((c = std::fgetc(file)) != EOF && (c == '\r' || c == '\n')) {
  }
  while (c != EOF) {
    if (c == '\r' || c == '\n') break;
    out += static_cast<char>(c);
    if (static_cast<int32_t>(out.size()) >= limit) break;
    c = std::fgetc(file);
  }
  return out;
}

std::string gfReadFileLine(std::FILE* file) { return gfReadFileRecord(file, 32767); }

// An empty block does not mean the end of the file, so callers test for that separately, as
// gfEstimateLineCount does. `count` is the returned block's length.
std::string gfReadGerberBlock(std::FILE* file, int32_t& count) {
  // The characters that can make one block, handed to the layer parse's own block reader, so the
  // two read the same blocks: a run too long for a block and a last block cut off by the end of
  // the file come back empty.
  std::string text;
  size_t kept = 0;
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    text.push_back(static_cast<char>(c));
    if (c == '*' || c == '%') break;
    // Line ends do not count towards the limit, which bounds how much is read when no terminator
    // comes.
    if (c != '\r' && c != '\n' && ++kept >= qsb::rs274x::kMaxBlockLength) break;
  }
  qsb::rs274x::BlockReader reader(text);
  std::string block;
  reader.Next(block);
  count = static_cast<int32_t>(block.size());
  return block;
}

}  // namespace ventrix
