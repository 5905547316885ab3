#include "boardlib/fileformat/file_options.h"

#include <exception>
#include <string_view>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/load_errors.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

qviFileStatus FileOptions::Status() const { return State().fileStatus; }

void FileOptions::Cancel() {
  State().cancelRequested = true;
  State().fileStatus = qviFileStatus::qvFSCancelled;
}

int32_t FileOptions::ErrorCount(qviFileErrorClass errClass) const { return LoadErrorCount(errClass); }
std::string FileOptions::Error(int32_t index) const { return LoadErrorText(index); }
qviFileErrorClass FileOptions::ErrorClass(int32_t index) const { return LoadErrorClass(index); }

void FileOptions::SetFormat(qviFileFormat value) {
  format_ = value;
  State().loadMode = value == qviFileFormat::qvFFGenCAM ? 2 : 1;
}

qviFileFormat FileOptions::FileFormat(const std::string& filePath) const {
  struct Mark {
    std::string_view text;
    qviFileFormat kind;
  };
  // Tested in this order on each line; the first hit decides.
  static constexpr Mark kMarks[] = {
      {"<System>", qviFileFormat::qvFFQuorvexXML},
      {"<Product>", qviFileFormat::qvFFQuorvexXMLProduct},
      {"<CircuitBoard>", qviFileFormat::qvFFQuorvexXMLCircuitBoard},
      {"<Devices>", qviFileFormat::qvFFQuorvexXML},
      {"<Device>", qviFileFormat::qvFFQuorvexXMLDevice},
      {"<CutOut>", qviFileFormat::qvFFQuorvexXMLCutout},
      {"<Packages>", qviFileFormat::qvFFQuorvexXML},
      {"<Package>", qviFileFormat::qvFFQuorvexXMLPackage},
      {"GenCAM", qviFileFormat::qvFFGenCAM},
      {"GenCAD", qviFileFormat::qvFFGenCAD14},
  };
  constexpr int kLastLine = 501;
  try {
    platform::FileTextReader reader(NativePath(filePath));  // "\" or "/" between folders
    std::string line;
    for (int lineNo = 1; lineNo <= kLastLine && reader.ReadLine(line); ++lineNo) {
      std::string_view t = platform::TrimBlanks(line);
      for (const Mark& m : kMarks)
        if (platform::ContainsNoCase(t, m.text)) return m.kind;
    }
  } catch (const std::exception&) {
    // A missing or unreadable file is of no known kind.
  }
  return qviFileFormat::qvFFNone;
}

bool FileOptions::SmartPad() const { return State().smartPad; }
void FileOptions::SetSmartPad(bool value) { State().smartPad = value; }
bool FileOptions::SetPartTypeByName() const { return State().setPartTypeByName; }
void FileOptions::SetSetPartTypeByName(bool value) { State().setPartTypeByName = value; }

void FileOptions::ClearErrors(qviFileErrorClass errClass) { ClearLoadErrors(errClass); }

bool FileOptions::pfIncludeLayerByLayerSet(qviLayerTypes layerType, qviSides side) const {
  switch (layerSet_) {
    case qviLayerSet::qvLSAll: return true;
    case qviLayerSet::qvLSOuter: return side != qviSides::qvInternal;
    case qviLayerSet::qvLSRepair:
      if (side != qviSides::qvTop && side != qviSides::qvBottom) return false;
      return layerType == qviLayerTypes::qvLTTrace || layerType == qviLayerTypes::qvLTFabrication ||
             layerType == qviLayerTypes::qvLTSilkScreen || layerType == qviLayerTypes::qvLTOutline;
    default: return false;
  }
}

}  // namespace qsb
