/*
 * Stores assembly drawings in the product's drawing object collection, with colours and notes as
 * elements of one drawing, told apart by their shape. A colour element has the device key as its
 * tag and a number for part or pin as its ID; a note element has its note number as its ID and
 * shares a key with the text object that holds its words. Loading colours and the note functions
 * work on one shared current drawing, which adding sets and deleting resets. Stored colours reach
 * the library devices only when they are loaded from that drawing.
 */
#include "app/model/assembly_drawings.h"

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Prefix and name together are the collection key, so "Top" is stored and looked up as
// "Assembly|Top".
constexpr char kAssemblyKey[] = "Assembly|";

// Note 3 gives "TO3". The assembly tab builds the same key by hand when it fills and edits its
// notes grid, so a change of form is needed there too.
std::string NoteKey(int32_t number) { return "TO" + std::to_string(number); }

// IDs alone do not identify a note: note 1 and a part colour entry both have ID 1, so the shape is
// tested before the ID.
bool IsNote(const qsb::DrawingObject& d, int32_t i) {
  return d.ElementShape(i) == qsb::qviDrawingShapes::qvDSAssemblyNote;
}

}  // namespace

// Returned by reference so that callers can assign or reset it. The pointer shares ownership of
// the drawing.
std::shared_ptr<qsb::DrawingObject>& gAssemblyDrawing() {
  static std::shared_ptr<qsb::DrawingObject> drawing;
  return drawing;
}

std::function<void()>& FillAssemblyNotesHook() {
  static std::function<void()> hook;
  return hook;
}

bool gfIsAssemblyDrawing(const qsb::DrawingObject& object) {
  return platform::ContainsNoCase(object.Key(), kAssemblyKey);
}

std::vector<std::string> gfAssemblyDrawingNames(qsb::Product& product) {
  std::vector<std::string> names;
  auto& objects = product.DrawingObjects();
  for (int32_t i = 1; i <= objects.Count(); ++i)
    if (auto d = objects.Item(i); d && gfIsAssemblyDrawing(*d)) names.push_back(d->Name());
  return names;
}

std::shared_ptr<qsb::DrawingObject> gfGetAssemblyDrawing(qsb::Product& product, const std::string& name) {
  return product.DrawingObjects().ObjectExists(kAssemblyKey + name);
}

std::shared_ptr<qsb::DrawingObject> gfAddAssemblyDrawing(qsb::Product& product) {
  const std::string name = platform::InputBox("Enter the Assembly Drawing Name.", "Add Assembly Drawing", "");
  if (name.empty()) return nullptr;
  if (gfGetAssemblyDrawing(product, name)) {
    platform::MsgBox("Assembly Drawing " + name + " already exists!", platform::MsgBoxStyle::OK);
    return nullptr;
  }
  auto drawing = product.DrawingObjects().Add(kAssemblyKey + name);
  drawing->SetName(name);
  // The drawing that was current before is not hidden here; a caller that wants it hidden must
  // keep its pointer before the call.
  gAssemblyDrawing() = drawing;
  CurrentSession().MarkChanged();
  return drawing;
}

bool gfDeleteAssemblyDrawing(qsb::Product& product) {
  // The local pointer keeps the drawing alive through its removal from the collection and the
  // reset below.
  auto drawing = gAssemblyDrawing();
  if (!drawing) return false;
  if (platform::MsgBox("Delete the Assembly Drawing " + drawing->Name() + "?", platform::MsgBoxStyle::YesNo) !=
      platform::MsgBoxResult::Yes)
    return false;
  drawing->SetVisible(false);
  product.DrawingObjects().Remove(std::string_view(drawing->Key()));
  gAssemblyDrawing().reset();
  CurrentSession().MarkChanged();
  return true;
}

// Returns a 1-based element index, or 0 for none. Number 1 matches only ID 1, while any number
// from 2 up matches any pin entry: asking for 6 (pin 5) finds an entry with ID 4 (pin 3).
int32_t gfFindColorElement(qsb::DrawingObject& drawing, const std::string& deviceKey, int32_t number) {
  for (int32_t i = 1; i <= drawing.ElementCount(); ++i) {
    if (drawing.ElementShape(i) != qsb::qviDrawingShapes::qvDSAssemblyDrawing || drawing.ElementTag(i) != deviceKey)
      continue;
    const int32_t n = drawing.ElementID(i);
    if (n == number || (number >= 2 && n >= 2)) return i;
  }
  return 0;
}

void gsSetAssemblyColor(qsb::DrawingObject& drawing, const std::string& deviceKey, int32_t number, int32_t color) {
  int32_t i = gfFindColorElement(drawing, deviceKey, number);
  if (i == 0) i = drawing.ElementAdd(qsb::qviDrawingShapes::qvDSAssemblyDrawing, 0, 0, 0, 0);
  drawing.SetElementTag(i, deviceKey);
  // Written for a found entry too, because it may still hold another pin: setting pin 5 turns ID 4
  // into 6 instead of adding a second pin entry.
  drawing.SetElementID(i, number);
  drawing.SetElementColor(i, color);
  CurrentSession().MarkChanged();
}

void psLoadAssemblyColors(qsb::Product& product) {
  auto& devices = product.Devices();
  for (const auto& device : devices) {
    if (!device) continue;
    // Cleared before the drawing is read, since it lists only coloured parts and colours of an
    // earlier drawing would otherwise stay. With no current drawing this clearing is the whole
    // result.
    device->SetColor(0);
    for (int32_t p = 1; p <= device->PinCount(); ++p) device->SetPinColor(p, 0);
  }
  auto drawing = gAssemblyDrawing();
  if (!drawing) return;
  for (int32_t i = 1; i <= drawing->ElementCount(); ++i) {
    if (drawing->ElementShape(i) != qsb::qviDrawingShapes::qvDSAssemblyDrawing) continue;
    auto device = devices.Item(std::string_view(drawing->ElementTag(i)));
    if (!device) continue;  // a part number no longer in the library
    // ID 1 is the part itself and ID 5 is pin 4.
    const int32_t n = drawing->ElementID(i);
    if (n == 1)
      device->SetColor(drawing->ElementColor(i));
    else if (n >= 2)
      device->SetPinColor(n - 1, drawing->ElementColor(i));
  }
}

int32_t gsAddAssemblyNote(const std::string& defaultText, float x, float y, qsb::qviSides side, bool atPoint) {
  auto drawing = gAssemblyDrawing();
  if (!drawing) return 0;
  const std::string text = platform::InputBox("Enter the note text.", "Add Assembly Drawing Note", defaultText);
  if (text.empty()) return 0;
  // Takes the highest number plus one, not the count: with notes 1 and 3 left the next is 4, where
  // a count would give 3 again and clash with its text key.
  int32_t number = 0;
  for (int32_t i = 1; i <= drawing->ElementCount(); ++i)
    if (IsNote(*drawing, i) && drawing->ElementID(i) > number) number = drawing->ElementID(i);
  ++number;
  // The text position is also the end of the leader: a note at (1, 2) has its text at (1.1, 2.1),
  // or a leader of no length with atPoint.
  const float tx = atPoint ? x : x + 0.1f, ty = atPoint ? y : y + 0.1f;
  const int32_t i = drawing->ElementAdd(qsb::qviDrawingShapes::qvDSAssemblyNote, x, y, tx, ty, 0,
                                        qsb::qviFillStyle::qvFillSolid, 2.0f, 0, 0, true, 0, number, NoteKey(number));
  drawing->SetElementSide(i, side);
  auto texts = drawing->TextObjects().Add(NoteKey(number), NoteKey(number));
  texts->AddText(text, tx, ty, 0);
  texts->SetFontHeight(0.05f);
  texts->SetSide(side);
  CurrentSession().MarkChanged();
  return number;
}

int32_t gfFindNoteElement(int32_t noteNumber) {
  auto drawing = gAssemblyDrawing();
  if (!drawing) return 0;
  for (int32_t i = 1; i <= drawing->ElementCount(); ++i)
    if (IsNote(*drawing, i) && drawing->ElementID(i) == noteNumber) return i;
  return 0;
}

std::string gfNoteText(int32_t noteNumber) {
  auto drawing = gAssemblyDrawing();
  if (!drawing || !drawing->pfHasTextObjects()) return {};
  auto texts = drawing->TextObjects().Item(std::string_view(NoteKey(noteNumber)));
  return texts ? texts->Text(1) : std::string();
}

void gsSetNoteText(int32_t noteNumber, const std::string& text) {
  auto drawing = gAssemblyDrawing();
  if (!drawing || gfFindNoteElement(noteNumber) == 0) return;
  if (auto texts = drawing->TextObjects().Item(std::string_view(NoteKey(noteNumber)))) {
    texts->SetText(1, text);
    CurrentSession().MarkChanged();
  }
}

bool gfDeleteNote(int32_t noteNumber) {
  auto drawing = gAssemblyDrawing();
  const int32_t i = gfFindNoteElement(noteNumber);
  if (!drawing || i == 0) return false;
  if (platform::MsgBox("Delete the note '" + gfNoteText(noteNumber) + "'?", platform::MsgBoxStyle::YesNo) !=
      platform::MsgBoxResult::Yes)
    return false;
  drawing->ElementCut(i);
  // The text object must go with the element, because a later note can get the same number and
  // therefore the same key.
  drawing->TextObjects().Remove(std::string_view(NoteKey(noteNumber)));
  CurrentSession().MarkChanged();
  return true;
}

void gsSetNoteColor(int32_t noteNumber, int32_t color) {
  auto drawing = gAssemblyDrawing();
  const int32_t i = gfFindNoteElement(noteNumber);
  if (!drawing || i == 0) return;
  drawing->SetElementColor(i, color);
  // Element and text object each hold a colour of their own, so both are set.
  if (auto texts = drawing->TextObjects().Item(std::string_view(NoteKey(noteNumber)))) texts->SetColor(color);
  CurrentSession().MarkChanged();
}

}  // namespace qx
