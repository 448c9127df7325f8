#pragma once
// The registry through which every part of the game reaches the services of the running game.

#include "engine/services/Config.h"
#include "engine/services/DataTable.h"
#include "engine/services/Events.h"
#include "engine/services/Fsm.h"
#include "engine/services/Localization.h"
#include "engine/services/ObjectPool.h"
#include "engine/services/Procedures.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"
#include "engine/services/Sound.h"
#include "engine/services/Web.h"

namespace engine {
class EntityManager;
class FormManager;
class SceneManager;
}  // namespace engine

namespace Varnok {

class BuiltinDataComponent;
class DataComponent;
class ItemComponent;

/// The framework's base settings: resource mode, game speed and frame rate.
struct BaseComponent {
    bool editorResourceMode = false;
    float gameSpeed = 1;
    int frameRate = 60;
};

/// Every service, in registry order; the game fills it and hands it over at start.
struct GameServices {
    BaseComponent* base = nullptr;
    engine::ConfigComponent* config = nullptr;
    engine::DataTables* dataTable = nullptr;
    engine::IWeb* download = nullptr;
    engine::EntityManager* entity = nullptr;
    engine::EventService* event = nullptr;
    engine::FsmManager* fsm = nullptr;
    engine::Dictionary* localization = nullptr;
    engine::ObjectPoolManager* objectPool = nullptr;
    engine::ProcedureManager* procedure = nullptr;
    engine::Resources* resource = nullptr;
    engine::SceneManager* scene = nullptr;
    engine::Settings* setting = nullptr;
    engine::SoundService* sound = nullptr;
    engine::FormManager* ui = nullptr;
    engine::IWeb* webRequest = nullptr;
    BuiltinDataComponent* builtinData = nullptr;
    ItemComponent* item = nullptr;
    DataComponent* data = nullptr;
};

/// Static registry of the running game's services, filled once when a game starts and emptied
/// when it stops (a process may run several games one after another). Services the game does not
/// use (data nodes, debugger window, virtual file systems, network channels) have no entry.
class GameEntry {
public:
    /// Stores the framework services (everything but the game's own three).
    static void InitBuiltinComponents(const GameServices& services);
    /// Then stores the game's own services: built-in data, list items, data modules.
    static void InitCustomComponents(BuiltinDataComponent* builtinData, ItemComponent* item, DataComponent* data);
    /// Forgets every service when the game stops.
    static void Clear();

    static BaseComponent* Base() { return services_.base; }
    static engine::ConfigComponent* Config() { return services_.config; }
    static engine::DataTables* DataTable() { return services_.dataTable; }
    static engine::IWeb* Download() { return services_.download; }
    static engine::EntityManager* Entity() { return services_.entity; }
    static engine::EventService* Event() { return services_.event; }
    static engine::FsmManager* Fsm() { return services_.fsm; }
    static engine::Dictionary* Localization() { return services_.localization; }
    static engine::ObjectPoolManager* ObjectPool() { return services_.objectPool; }
    static engine::ProcedureManager* Procedure() { return services_.procedure; }
    static engine::Resources* Resource() { return services_.resource; }
    static engine::SceneManager* Scene() { return services_.scene; }
    static engine::Settings* Setting() { return services_.setting; }
    static engine::SoundService* Sound() { return services_.sound; }
    static engine::FormManager* UI() { return services_.ui; }
    static engine::IWeb* WebRequest() { return services_.webRequest; }
    static BuiltinDataComponent* BuiltinData() { return services_.builtinData; }
    static ItemComponent* Item() { return services_.item; }
    static DataComponent* Data() { return services_.data; }

private:
    static GameServices services_;
};

}  // namespace Varnok
