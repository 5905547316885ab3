#include "boardlib/views/quorvex.h"

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/model/system.h"

namespace qsb {

qsb::System& Quorvex::System() {
  qsb::System& system = qsb::System::Ensure();
  system.psSetViewControl(weak_from_this());
  return system;
}

void Quorvex::fsRaiseLoadProgress(float PercentDone) {
  if (PercentDone < 50) reported100_ = false;
  if (PercentDone == 100) {
    if (!State().cancelRequested) CompleteLoadStatus();
    if (reported100_) return;
    reported100_ = true;
  }
  if (events_.LoadProgress) events_.LoadProgress(PercentDone);
}

void Quorvex::fsRaiseCompileProgress(float PercentDone) {
  if (events_.CompileProgress) events_.CompileProgress(PercentDone);
}

void Quorvex::fsRaiseSaveProgress(float PercentDone) {
  if (events_.SaveProgress) events_.SaveProgress(PercentDone);
}

}  // namespace qsb
