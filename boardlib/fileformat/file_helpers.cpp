#include "boardlib/fileformat/file_helpers.h"

#include <fnmatch.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "boardlib/core/library_state.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace qsb {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void ShowOpenError(int32_t number) {
  platform::MsgBox(std::string("Error opening file: ") + platform::StandardErrorDescription(number));
}

int32_t ErrorNumberOf(const std::exception& e) {
  if (auto* pe = dynamic_cast<const platform::Error*>(&e)) return pe->Number();
  return platform::err::kPathFileAccess;
}

bool IsRegularFile(const std::string& nativePath) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(nativePath), ec);
}

// A pattern in the last part of the path: true when a file in its folder matches it.
bool PatternMatchesFile(const std::string& nativePath) {
  size_t slash = nativePath.rfind('/');
  std::string folder = slash == std::string::npos ? "." : nativePath.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
  if (pattern.empty()) return false;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder), ec);
  if (ec) return false;
  for (const fs::directory_entry& entry : it) {
    std::error_code ec2;
    if (!entry.is_regular_file(ec2)) continue;
    if (::fnmatch(pattern.c_str(), entry.path().filename().c_str(), 0) == 0) return true;
  }
  return false;
}

enum class Probe { kCannotOpen, kRead };

// Reads up to the first 1000 characters of a file and notes whether a CR and an LF are among them.
Probe ProbeFile(const std::string& path, bool& hasCR, bool& hasLF) {
  hasCR = false;
  hasLF = false;
  std::string native = NativePath(path);
  if (!IsRegularFile(native)) return Probe::kCannotOpen;
  std::FILE* f = std::fopen(native.c_str(), "rb");
  if (!f) return Probe::kCannotOpen;
  char buffer[1000];
  size_t n = std::fread(buffer, 1, sizeof buffer, f);
  std::fclose(f);
  for (size_t i = 0; i < n; ++i) {
    if (buffer[i] == '\r') hasCR = true;
    if (buffer[i] == '\n') hasLF = true;
  }
  return Probe::kRead;
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

bool gfFileExists(const std::string& path) {
  if (path.empty()) return false;
  std::string native = NativePath(path);
  if (native.find_first_of("*?") != std::string::npos) return PatternMatchesFile(native);
  return IsRegularFile(native);
}

bool gfOpenInputFile(const std::string& path, std::unique_ptr<platform::FileTextReader>& file) {
  file.reset();
  try {
    std::string native = NativePath(path);
    std::error_code ec;
    if (fs::is_directory(fs::path(native), ec)) platform::Raise(platform::err::kPathFileAccess);
    file = std::make_unique<platform::FileTextReader>(native);
    return true;
  } catch (const std::exception& e) {
    file.reset();
    ShowOpenError(ErrorNumberOf(e));
    return false;
  }
}

namespace {

// Opens a writer of either kind; a failure shows the open error and leaves `file` empty.
template <typename Writer>
bool OpenWriter(const std::string& path, std::unique_ptr<Writer>& file) {
  file.reset();
  try {
    file = std::make_unique<Writer>(NativePath(path));
    return true;
  } catch (const std::exception& e) {
    file.reset();
    ShowOpenError(ErrorNumberOf(e));
    return false;
  }
}

}  // namespace

bool gfOpenOutputFile(const std::string& path, std::unique_ptr<platform::FileTextWriter>& file) {
  return OpenWriter(path, file);
}

bool gfOpenLogFile(const std::string& path, std::unique_ptr<platform::LogTextWriter>& file) {
  return OpenWriter(path, file);
}

bool gfCanWriteFile(const std::string& path) {
  if (path.empty()) return false;
  std::string native = NativePath(path);
  std::error_code ec;
  if (fs::is_directory(fs::path(native), ec)) return false;
  if (fs::exists(fs::path(native), ec) && ::access(native.c_str(), W_OK) != 0) return false;
  try {
    // The writer makes its new file beside the target and removes it again without Commit().
    platform::FileTextWriter probe(native);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void gsWriteLog(std::string_view text) {
  LibraryState& s = State();
  if (!s.logEnabled || !s.logFile) return;
  try {
    s.logFile->WriteLine(text);
  } catch (const std::exception&) {
    // A log that cannot be written is not worth stopping for.
  }
}

void gsCloseLog() {
  LibraryState& s = State();
  if (auto* file = dynamic_cast<platform::LogTextWriter*>(s.logFile.get())) {
    try {
      file->Close();
    } catch (const std::exception&) {
      // A log that cannot be closed is not worth stopping for.
    }
  }
  s.logFile.reset();
  s.logEnabled = false;
}

std::string gfPathUpToLastDot(std::string_view path) {
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::string(path) + ".";
  return std::string(path.substr(0, dot + 1));
}

std::string gfPopLastPathPart(std::string& path) {
  if (path.size() >= 2) {
    for (size_t i = path.size() - 1; i-- > 0;) {
      if (IsSeparator(path[i])) {
        std::string part = path.substr(i + 1);
        path.resize(i + 1);
        return part;
      }
    }
  }
  path.clear();
  return {};
}

std::string gfFindMovedFile(const std::string& readingPath, const std::string& storedPath) {
  std::string folder = readingPath;
  gfPopLastPathPart(folder);
  while (!folder.empty()) {
    std::string rest = storedPath;
    std::string tail;
    for (;;) {
      std::string part = gfPopLastPathPart(rest);
      if (rest.empty()) break;  // the first part of the stored path (its drive) is never used
      tail = part + tail;
      std::string candidate = folder + tail;
      if (gfFileExists(candidate)) return NativePath(candidate);
    }
    gfPopLastPathPart(folder);
  }
  return {};
}

bool gfProbeLineEnds(const std::string& path, bool& hasCR, bool& hasLF) {
  if (ProbeFile(path, hasCR, hasLF) == Probe::kCannotOpen) {
    ShowOpenError(gfFileExists(path) ? platform::err::kPathFileAccess : platform::err::kFileNotFound);
    return false;
  }
  return hasCR && hasLF;
}

bool gfRepairLineEnds(const std::string& path, bool hasCR, bool hasLF, std::string& repaired) {
  std::string text;
  try {
    std::string native = NativePath(path);
    if (!IsRegularFile(native)) platform::Raise(platform::err::kFileNotFound);
    text = platform::ReadWholeFile(native);
  } catch (const std::exception& e) {
    ShowOpenError(ErrorNumberOf(e));
    return false;
  }
  // With both line-end characters present nothing is replaced.
  const bool replace = !hasLF || !hasCR;
  const char lone = !hasLF ? '\r' : '\n';
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  for (char c : text) {
    if (replace && c == lone)
      out += "\r\n";
    else
      out += c;
  }
  out += "\r\n";
  repaired = std::move(out);
  return true;
}

bool gfCheckFileLineEnds(const std::string& path, qviFileFormat kind) {
  switch (kind) {
    case qviFileFormat::qvFFQuorvexXML:
    case qviFileFormat::qvFFQuorvexXMLProduct:
    case qviFileFormat::qvFFQuorvexXMLCircuitBoard:
    case qviFileFormat::qvFFQuorvexXMLDevice:
    case qviFileFormat::qvFFQuorvexXMLCutout:
    case qviFileFormat::qvFFQuorvexXMLPackage: break;
    default: return true;  // GenCAM, GenCAD, IPC-D-356 and unknown kinds need no check
  }
  if (!gfFileExists(path)) {
    platform::MsgBox("File Not Found: " + path);
    return false;
  }
  // The readers take CR LF, CR and LF line ends as they stand: the file only has to be readable.
  bool hasCR = false, hasLF = false;
  if (ProbeFile(path, hasCR, hasLF) == Probe::kCannotOpen) {
    ShowOpenError(platform::err::kPathFileAccess);
    return false;
  }
  return true;
}

bool TryParseLocaleDouble(std::string_view text, double& out) {
  const char decimal = platform::Services().decimalSeparator;
  std::string t(text);
  if (decimal != '.') {
    if (t.find('.') != std::string::npos) return false;
    for (char& c : t)
      if (c == decimal) c = '.';
  } else if (t.find(',') != std::string::npos) {
    return false;
  }
  return platform::TryParseDouble(t, out);
}

static std::string ToLocaleDecimal(std::string text) {
  const char decimal = platform::Services().decimalSeparator;
  if (decimal != '.')
    for (char& c : text)
      if (c == '.') c = decimal;
  return text;
}

std::string FormatLocaleSingle(float value) { return ToLocaleDecimal(platform::FormatSingle(value)); }
std::string FormatLocaleDouble(double value) { return ToLocaleDecimal(platform::FormatDouble(value)); }

float gfStrToSngOrZero(std::string_view text) {
  double value = 0.0;
  if (!TryParseLocaleDouble(text, value)) return 0.0f;
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return 0.0f;
  return static_cast<float>(value);
}

void gsCheckLocaleDecimal() {
  LibraryState& s = State();
  s.localeDecimalSeparator = '.';
  constexpr float kTarget = 1000.01f;
  if (gfStrToSngOrZero("1000.01") == kTarget) {
    s.pointLocale = true;
    return;
  }
  if (gfStrToSngOrZero("1000,01") != kTarget) {
    s.pointLocale = true;
    return;
  }
  s.localeDecimalSeparator = ',';
  s.pointLocale = false;
}

}  // namespace qsb
