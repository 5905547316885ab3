#include "boardlib/devices/test_connect.h"

#include "boardlib/fileformat/xml_helpers.h"

namespace qsb {

void psWriteTestConnectXML(const TestConnect& connect, platform::TextWriter& file, std::string_view indent) {
  if (!connect.pfElementLines().Empty()) {
    connect.pfElementLines().Write(file, indent);
    return;
  }
  gsWriteXMLTag(file, "TestConnect", true, indent);
  gsWriteXMLTag(file, "TestConnect", false, indent);
}

void psReadTestConnectXML(TestConnect& connect, platform::TextReader& file) {
  connect.pfElementLines().Clear();
  connect.pfElementLines().Read(file, "<TestConnect>", "</TestConnect>");
  const auto& lines = connect.pfElementLines().Lines();
  if (lines.size() > 2) {
    const std::string& first = lines[1];
    const size_t close = first.find('>');
    if (first.size() > 1 && first[0] == '<' && close != std::string::npos) {
      const std::string tag = first.substr(0, close + 1);
      const size_t end = first.rfind("</");
      if (end != std::string::npos && end > close) connect.SetKey(first.substr(close + 1, end - close - 1));
    }
  }
}

}  // namespace qsb
