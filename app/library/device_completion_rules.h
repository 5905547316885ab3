#pragma once
// The readiness rules of a library device: type, pin functions, value, tolerance and circuit,
// each 0 incomplete, 1 don't care, 2 complete, as far as the current test plan's device
// definition criteria ask. The device's own status is stored in its Tag as "CMP|n"
// (gsUpdateDeviceCompletion, app/model/device_completion.h).
#include <cstdint>
#include <string_view>

namespace platform {
template <typename T>
class KeyedCollection;
}
namespace qsb {
class Circuit;
class CircuitElement;
class CircuitValue;
class Device;
class Pin;
}  // namespace qsb

namespace qx {

bool gfPinFunctionsRequired(const qsb::Device* device);
// "OTHER" devices are governed by the plan's "Type All Devices"; every other type is complete.
int32_t gfGetDeviceTypeCompletion(const qsb::Device* device);
int32_t gfGetPinFunctionsCompletion(const qsb::Device* device, bool required);
int32_t gfGetPinFunctionCompletion(const qsb::Device* device, int32_t pin, bool required);
// A value of no type takes the device type's value type (the check writes it into the value).
int32_t gfGetValueCompletion(std::string_view deviceType, qsb::CircuitValue* value);
int32_t gfGetToleranceCompletion(const qsb::CircuitValue* value);
int32_t gfGetToleranceValueCompletion(float tolerance, bool allowZero);
int32_t gfGetCircuitCompletion(qsb::Circuit* circuit, bool required);
int32_t gfGetCircuitElementsCompletion(qsb::Circuit* circuit);
int32_t gfGetCircuitElementCompletion(qsb::Circuit* circuit, qsb::CircuitElement* element);
int32_t gfGetElementPinCompletion(qsb::Circuit* circuit, const qsb::CircuitElement* element,
                                  const qsb::Pin* pin);
bool gfDeviceHasDiodePins(const qsb::Device* device);
bool gfDeviceHasBipolarPins(const qsb::Device* device);
bool gfDeviceHasFETPins(const qsb::Device* device);

}  // namespace qx
