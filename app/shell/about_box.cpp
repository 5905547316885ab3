/*
 * Fills the about box's texts and runs its life from load to unload, calling the main window
 * through hooks. On the splash load a timer is started, and its tick closes the box by the same
 * path as the OK button. Unload stops the timer and leads to Form_Unload, directly or through the
 * window's close, and a flag keeps the closing work to one run per load.
 */
#include "app/shell/about_box.h"

#include <exception>

#include "app/base/program_state.h"
#include "boardlib/views/about_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/web.h"

namespace qx {
namespace {

// A failing step of the load or unload is passed over.
void Try(const std::function<void()>& step) {
  if (!step) return;
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

VersionInfo ProgramVersionInfo() {
  VersionInfo v;
  v.major = kProgramVersionMajor;
  v.minor = kProgramVersionMinor;
  v.revision = kProgramVersionRevision;
  v.title = kProgramTitle;
  v.description = "Test and fixture development for printed-circuit boards";
  v.legalCopyright = "Copyright (C) Quorvex. All rights reserved.";
  return v;
}

std::string gfVersionText(const VersionInfo& version) {
  return "Version " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
         std::to_string(version.revision);
}

AboutBox::AboutBox() {
  // The callback holds this object's address, so the box must stay where it is while the timer can
  // tick.
  timer_.Tick = [this] { Timer1_Timer(); };
}

void AboutBox::Form_Load(const VersionInfo& version) {
  unloaded_ = false;
  lblVersion = gfVersionText(version);
  lblTitle = version.title;
  lblDescription = version.description;
  lblCopyright = version.legalCopyright;
  caption = version.title;
  Try(hooks_.loadMainWindow);
  ProgramState& program = Program();
  if (program.splashPending) timer_.SetEnabled(true);
  // Cleared on the first load, so later loads leave the timer off.
  program.splashPending = false;
  if (!program.gsWebAddress.empty()) {
    cmdWebCaption = program.gsWebCaption;
    cmdWebVisible = true;
  }
}

void AboutBox::Unload() {
  timer_.SetEnabled(false);
  // The window's close runs Form_Unload; without a window it runs here.
  if (hooks_.unload) {
    Try(hooks_.unload);
  } else {
    Form_Unload();
  }
}

void AboutBox::Form_Unload() {
  // Stopped here too, since the window may be closed without passing through Unload.
  timer_.SetEnabled(false);
  if (unloaded_) return;
  unloaded_ = true;
  Try(hooks_.showMainWindow);
  Try(hooks_.clearProjectTitle);
}

void AboutBox::cmdWeb_Click() {
  timer_.SetEnabled(false);
  const std::string& address = Program().gsWebAddress;
  // An empty or non-https address ends the click here, with the timer already stopped.
  if (!platform::IsHttpsUrl(address)) return;
  try {
    if (auto opener = platform::Opener()) opener->OpenUrl(address);
  } catch (const std::exception&) {
    // A failure to open the address is not reported.
  }
}

void AboutBox::StartSysInfo() {
  if (!qsb::gfStartSysInfoProgram())
    platform::MsgBox(kSysInfoUnavailable, platform::MsgBoxStyle::OK, kProgramTitle);
}

}  // namespace qx
