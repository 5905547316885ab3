// Device values, tolerances, keys and type words of the CAD readers.
#include "cadreader/core/device_values.h"

#include <gtest/gtest.h>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/parts/part.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

using DeviceValuesTest = ReaderTest;

// Runs the writer pfConvSingleToEngFormat and two parsers, which accept different spellings:
// pfConvPartEngNotation returns 0 for plain "100", while ConvEngFormatToSng reads "10" as 10.
TEST_F(DeviceValuesTest, EngineeringNotationBothWays) {
  // The suffix is picked so that the number before it stays between 1 and 999: 0.5 becomes 500m
  // and 5e-13 becomes 500f. There is no step above M, so 2e9 is written out in full. 1.5p and 1.8p
  // must stay distinct because device keys are built from this text.
  const std::pair<float, const char*> written[] = {
      {4700.0f, "4.7K"}, {100.0f, "100"},   {1e-7f, "100n"},      {-2200.0f, "-2.2K"}, {1.5e6f, "1.5M"},
      {0.0f, "0"},       {0.5f, "500m"},    {2e9f, "2000000000"}, {1.5e-12f, "1.5p"},  {1.8e-12f, "1.8p"},
      {1e-10f, "100p"},  {4.7e-9f, "4.7n"}, {5e-13f, "500f"}};
  for (const auto& [v, text] : written) EXPECT_EQ(pfConvSingleToEngFormat(v), text) << v;

  struct Letter {
    const char* in;
    float out;
    // Expected state of the flag that tells a stated zero from text that gave no value, as both
    // return 0.
    bool zero;
  };
  // The letter stands where the decimal point would be, so R47 is 0.47 and 4K7 is 4700. Case
  // matters: 1M5 is 1.5 million, 1m5 is 0.0015. Only 0R raises the zero flag; "100" and "K" also
  // return 0 but leave it false.
  const Letter letters[] = {{"4K7", 4700.0f, false}, {"R47", 0.47f, false},   {"47R", 47.0f, false},
                            {"0R", 0.0f, true},      {"10n", 1e-8f, false},   {"100", 0.0f, false},
                            {"1M5", 1.5e6f, false},  {"1m5", 1.5e-3f, false}, {"K", 0.0f, false}};
  for (const Letter& l : letters) {
    bool zero = false;
    EXPECT_FLOAT_EQ(pfConvPartEngNotation(l.in, zero), l.out) << l.in;
    EXPECT_EQ(zero, l.zero) << l.in;
  }

  // A unit word must not be taken for a scale letter: "10 Farad" stays 10, while "10 nFarad" is
  // scaled by the n. The byte B5 is the micro sign in Latin-1, so 22 followed by it reads as
  // 22e-6. An unknown word such as x leaves the number as it is.
  const std::pair<const char*, float> suffixed[] = {
      {"10", 10.0f},       {"4.7K", 4700.0f},   {"4.7 kOhm", 4700.0f}, {"1.5mH", 1.5e-3f},
      {"10nF", 1e-8f},     {"2.2uF", 2.2e-6f},  {"100pF", 1e-10f},     {"2.2MOhm", 2.2e6f},
      {"10 Farad", 10.0f}, {"10 Henry", 10.0f}, {"10 nFarad", 1e-8f},  {"abc", 0.0f},
      {"22\xB5", 22e-6f},  {"5 x", 5.0f}};
  for (const auto& [in, v] : suffixed) EXPECT_FLOAT_EQ(ConvEngFormatToSng(in), v) << in;

  // Letters for the decimal point, "meg", a capital F for farad, commas, blanks and control text.
  const std::pair<const char*, float> forms[] = {
      {"4K7", 4700.0f},   {"2k2", 2200.0f}, {"1R5", 1.5f},      {"4n7", 4.7e-9f}, {"1meg", 1e6f},
      {"2.2MEG", 2.2e6f}, {"1F", 1.0f},     {"0.5 F", 0.5f},    {"1f", 1e-15f},   {"10kOhm", 10000.0f},
      {"1m", 0.001f},     {"2M", 2e6f},     {"4.7uF", 4.7e-6f}, {"100nF", 1e-7f}, {"100n", 1e-7f},
      {"22pF", 2.2e-11f}, {"0.1", 0.1f},    {"4,7K", 4700.0f},  {"", 0.0f},       {"K", 0.0f}};
  // Case decides between farad and femto: 1F is 1, 1f is 1e-15. A comma counts as a decimal point,
  // so 4,7K is 4700 and not 47000.
  for (const auto& [in, v] : forms) EXPECT_FLOAT_EQ(ConvEngFormatToSng(in), v) << in;
}

TEST_F(DeviceValuesTest, TolerancesAndKeys) {
  struct Tol {
    const char* in;
    float plus, minus;
  };
  // Results are in percent, so 50PPM is 50 / 10000 = 0.005. A single number sets both sides, even
  // when written as -5, and both come back positive.
  const Tol tols[] = {{"+/-5%", 5, 5},           {"5", 5, 5},       {"-5", 5, 5}, {"+10,-20", 10, 20},
                      {"50PPM", 0.005f, 0.005f}, {"10PCT", 10, 10}, {"", 7, 8}};
  for (const Tol& t : tols) {
    // Two different starting values show that empty text leaves both outputs untouched; callers
    // therefore have to set them beforehand.
    float plus = 7, minus = 8;
    gsGetPlusMinusTolVals(t.in, plus, minus);
    EXPECT_FLOAT_EQ(plus, t.plus) << t.in;
    EXPECT_FLOAT_EQ(minus, t.minus) << t.in;
  }
  EXPECT_EQ(gfBuildDeviceKey("CAP", 1e-7f, 10, 10), "CAP100n,+/-10%");
  // Equal tolerances fold into one +/- part. Unequal ones are written plus first, and the third
  // argument is the one printed after the minus sign: 10, 5 gives +5,-10%.
  EXPECT_EQ(gfBuildDeviceKey("CAP", 1e-7f, 10, 5), "CAP100n,+5,-10%");
  EXPECT_EQ(gfBuildDeviceKey("CAP", 1e-7f, 0, 0), "CAP100n");
  // A zero value or zero tolerances add nothing to the key, which leaves the bare type.
  EXPECT_EQ(gfBuildDeviceKey("CAP", 0, 0, 0), "CAP");
  EXPECT_EQ(gfBuildDeviceKey("RES", 4700, 5, 5), "RES4.7K,+/-5%");
  // If both values were rounded to the same text, two different capacitors would share one device.
  EXPECT_NE(gfBuildDeviceKey("CAP", 1.5e-12f, 0, 0), gfBuildDeviceKey("CAP", 1.8e-12f, 0, 0));
}

TEST_F(DeviceValuesTest, DevicesAreAddedAndFoundByKey) {
  qsb::Devices devices;
  auto added = gfAddDiscreteDevice(devices, "", "CAP", 2, 1.5e-12f, 10, 10);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->DeviceType(), "CAP");
  EXPECT_FLOAT_EQ(added->MeasuredValue(1)->Value(), 1.5e-12f);
  EXPECT_EQ(added->MeasuredValue(1)->ValueType(), qsb::qviValueType::qvVTFarad);
  // The lookup has to return the very object that was added, not an equal copy. The next line
  // changes only the value, to 1.8 pF, and must find nothing.
  EXPECT_EQ(gfDRFindMatchingDevice(devices, "CAP", 0, 1.5e-12f, 10, 10), added);
  EXPECT_FALSE(gfDRFindMatchingDevice(devices, "CAP", 0, 1.8e-12f, 10, 10));
  // A device keyed as earlier versions wrote 1.5 pF is still found.
  auto old = gfAddDiscreteDevice(devices, "CAP.002n", "CAP", 2, 2.2e-12f, 0, 0);
  // 2.2 pF is 0.0022 nF, which at three decimals is the .002n of the key given above, so the
  // search must also try that coarser spelling.
  EXPECT_EQ(gfDRFindMatchingDevice(devices, "CAP", 0, 2.2e-12f, 0, 0), old);
  // A null device list gives an empty result instead of a crash.
  EXPECT_FALSE(gfGetDevice(nullptr, "CAP"));
}

TEST_F(DeviceValuesTest, ValuesAndTolerancesReachTheDevice) {
  qsb::Devices devices;
  auto res = devices.Add("R", "R");
  res->SetDeviceType("RES");
  // None of the strings names a unit, yet the value ends up typed as ohm on this device, whose
  // type was set to RES beforehand.
  gsSetDeviceValTolRatingFromStrings(res.get(), "4K7", "+/-1%", "");
  EXPECT_FLOAT_EQ(res->MeasuredValue(1)->Value(), 4700.0f);
  EXPECT_EQ(res->MeasuredValue(1)->ValueType(), qsb::qviValueType::qvVTOhm);
  EXPECT_FLOAT_EQ(res->MeasuredValue(1)->pTol(), 1.0f);
  // 0R is a real zero, so the device has to be marked as allowing it; otherwise it would look like
  // a value that was not given.
  gsSetDeviceValTolRatingFromStrings(res.get(), "0R", "", "");
  EXPECT_TRUE(res->MeasuredValue(1)->AllowZeroValue());

  auto cap = devices.Add("C", "C");
  cap->MeasuredValue(1)->SetValueType(qsb::qviValueType::qvVTFarad);
  cap->MeasuredValue(1)->SetValue(1e-6f);
  qsb::Part part;
  part.SetDescription("bulk cap");
  // The text has no scale letter, so on a farad device it would mean 22 F. Refusing it keeps the
  // 1e-6 set before, but the description is still merged.
  gsMergePartDataToDevice(part, cap.get(), "22", "");
  EXPECT_FLOAT_EQ(cap->MeasuredValue(1)->Value(), 1e-6f);  // 22 farad is taken for a mistake
  EXPECT_EQ(cap->Description(), "bulk cap");
  // Passes if the call returns: a null device is accepted.
  gsMergePartDataToDevice(part, nullptr, "22", "");
}

TEST_F(DeviceValuesTest, ValueTypesAndTypeWords) {
  EXPECT_EQ(GetValueTypeFromValueStr("Ohm"), 1);
  // Hertz and Henry share their first two letters, so the unit can't be told from its initial.
  // Text without a unit, such as 10K, gives 0.
  EXPECT_EQ(GetValueTypeFromValueStr("Hertz"), 7);
  EXPECT_EQ(GetValueTypeFromValueStr("Henry"), 3);
  EXPECT_EQ(GetValueTypeFromValueStr("10K"), 0);
  EXPECT_EQ(gfGetValueTypeFromPartType("Resistor"), 1);
  EXPECT_EQ(gfGetValueTypeFromPartType("NPN"), 11);
  EXPECT_EQ(gfDRGetValueTypeFromPartType("Switch"), 12);

  struct Std {
    const char* in;
    int32_t pins;
    const char* out;
  };
  // The pin count can turn a single part into a pack: CAPACITOR is CAP with 2 pins and CPCK with
  // 3. The word pack does so by itself, as Diode pack gives DPCK with only 2 pins. An empty result
  // and OTHER are separate outcomes, so callers can't treat them alike.
  const Std std[] = {{"CAPACITOR", 2, "CAP"},      {"CAPACITOR", 3, "CPCK"},
                     {"RES 10K", 2, ""},           {"RESISTOR", 8, "RPCK"},
                     {"POTENTIOMETER", 3, "VRES"}, {"OPAMP DUAL", 8, "OPAMP"},
                     {"WIDGET", 2, "OTHER"},       {"DIP SWITCH", 8, ""},
                     {"SWITCH", 2, "SWITCH"},      {"", 2, ""},
                     {"Diode pack", 2, "DPCK"},    {"Volt Reg", 3, "VR"}};
  for (const Std& s : std) EXPECT_EQ(gfDRGetStandardDeviceType(s.in, s.pins), s.out) << s.in;

  // Here the case of the text counts: with 2 pins each, Resistor Pack gives RES and RESISTOR PACK
  // gives RPCK.
  const Std desc[] = {{"Resistor Pack", 2, "RES"},        {"RESISTOR PACK", 2, "RPCK"},
                      {"Light Emitting Diode", 2, "LED"}, {"MOSFET", 3, "NFET"},
                      {"JFET P-CHANNEL", 3, "NFET"},      {"thing", 2, "OTHER"}};
  for (const Std& s : desc) EXPECT_EQ(gfDRGetDeviceTypeFromDesc(s.in, s.pins), s.out) << s.in;

  // The transistor's pin name comes back in capitals. For RES and CPCK the answer follows from the
  // device type, and LOGIC gives no function at all.
  EXPECT_EQ(gfDRGetPinFunction("NPN", "Base"), "BASE");
  EXPECT_EQ(gfDRGetPinFunction("RES", "1"), "ANALOG");
  EXPECT_EQ(gfDRGetPinFunction("CPCK", "1"), "INTNC");
  EXPECT_EQ(gfDRGetPinFunction("LOGIC", "1"), "");
}

}  // namespace
}  // namespace qdr::test
