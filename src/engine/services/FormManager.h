#pragma once
// Screens opened by layout asset into named groups, each form with a logic class of its own.

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/services/AssetCache.h"
#include "engine/services/ConnectionList.h"
#include "engine/services/LogicRegistry.h"
#include "engine/services/ObjectPool.h"
#include "engine/world/Component.h"
#include "engine/world/Node.h"

namespace engine {

namespace ui {
class LayoutLibrary;
}  // namespace ui

class FormGroup;
class FormManager;
class Resources;

/// The code of one form: a component on the form's root node, made from the class that the
/// layout's root names. The manager calls the hooks; a subclass calls the base hook first.
class FormLogic : public Component {
public:
    int SerialId() const { return serialId_; }
    const std::string& AssetName() const { return assetName_; }
    FormGroup* Group() const { return group_; }
    int DepthInGroup() const { return depthInGroup_; }
    bool IsOpen() const { return open_; }
    bool IsPaused() const { return paused_; }
    bool IsCovered() const { return covered_; }
    /// Asks the manager to close this form.
    void Close();

    /// Subscriptions and handlers made while open; they end when the form closes.
    ConnectionList& OpenConnections() { return connections_; }

    virtual void OnInit(const std::any& userData) { (void)userData; }
    virtual void OnRecycle() {}
    virtual void OnOpen(const std::any& userData) { (void)userData; }
    virtual void OnClose(bool isShutdown, const std::any& userData) {
        (void)isShutdown;
        (void)userData;
    }
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const std::any& userData) { (void)userData; }
    virtual void OnUpdate(float elapsed, float realElapsed) {
        (void)elapsed;
        (void)realElapsed;
    }
    virtual void OnDepthChanged(int groupDepth, int depthInGroup) {
        (void)groupDepth;
        (void)depthInGroup;
    }
    /// Shows or hides the form's node; the manager calls it at open, close, pause and resume.
    virtual void InternalSetVisible(bool visible) { GetNode().SetActive(visible); }

private:
    friend class FormManager;
    friend class FormGroup;

    int serialId_ = 0;
    std::string assetName_;
    FormGroup* group_ = nullptr;  // non-owning: the manager owns its groups
    Ref<FormManager> manager_;
    int depthInGroup_ = 0;
    bool open_ = false, closing_ = false, paused_ = false, covered_ = false, pauseCoveredForm_ = false;
    ConnectionList connections_;
};

using FormClasses = LogicRegistry<FormLogic>;

/// What the game attaches to a group: told the depth whenever it is set (the game turns it into
/// the group canvas's sorting order).
class FormGroupHelper {
public:
    virtual ~FormGroupHelper() = default;
    virtual void SetDepth(FormGroup& group, int depth) = 0;
};

/// A named stack of forms with a depth among the groups; the newest form is on top.
class FormGroup {
public:
    const std::string& Name() const { return name_; }
    int Depth() const { return depth_; }
    void SetDepth(int depth);
    Node& GetNode() const { return *node_; }
    std::size_t FormCount() const { return forms_.size(); }
    /// The form on top, or null.
    FormLogic* CurrentForm() const { return forms_.empty() ? nullptr : forms_.front().Get(); }
    /// Open forms from the top down.
    std::vector<FormLogic*> Forms() const;
    bool HasForm(const std::string& assetName) const { return FindForm(assetName) != nullptr; }
    FormLogic* FindForm(const std::string& assetName) const;

private:
    friend class FormManager;
    void Refresh();

    std::string name_;
    int depth_ = 0;
    Ref<Node> node_;
    std::unique_ptr<FormGroupHelper> helper_;
    std::vector<Ref<FormLogic>> forms_;  // top first
};

/// Opens forms by layout asset into groups. A request returns a serial id at once; the layout
/// loads through the resource service and the form shows at a later Update, in request order,
/// also when a closed instance of the asset is reused. Closing is deferred the same way, but the
/// form stops counting as open at the call.
class FormManager : public Trackable {
public:
    static constexpr int kDefaultPriority = 0;

    /// Forms go under group nodes made beneath `uiRoot`.
    FormManager(Resources& resources, const ui::LayoutLibrary& layouts, Node& uiRoot);
    ~FormManager() override;
    FormManager(const FormManager&) = delete;
    FormManager& operator=(const FormManager&) = delete;

    // Groups
    bool AddGroup(const std::string& name, int depth = 0, std::unique_ptr<FormGroupHelper> helper = nullptr);
    bool HasGroup(const std::string& name) const { return groups_.contains(name); }
    FormGroup* GetGroup(const std::string& name) const;
    std::size_t GroupCount() const { return groups_.size(); }

    // Pooled instances of closed forms
    ObjectPoolBase& InstancePool();

    /// Returns the serial id of the form; throws std::invalid_argument for an unknown group.
    int OpenForm(const std::string& assetName, const std::string& groupName, int priority = kDefaultPriority,
                 bool pauseCoveredForm = false, std::any userData = {});
    /// Closes an open form, or cancels one that is still loading; false for an unknown serial id.
    bool CloseForm(int serialId, std::any userData = {});
    bool CloseForm(FormLogic& form, std::any userData = {});
    void CloseAllLoadedForms(const std::any& userData = {});
    /// Brings an open form to the top of its group and calls OnRefocus.
    void RefocusForm(FormLogic& form, std::any userData = {});

    bool IsLoadingForm(int serialId) const;
    bool IsLoadingForm(const std::string& assetName) const;
    bool HasForm(int serialId) const { return GetForm(serialId) != nullptr; }
    bool HasForm(const std::string& assetName) const { return GetForm(assetName) != nullptr; }
    FormLogic* GetForm(int serialId) const;
    /// The first open form of the asset, in group order.
    FormLogic* GetForm(const std::string& assetName) const;
    std::vector<FormLogic*> GetAllLoadedForms() const;
    std::vector<int> GetAllLoadingFormSerialIds() const;

    /// Called for a layout that cannot be read or built: serial id, asset, group, reason.
    std::function<void(int, const std::string&, const std::string&, const std::string&)> onOpenFailure;

    /// Shows what has loaded, runs queued closes, then updates the open forms.
    void Update(float elapsed, float realElapsed);
    /// Closes every form (isShutdown true) and releases the pooled instances.
    void Shutdown();

private:
    struct Request {
        enum class Kind { Open, Close } kind = Kind::Open;
        int serialId = 0;
        std::string assetName;
        FormGroup* group = nullptr;  // non-owning: the manager owns its groups
        int priority = 0;
        bool pauseCoveredForm = false;
        std::any userData;
        Ref<FormLogic> form;  // the form to close
    };
    class Instance;
    bool Process(Request& request);
    void Show(Request& request);
    void DoClose(FormLogic& form, bool isShutdown, const std::any& userData);
    std::unique_ptr<Instance> Build(const Request& request, std::string& error);

    Resources& resources_;
    const ui::LayoutLibrary& layouts_;
    Ref<Node> uiRoot_;
    AssetCache assets_;
    OrderedMap<std::string, std::unique_ptr<FormGroup>> groups_;
    std::unique_ptr<ObjectPool<Instance>> pool_;
    std::deque<Request> queue_;
    std::vector<FormLogic*> updating_;  // the forms of the running update
    int serial_ = 0;
    bool shutdown_ = false;
};

}  // namespace engine
