#pragma once
// Assembly drawings of a product: drawing objects keyed "Assembly|" and their name, holding one
// colour entry per part number (part colour) and one per part number's pin (pin colour), and
// numbered notes with a leader line and a text object keyed "TO" and the number. The versions
// editor makes a drawing current; the net pop-up adds a note at a pad. Every change to a drawing,
// its colours or its notes marks the project changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/enums/sides_units.h"

namespace qsb {
class DrawingObject;
class Product;
}  // namespace qsb

namespace qx {

// The current assembly drawing; none while no drawing is chosen.
std::shared_ptr<qsb::DrawingObject>& gAssemblyDrawing();

bool gfIsAssemblyDrawing(const qsb::DrawingObject& object);
// The names of the product's assembly drawings in collection order.
std::vector<std::string> gfAssemblyDrawingNames(qsb::Product& product);
std::shared_ptr<qsb::DrawingObject> gfGetAssemblyDrawing(qsb::Product& product, const std::string& name);
// Asks "Enter the Assembly Drawing Name."; a taken name says "Assembly Drawing <name> already
// exists!". The new drawing becomes current.
std::shared_ptr<qsb::DrawingObject> gfAddAssemblyDrawing(qsb::Product& product);
// Asks, then removes the current drawing from the product; true when it was removed.
bool gfDeleteAssemblyDrawing(qsb::Product& product);

// Colour entries: number 1 the part colour, pin + 1 a pin colour (one pin entry per part number).
int32_t gfFindColorElement(qsb::DrawingObject& drawing, const std::string& deviceKey, int32_t number);
void gsSetAssemblyColor(qsb::DrawingObject& drawing, const std::string& deviceKey, int32_t number, int32_t color);
// Every library device of the product loses its colours, then takes those of the current drawing.
void psLoadAssemblyColors(qsb::Product& product);

// Notes of the current drawing.
// Asks "Enter the note text." and adds note n + 1 (n the highest number) anchored at the point,
// its text at the point (atPoint) or 0.1 inch right of and above it; the note number, 0 when none.
int32_t gsAddAssemblyNote(const std::string& defaultText, float x, float y, qsb::qviSides side, bool atPoint);
int32_t gfFindNoteElement(int32_t noteNumber);
// Asks "Delete the note '<text>'?"; true when the note and its text object were removed.
bool gfDeleteNote(int32_t noteNumber);
void gsSetNoteColor(int32_t noteNumber, int32_t color);
// The note's text (line 1 of its text object).
std::string gfNoteText(int32_t noteNumber);
void gsSetNoteText(int32_t noteNumber, const std::string& text);
// Refills the open versions editor's notes grid (set by that window's opener; none while closed).
std::function<void()>& FillAssemblyNotesHook();

}  // namespace qx
