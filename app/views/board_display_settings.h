#pragma once
// Display settings applied to every board of the model: the view and list mode of a test-point
// set, parts visibility, name printing and fonts, and which boards a view shows (the parts' fill
// style: app/base/parts_fill.h).
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
struct FontSpec;
}
namespace qsb {
class CircuitBoard;
class Products;
class Quorvex;
class System;
enum class qviListTestPoints : int32_t;
enum class qviTestPointsView : int32_t;
}  // namespace qsb

namespace qx {

// The set of the key on every board (the main set "MFK|" made where missing; boards without
// another key's set skipped): its view and, unless the list mode is by number (0) or none (2),
// its list mode.
void gsSetFixturesView(qsb::System* system, const std::string& key, qsb::qviTestPointsView view,
                       qsb::qviListTestPoints listMode);
// Every set of the board, the same way.
void gsSetBoardFixturesView(qsb::CircuitBoard* board, qsb::qviTestPointsView view, qsb::qviListTestPoints listMode);
void gsSetPartsVisible(qsb::System* system, bool visible);
void gsSetPrintPartAndPinNames(qsb::System* system, bool on);
void gsSetPrintPartNames(qsb::System* system, bool on);
void gsSetPrintPinNames(qsb::System* system, bool on);
// Only the board (every board for none) shows in the view; other views keep their settings.
void gsShowOnlyCBInView(qsb::Quorvex& view, const qsb::CircuitBoard* board);
void gsSetAllCBsVisibleInView(qsb::Quorvex& view, bool visible);
// Every test-point set of the products' boards shares the one font object; nothing without one.
void gsSetFixturesFont(qsb::Products* products, const std::shared_ptr<platform::FontSpec>& font);
void gsSetPartsFont(qsb::Products* products, const std::shared_ptr<platform::FontSpec>& font);

}  // namespace qx
