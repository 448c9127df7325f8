#pragma once
// The services a data module uses, filled into the game's registry for one test.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "TestPaths.h"
#include "config/RowClass.h"
#include "engine/core/Files.h"
#include "engine/services/Config.h"
#include "engine/services/DataTable.h"
#include "engine/services/Events.h"
#include "engine/services/Localization.h"
#include "engine/services/Resources.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"

namespace Varnok::test {

/// Resources over `folder`, the table service with every row class, configuration, dictionary and
/// events, and a data service; all registered in GameEntry until destroyed.
struct DataServices {
    explicit DataServices(const std::filesystem::path& folder,
                          engine::ResourceMode mode = engine::ResourceMode::Packaged)
        : resources(mode, folder) {
        RowClasses::RegisterAll(registry);
        tables = std::make_unique<engine::DataTables>(registry, resources);
        RegisterBuiltins();
        data = std::make_unique<DataComponent>();
        GameEntry::InitCustomComponents(nullptr, nullptr, data.get());
    }
    ~DataServices() {
        data->Shutdown();
        data.reset();
        GameEntry::Clear();
    }

    /// Registers these services again in GameEntry, with a sound service and a settings store
    /// added when given (none leaves them out).
    void RegisterBuiltins(engine::SoundService* sound = nullptr, engine::Settings* settings = nullptr) {
        GameServices services;
        services.config = &config;
        services.dataTable = tables.get();
        services.event = &events;
        services.localization = &dictionary;
        services.resource = &resources;
        services.sound = sound;
        services.setting = settings;
        GameEntry::InitBuiltinComponents(services);
    }

    /// Preloads every module, delivers the loads until all have arrived or nothing is pending,
    /// then loads every module; false when some request never arrived.
    bool PreloadAndLoad() {
        data->PreLoadAllData();
        while (!data->IsPreloadReady() && resources.Pending() > 0) resources.Update();
        bool ready = data->IsPreloadReady();
        data->LoadAllData();
        return ready;
    }

    engine::RowRegistry registry;
    engine::Resources resources;
    std::unique_ptr<engine::DataTables> tables;
    engine::ConfigComponent config;
    engine::Dictionary dictionary;
    engine::EventService events;
    std::unique_ptr<DataComponent> data;
};

/// The folder the build bakes the game's assets into.
inline std::filesystem::path BakedData() {
    return varnok::test::BinaryDir() / "data";
}

/// Adds the game's baked configuration to `config`, as the start-up reads it before the modules load;
/// keys the test has set already keep the test's values.
inline void AddGameConfig(engine::ConfigComponent& config) {
    std::istringstream lines(engine::Files::ReadText(BakedData() / "config" / "DefaultConfig.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
        if (c == std::string::npos) continue;
        config.Add(line.substr(a + 1, b - a - 1), line.substr(c + 1));
    }
}

}  // namespace Varnok::test
