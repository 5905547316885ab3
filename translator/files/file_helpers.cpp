#include "translator/files/file_helpers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {

struct File {
  explicit File(const std::string& path) : f(std::fopen(path.c_str(), "rb")) {}
  ~File() {
    if (f) std::fclose(f);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  std::FILE* f;
};

bool AtEnd(std::FILE* f) {
  int c = std::fgetc(f);
  if (c == EOF) return true;
  std::ungetc(c, f);
  return false;
}

// The next line of any length (line ends before it skipped); false at the end of the file.
bool ReadWholeLine(std::FILE* f, std::string& line) {
  line.clear();
  int c;
  while ((c = std::fgetc(f)) == '\r' || c == '\n') {
  }
  if (c == EOF) return false;
  while (c != EOF && c != '\r' && c != '\n') {
    line += static_cast<char>(c);
    c = std::fgetc(f);
  }
  return true;
}

}  // namespace

void gsDetectLineEnds(const std::string& path, bool& lfSeen, bool& crSeen) {
  File file(path);
  if (!file.f) return;
  lfSeen = crSeen = false;
  for (int i = 0; i < 1001; ++i) {
    int c = std::fgetc(file.f);
    if (c == EOF) break;
    if (c == '\n') lfSeen = true;
    if (c == '\r') crSeen = true;
  }
}

void gsScanLineEnds(const std::string& path) {
  VentrixState& st = State();
  st.gSourceHasLF = st.gSourceHasCR = false;
  gsDetectLineEnds(path, st.gSourceHasLF, st.gSourceHasCR);
}

int32_t gfEstimateLineCount(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  gsScanLineEnds(path);
  const bool blocks = !State().gSourceHasLF && !State().gSourceHasCR;
  File file(path);
  if (!file.f) return 0;
  int64_t total = 0;
  int32_t units = 0;
  for (; units < 29 && !AtEnd(file.f); ++units) {
    int32_t count = 0;
    total += static_cast<int64_t>(blocks ? gfReadGerberBlock(file.f, count).size() : gfReadFileRecord(file.f, 128).size());
  }
  if (units == 0) return 0;
  if (total == 0) return 1;
  const auto length = static_cast<double>(std::filesystem::file_size(path, ec));
  double estimate = platform::RoundHalfEven(length / (static_cast<double>(total) / units));
  return estimate > INT32_MAX ? INT32_MAX : static_cast<int32_t>(estimate);
}

int32_t gfProgressPercent(int32_t done, int32_t total) {
  double percent = total == 0 ? 0 : platform::RoundHalfEven(static_cast<double>(done) / total * 100.0);
  if (percent > 100) return 100;
  if (percent > 4) return static_cast<int32_t>(percent);
  return 5;
}

void gsSetProgressPercent(WindowControl& bar, int32_t done, int32_t total) { bar.Value = gfProgressPercent(done, total); }

int32_t gfSearchReplaceInFile(const std::string& path, const std::string& searchFor, const std::string& replaceWith,
                              int16_t action, int16_t startColumn, int16_t endColumn) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  VentrixState& st = State();
  const bool blocks = !st.gSourceHasLF && !st.gSourceHasCR;
  std::vector<std::string> out;
  int32_t count = 0;
  {
    File file(path);
    if (!file.f) return 0;
    std::string unit;
    for (;;) {
      if (blocks) {
        int32_t n = 0;
        unit = gfReadGerberBlock(file.f, n);
        if (unit.empty()) break;
      } else if (!ReadWholeLine(file.f, unit)) {
        break;
      }
      size_t p = 0;  // 1-based position, 0 for none
      if (action == 5) {
        p = platform::TrimBlanks(unit).empty() ? 1 : 0;
      } else if (!searchFor.empty()) {
        size_t at = platform::FindNoCase(unit, searchFor);
        p = at == std::string::npos ? 0 : at + 1;
      }
      if (p == 0 || action < 1 || action > 5 || static_cast<int32_t>(p) < startColumn ||
          (endColumn != 0 && static_cast<int32_t>(p) > endColumn)) {
        out.push_back(std::move(unit));
        continue;
      }
      switch (action) {
        case 1:
          for (size_t at = p - 1; at != std::string::npos; at = platform::FindNoCase(unit, searchFor)) {
            unit.erase(at, searchFor.size());
            ++count;
          }
          out.push_back(std::move(unit));
          break;
        case 3:
          for (size_t at = p - 1; at != std::string::npos;
               at = platform::FindNoCase(unit, searchFor, at + replaceWith.size())) {
            unit.replace(at, searchFor.size(), replaceWith);
            ++count;
          }
          out.push_back(std::move(unit));
          break;
        case 4:
          out.push_back(replaceWith);
          ++count;
          break;
        default:  // 2 and 5: the line goes
          ++count;
          break;
      }
    }
  }
  if (count > 0) st.gSourceChanged = true;
  if (!st.gTestRun) {
    platform::FileTextWriter writer(path);
    if (out.empty()) writer.WriteLine("");
    for (const std::string& line : out) writer.WriteLine(line);
    writer.Commit();
  }
  return count;
}

bool gfFileExistsByDir(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool gfPathExistsByDir(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::string gfFindTopFolderContaining(const std::string& path, const std::string& word) {
  std::string found;
  std::string folder = path;
  for (;;) {
    size_t cut = folder.find_last_of("\\/");
    if (cut == std::string::npos) break;
    folder.erase(cut);
    if (!platform::ContainsNoCase(folder, word)) break;
    found = folder;
  }
  return found;
}

int32_t gfGetFilesInDirByEnding(const std::string& folder, std::vector<std::string>& list, const std::string& ending) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    std::string name = it->path().filename().string();
    size_t at = platform::FindNoCase(name, ending);
    if (ending.empty() || at == std::string::npos || at + ending.size() != name.size()) continue;
    names.push_back(std::move(name));
  }
  if (names.empty()) return 0;
  std::sort(names.begin(), names.end());
  list.clear();
  for (const std::string& name : names) list.push_back(folder + name);
  return static_cast<int32_t>(list.size());
}

}  // namespace ventrix
