#pragma once
// Copy (Ctrl+C) in the program's grids and lists: what the user selected goes on the desktop's
// clipboard as text, a row to a line and a tab between the cells of a row.
class QAbstractItemView;
class QString;

namespace platform {

// The text Copy takes from a grid or list: the selected cells, rows and columns in the order
// shown, hidden columns left out, an empty cell where a row lacks a selected column. With nothing
// selected, the current cell. A list of single lines (a report) that selects one line at a time
// gives every line: its lines are one report.
QString CopiedViewText(const QAbstractItemView& view);
// Makes Copy in every grid and list of the application that has a current cell put that text on
// the desktop's clipboard (CurrentDesktop().SetClipboardText), where the key reaches the view (a
// window's own Ctrl+C comes first); the program installs it with its desktop. Installed once;
// needs the QApplication.
void InstallViewCopy();

}  // namespace platform
