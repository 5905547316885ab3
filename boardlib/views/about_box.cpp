/*
 * Builds the about box as a form model, fills it from the string table and the library's version
 * record, and hands it to the installed presenter. Showing runs in a fixed order of construct,
 * load, present and close, so the box ends up closed even when no presenter is set. The system
 * information button takes a separate path: it looks up a program in the machine settings and
 * starts it through the desktop. The presenter is the one piece of state kept between calls.
 */
#include "boardlib/views/about_box.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qsb {

namespace {

// Caption and tool tip are given a value even when it is empty, because relabelling passes over a
// property that has none.
ResFormControl Label(std::string name, std::string caption, std::string tag) {
  ResFormControl c;
  c.Name = std::move(name);
  c.TypeName = "Label";
  c.Caption = std::move(caption);
  c.ToolTipText = "";
  c.Tag = std::move(tag);
  return c;
}

ResFormControl Button(std::string name, std::string caption, std::string tag) {
  ResFormControl c = Label(std::move(name), std::move(caption), std::move(tag));
  c.TypeName = "CommandButton";
  return c;
}

ResFormControl Decoration(std::string name, std::string type) {
  ResFormControl c;
  c.Name = std::move(name);
  c.TypeName = std::move(type);
  c.Tag = "";  // images and lines have a tag, but no caption or tool tip
  return c;
}

// Built on first use, so a presenter can be installed even while other static objects are still
// being constructed.
AboutBoxPresenter& Presenter() {
  static AboutBoxPresenter presenter;
  return presenter;
}

}  // namespace

frmAbout::frmAbout() {
  form_.Caption = "About";
  form_.Tag = "1067";
  // The tag of a label or button is the string table number of its caption; when the table has no
  // such entry, the design caption given here stays.
  form_.Controls = {
      Decoration("Image1", "Image"),          Label("lblTitle", "Application Title", "1072"),
      Label("lblVersion", "Version", "1071"), Label("lblDescription", "App Description", "1073"),
      Decoration("Line1(1)", "Line"),         Label("lblLegalNotice", "Label1", ""),
      Decoration("Line1(0)", "Line"),         Label("lblDisclaimer", "Warning: ...", "1067"),
      Button("cmdOK", "OK", "1069"),          Button("cmdSysInfo", "&System Info...", "1068"),
  };
  const float places[][4] = {{120, 120, 1884, 1728},  {2520, 120, 4572, 468},  {2520, 600, 4572, 228},
                             {2520, 840, 4572, 516},  {240, 2520, 7080, 2520}, {240, 2640, 6852, 252},
                             {240, 3000, 7080, 3000}, {252, 3120, 5520, 1308}, {5880, 3480, 1260, 345},
                             {5880, 3960, 1245, 345}};
  // Row i places control i, so a control added to the list above needs its own row at the same
  // position.
  for (size_t i = 0; i < form_.Controls.size(); ++i) {
    auto& c = form_.Controls[i];
    c.Left = places[i][0];
    c.Top = places[i][1];
    c.Width = places[i][2];
    c.Height = places[i][3];
  }
}

std::string frmAbout::CaptionOf(const std::string& control) const {
  const ResFormControl* c = form_.Control(control);
  return c && c->Caption ? *c->Caption : std::string();
}

void frmAbout::Form_Load() {
  gsLoadResStrings(form_);
  // Runs after the relabelling so that the version data replaces what the table gave the same
  // labels; numbers 2, 1 and 3 show as "Version 2.1.3".
  const LibraryVersionInfo& v = LibraryVersion();
  if (auto* c = form_.Control("lblVersion"))
    c->Caption = "Version " + platform::FormatInt(v.Major) + "." + platform::FormatInt(v.Minor) + "." +
                 platform::FormatInt(v.Revision);
  if (auto* c = form_.Control("lblTitle")) c->Caption = v.Title;
  if (auto* c = form_.Control("lblDescription")) c->Caption = v.FileDescription;
  if (auto* c = form_.Control("lblLegalNotice")) c->Caption = v.LegalCopyright;
  form_.Caption = v.Title;
}

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void SetAboutBoxPresenter(AboutBoxPresenter presenter) { Presenter() = std::move(presenter); }

void gsShowAboutBox() {
  frmAbout box;
  box.Form_Load();
  // The box is a local object, so the presenter must be finished with it when it returns.
  if (Presenter()) Presenter()(box);
  box.cmdOK_Click();
}

bool gfStartSysInfoProgram() {
  try {
    std::string path;
    // Once PATH is found it decides the result: if that program does not start, the folder entry
    // below is not tried.
    if (GetKeyValue("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path))
      return platform::CurrentDesktop().StartProgram(path);
    if (!GetKeyValue("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", path))
      return false;
    path += "\\MSINFO32.EXE";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return platform::CurrentDesktop().StartProgram(path);
  } catch (const std::exception&) {
    return false;
  }
}

void StartSysInfo() {
  if (!gfStartSysInfoProgram()) platform::MsgBox(frmAbout::kSysInfoUnavailable, platform::MsgBoxStyle::OK);
}

bool GetKeyValue(std::string_view keyRoot, std::string_view keyName, std::string_view valueName,
                 std::string& value) {
  value.clear();
  auto& store = platform::Services().settings;
  if (!store) return false;
  std::string path(keyRoot);
  if (!path.empty() && !keyName.empty()) path += '\\';
  path += keyName;
  // The store answers the default for a missing value: a text no value can hold tells them apart.
  static constexpr std::string_view kMissing{"\x01\x02missing", 9};
  std::string read;
  try {
    read = store->GetMachineValue(path, valueName, kMissing);
  } catch (...) {
    return false;
  }
  // The length is tested before the closing NUL is dropped, so 1024 characters plus a NUL count as
  // missing.
  if (read == kMissing || read.size() > 1024) return false;
  if (!read.empty() && read.back() == '\0') read.pop_back();
  value = read;
  return true;
}

}  // namespace qsb
