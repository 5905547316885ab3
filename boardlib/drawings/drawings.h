#pragma once
// Drawings, text objects and fault markers of a board. So far the drawings keep the lines of
// their "<Drawings>" block as read and write them back unchanged; text objects and faults hold
// nothing yet.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/model/xml_block_lines.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Drawings {
 public:
  explicit Drawings(void* owner = nullptr) : owner_(owner) {}
  int32_t Count() const { return 0; }
  void* pfOwner() const { return owner_; }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  void* owner_;
  XmlBlockLines block_;
};

// One text of a layer: its anchor point and its text.
class TextObject {
 public:
  TextObject(float x = 0.0f, float y = 0.0f, std::string text = {}) : x_(x), y_(y), text_(std::move(text)) {}
  float X() const { return x_; }
  float Y() const { return y_; }
  void SetX(float v) { x_ = v; }
  void SetY(float v) { y_ = v; }
  const std::string& Text() const { return text_; }
  void Move(float shiftX, float shiftY) {
    x_ += shiftX;
    y_ += shiftY;
  }

 private:
  float x_, y_;
  std::string text_;
};

class TextObjects {
 public:
  int32_t Count() const { return items_.Count(); }
  std::shared_ptr<TextObject> Add(float x, float y, std::string text) {
    auto item = std::make_shared<TextObject>(x, y, std::move(text));
    items_.Add(item);
    return item;
  }
  std::shared_ptr<TextObject> Item(int32_t position) const { return items_.Item(position); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  platform::KeyedCollection<TextObject> items_;
};

// Transposes every text: X' = aMinusB + Y, Y' = bMinusA + X.
void psSwapTextObjectsXY(TextObjects& texts, float aMinusB, float bMinusA);
// Y' = sum - Y (top to bottom) or X' = sum - X (left to right) for every text.
void psMirrorTextObjectsTopToBottom(TextObjects& texts, float sum);
void psMirrorTextObjectsLeftToRight(TextObjects& texts, float sum);

class Faults {
 public:
  int32_t Count() const { return 0; }
};

void psWriteDrawingsXML(const Drawings& drawings, platform::TextWriter& file, std::string_view indent);
// Reads the block after its "<Drawings>" line, up to "</Drawings>".
void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file);

}  // namespace qsb
