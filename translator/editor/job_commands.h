#pragma once
// The job tree and its Edit Steps menu: node clicks, the pop-up with the flag that makes the
// next node click only clear it, the menu's enabling, the 19 kinds of step to add, deleting,
// moving, indenting, renaming and running a step.
#include <array>
#include <cstdint>
#include <string>

namespace ventrix {

// A node click: shows the node's step for editing (the job's own nodes: its primary step).
void gsJobTreeNodeClick(const std::string& key);
// A mouse press on the tree; the right button (2) pops up the Edit Steps menu.
void gsJobTreeMouseDown(int16_t button);
// The vertical splitter dropped on the tree at x.
void gsJobTreeSplitterDrop(int32_t x);

// The Edit Steps menu's items ("-" a separator) and their enabling when it opens.
inline constexpr std::array<const char*, 15> kEditStepsItems = {
    "Add Step..", "Delete Step", "Skip Step",  "-", "Move Down", "Move Up",
    "-",          "Indent",      "Outdent",    "-", "-",         "Edit Margin Notes",
    "-",          "Run Step",    "Rename Step"};
// Sets the enabled and visible states of the menu items ("mnuJobEdit(i)") for the window now.
void gsEnableEditStepsMenu();
// Runs the item of that caption; false for another caption.
bool gsEditStepsCommand(const std::string& caption);

struct AddStepItem {
  const char* caption;
  const char* code;
};
inline constexpr std::array<AddStepItem, 19> kAddStepItems = {{{"Template", "RT"},
                                                               {"Make Table", "MT"},
                                                               {"Action SQL", "RS"},
                                                               {"Make Layers", "ML"},
                                                               {"Delete Table", "DT"},
                                                               {"Pop Up Message", "PM"},
                                                               {"Prompt For File", "PF"},
                                                               {"Format", "GF"},
                                                               {"Select Job", "SJ"},
                                                               {"Run Job", "RJ"},
                                                               {"Load Layers", "LL"},
                                                               {"Search And Replace", "SR"},
                                                               {"File Includes String", "FI"},
                                                               {"Save Template To Database", "SD"},
                                                               {"Map Table To NRVL Table", "MD"},
                                                               {"View Database", "VW"},
                                                               {"Print Report", "PR"},
                                                               {"Rename", "RR"},
                                                               {"Delete From Database", "DD"}}};
// "Add Step.." item 0 to 18.
void gsAddJobStep(int32_t item);

}  // namespace ventrix
