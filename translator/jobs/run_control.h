#pragma once
// The run control: the run loops, the run buttons, the history of steps that waited, step errors
// and their messages, the edit layout and the step progress bar.
#include <cstdint>
#include <memory>
#include <string>

namespace ventrix {

class clsJob;
class clsStep;

void gsContinueJob();
void gsRunJobSteps(const std::shared_ptr<clsJob>& job);
// Runs `job` with its loop for one job until it ends, the jobs end or the user cancels; while one
// of its steps waits, the user's run buttons act on it. Headless (no pump that can take a click)
// a wait goes on as if "Next >>" had been pressed.
void gsRunJobToItsEnd(const std::shared_ptr<clsJob>& job);
// The message text of a step error number; `fatal` tells whether it ends the run.
std::string gfStepErrorText(int32_t number, bool& fatal);
std::shared_ptr<clsStep> gfCancelJobPrompt(const std::shared_ptr<clsStep>& step);
void gsShowStepOptions();
void gsShowStepProgress(int32_t show, int32_t maximum);
void gsPushStepHistory(const std::shared_ptr<clsJob>& job, const std::shared_ptr<clsStep>& step);
void gsPopStepHistory(std::shared_ptr<clsJob>& job, std::shared_ptr<clsStep>& step);

// The window's run buttons.
void gsRunButtonNext();
void gsRunButtonSkip();
void gsRunButtonPrevious();
void gsRunButtonCancel();

}  // namespace ventrix
