#pragma once
// Value texts of the readers turned into numbers, once for every reader: engineering values with
// a prefix letter and a unit word (4.7K, 100nF, 10KOhm), a prefix letter standing in place of the
// decimal point (4K7, 2R2, 1n5), tolerance texts (+/-5%, 50PPM, 5,10) and plain numbers with "."
// or "," as decimal separator. The readers differ in a few details; those are the options below.
// The locale comes from the import context (gbvDecimalIsPoint) and the platform's locale number
// conversion. No procedure here throws, except where an option asks for the overflow error.
#include <cstdint>
#include <string>
#include <string_view>

namespace qdr {

// The details in which the readers differ.
struct ValueTextOptions {
  // The text after an "n" prefix ("100nF", "2.2 nH") is compared without regard to case.
  bool unitWordIgnoresCase = false;
  // The tolerance words ("V", "mA", "A", "PPM", "PCT") are removed in any letter case.
  bool toleranceWordsIgnoreCase = false;
  // An upper-case N between digits is the decimal point of a nano value ("2N2" = 2.2n), so a
  // part number such as "1N4148" reads as a value too.
  bool upperNBetweenDigits = false;
  // A prefix letter before the digits is the decimal point ("R47" = 0.47, "K22" = 220).
  bool letterBeforeDigits = false;
  // An "n" is nano whatever text follows it ("100nX", "3n3 F" = 3n); otherwise only nothing or a
  // unit word may follow.
  bool nanoBeforeAnyText = false;
  // The number before a prefix letter is read as far as it goes ("1/4W 10K" = 1000, "10xK" =
  // 10000); otherwise a text before the letter that is no number gives 0.
  bool leadingNumberBeforePrefix = false;
  // The small prefix factors are the singles just above their decimal values (1.0000001e-6,
  // 1.0000002e-9, 1.0000002e-12, 1.0000002e-15), so that a value written on a band edge reads
  // back to itself; otherwise the singles nearest to them.
  bool singlesAboveDecimal = false;
  // "." and "," are both the decimal point whatever the locale, in every number of the text;
  // otherwise the separator is adapted to the locale and read by the locale's conversion.
  bool pointOrCommaInAnyLocale = false;
  // A "G" after the number is giga, tested after every other letter ("2.5G" = 2.5e9).
  bool gigaLetter = false;
  // The number before a micro sign is read as far as it goes ("4.7x\xB5" = 4.7e-6), as the
  // number before the other letters is not.
  bool leadingNumberBeforeMicroSign = false;
  // A letter-and-digit value beyond the single range raises the overflow error
  // (platform::err::kOverflow); otherwise it gives 0.
  bool overflowRaises = false;
};

// The library core's device helpers and the 3070 readers.
inline constexpr ValueTextOptions kValueTextsCore{};
inline constexpr ValueTextOptions kValueTexts3070{};
// The part description library reader.
inline constexpr ValueTextOptions kValueTextsPDL{true, false};
// The Allegro readers.
inline constexpr ValueTextOptions kValueTextsAllegro{true, true};
// The GenCAD reader.
inline constexpr ValueTextOptions kValueTextsGenCAD{.unitWordIgnoresCase = false,
                                                    .toleranceWordsIgnoreCase = true,
                                                    .upperNBetweenDigits = true,
                                                    .letterBeforeDigits = true,
                                                    .nanoBeforeAnyText = true,
                                                    .leadingNumberBeforePrefix = true};
// The ACCEL reader.
inline constexpr ValueTextOptions kValueTextsACCEL{.unitWordIgnoresCase = true};
// The ODB++ reader.
inline constexpr ValueTextOptions kValueTextsODB{.unitWordIgnoresCase = true};
// The program's own value texts: device values typed or stored, BOM fields, tester fields.
inline constexpr ValueTextOptions kValueTextsProgram{.singlesAboveDecimal = true,
                                                     .pointOrCommaInAnyLocale = true,
                                                     .gigaLetter = true,
                                                     .leadingNumberBeforeMicroSign = true,
                                                     .overflowRaises = true};

// The text with its decimal separator adapted to the locale: every "," becomes "." in a point
// locale, every "." becomes "," otherwise. Nothing else changes.
std::string pfConvValueToLocale(std::string_view text);
// The number form: trimmed, every ";" removed, separator adapted, read by the locale's
// conversion; 0 when the text is not a number.
float pfConvValueToLocaleSng(std::string_view text);
// The leading number of a text with "." as the only decimal point (10H gives 10, 4,7 gives 4);
// 0 when the text does not begin with a number.
double pfLeadingNumber(std::string_view text);
// The leading number rounded half to even as a whole number; false when the text does not begin
// with a number that fits 32 bits.
bool pfLeadingWhole(std::string_view text, int32_t& out);

// An engineering value: prefix letters K/k, m, M, u/U (also the micro sign, Latin-1 or UTF-8),
// n/N, p/P, f/F; a prefix letter between digits is the decimal point (4K7 = 4700, 1n5 = 1.5E-09);
// unit words "Ohm", "Farad" and "Henry" are cut off; "meg" is mega and a capital F right after
// the number is the farad (1F = 1). 0 when the text does not convert.
float ConvEngFormatToSng(std::string_view text, const ValueTextOptions& options = kValueTextsCore);

// Plus and minus tolerance in percent from a tolerance text; both stay as the caller set them
// when the text is empty.
void psGetPlusMinusTolVals(std::string_view text, float& plus, float& minus,
                           const ValueTextOptions& options = kValueTextsCore);
// The library core's name of the same conversion.
void gsGetPlusMinusTolVals(std::string_view text, float& plus, float& minus);

// A value whose prefix letter (R, N/n, U/u, M, m, P/p, K/k; case-sensitive) is its decimal point
// or its last character (4K7, R47, 47K, 100n); 0 for any other shape. "0R" sets zeroOhm.
float pfConvPartEngNotation(std::string_view text, bool& zeroOhm,
                            const ValueTextOptions& options = kValueTextsCore);

}  // namespace qdr
