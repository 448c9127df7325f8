#pragma once
// Plugs the running stage into the game: the level controller's maker, its services and the scene's entity classes.

#include "scene/LevelControl.h"

namespace Varnok {

/// Registers the stage's level controller with the level procedure and the scene's entity classes
/// by name. Runs once at start, before the first level entry; later calls do nothing.
void RegisterStageLevel();

/// Hands the level and the entities their services. The game calls it once its services exist.
void SetStageServices(const LevelServices& services);

}  // namespace Varnok
