#include "app/library/device_library_state.h"

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/device_type_tables.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/product.h"

namespace qx {

DeviceLibraryState& DeviceLib() {
  ProgramState& p = Program();
  if (!p.deviceLibrary) {
    p.deviceLibrary = std::make_shared<DeviceLibraryState>();
    gsInitDeviceTypeNames();
    gsInitDeviceDefaults();
  }
  return *p.deviceLibrary;
}

std::shared_ptr<qsb::Product> CurrentLibraryProduct() { return CurrentSession().CurrentProduct(); }

qsb::Devices* CurrentDevices() {
  const auto product = CurrentLibraryProduct();
  return product ? &product->Devices() : nullptr;
}

}  // namespace qx
