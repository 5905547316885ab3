/*
 * Names the kinds and options of tests as scoped enumerations with explicit 32-bit numbers. The
 * 3070 writer formats a qviPartTestType number into the key under which it looks up a part's test,
 * so renumbering a value changes which tests it finds.
 */
#pragma once
// Test attributes: kinds of tests, measurement options, sensor plates, clocks and references.
#include <cstdint>

namespace qsb {

// Stored and written as plain whole numbers without validation.
enum class qviPartTestType : int32_t {
  qvPTTNone = 0,
  qvPTTInCircuit = 1,
  qvPTTTestJet = 2,
  // A test of this type moves its part to the PIN LIBRARY section, whatever the part type says.
  qvPTTLibrary = 3,
  qvPTTBoundaryScan = 4,
  qvPTTConnect = 5,
  qvPTTVTep = 6,
  qvPTTCoverExtend = 7,
  qvPTTShorts = 8,
  qvPTTDriveThru = 9,
  qvPTTPolarityCheck = 10,
  qvPTTBSCAN1149_6 = 11,
  qvPTTSiliconNails = 12,
  qvPTTFlashISP = 13,
  qvPTTPLD_ISP = 14,
  qvPTTFlash70 = 15,
  qvPTTBSCANLoopback = 16,
  qvPTTPoweredAnalog = 17,
  // The numbers have gaps from here on, so the type cannot serve as a dense array index.
  qvPTTFunctional = 40,
  qvPTTXRay = 50,
  qvPTTOptical = 100,
  qvPTTVisualInspection = 110,
};

enum class qviAdjustOption : int32_t {
  qvAONone = 0,
  qvAOFast = 1,
  qvAOAccurate = 2,
};

enum class qviTestJetProbeType : int32_t {
  qvTJPTNone = 0,
  qvTJPTTestJet = 1,
  qvTJPTVTEP = 2,
  qvTJPTCoverExtend = 3,
};

enum class qviTestJetMethod : int32_t {
  qvTJNone = 0,
  qvTJKeepoutMethod = 1,
  // The only method that adds LIB AUTO to a pin library line.
  qvTJAutoSelection = 2,
  qvTJFoamOverride = 3,
  qvTJSpringOverride = 4,
  qvTJSmallSpringOverride = 5,
  qvTJStandardSpringOverride = 6,
};

enum class qviClockType : int32_t {
  qvCTNone = 0,
  qvCTDriver = 1,
  qvCTSync = 2,
  qvCTTrigger = 3,
};

enum class qviMeasurementType : int32_t {
  qvMTBalanced = 0,
  qvMTUnBalanced = 1,
};

}  // namespace qsb
