#pragma once
// The program's windows as the rest of the program asks about them: whether a window of a name
// is showing, unloading the secondary windows, and a window's place kept in the settings under
// its name ("left|top|width|height" in twips, "." whatever the locale).
#include <functional>
#include <string>

namespace qx {

// A window's place in twips.
struct FormRect {
  double left = 0, top = 0, width = 0, height = 0;
};

// What the windows layer answers; set at start-up by the program's windows.
struct FormQueries {
  // True when a window of exactly that name is loaded and visible.
  std::function<bool(const std::string& name)> isVisible;
  // Unloads every window but the main window ("frmMain") and the about box ("frmAbout").
  std::function<void()> unloadOthers;
  // Unloads the window of exactly that name when it is loaded.
  std::function<void(const std::string& name)> unload;
};
void gsSetFormQueries(FormQueries queries);

// True when a loaded window of exactly that name (letter case counts) is visible.
bool gfIsFormVisible(const std::string& formName);
// Unloads every loaded window except the main window and the about box.
void gsUnloadAllForms();
// Unloads the loaded window of exactly that name (letter case counts); nothing when none is.
void gsUnloadForm(const std::string& formName);

// Saves the place under the window's name.
void gsSaveFormPosition(const std::string& formName, const FormRect& place);
// The stored place, else the defaults; false (the window stays where it is) when the width or
// height is not above 0. A place off the available area, or larger than it, is brought back
// onto it when the area is given (width and height above 0).
bool gfLoadFormPosition(const std::string& formName, const FormRect& defaults, const FormRect& available,
                        FormRect& place);

}  // namespace qx
