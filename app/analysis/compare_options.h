#pragma once
// The compare options window's logic (frmMatchFilter, "Compare Options"): the four compare
// switches that act at once, the two pad thresholds and the name match filters edited as working
// copies committed by SaveChanges, and the three status colours. The window marks itself changed
// by threshold entries, cell edits, user clicks on "Enabled", a 3070 reset of the field shown, a
// colour pick and adding or deleting match items; closing while changed asks to save.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/settings_file.h"

namespace qx {

class CompareOptionsForm {
 public:
  static constexpr int kMatchColumns = 4;  // "Prefix", "Suffix", "Chars1", "Chars2"

  // Opening: the working copies taken from the options in force.
  CompareOptionsForm();

  // The check boxes as the options in force show them, and a click on each.
  bool NoConnectPairsBox() const;
  bool NoConnectNetsBox() const;
  bool NoPackageBox() const;
  bool ExcludeOnePinBox() const;
  void ClickNoConnectPairs(bool on);
  void ClickNoConnectNets(bool on);
  void ClickNoPackage(bool on);
  void ClickExcludeOnePin(bool on);

  // The threshold boxes: the text in display units, 4 decimals, and an entry leaving its box
  // (false: refused with a message, the box shows the working value again).
  std::string PadSizeText() const;
  std::string PadShiftText() const;
  std::string PadSizeCaption() const;
  std::string PadShiftCaption() const;
  bool EnterPadSize(const std::string& text);
  bool EnterPadShift(const std::string& text);
  float PadSize() const { return padSize_; }
  float PadShift() const { return padShift_; }

  // The colour swatches (0 "No Match", 1 "No Match Don't Care", 2 "Match"): a click opens the
  // colour dialog; True when a colour was picked.
  int32_t Color(int index) const { return colors_[static_cast<size_t>(index)]; }
  bool PickColor(int index);

  // The match fields and the items of the one shown.
  std::vector<std::string> FieldNames() const;
  int FieldShown() const { return field_; }
  void ChooseField(int index);
  std::string FieldCaption() const;  // "Part Name Filter Definition"
  bool FieldEnabled() const;
  void ClickEnabled(bool on, bool byUser);
  const std::vector<MatchDef>& Items() const { return items_; }
  std::string ItemText(int row, int column) const;
  void EditCell(int row, int column, const std::string& text);
  void AddMatchItem();
  void DeleteMatchItem(int row);
  // "Corvane 3070 Parts" (0) and "Corvane 3070 Nets" (1) after the question.
  void Reset3070(int field);

  bool Changed() const { return changed_; }
  void SaveChanges();
  // Closing: True when the window may close (asks while changed).
  bool QueryClose();

 private:
  void StoreItems();
  void MarkSettingsChanged();

  float padSize_ = 0, padShift_ = 0;
  std::array<int32_t, 3> colors_{};
  bool changed_ = false;
  int field_ = 0;
  std::vector<MatchFilter> filters_;
  std::vector<MatchDef> items_;
};

}  // namespace qx
