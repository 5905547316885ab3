#pragma once

namespace qx {

struct ProgramState {
  bool shown = false;     // read by the panel
  int lastCount = 0;      // written by the panel, read by nobody
};

ProgramState& Program();

}  // namespace qx
