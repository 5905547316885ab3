#pragma once
// The windows really open, as the program's logic asks about them (form_windows.h): a window is
// a top-level widget named after its form ("frmMain", "frmPlates").
class QWidget;

namespace qx {

struct FormRect;

// Sets the answers of gfIsFormVisible and gsUnloadAllForms from the application's windows.
void InstallFormQueries();
// A window's place in twips and back; the available area of the screen it is on, in twips.
FormRect gfWidgetFormRect(const QWidget& window);
void gsMoveWidgetTo(QWidget& window, const FormRect& place);
FormRect gfAvailableFormArea(const QWidget& window);
// Where a widget inside a window stands on the screen, in twips.
FormRect gfWidgetScreenFormRect(const QWidget& widget);
// gsLoadFormPosition / gsSaveFormPosition on a window, under its object name.
void gsLoadFormPosition(QWidget& window, double left, double top, double width, double height);
void gsSaveFormPosition(const QWidget& window);

}  // namespace qx
