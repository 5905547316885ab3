#pragma once
// Process-wide values of the control library, kept in one object so that tests can reset them.
// Plain values without locks: the library runs on one thread.
#include <string>

namespace qsb {

struct LibraryState {
  // File dialect (line-based XML helpers).
  std::string listSeparator = ",";  // "," below version 6.1, "|" from 6.1 on
  bool pointLocale = true;          // the user's locale writes numbers with a decimal point
  bool escapeXmlChars = false;      // escape & < > " in free-text values

  // Loading.
  bool cancelRequested = false;  // the process-wide cancel flag tested after each line read
  bool loadRunning = false;
};

// The one state object of the library.
LibraryState& State();
// Puts every value back to its start value (test fixtures call it).
void ResetLibraryState();

}  // namespace qsb
