#pragma once
// The entity classes of the stage, registered by name for the level's show calls.

namespace Varnok {

/// Registers every entity logic class of the scene folder under its type name. A static library
/// drops files nobody calls into, so the game calls this once at start instead of relying on
/// registrations beside each class.
void RegisterSceneEntities();

}  // namespace Varnok
