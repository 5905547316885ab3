#pragma once
// A float's 7-digit text (FormatSingle) as a number, without making the text: readers that hand a
// computed length on as its text and read it back take the same value this way.
namespace platform {

// The value FormatSingle(value) reads back as (a correctly rounded reading of the text); false
// when the fast digits are not to be had (zero, subnormal, infinite, NaN, values by a rounding
// tie): then read the text itself.
bool SingleTextValue(float value, double& out);

}  // namespace platform
