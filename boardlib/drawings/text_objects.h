#pragma once
// Text objects: groups of texts sharing one font height, font name, colour, side and visibility,
// each text with its own point, angle, origin code and mirror code. Boards, products, layers,
// drawing objects, drawings and drawing layers each own a TextObjects collection.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

// One text of a text object.
struct TextEntry {
  std::string Text;  // an empty text is neither drawn, hit nor written
  float TextX = 0, TextY = 0;
  float Angle = 0;  // degrees
  qviMirror Mirror = qviMirror::qvMNone;
  int16_t TextOffset = 0;  // origin code 1 to 9; 0 none
  float CharOffset = 0;    // shift along X in character widths, when drawn
  float LineOffset = 0;    // shift along Y in line heights (positive lowers the text), when drawn
};

class TextObject {
 public:
  TextObject() = default;

  const std::string& msvKey() const { return key_; }
  void SetmsvKey(std::string v) { key_ = std::move(v); }
  const std::string& Key() const { return key_; }
  void psSetTextObjectKey(std::string key) { key_ = std::move(key); }
  int32_t Color() const { return color_; }
  void SetColor(int32_t v) { color_ = v; }
  float FontHeight() const { return fontHeight_; }
  void SetFontHeight(float v) { fontHeight_ = v; }
  float FontWidth() const { return fontWidth_; }
  void SetFontWidth(float v) { fontWidth_ = v; }
  const std::string& FontName() const { return fontName_; }
  void SetFontName(std::string v) { fontName_ = std::move(v); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  qviSides Side() const { return side_; }
  void SetSide(qviSides v) { side_ = v; }

  // Appends a text and returns its index (from 1). An angle of exactly 360 is stored as 0; a
  // missing or 0 origin stores 1, 1 to 9 is stored, anything else leaves 0.
  int32_t AddText(std::string_view text, float x, float y, float angle,
                  std::optional<int16_t> textOrigin = {});
  int32_t TextCount() const { return static_cast<int32_t>(entries_.size()) - 1; }

  // Entry members; an index outside 1 to TextCount reads as empty or 0 and is ignored on writing.
  std::string Text(int32_t index) const;
  void SetText(int32_t index, std::string v);
  float TextX(int32_t index) const;
  void SetTextX(int32_t index, float v);
  float TextY(int32_t index) const;
  void SetTextY(int32_t index, float v);
  int16_t TextOffset(int32_t index) const;
  // A value outside 1 to 9 is ignored.
  void SetTextOffset(int32_t index, int16_t v);
  qviMirror Mirror(int32_t index) const;
  void SetMirror(int32_t index, qviMirror v);
  float pfGetTextAngle(int32_t index) const;
  float pfGetTextCharOffset(int32_t index) const;
  void psSetTextCharOffset(int32_t index, float v);
  float pfGetTextLineOffset(int32_t index) const;
  void psSetTextLineOffset(int32_t index, float v);
  // Entries 0 (never a text) to TextCount.
  const std::vector<TextEntry>& pfEntries() const { return entries_; }

  void Move(float shiftX, float shiftY);
  // The first entry from startAt on whose text, as a wildcard pattern (gfMatchesPattern),
  // matches findText; 0 when none.
  int32_t Find(std::string_view findText, int32_t startAt = 0) const;

  // Transposes every point (X' = shiftX + Y, Y' = shiftY + X) and turns the angles 0 and 180 to
  // 90, 90 and 270 to 0.
  void psSwapTextObjectXY(float shiftX = 0, float shiftY = 0);
  void psMirrorTextObjectLeftToRight(float sum);
  void psMirrorTextObjectTopToBottom(float sum);
  // Scales the font height and every point; the font width stays.
  void psScaleTextObject(float factor);
  // The box of an entry w wide and FontHeight high by its origin code; false (box untouched)
  // for an entry without an origin code of 1 to 9.
  bool psGetTextBox(const TextEntry& entry, float width, float& minX, float& minY, float& maxX,
                    float& maxY) const;
  // The index of the first text whose box holds (x, y), measured in the surface's current font;
  // 0 when none, when hidden, or when the point is outside the window widened by a fifth of each
  // bound's own size.
  int32_t pfFindTextIndexAt(const platform::DrawingSurface& surface, float x, float y, float minX, float minY,
                            float maxX, float maxY) const;

  // Draws the texts in the object's colour on the surface (toScreen) or the engine's printer:
  // the font size from FontHeight by the surface's own font, texts too small to read on the
  // screen as outline boxes, each text placed by its origin code, turned by its angle about its
  // point and, mirrored left to right, ending at its point. Only points inside the window
  // widened by a fifth of each bound's size are drawn. The cancel flag is not consulted.
  void psDrawTextObject(int16_t& cancel, platform::DrawingSurface& surface, bool toScreen, float minX,
                        float minY, float maxX, float maxY);

  // The "TEXTOBJECT" element.
  void psWriteTextObjectXML(platform::TextWriter& file, std::string_view indent) const;
  // Reads the element after its "<TEXTOBJECT>" line (already read), through "</TEXTOBJECT>",
  // replacing every entry.
  void psReadTextObjectXML(platform::TextReader& file);

 private:
  std::string key_;
  bool visible_ = true;
  float fontHeight_ = 0.2f;
  float fontWidth_ = 0;
  int32_t color_ = 0;
  std::string fontName_;
  std::string tag_;
  std::vector<TextEntry> entries_ = std::vector<TextEntry>(1);  // index 0 is never a text
  qviSides side_ = qviSides::qvAny;

  TextEntry* EntryAt(int32_t index);
  const TextEntry* EntryAt(int32_t index) const;
};

class TextObjects {
 public:
  // A new text object keyed `key`, added under sKey (without a collection key when empty). A
  // duplicate sKey raises the collection's duplicate-key error and adds nothing.
  std::shared_ptr<TextObject> Add(const std::string& key, const std::string& sKey = {});
  // Adds a text object under its key; when that key is taken, under the first free key of the
  // form key1, key2, ...; without a key when its key is empty. Returns the collection key used.
  std::string AddExisting(std::shared_ptr<TextObject> object);
  std::shared_ptr<TextObject> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<TextObject> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // A missing member is ignored.
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(std::string_view key) { items_.Remove(key); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

  void psMoveTextObjects(float shiftX, float shiftY);
  void psScaleTextObjects(float factor);
  // Draws the visible collection's objects of the view side (and those of no, both or any side);
  // the surface's font name, size and weight are put back afterwards.
  void psDrawTextObjects(int16_t& cancel, platform::DrawingSurface& surface, bool toScreen, float minX,
                         float minY, float maxX, float maxY, qviSides side);

 private:
  platform::KeyedCollection<TextObject> items_;
  bool visible_ = true;
};

// Transposes every text: X' = shiftX + Y, Y' = shiftY + X (angles turned as psSwapTextObjectXY).
void psSwapTextObjectsXY(TextObjects& texts, float shiftX, float shiftY);
// Y' = sum - Y (top to bottom) or X' = sum - X (left to right) for every text.
void psMirrorTextObjectsTopToBottom(TextObjects& texts, float sum);
void psMirrorTextObjectsLeftToRight(TextObjects& texts, float sum);

// Writes the "TEXTOBJECTS" element; nothing for an empty collection.
void psWriteTextObjectsXML(const TextObjects& texts, platform::TextWriter& file, std::string_view indent);
// Reads the element after its "<TEXTOBJECTS>" line, up to "</TEXTOBJECTS>". A text object whose
// key is taken is added under the first free key, with a warning in the load error list.
void psReadTextObjectsXML(TextObjects& texts, platform::TextReader& file);

}  // namespace qsb
