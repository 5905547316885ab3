#include "app/testers/completion_dialog.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_fixture.h"
#include "app/model/net_clicks.h"
#include "app/model/tester_setup.h"
#include "app/testers/project_track_file.h"
#include "app/testers/tester_selection.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
// The light red (red 255, green 128, blue 128) of the nets without probes.
constexpr int32_t kUnprobedNetsColor = 8421631;
}  // namespace
namespace {

// The folder of the track files the dialog opens and saves, made when missing (under the user's
// data folder: nothing is written into the install folder).
std::string TrackFilesFolder() {
  const std::string folder = gfWritablePath(gfGetInstallFolder() + "/Settings");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

// The number at the start of a field's text, "." or "," as the decimal point.
double FieldNumber(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return platform::LeadingNumber(text);
}

}  // namespace

TesterEntry* frmCompletion::Shown() {
  if (testerIndex_ < 0 || static_cast<size_t>(testerIndex_) >= working_.size()) return nullptr;
  return &working_[static_cast<size_t>(testerIndex_)];
}

bool frmCompletion::IncludePowerReturn() const {
  return testerIndex_ >= 0 && static_cast<size_t>(testerIndex_) < working_.size() &&
         working_[static_cast<size_t>(testerIndex_)].IncludePowerReturn;
}

void frmCompletion::SetCaptionFrom(const std::string& path) {
  caption_ = "Project Track - " + gfGetFileTitleBeforeDot(path);
}

void frmCompletion::Load() {
  filePath_ = GetTarnwickSetting("ProgressTrack", "");
  SetCaptionFrom(filePath_);
  changed_ = false;
  closed_ = false;
  colors_ = Program().flags.completionColors;
  const TesterTrackState& s = TesterTrack();
  working_ = s.gTesters;
  testerIndex_ = s.gCurrentTester;
  planIndex_ = s.gCurrentJob;
  InitArrays();
  changed_ = false;
}

void frmCompletion::InitArrays() {
  // A list opened from a file may be shorter: the indexes are brought back into it.
  if (!Shown()) testerIndex_ = 0;
  TesterEntry* t = Shown();
  if (!t || planIndex_ < 0 || static_cast<size_t>(planIndex_) >= t->Jobs.size()) planIndex_ = 0;
  colors_ = Program().flags.completionColors;
  LoadJobLists();
  testerCombo_.Clear();
  for (const TesterEntry& entry : working_) testerCombo_.AddItem(entry.TesterName);
  testerCombo_.SetListIndex(testerIndex_);
  FillJobCombo();
  ShowSettings();
}

void frmCompletion::FillJobCombo() {
  planCombo_.Clear();
  TesterEntry* t = Shown();
  if (!t) return;
  for (const JobEntry& job : t->Jobs) planCombo_.AddItem(job.JobName);
  planCombo_.SetListIndex(planIndex_);
  LoadJobLists();
}

void frmCompletion::LoadJobLists() {
  TesterEntry* t = Shown();
  if (!t || planIndex_ < 0 || static_cast<size_t>(planIndex_) >= t->Jobs.size()) return;
  const JobEntry& job = t->Jobs[static_cast<size_t>(planIndex_)];
  cbDef_ = job.CBDefList;
  testerList_ = job.TesterList;
  probes_ = job.ProbesList;
}

void frmCompletion::StoreJobLists() {
  TesterEntry* t = Shown();
  if (!t || planIndex_ < 0 || static_cast<size_t>(planIndex_) >= t->Jobs.size()) return;
  JobEntry& job = t->Jobs[static_cast<size_t>(planIndex_)];
  job.CBDefList = cbDef_;
  job.TesterList = testerList_;
  job.ProbesList = probes_;
}

void frmCompletion::ShowSettings() {
  const TesterEntry* t = Shown();
  if (!t) return;
  powerProbesText_[0] =
      platform::FormatSingle(static_cast<float>(std::round(t->ProbePermAmp * 100.0) / 100.0));
  powerProbesText_[1] = platform::FormatInt(t->AdditionalProbes);
  groundProbesText_ = platform::FormatInt(t->ProbesPerSignalNets);
}

bool frmCompletion::Criterion(Criteria list, int32_t index) const {
  if (index < 0) return false;
  const size_t i = static_cast<size_t>(index);
  switch (list) {
    case Criteria::Tester: return i < testerList_.size() && testerList_[i];
    case Criteria::CBDef: return i < cbDef_.size() && cbDef_[i];
    case Criteria::Probes: return i < probes_.size() && probes_[i];
  }
  return false;
}

void frmCompletion::ChooseTester(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= working_.size()) return;
  StoreJobLists();
  testerIndex_ = index;
  planIndex_ = 0;
  testerCombo_.SetListIndex(index);
  FillJobCombo();
  ShowSettings();
}

void frmCompletion::ChoosePlan(int32_t index) {
  TesterEntry* t = Shown();
  if (!t || index < 0 || static_cast<size_t>(index) >= t->Jobs.size()) return;
  StoreJobLists();
  planIndex_ = index;
  planCombo_.SetListIndex(index);
  LoadJobLists();
  ShowSettings();
}

void frmCompletion::SetCriterion(Criteria list, int32_t index, bool value) {
  // The boxes inside the topic frames are locked until "Edit Topics"; "Define Logic Families"
  // lies outside its frame.
  const bool outsideFrame = list == Criteria::Tester && index == 3;
  if ((!topicsEnabled_ && !outsideFrame) || index < 0) return;
  const size_t i = static_cast<size_t>(index);
  switch (list) {
    case Criteria::Tester:
      if (i >= testerList_.size()) return;
      testerList_[i] = value;
      break;
    case Criteria::CBDef:
      if (i >= cbDef_.size()) return;
      cbDef_[i] = value;
      break;
    case Criteria::Probes:
      if (i >= probes_.size()) return;
      probes_[i] = value;
      break;
  }
  changed_ = true;
}

void frmCompletion::SetIncludePowerReturn(bool value) {
  if (TesterEntry* t = Shown(); t && topicsEnabled_) t->IncludePowerReturn = value;
}

void frmCompletion::PowerProbesLostFocus(int32_t index, const std::string& text) {
  TesterEntry* t = Shown();
  if (!t || !topicsEnabled_) return;
  const double number = FieldNumber(text);
  if (number < 0) return;
  if (index == 0) {
    powerProbesText_[0] = text;
    t->ProbePermAmp = static_cast<float>(number);
  } else {
    int32_t whole = 0;
    if (platform::TryParseInt32(text, whole)) {
      t->AdditionalProbes = whole;
      powerProbesText_[1] = platform::FormatInt(whole);
    } else {
      platform::MsgBox("Invalid Number", platform::MsgBoxStyle::OK);
      powerProbesText_[1] = platform::FormatInt(t->AdditionalProbes);
    }
  }
  changed_ = true;
}

void frmCompletion::GroundProbesLostFocus(const std::string& text) {
  TesterEntry* t = Shown();
  if (!t || !topicsEnabled_) return;
  const double number = platform::RoundHalfEven(FieldNumber(text));
  if (number < 0 || number > 2147483647.0) return;
  t->ProbesPerSignalNets = static_cast<int32_t>(number);
  groundProbesText_ = platform::FormatInt(t->ProbesPerSignalNets);
  changed_ = true;
}

void frmCompletion::PickColor(int32_t index) {
  if (index < 0 || index > 2) return;
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(colors_[static_cast<size_t>(index)]);
  if (!answer.cancelled) colors_[static_cast<size_t>(index)] = answer.color;
}

void frmCompletion::Apply() {
  ProgramState& p = Program();
  TesterTrackState& s = TesterTrack();
  const std::array<int32_t, 3> remembered = p.flags.completionColors;
  p.flags.completionColors = colors_;
  s.gCBDefList = cbDef_;
  s.gProbesList = probes_;
  s.gTesterList = testerList_;
  if (testerIndex_ >= 0 && static_cast<size_t>(testerIndex_) < s.gTesters.size()) {
    const TesterEntry& t = s.gTesters[static_cast<size_t>(testerIndex_)];
    p.tables.currentTesterKey = t.TesterKey;
    s.gTesterName = t.TesterName;
    // A plan added in the dialog is not in the committed list yet: its working name is shown.
    if (static_cast<size_t>(planIndex_) < t.Jobs.size())
      s.gJobName = t.Jobs[static_cast<size_t>(planIndex_)].JobName;
    else if (const TesterEntry* w = Shown(); w && static_cast<size_t>(planIndex_) < w->Jobs.size())
      s.gJobName = w->Jobs[static_cast<size_t>(planIndex_)].JobName;
  }
  gsPublishTesterRules();
  MainWindowServices& w = MainWindow();
  if (w.NetsWithoutProbesHighlighted()) {
    if (p.myFixture) p.myFixture->HighlightNetsWithoutProbes(kUnprobedNetsColor);
    w.RedrawViewPorts();
  }
  w.ShowNetGroupRules(gfGetCurrentNet().get());
  if (p.myFixture) p.myFixture->UpdateProbeCounts();
  w.ListCBProbeCounts();
  if (p.session) {
    w.SetProjectTitle(p.session->ProjectPath());
    gsSetProductTesterKey(p.session->CurrentProduct().get(), p.tables.currentTesterKey);
  }
  gsUpdateProjectCompletion();
  p.flags.completionColors = remembered;
}

void frmCompletion::Commit() {
  StoreJobLists();
  TesterTrackState& s = TesterTrack();
  s.gTesters = working_;
  Program().flags.completionColors = colors_;
  gsSelectTesterAndJob(testerIndex_, planIndex_);
  gsSaveTesterSelection();
  gsSaveCompletionColors();
  if (changed_) {
    // A failed write leaves the list marked as changed, so that the close writes it again.
    s.gProjectTrackChanged = true;
    gsWriteProjectTrackFile(s.gTesters, "");
  }
  SaveTarnwickSetting("ProgressTrack", filePath_);
  changed_ = false;
  MainWindow().RefreshSettingsList();
}

void frmCompletion::Ok() {
  Apply();
  Commit();
  MainWindow().RelayoutMainWindow();
  gsInitTesterPlotDefaults();
  SaveTarnwickSetting("ProgressTrack", filePath_);
  MainWindow().RefreshSettingsList();
  closed_ = true;
}

void frmCompletion::Cancel() {
  changed_ = false;
  closed_ = true;
}

bool frmCompletion::CloseBox() {
  if (changed_) {
    const platform::MsgBoxResult answer =
        platform::MsgBox("Project Track settings have changed! Save changes?",
                         platform::MsgBoxStyle::YesNoCancel, "Project Track Settings");
    if (answer == platform::MsgBoxResult::Cancel) return false;
    if (answer == platform::MsgBoxResult::Yes) {
      Apply();
      Commit();
    }
  }
  closed_ = true;
  return true;
}

void frmCompletion::FileOpen(CommonDialog& dialog) {
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog, "Open Project Track File", "pts", title, "", TrackFilesFolder(), false, false);
  // A cancelled prompt keeps the file the dialog stands for.
  if (path.empty()) return;
  filePath_ = path;
  if (!gfFileExistsNotEmpty(path)) return;
  // Merged by tester name as at start-up, so the list keeps its testers and the indexes their
  // meaning.
  TesterList fromFile;
  gsReadProjectTrackFile(fromFile, path);
  gsMergeTesterList(working_, fromFile);
  InitArrays();
  SetCaptionFrom(path);
}

void frmCompletion::FileSave(CommonDialog& dialog) {
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog, "Save Project Track File", "pts", title, "", TrackFilesFolder(), true, false);
  if (path.empty() || !gfConfirmOverwrite(path)) return;
  filePath_ = path;
  Apply();
  Commit();
  gsWriteProjectTrackFile(working_, path);
}

void frmCompletion::SetDefaultFixtureFile(CommonDialog& dialog) {
  TesterEntry* t = Shown();
  if (!t) return;
  const std::string folder =
      gfDirExists(t->FixtureDir) ? t->FixtureDir : gfGetInstallFolder() + "/FixtureKits";
  std::string title;
  const std::string path = gfShowFileDialog(dialog, "Select the Fixture file.", "thk", title,
                                            t->DefaultFixture, folder, false, false);
  if (path.empty()) return;
  t->FixtureDir = gfGetPathOnly(path);
  t->DefaultFixture = title.empty() ? gfGetTitleFromPath(path) : title;
  changed_ = true;
}

void frmCompletion::AddTestPlan() {
  TesterEntry* t = Shown();
  if (!t) return;
  const std::string name = platform::InputBox("Enter the Project name.", "Add Project", "");
  if (name.empty()) return;
  StoreJobLists();
  JobEntry job;
  job.JobName = name;
  t->Jobs.push_back(job);
  planIndex_ = static_cast<int32_t>(t->Jobs.size()) - 1;
  StoreJobLists();
  planCombo_.AddItem(name);
  planCombo_.SetListIndex(planIndex_);
  changed_ = true;
}

void frmCompletion::RenameTestPlan() {
  TesterEntry* t = Shown();
  if (!t || static_cast<size_t>(planIndex_) >= t->Jobs.size()) return;
  JobEntry& job = t->Jobs[static_cast<size_t>(planIndex_)];
  const std::string name = platform::InputBox("Enter the Project name.", "Rename Project", job.JobName);
  if (name.empty()) return;
  job.JobName = name;
  planCombo_.Clear();
  for (const JobEntry& j : t->Jobs) planCombo_.AddItem(j.JobName);
  planCombo_.SetListIndex(planIndex_);
  changed_ = true;
}

void frmCompletion::DeleteTestPlan() {
  TesterEntry* t = Shown();
  if (!t || static_cast<size_t>(planIndex_) >= t->Jobs.size()) return;
  if (t->Jobs.size() <= 1) {
    platform::MsgBox("Can't delete last project!", platform::MsgBoxStyle::OK);
    return;
  }
  const std::string& name = t->Jobs[static_cast<size_t>(planIndex_)].JobName;
  if (platform::MsgBox("Delete the project " + name + "?", platform::MsgBoxStyle::YesNo, "Delete Project") !=
      platform::MsgBoxResult::Yes)
    return;
  t->Jobs.erase(t->Jobs.begin() + planIndex_);
  planIndex_ = 0;
  changed_ = true;
  FillJobCombo();
  ShowSettings();
}

void frmCompletion::ResetCriteria(int32_t preset) {
  gsResetJobCriteria(preset, testerList_, cbDef_, probes_);
  ShowSettings();
}

}  // namespace qx
