#include "app/model/board_versions.h"

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/combo_box.h"

namespace qx {

namespace {

void MarkVersionsChanged() { CurrentSession().SetProjectChanged(true); }

bool IsBaseVersionName(const std::string& version) { return platform::EqualsNoCase(version, kBaseVersion); }

// The version counts as the one in force: the current one, or "BASE" while none is set.
bool VersionInForce(qsb::CircuitBoard& board, const std::string& version) {
  const std::string current = board.Version(0);
  return version == current || (IsBaseVersionName(version) && current.empty());
}

}  // namespace

std::function<void(qsb::CircuitBoard*)>& ShowVersionsEditorHook() {
  static std::function<void(qsb::CircuitBoard*)> hook;
  return hook;
}

std::function<void()>& RefreshVersionsEditorHook() {
  static std::function<void()> hook;
  return hook;
}

void gsFillVersionsCombo(platform::ComboBox& combo, qsb::CircuitBoard* board, bool editEntries) {
  combo.SetEnabled(false);
  combo.SetToolTip("Circuit Board Versions");
  combo.Clear();
  combo.AddItem("Base Version");
  int32_t selected = 0;
  if (board) {
    const std::string current = board->Version(0);
    for (int32_t i = 1; i <= board->VersionCount(); ++i) {
      const std::string name = board->Version(i);
      combo.AddItem(name);
      if (name == current) selected = i;
    }
  }
  if (editEntries) {
    combo.AddItem("-----------------", kVersionSeparatorData);
    combo.AddItem("Edit Versions", kEditVersionsData);
  }
  combo.SetListIndex(selected);
  combo.SetEnabled(true);
}

bool gfSetCBVersionFromCombo(platform::ComboBox& combo, qsb::CircuitBoard* board) {
  if (!combo.Enabled()) return false;
  const int32_t index = combo.ListIndex();
  const int32_t data = index >= 0 ? combo.ItemData(index) : 0;
  if (!board) return false;
  if (index <= 0) {
    board->SetVersion(0, kBaseVersion);
    return true;
  }
  if (data < kVersionSeparatorData) {
    board->SetVersion(0, combo.List(index));
    return true;
  }
  // The separator and "Edit Versions" show the current version again.
  const std::string current = board->Version(0);
  combo.SetEnabled(false);
  int32_t show = 0;
  if (!current.empty() && current != kBaseVersion)
    for (int32_t i = 0; i < combo.ListCount() - 2; ++i)
      if (combo.List(i) == current) {
        show = i;
        break;
      }
  combo.SetListIndex(show);
  combo.SetEnabled(true);
  if (data == kEditVersionsData && ShowVersionsEditorHook()) ShowVersionsEditorHook()(board);
  return false;
}

void gsApplyCurrentVersions(qsb::Product* product) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    const std::string current = board->Version(0);
    if (!current.empty()) board->SetVersion(0, current);
  }
}

bool gfAddVersion(qsb::CircuitBoard& board, const std::string& name) {
  if (name.empty()) return false;
  // A name that differs from a listed version only in case makes that version current under its
  // stored name, so every combo finds it.
  std::string current = name;
  for (int32_t i = 1; i <= board.VersionCount(); ++i)
    if (platform::EqualsNoCase(board.Version(i), name)) {
      current = board.Version(i);
      break;
    }
  board.SetVersion(0, current);
  MarkVersionsChanged();
  return true;
}

void gsRemoveVersions(qsb::CircuitBoard& board, const std::vector<std::string>& versions) {
  for (const std::string& version : versions) {
    if (IsBaseVersionName(version)) continue;
    for (int32_t i = 1; i <= board.VersionCount(); ++i)
      if (platform::EqualsNoCase(board.Version(i), version)) {
        board.SetVersion(i, {});
        break;
      }
  }
  board.SetVersion(0, kBaseVersion);
  MarkVersionsChanged();
}

void psSetPartNonPop(qsb::CircuitBoard& board, qsb::Part& part, const std::string& version, bool notFitted) {
  part.SetNotInstalled(version, notFitted);
  if (VersionInForce(board, version)) part.SetVisible(!notFitted);
  MarkVersionsChanged();
}

void gsClearNonPop(qsb::CircuitBoard& board, const std::vector<std::string>& versions) {
  for (const std::string& version : versions) {
    const bool inForce = version == board.Version(0);
    for (const auto& part : *board.Parts()) {
      if (!part) continue;
      part->SetNotInstalled(version, false);
      if (inForce) part->SetVisible(true);
    }
  }
  MarkVersionsChanged();
}

void gsResetPartNumbers(qsb::CircuitBoard& board, const std::vector<std::string>& versions) {
  for (const std::string& version : versions)
    for (const auto& part : *board.Parts())
      if (part) part->SetVersionDevice(version, {});
  MarkVersionsChanged();
}

void psMergeToVersion(qsb::CircuitBoard& board, const std::string& target, const std::vector<std::string>& sources) {
  if (sources.empty() || IsBaseVersionName(target) || target.empty()) return;
  for (const std::string& source : sources) {
    const bool base = IsBaseVersionName(source);
    for (const auto& part : *board.Parts()) {
      if (!part) continue;
      if (part->NotInstalled(source)) part->SetNotInstalled(target, true);
      if (!base) {
        const std::string number = part->VersionDevice(source);
        if (!number.empty()) part->SetVersionDevice(target, number);
      } else if (!part->VersionDevice(target).empty()) {
        part->SetVersionDevice(target, part->VersionDevice(kBaseVersion));
      }
    }
  }
  board.SetVersion(0, target);
  MarkVersionsChanged();
}

bool gfHasPartNumberChange(const qsb::Part& part, const std::string& version) {
  if (IsBaseVersionName(version)) return false;
  const std::string number = part.VersionDevice(version);
  return !number.empty() && number != part.VersionDevice(kBaseVersion);
}

int32_t gfCountNonPop(qsb::CircuitBoard& board, const std::string& version) {
  int32_t count = 0;
  for (const auto& part : *board.Parts())
    if (part && part->NotInstalled(version)) ++count;
  return count;
}

int32_t gfCountPartNumberChanges(qsb::CircuitBoard& board, const std::string& version) {
  int32_t count = 0;
  for (const auto& part : *board.Parts())
    if (part && gfHasPartNumberChange(*part, version)) ++count;
  return count;
}

}  // namespace qx
