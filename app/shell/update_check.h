#pragma once
// The update check on the user's request: the version file is downloaded (https only, with a
// time-out and a size limit, to a unique temporary file that is removed afterwards), the version
// it names compared with the program's, and the installation address opened in the browser when
// it is an https address. Nothing downloaded is ever run.
#include <cstdint>
#include <string>

namespace qx {

struct ProgramVersion {
  int32_t major = 0, minor = 0, revision = 0;
};
ProgramVersion CurrentProgramVersion();

// The machine values "UpdateChkVerURL" and "InstallationFileURL" of the root's "\Tarnwick" key;
// empty when missing.
std::string gfGetUpdateCheckURL();
std::string gfGetInstallationFileURL();
// True when the version-file address is neither empty nor "none".
bool gfIsUpdateCheckConfigured();
// True when the version file names a version newer than the program's; version is then set to
// its three numbers joined by ".". Every other outcome is told in a message.
bool gfCheckForUpdate(std::string& version, const ProgramVersion& program = CurrentProgramVersion());
// Downloads the https address to the target path through the platform's downloader; true when the
// target then exists and is not empty. Else "Could not retrieve Version information!" and false.
bool gfDownloadFile(const std::string& url, const std::string& target);
// The last line holding "<Version>" with three whole numbers separated by "."; false when none
// (a part that is no number ends the reading). Files above 1 MB are not read.
bool gfReadVersionFile(const std::string& path, int32_t& major, int32_t& minor, int32_t& revision);
// Opens the installation address in the user's browser, only when it is an https address.
void gsOpenInstallationFile();

}  // namespace qx
