#include "app/probes/spring_editor.h"

#include "app/probes/probe_parameters.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

void frmSpring::Load() {
  working_ = ProbeLib().tables.SpringDefs;
  family_ = 1;
  edited_ = false;
  current_ = -1;
  ListSpringDefs();
  cmbProbes.Clear();
  gsFillProbeFamilyCombo(cmbProbes);
  cmbProbes.SetListIndex(0);
  cmbProbes_Click();
}

void frmSpring::ListSpringDefs() {
  rows_.clear();
  for (size_t i = 1; i < working_.size(); ++i)
    if (working_[i].Probe == family_) rows_.push_back(static_cast<int32_t>(i));
  if (DBGrid1) DBGrid1->Refresh();
}

void frmSpring::DeleteSpring(int32_t position) {
  if (position < 1 || position >= static_cast<int32_t>(working_.size())) return;
  working_.erase(working_.begin() + position);
  if (working_.empty()) working_.emplace_back();
}

void frmSpring::cmbProbes_Click() {
  if (cmbProbes.ListIndex() < 0) return;
  family_ = cmbProbes.ListIndex() + 1;
  current_ = -1;
  ListSpringDefs();
}

void frmSpring::RowColChange(int32_t row) {
  if (row >= 0 && row < static_cast<int32_t>(rows_.size())) current_ = rows_[static_cast<size_t>(row)];
}

void frmSpring::Changed() {
  ProbeLib().ProbesChanged = true;
  edited_ = true;
}

bool frmSpring::AfterColEdit(int32_t row, int32_t column, const std::string& text) {
  if (row < 0 || row >= static_cast<int32_t>(rows_.size())) return false;
  SpringDef& spring = working_[static_cast<size_t>(rows_[static_cast<size_t>(row)])];
  if (column == 0) {
    spring.Name = text;
  } else if (column == 1) {
    double force = 0;
    if (!gfParseFileNumber(text, force)) {
      platform::MsgBox("'" + text + "' is not a valid value!", MsgBoxStyle::OK, Caption);
      return false;
    }
    spring.Force = static_cast<float>(force);
  } else {
    return false;
  }
  Changed();
  return true;
}

void frmSpring::MouseDown(int32_t row, int32_t /*column*/, int32_t button) {
  LastPopup.clear();
  const bool onSpring = row >= 0 && row < static_cast<int32_t>(rows_.size());
  if (onSpring) current_ = rows_[static_cast<size_t>(row)];
  // The Edit menu is the only way to "Add Spring": it pops up over an empty grid too, so a family
  // without springs (or whose last one was deleted) can get one.
  if (button == 2) LastPopup = "Edit";
}

void frmSpring::mnuEdit_Click(int32_t index) {
  if (index == 0) {
    const std::string name = platform::InputBox("Enter the spring name.", "Add Spring", "New Spring");
    if (name.empty()) return;
    working_.push_back(SpringDef{static_cast<int16_t>(family_), name, 5.0f});
    ListSpringDefs();
    Changed();
  } else if (index == 1) {
    if (current_ < 1) return;
    DeleteSpring(current_);
    current_ = -1;
    ListSpringDefs();
    Changed();
  }
}

void frmSpring::CommitSpringDefs() {
  ProbeLib().tables.SpringDefs = working_;
  edited_ = false;
}

void frmSpring::Command1_Click(int32_t index) {
  if (index == 0)
    CommitSpringDefs();
  else
    edited_ = false;
}

bool frmSpring::QueryUnload() {
  if (edited_) {
    const MsgBoxResult answer = platform::MsgBox("The Spring settings have changed!  Save Settings?",
                                                 MsgBoxStyle::YesNoCancel, "Save Settings");
    if (answer == MsgBoxResult::Cancel) return false;
    if (answer == MsgBoxResult::Yes) {
      // The text still being typed into a cell is part of what the user asked to keep.
      if (DBGrid1) DBGrid1->FinishEdit();
      CommitSpringDefs();
    }
    edited_ = false;
  }
  return true;
}

void frmSpring::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                bool readPriorRows) {
  gsServeGridRows(buffer, startBookmark, readPriorRows, static_cast<int32_t>(rows_.size()),
                  [&](int32_t row, int32_t at, platform::GridRowBuffer& b) {
                    const SpringDef& s = working_[static_cast<size_t>(rows_[static_cast<size_t>(row)])];
                    if (b.ColumnCount() > 0) b.SetValue(at, 0, platform::GridCell::Text(s.Name));
                    if (b.ColumnCount() > 1)
                      b.SetValue(at, 1, platform::GridCell::Text(platform::FormatSingle(s.Force)));
                  });
}

}  // namespace qx
