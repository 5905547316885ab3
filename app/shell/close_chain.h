#pragma once
// The program's close: the subsystems are asked in registry order (the fixture project, the
// placement macros, the settings file, the probes file, the DFT settings and the package-height
// keepouts); the first Cancel keeps the program running and asks no further subsystem. When all
// agree, the default tip assignments and the project tracking are written without asking. Every
// file is written whole to a temporary file first, so a failed save leaves the previous file as
// it was (and keeps the program running).
namespace qx {

class SubsystemRegistry;

// True when the close is cancelled and the program keeps running. An unexpected failure inside
// a question ends the questions without cancelling the close: the files written so far stand,
// nothing after it is asked or written.
bool RunCloseChain(const SubsystemRegistry& subsystems);

}  // namespace qx
