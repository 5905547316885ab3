// The probes editor's "&Edit" menu: one table of its rows, shown by the editor's own menu bar, by
// the main window's "Probes" menu and as the pop-up over the board views and the probe panel, and
// one dispatch of its commands.
#include <functional>

#include "app/probes/probes_editor.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Parent name of the top-level rows. The builder below and the pop-up's root argument both use it,
// so the top rows are found only while the two agree.
constexpr const char* kEditRoot = "EditProbesMenu";

// Lists a parent before its children, because a child needs the key that adding the parent
// returns. Control and index together name the command that RunEditMenuItem runs, so an index is a
// command number and not a position, and the numbers may have gaps.
std::vector<EditProbesMenuRow> BuildEditProbesMenuRows() {
  std::vector<EditProbesMenuRow> rows;
  // Appends one row and returns its key, which the caller passes as the parent of a submenu's
  // rows. The key is read from the stored row because control and caption have been moved out of
  // the parameters by then. It is returned by value, so it stays valid when the vector grows.
  auto add = [&rows](const std::string& parent, std::string control, int16_t index, std::string caption,
                     bool checkable = false) {
    rows.push_back({std::move(control), index, std::move(caption), parent, checkable});
    return rows.back().Key();
  };
  // Index -1 marks a row that only opens a submenu. RunEditMenuItem has no branch for such control
  // names and answers false for them.
  const std::string select = add(kEditRoot, "mnuSelectProbes", -1, "&Select");
  add(select, "mnuSelectTP", 0, "All On Current CB");
  // A "-" row takes an index of its own, so the commands after it count on from there: "In Area On
  // Current Side" is 2, not 1.
  add(select, "mnuSelectTP", 1, "-");
  add(select, "mnuSelectTP", 2, "In Area On Current Side");
  add(select, "mnuSelectTP", 3, "In Area On Both Sides");
  add(select, "mnuSelectTP", 4, "-");
  add(select, "mnuSelectTP", 5, "Numbered..");
  add(select, "mnuSelectTP", 6, "On Top");
  add(select, "mnuSelectTP", 7, "On Bottom");
  add(select, "mnuSelectTP", 8, "On No Connect Nets");
  const std::string bscan = add(select, "mnuSelectTP", 9, "On BScan Nets");
  add(bscan, "mnuSelectOnBScanNets", 0, "Complete");
  add(bscan, "mnuSelectOnBScanNets", 1, "Parital");
  const std::string classes = add(select, "mnuSelectTP", 10, "By Net Class ");
  const char* classWords[] = {"Ground", "Fixed", "Clock", "Signal", "None", "Unused"};
  // The position in the word list becomes the command index, so "Clock" reaches psSelectOnNetClass
  // as 2. Reordering the words would change which class a caption selects.
  for (int16_t i = 0; i < 6; ++i) add(classes, "mnuSelectOnNetClass", i, classWords[i]);
  add(select, "mnuSelectTP", 11, "On Current Net");
  add(select, "mnuSelectTP", 12, "Locked Probes");
  const std::string sizes = add(select, "mnuSelectTP", 13, "By Size");
  const char* sizeWords[] = {"100 Mil", "75 Mil", "50 Mil", "39 Mil"};
  for (int16_t i = 0; i < 4; ++i) add(sizes, "mnuSelectBySize", i, sizeWords[i]);
  add(select, "mnuSelectTP", 14, "-");
  add(select, "mnuSelectTP", 15, "Clear Selections");
  add(select, "mnuSelectTP", 16, "-");
  add(select, "mnuSelectTP", 17, "Repeat Selections On All Circuit Boards");

  const char* what[] = {"Edit Probes", "Edit Alternates", "Edit Both"};
  // These are the only checkable rows. Their marks come from mnuSelectWhatChecked when the menu is
  // shown, not from the table.
  for (int16_t i = 0; i < 3; ++i) add(kEditRoot, "mnuSelectWhat", i, what[i], true);

  // Rows 0 to 2 of this control, "Clear", "Delete" and "Copy", take their enabled state from
  // mnuEditTestPointsEnabled by index; the later ones stay enabled.
  const std::string clear = add(kEditRoot, "mnuEditTestPoints", 0, "Clear");
  add(clear, "mnuClearProbes", 0, "Selections");
  const char* clearNumberWords[] = {"All Numbers", "Numbers In Range", "Selected Probes Numbers"};
  for (int16_t i = 0; i < 3; ++i) add(clear, "mnuClearTestPointNumbers", i, clearNumberWords[i]);
  const std::string del = add(kEditRoot, "mnuEditTestPoints", 1, "Delete");
  add(del, "mnuDeleteTestPoints", 0, "All Probes");
  add(del, "mnuDeleteTestPoints", 1, "Selected Probes");
  // "Copy" starts nothing: a paste always takes the selection of the moment.
  add(kEditRoot, "mnuEditTestPoints", 2, "Copy");
  const std::string paste = add(kEditRoot, "mnuEditTestPoints", 3, "Paste Selected");
  const std::string offset = add(paste, "mnuPasteOffset", -1, "Offset From Mark 1 to Mark 2");
  const char* rotations[] = {"Rotate 0", "Rotate 90", "Rotate 180", "Rotate 270"};
  // The offset row itself runs nothing. Picking a rotation calls RunPasteOffsetMenu with 0 to 3,
  // so "Rotate 180" arrives as 2.
  for (int16_t i = 0; i < 4; ++i) add(offset, "mnuPasteProbesRotation", i, rotations[i]);
  add(paste, "mnuPasteProbes", 1, "Undo Paste");
  // The caption here is only a starting text: EditMenuRowState finds the row by its control and
  // index 3 and puts PasteIncrementCaption() in its place.
  add(paste, "mnuPasteProbes", 3, "Increment Pasted Probe Numbers By: 0");
  add(paste, "mnuPasteProbesToCB", 0, "To Current CB");
  add(kEditRoot, "mnuEditTestPoints", 4, "-");
  const std::string moveSelected = add(kEditRoot, "mnuEditTestPoints", 5, "Move Selected");
  add(moveSelected, "mnuMoveTestPoints", 0, "From Mark1 to Mark2");
  const std::string nudge = add(moveSelected, "mnuNudge", -1, "Nudge");
  add(nudge, "mnuNudgeSelected", 0, "Up");
  add(nudge, "mnuNudgeSelected", 1, "Down");
  add(nudge, "mnuNudgeSelected", 2, "Left");
  add(nudge, "mnuNudgeSelected", 3, "Right");
  add(nudge, "mnuNudgeSelected", 5, "Set To Center");
  const std::string rotate = add(moveSelected, "mnuRotate", -1, "Rotate");
  // These indexes must match those of mnuRotateAllProbes below, because both go to RunRotateMenu
  // unchanged and differ only in the flag for selected or all probes. Index 2 is unused in both.
  add(rotate, "mnuRotateProbes", 0, "Clockwise");
  add(rotate, "mnuRotateProbes", 1, "Counter Clockwise");
  add(rotate, "mnuRotateProbes", 3, "Mirror Left To Right");
  add(rotate, "mnuRotateProbes", 4, "Mirror Top To Bottom");
  add(moveSelected, "mnuMoveTestPoints", 3, "-");
  add(moveSelected, "mnuMoveTestPoints", 4, "Flip Probes Sides");
  add(moveSelected, "mnuMoveTestPoints", 5, "-");
  add(moveSelected, "mnuMoveTestPoints", 6, "Center On Circuit Board");
  // RunMoveMenu works with the indexes of this submenu, where flipping is 5 and centring is 7.
  // "Move Selected" has them at 4 and 6, so RunEditMenuItem translates those two before the call.
  const std::string moveAll = add(kEditRoot, "mnuEditTestPoints", 6, "Move All");
  add(moveAll, "mnuMoveAllProbes", 0, "From Mark1 To Mark2");
  const std::string rotateAll = add(moveAll, "mnuRotateAll", -1, "Rotate");
  add(rotateAll, "mnuRotateAllProbes", 0, "ClockWise");
  add(rotateAll, "mnuRotateAllProbes", 1, "Counter ClockWise");
  add(rotateAll, "mnuRotateAllProbes", 3, "Mirror Left To Right");
  add(rotateAll, "mnuRotateAllProbes", 4, "Mirror Top To Bottom");
  add(moveAll, "mnuMoveAllProbes", 2, "-");
  add(moveAll, "mnuMoveAllProbes", 3, "Auto Align To Layer");
  add(moveAll, "mnuMoveAllProbes", 4, "-");
  add(moveAll, "mnuMoveAllProbes", 5, "Flip Probe Sides");
  add(moveAll, "mnuMoveAllProbes", 6, "-");
  // Centring all probes closes the menu, as the probes editor's own table gives it.
  add(moveAll, "mnuMoveAllProbes", 7, "Center On Circuit Board");
  add(kEditRoot, "mnuEditTestPoints", 7, "-");
  const std::string addProbe = add(kEditRoot, "mnuEditTestPoints", 8, "Add Probe");
  add(addProbe, "mnuAddProbe", 0, "At Mark 1");
  add(addProbe, "mnuAddProbe", 1, "At Mark 2");
  add(addProbe, "mnuAddProbe", 2, "On Mouse Click");
  const std::string resize = add(kEditRoot, "mnuEditTestPoints", 9, "Resize Selected");
  add(resize, "mnuResizeProbes", 0, "100 Mil");
  add(resize, "mnuResizeProbes", 1, "75 Mil");
  add(resize, "mnuResizeProbes", 2, "50 Mil");
  const std::string lock = add(kEditRoot, "mnuEditTestPoints", 10, "Lock");
  add(lock, "mnuLockProbes", 0, "Lock Selected");
  add(lock, "mnuLockProbes", 1, "Clear Selected Locks");
  add(lock, "mnuLockProbes", 3, "Clear All Locks");
  return rows;
}

}  // namespace

const char* EditProbesMenuRoot() { return kEditRoot; }

const std::vector<EditProbesMenuRow>& gfEditProbesMenuRows() {
  // Built on the first call and kept for the rest of the run, so references to the rows stay
  // valid. The table is constant; whatever changes between openings is worked out by
  // EditMenuRowState.
  static const std::vector<EditProbesMenuRow> rows = BuildEditProbesMenuRows();
  return rows;
}

// Starts from the table's caption, enabled and unchecked, then overrides the few rows that depend
// on the editor's state. A new row with changing state needs a line here.
void ProbesEditor::EditMenuRowState(const EditProbesMenuRow& row, std::string& caption, bool& enabled,
                                    bool& checked) const {
  caption = row.caption;
  enabled = true;
  checked = false;
  if (row.control == "mnuPasteProbes" && row.index == 3) caption = PasteIncrementCaption();
  if (row.control == "mnuPasteProbes" && row.index == 1) enabled = mnuUndoPasteEnabled;
  if (row.control == "mnuDeleteTestPoints" && row.index == 1) enabled = mnuDeleteSelectedEnabled;
  // The range is tested before the cast, since a negative index would turn into a huge array
  // position.
  if (row.control == "mnuEditTestPoints" && row.index >= 0 && row.index <= 2)
    enabled = mnuEditTestPointsEnabled[static_cast<size_t>(row.index)];
  if (row.control == "mnuSelectWhat" && row.index >= 0 && row.index <= 2)
    checked = mnuSelectWhatChecked[static_cast<size_t>(row.index)];
}

// True means that a branch took the command, not that the handler changed anything. Submenu
// headers and the "Copy" row find no branch and give false.
bool ProbesEditor::RunEditMenuItem(const std::string& control, int32_t index) {
  if (control == "mnuSelectTP") SelectTPMenu(index);
  else if (control == "mnuSelectOnBScanNets") psSelectOnBScanNets(index);
  else if (control == "mnuSelectOnNetClass") psSelectOnNetClass(index);
  else if (control == "mnuSelectBySize") psSelectBySize(index);
  else if (control == "mnuSelectWhat") SelectWhatClick(index);
  else if (control == "mnuClearProbes" && index == 0) ClearSelectionsOnly();
  else if (control == "mnuClearTestPointNumbers") ClearTestPointNumbersClick(index);
  else if (control == "mnuDeleteTestPoints") RunDeleteProbesMenu(index);
  else if (control == "mnuPasteProbesRotation") RunPasteOffsetMenu(index);
  else if (control == "mnuPasteProbes") RunPasteProbesMenu(index);
  else if (control == "mnuPasteProbesToCB") RunPasteProbesToCBMenu(index);
  // "Move Selected": the items 0, 4 and 6 move from Mark 1 to Mark 2, flip sides and centre.
  else if (control == "mnuMoveTestPoints") RunMoveMenu(index == 4 ? 5 : index == 6 ? 7 : index, true);
  else if (control == "mnuNudgeSelected") RunNudgeMenu(index);
  else if (control == "mnuRotateProbes") RunRotateMenu(index, true);
  else if (control == "mnuMoveAllProbes") RunMoveMenu(index, false);
  else if (control == "mnuRotateAllProbes") RunRotateMenu(index, false);
  else if (control == "mnuAddProbe") RunAddProbeMenu(index);
  else if (control == "mnuResizeProbes") RunResizeMenu(index);
  else if (control == "mnuLockProbes") psSetProbeLocks(index);
  else return false;
  return true;
}

bool ProbesEditor::PopupEditMenu() {
  // The editor is loaded (hidden when its window is not shown) before its menu opens.
  Load();
  // Runs before the loop reads the row states, so anything it sets already counts for this
  // opening.
  EditMenuOpened();
  std::vector<platform::Command> rows;
  const auto& table = gfEditProbesMenuRows();
  rows.reserve(table.size());
  for (const EditProbesMenuRow& row : table) {
    platform::Command c{.key = row.Key(), .parent = row.parent, .checkable = row.checkable};
    // Caption, enabled and checked are passed by reference, so the editor's state is written
    // straight into the command.
    EditMenuRowState(row, c.caption, c.enabled, c.checked);
    rows.push_back(std::move(c));
  }
  // The menu gets a pointer to the local rows, which live until this method returns. Dismissing it
  // gives false without running a command.
  const platform::PopupAnswer answer = platform::Messages().PopupMenu({.rows = &rows, .root = kEditRoot});
  if (answer.dismissed) return false;
  // The answer is matched against the table's keys to get back control and index, so the key text
  // is never taken apart. If two rows shared a key, the first would run.
  for (const EditProbesMenuRow& row : table)
    if (row.Key() == answer.key) return RunEditMenuItem(row.control, row.index);
  return false;
}

}  // namespace qx
