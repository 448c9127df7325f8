#include "framework/DataBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/DataComponent.h"

namespace Varnok {
namespace {

using engine::Log::Error;
using engine::Log::Info;

constexpr int kLoadPriority = engine::DataTables::kLoadPriority;

// The module a load result belongs to: the user value of the request, while the module lives.
DataBase* Requester(const std::any& user) {
    const auto* ref = std::any_cast<engine::Ref<DataBase>>(&user);
    return ref ? ref->Get() : nullptr;
}

}  // namespace

std::string DataTableAsset(const std::string& name, bool fromBytes) {
    return fmt::format("tables/{}.{}", name, fromBytes ? "bytes" : "txt");
}

std::string ConfigAsset(const std::string& name) {
    return fmt::format("config/{}.txt", name);
}

std::string DictionaryAsset(const std::string& name) {
    auto* dictionary = GameEntry::Localization();
    auto language = dictionary ? dictionary->CurrentLanguage() : engine::Language::English;
    return fmt::format("localization/{}/{}.json", engine::LanguageName(language), name);
}

DataBase::~DataBase() = default;

std::string DataBase::Name() const {
    return DataClasses::NameOf(typeid(*this));
}

void DataBase::Init() {
    OnInit();
}

void DataBase::Preload() {
    takingResults_ = true;
    OnPreload();
}

void DataBase::Load() {
    takingResults_ = false;
    OnLoad();
}

void DataBase::Unload() {
    if (eventSubscriber_) {
        eventSubscriber_->UnSubscribeAll();
        eventSubscriber_.Reset();
    }
    OnUnload();
}

void DataBase::Shutdown() {
    OnShutdown();
}

bool DataBase::IsPreloadReady() const {
    return std::all_of(loadedFlag_.begin(), loadedFlag_.end(), [](const auto& flag) { return flag.second; });
}

void DataBase::Subscribe(std::int32_t id, const engine::EventHandler& handler) {
    if (!eventSubscriber_) eventSubscriber_ = EventSubscriber::Create(Name(), *GameEntry::Event());
    eventSubscriber_->Subscribe(id, handler);
}

void DataBase::UnSubscribe(std::int32_t id, const engine::EventHandler& handler) {
    if (eventSubscriber_) eventSubscriber_->UnSubscribe(id, handler);
}

void DataBase::LoadDataTable(const std::string& name) {
    auto* tables = GameEntry::DataTable();
    loadedFlag_[tables ? tables->AssetName(name) : DataTableAsset(name, true)] = false;
    if (tables) tables->LoadDataTable(name, engine::Ref<DataBase>(this));
}

void DataBase::LoadConfig(const std::string& name) {
    std::string asset = ConfigAsset(name);
    loadedFlag_[asset] = false;
    engine::ConfigComponent* config = GameEntry::Config();
    auto parse = [config](std::string_view text, std::string& error) { return config->Parse(text, error); };
    auto done = [](const std::string& asset, const std::string& error, const std::any& user) {
        if (DataBase* module = Requester(user)) {
            if (error.empty()) {
                module->OnAssetLoaded(AssetKind::Config, asset);
            } else {
                module->OnAssetFailed(AssetKind::Config, asset, error);
            }
        }
    };
    GameEntry::Resource()->LoadText(asset, kLoadPriority, parse, done, engine::Ref<DataBase>(this));
}

void DataBase::LoadDictionary(const std::string& name) {
    std::string asset = DictionaryAsset(name);
    loadedFlag_[asset] = false;
    engine::Dictionary* dictionary = GameEntry::Localization();
    auto parse = [dictionary](std::string_view text, std::string& error) { return dictionary->ParseData(text, error); };
    auto done = [](const std::string& asset, const std::string& error, const std::any& user) {
        if (DataBase* module = Requester(user)) {
            if (error.empty()) {
                module->OnAssetLoaded(AssetKind::Dictionary, asset);
            } else {
                module->OnAssetFailed(AssetKind::Dictionary, asset, error);
            }
        }
    };
    GameEntry::Resource()->LoadText(asset, kLoadPriority, parse, done, engine::Ref<DataBase>(this));
}

void DataBase::DestroyTable(const std::string& tableName) {
    if (auto* tables = GameEntry::DataTable())
        tables->Destroy(engine::DataTableExtension::DataRowClassPrefixName + tableName);
}

void DataBase::RouteTableResults(engine::DataTables& tables) {
    tables.SetCallbacks(
        [](const std::string& asset, const std::any& user) {
            if (DataBase* module = Requester(user)) module->OnAssetLoaded(AssetKind::DataTable, asset);
        },
        [](const std::string& asset, const std::string& error, const std::any& user) {
            if (DataBase* module = Requester(user)) module->OnAssetFailed(AssetKind::DataTable, asset, error);
        });
}

void DataBase::OnAssetLoaded(AssetKind kind, const std::string& asset) {
    if (!takingResults_) return;
    loadedFlag_[asset] = true;
    switch (kind) {
        case AssetKind::Config:
            Info("Load config '{0}' OK.", asset);
            break;
        case AssetKind::DataTable:
            Info("Load data table '{0}' OK.", asset);
            break;
        case AssetKind::Dictionary:
            Info("Load dictionary '{0}' OK.", asset);
            break;
    }
}

void DataBase::OnAssetFailed(AssetKind kind, const std::string& asset, const std::string& error) {
    if (!takingResults_) return;
    switch (kind) {
        case AssetKind::Config:
            Error("Can not load config '{0}' from '{1}' with error message '{2}'.", asset, asset, error);
            break;
        case AssetKind::DataTable:
            Error("Can not load data table '{0}' from '{1}' with error message '{2}'.", asset, asset, error);
            break;
        case AssetKind::Dictionary:
            Error("Can not load dictionary '{0}' from '{1}' with error message '{2}'.", asset, asset, error);
            break;
    }
}

}  // namespace Varnok
