#pragma once
// Getting-started documents installed with the program, found in the install folder or its
// "Manuals" folder and shown in the document viewer.
#include <string>

namespace qx {

// True when the file exists and is not empty and was handed to the viewer (shown modeless,
// owned by owner); false otherwise.
bool gfOpenHelpDocument(const std::string& path, const void* owner);
// The document of that name from the install folder, else from its "Manuals" folder; else the
// message "Could not find " + name + "!".
void gsShowManual(const std::string& name, const void* owner);
// True when the file exists (an empty one too) and was handed to the viewer (shown modeless,
// owned by owner); false otherwise.
bool gfShowDocument(const std::string& path, const void* owner);
// As gsShowManual, with the first copy that exists shown through gfShowDocument.
void gsShowInstalledDocument(const std::string& name, const void* owner);

}  // namespace qx
