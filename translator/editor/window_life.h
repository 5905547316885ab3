#pragma once
// The engine window's life: what its load, close request and unload do to the engine, the
// settings it keeps between sessions (its place, the board folder), the source file prompt and
// the open dialog. The engine declares the window host it talks to; the desktop layer registers
// the real window at start-up, and without one the window is the model alone.
#include <functional>
#include <memory>
#include <string>

namespace ventrix {

// What the engine asks of a shown window. Every member may be called before the window shows.
class VentrixWindowHost {
 public:
  virtual ~VentrixWindowHost() = default;
  // Shows the window modeless (ShowMain).
  virtual void ShowWindow() = 0;
  // Hides the window; it stays loaded (Visible = False).
  virtual void HideWindow() = 0;
  // Closes the window after its unload ran (no further close request).
  virtual void CloseWindow() = 0;
  // The model changed: the window shows it again.
  virtual void ModelChanged() = 0;
  // Pops up one of the window's menus ("Edit Steps", "Templates", "Templates View", "View").
  virtual void PopupMenu(const std::string& menu) = 0;
};

using WindowHostFactory = std::function<std::unique_ptr<VentrixWindowHost>()>;
// The desktop registers the factory of its window once, at start-up; an empty factory removes it.
void RegisterWindowHost(WindowHostFactory factory);
bool WindowHostRegistered();
// The window of the engine's window load; null when none is registered or none is loaded.
VentrixWindowHost* WindowHost();
// Closes and releases the window without its unload (a fresh engine state).
void gsDropWindowHost();
// Tells the host, when there is one, that the model changed.
void gsWindowModelChanged();
// Shows or hides the window: the model's flag and, when there is one, the window on screen.
void gsSetMainWindowVisible(bool visible);

// The settings' application and the window place keys.
inline constexpr const char* kEngineSettingsApp = "Quorvex";

// Window load: the window's place from the settings (1000, 1000, 6500 by 6500 twips on the first
// start), the change log reset, the job panel, the template control showing the selected
// template only, the drill format list and the first layout. Makes the registered host.
void gsLoadMainWindow();
// The close request: true when the window may close. During a job asks "Cancel the current
// job?"; Yes ends the run (JobDone) and raises JobCancelled.
bool gfMainWindowQueryClose();
// Window unload: the place stored (not when minimised), the change log written, the engine's
// references released.
void gsUnloadMainWindow();

// The board folder: the stored "CircuitBoardDirectory", else `fallback` (the window's default;
// the file prompt step reads it with its own). A folder that does not exist is not used by them.
inline constexpr char kWindowBoardDir[] = "c:\\Circuit Board";
std::string gfCircuitBoardDir(const std::string& fallback = kWindowBoardDir);
// Stores the outermost folder of the path whose path holds "Circ" (else "ckt") as the board
// folder; stores nothing when there is none.
void gsSaveCircuitBoardDir(const std::string& path);
// The window's source file prompt (also the Browse button of the step rules).
void PromptForSourceFile();
// The open dialog's filter for an extension list ("gbr,gtl", "txt" or "").
std::string gfOpenDialogFilter(const std::string& extensions);
// The open dialog: the chosen path and its file title (name with extension), or "" when
// cancelled or on any error.
// The file a report is appended to: a save prompt with every file shown that takes a new name
// and asks nothing about an existing one (the report replaces nothing). Empty when cancelled.
std::string gfShowReportFileDialog(const std::string& title, const std::string& extensions = "");
std::string gfShowOpenDialog(const std::string& title, const std::string& extensions, std::string& fileTitle,
                             std::string& folder);

}  // namespace ventrix
