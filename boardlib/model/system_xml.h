#pragma once
// The system element ("<System>" ... "</System>") of the system file and its note elements.
#include <string_view>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Note;
class System;

// Reads the lines after "<Note>" up to "</Note>". Never fails: the note keeps what it read.
void psReadNoteXML(Note& note, platform::TextReader& file);
void psWriteNoteXML(const Note& note, platform::TextWriter& file, std::string_view indent);
// Reads the system file's lines: version, notes, tag, drawing objects and products (a board or a
// product at the top level is read into the products).
void psReadSystemXML(System& system, platform::TextReader& file, float baseX, float baseY, float baseZ);

}  // namespace qsb
