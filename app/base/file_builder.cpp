#include "app/base/file_builder.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

int16_t NextFileNumber() {
  static int16_t last = 0;
  last = static_cast<int16_t>(last % 511 + 1);
  return last;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

cFileBuilder::~cFileBuilder() { Close(); }

void cFileBuilder::Close() {
  if (in_.is_open()) in_.close();
  in_.clear();
}

int16_t cFileBuilder::OpenFile(const std::string& path) {
  Close();
  position_ = 0;
  length_ = 0;
  in_.open(path, std::ios::binary);
  if (!in_.is_open()) return 0;
  in_.seekg(0, std::ios::end);
  const std::streamoff size = in_.tellg();
  in_.seekg(0, std::ios::beg);
  if (size < 0 || !in_) {
    Close();
    return 0;
  }
  length_ = size;
  fileNumber_ = NextFileNumber();
  return fileNumber_;
}

bool cFileBuilder::GetLines(std::vector<std::string>& sLines) {
  sLines.assign(1, std::string());
  if (!in_.is_open() || position_ >= length_) return false;
  const int64_t want = std::min<int64_t>(std::max<int32_t>(GetChars, 1), length_ - position_);
  std::string block(static_cast<size_t>(want), '\0');
  in_.read(block.data(), want);
  const auto got = in_.gcount();
  block.resize(static_cast<size_t>(got));
  position_ += got;
  if (got < want) return Rebuild(std::move(block), sLines);
  // Complete the block's last line, character by character, up to its line end.
  if (position_ < length_) {
    if (block.empty() || (block.back() != '\n' && block.back() != '\r')) {
      int c;
      while ((c = in_.get()) != EOF) {
        ++position_;
        block += static_cast<char>(c);
        if (c == '\n' || c == '\r') break;
      }
      if (c == EOF) position_ = length_;
    }
    if (!block.empty() && block.back() == '\r' && in_.peek() == '\n') {
      in_.get();
      ++position_;
      block += '\n';
    }
  }
  // Split at LF, CR LF and lone CR; a line end at the block's end closes its last line.
  sLines.clear();
  size_t start = 0;
  while (start < block.size()) {
    const size_t end = block.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      sLines.emplace_back(block, start);  // the file's last line, without a line end
      break;
    }
    sLines.emplace_back(block, start, end - start);
    start = end + 1;
    if (block[end] == '\r' && start < block.size() && block[start] == '\n') ++start;
  }
  if (sLines.empty()) sLines.emplace_back();
  for (auto& entry : sLines) {
    if (trimLines_) entry = std::string(TrimBlanks(entry));
    if (entry.find('\t') != std::string::npos) entry = ExpandTabs(entry, 6);
  }
  return true;
}

// A block read that fails (the file shorter than when it was opened): the rest of the file, one
// character at a time, behind what was read, split at line feeds only and left uncleaned; the
// next call finds the end of the file.
bool cFileBuilder::Rebuild(std::string block, std::vector<std::string>& sLines) {
  in_.clear();
  int c;
  while ((c = in_.get()) != EOF) block += static_cast<char>(c);
  position_ = length_;
  sLines.clear();
  size_t start = 0;
  while (start < block.size()) {
    const size_t end = block.find('\n', start);
    if (end == std::string::npos) {
      sLines.emplace_back(block, start);
      break;
    }
    sLines.emplace_back(block, start, end - start);
    start = end + 1;
  }
  if (sLines.empty()) sLines.emplace_back();
  return true;
}

int16_t cFileBuilder::PercentDone() const {
  if (length_ < 1) return 0;
  if (position_ >= length_) return 100;
  return static_cast<int16_t>(
      platform::RoundHalfEven(static_cast<double>(position_) / static_cast<double>(length_) * 100.0));
}

bool cFileBuilder::ScanFile(const std::string& path, std::string_view scanFor, int32_t scanLines) {
  if (OpenFile(path) == 0) return false;
  bool found = false;
  int64_t count = 0;
  std::vector<std::string> lines;
  while (!found && GetLines(lines)) {
    bool stop = false;
    for (const auto& line : lines) {
      if (platform::FindNoCase(line, scanFor) != std::string_view::npos) {
        found = true;
        break;
      }
      if (++count > scanLines) {
        stop = true;
        break;
      }
    }
    if (stop) break;
  }
  Close();
  return found;
}

std::string cFileBuilder::ExpandTabs(std::string_view line, int32_t tabWidth) {
  std::string out;
  out.reserve(line.size() + 8);
  for (char c : line) {
    if (c == '\t') {
      if (tabWidth > 0)
        out.resize((out.size() / static_cast<size_t>(tabWidth) + 1) * static_cast<size_t>(tabWidth), ' ');
    } else if (c != '\n') {
      out += c;
    }
  }
  return out;
}

std::string cFileBuilder::PadToTabStop(std::string_view text, int32_t tabWidth) {
  std::string out(text);
  if (tabWidth < 1) return out;
  const size_t width = static_cast<size_t>(tabWidth);
  out.resize((text.size() / width + 1) * width, ' ');
  return out;
}

}  // namespace qx
