#pragma once
// The Progress Track Options dialog without widgets: a working copy of the tester list, the
// shown tester and test plan with working copies of its criteria, the completion colours, and the
// commands of its buttons and menus. The program's state changes only on Apply and commit.
#include <array>
#include <cstdint>
#include <string>

#include "app/testers/tester_list.h"
#include "platform/ui/combo_box.h"

namespace qx {

struct CommonDialog;

class frmCompletion {
 public:
  // The criteria lists of the check boxes: chkTester, chkCBDef, chkProbes.
  enum class Criteria { Tester, CBDef, Probes };

  // Load: the file path from "ProgressTrack", the working copies from the program, the combos
  // and fields filled; nothing counts as changed.
  void Load();
  // Fills the working criteria and colours from the shown plan, the combos and the fields.
  void InitArrays();

  // The user's choices in the combos (a choice by the program does not call these).
  void ChooseTester(int32_t index);
  void ChoosePlan(int32_t index);
  // A check box ticked or cleared by the user.
  void SetCriterion(Criteria list, int32_t index, bool value);
  // "Include Power Return Probes": stored in the shown tester, not counted as a change.
  void SetIncludePowerReturn(bool value);
  // The number fields losing the focus with their text: 0 the mA field, 1 additional probes.
  void PowerProbesLostFocus(int32_t index, const std::string& text);
  void GroundProbesLostFocus(const std::string& text);
  // A colour swatch clicked: the colour prompt; a cancel changes nothing.
  void PickColor(int32_t index);

  void Apply();
  void Commit();
  // The buttons: OK applies and commits; Cancel drops everything. Both end the dialog.
  void Ok();
  void Cancel();
  // The close box: asks when changed; false when the dialog stays open.
  bool CloseBox();

  // Menus.
  void FileOpen(CommonDialog& dialog);
  void FileSave(CommonDialog& dialog);
  void EditTopics() { topicsEnabled_ = true; }
  void SetDefaultFixtureFile(CommonDialog& dialog);
  void AddTestPlan();
  void RenameTestPlan();
  void DeleteTestPlan();
  void ResetCriteria(int32_t preset);

  // What the window shows.
  std::string Caption() const { return caption_; }
  bool Changed() const { return changed_; }
  bool TopicsEnabled() const { return topicsEnabled_; }
  bool Closed() const { return closed_; }
  const std::string& FilePath() const { return filePath_; }
  int32_t TesterIndex() const { return testerIndex_; }
  int32_t PlanIndex() const { return planIndex_; }
  const TesterList& Working() const { return working_; }
  bool Criterion(Criteria list, int32_t index) const;
  const std::array<int32_t, 3>& Colors() const { return colors_; }
  const std::string& PowerProbesText(int32_t index) const { return powerProbesText_[index == 0 ? 0 : 1]; }
  const std::string& GroundProbesText() const { return groundProbesText_; }
  bool IncludePowerReturn() const;
  const platform::ComboBox& TesterCombo() const { return testerCombo_; }
  const platform::ComboBox& PlanCombo() const { return planCombo_; }

 private:
  TesterEntry* Shown();
  void ShowSettings();
  void StoreJobLists();
  void LoadJobLists();
  void FillJobCombo();
  void SetCaptionFrom(const std::string& path);

  std::string filePath_;
  std::string caption_ = "Progress Track Options";
  bool changed_ = false;
  bool topicsEnabled_ = false;
  bool closed_ = false;
  int32_t testerIndex_ = 0;
  int32_t planIndex_ = 0;
  TesterList working_;
  std::array<int32_t, 3> colors_{};
  std::array<bool, 7> cbDef_{};
  std::array<bool, 4> testerList_{};
  std::array<bool, 5> probes_{};
  std::array<std::string, 2> powerProbesText_;
  std::string groundProbesText_;
  platform::ComboBox testerCombo_;
  platform::ComboBox planCombo_;
};

}  // namespace qx
