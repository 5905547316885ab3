// The "TEXTOBJECTS" element of boards' owners and the "TEXTOBJECT" element of one text object.
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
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

// A failure while reading: 1009 passes unchanged; model errors get the element's source and the
// line; others keep their number with the element's source.
[[noreturn]] void Reraise(const platform::Error& e, const char* source, int64_t lineNumber,
                          const std::string& line) {
  // A bare throw rethrows the exception being handled, so this function may be called only from
  // inside a catch block.
  if (e.Number() == loaderr::kCancelLoad) throw;
  // Numbers 1001 to 1999 also serve as resource string ids and fit into 16 bits. Since the
  // function is declared noreturn, gsRaiseReadError has to throw.
  if (e.Number() > 1000 && e.Number() < 2000)
    gsRaiseReadError(e, source,
                     gfGetResString(static_cast<int16_t>(e.Number())) + ", " + source + ", Line: " + line,
                     lineNumber, line);
  gsRaiseReadError(e, source, {}, lineNumber, line);
}

}  // namespace

void TextObject::psWriteTextObjectXML(platform::TextWriter& file, std::string_view indent) const {
  gsWriteXMLTag(file, "TEXTOBJECT", true, indent);
  gsWriteXMLElement(file, "Key", gfEscapeXMLText(key_), indent);
  // The tag is left out when empty, while the key and the font name are written even then.
  if (!tag_.empty()) gsWriteXMLElement(file, "Tag", gfEscapeXMLText(tag_), indent);
  gsWriteXMLElement(file, "FontName", gfEscapeXMLText(fontName_), indent);
  gsWriteXMLElement(file, "Height", gfConvSngToXMLStr(fontHeight_), indent);
  gsWriteXMLElement(file, "Width", gfConvSngToXMLStr(fontWidth_), indent);
  gsWriteXMLElement(file, "Color", platform::FormatInt(color_), indent);
  gsWriteXMLElement(file, "Visible", platform::BoolText(visible_), indent);
  gsWriteXMLElement(file, "Side", platform::FormatInt(static_cast<int32_t>(side_)), indent);
  std::string value;
  for (size_t i = 1; i < entries_.size(); ++i) {
    const TextEntry& e = entries_[i];
    // Skipped texts leave no gap in the file, so indexes can shift on reading: with text 2 empty,
    // text 3 comes back as text 2.
    if (e.Text.empty()) continue;
    // A text is one line of fields split by "|": X, Y, angle, origin code, encoded text, then
    // optionally the mirror code, then optionally both offsets. That makes five, six or eight
    // fields, in the order the reader expects.
    value = gfConvSngToXMLStr(e.TextX) + "|" + gfConvSngToXMLStr(e.TextY) + "|" + gfConvSngToXMLStr(e.Angle) +
            "|" + platform::FormatInt(e.TextOffset) + "|" + gfEncodeJoinedText(e.Text);
    const bool offsets = e.CharOffset != 0 || e.LineOffset != 0;
    // The mirror code is written whenever there are offsets, even if it is none, so that they stay
    // in fields 6 and 7.
    if (e.Mirror != qviMirror::qvMNone || offsets)
      value += "|" + platform::FormatInt(static_cast<int32_t>(e.Mirror));
    if (offsets) value += "|" + gfConvSngToXMLStr(e.CharOffset) + "|" + gfConvSngToXMLStr(e.LineOffset);
    gsWriteXMLElement(file, "Text", value, indent);
  }
  gsWriteXMLTag(file, "TEXTOBJECT", false, indent);
}

void TextObject::psReadTextObjectXML(platform::TextReader& file) {
  // Leaves just the placeholder slot 0, so the first text read gets index 1. The other members are
  // not reset and keep their values when the file has no line for them.
  entries_.assign(1, TextEntry{});
  std::string line;
  try {
    while (file.ReadLine(line)) {
      // The fixed positions passed to gfGetXMLValueAt below are the lengths of the opening tags,
      // such as 6 for "<TEXT>" and 10 for "<FontName>", so the tag has to stand at the very start
      // of the line.
      line = std::string(platform::TrimBlanks(line));
      if (ContainsNoCase(line, "</TEXTOBJECT>")) return;
      // Tags are searched for anywhere in the line, so the order of the tests decides when a line
      // holds two; the text line is tested before the properties.
      if (ContainsNoCase(line, "<TEXT>")) {
        const std::string value = gfGetXMLValueAt(line, 6);
        const auto fields = gfSplitFields(value, "|");
        TextEntry e;
        // Each field is read only if present, so a short line keeps the defaults: two fields give
        // a point with angle 0, origin 0 and an empty text, which still takes up an index.
        if (fields.size() > 0) e.TextX = gfConvXMLStrToSng(fields[0]);
        if (fields.size() > 1) e.TextY = gfConvXMLStrToSng(fields[1]);
        if (fields.size() > 2) e.Angle = gfConvXMLStrToSng(fields[2]);
        // Stored as read, without AddText's change of 0 to 1. Drawing treats a code outside 1 to 9
        // as 1, but psGetTextBox refuses it.
        if (fields.size() > 3) e.TextOffset = platform::TextToInt16(fields[3]);
        if (fields.size() > 4) e.Text = gfDecodeJoinedText(fields[4]);
        if (fields.size() > 5)
          e.Mirror = static_cast<qviMirror>(platform::ToInt16(platform::LeadingNumber(fields[5])));
        // The offsets count only as a pair; with seven fields both stay 0.
        if (fields.size() > 7) {
          e.CharOffset = gfConvXMLStrToSng(fields[6]);
          e.LineOffset = gfConvXMLStrToSng(fields[7]);
        }
        entries_.push_back(std::move(e));
      } else if (ContainsNoCase(line, "<Key>")) {
        key_ = gfDecodeXMLChars(gfGetXMLValueAt(line, 5));
      } else if (ContainsNoCase(line, "<Tag>")) {
        tag_ = gfDecodeXMLChars(gfGetXMLValueAt(line, 5));
      } else if (ContainsNoCase(line, "<Color>")) {
        color_ = platform::TextToInt32(gfGetXMLValueAt(line, 7));
      } else if (ContainsNoCase(line, "<Visible>")) {
        visible_ = platform::TextToBool(gfGetXMLValue(line, "<Visible>", "</Visible>"));
      } else if (ContainsNoCase(line, "<FontName>")) {
        fontName_ = gfDecodeXMLChars(gfGetXMLValueAt(line, 10));
      } else if (ContainsNoCase(line, "<Height>")) {
        fontHeight_ = gfConvXMLStrToSng(gfGetXMLValueAt(line, 8));
      } else if (ContainsNoCase(line, "<Width>")) {
        fontWidth_ = gfConvXMLStrToSng(gfGetXMLValueAt(line, 7));
      } else if (ContainsNoCase(line, "<Side>")) {
        side_ = static_cast<qviSides>(platform::TextToInt16(gfGetXMLValueAt(line, 6)));
      }
      // A cancel ends the reading without an error and keeps what was read so far. A file that
      // ends before the closing tag also leaves the loop quietly.
      if (CancelRequestedAfterEvents()) return;
    }
  } catch (const platform::Error& e) {
    Reraise(e, "TEXTOBJECT", file.LineNumber(), line);
  }
}

void psWriteTextObjectsXML(const TextObjects& texts, platform::TextWriter& file, std::string_view indent) {
  // The Visible flag of an empty collection is therefore not saved either.
  if (texts.Count() == 0) return;
  gsWriteXMLTag(file, "TEXTOBJECTS", true, indent);
  gsWriteXMLElement(file, "Visible", platform::BoolText(texts.Visible()), indent);
  for (const auto& t : texts) t->psWriteTextObjectXML(file, indent);
  gsWriteXMLTag(file, "TEXTOBJECTS", false, indent);
}

void psReadTextObjectsXML(TextObjects& texts, platform::TextReader& file) {
  std::string line;
  try {
    while (file.ReadLine(line)) {
      line = std::string(platform::TrimBlanks(line));
      if (ContainsNoCase(line, "</TEXTOBJECTS>")) return;
      if (ContainsNoCase(line, "<TEXTOBJECT>")) {
        auto object = std::make_shared<TextObject>();
        // Consumes the lines through "</TEXTOBJECT>", so a "<Visible>" line that reaches this loop
        // belongs to the collection, not to an object.
        object->psReadTextObjectXML(file);
        // The pointer is passed as a copy, because the object's own key is still needed for the
        // comparison below.
        const std::string used = texts.AddExisting(object);
        // Differs only when the key was taken, for example "A" filed as "A1". An object without a
        // key gives two empty strings and no warning.
        if (used != object->Key())
          gsAddParseError("TEXTOBJECTS", "Key", object->Key() + " -> " + used, loaderr::kDuplicateReference);
      } else if (ContainsNoCase(line, "<Visible>")) {
        texts.SetVisible(platform::TextToBool(gfGetXMLValue(line, "<Visible>", "</Visible>")));
      }
      if (CancelRequestedAfterEvents()) return;
    }
  } catch (const platform::Error& e) {
    Reraise(e, "TEXTOBJECTS", file.LineNumber(), line);
  }
}

}  // namespace qsb
