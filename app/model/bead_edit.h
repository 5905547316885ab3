#pragma once
// The bead design object of one board, as far as the probe model needs it today.
namespace qx {

class clsBeadEdit {};

}  // namespace qx
