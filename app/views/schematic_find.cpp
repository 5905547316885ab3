#include "app/views/schematic_find.h"

#include "boardlib/drawings/drawing_layer.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

namespace {

// Only schematic drawings are sheets: a board's fabrication drawing is not searched.
bool IsSearchedSheet(const qsb::Drawing& d) { return d.DrawingType() == qsb::qviDrawingType::qvDTSchematic; }

// The entry found in one text collection (0 none); found is its text object.
int32_t FindInTextCollection(qsb::TextObjects* objects, const std::string& text, bool findNext,
                             SchematicFindPosition& at, std::shared_ptr<qsb::TextObject>& found) {
  if (!objects || !findNext) {
    at.object = 1;
    at.entry = 0;
  }
  if (!objects) return 0;
  for (int32_t o = at.object < 1 ? 1 : at.object; o <= objects->Count(); ++o) {
    const std::shared_ptr<qsb::TextObject> object = objects->Item(o);
    const int32_t entry = object ? object->Find(text, at.entry) : 0;
    if (entry >= 1) {
      found = object;
      at.entry = entry + 1;
      at.object = o;
      return entry;
    }
    at.entry = 0;
  }
  return 0;
}

// The sheet's own texts first, then each of its layers' texts; a collection moved on to starts at
// its first text object.
bool FindInSheet(qsb::Drawing* sheet, const std::string& text, bool findNext, SchematicFindPosition& at, float& x,
                 float& y) {
  if (!sheet) {
    at.layer = 0;
    return false;
  }
  if (!findNext) at.layer = 0;
  std::shared_ptr<qsb::TextObject> object;
  auto hit = [&](int32_t entry) {
    x = object->TextX(entry);
    y = object->TextY(entry);
    return true;
  };
  bool resume = findNext;
  if (at.layer == 0) {
    qsb::TextObjects* own = sheet->pfHasTextObjects() ? &sheet->TextObjects() : nullptr;
    if (const int32_t entry = FindInTextCollection(own, text, resume, at, object)) return hit(entry);
    resume = false;
    at.layer = 1;
  }
  if (!sheet->pfHasLayers()) return false;
  qsb::DrawingLayers& layers = sheet->Layers();
  for (int32_t l = at.layer; l <= layers.Count(); ++l) {
    const std::shared_ptr<qsb::DrawingLayer> layer = layers.Item(l);
    qsb::TextObjects* texts = layer && layer->pfHasTextObjects() ? &layer->TextObjects() : nullptr;
    if (const int32_t entry = FindInTextCollection(texts, text, resume, at, object)) {
      at.layer = l;
      return hit(entry);
    }
    resume = false;
  }
  return false;
}

}  // namespace

bool gfFindSchematicText(qsb::CircuitBoard& board, const std::shared_ptr<qsb::Drawing>& current,
                         const std::string& text, bool findNext, bool currentSheetOnly, SchematicFindPosition& at,
                         std::shared_ptr<qsb::Drawing>& sheet, float& x, float& y) {
  if (!board.pfHasDrawings()) return false;
  const auto drawings = board.Drawings();
  const int32_t count = drawings->Count();
  if (!findNext || currentSheetOnly) {
    for (int32_t i = 1; current && i <= count; ++i)
      if (drawings->Item(i) == current) {
        at.sheet = i;
        break;
      }
  }
  const int32_t start = at.sheet < 1 ? 1 : at.sheet;
  // The first sheet tried goes on from the last hit; every later one starts with its own texts.
  auto tryRange = [&](int32_t from, int32_t to, bool resume) {
    for (int32_t i = from; i <= to; ++i) {
      const std::shared_ptr<qsb::Drawing> d = drawings->Item(i);
      const bool searched = d && IsSearchedSheet(*d);
      if (searched && FindInSheet(d.get(), text, resume, at, x, y)) {
        at.sheet = i;
        sheet = d;
        return true;
      }
      resume = false;
      if (currentSheetOnly) return false;
    }
    return false;
  };
  if (tryRange(start, count, findNext)) return true;
  if (currentSheetOnly) return false;
  return tryRange(1, start - 1, false);
}

}  // namespace qx
