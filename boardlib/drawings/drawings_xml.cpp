// The "Drawings", "Drawing" and "DrawingLayer" elements of boards and products.
#include <exception>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_errors.h"
#include "boardlib/fileformat/xml_element_lines.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

namespace {

using platform::ContainsNoCase;

// Used for the numeric elements, the enum values included; the casts at the call sites do not
// check that the number is a known enumerator.
int32_t Whole(std::string_view text) { return platform::ToInt32(platform::LeadingNumber(text)); }

// The value of a line that holds just one element.
std::string Value(std::string_view line, std::string_view tag) {
  return gfGetXMLValue(line, gfOpenTag(tag), gfCloseTag(tag));
}

void WriteText(platform::TextWriter& file, std::string_view tag, const std::string& value,
               std::string_view indent) {
  // Names, keys and descriptions are free text, so they are encoded here; a raw "<" in one would
  // otherwise read as the start of a tag. WriteNumber needs no such step.
  gsWriteXMLElement(file, tag, gfEncodeXMLChars(value), indent);
}

void WriteNumber(platform::TextWriter& file, std::string_view tag, int64_t value, std::string_view indent) {
  gsWriteXMLElement(file, tag, platform::FormatInt(value), indent);
}

// Reads the next line trimmed; false at the end of the file.
bool NextLine(platform::TextReader& file, std::string& line) {
  // Read into a separate string so that at the end of the file `line` still holds the last line
  // read, which psReadDrawingsXML quotes in its errors.
  std::string raw;
  if (!file.ReadLine(raw)) return false;
  line.assign(platform::TrimBlanks(raw));
  return true;
}

// Adds under `key`, or under the first free key key1, key2 ... with a warning when it is taken.
template <typename T>
void AddWithFreeKey(platform::KeyedCollection<T>& items, std::shared_ptr<T> item, const std::string& key,
                    std::string_view section) {
  // An item without a key is still kept, just not reachable by key, and gives no warning.
  if (key.empty()) {
    items.Add(std::move(item));
    return;
  }
  std::string used = key;
  // The number is always put after the original key: with "A" and "A1" taken, the tries are "A",
  // "A1", "A2" and the item goes in under "A2". The item's own key is not changed here, only the
  // one it is stored under.
  for (int32_t n = 1; items.Contains(used); ++n) used = key + std::to_string(n);
  if (used != key) gsAddParseError(section, "Key", key + " -> " + used, loaderr::kDuplicateReference);
  items.Add(std::move(item), used);
}

}  // namespace

// ---------------------------------------------------------------- layer

void DrawingLayer::psWriteDrawingLayerXML(platform::TextWriter& file, std::string_view indent) {
  gsWriteXMLTag(file, "DrawingLayer", true, indent);
  WriteText(file, "Key", key_, indent);
  if (!name_.empty()) WriteText(file, "Name", name_, indent);
  // Written only for a hidden layer. The reader leaves visible_ alone when the element is absent,
  // so a shown layer relies on the member's initial value.
  if (!visible_) gsWriteXMLElement(file, "Visible", "False", indent);
  WriteNumber(file, "FillStyle", static_cast<int32_t>(fillStyle_), indent);
  WriteNumber(file, "Color", color_, indent);
  WriteNumber(file, "Side", static_cast<int32_t>(side_), indent);
  g_.WriteXML(file, indent);
  gsWriteXMLTag(file, "DrawingLayer", false, indent);
}

// Starts after the opening tag, which the drawing's reader has consumed, and takes lines up to and
// including the closing tag. The end of the file also ends it, without an error.
void DrawingLayer::psReadDrawingLayerXML(platform::TextReader& file) {
  // The flash table starts again with one default entry, so nothing from an earlier read stays in
  // it. The graphics reader gets it by pointer for the lines that follow.
  flashes_.assign(1, PadEntry{});
  std::string line;
  try {
    while (NextLine(file, line)) {
      if (ContainsNoCase(line, "</DrawingLayer>")) return;
      // A layer has no members for these two, so their values are read and dropped; the locals
      // only satisfy the shared helper.
      std::string tag, desc;
      // These four go to one helper together, as a line may hold several of them; Value handles
      // just one element per line. Unlike the other tests, this one minds upper and lower case.
      if (line.find("<Name>") != std::string::npos || line.find("<Key>") != std::string::npos ||
          line.find("<Tag>") != std::string::npos || line.find("<Desc>") != std::string::npos) {
        gfReadKeyNameTagDesc(line, name_, key_, tag, desc);
      } else if (ContainsNoCase(line, "<Visible>")) {
        visible_ = platform::TextToBool(Value(line, "Visible"));
      } else if (ContainsNoCase(line, "<Color>")) {
        color_ = Whole(Value(line, "Color"));
      } else if (ContainsNoCase(line, "<FillStyle>")) {
        fillStyle_ = static_cast<qviFillStyle>(Whole(Value(line, "FillStyle")));
      } else if (ContainsNoCase(line, "<Side>")) {
        side_ = static_cast<qviSides>(Whole(Value(line, "Side")));
      } else {
        // Whatever is not a property of the layer belongs to its graphics. The file goes along so
        // that an element spanning several lines can be read on from here.
        g_.ReadXMLLine(line, file, &flashes_);
      }
    }
  } catch (const platform::Error& e) {
    // A cancel must not be taken for damage: swallowed here, it would let the load run on.
    if (e.Number() == loaderr::kCancelLoad) throw;
    // A damaged layer element ends here; what was read stays.
  } catch (const std::exception&) {
  }
}

// ---------------------------------------------------------------- drawing

void Drawing::psWriteDrawingXML(platform::TextWriter& file, std::string_view indent) {
  gsWriteXMLTag(file, "Drawing", true, indent);
  WriteText(file, "Key", key_, indent);
  if (!name_.empty()) WriteText(file, "Name", name_, indent);
  WriteNumber(file, "DType", static_cast<int32_t>(drawingType_), indent);
  if (!description_.empty()) WriteText(file, "Desc", description_, indent);
  if (!tag_.empty()) WriteText(file, "Tag", tag_, indent);
  // Written in both states here, while a layer writes it only when hidden.
  gsWriteXMLElement(file, "Visible", visible_ ? "True" : "False", indent);
  WriteNumber(file, "Color", color_, indent);
  WriteNumber(file, "Side", static_cast<int32_t>(side_), indent);
  WriteNumber(file, "FillStyle", static_cast<int32_t>(fillStyle_), indent);
  g_.WriteXML(file, indent);
  // The layers are nested inside the drawing's element, so they must come before its closing tag;
  // ReadXMLLines meets them as lines of the drawing.
  if (layers_)
    for (const auto& layer : *layers_) layer->psWriteDrawingLayerXML(file, indent);
  gsWriteXMLTag(file, "Drawing", false, indent);
}

// True only when the closing tag was seen, false when the file ends first. Errors pass through to
// psReadDrawingXML, which decides between stopping and going on.
bool Drawing::ReadXMLLines(platform::TextReader& file) {
  std::string line;
  while (NextLine(file, line)) {
    // The ">" matters: with it, neither "</DrawingLayer>" nor "</Drawings>" matches.
    if (ContainsNoCase(line, "</Drawing>")) return true;
    if (line.find("<Name>") != std::string::npos || line.find("<Key>") != std::string::npos ||
        line.find("<Tag>") != std::string::npos || line.find("<Desc>") != std::string::npos) {
      gfReadKeyNameTagDesc(line, name_, key_, tag_, description_);
    } else if (ContainsNoCase(line, "<Visible>")) {
      visible_ = platform::TextToBool(Value(line, "Visible"));
    } else if (ContainsNoCase(line, "<DType>")) {
      drawingType_ = static_cast<qviDrawingType>(Whole(Value(line, "DType")));
    } else if (ContainsNoCase(line, "<Color>")) {
      color_ = Whole(Value(line, "Color"));
    } else if (ContainsNoCase(line, "<FillStyle>")) {
      fillStyle_ = static_cast<qviFillStyle>(Whole(Value(line, "FillStyle")));
    } else if (ContainsNoCase(line, "<Side>")) {
      side_ = static_cast<qviSides>(Whole(Value(line, "Side")));
    } else if (ContainsNoCase(line, "<DrawingLayer>")) {
      auto layer = std::make_shared<DrawingLayer>();
      // Read before it is added, because its key is known only afterwards.
      layer->psReadDrawingLayerXML(file);
      DrawingLayers& layers = Layers();
      // A layer without a key is named by the number of layers before it, so the first gets "0"
      // and the third "2". If "2" is already taken, AddWithFreeKey stores it under "21".
      if (layer->Key().empty()) layer->psSetLayerKey(std::to_string(layers.Count()));
      AddWithFreeKey(layers, layer, layer->Key(), "DrawingLayer");
    } else if (ContainsNoCase(line, "<TEXTOBJECT>")) {
      auto& texts = TextObjects();
      // Text keys count from 1: with two texts present the next is "3", and if that is taken "31",
      // then "32". Item returning something means the key is in use.
      const std::string key = std::to_string(texts.Count() + 1);
      std::string used = key;
      for (int32_t n = 1; texts.Item(used); ++n) used = key + std::to_string(n);
      if (used != key)
        gsAddParseError("TEXTOBJECTS", "Key", key + " -> " + used, loaderr::kDuplicateReference);
      // Added before it reads itself, so the texts read before a damaged line stay.
      auto object = texts.Add(used, used);
      object->psReadTextObjectXML(file);
      // The provisional key stays only if the element brought none of its own.
      if (object->Key().empty()) object->psSetTextObjectKey(used);
    } else {
      // A drawing has no flash table to offer, so null is passed where a layer passes its own.
      g_.ReadXMLLine(line, file, nullptr);
    }
  }
  return false;
}

// Nothing but a cancel leaves this method as an error, so one bad drawing does not end the loading
// of the others.
void Drawing::psReadDrawingXML(platform::TextReader& file) {
  try {
    // Only a whole element makes the drawing loaded; a damaged or cut one keeps what it read.
    if (!ReadXMLLines(file)) return;
  } catch (const platform::Error& e) {
    if (e.Number() == loaderr::kCancelLoad) throw;
    // A damaged drawing element ends here; the caller goes on with the next lines.
    return;
  } catch (const std::exception&) {
    return;
  }
  loaded_ = true;
  // Comes last, when the lines, texts and layers have all been read.
  psUpdateExtents();
}

// ---------------------------------------------------------------- collection

void psWriteDrawingsXML(const Drawings& drawings, platform::TextWriter& file, std::string_view indent) {
  // An empty collection writes no element at all, not an empty pair of tags.
  if (drawings.Count() == 0) return;
  gsWriteXMLTag(file, "Drawings", true, indent);
  for (const auto& drawing : drawings) drawing->psWriteDrawingXML(file, indent);
  gsWriteXMLTag(file, "Drawings", false, indent);
}

// Expects the opening "Drawings" tag to be consumed already. Lines outside a drawing are passed
// over, and the end of the file ends the loop like the closing tag does.
void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file) {
  std::string line;
  try {
    while (NextLine(file, line)) {
      if (ContainsNoCase(line, "</Drawings>")) return;
      if (ContainsNoCase(line, "<Drawing>")) {
        auto drawing = std::make_shared<Drawing>();
        // The owners are set before reading, so they are in place when the element is read and its
        // extents are updated.
        drawing->psSetOwnerBoard(drawings.ownerBoard_);
        drawing->psSetOwnerProduct(drawings.ownerProduct_);
        drawing->psReadDrawingXML(file);
        // A damaged drawing is added too, with what it read before the damage; its loaded_ flag is
        // then not set by the reader.
        AddWithFreeKey(drawings.items_, drawing, drawing->Key(), "Drawings");
      }
      // Checked once per turn of this loop, so a whole drawing is read between two checks. The
      // error raised is caught just below and rethrown unchanged.
      if (CancelRequestedAfterEvents()) platform::Raise(loaderr::kCancelLoad, "Drawings");
    }
  } catch (const platform::Error& e) {
    if (e.Number() == loaderr::kCancelLoad) throw;
    // Numbers 1001 to 1999 have their message looked up in the resource strings, and such a number
    // fits the int16_t. For others only the number itself is given as text.
    if (e.Number() > 1000 && e.Number() < 2000)
      gsRaiseReadError(e, "Drawings",
                       gfGetResString(static_cast<int16_t>(e.Number())) + ", Drawings, Line: " + line,
                       file.LineNumber(), line);
    gsRaiseReadError(e, "Drawings", std::to_string(e.Number()), file.LineNumber(), line);
  }
}

}  // namespace qsb
