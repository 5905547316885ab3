#include "app/analysis/dft_analysis.h"

namespace qx {

namespace {
clsDFTPads* gInstalledPads = nullptr;  // nothing loads the definitions yet
}  // namespace

clsDFTPads* gDFTPads() { return gInstalledPads; }
void gsSetDFTPads(clsDFTPads* pads) { gInstalledPads = pads; }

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

}  // namespace qx
