#pragma once
// The per-user settings store: string values by application, section and key, each read with a
// default; and machine-wide values by key path and name. Sections, keys and names are compared
// without regard to case.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using SettingPairs = std::vector<std::pair<std::string, std::string>>;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) = 0;
  virtual void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view value) = 0;
  // Removes a whole section; removing what is not there does nothing.
  virtual void DeleteSection(std::string_view app, std::string_view section) = 0;
  // Removes one key; removing what is not there does nothing.
  virtual void DeleteSetting(std::string_view app, std::string_view section, std::string_view key) = 0;
  // The keys of a section and their values in the order they were first saved; empty when the
  // section does not exist.
  virtual SettingPairs GetAllSettings(std::string_view app, std::string_view section) = 0;
  // Machine values, e.g. GetMachineValue("SOFTWARE\\QVS\\Quorvex", "UpdateChkVerURL", "").
  virtual std::string GetMachineValue(std::string_view keyPath, std::string_view name,
                                      std::string_view defaultValue = {}) = 0;
  virtual void SetMachineValue(std::string_view keyPath, std::string_view name, std::string_view value) = 0;
};

// The user's configuration folder for Quorvex: $QUORVEX_CONFIG_DIR when set, else
// $XDG_CONFIG_HOME/quorvex, else $HOME/.config/quorvex; empty when none of them is set.
std::string UserConfigFolder();

// Keeps the settings as 8-bit text files, one per application ("<app>.ini") with "[section]"
// and "key=value" lines written with CR LF, and the machine values in "machine.ini" (the key
// path is the section). Every call reads the file afresh and every change rewrites it safely,
// so several stores (and processes) see each other's changes. Line ends, "\" and other control
// characters in values are escaped ("\r", "\n", "\\", "\xHH"); so are "=" in keys and "]" in
// section names. Lines the store does not understand are kept as they stand.
// Application names with "/", "\", "..", control characters, a leading "." or the reserved
// name "machine" raise invalid-argument, as do empty sections and keys.
class FileSettingsStore final : public SettingsStore {
 public:
  // Follows UserConfigFolder() at every call (so the environment can relocate it).
  FileSettingsStore() = default;
  // Keeps the files in a fixed folder.
  explicit FileSettingsStore(std::string folder) : folder_(std::move(folder)) {}

  // The folder in use now (empty when none is known).
  std::string Folder() const;
  // The file that holds an application's settings.
  std::string ApplicationFile(std::string_view app) const;
  // Takes the settings of an application's earlier name into its file (values it holds already
  // are kept) and renames the earlier file to "<name>.ini.adopted", so that it is read once.
  // False when there is no earlier file. A failed write is raised and changes nothing.
  bool AdoptApplication(std::string_view earlier, std::string_view app);

  std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) override;
  void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                   std::string_view value) override;
  void DeleteSection(std::string_view app, std::string_view section) override;
  void DeleteSetting(std::string_view app, std::string_view section, std::string_view key) override;
  SettingPairs GetAllSettings(std::string_view app, std::string_view section) override;
  std::string GetMachineValue(std::string_view keyPath, std::string_view name,
                              std::string_view defaultValue = {}) override;
  void SetMachineValue(std::string_view keyPath, std::string_view name, std::string_view value) override;

 private:
  std::string MachineFile() const;
  std::string folder_;
};

// Escaping of the settings file: "\" "\r" "\n" and "\xHH" for other control characters and for
// any character of `extra`. Unescape takes back what Escape writes and keeps other "\" as is.
std::string EscapeSettingText(std::string_view text, std::string_view extra = {});
std::string UnescapeSettingText(std::string_view text);

}  // namespace platform
