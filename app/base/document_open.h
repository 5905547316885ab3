#pragma once
// Opening a document (a PDF manual or report) outside the program: with the viewer program the
// user chose under "Acrobat" ("Set Default Acrobat Reader File"), which gets the document as its
// one argument and is started without a shell; while none is chosen, with the desktop's own
// handler for the file.
#include <functional>
#include <string>
#include <vector>

namespace qx {

struct DocumentOpeners {
  // Opens the local file with the desktop's handler; true when it started.
  std::function<bool(const std::string& path)> desktop;
  // Starts the program with the arguments (no shell); true when it started.
  std::function<bool(const std::string& program, const std::vector<std::string>& arguments)> launch;
};

// The desktop program installs the real openers; headless both are unset (nothing opens).
DocumentOpeners& gDocumentOpeners();

// Opens the document; false (after saying why) when the file is missing or nothing could open it.
bool gfOpenDocument(const std::string& path);

}  // namespace qx
