// The part's element of the board file: identity and texts, placement, version lists, body,
// pins (read straight into the owner's pin table) and the part's tests and test plans.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/element_reading.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_plan.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/plain_fields.h"
#include "boardlib/fileformat/record_block.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/fileformat/xml_line_tags.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/model/part_types.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/single_text_cache.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

using element_reading::NextLine;
using platform::ContainsNoCase;

std::string Sng(float v) { return gfConvSngToXMLStr(v); }

std::string Joined(std::initializer_list<std::string> fields) {
  std::string out;
  for (const auto& f : fields) {
    if (!out.empty() || &f != fields.begin()) out += '|';
    out += f;
  }
  return out;
}

// The first `N` fields of a multi-value element (split at the file's list separator, as
// gfSplitFields splits them), views into `text`; raises when it has fewer.
template <size_t N>
std::array<std::string_view, N> Fields(std::string_view text) {
  const std::string& separator = gfFileListSeparator();
  std::array<std::string_view, N> out;
  size_t start = 0;
  for (size_t i = 0; i < N; ++i) {
    const size_t at = separator.empty() ? std::string_view::npos : text.find(separator, start);
    if (at == std::string_view::npos) {
      if (i + 1 < N) platform::Raise(platform::err::kSubscriptOutOfRange, "Part");
      out[i] = text.substr(start);
    } else {
      out[i] = text.substr(start, at - start);
      start = at + separator.size();
    }
  }
  return out;
}

int32_t Long(std::string_view text) { return platform::TextToInt32(text); }

// Splits a pin line's value at the file's list separator into `out` (views into `text`); the
// vector is kept from line to line, so a pin costs no allocation. Raises when fewer than `needed`.
void SplitPinFields(std::string_view text, size_t needed, std::vector<std::string_view>& out) {
  out.clear();
  const std::string& sep = gfFileListSeparator();
  if (sep.empty()) {
    out.push_back(text);
  } else {
    size_t start = 0;
    for (;;) {
      const size_t pos = text.find(sep, start);
      if (pos == std::string_view::npos) {
        out.push_back(text.substr(start));
        break;
      }
      out.push_back(text.substr(start, pos - start));
      start = pos + sep.size();
    }
  }
  if (out.size() < needed) platform::Raise(platform::err::kSubscriptOutOfRange, "Part");
}

// The fields of a pin line of another form, kept from line to line (per thread).
std::vector<std::string_view>& PinFieldScratch() {
  thread_local std::vector<std::string_view> fields;
  return fields;
}

// The next line without its surrounding blanks, copied once into `line` (its storage reused)
// from the reader's; reading past the end raises "Input past end of file".
void NextLineInto(platform::TextReader& file, std::string& line) {
  std::string_view read;
  if (!file.ReadLineView(read)) platform::Raise(platform::err::kInputPastEndOfFile);
  line.assign(platform::TrimBlanks(read));
}

// As NextLineInto, but the line stays in the reader's storage (valid until the next read; a read
// past the end raises and leaves `line` as it was).
void NextLineView(platform::TextReader& file, std::string_view& line) {
  std::string_view read;
  if (!file.ReadLineView(read)) platform::Raise(platform::err::kInputPastEndOfFile);
  line = platform::TrimBlanks(read);
}

// `line` cut to its value as gfGetXMLValueAt gives it (raising as it does for a line too short),
// in place: the line's storage stays for the next line read into it.
void CutToValueAt(std::string& line, size_t openTagLength) {
  if (line.size() < 2 * openTagLength + 1) platform::Raise(platform::err::kInvalidArgument, "QuorvexSB");
  line.resize(line.size() - openTagLength - 1);
  line.erase(0, openTagLength);
}

// True when `line` holds `tag` in any case; a line that starts with it as written is answered
// without the case-folding search.
bool HasTag(std::string_view line, std::string_view tag) {
  return line.starts_with(tag) || ContainsNoCase(line, tag);
}

// The fields of a pin line of the current form, each number of the plain form and the polarity
// "True" or "False": read in one pass (`fields` counts them, the name and the cell are views
// into the line).
struct PlainPin {
  int32_t PinID = 0, Side = 0, NetID = 0, OriginalNetID = 0, ShapeCode = 0, BoundaryScanType = 0,
          PadStackID = 0;
  float X = 0, Y = 0;
  bool Polarity = false;
  std::string_view Name, BoundaryScanCell;
  size_t fields = 0;
};

// False for a line of any other form (or a separator other than one character that cannot
// belong to a number), which the general reading takes.
bool ReadPlainPin(std::string_view text, const std::string& separator, PlainPin& pin) {
  if (separator.size() != 1 || separator == "-" || separator == "." ||
      (separator[0] >= '0' && separator[0] <= '9'))
    return false;
  PlainFields f(text, separator[0]);
  if (!f.Int(pin.PinID) || !f.Single(pin.X) || !f.Single(pin.Y) || !f.Int(pin.Side) || !f.Int(pin.NetID) ||
      !f.Int(pin.OriginalNetID) || !f.Int(pin.ShapeCode) || !f.Text(pin.Name))
    return false;
  pin.fields = 8;
  if (f.AtEnd()) return true;
  std::string_view polarity;
  f.Text(polarity);
  if (polarity == "True")
    pin.Polarity = true;
  else if (polarity != "False")
    return false;
  ++pin.fields;
  if (f.AtEnd()) return true;
  if (!f.Int(pin.BoundaryScanType)) return false;
  ++pin.fields;
  if (f.AtEnd()) return true;
  if (!f.Int(pin.PadStackID)) return false;
  ++pin.fields;
  if (f.AtEnd()) return true;
  f.Text(pin.BoundaryScanCell);
  ++pin.fields;
  return true;
}

}  // namespace

platform::KeyedCollection<PartTest>& Part::Tests() {
  if (!tests_) tests_ = std::make_shared<platform::KeyedCollection<PartTest>>();
  return *tests_;
}

platform::KeyedCollection<TestPlan>& Part::TestPlans() {
  if (!testPlans_) testPlans_ = std::make_shared<platform::KeyedCollection<TestPlan>>();
  return *testPlans_;
}

void Part::psWritePartXML(platform::TextWriter& file, std::string_view indent) {
  gsWriteXMLTag(file, "Part", true, indent);
  gsWriteXMLElement(file, "Key", gfEncodeXMLChars(key_), indent);
  if (!name_.empty()) gsWriteXMLElement(file, "Name", gfEncodeXMLChars(name_), indent);
  gsWriteXMLElement(file, "ID", platform::FormatInt(id_), indent);
  if (!visible_) gsWriteXMLElement(file, "Visible", "False", indent);
  if (!tag_.empty()) gsWriteXMLElement(file, "Tag", gfEncodeXMLChars(tag_), indent);
  if (!description_.empty()) gsWriteXMLElement(file, "Desc", gfEncodeXMLChars(description_), indent);
  gsWriteXMLElementIfSet(file, "Val", value_, indent);
  gsWriteXMLElementIfSet(file, "Tol", tolerance_, indent);
  gsWriteXMLElementIfSet(file, "Rat", rating_, indent);
  if (!packageRef_.empty()) gsWriteXMLElement(file, "Pkg", gfEncodeXMLChars(packageRef_), indent);
  gsWriteXMLElementIfSet(file, "Type", partType_, indent);
  if (!bom_.empty()) gsWriteXMLElement(file, "BOM", gfEncodeXMLChars(bom_), indent);
  gsWriteXMLElementIfSet(file, "Page", page_, indent);
  gsWriteXMLElementIfSet(file, "Technology", technology_, indent);
  gsWriteXMLElementIfSet(file, "OnFail", onFail_, indent);
  gsWriteXMLBooleanIfTrue(file, "NotTestable", notTestable_, indent);
  gsWriteXMLBooleanIfTrue(file, "NoTest", noTest_, indent);
  for (const std::string& t : disabledTests_)
    if (!t.empty()) gsWriteXMLElement(file, "DisableTest", t, indent);
  // The devices element files each device under its key, which a rename of its part name keeps.
  if (device_) gsWriteXMLElement(file, "DeviceRef", device_->Key(), indent);
  gsWriteXMLElement(file, "Loc",
                    Joined({platform::FormatInt(static_cast<int32_t>(side_)), Sng(xCenter_), Sng(yCenter_),
                            Sng(width_), Sng(height_)}),
                    indent);
  gsWriteXMLElement(file, "Centroid", Joined({Sng(centroidX_), Sng(centroidY_)}), indent);
  gsWriteXMLElement(file, "PackageOrigin", Joined({Sng(packageOriginX_), Sng(packageOriginY_)}), indent);
  gsWriteXMLElement(file, "Rotation", Sng(rotation_), indent);
  gsWriteXMLElement(file, "PackageHeight", Sng(packageHeight_), indent);
  auto writeList = [&](const std::vector<std::string>& list, const char* block, const char* item) {
    if (list[0].empty() && list.size() <= 1) return;
    gsWriteXMLTag(file, block, true, indent);
    for (const std::string& e : list)
      if (!e.empty()) gsWriteXMLElement(file, item, e, indent);
    gsWriteXMLTag(file, block, false, indent);
  };
  writeList(notInstalledVersions_, "NotInstalled", "Version");
  writeList(versionDevices_, "VersionDevices", "Device");
  gsWriteLineArrayXML(file, indent, "Outline", outlineLines_, PadList(1));
  if (bodyOutline_) bodyOutline_->psWriteOutlineXML("BodyOutline", file, indent);
  gsWriteXMLElement(file, "BodyCenter",
                    Joined({Sng(bodyCenterX_), Sng(bodyCenterY_), Sng(bodyWidth_), Sng(bodyHeight_)}),
                    indent);
  psWritePinsXML(file, indent);
  if (tests_ && tests_->Count() > 0) {
    gsWriteXMLTag(file, "Tests", true, indent);
    for (const auto& t : *tests_) t->psWritePartTestXML(file, indent);
    gsWriteXMLTag(file, "Tests", false, indent);
  }
  if (testPlans_ && testPlans_->Count() > 0) {
    gsWriteXMLTag(file, "TestPlans", true, indent);
    for (const auto& t : *testPlans_) t->psWriteTestPlanXML(file, indent);
    gsWriteXMLTag(file, "TestPlans", false, indent);
  }
  gsWriteXMLTag(file, "Part", false, indent);
}

void Part::psWritePinsXML(platform::TextWriter& file, std::string_view indent) {
  gsWriteXMLTag(file, "Pins", true, indent);
  EnsurePinsSorted();
  PinData d;  // kept from pin to pin, so that its texts keep their storage
  RecordBlock block(file);
  // The fixed part of a pin line: "<Pin>", seven whole numbers, two coordinates, the truth text,
  // the separators and "</Pin>\r\n".
  constexpr size_t kFixed = 5 + 7 * 16 + 2 * 64 + 5 + 11 + 8;
  for (int32_t i = 0; owner_ && i < pinCount_ && static_cast<size_t>(i) < pinIndexes_.size(); ++i) {
    if (!owner_->pfGetPinData(pinIndexes_[static_cast<size_t>(i)], d)) continue;
    const int32_t original = d.OriginalNetID == 0 ? d.NetID : d.OriginalNetID;
    const std::string_view polarity = platform::BoolText(d.Polarity);
    char* p = block.Room(indent.size() + kFixed + polarity.size() + d.Name.size() + d.BoundaryScanCell.size());
    p = RecordBlock::Put(p, indent);
    p = RecordBlock::Put(p, "<Pin>");
    p = RecordBlock::PutWhole(p, d.PinID);
    *p++ = '|';
    p = block.PutSingle(p, d.X);
    *p++ = '|';
    p = block.PutSingle(p, d.Y);
    for (int32_t n : {d.Side, d.NetID, original, d.ShapeCode}) {
      *p++ = '|';
      p = RecordBlock::PutWhole(p, n);
    }
    *p++ = '|';
    p = RecordBlock::Put(p, d.Name);
    *p++ = '|';
    p = RecordBlock::Put(p, polarity);
    for (int32_t n : {static_cast<int32_t>(d.BoundaryScanType), static_cast<int32_t>(d.PadStackID)}) {
      *p++ = '|';
      p = RecordBlock::PutWhole(p, n);
    }
    *p++ = '|';
    p = RecordBlock::Put(p, d.BoundaryScanCell);
    block.Done(RecordBlock::Put(p, "</Pin>\r\n"));
    if (d.PadOffsetX != 0.0f || d.PadOffsetY != 0.0f) {
      block.Flush();  // the pin's line goes before its offset
      gsWriteXMLElement(file, "PadOffset", Joined({Sng(d.PadOffsetX), Sng(d.PadOffsetY)}), indent);
    }
  }
  block.Flush();
  gsWriteXMLTag(file, "Pins", false, indent);
}

void Part::ReadPinLine(std::string_view value, int32_t& nextIndex, int16_t major) {
  PinTable& table = owner_->pfPinTable();
  const std::string& sep = gfFileListSeparator();
  PlainPin plain;
  const bool plainRead = major >= 5 && ReadPlainPin(value, sep, plain);
  std::vector<std::string_view>* split = nullptr;
  if (!plainRead) {
    split = &PinFieldScratch();
    SplitPinFields(value, major >= 5 ? 8 : 7, *split);
  }
  if (nextIndex < 1 || nextIndex == std::numeric_limits<int32_t>::max())
    platform::Raise(platform::err::kOverflow, "Part");
  // The record is built in place at the end of the table (which grows geometrically), or over
  // a record a table longer than the pins read so far still holds.
  const size_t at = static_cast<size_t>(nextIndex);
  if (table.size() < at) table.resize(at);
  PinRecord& r = table.size() == at ? table.emplace_back() : (table[at] = PinRecord{});
  r.PartID = id_;
  if (plainRead) {
    r.PinID = plain.PinID;
    r.X = plain.X;
    r.Y = plain.Y;
    r.Side = plain.Side;
    r.NetID = plain.NetID;
    r.OriginalNetID = plain.OriginalNetID;
    r.ShapeCode = plain.ShapeCode;
    r.PinName.assign(plain.Name);
    if (plain.fields > 8) r.IsPolarityPin = plain.Polarity ? -1 : 0;
    if (plain.fields > 9) r.BoundaryScanType = plain.BoundaryScanType;
    if (plain.fields > 10) r.PadStackID = plain.PadStackID;
    if (plain.fields > 11) r.BoundaryScanCell.assign(plain.BoundaryScanCell);
  } else {
    const std::vector<std::string_view>& f = *split;
    r.PinID = Long(f[0]);
    r.X = gfConvXMLStrToSng(f[1]);
    r.Y = gfConvXMLStrToSng(f[2]);
    r.Side = Long(f[3]);
    r.NetID = Long(f[4]);
    if (major >= 5) {
      r.OriginalNetID = Long(f[5]);
      r.ShapeCode = Long(f[6]);
      r.PinName.assign(f[7]);
      if (f.size() > 8) r.IsPolarityPin = platform::TextToBool(f[8]) ? -1 : 0;
      if (f.size() > 9) r.BoundaryScanType = Long(f[9]);
      if (f.size() > 10) r.PadStackID = Long(f[10]);
      if (f.size() > 11) r.BoundaryScanCell.assign(f[11]);
    } else {
      // Old pin names may hold the separator: the name is every field from the seventh on.
      r.OriginalNetID = r.NetID;
      r.ShapeCode = Long(f[5]);
      for (size_t i = 6; i < f.size(); ++i) {
        if (i > 6) r.PinName += ',';
        r.PinName.append(f[i]);
      }
    }
  }
  if (r.OriginalNetID == 0) r.OriginalNetID = r.NetID;
  if (r.NetID >= 0) State().netPinCounts.AddPin(r.NetID);
  if (pinIndexes_.size() <= static_cast<size_t>(pinCount_))
    pinIndexes_.resize(static_cast<size_t>(pinCount_) + 11);
  pinIndexes_[static_cast<size_t>(pinCount_)] = nextIndex;
  ++pinCount_;
  ++nextIndex;
}

void Part::psReadPartXML(Product* product, platform::TextReader& file, int32_t& nextIndex, int16_t major,
                         int16_t minor, int16_t /*revision*/) {
  if (major > 7 || (major == 7 && minor >= 2)) pinsSorted_ = true;
  std::string line;
  bool typeRead = false;
  // The name, key, tag or description a line carries, taken only when the line holds one (the
  // value is read before it replaces the field, so a damaged line leaves the field as it was).
  auto readKeyNameTagDesc = [&]() { return gfReadKeyNameTagDesc(line, name_, key_, tag_, description_); };
  try {
    for (;;) {
      NextLineInto(file, line);
      if (line == "</Part>") break;
      const XmlLineTags tags(line);  // the line as read: the branches below may change `line`
      if (tags.Has("<ID>")) {
        CutToValueAt(line, 4);
        if (id_ == 0) id_ = Long(line);
      } else if (tags.Has("<Visible>")) {
        CutToValueAt(line, 9);
        visible_ = platform::TextToBool(line);
      } else if ((tags.HasExactly("<Name>") || tags.HasExactly("<Key>") || tags.HasExactly("<Tag>") ||
                  tags.HasExactly("<Desc>")) &&
                 readKeyNameTagDesc()) {
        NoteNameChange();
      } else if (tags.Has("<Val>")) {
        value_ = gfGetXMLValueAt(line, 5);
      } else if (tags.Has("<Tol>")) {
        tolerance_ = gfGetXMLValueAt(line, 5);
      } else if (tags.Has("<Pkg>")) {
        packageRef_ = gfDecodeXMLChars(gfGetXMLValueAt(line, 5));
      } else if (tags.Has("<Rat>")) {
        rating_ = gfGetXMLValueAt(line, 5);
      } else if (tags.Has("<Type>")) {
        // The file's word as it stands (in upper case), also one the type table does not know.
        partType_ = platform::AsciiUpper(gfGetXMLValueAt(line, 6));
        screenFillColor_ = savedFillColor_ = gfGetPartTypeColor(partType_);
        typeRead = true;
      } else if (tags.Has("<BOM>")) {
        bom_ = gfDecodeXMLChars(gfGetXMLValueAt(line, 5));
      } else if (tags.Has("<Page>")) {
        page_ = gfGetXMLValueAt(line, 6);
      } else if (tags.Has("<Technology>")) {
        technology_ = gfGetXMLValueAt(line, 12);
      } else if (tags.Has("<OnFail>")) {
        onFail_ = gfGetXMLValueAt(line, 8);
      } else if (tags.Has("<NotTestable>")) {
        CutToValueAt(line, 13);
        notTestable_ = platform::TextToBool(line);
      } else if (tags.Has("<NoTest>")) {
        CutToValueAt(line, 8);
        noTest_ = platform::TextToBool(line);
      } else if (tags.Has("<DeviceRef>")) {
        // A device the product does not hold leaves the part without one.
        try {
          const std::string ref = gfGetXMLValueAt(line, 11);
          if (product && product->pfHasDevices())
            if (auto device = product->Devices().Item(ref)) {
              // The value and tolerance the file gives the part stay: applied, the device put its
              // own formatted value in their place (4700 OHM read back became 4.7KO).
              const std::string value = value_, tolerance = tolerance_;
              SetDevice(device);
              if (!value.empty()) value_ = value;
              if (!tolerance.empty()) tolerance_ = tolerance;
            }
        } catch (const platform::Error&) {
        }
      } else if (tags.Has("<PackageRef>")) {
        packageRef_ = gfDecodeXMLChars(gfGetXMLValueAt(line, 12));
      } else if (tags.Has("<Loc>")) {
        CutToValueAt(line, 5);
        const auto f = Fields<5>(line);
        side_ = static_cast<qviSides>(platform::TextToInt16(f[0]));
        xCenter_ = gfConvXMLStrToSng(f[1]);
        yCenter_ = gfConvXMLStrToSng(f[2]);
        width_ = gfConvXMLStrToSng(f[3]);
        height_ = gfConvXMLStrToSng(f[4]);
      } else if (tags.Has("<Centroid>")) {
        CutToValueAt(line, 10);
        const auto f = Fields<2>(line);
        centroidX_ = gfConvXMLStrToSng(f[0]);
        centroidY_ = gfConvXMLStrToSng(f[1]);
      } else if (tags.Has("<PackageOrigin>")) {
        CutToValueAt(line, 15);
        const auto f = Fields<2>(line);
        packageOriginX_ = gfConvXMLStrToSng(f[0]);
        packageOriginY_ = gfConvXMLStrToSng(f[1]);
      } else if (tags.Has("Rotation")) {
        rotation_ = gfConvXMLStrToSng(gfGetXMLValueAt(line, 10));
      } else if (tags.Has("<DisableTest>")) {
        disabledTests_.push_back(gfGetXMLValueAt(line, 13));
      } else if (tags.Has("PackageHeight")) {
        packageHeight_ = gfConvXMLStrToSng(gfGetXMLValueAt(line, 15));
      } else if (tags.Has("<NotInstalled>")) {
        for (line = NextLine(file); line != "</NotInstalled>"; line = NextLine(file)) {
          if (!ContainsNoCase(line, "<Version>")) continue;
          if (ContainsNoCase(line, ">BASE<"))
            notInstalledVersions_[0] = "BASE";
          else
            notInstalledVersions_.push_back(gfGetXMLValueAt(line, 9));
        }
      } else if (tags.Has("<VersionDevices>")) {
        for (line = NextLine(file); line != "</VersionDevices>"; line = NextLine(file)) {
          if (!ContainsNoCase(line, "<Device>")) continue;
          if (ContainsNoCase(line, "BASE|"))
            versionDevices_[0] = gfGetXMLValueAt(line, 8);
          else
            versionDevices_.push_back(gfGetXMLValueAt(line, 8));
        }
      } else if (tags.Has("<Outline>")) {
        PadList pads(1);
        std::vector<int32_t> perRecord(1);
        gsReadLineArrayXML(file, outlineLines_, "</Outline>", pads, perRecord, false);
      } else if (tags.Has("<BodyOutline>")) {
        bodyOutline_ = std::make_shared<qsb::Outline>();
        bodyOutline_->psReadOutlineXML(file, "BodyOutline");
      } else if (tags.Has("<Body>")) {
        // An element of old files that nothing reads back: passed over.
      } else if (tags.Has("<BodyCenter>")) {
        CutToValueAt(line, 12);
        const auto f = Fields<4>(line);
        bodyCenterX_ = gfConvXMLStrToSng(f[0]);
        bodyCenterY_ = gfConvXMLStrToSng(f[1]);
        bodyWidth_ = gfConvXMLStrToSng(f[2]);
        bodyHeight_ = gfConvXMLStrToSng(f[3]);
      } else if (line == "<Pins>") {
        pinIndexes_.assign(51, 0);
        // A pad offset belongs to the pin read just before it in this block; before the block's
        // first pin the last record is another part's (whose ID may still equal this one's).
        const int32_t firstIndex = nextIndex;
        // The pin lines are read where the reader holds them; `line` takes the one an error
        // names (or the end line).
        std::string_view pinLine = line;
        try {
          for (NextLineView(file, pinLine); pinLine != "</Pins>"; NextLineView(file, pinLine)) {
            if (HasTag(pinLine, "<Pin>")) {
              if (pinLine.size() < 11) platform::Raise(platform::err::kInvalidArgument, "Part");
              if (!owner_) platform::Raise(platform::err::kObjectNotSet, "Part");
              ReadPinLine(pinLine.substr(5, pinLine.size() - 11), nextIndex, major);
            } else if (ContainsNoCase(pinLine, "<PadOffset>") && owner_ && nextIndex > firstIndex) {
              const std::string offsets = gfGetXMLValueAt(pinLine, 11);
              const auto f = Fields<2>(offsets);
              PinRecord& r = owner_->pfPinTable()[static_cast<size_t>(nextIndex - 1)];
              if (r.PartID == id_) {
                r.PadOffsetX = gfConvXMLStrToSng(f[0]);
                r.PadOffsetY = gfConvXMLStrToSng(f[1]);
              }
            }
          }
        } catch (...) {
          if (pinLine.data() != line.data()) line.assign(pinLine);
          throw;
        }
        line.assign(pinLine);
        pinIndexes_.resize(std::max<size_t>(static_cast<size_t>(pinCount_), 1));
        if (pinCount_ == 0) pinIndexes_[0] = 0;
      } else if (tags.HasExactly("<Tests>")) {
        for (line = NextLine(file); line != "</Tests>"; line = NextLine(file)) {
          if (!ContainsNoCase(line, "<PartTest>")) continue;
          auto test = std::make_shared<PartTest>();
          test->psReadPartTestXML(file);
          if (!Tests().Add(test, test->Key())) platform::Raise(platform::err::kDuplicateKey, "Part");
        }
      } else if (tags.HasExactly("<TestPlans>")) {
        for (line = NextLine(file); line != "</TestPlans>"; line = NextLine(file)) {
          if (!ContainsNoCase(line, "<TestPlan>")) continue;
          auto plan = std::make_shared<TestPlan>();
          plan->psReadTestPlanXML(file);
          if (!TestPlans().Add(plan, plan->Key())) platform::Raise(platform::err::kDuplicateKey, "Part");
        }
      }
    }
  } catch (const std::exception&) {
    throw platform::Error(loaderr::kErrorParsingXml, "Part",
                          gfGetResString(loaderr::kErrorParsingXml) + ", Part, Line: " + line);
  }
  if (!typeRead || partType_.empty() || (partType_ == "OTHER" && State().setPartTypeByName)) {
    partType_ = gfGetPartTypeFromName(name_, pinCount_);
    screenFillColor_ = savedFillColor_ = gfGetPartTypeColor(partType_);
  }
  printerColorFillColor_ = screenFillColor_;
  if (UpperBound(outlineLines_) == 0) psBuildOutlineLines(rotation_);
  if (!bodyOutline_) {
    bodyOutline_ = std::make_shared<qsb::Outline>();
    psSetOutlineVertices(*bodyOutline_, outlineLines_);
  }
  psSetCompiled();
}

}  // namespace qsb
