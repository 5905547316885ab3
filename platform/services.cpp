/*
 * Keeps the process's one set of services in a function-local static, built from the defaults on
 * first use; a reset assigns into that same object, so references from Services() stay valid.
 */
#include "platform/services.h"

#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/settings.h"

namespace platform {

namespace {
PlatformServices MakeDefaults() {
  PlatformServices s;
  s.pump = std::make_shared<NullEventPump>();
  s.messages = std::make_shared<ScriptedMessages>();
  s.settings = std::make_shared<FileSettingsStore>();
  s.printers = std::make_shared<FixedPrinterList>();
  return s;
}
}  // namespace

PlatformServices& Services() {
  static PlatformServices services = MakeDefaults();
  return services;
}

void ResetServices() { Services() = MakeDefaults(); }

}  // namespace platform
