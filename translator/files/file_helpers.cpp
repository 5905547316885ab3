/*
 * Measures, edits and looks up files by path, and works out the progress bar's value. The engine
 * state's two line-end flags decide how a file is cut up: with either set it is read as lines,
 * with neither as blocks ending in "*" or "%". gsScanLineEnds sets those flags and
 * gfEstimateLineCount refreshes them for its own path, but gfSearchReplaceInFile only reads them,
 * so the same file has to be scanned before a search and replace. The path tests pass an error
 * code to the file system library, so a failed lookup reads as "not there".
 */
#include "translator/files/file_helpers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <dlfcn.h>
#endif

#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {

// Closes the handle on every return. Copying is off because two owners would close the same handle
// twice. `f` is null when the open failed, so callers test it before reading.
struct File {
  explicit File(const std::string& path) : f(std::fopen(path.c_str(), "rb")) {}
  ~File() {
    if (f) std::fclose(f);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  std::FILE* f;
};

// Peeks one character and puts it back, because feof turns true only after a read has already
// failed.
bool AtEnd(std::FILE* f) {
  int c = std::fgetc(f);
  if (c == EOF) return true;
  std::ungetc(c, f);
  return false;
}

}  // namespace

void gsDetectLineEnds(const std::string& path, bool& lfSeen, bool& crSeen) {
  File file(path);
  // A file that cannot be opened leaves both flags as the caller had them, which is why
  // gsScanLineEnds clears its own first.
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

// Changes the engine state's line-end flags to those of this path. The readers drop line ends
// while the file's length includes them, so the estimate leans high: 100 lines of 20 characters
// with CR LF make 2200 bytes, and 2200 / 20 gives 110.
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
    total += static_cast<int64_t>(blocks ? gfReadGerberBlock(file.f, count).size()
                                         : gfReadFileRecord(file.f, 128).size());
  }
  if (units == 0) return 0;
  // Units were read but all came back empty; the mean would be 0 and the division below
  // impossible.
  if (total == 0) return 1;
  const auto length = static_cast<double>(std::filesystem::file_size(path, ec));
  double estimate = platform::RoundHalfEven(length / (static_cast<double>(total) / units));
  // Capped before the cast, since converting a double beyond the int32_t range is undefined.
  return estimate > INT32_MAX ? INT32_MAX : static_cast<int32_t>(estimate);
}

// 3 of 8 is 37.5 and gives 38; 1 of 40 is 2.5, rounds to 2 and shows as 5. A total of 0 also ends
// at 5.
int32_t gfProgressPercent(int32_t done, int32_t total) {
  double percent = total == 0 ? 0 : platform::RoundHalfEven(static_cast<double>(done) / total * 100.0);
  if (percent > 100) return 100;
  if (percent > 4) return static_cast<int32_t>(percent);
  return 5;
}

// Assumes a bar that runs to 100, the control's default Maximum; the bar's own Maximum is not
// read.
void gsSetProgressPercent(WindowControl& bar, int32_t done, int32_t total) {
  bar.Value = gfProgressPercent(done, total);
}

// Actions 1 and 3 count occurrences, the others count units. The column range is tested against
// the first match in a unit: once that lies inside, actions 1 and 3 change the later matches too,
// wherever they stand. An endColumn of 0 sets no upper limit. In line mode, empty lines are passed
// over while reading, so they are neither counted nor written back.
int32_t gfSearchReplaceInFile(const std::string& path, const std::string& searchFor,
                              const std::string& replaceWith, int16_t action, int16_t startColumn,
                              int16_t endColumn) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  VentrixState& st = State();
  const bool blocks = !st.gSourceHasLF && !st.gSourceHasCR;
  int32_t count = 0;
  std::string text;
  try {
    // The whole text is in memory before the writer is made for the same path; a failed read
    // returns with the file untouched.
    text = platform::ReadWholeFile(path);
  } catch (const std::exception&) {
    return 0;
  }
  // The kept units go straight to the safe writer, which replaces the file only at the end.
  std::unique_ptr<platform::FileTextWriter> writer;
  if (!st.gTestRun) writer = std::make_unique<platform::FileTextWriter>(path);
  bool wroteAny = false;
  auto keep = [&](const std::string& u) {
    wroteAny = true;
    if (writer) writer->WriteLine(u);
  };
  size_t at = 0;
  std::string unit;
  for (;;) {
    // The next unit: a line (line ends before it skipped), or without line ends a block up to
    // and including "*" or "%" (CR and LF dropped).
    if (blocks) {
      unit.clear();
      // A last run without "*" or "%" still becomes a unit here, so its text is kept, unlike in
      // gfReadGerberBlock.
      while (at < text.size()) {
        const char c = text[at++];
        if (c == '\r' || c == '\n') continue;
        unit += c;
        if (c == '*' || c == '%' || unit.size() >= 32766) break;
      }
      if (unit.empty()) break;
    } else {
      while (at < text.size() && (text[at] == '\r' || text[at] == '\n')) ++at;
      if (at >= text.size()) break;
      size_t end = text.find_first_of("\r\n", at);
      if (end == std::string::npos) end = text.size();
      unit.assign(text, at, end - at);
      at = end;
    }
    size_t p = 0;  // 1-based position, 0 for none
    // Blank lines report position 1, so a startColumn above 1 keeps them.
    if (action == 5) {
      p = platform::TrimBlanks(unit).empty() ? 1 : 0;
    } else if (searchFor.empty()) {
      // An empty text stands at the start of every unit. Taking it out or putting the
      // replacement in its place would find it again without end, so actions 1 and 3 pass.
      p = action == 2 || action == 4 ? 1 : 0;
    } else {
      size_t found = platform::FindNoCase(unit, searchFor);
      p = found == std::string::npos ? 0 : found + 1;
    }
    if (p == 0 || action < 1 || action > 5 || static_cast<int32_t>(p) < startColumn ||
        (endColumn != 0 && static_cast<int32_t>(p) > endColumn)) {
      keep(unit);
      continue;
    }
    switch (action) {
      case 1:
        // Searches again from the start of the unit, so a match formed by a removal goes too:
        // taking "ab" out of "aabb" leaves "ab", then nothing, and counts 2. The unit shrinks each
        // time, so the loop ends.
        for (size_t f = p - 1; f != std::string::npos; f = platform::FindNoCase(unit, searchFor)) {
          unit.erase(f, searchFor.size());
          ++count;
        }
        keep(unit);
        break;
      case 3:
        // Continues behind the inserted text; otherwise replacing "A" with "AA" would find its own
        // result for ever.
        for (size_t f = p - 1; f != std::string::npos;
             f = platform::FindNoCase(unit, searchFor, f + replaceWith.size())) {
          unit.replace(f, searchFor.size(), replaceWith);
          ++count;
        }
        keep(unit);
        break;
      case 4:
        keep(replaceWith);
        ++count;
        break;
      default:  // 2 and 5: the line goes
        ++count;
        break;
    }
  }
  if (count > 0) st.gSourceChanged = true;
  if (writer) {
    // When every unit was deleted, the file is left with a single empty line.
    if (!wroteAny) writer->WriteLine("");
    writer->Commit();
  }
  return count;
}

std::string gfEngineFolder() {
  const std::string& set = State().engineFolder;
  if (!set.empty()) return set;
#if defined(__unix__) || defined(__APPLE__)
  // dladdr finds the loaded module that holds this very function. The name it reports may be
  // relative, so it is made absolute before its folder is taken.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&gfEngineFolder), &info) != 0 && info.dli_fname && *info.dli_fname) {
    std::error_code ec;
    const std::filesystem::path library = std::filesystem::absolute(info.dli_fname, ec);
    if (!ec) return library.parent_path().string();
  }
#endif
  return {};
}

bool gfFileExistsByDir(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// True for folders as well, unlike gfFileExistsByDir.
bool gfPathExistsByDir(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Cuts one part off the end at a time and stops at the first parent without the word, since a
// shorter path cannot hold it again. "C:\Jobs\Ventrix\Data\a.txt" with "ventrix" gives
// "C:\Jobs\Ventrix". The last part is cut before the first test, so a word found only in the file
// name gives "".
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

// Joins folder and name as they are, so the folder has to end with its separator. An empty ending
// matches nothing.
int32_t gfGetFilesInDirByEnding(const std::string& folder, std::vector<std::string>& list,
                                const std::string& ending) {
  std::vector<std::string> found;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    const std::string name = it->path().filename().string();
    // With ".tmp", "a.tmp" matches (1 + 4 = 5), but "a.tmp.tmp" does not: its first ".tmp" ends at
    // 5 of 9.
    const size_t at = platform::FindNoCase(name, ending);
    if (ending.empty() || at == std::string::npos || at + ending.size() != name.size()) continue;
    found.push_back(folder + name);
  }
  if (found.empty()) return 0;
  list = std::move(found);
  return static_cast<int32_t>(list.size());
}

}  // namespace ventrix
