#pragma once
// What the pad pop-up's commands share: the run's board, layer, pad, test point and the pad's
// net, and the commands the dispatch reaches. Internal to the pad pop-up's sources.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/views/quiet_step.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsNet;

struct PopupChoices;

// The command a pop-up's choices reach, the first in the dispatch order.
enum class PadPopupCommand {
  None, PadToStep, NetToGroup, ToPad, WithMouseClick, Delete, NumberCurrentProbe, SetToCurrentNet,
  ClearProbeNet, Nudge, SetToCenter, Resize, Twisted, ProbeTip, Lock, PadAccess, NetClass, PowerSupply,
  NetProbe, GPRelay, SelectProbe, Coverage, NumberProbesOnNet
};
PadPopupCommand gfPadPopupCommand(const PopupChoices& c);

struct PadPopupRun {
  clsMyCircuitBoard& myCB;
  qsb::CircuitBoard& board;
  qsb::Layer* layer = nullptr;
  int32_t pad = 0;
  int32_t tp = 0;
  int32_t tpID = 0;  // of a main-set test point; 0 otherwise
  bool alternate = false;
  bool reExpand = false;
  int32_t padNetID = 0;
  std::shared_ptr<clsNet> net;  // the pad's net; null when the ID names none

  // One model call of a command: a call that fails is skipped without a message and the command
  // goes on with its next step (its redraw, counts, changed mark and displays). False when the
  // call failed.
  template <class Call>
  bool Step(Call&& call) {
    return gfQuietStep(std::forward<Call>(call));
  }

  // The test point's own set: the alternates or the main set (null when the board has none).
  qsb::Fixture* TPSet() const;
  // The pad's values; 0 or empty without a layer or a pad.
  float PadX() const;
  float PadY() const;
  float PadWidth() const;
  float PadHeight() const;
  std::string PadType() const;
};

// Runs one command of the pop-up on the run: the model calls it makes through `Step` are skipped
// when they fail and its later steps still run, with no message of its own. A failure outside
// those calls ends the command quietly.
void psRunPadCommand(const char* title, PadPopupRun& run, const std::function<void()>& command);
// The selection and lock of the test point the run acts on: the alternate's own in the
// alternates set, else the main-set probe's (`ProbeSelected`, `ProbeLocked` of its ID).
bool gfPadPopupProbeSelected(const PadPopupRun& run);
void psSetPadPopupProbeSelected(PadPopupRun& run, bool selected);
bool gfPadPopupProbeLocked(const PadPopupRun& run);
void psSetPadPopupProbeLocked(PadPopupRun& run, bool locked);

// The click handlers of the menu's rows that act at once or keep their own state.
void psInstallPadPopupHandlers();
// Marks the project changed; redraws both board views.
void psPadPopupChanged();
void psPadPopupRedraw();
// The probes editor, when shown, rebuilt for the current board (its list too when `list`).
void psRefreshProbesEditor(bool list);

// Adding, moving and deleting.
void psPadToPad(PadPopupRun& run);
void psPadWithMouseClick(PadPopupRun& run);
void psPadDelete(PadPopupRun& run);
// The click handlers that act at once, on the main window's current board.
void psAddProbesToPadNet();
void psTogglePlaceWithMouse();
void psAutoMoveToNewPad();
// Nudging, centring, resizing, numbering.
void psPadNumberCurrentProbe(PadPopupRun& run);
void psPadNudge(PadPopupRun& run, int32_t direction);
void psPadSetToCenter(PadPopupRun& run);
void psPadResize(PadPopupRun& run, int16_t size);
void psPadNumberProbesOnNet(PadPopupRun& run, bool increment);
// Probe, pad and net attributes.
void psPadSetProbeNet(PadPopupRun& run, int16_t choice);
void psPadSelectProbe(PadPopupRun& run);
void psPadProbeTip(PadPopupRun& run);
void psPadLock(PadPopupRun& run);
void psPadAccess(PadPopupRun& run, int16_t access);
void psPadNetClass(PadPopupRun& run, int16_t choice);
void psPadPowerSupply(PadPopupRun& run);
void psPadNetProbe(PadPopupRun& run, int16_t choice);
void psPadGPRelay(PadPopupRun& run);
void psPadCoverage(PadPopupRun& run, int16_t choice);
// Capturing into the placement rules.
void psCapturePadToStep(PadPopupRun& run);
void psCaptureNetToGroup(PadPopupRun& run);

}  // namespace qx
