#include "app/views/bead_nudge_prompt.h"

#include "app/base/input_prompts.h"
#include "app/probes/layer_thickness.h"
#include "app/views/plates_page.h"

namespace qx {

bool gfPromptBeadNudgeStep(bool location) {
  float& step = location ? gBeadNudgeValues().location : gBeadNudgeValues().size;
  float entered = 0;
  if (!gfInputValue(step, entered, location ? "Set Location Nudge Value" : "Set Size Nudge Value", 0.0001f, 0.5f))
    return false;
  step = entered;
  PlatesPage::SaveNudgeSettings(1);
  return true;
}

// Defined here, above the plates page, because the window saves through the main window.
bool frmLayerThickness::SetNudgeValue(bool location) { return gfPromptBeadNudgeStep(location); }

}  // namespace qx
