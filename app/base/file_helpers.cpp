#include "app/base/file_helpers.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/base/install_folder.h"
#include "app/base/program_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

std::string_view NamePart(std::string_view path) {
  const size_t at = LastSeparator(path);
  return at == std::string_view::npos ? path : path.substr(at + 1);
}

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

int ListFolder(const std::string& folder, std::vector<std::string>& names, bool folders,
               std::string_view ending) {
  std::error_code ec;
  fs::directory_iterator it(qsb::NativePath(folder), ec);
  if (ec) return 0;
  int added = 0;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    const bool isFolder = it->is_directory(typeError);
    if (typeError) continue;  // an entry that cannot be examined is left out
    if (isFolder != folders) continue;
    if (!folders && !it->is_regular_file(typeError)) continue;
    if (!EndsWith(name, ending)) continue;
    names.push_back(name);
    ++added;
  }
  return added;
}

}  // namespace

std::string gfGetDirFromPath(std::string_view path) {
  const size_t at = LastSeparator(path);
  return std::string(at == std::string_view::npos ? path : path.substr(0, at + 1));
}

std::string gfGetPathOnly(std::string_view path) { return gfGetDirFromPath(path); }

std::string gfGetDirNoBackslash(std::string_view path) {
  const size_t at = LastSeparator(path);
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

std::string gfGetTitleFromPath(std::string_view path) { return std::string(NamePart(path)); }

std::string gfRemoveExtension(std::string_view text) {
  const size_t dot = text.rfind('.');
  return std::string(dot == std::string_view::npos ? text : text.substr(0, dot));
}

std::string gfGetFileTitleNoExt(std::string_view path) {
  if (path.empty()) return {};
  return gfRemoveExtension(NamePart(path));
}

std::string gfPrepareLogFile(std::string_view path, std::string_view suffix) {
  const std::string dir = gfGetPathOnly(path);
  const std::string folder = dir == path ? std::string() : dir;
  std::string log = folder + gfGetFileTitleNoExt(path) + std::string(suffix);
  if (log == path) log = std::string(path) + std::string(suffix);
  std::error_code ec;
  if (fs::is_regular_file(log, ec)) fs::remove(log, ec);
  return log;
}

std::string gfGetFileTitleBeforeDot(std::string_view path) {
  const std::string_view name = NamePart(path);
  return std::string(name.substr(0, name.find('.')));
}

std::string gfAddDefaultExtension(std::string_view path, std::string_view extension) {
  const std::string_view name = NamePart(path);
  std::string result(path);
  if (extension.empty() || name.empty() || name.find('.') != std::string_view::npos) return result;
  return result + "." + std::string(extension);
}

bool gfFileExistsNotEmpty(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::path native = qsb::NativePath(path);
  if (!fs::is_regular_file(native, ec) || ec) return false;
  const auto size = fs::file_size(native, ec);
  return !ec && size > 0;
}

bool gfDirExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(qsb::NativePath(path), ec) && !ec;
}

bool gfCreateDir(const std::string& path) {
  std::error_code ec;
  bool made = !path.empty() && fs::create_directory(qsb::NativePath(path), ec) && !ec;
  if (made) return true;
  const std::string reason = ec ? ec.message() : path.empty() ? "Path not found" : "File already exists";
  platform::MsgBox("Unable to create directory " + path + "! " + reason, platform::MsgBoxStyle::OK,
                   kProgramTitle);
  return false;
}

int gfGetFilesInDir(const std::string& folder, std::vector<std::string>& names, std::string_view ending) {
  return ListFolder(folder, names, false, ending);
}

int gfGetSubDirs(const std::string& folder, std::vector<std::string>& names) {
  return ListFolder(folder, names, true, {});
}

std::string gfDialogFilter(std::string_view extensions, bool noAllFiles) {
  if (extensions.empty()) return "All(*.*)";
  std::string filter;
  size_t from = 0;
  for (;;) {
    const size_t bar = extensions.find('|', from);
    const std::string_view ext = extensions.substr(from, bar == std::string_view::npos ? bar : bar - from);
    if (!filter.empty()) filter += '|';
    filter.append("(*.").append(ext).append(")|*.").append(ext);
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  if (!noAllFiles) filter += "|All (*.*)|*.*|";
  return filter;
}

std::string gfShowFileDialog(CommonDialog& dialog, std::string_view title, std::string_view extensions,
                             std::string& fileTitle, std::string_view initialName,
                             const std::string& initialDir, bool save, bool noAllFiles,
                             bool /*unused*/, std::string* failure) {
  platform::FilePrompt prompt;
  prompt.title = std::string(title);
  prompt.askBeforeReplacing = false;
  prompt.mustExist = false;
  prompt.filter = gfDialogFilter(extensions, noAllFiles);
  prompt.fileName = std::string(initialName);
  prompt.initialDir = dialog.initialDir;
  if (!initialDir.empty() && gfDirExists(initialDir)) prompt.initialDir = initialDir;
  platform::FileAnswer answer;
  try {
    answer = save ? platform::Messages().SaveFile(prompt) : platform::Messages().OpenFile(prompt);
  } catch (const platform::Error& e) {
    if (failure) *failure = e.what();
    return {};
  }
  if (answer.cancelled || answer.fileName.empty()) return {};
  fileTitle = gfGetTitleFromPath(answer.fileName);
  const std::string folder = gfGetDirFromPath(answer.fileName);
  if (gfDirExists(folder)) dialog.initialDir = folder;
  return answer.fileName;
}

bool gfOpenFileForInput(const std::string& path, std::unique_ptr<platform::FileTextReader>& file) {
  return qsb::gfOpenInputFile(path, file);
}

int gfReadFileLines(const std::string& path, std::vector<std::string>& lines) {
  lines.assign(1001, std::string());
  size_t count = 0;
  try {
    std::error_code ec;
    const std::string native = qsb::NativePath(path);
    if (path.empty() || fs::is_directory(native, ec)) platform::Raise(platform::err::kFileNotFound);
    platform::FileTextReader file(native);
    std::string line;
    while (file.ReadLine(line)) {
      const std::string_view trimmed = platform::TrimBlanks(line);
      if (count < lines.size()) {
        lines[count].assign(trimmed);
      } else {
        lines.emplace_back(trimmed);
      }
      ++count;
    }
  } catch (const platform::Error& e) {
    // A read that fails part way keeps the lines stored so far and the list's length.
    return e.Number() != 0 ? e.Number() : platform::err::kFileNotFound;
  } catch (const std::exception&) {
    return platform::err::kFileNotFound;
  }
  if (count > 0) lines.resize(count);
  return 0;
}

bool gfFileContainsText(const std::string& path, std::string_view text, int lineLimit) {
  try {
    if (path.empty() || !fs::is_regular_file(qsb::NativePath(path))) return false;
    platform::FileTextReader file(qsb::NativePath(path));
    std::string line;
    int tested = 0;
    while (file.ReadLine(line)) {
      if (platform::ContainsNoCase(platform::TrimBlanks(line), text)) return true;
      ++tested;
      if (lineLimit > 0 && tested > lineLimit) return false;
    }
  } catch (const std::exception&) {
  }
  return false;
}

bool gfIsDrillDefsFile(const std::string& path) { return gfFileContainsText(path, "DrillDefs", 0); }

bool gfConfirmOverwrite(const std::string& path) {
  if (!gfFileExistsNotEmpty(path)) return true;
  using platform::MsgBoxStyle;
  return platform::MsgBox(path + " already exists! Do you want to replace it?",
                          MsgBoxStyle::YesNo | MsgBoxStyle::Question,
                          "Write File") == platform::MsgBoxResult::Yes;
}

std::string gfAskViewPortPicturePath(CommonDialog& dialog, const std::string& initialDir) {
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog, "Print ViewPort To File", "bmp", title, "", initialDir, true, false, false);
  return path.empty() || !gfConfirmOverwrite(path) ? std::string() : path;
}

std::string gfGetLogFilePath(std::string_view inputPath) {
  const std::string folder = gfGetDirFromPath(inputPath);
  const std::string_view name = NamePart(inputPath);
  const std::string prefix = LastSeparator(inputPath) == std::string_view::npos ? std::string() : folder;
  const std::string log = prefix + gfRemoveExtension(name) + ".log";
  // An old log goes, but never the input itself (an input named "x.log").
  if (gfFileExistsNotEmpty(log)) {
    std::error_code ec;
    const fs::path native = qsb::NativePath(log);
    if (!fs::equivalent(native, qsb::NativePath(std::string(inputPath)), ec)) fs::remove(native, ec);
  }
  return log;
}

std::string gfGetAcrobatReaderDir() {
  for (const char* folder : {"c:\\Program Files\\adobe\\Acrobat 5.0\\Reader",
                             "c:\\Program Files\\adobe\\Acrobat 4.0\\Reader"})
    if (gfDirExists(folder)) return folder;
  return {};
}

std::string gfOpenTempReportFile(std::unique_ptr<platform::FileTextWriter>& file) {
  file.reset();
  // No file to write: the same message as a file that cannot be opened, so no report ends unseen.
  const auto noFile = [] {
    platform::MsgBox(std::string("Error opening file: ") +
                     platform::StandardErrorDescription(platform::err::kPathFileAccess));
    return std::string();
  };
  // In the user's data folder under a unique name, as every temporary file of the program.
  const std::string data = gfGetUserDataFolder();
  if (data.empty()) return noFile();
  std::error_code ec;
  const fs::path folder = qsb::NativePath(data);
  fs::create_directories(folder, ec);
  if (ec) return noFile();
  std::string pattern = (folder / "QuorvexReport-XXXXXX.rpt").string();
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return noFile();
  close(fd);
  qsb::gfOpenOutputFile(pattern, file);
  return pattern;
}

void gsWaitForProcess(int64_t processId) {
  if (processId <= 0) return;
  const pid_t pid = static_cast<pid_t>(processId);
  int status = 0;
  // A process this program started: wait for it (and reap it).
  for (;;) {
    if (waitpid(pid, &status, 0) == pid) return;
    if (errno != EINTR) break;
  }
  if (errno != ECHILD) return;
  // Another's process: one that has ended or that this user has no right to reach gives no wait.
  if (kill(pid, 0) != 0) return;
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd >= 0) {
    pollfd ended{fd, POLLIN, 0};
    while (poll(&ended, 1, -1) < 0 && errno == EINTR) {
    }
    close(fd);
    return;
  }
  // No process handle on this system: look again until the process has gone.
  while (kill(pid, 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace qx
