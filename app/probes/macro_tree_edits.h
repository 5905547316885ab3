#pragma once
// The macro tree's edit commands of the nets group and pads step levels: insert, cut, copy,
// paste and paste append through the level's clipboard. Each acts on the current series, group
// and step; without the current item a command needs, it does nothing. Pasting never hands out
// the clipboard: a new item with its own key gets a copy, so one copy pastes any number of times.
namespace qx {

// A new series before the current one (appended without one) with its default group and steps,
// current with them. The macro is not marked changed.
void gsInsertProbeSeries();
// After "Cut the current probe series?" Yes: the series goes to the clipboard and leaves the
// macro; the first remaining series, its first group and step become current. True when cut.
bool gfCutProbeSeries();
void gsCopyProbeSeries();
// "Add Nets Group": a new group with one place-probes step at the end of the current series,
// current with its step; the macro is marked changed.
void gsAddNetsGroup();

// A new group with one place-probes step before the current group (appended without one); it
// and its step become current; the macro is marked changed. Nothing without a current series.
void gsInsertNetsGroup();
// After "Cut the current nets group?" Yes: the group goes to the clipboard and leaves the series;
// no current group or step afterwards. True when cut.
bool gfCutNetsGroup();
void gsCopyNetsGroup();
// The clipboard's copy before the current group (append: at the end), current with its first
// step. Paste without a current group, or without a series or clipboard, does nothing.
void gsPasteNetsGroup(bool append);

// "Add Pads Step": a place-probes step (pads and vias) appended to the current group, current,
// the group's node expanded; the macro is marked changed. Nothing without a current group.
void gsAddPadsStep();
// A new step with the initial parameters before the current step, made current.
void gsInsertPadsStep();
// After "Cut the current step?" Yes: the step goes to the clipboard and leaves its group.
bool gfCutPadsStep();
void gsCopyPadsStep();
void gsPastePadsStep(bool append);

}  // namespace qx
