#include "app/analysis/dft_analysis.h"

namespace qx {

clsDFTPads* gDFTPads() { return nullptr; }  // the definitions are not loaded by anything yet

}  // namespace qx
