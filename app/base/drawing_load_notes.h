#pragma once
// What a drawing load passed over. The DXF and HPGL readers note the pairs, records and commands
// they skip in the load error list; the drawing openers empty the list before a load and show its
// entries after it, so that a drawing with parts of its file left out never passes for a whole one.
#include <string>

namespace qx {

// Empties the load error list before a drawing load.
void gsBeginDrawingLoad();
// Shows the entries the load noted (an OK box under `title`), when there are any.
void gsShowDrawingLoadNotes(const std::string& path, const std::string& title);

}  // namespace qx
