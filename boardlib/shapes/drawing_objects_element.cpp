// The drawing object: its data, the element records and their properties, extents and the
// object's element of the line-based XML files.
#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

using Shape = qviDrawingShapes;

int32_t ElementKind(Shape shape) { return static_cast<int32_t>(shape); }

// Kinds whose two points are not put in order when added: centred kinds, texts and symbols.
bool KeepsPointOrder(int32_t kind) {
  switch (kind) {
    case 3:
    case 8:
    case 9:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 50:
    case 51: return true;
    default: return kind > 1000;
  }
}

// Kinds whose start and end point are the two ends of the figure: putting each axis in order
// would turn a falling line into a rising one.
bool IsDirectedElement(int32_t kind) { return kind == 1 || kind == 6 || kind == 7 || kind == 111; }

// Kinds drawn with a one-pixel pen unless a fixed width is asked for.
bool ThinByDefault(int32_t kind) {
  switch (kind) {
    case 3:
    case 8:
    case 12:
    case 13:
    case 19:
    case 50:
    case 51: return true;
    default: return false;
  }
}

// A number of a "<DE>" value: "0" for zero, else the format "##.#####".
std::string DENumber(float value) {
  return value == 0 ? std::string("0") : platform::FormatHashDecimals(value, 5);
}

std::string WidthText(const DrawingElement& e) {
  if (e.fixedWidth) return platform::FormatInt(static_cast<int64_t>(platform::RoundHalfEven(e.lineWidth)));
  if (e.lineWidth == 0) return "1";
  return DENumber(e.lineWidth);
}

int32_t WholeNumber(std::string_view text) {
  int32_t value = 0;
  if (!platform::TryParseInt32(text, value)) platform::Raise(platform::err::kTypeMismatch, "DrawingObject");
  return value;
}

bool BooleanText(std::string_view text) {
  bool value = false;
  if (!platform::TryParseBool(text, value)) platform::Raise(platform::err::kTypeMismatch, "DrawingObject");
  return value;
}

}  // namespace

// ---------------------------------------------------------------- object

DrawingObject::DrawingObject() : elements_(1) {}

DrawingObject::~DrawingObject() {
  // An object that goes away in the middle of an element drag ends the drag. (It cannot be the
  // current drawing object then: that reference keeps it alive.)
  if (elementDrag_) {
    DragState& drag = ModelRootState().drag;
    drag.elementDrag = false;
    drag.dragStarted = false;
    drag.objectDrag = false;
  }
}

void DrawingObject::SetName(const std::string& v) {
  if (!v.empty()) name_ = v;
}

void DrawingObject::SetVisible(bool v) {
  visible_ = v;
  for (DrawingElement& e : elements_) {
    if (v)
      e.visible = true;
    else
      e.selected = false;
  }
}

qsb::TextObjects& DrawingObject::TextObjects() {
  if (!textObjects_) textObjects_ = std::make_shared<qsb::TextObjects>();
  return *textObjects_;
}

float DrawingObject::MinX() const {
  if (extentsChanged_) pfRecalcDrawingObjectExtents();
  return minX_;
}
float DrawingObject::MinY() const {
  if (extentsChanged_) pfRecalcDrawingObjectExtents();
  return minY_;
}
float DrawingObject::MaxX() const {
  if (extentsChanged_) pfRecalcDrawingObjectExtents();
  return maxX_;
}
float DrawingObject::MaxY() const {
  if (extentsChanged_) pfRecalcDrawingObjectExtents();
  return maxY_;
}

void DrawingObject::psSetDrawingObjectExtentsChanged(bool value) {
  extentsChanged_ = value;
  if (value) ++geometryEdits_;
  if (System* system = System::Current()) system->psSetExtentsChanged(true);
}

bool DrawingObject::pfRecalcDrawingObjectExtents() const {
  minX_ = minY_ = 1000000;
  maxX_ = maxY_ = -1000000;
  auto take = [this](float x, float y) {
    if (x > maxX_) maxX_ = x;
    if (x < minX_) minX_ = x;
    if (y > maxY_) maxY_ = y;
    if (y < minY_) minY_ = y;
  };
  for (const DrawingElement& e : elements_) {
    if (e.shape == Shape::qvDSDrawNone) continue;
    take(e.xStart, e.yStart);
    if (e.xEnd != 0 || e.yEnd != 0 || e.shape == Shape::qvDSRoundedRectangle) take(e.xEnd, e.yEnd);
  }
  extentsChanged_ = false;
  if (minX_ == 1000000) {
    minX_ = 0, minY_ = 0, maxX_ = 20, maxY_ = 15;
    return false;
  }
  return true;
}

void DrawingObject::WidenX(float v) {
  if (v < minX_) minX_ = v;
  if (v > maxX_) maxX_ = v;
}

void DrawingObject::WidenY(float v) {
  if (v < minY_) minY_ = v;
  if (v > maxY_) maxY_ = v;
}

void DrawingObject::ResetToEmpty() {
  elements_.assign(1, DrawingElement{});
  count_ = 0;
}

// ---------------------------------------------------------------- elements

int32_t DrawingObject::ElementAdd(qviDrawingShapes DrawWhat, float XStart, float YStart, float XEnd,
                                  float YEnd, float Radius, qviFillStyle FillStyle, float LineWidth,
                                  int32_t ForeColor, int32_t FillColor, bool FixedLineWidth, int16_t DrawMode,
                                  int32_t ElementID, const std::string& Tag) {
  const int32_t kind = ElementKind(DrawWhat);
  if (!KeepsPointOrder(kind) && !IsDirectedElement(kind) && !(XEnd == 0 && YEnd == 0)) {
    if (XStart > XEnd) std::swap(XStart, XEnd);
    if (YStart > YEnd) std::swap(YStart, YEnd);
  }
  if (DrawWhat == Shape::qvDSDrawNone) return 0;

  DrawingElement e;
  e.xStart = XStart, e.yStart = YStart, e.xEnd = XEnd, e.yEnd = YEnd, e.radius = Radius;
  e.shape = DrawWhat;
  e.elementKey = ++keyCounter_;
  if (FixedLineWidth) {
    e.lineWidth = static_cast<float>(platform::RoundHalfEven(LineWidth));
    if (e.lineWidth == 0) e.lineWidth = 1;
    e.fixedWidth = true;
  } else if (ThinByDefault(kind)) {
    e.lineWidth = 1;
    e.fixedWidth = true;
  } else {
    e.lineWidth = LineWidth;
  }
  if (!State().fixedColorDraw) {
    e.foreColor = ForeColor;
    e.fillColor = FillColor;
  }
  e.fillStyle = FillStyle;
  e.drawMode = DrawMode < 1 || DrawMode > 14 ? int16_t{13} : DrawMode;
  e.elementID = ElementID;
  e.tag = Tag;
  e.side = qviSides::qvAny;
  e.visible = true;
  e.notYetDrawn = true;

  const int32_t index = count_ + 1;
  if (index > static_cast<int32_t>(elements_.size())) elements_.resize(static_cast<size_t>(index));
  Slot(index) = std::move(e);
  count_ = index;
  psSetDrawingObjectExtentsChanged(true);
  RenderingState().drawingObjectsChanged = true;
  return index;
}

int32_t DrawingObject::ElementCount() const {
  if (elements_.size() > 1) return static_cast<int32_t>(elements_.size());
  return elements_[0].shape != Shape::qvDSDrawNone ? 1 : 0;
}

void DrawingObject::ElementCut(int32_t Index) {
  if (!InSlots(Index)) return;
  elements_.erase(elements_.begin() + (Index - 1));
  if (elements_.empty())
    ResetToEmpty();
  else if (count_ > 0)
    --count_;
  psSetDrawingObjectExtentsChanged(true);
}

int32_t DrawingObject::ElementCutMany(const std::vector<int32_t>& Indices) {
  const int32_t count = ElementCount();
  std::vector<char> cut(static_cast<size_t>(count) + 1, 0);
  int32_t cuts = 0;
  for (int32_t index : Indices) {
    if (index < 1 || index > count || cut[static_cast<size_t>(index)]) continue;
    cut[static_cast<size_t>(index)] = 1;
    ++cuts;
  }
  if (cuts == 0) return 0;
  if (cuts == count) {
    CutAllElements();
    return cuts;
  }
  size_t kept = 0;
  for (int32_t i = 1; i <= count; ++i) {
    if (cut[static_cast<size_t>(i)]) continue;
    if (kept != static_cast<size_t>(i - 1)) elements_[kept] = std::move(elements_[static_cast<size_t>(i - 1)]);
    ++kept;
  }
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(kept), elements_.end());
  count_ = std::max(0, count_ - cuts);
  psSetDrawingObjectExtentsChanged(true);
  return cuts;
}

void DrawingObject::CutAllElements() {
  ResetToEmpty();
  psSetDrawingObjectExtentsChanged(true);
}

void DrawingObject::psAppendElementRecord(const DrawingElement& record) {
  const int32_t index = count_ + 1;
  if (index > static_cast<int32_t>(elements_.size())) elements_.resize(static_cast<size_t>(index));
  Slot(index) = record;
  count_ = index;
  psSetDrawingObjectExtentsChanged(true);
  RenderingState().drawingObjectsChanged = true;
}

void DrawingObject::Copy(DrawingObject& CopyTo, int32_t ElementIndex) const {
  if (ElementIndex < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "DrawingObject");
  if (ElementIndex == 0) {
    // Copied from a snapshot so that copying an object into itself ends.
    const std::vector<DrawingElement> records(
        elements_.begin(),
        elements_.begin() + std::min<size_t>(static_cast<size_t>(count_), elements_.size()));
    for (const DrawingElement& e : records) CopyTo.psAppendElementRecord(e);
    return;
  }
  if (!InSlots(ElementIndex)) return;
  const DrawingElement record = Slot(ElementIndex);
  CopyTo.psAppendElementRecord(record);
}

const DrawingElement* DrawingObject::pfElement(int32_t Index) const {
  return InSlots(Index) ? &Slot(Index) : nullptr;
}

#define QSB_ELEMENT_PROPERTY(Getter, Setter, Type, field)                                                 \
  Type DrawingObject::Getter(int32_t Index) const { return InSlots(Index) ? Slot(Index).field : Type{}; } \
  void DrawingObject::Setter(int32_t Index, Type v) {                                                     \
    if (InSlots(Index)) Slot(Index).field = v;                                                            \
  }

QSB_ELEMENT_PROPERTY(ElementID, SetElementID, int32_t, elementID)
QSB_ELEMENT_PROPERTY(ElementKey, SetElementKey, int32_t, elementKey)
QSB_ELEMENT_PROPERTY(ElementSide, SetElementSide, qviSides, side)
QSB_ELEMENT_PROPERTY(ElementShape, SetElementShape, qviDrawingShapes, shape)
QSB_ELEMENT_PROPERTY(Radius, SetRadius, float, radius)
QSB_ELEMENT_PROPERTY(ElementIsOutline, SetElementIsOutline, bool, isOutline)
QSB_ELEMENT_PROPERTY(ElementColor, SetElementColor, int32_t, foreColor)
QSB_ELEMENT_PROPERTY(ElementFillStyle, SetElementFillStyle, qviFillStyle, fillStyle)
QSB_ELEMENT_PROPERTY(ElementFillColor, SetElementFillColor, int32_t, fillColor)
#undef QSB_ELEMENT_PROPERTY

float DrawingObject::XStart(int32_t Index) const { return InSlots(Index) ? Slot(Index).xStart : 0.0f; }
float DrawingObject::YStart(int32_t Index) const { return InSlots(Index) ? Slot(Index).yStart : 0.0f; }
float DrawingObject::XEnd(int32_t Index) const { return InSlots(Index) ? Slot(Index).xEnd : 0.0f; }
float DrawingObject::YEnd(int32_t Index) const { return InSlots(Index) ? Slot(Index).yEnd : 0.0f; }

void DrawingObject::SetXStart(int32_t Index, float v) {
  if (InSlots(Index)) Slot(Index).xStart = v;
  WidenX(v);
  psSetDrawingObjectExtentsChanged(true);
}
void DrawingObject::SetYStart(int32_t Index, float v) {
  if (InSlots(Index)) Slot(Index).yStart = v;
  WidenY(v);
  psSetDrawingObjectExtentsChanged(true);
}
void DrawingObject::SetXEnd(int32_t Index, float v) {
  if (InSlots(Index)) Slot(Index).xEnd = v;
  WidenX(v);
  psSetDrawingObjectExtentsChanged(true);
}
void DrawingObject::SetYEnd(int32_t Index, float v) {
  if (InSlots(Index)) Slot(Index).yEnd = v;
  WidenY(v);
  psSetDrawingObjectExtentsChanged(true);
}

std::string DrawingObject::ElementTag(int32_t Index) const {
  return InSlots(Index) ? Slot(Index).tag : std::string();
}
void DrawingObject::SetElementTag(int32_t Index, const std::string& v) {
  if (InSlots(Index)) Slot(Index).tag = v;
}

bool DrawingObject::ElementVisible(int32_t Index) const { return InSlots(Index) && Slot(Index).visible; }
void DrawingObject::SetElementVisible(int32_t Index, bool v) {
  if (!InSlots(Index)) return;
  Slot(Index).visible = v;
  gsAnnounceModelChange(ModelChange::Drawing);
}

void DrawingObject::psListTextElements(std::vector<int32_t>& indices, std::vector<DrawingTextEntry>& texts,
                                       int32_t& count) const {
  indices.clear();
  texts.clear();
  for (int32_t i = 1; i <= static_cast<int32_t>(elements_.size()); ++i) {
    const DrawingElement& e = Slot(i);
    if (e.shape != Shape::qvDSText || !e.visible) continue;
    indices.push_back(i);
    texts.push_back({e.xStart, e.yStart, e.tag});
  }
  count = static_cast<int32_t>(indices.size());
}

// ---------------------------------------------------------------- XML element

void DrawingObject::psWriteDrawingObjectXML(platform::TextWriter& file, std::string_view indent) const {
  if (noSave_) return;
  gsWriteXMLTag(file, "DrawingObject", true, indent);
  gsWriteXMLElementIfSet(file, "Name", name_, indent);
  gsWriteXMLElement(file, "Key", key_, indent);
  gsWriteXMLElement(file, "Visible", platform::BoolText(visible_), indent);
  gsWriteXMLElementIfSet(file, "Desc", description_, indent);
  gsWriteXMLElementIfSet(file, "Tag", tag_, indent);
  gsWriteXMLElement(file, "Offset", gfFormatXYZ(offsetX_, offsetY_, offsetZ_), indent);
  gsWriteXMLElement(file, "Side", platform::FormatInt(static_cast<int32_t>(side_)), indent);
  std::string value;
  for (const DrawingElement& e : elements_) {
    value.clear();
    auto field = [&value](std::string_view text) {
      value += '|';
      value += text;
    };
    value = platform::FormatInt(ElementKind(e.shape));
    field(platform::FormatInt(e.foreColor));
    field(platform::FormatInt(e.fillColor));
    field(platform::FormatInt(static_cast<int32_t>(e.fillStyle)));
    field(platform::BoolText(e.fixedWidth));
    field(WidthText(e));
    field(DENumber(e.xStart));
    field(DENumber(e.yStart));
    field(DENumber(e.xEnd));
    field(DENumber(e.yEnd));
    field(DENumber(e.radius));
    field(platform::FormatInt(e.drawMode));
    field(platform::FormatInt(e.elementID));
    value += '|';
    value += e.tag;
    value += '|';
    value += platform::BoolText(e.isOutline);
    value += '|';
    value += platform::FormatInt(static_cast<int32_t>(e.side));
    gsWriteXMLElement(file, "DE", value, indent);
  }
  if (textObjects_) psWriteTextObjectsXML(*textObjects_, file, indent);
  gsWriteXMLTag(file, "DrawingObject", false, indent);
}

void DrawingObject::ReadElementLine(std::string_view value) {
  const std::vector<std::string_view> f = gfSplitFields(value, CurrentReadContext().ListSeparator());
  if (f.size() < 14) platform::Raise(loaderr::kErrorParsingXml, "DrawingObject");
  DrawingElement e;
  e.shape = static_cast<Shape>(WholeNumber(f[0]));
  if (!State().fixedColorDraw) {
    e.foreColor = WholeNumber(f[1]);
    e.fillColor = WholeNumber(f[2]);
  }
  e.fillStyle = static_cast<qviFillStyle>(WholeNumber(f[3]));
  e.fixedWidth = BooleanText(f[4]);
  // The writer gives a zero width without a fixed width as "1" (a width of one as "1."): read
  // back it is zero again, so that the element draws as before and the file round-trips.
  e.lineWidth = !e.fixedWidth && f[5] == "1" ? 0.0f : gfConvXMLStrToSng(f[5]);
  e.xStart = gfConvXMLStrToSng(f[6]);
  e.yStart = gfConvXMLStrToSng(f[7]);
  e.xEnd = gfConvXMLStrToSng(f[8]);
  e.yEnd = gfConvXMLStrToSng(f[9]);
  e.radius = gfConvXMLStrToSng(f[10]);
  const int32_t mode = WholeNumber(f[11]);
  if (mode < -32768 || mode > 32767) platform::Raise(platform::err::kOverflow, "DrawingObject");
  e.drawMode = static_cast<int16_t>(mode);
  e.elementID = WholeNumber(f[12]);
  // The tag is written without escaping: a tag that holds the separator comes back in several
  // fields, which are joined again when the two trailing fields follow them.
  size_t tagEnd = 14;
  if (f.size() > 16) tagEnd = f.size() - 2;
  std::string tag(f[13]);
  for (size_t i = 14; i < tagEnd; ++i) {
    tag += CurrentReadContext().ListSeparator();
    tag += f[i];
  }
  e.tag = std::move(tag);
  bool outline = false;
  int32_t side = 0;
  if (f.size() > tagEnd && platform::TryParseBool(f[tagEnd], outline)) e.isOutline = outline;
  if (f.size() > tagEnd + 1 && platform::TryParseInt32(f[tagEnd + 1], side))
    e.side = static_cast<qviSides>(side);
  e.visible = true;
  // An element without a draw mode draws in mode 10 (the empty slot too).
  if (e.drawMode == 0) e.drawMode = 10;

  const int32_t index = count_ + 1;
  if (index > static_cast<int32_t>(elements_.size())) elements_.resize(static_cast<size_t>(index));
  Slot(index) = std::move(e);
  count_ = index;
  psSetDrawingObjectExtentsChanged(true);
}

void DrawingObject::psReadDrawingObjectXML(platform::TextReader& file) {
  using platform::ContainsNoCase;
  std::string line;
  try {
    for (;;) {
      line = std::string(platform::TrimBlanks(file.LineInput()));
      // An element line is taken before the object's own tags: its free tag text may hold
      // "<Key>", "<Side>" or any other tag name.
      if (line.rfind("<DE>", 0) == 0) {
        const size_t end = line.find("</DE>");
        if (end == std::string::npos) platform::Raise(loaderr::kErrorParsingXml, "DrawingObject");
        ReadElementLine(std::string_view(line).substr(4, end - 4));
      } else if (gfReadKeyNameTagDesc(line, name_, key_, tag_, description_)) {
      } else if (line.find("<Side>") != std::string::npos) {
        side_ = static_cast<qviSides>(WholeNumber(gfGetXMLValueAt(line, 6)));
      } else if (line.find("<Offset>") != std::string::npos) {
        gsParseXYZ(gfGetXMLValueAt(line, 8), offsetX_, offsetY_, offsetZ_);
      } else if (line.find("<Visible>") != std::string::npos) {
        visible_ = BooleanText(gfGetXMLValueAt(line, 9));
      } else if (ContainsNoCase(line, "<TEXTOBJECTS>")) {
        psReadTextObjectsXML(TextObjects(), file);
      }
      if (ContainsNoCase(line, "</DrawingObject>")) break;
    }
  } catch (const platform::Error& e) {
    if (e.Number() == loaderr::kCancelLoad) throw;
    throw platform::Error(loaderr::kErrorParsingXml, "DrawingObject",
                          LibraryStrings().Get(loaderr::kErrorParsingXml) + ", DrawingObject, Line: " + line);
  }
  for (DrawingElement& e : elements_) e.elementKey = ++keyCounter_;
  // An object written without elements holds its one empty slot: it is read back as empty, so
  // that the next element added fills that slot rather than following an empty one.
  if (elements_.size() == 1 && count_ == 1 && elements_[0].shape == Shape::qvDSDrawNone) count_ = 0;
}

}  // namespace qsb
