#pragma once
// The program's process-wide values: the decimal separator, the settings application name, the
// command-line arguments, the ready flags of the start, the install folder cache, the session
// (the open model) and the registry of subsystems. One instance per process; tests reset it.
#include <memory>
#include <string>
#include <vector>

#include "app/shell/shared_tables_state.h"

namespace qx {

class Session;
class SubsystemRegistry;

struct ProgramState {
  ProgramState();
  ~ProgramState();
  ProgramState(ProgramState&&) noexcept;
  ProgramState& operator=(ProgramState&&) noexcept;

  char gDecimalSeparator = '.';
  bool gPointDecimal = true;
  std::string settingsApp = "Tarnwick";
  std::vector<std::string> arguments;
  bool splashPending = false;
  bool gbMainFormReady = false;
  std::string installFolder;  // cache, never ends with a separator
  // The folder of the last project loaded or saved, or of the last CAD file chosen; where the
  // CAD file prompt starts.
  std::string lastUsedFolder;
  // The shared tables and look-ups (probe types, device type keys, list mode, net probe cursor).
  SharedTablesState tables;

  // Made on first use (CurrentSession, ProgramSubsystems); the registry goes before the session
  // its subsystems follow.
  std::unique_ptr<Session> session;
  std::unique_ptr<SubsystemRegistry> subsystems;
};

ProgramState& Program();
// Drops the subsystems, the session and every value (tests start afresh).
void ResetProgramState();

// The program's session, made on first use.
Session& CurrentSession();
// The program's subsystems in registry order, made on first use from the program's list and
// attached to the session.
SubsystemRegistry& ProgramSubsystems();

// The program's title, shown in captions and prompts.
inline constexpr char kProgramTitle[] = "Quorvex Ruvavudez";
// The program's version, as its settings files record it.
inline constexpr int kProgramVersionMajor = 10, kProgramVersionMinor = 7;
// The revision, which the update check compares after major and minor.
inline constexpr int kProgramVersionRevision = 0;

}  // namespace qx
