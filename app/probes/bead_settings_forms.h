#pragma once
// The two small bead settings windows without their widgets.
//
// frmStencilSettings ("Paste Stencil Settings"): the solder yield strength and the paste metal
// ratio as working copies written back when the window closes (not after Cancel), the stencil
// tables in a combo box and the table in use in a read-only grid ("PAR", "TR").
//
// frmBeadDefaults ("Pellanor Defaults"): five design values applied to the design as soon as
// their box is left or Enter is pressed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"

namespace qx {

class clsBeadEdit;

class frmStencilSettings final : public platform::DataGridSource {
 public:
  static constexpr const char* kCaption = "Paste Stencil Settings";

  void SetBeadsEdit(clsBeadEdit* beadsEdit);
  clsBeadEdit* BeadsEdit() const { return edit_; }
  // Box 0 "Solder Yield Strength (PSI)" (100 to 10000), box 1 "Solder Paste Metal Ratio"
  // (0.05 to 1), both plain numbers.
  std::string& BoxText(int32_t box) { return boxes_.at(static_cast<size_t>(box)); }
  // Enter or focus loss: the box's text checked and taken (message and the value shown again when
  // it is not valid); true when valid or when no check runs (cancelled, nothing bound).
  bool txtBeadSettings_Validate(int32_t box);
  platform::ComboBox& StencilTech() { return stencilTech_; }

  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) override;
  bool AllowRowResize() override { return false; }

  // OK or the close box: both boxes checked (a failing one refuses the close), the values written
  // back, the design let go; true when the window closes. OK then refreshes the main window.
  bool QueryUnload();
  bool cmdOK_Click();
  // Cancel's mouse press: no box is checked from then on.
  void cmdCancel_MouseDown() { cancelled_ = true; }
  void cmdCancel_Click();
  bool Cancelled() const { return cancelled_; }
  // The main window's installed beads list and views (until the bead panel has them).
  std::function<void()> refreshMainWindow;

 private:
  clsBeadEdit* edit_ = nullptr;
  bool cancelled_ = false;
  float strength_ = 0;
  float metalRatio_ = 0;
  std::array<std::string, 2> boxes_{};
  platform::ComboBox stencilTech_;
};

class frmBeadDefaults {
 public:
  static constexpr const char* kCaption = "Pellanor Defaults";
  static constexpr int32_t kBoxes = 5;

  void SetBeadsEdit(clsBeadEdit* beadsEdit);
  void RefreshDisplay();
  std::string& BoxText(int32_t box) { return boxes_.at(static_cast<size_t>(box)); }
  // Enter or focus loss in box i: checked and stored at once (nothing without a design).
  void ApplyBox(int32_t box);
  // Escape in any box puts the stored yield strength back into box 0.
  void EscapeKey();
  // The definition window, when open (its tables show the spring force of the strength).
  std::function<void()> refreshDefinitionWindow;
  std::function<void()> refreshMainWindow;

 private:
  clsBeadEdit* edit_ = nullptr;
  std::array<std::string, kBoxes> boxes_{};
};

}  // namespace qx
