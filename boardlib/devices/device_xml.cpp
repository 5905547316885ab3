// The device's element of the system's own file format, the device file and the reset before a
// load.
#include <exception>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/system.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::JoinText;

using element_reading::NextLine;
using element_reading::ValueAt;

// The key is written even when empty; the other single texts go through the writer for set
// elements. The name comes straight from partName_ rather than PartName(), because PartName()
// would fix the key as the name of an unnamed device, and saving would then change the device.
void Device::psWriteDeviceXML(platform::TextWriter& file, std::string_view indent) const {
  using platform::FormatInt;
  gsWriteXMLTag(file, "Device", true, indent);
  gsWriteXMLElement(file, "Key", gfEncodeXMLChars(key_), indent);
  gsWriteXMLElementIfSet(file, "Name", gfEncodeXMLChars(partName_), indent);
  gsWriteXMLElementIfSet(file, "DeviceType", gfEncodeXMLChars(deviceType_), indent);
  gsWriteXMLElementIfSet(file, "Tag", gfEncodeXMLChars(tag_), indent);
  gsWriteXMLElementIfSet(file, "Desc", gfEncodeXMLChars(description_), indent);
  gsWriteXMLElementIfSet(file, "PackageRef", gfEncodeXMLChars(packageRef_), indent);
  gsWriteXMLElementIfSet(file, "FamilyRef", gfEncodeXMLChars(familyRef_), indent);
  if (AliasCount() > 0) {
    gsWriteXMLTag(file, "Aliases", true, indent);
    for (int32_t i = 1; i <= AliasCount(); ++i) {
      const AliasRecord& a = aliases_[static_cast<size_t>(i)];
      // Each field is encoded on its own before the bars are put in, and the order reference, part
      // ID, revision is the one ReadElement splits back. The bars stay when a field is empty,
      // since the reader rejects an alias with fewer than three fields.
      gsWriteXMLElement(file, "Alias",
                        gfEncodeJoinedText(a.enterpriseRef) + "|" + gfEncodeJoinedText(a.partID) + "|" +
                            gfEncodeJoinedText(a.revision),
                        indent);
    }
    gsWriteXMLTag(file, "Aliases", false, indent);
  }
  // The count decides here, not the size of pins_, because the list may hold spare records past
  // pinCount_.
  if (pinCount_ > 0) {
    gsWriteXMLTag(file, "PinDescriptions", true, indent);
    for (int32_t i = 1; i <= pinCount_; ++i) {
      const PinRecord& p = pins_[static_cast<size_t>(i)];
      // Field order is the file format: ReadElement takes name, function, circuit, flag and ICT
      // properties by position. A new field can only go at the end, where older elements simply
      // lack it.
      gsWriteXMLElement(file, "Desc",
                        gfEncodeJoinedText(p.name) + "|" + FormatInt(static_cast<int32_t>(p.function)) + "|" +
                            gfEncodeJoinedText(p.circuit) + "|" + platform::BoolText(p.flag) + "|" +
                            FormatInt(p.ictProperties),
                        indent);
    }
    gsWriteXMLTag(file, "PinDescriptions", false, indent);
  }
  for (int32_t i = 1; i <= ValueCount(); ++i)
    if (const auto& v = values_[static_cast<size_t>(i)]) v->psWriteCircuitValueXML(file, indent);
  if (circuit_) circuit_->psWriteCircuitXML(file, indent);
  gsWriteXMLTag(file, "Device", false, indent);
}

// ReadElement fills the caller's line, so the error raised here can quote the text at which
// reading stopped.
void Device::psReadDeviceXML(platform::TextReader& file, int16_t, int16_t, int16_t) {
  std::string line;
  try {
    ReadElement(file, line);
  } catch (const std::exception&) {
    // Spare records left by AppendPin are cut off on failure too, so the pins read so far stay
    // usable. Slot 0 is unused, hence the extra one: 3 pins leave a list of 4.
    pins_.resize(static_cast<size_t>(pinCount_) + 1);
    throw platform::Error(loaderr::kErrorParsingXml, "Device",
                          JoinText({gfGetResString(loaderr::kErrorParsingXml), ", Device, Line: ", line}));
  }
  pins_.resize(static_cast<size_t>(pinCount_) + 1);
}

// Works line by line and picks the field by the tag found in the line; unknown lines are skipped.
// Nothing is reset at the start, so a field whose element is missing keeps its old value. Callers
// therefore pass a new device or run psClearDevice first.
void Device::ReadElement(platform::TextReader& file, std::string& line) {
  using platform::ContainsNoCase;
  // Captures line by reference, so each test sees the line read last. The match is case sensitive,
  // unlike the ContainsNoCase tests further down.
  const auto has = [&line](std::string_view tag) { return line.find(tag) != std::string::npos; };
  const std::string separator = CurrentReadContext().ListSeparator();
  std::string next;
  for (;;) {
    if (!file.ReadLine(next)) return;  // the file ends the element
    line = std::string(platform::TrimBlanks(next));
    if (has("<Name>")) {
      // The number passed to ValueAt is the length of the opening tag, here 6 for <Name>, and must
      // change together with the tag.
      partName_ = gfDecodeXMLChars(ValueAt(line, 6));
    } else if (has("<Key>")) {
      key_ = gfDecodeXMLChars(ValueAt(line, 5));
    } else if (has("<Tag>")) {
      tag_ = gfDecodeXMLChars(gfGetXMLValue(line, "<Tag>"));
    } else if (has("<Desc>")) {
      if (has("</Desc>")) {
        description_ = gfDecodeXMLChars(gfGetXMLValue(line, "<Desc>"));
      } else {
        // A description may run over several lines. Lines are trimmed, blank ones dropped and the
        // rest joined with CR LF: "<Desc>first", an empty line and "second</Desc>" give "first", a
        // line break and "second". Decoding waits until the whole text is joined.
        std::string text = line.substr(line.find("<Desc>") + 6);
        for (;;) {
          line = NextLine(file);
          const size_t end = line.find("</Desc>");
          // While the closing tag has not come, end is npos and substr takes the whole line.
          const std::string part(platform::TrimBlanks(std::string_view(line).substr(0, end)));
          if (!part.empty()) text += "\r\n" + part;
          if (end != std::string::npos) break;
        }
        description_ = gfDecodeXMLChars(text);
      }
    } else if (ContainsNoCase(line, "<DeviceType>")) {
      deviceType_ = gfDecodeXMLChars(ValueAt(line, 12));
    } else if (ContainsNoCase(line, "<PackageRef>")) {
      packageRef_ = gfDecodeXMLChars(ValueAt(line, 12));
    } else if (ContainsNoCase(line, "<FamilyRef>")) {
      familyRef_ = gfDecodeXMLChars(ValueAt(line, 11));
    } else if (ContainsNoCase(line, "<PinDescriptions>")) {
      ClearPinList();
      for (line = NextLine(file); !ContainsNoCase(line, "</PinDescriptions>"); line = NextLine(file)) {
        if (!ContainsNoCase(line, "<Desc>")) continue;
        // 13 is the length of <Desc> (6) plus </Desc> (7). In "<Desc>A|1||False|0</Desc>", 25
        // characters long, the value is the 12 characters from position 6. On a shorter line the
        // unsigned subtraction would wrap around and the rest of the line would pass as the value.
        if (line.size() < 13) platform::Raise(platform::err::kInvalidArgument, "Device");
        const std::string value = line.substr(6, line.size() - 13);
        const auto f = gfSplitFields(value, separator);
        // Name, function and circuit are required; a missing flag reads as false and missing ICT
        // properties as 0.
        if (f.size() < 3) platform::Raise(platform::err::kSubscriptOutOfRange, "Device");
        const int32_t function = platform::TextToInt32(f[1]);
        bool flag = false;
        if (f.size() > 3 && !platform::TryParseBool(f[3], flag))
          platform::Raise(platform::err::kTypeMismatch, "Device");
        const int32_t ict = f.size() > 4 ? platform::TextToInt32(f[4]) : 0;
        // The pin is appended only after the flag and numbers are converted, so a flag that cannot
        // be parsed adds no half-filled pin. The reference holds only until the list grows again.
        PinRecord& pin = pins_[static_cast<size_t>(AppendPin())];
        pin.name = gfDecodeJoinedText(f[0]);
        pin.function = static_cast<qviPinFunction>(function);
        pin.circuit = gfDecodeJoinedText(f[2]);
        pin.flag = flag;
        pin.ictProperties = ict;
      }
    } else if (ContainsNoCase(line, "<Value>")) {
      values_[static_cast<size_t>(NextValueSlot())]->psReadCircuitValueXML(line);
    } else if (ContainsNoCase(line, "<Aliases>")) {
      // Keeps the unused slot 0, so the first alias read gets index 1; aliases held before are
      // replaced.
      aliases_.resize(1);
      for (line = NextLine(file); !ContainsNoCase(line, "</Aliases>"); line = NextLine(file)) {
        if (!ContainsNoCase(line, "<Alias>")) continue;
        const std::string value = ValueAt(line, 7);
        const auto f = gfSplitFields(value, separator);
        if (f.size() < 3) platform::Raise(platform::err::kSubscriptOutOfRange, "Device");
        AliasAdd(gfDecodeJoinedText(f[0]), gfDecodeJoinedText(f[1]), gfDecodeJoinedText(f[2]));
      }
    } else if (has("<Circuit>")) {
      circuit_ = std::make_shared<qsb::Circuit>();
      circuit_->psReadCircuitXML(file);
    }
    // Tested after the branches, on whatever line they left behind, so an end tag behind another
    // element on the same line still counts. The closing bracket in the pattern keeps
    // </DeviceType> from ending the element.
    if (ContainsNoCase(line, "</DEVICE>")) return;
  }
}

// Key, part name, colour and the used mark are left as they are.
void Device::psClearDevice() {
  pins_.assign(1, PinRecord{});
  aliases_.assign(1, AliasRecord{});
  // Slot 0 is unused and slot 1 gets a blank value, so ValueCount() is 1 right after the reset.
  // NextValueSlot hands out that blank slot first, so the first <Value> read does not land in slot
  // 2.
  values_.assign(2, nullptr);
  values_[1] = std::make_shared<CircuitValue>();
  if (circuit_) circuit_->psReleaseCircuit();
  circuit_.reset();
  pinCount_ = 0;
  currentValue_ = 0;
  alternates_.clear();
  description_.clear();
  deviceType_.clear();
  toleranceText_.clear();
  tag_.clear();
  packageRef_.clear();
  familyRef_.clear();
}

void Device::Save(const std::string& FileName) const {
  try {
    gsCheckLocaleDecimal();
    platform::FileTextWriter file(NativePath(FileName));
    gsWriteVersionXML(file, "");
    psWriteDeviceXML(file, "");
    // Must come last: an error while writing leaves the block before the commit, so the old file
    // stays.
    file.Commit();
  } catch (const platform::Error& e) {
    throw platform::Error(loaderr::kErrorSavingBoard, "Device",
                          JoinText({gfGetResString(loaderr::kErrorSavingBoard), ": ", e.Description()}));
  } catch (const std::exception& e) {
    throw platform::Error(loaderr::kErrorSavingBoard, "Device",
                          JoinText({gfGetResString(loaderr::kErrorSavingBoard), ": ", e.what()}));
  }
}

void Device::Load(const std::string& FilePath) {
  LibraryState& st = State();
  gsCheckLocaleDecimal();
  if (!pfBeginLibraryFileLoad()) return;
  // The element's <Key> overwrites key_, but a collection may hold this device under its present
  // key. A device keyed "R1" that loads a file with key "R2" stays "R1"; one without a key takes
  // "R2".
  const std::string keptKey = key_;
  try {
    System& system = System::Ensure();
    // After the System exists: creating it resets the separator to that of old files.
    FileReadScope fileContext;  // a device file is read at the current version: fields split at "|"
    fileContext.Context().SetVersion(fileversion::kCurrent);
    const qviFileFormat format = system.FileOptions().Format();
    if (format == qviFileFormat::qvFFQuorvexXML || format == qviFileFormat::qvFFQuorvexXMLProduct ||
        format == qviFileFormat::qvFFQuorvexXMLCircuitBoard) {
      platform::FileTextReader file(NativePath(platform::TrimBlanks(FilePath)));
      std::string line;
      while (file.ReadLine(line)) {
        if (platform::ContainsNoCase(platform::TrimBlanks(line), "<Device>")) {
          // Clearing waits for a <Device> line, so a file without one leaves the device unchanged.
          // With several elements, the last one read counts.
          psClearDevice();
          psReadDeviceXML(file);
        }
        if (!keptKey.empty()) key_ = keptKey;
      }
    }
    st.cancelRequested = false;
    st.fileStatus = qviFileStatus::qvFSDone;
    st.loadRunning = false;
  } catch (const std::exception&) {
    // An exception skips the restore inside the loop, so the key is put back here as well.
    if (!keptKey.empty()) key_ = keptKey;
    st.fileStatus = qviFileStatus::qvFSDoneErrors;
    st.loadRunning = false;
  }
}

}  // namespace qsb
