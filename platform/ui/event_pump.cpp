#include "platform/ui/event_pump.h"

#include "platform/services.h"

namespace platform {

EventPump& CurrentEventPump() { return *Services().pump; }

void SetEventPump(std::shared_ptr<EventPump> pump) {
  Services().pump = pump ? std::move(pump) : std::make_shared<NullEventPump>();
}

}  // namespace platform
