/*
 * Resolves, records and clears the fixture kit of the current tester. A chosen kit is stored
 * twice: in the tester entry as a folder and a title, and in the settings as a full path. Reading
 * the default tries the settings path first and the tester entry second, so the two are written
 * and cleared together.
 */
#include "app/testers/kit_files.h"

#include <filesystem>
#include <system_error>

#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/testers/tester_list.h"

namespace qx {
namespace {

bool EndsWithKitSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// Null when the index is negative or past the end of the list, so callers must cope with having no
// tester.
TesterEntry* CurrentKitTester() {
  TesterTrackState& s = TesterTrack();
  if (s.gCurrentTester < 0 || static_cast<size_t>(s.gCurrentTester) >= s.gTesters.size()) return nullptr;
  return &s.gTesters[static_cast<size_t>(s.gCurrentTester)];
}

}  // namespace

std::string gfJoinKitPath(const std::string& folder, const std::string& file) {
  return EndsWithKitSeparator(folder) ? folder + file : folder + "/" + file;
}

std::string gfGetFixtureKitDir(const TesterEntry& tester) {
  if (gfDirExists(tester.FixtureDir)) return tester.FixtureDir;
  const std::string kits = gfWritablePath(gfGetInstallFolder() + "/FixtureKits");
  std::error_code ec;
  // An existing folder is no error here, so the code tests `ec` and not the return value, which is
  // false in that case.
  std::filesystem::create_directories(kits, ec);
  if (ec || tester.Company.empty()) return {};
  // The maker's name is one folder: separators and ".." would lead elsewhere.
  if (tester.Company.find_first_of("/\\") != std::string::npos || tester.Company == "." ||
      tester.Company == "..")
    return {};
  const std::string folder = kits + "/" + tester.Company;
  std::filesystem::create_directories(folder, ec);
  return ec ? std::string() : folder;
}

std::string gfSelectFixtureKitFile(CommonDialog& dialog, bool save) {
  TesterEntry* tester = CurrentKitTester();
  const std::string folder = tester ? gfGetFixtureKitDir(*tester) : std::string();
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog, "Select Fixture Kit", "thk", title, "", folder, save, false);
  // A cancelled dialog or a refused overwrite leaves before anything is stored, so the earlier
  // default survives.
  if (path.empty() || (save && !gfConfirmOverwrite(path))) return {};
  if (tester) {
    tester->DefaultFixture = title.empty() ? gfGetTitleFromPath(path) : title;
    tester->FixtureDir = gfGetDirNoBackslash(path);
  }
  // The setting is saved even without a current tester.
  SaveTarnwickSetting("DefaultFixtureFile", path);
  return path;
}

std::string gfGetDefaultKitFile() {
  const std::string setting = GetTarnwickSetting("DefaultFixtureFile", "");
  if (gfFileExistsNotEmpty(setting)) return setting;
  const TesterEntry* tester = CurrentKitTester();
  if (!tester || tester->FixtureDir.empty() || tester->DefaultFixture.empty()) return {};
  const std::string path = gfJoinKitPath(tester->FixtureDir, tester->DefaultFixture);
  return gfFileExistsNotEmpty(path) ? path : std::string();
}

void gsClearDefaultFixtureKit() {
  if (TesterEntry* tester = CurrentKitTester()) tester->DefaultFixture.clear();
  SaveTarnwickSetting("DefaultFixtureFile", "");
  TesterTrack().gProjectTrackChanged = true;
}

}  // namespace qx
