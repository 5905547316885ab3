#pragma once
// Helpers of the import wizard's stores into the board: generated device names, package
// renames across the product, the not-installed marks and the NO-STUFF test.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/reports/bom_records.h"

namespace qsb {
class CircuitBoard;
class Device;
class Devices;
class Part;
class Product;
}  // namespace qsb

namespace qx {

// What the board changes the main window is told of.
enum : int32_t { kBomBoardViews = 1, kBomProbeCounts = 2, kBomScanNets = 4 };
// Tells the main window which of its views the store changed.
void gsBomTellBoardChanged(int32_t what);

// "DEV_" + part for a value of 0; else type_pinsP_value, then "_" and the tolerance text (plus
// tolerance first): RES_2P_10K_+/-5%.
std::string pfMakeDeviceName(const PartRecord& r, float value, float plusTol, float minusTol);
// The product's package of the old name takes the new name; every part of every board of the
// product that referred to it refers to it under the new name.
void psRenamePackage(qsb::Product* product, const std::string& oldName, const std::string& newName);
// Marks the board's parts of the records (of the records set InBOM with inBOMOnly) not installed
// in the version; parts without pins are passed over. How many were marked.
int32_t pfMarkNotInstalled(qsb::CircuitBoard* board, const std::vector<PartRecord>& records,
                           const std::string& version, bool inBOMOnly);
int32_t pfCountInBOM(const std::vector<PartRecord>& records);
// True for the NO-STUFF action (3) when the record's device is the NO-STUFF part number.
bool pfIsNoStuffItem(int32_t action, const std::string& noStuff, const PartRecord& r);

// True when a part other than `part`, on any board of the board's product, holds the device.
bool gfDeviceHeldByAnotherPart(qsb::CircuitBoard& board, const qsb::Device* device, const qsb::Part* part);
// When the record stores a value (or tolerance) on a part whose device other parts hold and the
// device's value differs, the part takes a device of its own: one of that value on the same
// footprint, type and pins, else a new one named as a part without a device names it; a resistor,
// capacitor or inductor on a shared device of another of these kinds does the same. The device the
// part now holds; none when it keeps its device (same value and kind, or held by this part only: a
// device it alone holds takes the part's kind).
std::shared_ptr<qsb::Device> gfGiveOwnValueDevice(qsb::CircuitBoard& board, qsb::Devices& devices, qsb::Part& part,
                                                  const PartRecord& r);
// True for a value text of a resistor, capacitor or inductor that the tester reader cannot read
// (a part code): it is kept as the part's text, and no tester file measures it.
bool gfIsUnreadableMeasuredValue(qsb::Part& part, const std::string& text);

// 0 for a text holding "None", 1 "Par", 2 "Com" (tested in that order), else 0.
int32_t pfGetCoverageFromText(const std::string& text);
// A placed part takes the package of that name; without one the part's own package is renamed
// (every part sharing it follows), or, without a package, only the part's package name changes.
void psSetPartPackage(const std::string& pattern, qsb::Part& part);

}  // namespace qx
