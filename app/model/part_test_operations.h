#pragma once
// The part test kinds with their names and the names of the test options, and the operations on
// a part's tests that the part test editor, the part test tree nodes and the part menu share.
// A part's test is keyed by the tester key followed by the kind code; the kinds 2 (TestJet),
// 6 (VTEP) and 7 (Cover Extend) carry a sensor plate.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
template <class T>
class KeyedCollection;
}  // namespace platform
namespace qsb {
class CircuitValue;
class Part;
class PartTest;
}  // namespace qsb

namespace qx {

// "None", "In Circuit", "TestJet", ... for the kind codes 0 to 16, 40, 50, 100 and 110; the empty
// text for any other code (17 included).
std::string gfGetPartTestTypeName(int32_t type);
// 0 "None", 1 "Keep Out Method" ... 6 "Standard Spring Override"; else "".
std::string gfGetTestJetMethodName(int32_t method);
// 0 "None", 1 "Fast", 2 "Accurate"; else "".
std::string gfGetAdjustOptionName(int32_t option);
// 0 "Off", 1 "Global", 2 "Override"; else "".
std::string gfGetUpstreamOptionName(int32_t value);
std::string gfGetOnOffName(bool flag);

// The part's test of the kind under the current tester, made when missing, takes every setting of
// the test; the part's test after the copy, none without a part or test.
std::shared_ptr<qsb::PartTest> gfCopyPartTestToPart(qsb::Part* part, const qsb::PartTest* test, int32_t type);
// The current tester's test of the kind removed; kind 2 removes all its sensor plate tests (2, 6,
// 7). True when one was removed.
bool gfRemovePartTestOfType(qsb::Part* part, int32_t type);
// Every sensor plate test (kinds 2, 6, 7) whose key holds the text (any case; an empty text every
// tester's) removed; true when one was.
bool gfRemoveTestJetTests(qsb::Part* part, const std::string& text);
// The tests copied into the current tester's tests of every other part of the open product with
// the same device object (the later of one kind wins), with the part's no-test and testable
// flags; the count of parts that took them.
// Every other part of the open product's boards that has the part's device object; the number
// visited is returned (0 without a device or product).
int32_t gfForEachPartOfSameDevice(const qsb::Part& part, const std::function<void(qsb::Part&)>& visit);
int32_t gfCopyTestsToDeviceParts(qsb::Part* part, platform::KeyedCollection<qsb::PartTest>& tests);
// The kinds 1 to 7 the part has under the current tester (index = kind; 0 always false).
void gsGetPartTestTypes(qsb::Part* part, std::array<bool, 8>& types);
// The test's measured value under the key ("ZV|", "DI|", "FT|"), made when missing.
std::shared_ptr<qsb::CircuitValue> gfGetOrAddPartTestValue(qsb::PartTest& test, const std::string& key);

}  // namespace qx
