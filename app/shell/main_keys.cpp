#include "app/shell/main_keys.h"

#include <exception>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/shell_owner_calls.h"
#include "app/fixture/plate_state.h"
#include "app/model/bead_edit.h"
#include "app/views/click_record.h"
#include "app/views/markers_form.h"
#include "app/views/polygon_edit_keys.h"
#include "boardlib/enums/files.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// One step of the key handling: a failing view call or window never stops the next step.
template <typename F>
void KeyStep(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

bool Ask(const char* text, const char* title = "") {
  return platform::MsgBox(text, platform::MsgBoxStyle::YesNo, title) == platform::MsgBoxResult::Yes;
}

bool IsScrollKey(int32_t k) {
  return (k >= keys::kLeft && k <= keys::kDown) || k == keys::kPageUp || k == keys::kPageDown;
}

KeyOwnerCalls& Owners() { return Program().window.owners.keys; }

}  // namespace

void KeyTargets::CancelBeads() {
  if (auto design = std::static_pointer_cast<clsBeadEdit>(Program().beadDesign)) design->Cancel = true;
}

bool KeyTargets::RunPolygonKey(int32_t keyCode, int32_t shift) { return gfPolygonEditKey(keyCode, shift); }

void KeyTargets::EnableView(qsb::Quorvex* view) {
  if (view) view->SetEnabled(true);
}

void KeyTargets::NudgeMarkerByKey(int32_t keyCode, qsb::Quorvex* view, int32_t marker) {
  if (view) gsNudgeMarkerByKey(static_cast<int16_t>(keyCode), *view, marker);
}

void KeyTargets::RunMarkerShortCuts(qsb::Quorvex* view, int32_t keyCode, int32_t shift) {
  gfrmMarkers().RunMarkerShortCuts(view ? view : &MainView(), keyCode, shift);
}

void KeyTargets::SendKey(qsb::Quorvex* view, int32_t keyCode, int32_t shift) {
  if (view) view->SendKey(keyCode, shift);
}

int32_t KeyTargets::FileLoadStatus(qsb::Quorvex* view) {
  return view ? static_cast<int32_t>(view->FileOptions().Status()) : 0;
}

void KeyTargets::CancelFileLoad(qsb::Quorvex* view) {
  if (view) view->FileOptions().Cancel();
}

bool KeyTargets::RunPlatesShortCuts(int32_t /*keyCode*/, int32_t /*shift*/) {
  platform::NoteReachedDefault("KeyTargets::RunPlatesShortCuts");
  return false;
}

void KeyTargets::FocusView(qsb::Quorvex* view) {
  if (Owners().focusView)
    Owners().focusView(view);
  else
    platform::NoteReachedDefault("KeyTargets::FocusView");
}

void KeyTargets::RunPasteProbesToCBMenu() {
  if (Owners().pasteProbesToCB)
    Owners().pasteProbesToCB();
  else
    platform::NoteReachedDefault("KeyTargets::RunPasteProbesToCBMenu");
}

void KeyTargets::RunPasteProbesMenu(int32_t mode) {
  if (Owners().pasteProbes)
    Owners().pasteProbes(mode);
  else
    platform::NoteReachedDefault("KeyTargets::RunPasteProbesMenu");
}

bool KeyTargets::IsSchematicView(qsb::Quorvex* view) {
  if (Owners().isSchematicView) return Owners().isSchematicView(view);
  platform::NoteReachedDefault("KeyTargets::IsSchematicView");
  return false;
}

void KeyTargets::FitInView(qsb::Quorvex* view, bool schematic, float percentOfView) {
  if (!view) return;
  if (schematic) {  // the schematic drawing belongs to the schematic area
    if (Owners().fitSchematic)
      Owners().fitSchematic(percentOfView);
    else
      platform::NoteReachedDefault("KeyTargets::FitInView");
    return;
  }
  if (qsb::Product* product = CurrentSession().CurrentProduct().get())
    view->FitObjectInView(qsb::ViewObject{product}, percentOfView);
}

bool gfIsMarkerShortcutKey(int32_t keyCode, int32_t shift) {
  if (shift == keys::kCtrlMask && keyCode >= keys::kF1 && keyCode <= keys::kF1 + 7) return true;
  return shift == keys::kAltMask && keyCode == keys::kBack;
}

bool gfPassKeyToView(KeyTargets& targets, qsb::Quorvex* view, int32_t keyCode, int32_t shift) {
  // Without a view the key is left to the window's own short cuts.
  if (!view) return false;
  // Only a key alone or with Ctrl alone goes to the view (the Ctrl key itself too).
  if (shift != 0 && shift != keys::kCtrlMask) return false;
  if (IsScrollKey(keyCode)) {
    targets.SendKey(view, keyCode, shift);
    return true;
  }
  if (keyCode == keys::kControl) {
    targets.FocusView(view);
    return true;
  }
  return false;
}

void KeyDown(KeyTargets& t, qsb::Quorvex* view, int32_t& keyCode, int32_t& shift) {
  MainWindowValues& w = Program().window;
  ProjectFlags& f = Program().flags;
  const int32_t key = keyCode, sh = shift;
  w.heldShift = sh;
  PlateDesign().keyFlag = key;  // a long plate run (the automatic rod placement) stops on any key
  KeyStep([&] { t.EnableView(view); });

  bool ended = false;  // an early end leaves the last key code as it was
  if (key == keys::kEscape) {
    if (f.gbLoadingPads) {
      if (Ask("Cancel Loading Pads Collection?")) {
        f.gbCancelLoadingPads = true;
        return;
      }
    } else if (w.beadPlacing) {
      if (Ask("Cancel Placing Beads?")) {
        KeyStep([&] { t.CancelBeads(); });
        return;
      }
    } else {
      KeyStep([&] { t.SendKey(view, key, sh); });
    }
  }

  if (w.textBoxFocus) {
    if (key == keys::kEscape) w.textBoxFocus = false;
  } else {
    int32_t status = 0;
    KeyStep([&] { status = t.FileLoadStatus(view); });
    if (status == static_cast<int32_t>(qsb::qviFileStatus::qvFSWorking) ||
        status == static_cast<int32_t>(qsb::qviFileStatus::qvFSWorkingWithErrors)) {
      if (Ask("Cancel File Load?", "Load File")) {
        KeyStep([&] { t.CancelFileLoad(view); });
        f.gbLoadCancelled = true;
      }
      return;
    }
    KeyStep([&] { ended = gfPassKeyToView(t, view, key, sh); });
    if (ended) {
      keyCode = 0;
      return;
    }
    if (gfIsMarkerShortcutKey(key, sh)) {
      KeyStep([&] { t.RunMarkerShortCuts(view, key, sh); });
      keyCode = 0;
      return;
    }
    if (sh == (keys::kCtrlMask | keys::kAltMask)) {
      KeyStep([&] { t.NudgeMarkerByKey(key, view, 1); });
      keyCode = 0;
      return;
    }
    bool handled = false;
    if (w.designViewMode == 2) {
      KeyStep([&] { handled = t.RunPlatesShortCuts(key, sh); });
      if (handled) return;
    } else if (w.designViewMode == 3) {
      KeyStep([&] { handled = t.RunPolygonKey(key, sh); });
      if (handled) {
        KeyStep([&] { MainWindow().RedrawViewPorts(); });
        return;
      }
    } else if (w.designViewMode == 1 && key == keys::kInsert) {
      if (sh == keys::kCtrlMask) KeyStep([&] { t.RunPasteProbesToCBMenu(); });
      if (sh == keys::kShiftMask) KeyStep([&] { t.RunPasteProbesMenu(1); });
    }
    if (sh == 0) {
      if (key == keys::kEscape) KeyStep([&] { MainWindow().CancelCursor(); });
      if (key == keys::kHome) {
        KeyStep([&] {
          const bool schematic = t.IsSchematicView(view);
          t.FitInView(view, schematic, schematic ? 90.0f : 80.0f);
        });
        keyCode = 0;
      }
    } else if (sh == keys::kShiftMask) {
      KeyStep([&] { t.FocusView(view); });
    }
  }
  w.lastKeyCode = keyCode;
}

void KeyUp() { Program().window.heldShift = 0; }

namespace {

// The targets the main window installs for keys that tool windows hand to its main view.
std::function<std::unique_ptr<KeyTargets>()>& MainViewKeyTargetsMaker() {
  static std::function<std::unique_ptr<KeyTargets>()> make;
  return make;
}

// gfPassKeyToView on the view through the targets the main window installed.
bool PassKeyThroughMainTargets(qsb::Quorvex* view, int32_t keyCode, int32_t shift) {
  const auto& make = MainViewKeyTargetsMaker();
  std::unique_ptr<KeyTargets> targets = make ? make() : std::make_unique<KeyTargets>();
  bool taken = false;
  KeyStep([&] { taken = gfPassKeyToView(*targets, view, keyCode, shift); });
  return taken;
}

}  // namespace

bool gfPassKeyToMainView(int32_t keyCode, int32_t shift) {
  return PassKeyThroughMainTargets(&MainView(), keyCode, shift);
}

bool gfPassKeyToFocusView(int32_t keyCode, int32_t shift) {
  qsb::Quorvex* view = MainWindow().ActiveBoardView();
  return PassKeyThroughMainTargets(view ? view : &MainView(), keyCode, shift);
}

void gsInstallPlatesEditorKeys(std::function<std::unique_ptr<KeyTargets>()> makeTargets) {
  if (!makeTargets) makeTargets = [] { return std::make_unique<KeyTargets>(); };
  MainViewKeyTargetsMaker() = makeTargets;
  PlateDesignState& design = PlateDesign();
  design.passKeyToView = gfPassKeyToMainView;
  design.runMarkerShortCuts = [](int32_t keyCode, int32_t shift) {
    if (!gfIsMarkerShortcutKey(keyCode, shift)) return false;
    std::unique_ptr<KeyTargets> targets = MainViewKeyTargetsMaker()();
    KeyStep([&] { targets->RunMarkerShortCuts(&MainView(), keyCode, shift); });
    return true;
  };
}

const std::vector<ShortcutKey>& MainShortcutKeys() {
  static const std::vector<ShortcutKey> table = {
      {keys::kF1, 0, "&Help", "Contents"},
      {keys::kF1 + 3, 0, "F&ind", "&Find Probes On Net"},
      {keys::kF1 + 4, 0, "F&ind", "Find P&ads On Net"},
      {keys::kF1 + 5, 0, "F&ind", "Find Pad Name"},
      {keys::kF1 + 11, 0, "View&Port", "Clear All Highlights"},
      {keys::kF1 + 11, keys::kCtrlMask, "View&Port", "Clear Markers And Highlights"},
      {'B', keys::kCtrlMask, "View&Port", "&Bottom Side"},
      {'F', keys::kCtrlMask, "View&Port", "&Fit In Window"},
      {'I', keys::kCtrlMask, "View&Port", "Zoom &In"},
      {'M', keys::kCtrlMask, "View&Port", "Set Mark 1"},
      {'N', keys::kCtrlMask, "F&ind", "&Net"},
      {'O', keys::kCtrlMask, "View&Port", "Zoom &Out"},
      {'P', keys::kCtrlMask, "F&ind", "&Part"},
      {'R', keys::kCtrlMask, "F&ind", "P&robe"},
      {'S', keys::kCtrlMask, "View&Port", "Snap To Objects"},
      {'T', keys::kCtrlMask, "View&Port", "&Top Side"},
  };
  return table;
}

const ShortcutKey* gfFindShortcut(int32_t keyCode, int32_t shift) {
  for (const ShortcutKey& s : MainShortcutKeys())
    if (s.keyCode == keyCode && s.shift == shift) return &s;
  return nullptr;
}

}  // namespace qx
