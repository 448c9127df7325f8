#pragma once
// The base of every data module: it requests the module's tables, configuration files and
// dictionaries and reports when they have all arrived.

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/DataTable.h"
#include "engine/services/Events.h"
#include "engine/services/ReferencePool.h"
#include "framework/loaders/EventSubscriber.h"

namespace Varnok {

/// One object per module class, created at start and kept for the whole run. The data service
/// drives Init, Preload, Load, Unload and Shutdown; a module fills in the On... hooks.
class DataBase : public engine::Trackable {
public:
    DataBase() = default;
    DataBase(const DataBase&) = delete;
    DataBase& operator=(const DataBase&) = delete;
    ~DataBase() override;

    /// The module's full class name, such as "Varnok.Data.DataPlayer".
    virtual std::string Name() const;

    void Init();
    /// Starts taking load results, then lets the module request its assets.
    void Preload();
    /// Stops taking load results, then lets the module read what arrived.
    void Load();
    /// Ends the module's own subscriptions, then lets it drop what it built.
    void Unload();
    void Shutdown();

    /// True when every requested asset has arrived (so also when nothing was requested).
    bool IsPreloadReady() const;
    /// Asset name to arrived, one entry per request.
    const std::map<std::string, bool>& LoadedFlags() const { return loadedFlag_; }

    /// Subscribes a handler on the game's event service; every such subscription ends at Unload.
    void Subscribe(std::int32_t id, const engine::EventHandler& handler);
    void UnSubscribe(std::int32_t id, const engine::EventHandler& handler);

    /// Routes the table service's results to the modules that asked for them; the data service
    /// calls it once for the game's table service.
    static void RouteTableResults(engine::DataTables& tables);

    /// The loaded table of row class `T` ("Varnok.DR" + `tableName`) in the game's table service, or null.
    template <class T>
    static const engine::DataTable<T>* Table(const std::string& tableName);
    /// Asks the table service to destroy a table.
    static void DestroyTable(const std::string& tableName);

protected:
    virtual void OnInit() {}
    virtual void OnPreload() {}
    virtual void OnLoad() {}
    virtual void OnUnload() {}
    virtual void OnShutdown() {}

    /// Requests the table `name` ("Machine") in its byte form.
    void LoadDataTable(const std::string& name);
    /// Requests the configuration file `name` ("DefaultConfig") into the configuration service.
    void LoadConfig(const std::string& name);
    /// Requests the dictionary `name` of the current language into the localisation service.
    void LoadDictionary(const std::string& name);

private:
    enum class AssetKind { Config, DataTable, Dictionary };
    void OnAssetLoaded(AssetKind kind, const std::string& asset);
    void OnAssetFailed(AssetKind kind, const std::string& asset, const std::string& error);

    std::map<std::string, bool> loadedFlag_;
    engine::Pooled<EventSubscriber> eventSubscriber_;
    bool takingResults_ = false;  // load results count only between Preload and Load
};

/// The asset names of the three kinds of data a module loads.
std::string DataTableAsset(const std::string& name, bool fromBytes);
std::string ConfigAsset(const std::string& name);
std::string DictionaryAsset(const std::string& name);

}  // namespace Varnok

#include "framework/GameEntry.h"

namespace Varnok {

template <class T>
const engine::DataTable<T>* DataBase::Table(const std::string& tableName) {
    auto* tables = GameEntry::DataTable();
    return tables ? tables->Get<T>(engine::DataTableExtension::DataRowClassPrefixName + tableName) : nullptr;
}

}  // namespace Varnok
