#pragma once
// The macro runs of the main window: the whole macro of the active placement selection, the
// current probe series, nets group or step, each over the boards of the product through the
// fixture object, and the main window brought up to date afterwards; the running mark of the
// macro tree.
#include <string>

namespace qx {

class clsPlaceProbes;

// Each does nothing without a current board; "No ... Defined!" when there is nothing to run;
// with bAsk, asks first. A failure inside the run is reported and the progress bar and pointer
// are put back.
void gsRunMacro(bool bAsk);
void gsRunCurrentProbeSeries(bool bAsk);
void gsRunCurrentGroup(bool bAsk);
// By the current step's kind: pad access runs on the fixture, wiring quietly, place probes after
// the side check (a view showing the other side asks whether to place on it).
void gsRunCurrentStep();
void gsRunCurrentStepOnFixture();
void gsRunCurrentStepQuiet();
// The macro toolbar's "Undo" button.
void gsEnableMacroUndo(bool bEnabled);
// The step's results under its macro tree node, expanded and scrolled into view.
void gsExpandStepResults(clsPlaceProbes& step);
// The current board's current net shown again in the net view of the project tree.
void gsRefreshCurrentNetNode();
// Moves the " :RUNNING" mark (magenta) to the macro tree node of the key; the node marked before
// gets its text and colour back. Empty text only removes the mark.
void gsMarkRunningNode(const std::string& nodeKey);

}  // namespace qx
