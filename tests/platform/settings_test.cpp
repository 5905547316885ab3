/*
 * Checks a settings store that keeps one ini file for each application in a configuration folder,
 * with machine-wide values in machine.ini beside them. The folder is found through environment
 * variables, so the fixture points them at a temporary folder before each test and puts them back
 * afterwards. Tests write through one store and read back through the same one, through a new one
 * or from the file itself, which shows that values reach the disk. The last two change the
 * variables themselves, to check which one wins and what happens without any.
 */
#include "platform/ui/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <unistd.h>

#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "tests/common/temp_folder.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Points the configuration folder at a fresh temporary folder and puts the environment back.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // All three are saved before anything can fail: TearDown runs even when the assertion below
    // stops the set-up, and would otherwise unset variables that were never saved.
    Save("QUORVEX_CONFIG_DIR", savedDir_);
    Save("XDG_CONFIG_HOME", savedXdg_);
    Save("HOME", savedHome_);
    root_ = folder_.Path();
    ASSERT_FALSE(root_.empty());
    // Only the path is made here. The folder does not exist until a store saves into it or a test
    // creates it.
    dir_ = (root_ / "config").string();
    ::setenv("QUORVEX_CONFIG_DIR", dir_.c_str(), 1);
    ResetServices();
  }
  void TearDown() override {
    Restore("QUORVEX_CONFIG_DIR", savedDir_);
    Restore("XDG_CONFIG_HOME", savedXdg_);
    Restore("HOME", savedHome_);
    ResetServices();
  }
  static void Save(const char* name, std::optional<std::string>& slot) {
    const char* v = std::getenv(name);
    // The text is copied, because a later setenv may change what getenv pointed to. An unset
    // variable leaves the slot without a value, and Restore then unsets it instead of setting it
    // to an empty text.
    if (v) slot = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    if (slot)
      ::setenv(name, slot->c_str(), 1);
    else
      ::unsetenv(name);
  }

  quorvex::test::TempFolder folder_{"quorvex-settings"};
  fs::path root_;
  std::string dir_;
  std::optional<std::string> savedDir_, savedXdg_, savedHome_;
};

TEST_F(SettingsTest, ValuesSurviveIntoANewStoreAndMissingKeysGiveTheDefault) {
  {
    // The first store is gone before the second is made, so what is read below can come only from
    // the file.
    FileSettingsStore store;
    store.SaveSetting("Quorvex", "Settings", "LastProject", "/boards/a.qvx");
    store.SaveSetting("Quorvex", "Settings", "Units", "mm");
    store.SaveSetting("Quorvex", "Completion", "Units", "inch");
  }
  FileSettingsStore store;
  EXPECT_EQ(store.GetSetting("Quorvex", "Settings", "LastProject", "none"), "/boards/a.qvx");
  EXPECT_EQ(store.GetSetting("Quorvex", "Settings", "Units"), "mm");
  EXPECT_EQ(store.GetSetting("Quorvex", "Completion", "Units"), "inch");
  EXPECT_EQ(store.GetSetting("Quorvex", "Settings", "Missing", "dflt"), "dflt");
  EXPECT_EQ(store.GetSetting("Quorvex", "NoSection", "Units", "dflt"), "dflt");
  EXPECT_EQ(store.GetSetting("Ventrix", "Settings", "Units", "dflt"), "dflt");  // no file
  EXPECT_TRUE(fs::exists(fs::path(dir_) / "Quorvex.ini"));
}

TEST_F(SettingsTest, AnEarlierApplicationNameIsAdoptedOnceWithoutOverwriting) {
  FileSettingsStore store;
  EXPECT_FALSE(store.AdoptApplication("Tarnwick", "Quorvex"));  // nothing to adopt
  store.SaveSetting("Tarnwick", "Settings", "HSplitterTop", "4000");
  store.SaveSetting("Tarnwick", "Settings", "DefaultFixtureDir", "/old");
  store.SaveSetting("Tarnwick", "Completion", "Tester", "TKYA|");
  // This key is now in both files, and the adoption must keep the newer application's value.
  store.SaveSetting("Quorvex", "Settings", "DefaultFixtureDir", "/new");

  EXPECT_TRUE(store.AdoptApplication("Tarnwick", "Quorvex"));
  EXPECT_EQ(store.GetSetting("Quorvex", "Settings", "HSplitterTop"), "4000");
  EXPECT_EQ(store.GetSetting("Quorvex", "Settings", "DefaultFixtureDir"), "/new");
  EXPECT_EQ(store.GetSetting("Quorvex", "Completion", "Tester"), "TKYA|");
  // The earlier file is kept beside under a name that is not read again.
  EXPECT_FALSE(fs::exists(fs::path(dir_) / "Tarnwick.ini"));
  EXPECT_TRUE(fs::exists(fs::path(dir_) / "Tarnwick.ini.adopted"));
  store.SaveSetting("Quorvex", "Settings", "HSplitterTop", "5000");
  // With the old file renamed there is nothing left to adopt, so the 5000 saved since then is not
  // put back to 4000.
  EXPECT_FALSE(store.AdoptApplication("Tarnwick", "Quorvex"));
  EXPECT_EQ(store.GetSetting("Quorvex", "Settings", "HSplitterTop"), "5000");
  // One file under two spellings is no earlier name.
  EXPECT_FALSE(store.AdoptApplication("quorvex", "Quorvex"));
  EXPECT_EQ(store.GetSetting("Quorvex", "Settings", "HSplitterTop"), "5000");
}

TEST_F(SettingsTest, SectionsAndKeysIgnoreCaseAndKeepTheirFirstSpelling) {
  FileSettingsStore store;
  store.SaveSetting("QuorvexSB", "CompilerSettings", "PadLimit", "10");
  store.SaveSetting("QuorvexSB", "COMPILERSETTINGS", "padlimit", "20");
  EXPECT_EQ(store.GetSetting("QuorvexSB", "compilersettings", "PADLIMIT"), "20");
  // The second save changed the value but not the name, and it added no second pair.
  EXPECT_EQ(store.GetAllSettings("QuorvexSB", "CompilerSettings"), (SettingPairs{{"PadLimit", "20"}}));
  // Another spelling of the application name finds the same file.
  EXPECT_EQ(store.GetSetting("quorvexsb", "CompilerSettings", "PadLimit"), "20");
}

TEST_F(SettingsTest, GetAllSettingsInSaveOrderAndDeletes) {
  FileSettingsStore store;
  store.SaveSetting("Quorvex", "DefaultPrint", "Zeta", "1");
  store.SaveSetting("Quorvex", "DefaultPrint", "Alpha", "2");
  store.SaveSetting("Quorvex", "DefaultPrint", "Mid", "3");
  store.SaveSetting("Quorvex", "Other", "Keep", "4");
  EXPECT_EQ(store.GetAllSettings("Quorvex", "DefaultPrint"),
            (SettingPairs{{"Zeta", "1"}, {"Alpha", "2"}, {"Mid", "3"}}));
  store.DeleteSetting("Quorvex", "defaultprint", "ALPHA");
  EXPECT_EQ(store.GetAllSettings("Quorvex", "DefaultPrint"), (SettingPairs{{"Zeta", "1"}, {"Mid", "3"}}));
  // Deleting a key that does not exist is no error; an exception here would fail the test.
  store.DeleteSetting("Quorvex", "DefaultPrint", "NotThere");
  store.DeleteSection("Quorvex", "DefaultPrint");
  EXPECT_TRUE(store.GetAllSettings("Quorvex", "DefaultPrint").empty());
  EXPECT_EQ(store.GetSetting("Quorvex", "Other", "Keep"), "4");
}

TEST_F(SettingsTest, FileIsPlainTextWithCrLf) {
  FileSettingsStore store;
  store.SaveSetting("Ventrix", "Settings", "A", "1");
  store.SaveSetting("Ventrix", "Jobs", "B", "two words");
  // A blank line stands between sections, but none after the last one.
  EXPECT_EQ(ReadWholeFile(dir_ + "/Ventrix.ini"), "[Settings]\r\nA=1\r\n\r\n[Jobs]\r\nB=two words\r\n");
}

TEST_F(SettingsTest, AwkwardTextRoundTripsWithoutBreakingTheFile) {
  // Line breaks would split a pair over several lines, and outer spaces are easily trimmed on
  // reading. The texts with a backslash followed by a letter must come back as they are: read as
  // escapes, they would turn into a line break or a single character.
  const std::string values[] = {
      "line 1\r\nline 2", "a\nb\rc", "C:\\boards\\x.cad", "\\n stays", "k=v",  "[x]",
      "  padded  ",       "",        "tab\there",         "\x01\x7f",  "\\x41"};
  FileSettingsStore store;
  for (size_t i = 0; i < std::size(values); ++i)
    store.SaveSetting("Quorvex", "Odd", "Key" + std::to_string(i), values[i]);
  // These names hold the very signs that the file uses to tell names, values and sections apart.
  store.SaveSetting("Quorvex", "Odd", "a=b", "key with equals");
  store.SaveSetting("Quorvex", "Odd", "[c", "d]");
  store.SaveSetting("Quorvex", "Odd]Section", "k", "v");
  // Written last, so that a line broken by one of the values above would show up here as a missing
  // or an extra pair.
  store.SaveSetting("Quorvex", "After", "Last", "intact");

  FileSettingsStore fresh;
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(fresh.GetSetting("Quorvex", "Odd", "Key" + std::to_string(i), "?"), values[i]) << i;
  EXPECT_EQ(fresh.GetSetting("Quorvex", "Odd", "a=b"), "key with equals");
  EXPECT_EQ(fresh.GetSetting("Quorvex", "Odd", "[c"), "d]");
  EXPECT_EQ(fresh.GetSetting("Quorvex", "Odd]Section", "k"), "v");
  EXPECT_EQ(fresh.GetSetting("Quorvex", "After", "Last"), "intact");
  EXPECT_EQ(fresh.GetAllSettings("Quorvex", "After").size(), 1u);
}

TEST_F(SettingsTest, LinesItDoesNotUnderstandAreKept) {
  fs::create_directories(dir_);
  // The text has no blank line before the section. The first save puts one in, and the second must
  // find it there and not add another.
  WriteWholeFile(dir_ + "/Quorvex.ini", "; written by hand\r\n[Settings]\r\nnot a pair\r\nA=1\r\n");
  FileSettingsStore store;
  store.SaveSetting("Quorvex", "Settings", "B", "2");
  store.SaveSetting("Quorvex", "Settings", "B", "3");  // rewriting twice adds no blank lines
  EXPECT_EQ(ReadWholeFile(dir_ + "/Quorvex.ini"),
            "; written by hand\r\n\r\n[Settings]\r\nnot a pair\r\nA=1\r\nB=3\r\n");
}

TEST_F(SettingsTest, BadApplicationNamesAreRefused) {
  FileSettingsStore store;
  // Some of these names would lead out of the folder, and two would meet the file of the machine
  // values, in any case of letters.
  for (const char* app :
       {"", "../evil", "a/b", "a\\b", "..", ".hidden", "x..y", "machine", "MACHINE", "a\nb"}) {
    try {
      store.SaveSetting(app, "S", "K", "v");
      // Reached only if the save did not throw. It records the failure and lets the loop go on to
      // the next name.
      ADD_FAILURE() << "accepted \"" << app << "\"";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::kInvalidArgument) << app;
    }
    EXPECT_THROW(store.GetSetting(app, "S", "K"), Error) << app;
  }
  EXPECT_THROW(store.SaveSetting("Quorvex", "", "K", "v"), Error);
  EXPECT_THROW(store.SaveSetting("Quorvex", "S", "", "v"), Error);
  // The configuration folder lies directly below the root, so "../evil" would have ended up here.
  EXPECT_FALSE(fs::exists(root_ / "evil.ini"));
  EXPECT_FALSE(fs::exists(fs::path(dir_) / "machine.ini"));
}

TEST_F(SettingsTest, MachineValuesLiveBesideTheUserFiles) {
  FileSettingsStore store;
  const char* key = "SOFTWARE\\QVS\\Quorvex";
  store.SetMachineValue(key, "UpdateChkVerURL", "http://example.invalid/ver.txt");
  // The same name as the machine value, to show that the two kinds do not mix.
  store.SaveSetting("Quorvex", "Settings", "UpdateChkVerURL", "user value");
  // A new store and other letter case, so the value comes from the file and its key is matched
  // without regard to case.
  EXPECT_EQ(FileSettingsStore().GetMachineValue("software\\qvs\\quorvex", "updatechkverurl"),
            "http://example.invalid/ver.txt");
  EXPECT_EQ(store.GetMachineValue(key, "InstallationFileURL", "none"), "none");
  EXPECT_EQ(store.GetMachineValue("SOFTWARE\\Other", "UpdateChkVerURL", "none"), "none");
  EXPECT_TRUE(fs::exists(fs::path(dir_) / "machine.ini"));
}

TEST_F(SettingsTest, FolderFollowsTheEnvironment) {
  // The program's own variable is taken as the folder itself. The general ones are only a base:
  // "quorvex" is added to XDG_CONFIG_HOME, and ".config/quorvex" to HOME.
  EXPECT_EQ(UserConfigFolder(), dir_);
  ::unsetenv("QUORVEX_CONFIG_DIR");
  ::setenv("XDG_CONFIG_HOME", (root_ / "xdg").c_str(), 1);
  EXPECT_EQ(UserConfigFolder(), (root_ / "xdg" / "quorvex").string());
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  ::setenv("HOME", (root_ / "home").c_str(), 1);
  // A relative XDG_CONFIG_HOME is passed over, so HOME decides, although both are set.
  EXPECT_EQ(UserConfigFolder(), (root_ / "home" / ".config" / "quorvex").string());

  // The default store of the services follows the change at its next call.
  ::setenv("QUORVEX_CONFIG_DIR", (root_ / "second").c_str(), 1);
  Services().settings->SaveSetting("Quorvex", "Settings", "Where", "second");
  EXPECT_TRUE(fs::exists(root_ / "second" / "Quorvex.ini"));
  ::setenv("QUORVEX_CONFIG_DIR", dir_.c_str(), 1);
  // The value was saved in the second folder, so back in the first one the default must come. A
  // store that held on to values it had already read would answer "second".
  EXPECT_EQ(Services().settings->GetSetting("Quorvex", "Settings", "Where", "default"), "default");
}

TEST_F(SettingsTest, NoFolderKnownReadsDefaultsAndRefusesToWrite) {
  ::unsetenv("QUORVEX_CONFIG_DIR");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("HOME");
  FileSettingsStore store;
  // Reading needs no folder and falls back to the default, while saving throws, so that a value is
  // not lost without notice.
  EXPECT_EQ(store.GetSetting("Quorvex", "S", "K", "d"), "d");
  try {
    store.SaveSetting("Quorvex", "S", "K", "v");
    FAIL() << "saved without a folder";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::kPathNotFound);
  }
}

}  // namespace
