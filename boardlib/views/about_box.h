#pragma once
// The control library's about box: title, version, description and legal notice of the
// library, the legal warning of the string table, OK and "System Info...". It is a form model
// (its controls with their design texts and places in twips); a host shows it through the
// presenter it installs, headless it closes at once.
#include <functional>
#include <string>
#include <string_view>

#include "boardlib/core/library_version.h"
#include "boardlib/views/res_form.h"

namespace qsb {

class frmAbout {
 public:
  static constexpr float kWidth = 7272, kHeight = 4524;
  static constexpr std::string_view kSysInfoUnavailable = "System Information Is Unavailable At This Time";

  frmAbout();  // the controls with their design texts

  // Relabels from the string table, then the version, title, description and legal notice;
  // each step is skipped when it fails.
  void Form_Load();
  // Closes the box.
  void cmdOK_Click() { loaded_ = false; }
  void cmdSysInfo_Click();

  bool Loaded() const { return loaded_; }
  ResForm& Form() { return form_; }
  const ResForm& Form() const { return form_; }
  const std::string& Caption() const { return form_.Caption; }
  // The caption of a control ("" when it has none).
  std::string CaptionOf(const std::string& control) const;

 private:
  ResForm form_;
  bool loaded_ = true;
};

// Shows the box modally and returns when the user closes it. The default presenter closes it at
// once; the desktop installs a dialog. An empty function restores the default.
using AboutBoxPresenter = std::function<void(frmAbout&)>;
void SetAboutBoxPresenter(AboutBoxPresenter presenter);
// Loads the box, shows it through the presenter and unloads it.
void gsShowAboutBox();

// Starts the system information program that the machine settings name: "PATH" of
// "SOFTWARE\Microsoft\Shared Tools\MSINFO", else "MSINFO32.EXE" in the folder "MSINFO" of
// "SOFTWARE\Microsoft\Shared Tools Location" names; false when neither is there or it does
// not start.
bool gfStartSysInfoProgram();
// The about box's "System Info..." button: the program above, or "System Information Is
// Unavailable At This Time".
void StartSysInfo();

// A machine value of the settings store (the key path is the root and key name joined by "\").
// False, with an empty text, when the store has no such value.
bool GetKeyValue(std::string_view keyRoot, std::string_view keyName, std::string_view valueName,
                 std::string& value);

}  // namespace qsb
