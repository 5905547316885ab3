#include "cadreader/core/device_reader.h"

#include <exception>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/format_entries.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/path_titles.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"

namespace qdr {

std::string DeviceReader::FileDescription(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->FileDescription : std::string();
}

std::string DeviceReader::FileExtension(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->FileExtension : std::string();
}

void DeviceReader::SetFilePath(int32_t Index, std::string v) {
  if (FileSlot* s = files_.Slot(Index)) s->FilePath = std::move(v);
}

std::string DeviceReader::ScanFile(int32_t Index) const {
  const FileSlot* s = files_.Slot(Index);
  return s ? s->ScanText : std::string();
}

bool DeviceReader::Run() {
  DRImportContext& c = ImportContext();
  bool result = false;
  try {
    c.gFileReader = std::make_shared<cFileReader>();
    const std::string title = pfGetTitleNoExt(files_.Path(1));
    if (c.gDevice) {
      if (c.gDevice->PartName().empty()) c.gDevice->SetPartName(title);
      FormatEntry entry = c.formats.Entry(key_);
      if (!entry) {
        psReportNotAvailable(fileType_, key_);
      } else {
        FormatCall call;
        call.key = key_;
        call.filePath = files_.Path(1);
        call.title = title;
        call.device = c.gDevice;
        // A device without a circuit gets one of its part name.
        call.circuit = c.gDevice->Circuit() ? c.gDevice->Circuit() : c.gDevice->CircuitRef(c.gDevice->PartName());
        result = entry(call);
      }
    }
    gsDRClearAllObjectVariables();
    return result;
  } catch (const platform::Error& e) {
    platform::MsgBox(e.Description(), platform::MsgBoxStyle::Exclamation);
  } catch (const std::exception& e) {
    platform::MsgBox(e.what(), platform::MsgBoxStyle::Exclamation);
  }
  gsDRClearAllObjectVariables();
  return false;
}

}  // namespace qdr
