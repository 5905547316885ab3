#include "boardlib/nets/nets_xml.h"

#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_errors.h"
#include "boardlib/fileformat/xml_element_lines.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/nets/net_xml.h"
#include "boardlib/nets/nets.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

void psWriteNetsXML(const Nets& nets, platform::TextWriter& file, std::string_view indent) {
  if (nets.Count() == 0) return;
  gsWriteXMLTag(file, "Nets", true, indent);
  gsWriteXMLElementIfSet(file, "Tag", nets.Tag(), indent);
  for (const auto& net : nets) psWriteNetXML(*net, file, indent);
  gsWriteXMLTag(file, "Nets", false, indent);
}

void psReadNetsXML(Nets& nets, platform::TextReader& file) {
  std::string line;
  int64_t lineNumber = file.LineNumber();
  try {
    for (;;) {
      if (!ReadTrimmedLine(file, line)) RaiseInputPastEnd();  // into the same buffer, line after line
      lineNumber = file.LineNumber();
      if (platform::EqualsNoCase(line, "</Nets>")) break;
      if (platform::EqualsNoCase(line, "<Net>")) {
        auto net = std::make_shared<Net>();
        psReadNetXML(*net, file);
        if (!nets.pfAddReadNet(net)) platform::Raise(platform::err::kDuplicateKey, "Nets");
      } else if (platform::ContainsNoCase(line, "<Jumpers>")) {
        // Jumper blocks of older files are passed over line by line.
      } else if (platform::ContainsNoCase(line, "<Tag>")) {
        nets.SetTag(line.size() >= 11 ? line.substr(5, line.size() - 11) : std::string());
      }
      platform::DoEvents();
      if (State().cancelRequested) return;
    }
  } catch (const platform::Cancelled&) {
    throw;
  } catch (const std::exception&) {
    const platform::Error cause(loaderr::kErrorParsingXml, "Nets");
    gsRaiseReadError(cause, "Nets", gfGetResString(loaderr::kErrorParsingXml) + ", Nets, Line: " + line,
                     lineNumber, line);
  }
  nets.psBuildNetColorTable();
  nets.psBuildNetVisibleTable();
}

}  // namespace qsb
