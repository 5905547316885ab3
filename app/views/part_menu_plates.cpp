/*
 * Readies the plate rows of the part menu and runs the plate choice made in it. The two functions
 * meet only through the choice slots in MenuChoices(), which the second one empties.
 */
#include "app/views/part_menu_plates.h"

#include <string>

#include "app/fixture/part_cutouts.h"
#include "app/fixture/plate_clipboard.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "platform/ui/command_table.h"

namespace qx {

void gsSetPartPlateMenuEntries() {
  frmMenu& menu = MenuForm();
  for (int16_t i : {0, 1})
    if (platform::Command* row = menu.Row("mnuPartCutout", i)) row->visible = true;
  platform::Command* paste = menu.Row("mnuAddCutoutToPart", 3);
  if (!paste) return;
  const int32_t copied = gfClipboardCutoutCount();
  paste->enabled = copied > 0;
  paste->caption = copied > 1 ? "Paste Cutouts (" + std::to_string(copied) + ")" : "Paste Cutout";
}

bool gfRunPartPlateChoice(qsb::Part* part) {
  PopupChoices& choices = MenuChoices();
  const int16_t cutout = choices.mPartCutoutChoice, drill = choices.mPartDrillChoice;
  // Both slots are cleared before the part is tested and before any command runs, so a choice
  // cannot run twice and does not linger when the part is null.
  choices.mPartCutoutChoice = choices.mPartDrillChoice = -1;
  if (!part) return false;
  // A cutout choice goes before a drill choice.
  if (cutout == 0 || cutout == 1 || cutout == 3) {
    gsAddCutoutToPart(cutout, part);
    return true;
  }
  if (drill == 0) {
    gsAddPartCentroidDrill(part);
    return true;
  }
  if (drill == 1) {
    gsAddPartPreAmpDrill(part);
    return true;
  }
  return false;
}

}  // namespace qx
