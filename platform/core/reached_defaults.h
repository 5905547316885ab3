#pragma once
// The one list of do-nothing defaults that were reached. An interface whose default body does
// nothing (a call into a part of the program that may not be installed, e.g. headless) notes its
// member's name here, so a test that builds the program's real subsystem list and calls every
// member can tell which calls still end in a default:
//
//   void KeyTargets::RunPasteProbesMenu() { platform::NoteReachedDefault("KeyTargets::RunPasteProbesMenu"); }
//
// Noting costs one lock and one set insert; names are kept once each, in sorted order.
#include <string>
#include <vector>

namespace platform {

// Records that the do-nothing default `name` ("Class::Member") ran.
void NoteReachedDefault(const char* name);
// The names recorded since the last clear, sorted, each once.
std::vector<std::string> ReachedDefaults();
void ClearReachedDefaults();

}  // namespace platform
