#pragma once
// A show service of list items or scene entities that the test drives by hand.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Events.h"
#include "framework/loaders/ShowService.h"

namespace Varnok::test {

/// A show service under the test's control: shows stay loading until the test finishes them,
/// and finishing one fires its outcome on the event service, as the real services do.
template <class Object>
class FakeShowService : public ShowService<Object> {
public:
    explicit FakeShowService(engine::EventService& events) : events_(events) {}

    void Show(std::int32_t serialId, std::int32_t typeId, const std::string& logicType, std::any) override {
        loading.insert(serialId);
        requests.push_back({serialId, typeId, logicType});
    }
    bool IsLoading(std::int32_t serialId) const override { return loading.contains(serialId); }
    bool Has(std::int32_t serialId) const override { return shown.contains(serialId); }
    Object* Get(std::int32_t serialId) const override {
        auto it = shown.find(serialId);
        return it == shown.end() ? nullptr : it->second;
    }
    std::int32_t SerialOf(const Object& object) const override {
        for (const auto& [serial, o] : shown) {
            if (o == &object) return serial;
        }
        return 0;
    }
    void Hide(std::int32_t serialId) override {
        if (journal) journal->push_back(name + " " + std::to_string(serialId) + (probe ? probe() : ""));
        hidden.push_back(serialId);
        loading.erase(serialId);
        shown.erase(serialId);
    }

    /// The asset arrived: the object is shown now and its success event is queued.
    void Finish(std::int32_t serialId, Object* object) {
        loading.erase(serialId);
        shown[serialId] = object;
        events_.Fire(this, ShowSuccessEventArgs<Object>::Create(serialId, std::string(), object, 0.0f, std::any()));
    }
    void Fail(std::int32_t serialId) {
        loading.erase(serialId);
        events_.Fire(
            this, ShowFailureEventArgs<Object>::Create(serialId, std::string(), std::string("Cell.prefab"),
                                                       std::string("Cells"), std::string("missing asset"), std::any()));
    }

    struct Request {
        std::int32_t serialId, typeId;
        std::string logicType;
    };
    std::set<std::int32_t> loading;
    std::map<std::int32_t, Object*> shown;
    std::vector<std::int32_t> hidden;
    std::vector<Request> requests;
    std::string name;
    std::vector<std::string>* journal = nullptr;  // shared with other services, to see the order
    std::function<std::string()> probe;           // what else the journal notes at each hide

private:
    engine::EventService& events_;
};

}  // namespace Varnok::test
