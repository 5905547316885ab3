#include "app/base/form_captions.h"

#include <cmath>

#include "app/base/program_strings.h"
#include "platform/core/conversions.h"

namespace qx {

void SetFormCaptionFromTag(qsb::ResForm& form) {
  double number = 0;
  if (platform::TryParseDouble(form.Tag, number) && std::fabs(number) < 32767.5) {
    const int16_t id = platform::ToInt16(number);
    if (ProgramStrings().Has(id)) form.Caption = ProgramStrings().Get(id);
  }
  qsb::gsRelabelResForm(form, ProgramStrings());
}

}  // namespace qx
