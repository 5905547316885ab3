#include "app/model/dft_pads.h"

#include "app/base/code_names.h"
#include "app/base/line_xml.h"
#include "app/base/line_xml.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

void clsDFTPads::XMLSave(platform::TextWriter& file, std::string_view indent) const {
  const std::string tagIndent = std::string(indent) + "  ";
  gsXMLWriteTag(file, "ICTAccessPads", true, tagIndent);
  for (const std::string& rule : rules) gsXMLWriteElement(file, "Pad", rule, std::string(indent) + "    ");
  gsXMLWriteTag(file, "ICTAccessPads", false, tagIndent);
}

void clsDFTPads::XMLLoad(const std::vector<std::string>& lines, size_t& index, std::string_view tag) {
  const std::string endTag = "</" + std::string(tag) + ">";
  size_t pad = 0;
  for (++index; index < lines.size() && !platform::ContainsNoCase(lines[index], endTag); ++index) {
    if (!platform::ContainsNoCase(lines[index], "<Pad>")) continue;
    if (pad < rules.size()) rules[pad] = gfXMLGetValue(lines[index], "Pad");
    ++pad;
  }
  if (!lines.empty() && index >= lines.size()) index = lines.size() - 1;
}

std::string clsDFTPads::PadStatusDesc(int32_t status) {
  if (status == 0) return {};
  if (status == 1) return "OK";
  static const char* const kNames[] = {"PRBD", "EXCLUDE", "BLKD", "MSKD", "RLF", "SIZE", "HIDDEN", "ACCESS"};
  std::string text;
  for (int32_t b = 0; b < 8; ++b)
    if (status & (2 << b)) {
      if (!text.empty()) text += ", ";
      text += kNames[b];
    }
  return text;
}

bool clsDFTPads::PadIsProbeable(qsb::Layer& /*layer*/, int32_t /*padIndex*/, bool& PadIsUndersized,
                                bool& PadIsMaskedICT, bool& PadIsMaskedPreferred, int32_t& PadStatus,
                                bool /*IgnoreHidden*/, bool /*SearchForParts*/, int32_t& PartID,
                                bool& SinglePinPartOnPad) {
  PadIsUndersized = PadIsMaskedICT = PadIsMaskedPreferred = SinglePinPartOnPad = false;
  PadStatus = 0;
  PartID = 0;
  return false;
}

namespace {
clsDFTPads* gInstalledDFTPads = nullptr;  // nothing loads the definitions yet
}  // namespace

clsDFTPads* gDFTPads() { return gInstalledDFTPads; }
void gsSetDFTPads(clsDFTPads* pads) { gInstalledDFTPads = pads; }
std::string clsDFTPads::PadDesc(int32_t padType) const {
  return padType == 0 ? std::string("All Access Pads") : gfGetPadTypeName(padType);
}

}  // namespace qx
