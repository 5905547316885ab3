/*
 * Saves and restores the test attributes of a net as one-line elements, with an optional nested
 * reference block. The writer puts out the five flags in every case, but the clock type, probe
 * count and reference only when they carry something; the reader leaves a field without an element
 * untouched, so a new object read from the file ends up with the same values for these. Flags are
 * read through a table, the other fields through a chain of tests.
 */
#include "boardlib/devices/net_test.h"

#include <exception>

#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::BeginsWith;
using element_reading::NextLine;
using element_reading::TextAt;
using element_reading::ValueAt;

// Even a caller that only wants to look creates the object here, and from then on the writer puts
// out a reference block. Ask pfHasReference first to avoid that.
Reference& NetTest::Reference() {
  if (!reference_) reference_ = std::make_unique<qsb::Reference>();
  return *reference_;
}

void NetTest::psWriteNetTestXML(platform::TextWriter& file, std::string_view indent) const {
  using platform::BoolText;
  gsWriteXMLTag(file, "NetTest", true, indent);
  gsWriteXMLElement(file, "Key", gfEscapeXMLText(key_), indent);
  gsWriteXMLElement(file, "Name", gfEscapeXMLText(name_), indent);
  gsWriteXMLElementIfSet(file, "Tag", gfEscapeXMLText(tag_), indent);
  gsWriteXMLElementIfSet(file, "Wiring", gfEscapeXMLText(wiring_), indent);
  gsWriteXMLElementIfSet(file, "Type", gfEscapeXMLText(testType_), indent);
  gsWriteXMLElementIfSet(file, "Connect", gfEscapeXMLText(connect_), indent);
  gsWriteXMLElement(file, "NOPROBE", BoolText(noProbe_), indent);
  gsWriteXMLElement(file, "NOACCESS", BoolText(noAccess_), indent);
  gsWriteXMLElement(file, "NOMANUAL", BoolText(noManual_), indent);
  gsWriteXMLElement(file, "CRITICAL", BoolText(critical_), indent);
  gsWriteXMLElement(file, "DualStage", BoolText(dualStage_), indent);
  // The file holds the enum's own number, so renumbering qviClockType would change what existing
  // files mean.
  if (clockType_ != qviClockType::qvCTNone)
    gsWriteXMLElement(file, "ClockType", platform::FormatInt(static_cast<int32_t>(clockType_)), indent);
  if (minProbeCount_ > 0)
    gsWriteXMLElement(file, "MinProbeCount", platform::FormatInt(minProbeCount_), indent);
  if (reference_) reference_->psWriteReferenceXML(file, indent);
  gsWriteXMLTag(file, "NetTest", false, indent);
}

void NetTest::psReadNetTestXML(platform::TextReader& file) {
  // The shared line reader also wants a place for a description; a net test keeps none, so it is
  // dropped.
  std::string desc;
  struct Flag {
    const char* tag;
    bool NetTest::*field;
  };
  static constexpr Flag kFlags[] = {{"<NOACCESS>", &NetTest::noAccess_},
                                    {"<NOPROBE>", &NetTest::noProbe_},
                                    {"<NOMANUAL>", &NetTest::noManual_},
                                    {"<CRITICAL>", &NetTest::critical_},
                                    {"<DualStage>", &NetTest::dualStage_}};
  try {
    for (;;) {
      const std::string line = NextLine(file);
      if (gfReadKeyNameTagDesc(line, name_, key_, tag_, desc)) continue;
      if (platform::ContainsNoCase(line, "</NetTest>")) return;
      bool done = false;
      for (const Flag& flag : kFlags) {
        if (BeginsWith(line, flag.tag)) {
          this->*flag.field = platform::TextToBool(ValueAt(line, std::string_view(flag.tag).size()));
          done = true;
          break;
        }
      }
      if (done) continue;
      if (BeginsWith(line, "<Wiring>"))
        wiring_ = TextAt(line, 8);
      else if (BeginsWith(line, "<ClockType>"))
        clockType_ = static_cast<qviClockType>(platform::TextToInt32(ValueAt(line, 11)));
      else if (BeginsWith(line, "<Type>"))
        testType_ = TextAt(line, 6);
      else if (BeginsWith(line, "<Connect>"))
        connect_ = TextAt(line, 9);
      else if (BeginsWith(line, "<MinProbeCount>"))
        minProbeCount_ = platform::TextToInt32(ValueAt(line, 15));
      else if (BeginsWith(line, "<Reference>")) {
        // A new object replaces any reference already held, so nothing of the old one mixes in.
        // BuildObject reads on from the same file, and this loop continues wherever it stops.
        reference_ = std::make_unique<qsb::Reference>();
        reference_->BuildObject(file);
      }
    }
  } catch (const std::exception&) {
    // The first failing line ends the element; the net's reader goes on from there.
  }
}

}  // namespace qsb
