/*
 * Renders the items of a list as lines of text from the list's present state, without using the
 * log.
 */
#include "platform/ui/recording_list_window.h"

namespace platform {

std::string RecordingListWindow::DumpListRows(const ListView& list) {
  std::string out;
  for (const ListItem& item : list.Items()) {
    if (list.CheckBoxes()) out += item.checked ? "[x] " : "[ ] ";
    // A list without columns still prints one cell, column 0.
    for (std::size_t c = 0; c < std::max<std::size_t>(1, list.Columns().size()); ++c) {
      if (c) out += " | ";
      out += item.Column(c);
    }
    if (item.selected) out += " *";
    out += '\n';
  }
  return out;
}

}  // namespace platform
