#pragma once
// The circuit board pop-up's "Load" > "Drill" items and the standard Gerber run: the menu
// window holds one translation engine while a job runs and brings the program up to date when
// the job ends.
namespace ventrix {
class Ventrix;
}  // namespace ventrix

namespace qx {

// A new engine runs the standard Gerber job on the current board; the engine is released again
// when the job cannot start. Also the opener of other windows.
void gsMenuRunVentrixGerberLoad();
// "Main Drill" (0) and "Drill Sizes" (1): the standard drill job on the current board.
void gsLoadDrillJob(int index);
// The engine of the running job; null when none runs.
ventrix::Ventrix* gfMenuVentrix();
// The end of the job: the engine released, the product compiled, pad types cleared on the sides
// that gained a solder mask, the program set up for the changed product and the view refitted.
void gsMenuVentrixJobDone();
// A cancelled job: the engine is released; the remembered Gerber layers and everything else stay
// as they were.
void gsMenuVentrixJobCancelled();
// Releases the engine without any further step (the program closes).
void gsReleaseMenuVentrix();
// The handlers of the "Drill" rows.
void gsInstallBoardLoadCommands();

}  // namespace qx
