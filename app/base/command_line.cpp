#include "app/base/command_line.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/base/program_state.h"

namespace qx {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Removes every occurrence of word (any letter case); true when there was one.
bool RemoveWord(std::string& text, std::string_view word) {
  const std::string lw = Lower(word);
  bool found = false;
  for (size_t at = Lower(text).find(lw); at != std::string::npos; at = Lower(text).find(lw, at)) {
    text.erase(at, word.size());
    found = true;
  }
  return found;
}

}  // namespace

namespace {

// The command line without quotes, apostrophes and switches; the switches found are listed.
std::string PathPart(std::string_view commandLine, std::vector<std::string>* switches) {
  std::string text;
  for (char c : commandLine)
    if (c != '"' && c != '\'') text += c;
  if (Trim(text).empty()) return {};
  for (std::string_view sw : {std::string_view("NoSplash"), std::string_view("OpenMaximized")}) {
    if (RemoveWord(text, sw)) {
      text = Trim(text);
      if (switches) switches->emplace_back(sw);
    }
  }
  return Trim(text);
}

}  // namespace

std::vector<std::string> gsSplitCommandLine(std::string_view commandLine, int maxIndex) {
  auto& args = Program().arguments;
  args.assign(static_cast<size_t>(std::max(maxIndex, 0)) + 1, std::string());
  std::vector<std::string> switches;
  const std::string text = PathPart(commandLine, &switches);
  size_t next = 0;
  for (const std::string& sw : switches)
    if (next < args.size()) args[next++] = sw;
  if (gfFileExistsNotEmpty(text) && next < args.size()) args[next] = text;
  return args;
}

std::string gfCommandLineFileProblem(std::string_view commandLine) {
  const std::string path = PathPart(commandLine, nullptr);
  if (path.empty() || gfFileExistsNotEmpty(path)) return {};
  std::error_code ec;
  // A word that names no folder (a misspelt switch) is no file asked for: dropped unsaid.
  const bool namesAFile = path.find_first_of("/\\") != std::string::npos || std::filesystem::exists(path, ec);
  if (!namesAFile) return {};
  const char* why = !std::filesystem::exists(path, ec)            ? "the file does not exist."
                    : !std::filesystem::is_regular_file(path, ec) ? "it is not a file."
                                                                  : "the file is empty.";
  return "Could not open " + path + ": " + why;
}

std::string JoinCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace qx
