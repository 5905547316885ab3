/*
 * Stores texts in a vector whose slot 0 is a placeholder, so text indexes run from 1 and 0 can
 * mean "no text". The accessors go through EntryAt, which turns a bad index into null, while the
 * moving and mirroring loops start at slot 1. The hit test measures characters on a surface,
 * builds a box for each candidate with psGetTextBox and stops at the first one that holds the
 * point. The collection part settles the key of an added object and passes moves, scaling, swaps
 * and mirroring on to its members.
 */
#include "boardlib/drawings/text_objects.h"

#include <cmath>

#include "boardlib/util/wildcard_match.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

// ---------------------------------------------------------------- TextObject

TextEntry* TextObject::EntryAt(int32_t index) {
  // Gives null for 0, for negative numbers and for anything past TextCount. The pointer is good
  // only until entries_ grows, because push_back may move the storage.
  return index >= 1 && index <= TextCount() ? &entries_[static_cast<size_t>(index)] : nullptr;
}
const TextEntry* TextObject::EntryAt(int32_t index) const {
  return index >= 1 && index <= TextCount() ? &entries_[static_cast<size_t>(index)] : nullptr;
}

int32_t TextObject::AddText(std::string_view text, float x, float y, float angle,
                            std::optional<int16_t> textOrigin) {
  TextEntry e;
  e.Text = std::string(text);
  e.TextX = x;
  e.TextY = y;
  // Drawing takes a text as unturned only when its angle equals 0, so a full turn is folded here;
  // 450, for example, is stored as it is.
  e.Angle = angle == 360.0f ? 0.0f : angle;
  const int16_t origin = textOrigin.value_or(0);
  // A missing origin arrives as 0 and becomes 1, 7 stays 7, and 12 or -1 ends as 0, for which
  // psGetTextBox gives no box.
  e.TextOffset = origin == 0 ? 1 : (origin >= 1 && origin <= 9 ? origin : 0);
  entries_.push_back(std::move(e));
  // The count leaves out slot 0, so after the push it is the new text's index: two slots give 1.
  return TextCount();
}

std::string TextObject::Text(int32_t index) const {
  const TextEntry* e = EntryAt(index);
  return e ? e->Text : std::string();
}
void TextObject::SetText(int32_t index, std::string v) {
  if (TextEntry* e = EntryAt(index)) e->Text = std::move(v);
}
float TextObject::TextX(int32_t index) const {
  const TextEntry* e = EntryAt(index);
  return e ? e->TextX : 0.0f;
}
void TextObject::SetTextX(int32_t index, float v) {
  if (TextEntry* e = EntryAt(index)) e->TextX = v;
}
float TextObject::TextY(int32_t index) const {
  const TextEntry* e = EntryAt(index);
  return e ? e->TextY : 0.0f;
}
void TextObject::SetTextY(int32_t index, float v) {
  if (TextEntry* e = EntryAt(index)) e->TextY = v;
}
int16_t TextObject::TextOffset(int32_t index) const {
  const TextEntry* e = EntryAt(index);
  return e ? e->TextOffset : int16_t{0};
}
void TextObject::SetTextOffset(int32_t index, int16_t v) {
  // Unlike AddText, this does not turn 0 into 1; the old code stays.
  if (v < 1 || v > 9) return;
  if (TextEntry* e = EntryAt(index)) e->TextOffset = v;
}
qviMirror TextObject::Mirror(int32_t index) const {
  const TextEntry* e = EntryAt(index);
  return e ? e->Mirror : qviMirror::qvMNone;
}
void TextObject::SetMirror(int32_t index, qviMirror v) {
  if (TextEntry* e = EntryAt(index)) e->Mirror = v;
}
float TextObject::pfGetTextAngle(int32_t index) const {
  const TextEntry* e = EntryAt(index);
  return e ? e->Angle : 0.0f;
}
float TextObject::pfGetTextCharOffset(int32_t index) const {
  const TextEntry* e = EntryAt(index);
  return e ? e->CharOffset : 0.0f;
}
void TextObject::psSetTextCharOffset(int32_t index, float v) {
  if (TextEntry* e = EntryAt(index)) e->CharOffset = v;
}
float TextObject::pfGetTextLineOffset(int32_t index) const {
  const TextEntry* e = EntryAt(index);
  return e ? e->LineOffset : 0.0f;
}
void TextObject::psSetTextLineOffset(int32_t index, float v) {
  if (TextEntry* e = EntryAt(index)) e->LineOffset = v;
}

void TextObject::Move(float shiftX, float shiftY) {
  for (size_t i = 1; i < entries_.size(); ++i) {
    entries_[i].TextX += shiftX;
    entries_[i].TextY += shiftY;
  }
}

int32_t TextObject::Find(std::string_view findText, int32_t startAt) const {
  // A negative start is raised to 0, and a start past TextCount skips the loop.
  for (int32_t i = startAt < 0 ? 0 : startAt; i <= TextCount(); ++i)
    if (gfMatchesPattern(findText, entries_[static_cast<size_t>(i)].Text)) return i;
  return 0;
}

void TextObject::psSwapTextObjectXY(float shiftX, float shiftY) {
  for (size_t i = 1; i < entries_.size(); ++i) {
    TextEntry& e = entries_[i];
    // Keeps the old X, which the next line overwrites before Y needs it: with both shifts 0, (3,
    // 7) becomes (7, 3).
    const float x = e.TextX;
    e.TextX = shiftX + e.TextY;
    e.TextY = shiftY + x;
    // Angles are compared exactly, so one such as 45 keeps its value.
    if (e.Angle == 0 || e.Angle == 180)
      e.Angle = 90;
    else if (e.Angle == 90 || e.Angle == 270)
      e.Angle = 0;
  }
}

void TextObject::psMirrorTextObjectLeftToRight(float sum) {
  // The sum is twice the position of the mirror axis: with 10, an X of 3 becomes 7, mirrored about
  // 5. Angles and mirror codes are left alone.
  for (size_t i = 1; i < entries_.size(); ++i) entries_[i].TextX = sum - entries_[i].TextX;
}

void TextObject::psMirrorTextObjectTopToBottom(float sum) {
  for (size_t i = 1; i < entries_.size(); ++i) entries_[i].TextY = sum - entries_[i].TextY;
}

void TextObject::psScaleTextObject(float factor) {
  fontHeight_ *= factor;
  for (TextEntry& e : entries_) {
    e.TextX *= factor;
    e.TextY *= factor;
  }
}

bool TextObject::psGetTextBox(const TextEntry& e, float w, float& minX, float& minY, float& maxX,
                              float& maxY) const {
  if (e.TextOffset < 1 || e.TextOffset > 9) return false;
  const float h = fontHeight_;
  const int column = (e.TextOffset - 1) / 3;  // 0 left, 1 middle, 2 right
  const int row = (e.TextOffset - 1) % 3;     // 0 bottom, 1 middle, 2 top
  // For origin 5 (column 1, row 1), a text 4 wide and 0.2 high at (10, 5) gets the box 8 to 12 by
  // 4.9 to 5.1.
  minX = e.TextX - w * static_cast<float>(column) / 2;
  maxX = minX + w;
  minY = e.TextY - h * static_cast<float>(row) / 2;
  maxY = minY + h;
  return true;
}

int32_t TextObject::pfFindTextIndexAt(const platform::DrawingSurface& surface, float x, float y, float minX,
                                      float minY, float maxX, float maxY) const {
  if (!visible_) return 0;
  const double charHeight = std::fabs(surface.TextHeight("A"));
  const double meanWidth = std::fabs(surface.TextWidth("AaMmQqZz")) / 8;
  // Only the ratio of width to height is taken from the surface's font; multiplying by the font
  // height makes it a width in drawing units, whatever size the surface has set.
  const double charWidth = charHeight == 0 ? 0 : meanWidth / charHeight * fontHeight_;
  // The margin comes from each bound itself, not from the window's size: bounds of 10 and 100
  // widen to 8 and 120, and a bound of 0 does not move.
  if (x < minX - 0.2f * std::fabs(minX) || x > maxX + 0.2f * std::fabs(maxX) ||
      y < minY - 0.2f * std::fabs(minY) || y > maxY + 0.2f * std::fabs(maxY))
    return 0;
  for (int32_t i = 1; i <= TextCount(); ++i) {
    const TextEntry& e = entries_[static_cast<size_t>(i)];
    if (e.Text.empty()) continue;
    float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    const float w = static_cast<float>(charWidth * static_cast<double>(e.Text.size()));
    if (!psGetTextBox(e, w, bx0, by0, bx1, by1)) continue;
    // Edges count as inside, and where boxes overlap the lower index wins.
    if (x >= bx0 && x <= bx1 && y >= by0 && y <= by1) return i;
  }
  return 0;
}

// ---------------------------------------------------------------- TextObjects

std::shared_ptr<TextObject> TextObjects::Add(const std::string& key, const std::string& sKey) {
  auto object = std::make_shared<TextObject>();
  object->psSetTextObjectKey(key);
  // Only sKey has to be free in the collection; the object's own key is stored apart from it.
  if (!items_.Add(object, sKey)) throw platform::Error(platform::err::kDuplicateKey, "TextObjects");
  return object;
}

std::string TextObjects::AddExisting(std::shared_ptr<TextObject> object) {
  if (!object) return {};
  const std::string& key = object->Key();
  if (key.empty()) {
    items_.Add(std::move(object));
    return {};
  }
  // The object's own key stays unchanged, so it can differ from the collection key: with "A" and
  // "A1" taken, an object keyed "A" is filed under "A2". The copy also stays valid after the
  // object is moved away.
  std::string used = key;
  for (int32_t n = 1; items_.Contains(used); ++n) used = key + std::to_string(n);
  items_.Add(std::move(object), used);
  return used;
}

void TextObjects::psMoveTextObjects(float shiftX, float shiftY) {
  for (const auto& t : items_) t->Move(shiftX, shiftY);
}

void TextObjects::psScaleTextObjects(float factor) {
  for (const auto& t : items_) t->psScaleTextObject(factor);
}

void psSwapTextObjectsXY(TextObjects& texts, float shiftX, float shiftY) {
  for (const auto& t : texts) t->psSwapTextObjectXY(shiftX, shiftY);
}

void psMirrorTextObjectsTopToBottom(TextObjects& texts, float sum) {
  for (const auto& t : texts) t->psMirrorTextObjectTopToBottom(sum);
}

void psMirrorTextObjectsLeftToRight(TextObjects& texts, float sum) {
  for (const auto& t : texts) t->psMirrorTextObjectLeftToRight(sum);
}

}  // namespace qsb
