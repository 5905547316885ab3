#include "app/shell/update_check.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "platform/ui/web.h"

namespace qx {
namespace {

constexpr int64_t kMaxVersionFileBytes = 1 << 20;

void TellUpdate(const std::string& text) { platform::MsgBox(text, platform::MsgBoxStyle::OK, kProgramTitle); }

std::string TarnwickValue(const char* name) {
  std::string value;
  gfRegQueryString(std::string(kMachineRoot) + "\\Tarnwick", name, value);
  return value;
}

// A new empty file with a unique name in the temporary folder; "" when none could be made.
std::string UniqueTempFile() {
  std::error_code ec;
  const auto dir = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  std::string pattern = (dir / "quorvex-version-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return {};
  close(fd);
  return std::string(name.data());
}

bool NonEmptyFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec;
}

bool Newer(const ProgramVersion& file, const ProgramVersion& program) {
  if (file.major != program.major) return file.major > program.major;
  if (file.minor != program.minor) return file.minor > program.minor;
  return file.revision > program.revision;
}

}  // namespace

ProgramVersion CurrentProgramVersion() {
  return {kProgramVersionMajor, kProgramVersionMinor, kProgramVersionRevision};
}

std::string gfGetUpdateCheckURL() { return TarnwickValue("UpdateChkVerURL"); }

std::string gfGetInstallationFileURL() { return TarnwickValue("InstallationFileURL"); }

bool gfIsUpdateCheckConfigured() {
  const std::string url = gfGetUpdateCheckURL();
  return !url.empty() && url != "none";
}

bool gfDownloadFile(const std::string& url, const std::string& target) {
  platform::DoEvents();
  std::error_code ec;
  std::filesystem::remove(target, ec);
  bool ok = false;
  if (platform::IsHttpsUrl(url)) {  // any other scheme is refused before connecting
    std::string error;
    try {
      // The wait ends when the download takes longer than the general-purpose timer allows.
      platform::DownloadLimits limits;
      limits.stop = [] { return Program().window.gbDownloadTimedOut; };
      ok = platform::Downloader()->DownloadToFile(url, target, limits, error) &&
           NonEmptyFile(target);
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (ok) return true;
  std::filesystem::remove(target, ec);
  TellUpdate("Could not retrieve Version information!");
  return false;
}

bool gfReadVersionFile(const std::string& path, int32_t& major, int32_t& minor, int32_t& revision) {
  std::error_code ec;
  if (!NonEmptyFile(path) ||
      std::filesystem::file_size(path, ec) > static_cast<uintmax_t>(kMaxVersionFileBytes))
    return false;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  bool found = false;
  while (std::getline(in, line)) {
    std::string clean;
    for (char c : line)
      if (c != '\r') clean += c;
    if (!platform::ContainsNoCase(clean, "<Version>")) continue;
    const std::string value = gfXMLGetValue(clean, "Version");
    std::vector<std::string> parts(1);
    for (char c : value) {
      if (c == '.')
        parts.emplace_back();
      else
        parts.back() += c;
    }
    if (parts.size() != 3) continue;
    int32_t numbers[3];
    for (size_t i = 0; i < 3; ++i)
      if (!platform::TryParseInt32(parts[i], numbers[i])) return found;
    major = numbers[0];
    minor = numbers[1];
    revision = numbers[2];
    found = true;
  }
  return found;
}

bool gfCheckForUpdate(std::string& version, const ProgramVersion& program) {
  const std::string url = gfGetUpdateCheckURL();
  if (url.empty()) {
    TellUpdate("Could not find the Version file URL!");
    return false;
  }
  // The hourglass while the version file is fetched and read, the default pointer on every way out.
  struct WaitCursor {
    WaitCursor() { MainWindow().SetWaitCursor(true); }
    ~WaitCursor() { MainWindow().SetWaitCursor(false); }
  } waitCursor;
  const std::string temp = UniqueTempFile();
  if (temp.empty()) {
    TellUpdate("Could not retrieve Version information!");
    return false;
  }
  bool newer = false;
  if (gfDownloadFile(url, temp)) {
    ProgramVersion file;
    if (!gfReadVersionFile(temp, file.major, file.minor, file.revision)) {
      TellUpdate("Could not read the Version file!");
    } else if (Newer(file, program)) {
      version =
          std::to_string(file.major) + "." + std::to_string(file.minor) + "." + std::to_string(file.revision);
      newer = true;
    } else {
      TellUpdate("You have the most current version.");
    }
  }
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  return newer;
}

void gsOpenInstallationFile() {
  const std::string url = gfGetInstallationFileURL();
  if (url.empty()) {
    TellUpdate("Could not find the installation file URL!");
    return;
  }
  if (!platform::IsHttpsUrl(url)) {
    TellUpdate("The installation file URL is not an https address!");
    return;
  }
  platform::Opener()->OpenUrl(url);
}

}  // namespace qx
