#include "framework/DataComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/DataSetting.h"

namespace Varnok {
namespace {

std::unordered_map<std::type_index, std::string>& Names() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}

}  // namespace

VARNOK_DATA_MODULE(DataSetting);

void DataClasses::AddName(const std::string& fullName, const std::type_info& type) {
    Names()[type] = fullName;
}

bool DataClasses::Has(const std::string& fullName) {
    return TypeUtility::GetEntityType(fullName) != nullptr;
}

std::unique_ptr<DataBase> DataClasses::Create(const std::string& fullName) {
    return TypeUtility::Create<DataBase>(fullName);
}

std::string DataClasses::NameOf(const std::type_info& type) {
    auto it = Names().find(type);
    if (it != Names().end()) return it->second;
    std::string source = engine::TypeName(type), name;
    for (std::size_t i = 0; i < source.size(); ++i) {
        bool scope = source.compare(i, 2, "::") == 0;
        name += scope ? '.' : source[i];
        if (scope) ++i;
    }
    return name;
}

DataManager::~DataManager() {
    Shutdown();
}

DataBase& DataManager::AddData(std::unique_ptr<DataBase> data, int priority) {
    if (!data) throw std::invalid_argument("Can not add null data");
    DataBase& added = *data;
    const std::type_info& type = typeid(added);
    if (byType_.count(type))
        throw std::runtime_error(fmt::format("Data Type '{0}' is already exist.", DataClasses::NameOf(type)));
    byType_[type] = &added;
    // Before the first module of lower priority, so equal priorities keep insertion order.
    auto at =
        std::find_if(run_.begin(), run_.end(), [priority](const DataInfo& info) { return info.priority < priority; });
    run_.insert(at, DataInfo{std::move(data), priority, nextAdded_++});
    return added;
}

DataBase& DataManager::Require(const std::type_info& type) const {
    auto it = byType_.find(type);
    if (it == byType_.end())
        throw std::runtime_error(fmt::format("Data Type '{0}' is not exist.", DataClasses::NameOf(type)));
    return *it->second;
}

DataBase* DataManager::GetData(const std::string& name) const {
    if (name.empty()) throw std::invalid_argument("Param data name invaild.");
    const DataInfo* first = nullptr;
    for (const auto& info : run_)
        if (info.data->Name() == name && (!first || info.added < first->added)) first = &info;
    return first ? first->data.get() : nullptr;
}

bool DataManager::HasData(const std::string& name) const {
    return GetData(name) != nullptr;
}

std::vector<DataBase*> DataManager::GetAllData() const {
    std::vector<DataBase*> all;
    for (const auto& info : run_) all.push_back(info.data.get());
    return all;
}

void DataManager::RemoveData(DataBase* data) {
    if (!data) throw std::invalid_argument("Can not remove null data");
    DataBase& registered = Require(typeid(*data));
    if (&registered != data)
        throw std::runtime_error(fmt::format("Data '{0}' is not the same instance.", data->Name()));
    data->Unload();
    data->Shutdown();
    byType_.erase(typeid(*data));
    run_.erase(
        std::find_if(run_.begin(), run_.end(), [data](const DataInfo& info) { return info.data.get() == data; }));
}

void DataManager::InitAllData() {
    for (auto* data : GetAllData()) data->Init();
}

void DataManager::PreLoadAllData() {
    for (auto* data : GetAllData()) data->Preload();
}

void DataManager::LoadAllData() {
    for (auto* data : GetAllData()) data->Load();
}

void DataManager::UnLoadAllData() {
    for (auto* data : GetAllData()) data->Unload();
}

void DataManager::Shutdown() {
    for (auto it = run_.rbegin(); it != run_.rend(); ++it) it->data->Shutdown();
    byType_.clear();
    // Destroyed in reverse run order too, so a module never outlives one it was loaded after.
    while (!run_.empty()) run_.pop_back();
}

DataComponent::DataComponent() {
    if (auto* tables = GameEntry::DataTable()) DataBase::RouteTableResults(*tables);
}

DataComponent::~DataComponent() {
    manager_.Shutdown();
}

bool DataComponent::Start(const std::vector<std::string>& dataTypeNames) {
    std::vector<std::unique_ptr<DataBase>> created;
    for (const auto& name : dataTypeNames) {
        if (!DataClasses::Has(name)) {
            engine::Log::Error("Can not find data type '{0}'.", name);
            return false;
        }
        auto data = DataClasses::Create(name);
        if (!data) {
            engine::Log::Error("Can not create data instance '{0}'.", name);
            return false;
        }
        created.push_back(std::move(data));
    }
    for (auto& data : created) manager_.AddData(std::move(data));
    manager_.InitAllData();
    return true;
}

bool DataComponent::IsPreloadReady() const {
    auto all = manager_.GetAllData();
    return std::all_of(all.begin(), all.end(), [](const DataBase* data) { return data->IsPreloadReady(); });
}

}  // namespace Varnok
