#include "app/shell/explorer_toolbars.h"

#include "app/base/settings_notes.h"
#include "app/shell/main_commands.h"

namespace qx {

Toolbar gfExplorerToolbar(int16_t index) {
  Toolbar bar;
  bar.index = index;
  const ToolbarButton separator{"", "", ButtonStyle::Separator};
  if (index == kExplorerToolbar0) {
    ToolbarButton cbData{"CBData", "", ButtonStyle::Check, "CBData"};
    cbData.visible = false;
    bar.buttons = {{"Minimize", "Minimize Project Explorer View", ButtonStyle::Default, "Minimize"},
                   separator,
                   cbData,
                   {"Plates", "Show Plates List", ButtonStyle::Check, "Plates"}};
  } else if (index == kExplorerToolbar2) {
    bar.buttons = {{"Add", "Add Note", ButtonStyle::Default, "AddNote"},
                   {"Delete", "Delete Note", ButtonStyle::Default, "DeleteNote"},
                   separator,
                   {"Previous", "Previous Note", ButtonStyle::Default, "NavigateUp"},
                   {"Next", "Next Note", ButtonStyle::Default, "NavigateDown"},
                   separator,
                   {"Print", "Print Note", ButtonStyle::Default, "FileSave"}};
  }
  return bar;
}

void tbExplorer_ButtonClick(MainCommandHost& host, int16_t index, const std::string& key, int32_t value) {
  if (index == kExplorerToolbar0) {
    if (key == "Minimize") host.ShowProjectExplorer(false);
    else if (key == "Plates") host.ShowPlatesList(value == 1);
    return;
  }
  if (index != kExplorerToolbar2) return;
  // Print acts only on a current note among the notes: the report window shows where it was,
  // owned by the main window, then the notes command puts the note's text into it.
  if (key == "Print" && ProjectNotes().HasCurrentNote())
    host.OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::Own});
  ProjectNotes().ButtonClick(key);
}

}  // namespace qx
