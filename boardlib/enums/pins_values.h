#pragma once
// Pin functions, pin types and value types of the GenCAM vocabulary shared by parts, devices
// and packages.
#include <cstdint>

namespace qsb {

// Function of a device or part pin.
enum class qviPinFunction : int32_t {
  qvPFNone = 0,
  qvPFAnalog = 1,
  qvPFAnalogIn = 2,
  qvPFAnalogOut = 3,
  qvPFAnode = 4,
  qvPFBase = 5,
  qvPFBidirectional = 6,
  qvPFCase = 7,
  qvPFCathode = 8,
  qvPFClock = 9,
  qvPFCollector = 10,
  qvPFDigital = 11,
  qvPFDisable = 12,
  qvPFDrain = 13,
  qvPFDriver = 14,
  qvPFEmitter = 15,
  qvPFEnable = 16,
  qvPFGate = 17,
  qvPFGround = 18,
  qvPFInactive = 19,
  qvPFIntNC = 20,
  qvPFNClosed = 21,
  qvPFNOpen = 22,
  qvPFPower = 23,
  qvPFReceiver = 24,
  qvPFSource = 25,
  qvPFTCK = 26,
  qvPFTDI = 27,
  qvPFTDO = 28,
  qvPFTMS = 29,
  qvPFTRST = 30,
  qvPFWiper = 31,
};

// Mechanical kind of a package pin.
enum class qviPinType : int32_t {
  qvPTNotSet = 0,
  qvPTTH_Round = 1,
  qvPTTH_Ribbon = 2,
  qvPTTH_V = 3,
  qvPTTermination = 4,
  qvPTGullWing = 5,
  qvPTButtLead = 6,
  qvPTJLead = 7,
  qvPTSLead = 8,
  qvPTWrapAround = 9,
  qvPTCastellation = 10,
  qvPTBall = 11,
  qvPTColumn = 12,
  qvPTLand = 13,
};

// Kind of a device value.
enum class qviValueType : int32_t {
  qvVTNone = 0,
  qvVTOhm = 1,
  qvVTFarad = 2,
  qvVTHenry = 3,
  qvVTVolt = 4,
  qvVTAmp = 5,
  qvVTWatt = 6,
  qvVTHertz = 7,
  qvVTJoule = 8,
  qvVTLumen = 9,
  qvVTOnOff = 10,
  qvVTBeta = 11,
  qvVTOpenClose = 12,
  qvVTString = 13,
};

}  // namespace qsb
