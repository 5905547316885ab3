#pragma once
// Registers the GenCAD reader as the import of the board views' Load. Called once at start-up
// (and by test fixtures); the control library itself holds no reader.
namespace qdr {

void RegisterGenCADViewImport();

}  // namespace qdr
