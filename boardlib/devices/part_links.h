#pragma once
// What the device and circuit classes read and set on board parts and nets. Every access to a
// Part, Parts, Net or Nets from this area goes through here, so that the part and net classes
// can grow without this area changing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qsb {

class CircuitBoard;
class Net;
class Part;
class Parts;

namespace part_links {

std::string Key(const Part& part);
std::string Name(const Part& part);
std::string PartType(const Part& part);
void SetPartType(Part& part, const std::string& type);
std::string Value(const Part& part);
void SetValue(Part& part, const std::string& value);
std::string Tolerance(const Part& part);
void SetTolerance(Part& part, const std::string& tolerance);
// The mark that the part's device has given it its value, tolerance and type.
bool pfIsDeviceApplied(const Part& part);
void psSetDeviceApplied(Part& part, bool applied);
// Pins are numbered from 1.
int32_t PinCount(const Part& part);
std::string PinName(const Part& part, int32_t index);
// The part's own pin look-up (Part::LookUpPin: without regard to case, wildcards allowed);
// 0 when none.
int32_t LookUpPin(const Part& part, std::string_view pinName);
// Renames the pin in the board's pin table; an index outside the pins is ignored.
void psSetPartPinName(Part& part, int32_t index, const std::string& name);
// Net ID of a pin; 0 unconnected or outside 1 .. pin count.
int32_t PinNetID(const Part& part, int32_t index);
CircuitBoard* Board(const Part& part);
// The collection's own look-up (Parts::LookUp: trimmed, without regard to case).
std::shared_ptr<Part> LookUp(const Parts& parts, std::string_view name);
// The board's net of that ID, none when the board has none.
std::shared_ptr<Net> LookUpNetID(CircuitBoard& board, int32_t id);

}  // namespace part_links
}  // namespace qsb
