/*
 * Keeps the window's controls as named records that exist without a window on screen. The
 * constructor adds the starting set, and other code reaches the records by name: the index
 * operator makes a missing control, while Find only looks. Members of a control array are separate
 * records with the index in the name, such as "cmdRunJob(2)".
 */
#include "translator/editor/window_model.h"

namespace ventrix {

WindowModel::WindowModel() {
  auto add = [&](const char* name, ControlKind kind, bool visible = true) {
    WindowControl c;
    c.Name = name;
    c.Kind = kind;
    c.Visible = visible;
    // The new control is now the last one, which is why the loops below set its caption through
    // back() straight after the call.
    controls_.push_back(std::move(c));
  };
  for (const char* panel : {"picJob", "picPrompt", "picLoad", "picSearch", "picFileIncludesString",
                            "picPopUpMessage", "picFormat", "picGridmere", "picSelection", "picSaveToDB",
                            "picPrintReport", "picViewDatabase", "picStepRules", "picTitles"})
    add(panel, ControlKind::PictureBox);
  add("tvJob", ControlKind::TreeView);
  add("cmbJobs", ControlKind::ComboBox);
  add("chkShowAtRun", ControlKind::CheckBox);
  add("chkOKToSkip", ControlKind::CheckBox);
  add("sbStepStatus", ControlKind::StatusBar, false);
  add("pbStepProgress", ControlKind::ProgressBar, false);
  add("frameMarginNote", ControlKind::Frame, false);
  add("lblMarginNote", ControlKind::Label);
  add("lblNoStepView", ControlKind::Label);
  add("lstSourcePreview", ControlKind::ListBox);
  add("lstJobResults", ControlKind::ListBox, false);
  add("lstReadMe", ControlKind::ListBox, false);
  add("cmdBrowseForSource", ControlKind::Button);
  // The view options and the view menu's first three items share their captions; each control
  // takes its caption as it is added.
  const char* captions[] = {"Source File", "Log File", "Read Me File"};
  for (int i = 0; i < 3; ++i) {
    // The temporary string lives until the call returns, and add copies it into Name by then.
    add(("optViewFiles(" + std::to_string(i) + ")").c_str(), ControlKind::OptionButton);
    controls_.back().Caption = captions[i];
    controls_.back().Enabled = false;
  }
  for (int i = 0; i < 3; ++i) {
    add(("mnuViewSource(" + std::to_string(i) + ")").c_str(), ControlKind::MenuItem);
    controls_.back().Caption = captions[i];
  }
  // The position is the button's index: "cmdRunJob(0)" is Cancel and "cmdRunJob(3)" is Skip.
  const char* buttons[] = {"Cancel", "<< Previous", "Next >>", "Skip"};
  for (int i = 0; i < 4; ++i) {
    add(("cmdRunJob(" + std::to_string(i) + ")").c_str(), ControlKind::Button);
    controls_.back().Caption = buttons[i];
    controls_.back().Enabled = false;
  }
  add("pgbJob", ControlKind::ProgressBar, false);
  add("txtJobExample", ControlKind::TextBox);
  add("txtJobHeading", ControlKind::TextBox);
  add("lstJobExample", ControlKind::ListBox, false);
  add("dbgViewDatabase", ControlKind::Grid);
  add("datViewDatabase", ControlKind::Label);
  add("cmbViewDatabaseSource", ControlKind::ComboBox);
  add("lblViewDatabase", ControlKind::Label);
  add("cmdMaxViewDatabase", ControlKind::Button);
  (*this)["datViewDatabase"].Height = 360;
  (*this)["datViewDatabase"].Width = 2000;
  (*this)["cmbViewDatabaseSource"].Height = 315;
  (*this)["cmbViewDatabaseSource"].Width = 2500;
  (*this)["picViewDatabase"].Width = 7000;
  (*this)["picViewDatabase"].Height = 4000;
}

// Names match exactly, case included. A mistyped name raises no error but adds a control with
// default values, so use Find to test whether one exists.
WindowControl& WindowModel::operator[](const std::string& name) {
  for (WindowControl& c : controls_)
    if (c.Name == name) return c;
  WindowControl c;
  c.Name = name;
  controls_.push_back(std::move(c));
  return controls_.back();
}

// Returns null for an unknown name and leaves the list unchanged.
const WindowControl* WindowModel::Find(const std::string& name) const {
  for (const WindowControl& c : controls_)
    if (c.Name == name) return &c;
  return nullptr;
}

}  // namespace ventrix
