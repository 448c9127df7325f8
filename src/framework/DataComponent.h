#pragma once
// The data service: the registry of module classes by name, and the modules of the running game
// in run order.

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/DataBase.h"
#include "framework/TypeUtility.h"

/// Registers a module class under "Varnok.Data." + its name; one line beside the class's code.
#define VARNOK_DATA_MODULE(Class)                                 \
    [[maybe_unused]] static const bool kVarnokDataModule##Class = \
        ::Varnok::DataClasses::Register<Class>("Varnok.Data." #Class)

namespace Varnok {

/// The module classes that a list of names may create, kept in the registry of classes by name.
class DataClasses {
public:
    template <class T>
    static bool Register(const std::string& fullName) {
        TypeUtility::Register<T, DataBase>(fullName);
        AddName(fullName, typeid(T));
        return true;
    }
    /// True when the name is a registered class, whether or not it is a module.
    static bool Has(const std::string& fullName);
    /// A new module of the class with that full name, or null when it is not a registered module class.
    static std::unique_ptr<DataBase> Create(const std::string& fullName);
    /// The registered full name of a class; for a class that is not registered, its source name.
    static std::string NameOf(const std::type_info& type);

private:
    static void AddName(const std::string& fullName, const std::type_info& type);
};

/// The registry core: one module per class, kept in run order (higher priority first, equal
/// priorities in insertion order).
class DataManager {
public:
    DataManager() = default;
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;
    ~DataManager();

    std::size_t DataCount() const { return run_.size(); }

    /// Adds a module under its own class; null, or a class already there, raises.
    DataBase& AddData(std::unique_ptr<DataBase> data, int priority = 0);
    template <class T>
    T& AddData(int priority = 0) {
        if (HasData<T>())
            throw std::runtime_error(fmt::format("Data Type '{0}' is already exist.", engine::TypeName<T>()));
        return static_cast<T&>(AddData(std::make_unique<T>(), priority));
    }

    /// The module registered under exactly class T; another class raises.
    template <class T>
    T& GetData() const {
        return static_cast<T&>(Require(typeid(T)));
    }
    template <class T>
    bool HasData() const {
        return byType_.count(typeid(T)) != 0;
    }
    /// The first module in registration order whose Name() is `name`, or null; an empty name raises.
    DataBase* GetData(const std::string& name) const;
    bool HasData(const std::string& name) const;
    /// The modules in run order.
    std::vector<DataBase*> GetAllData() const;

    /// Unloads, shuts down and removes a module; a class not registered, or another instance, raises.
    template <class T>
    void RemoveData() {
        RemoveData(&Require(typeid(T)));
    }
    void RemoveData(DataBase* data);

    void InitAllData();
    void PreLoadAllData();
    void LoadAllData();
    void UnLoadAllData();
    /// Shuts every module down in reverse run order, then forgets them all.
    void Shutdown();

private:
    struct DataInfo {
        std::unique_ptr<DataBase> data;
        int priority = 0;
        std::size_t added = 0;  // registration order, for the look-up by name
    };
    DataBase& Require(const std::type_info& type) const;

    std::vector<DataInfo> run_;
    std::unordered_map<std::type_index, DataBase*> byType_;
    std::size_t nextAdded_ = 0;
};

/// The data service of the game: creates the modules of a list of class names in that order and
/// runs their life cycle. Modules are reached as `GameEntry::Data()->Get<DataMachine>()`.
class DataComponent {
public:
    /// Routes the table service's results (when there is one) to the modules.
    DataComponent();
    DataComponent(const DataComponent&) = delete;
    DataComponent& operator=(const DataComponent&) = delete;
    ~DataComponent();

    /// Creates one module per name, in list order, registers them all and initialises them. A name
    /// without a class, or a failed creation, logs an error and registers nothing; false returns.
    bool Start(const std::vector<std::string>& dataTypeNames);

    template <class T>
    T& Get() const {
        return manager_.GetData<T>();
    }
    template <class T>
    bool Has() const {
        return manager_.HasData<T>();
    }
    DataManager& Manager() { return manager_; }
    const DataManager& Manager() const { return manager_; }

    void PreLoadAllData() { manager_.PreLoadAllData(); }
    void LoadAllData() { manager_.LoadAllData(); }
    void UnLoadAllData() { manager_.UnLoadAllData(); }
    /// True when every module's requests have arrived.
    bool IsPreloadReady() const;
    void Shutdown() { manager_.Shutdown(); }

private:
    DataManager manager_;
};

}  // namespace Varnok
