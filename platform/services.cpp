#include "platform/services.h"

#include "platform/ui/event_pump.h"

namespace platform {

namespace {
PlatformServices MakeDefaults() {
  PlatformServices s;
  s.pump = std::make_shared<NullEventPump>();
  return s;
}
}  // namespace

PlatformServices& Services() {
  static PlatformServices services = MakeDefaults();
  return services;
}

void ResetServices() { Services() = MakeDefaults(); }

}  // namespace platform
