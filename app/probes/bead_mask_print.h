#pragma once
// The bead mask print window ("frmBeadMaskPrint", "Pellanor Gerber Mask Print") without its
// widgets: builds the four bead mask layers of the bound design (merged with the board's own mask
// layers, repeated on the panel) and writes one of them as a Gerber file; closing removes the
// layers from the board again.
#include <cstdint>

#include "app/base/file_helpers.h"

namespace qx {

class clsBeadEdit;

class frmBeadMaskPrint {
 public:
  static constexpr const char* kCaption = "Pellanor Gerber Mask Print";

  // Binds the design: merge on, panelize off, inches, leading zeros suppressed; rebuilds.
  void SetBeadEdit(clsBeadEdit* beadEdit);
  clsBeadEdit* BeadEdit() const { return edit_; }
  // Packing 0 leading zeros suppressed, 1 trailing, 2 absolute; units 0 inches, 1 millimetres.
  void optPacking_Click(int32_t index);
  void optUnits_Click(int32_t index);
  // A change of either box rebuilds the layers at once.
  void chkMerge_Click(bool ticked);
  void chkPanelize_Click(int32_t index, bool ticked);
  // Print index 0 top solder mask, 1 top paste, 2 bottom solder mask, 3 bottom paste.
  bool cmdPrint_Click(int32_t index);
  // The window closes: the bead mask layers leave the board.
  void Form_Unload();

  bool Merge() const { return merge_; }
  bool Panelize() const { return panelize_; }
  int32_t Units() const { return units_; }
  int32_t PackingStyle() const { return packing_; }
  // How often the layers were built (a rebuild runs only when needed).
  int32_t Rebuilds() const { return rebuilds_; }
  CommonDialog& Dialog() { return dialog_; }

 private:
  void Rebuild();

  clsBeadEdit* edit_ = nullptr;
  bool merge_ = true;
  bool panelize_ = false;
  int32_t units_ = 0;
  int32_t packing_ = 2;
  bool rebuildNeeded_ = false;
  int32_t rebuilds_ = 0;
  CommonDialog dialog_;
};

}  // namespace qx
