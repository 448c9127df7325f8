#pragma once
// The data modules of the game, in the order they initialise, preload and load.

#include <string>
#include <vector>

namespace Varnok {

/// Full class names of the data modules in run order (shut down in reverse). A module whose load
/// reads another module stands after it: the asset paths and pool parameters before the framework
/// tables that join them, every other module before the player module, and the piggy bank and the
/// special delivery, which read the loaded player record, last.
const std::vector<std::string>& DataModuleOrder();

}  // namespace Varnok
