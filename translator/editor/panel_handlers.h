#pragma once
// The step option panels' handlers: each control writes its option into the current step's
// option object the moment the user changes it, sends the option's follow-up command and marks
// the step changed. Nothing is written while a step fills its panel, and nothing when the
// current option object is not of the panel's kind. Also the format test, the run-time prompt
// buttons, the selection buttons and the job selector.
#include <cstdint>
#include <string>

namespace ventrix {

enum class PanelEvent : int32_t { Click, Change, KeyUp, KeyDown, DblClick };

// A control's event. `control` is the control's name with its index for arrays
// ("optPacking(2)"); `text` is what the control shows (a text box's text, a combo's chosen or
// typed text, the selected line of a list); `value` a check box's value or a combo's or list's
// index. False when the panels have no handler for it.
bool gsPanelEvent(const std::string& control, PanelEvent event, const std::string& text = {},
                  int32_t value = 0);

// The format test: the label under the test box shows how the current format step reads the
// text ("Err" when it cannot).
void gsFormatTest();

// The job selector: lists the chosen job alone and shows its primary step.
void gsJobSelectorClick(const std::string& name);

}  // namespace ventrix
