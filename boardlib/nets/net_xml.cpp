/*
 * Writes a net as XML, one element to a line, and reads it back line by line. Writing leaves out
 * most values that are empty or zero, so reading relies on the net's existing values for elements
 * that are absent. The reader takes lines until the closing Net tag and hands nested blocks to
 * their own readers, which go on from the same file position and must stop after their own closing
 * line. Unknown lines are skipped, and a failure anywhere in the net is raised again as one
 * parsing error with the line and its number.
 */
#include "boardlib/nets/net_xml.h"

#include <exception>

#include "boardlib/devices/element_reading.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/read_errors.h"
#include "boardlib/fileformat/xml_element_lines.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/fileformat/xml_line_tags.h"
#include "boardlib/nets/net.h"
#include "boardlib/util/name_index.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

struct NetXml {
  static void Write(const Net& n, platform::TextWriter& file, std::string_view indent);
  static void Read(Net& n, platform::TextReader& file);
  // The line is Read's own buffer, passed by reference, so an error raised inside the block is
  // reported with the line being read there and not with the opening tag.
  static void ReadAliases(Net& n, platform::TextReader& file, std::string& line);
  static void ReadTests(Net& n, platform::TextReader& file, std::string& line);
};

// Key and ID are written for each net; the other fields appear only when they hold something.
void NetXml::Write(const Net& n, platform::TextWriter& file, std::string_view indent) {
  gsWriteXMLTag(file, "Net", true, indent);
  gsWriteXMLElement(file, "Key", gfEncodeXMLChars(n.key_), indent);
  if (!n.name_.empty()) gsWriteXMLElement(file, "Name", gfEncodeXMLChars(n.name_), indent);
  if (!n.tag_.empty()) gsWriteXMLElement(file, "Tag", gfEncodeXMLChars(n.tag_), indent);
  if (static_cast<int32_t>(n.class_) > 0)
    gsWriteXMLElement(file, "Class", platform::FormatInt(static_cast<int32_t>(n.class_)), indent);
  gsWriteXMLElement(file, "ID", platform::FormatInt(n.id_), indent);
  if (n.noConnectSetting_ != 0)
    gsWriteXMLElement(file, "NoConnect", platform::FormatInt(n.noConnectSetting_), indent);
  gsWriteXMLBooleanIfTrue(file, "Scanned", n.scanned_, indent);
  if (n.coverage_ != qviCoverage::qvCNone)
    gsWriteXMLElement(file, "Coverage", platform::FormatInt(static_cast<int32_t>(n.coverage_)), indent);
  gsWriteXMLElementIfSet(file, "FamilyRef", n.familyRef_, indent);
  gsWriteXMLElementIfSet(file, "Level", n.level_, indent);
  // The count decides, not the size of aliases_, because that array keeps one empty element when
  // there are no aliases.
  if (n.aliasCount_ > 0) {
    gsWriteXMLTag(file, "Aliases", true, indent);
    for (int32_t i = 0; i < n.aliasCount_; ++i) {
      const NetAliasEntry& a = n.aliases_[static_cast<size_t>(i)];
      // Group number first, then the name: alias VCC in group 2 becomes "2|VCC". Only the name can
      // hold characters that need encoding.
      gsWriteXMLElement(file, "Alias", platform::FormatInt(a.NetGroup) + "|" + gfEncodeXMLChars(a.AliasName),
                        indent);
    }
    gsWriteXMLTag(file, "Aliases", false, indent);
  }
  if (n.connect_) psWriteTestConnectXML(*n.connect_, file, indent);
  if (n.tests_ && n.tests_->Count() > 0) {
    gsWriteXMLTag(file, "Tests", true, indent);
    for (const auto& test : *n.tests_) test->psWriteNetTestXML(file, indent);
    gsWriteXMLTag(file, "Tests", false, indent);
  }
  if (n.power_) n.power_->psWritePowerXML(file, indent);
  gsWriteXMLTag(file, "Net", false, indent);
}

void NetXml::ReadAliases(Net& n, platform::TextReader& file, std::string& line) {
  // The block replaces the empty element of a net without aliases.
  n.aliases_.assign(1, NetAliasEntry{});
  n.aliasCount_ = 0;
  const std::string& separator = CurrentReadContext().ListSeparator();
  for (line = element_reading::NextLine(file); !platform::ContainsNoCase(line, "</Aliases>");
       line = element_reading::NextLine(file)) {
    if (!platform::ContainsNoCase(line, "<Alias>")) continue;
    const std::string value = gfGetXMLValueAt(line, 7);
    const auto fields = gfSplitFields(value, separator);
    // A value without a separator has no name part; raising here ends the reading of the whole
    // net.
    if (fields.size() < 2) platform::Raise(platform::err::kSubscriptOutOfRange, "Net");
    // The entry takes the name first, the reverse of the order in the file: "2|VCC" gives name VCC
    // and group 2.
    NetAliasEntry entry{gfDecodeXMLChars(fields[1]), platform::TextToInt32(fields[0])};
    // The first alias fills the empty element set above and only later ones extend the array, so
    // three aliases end with three elements and not four.
    if (n.aliasCount_ > 0) n.aliases_.emplace_back();
    n.aliases_[static_cast<size_t>(n.aliasCount_)] = std::move(entry);
    ++n.aliasCount_;
  }
}

void NetXml::ReadTests(Net& n, platform::TextReader& file, std::string& line) {
  for (line = element_reading::NextLine(file); line != "</Tests>"; line = element_reading::NextLine(file)) {
    if (!platform::ContainsNoCase(line, "<NetTest>")) continue;
    auto test = std::make_shared<NetTest>();
    // Read before it is added, because the key it is stored under comes from the file.
    test->psReadNetTestXML(file);
    // A second test with the same key is an error that ends the reading of the net, not a
    // replacement.
    if (!n.Tests().Add(test, test->Key())) platform::Raise(platform::err::kDuplicateKey, "Net");
  }
}

void NetXml::Read(Net& n, platform::TextReader& file) {
  std::string line;
  try {
    for (;;) {
      // A file that ends before the closing tag raises inside the try, so it is reported like a
      // damaged line.
      if (!ReadTrimmedLine(file, line)) RaiseInputPastEnd();  // into the same buffer, line after line
      if (line == "</Net>") break;
      const XmlLineTags tags(line);
      if (tags.Has("<ID>")) {
        // The number passed with the line is the length of the opening tag, here 4 for <ID>, and
        // has to be changed together with the tag.
        n.id_ = platform::TextToInt32(gfGetXMLValueAt(line, 4));
        n.NoteNameOrIDChange();
      } else if (std::string desc; (tags.HasExactly("<Name>") || tags.HasExactly("<Key>") ||
                                     tags.HasExactly("<Tag>") || tags.HasExactly("<Desc>")) &&
                                    gfReadKeyNameTagDesc(line, n.name_, n.key_, n.tag_, desc)) {
        // Each field takes its value only once it is read: a damaged line changes none.
        NoteNameChange();
        // The helper's result does not say which field was filled, so both notices go out for any
        // of the four tags. A Desc value is read but not kept.
        n.NoteNameOrIDChange();
      } else if (tags.Has("<Class>")) {
        n.class_ = static_cast<qviGCNetClass>(platform::TextToInt16(gfGetXMLValueAt(line, 7)));
      } else if (tags.Has("<NoConnect>")) {
        const std::string value = gfGetXMLValueAt(line, 11);
        // The word "True" is stored as -1; other values are taken as numbers. Write puts out the
        // number, so "True" comes back as -1 in a file written later.
        n.noConnectSetting_ = value == "True" ? int16_t{-1} : platform::TextToInt16(value);
      } else if (tags.Has("<TestConnect>")) {
        psReadTestConnectXML(*n.Connect(), file);
      } else if (tags.Has("<Scanned>")) {
        n.scanned_ = platform::TextToBool(gfGetXMLValueAt(line, 9));
      } else if (tags.Has("<Coverage>")) {
        n.coverage_ = static_cast<qviCoverage>(platform::TextToInt16(gfGetXMLValueAt(line, 10)));
      } else if (tags.Has("<Aliases>")) {
        ReadAliases(n, file, line);
      } else if (tags.HasExactly("<Tests>")) {
        ReadTests(n, file, line);
      } else if (tags.HasExactly("<FamilyRef>")) {
        n.familyRef_ = gfGetXMLValueAt(line, 11);
      } else if (tags.HasExactly("<Level>")) {
        n.level_ = gfGetXMLValueAt(line, 7);
      } else if (tags.Has("<Power>")) {
        // A fresh object replaces any power data the net had, so no old values mix with those in
        // the file.
        n.power_ = std::make_shared<Power>();
        n.power_->psReadPowerXML(file);
      }
    }
  } catch (const platform::Cancelled&) {
    // Has to stand before the general handler, which would otherwise turn a cancelled load into a
    // parsing error.
    throw;
  } catch (const std::exception&) {
    // The error caught is replaced by a general parsing error; its own text is not passed on.
    const platform::Error cause(loaderr::kErrorParsingXml, "Net");
    gsRaiseReadError(cause, "Net", gfGetResString(loaderr::kErrorParsingXml) + ", Net, Line: " + line,
                     file.LineNumber(), line);
  }
}

void psWriteNetXML(const Net& net, platform::TextWriter& file, std::string_view indent) {
  NetXml::Write(net, file, indent);
}

// If this throws, the net keeps the fields read before the failing line.
void psReadNetXML(Net& net, platform::TextReader& file) { NetXml::Read(net, file); }

}  // namespace qsb
