/*
 * Opens and closes UI forms through one queue of requests, which Update works off in order. An
 * open request waits at the front until a closed instance or its loaded asset is available; Show
 * then reuses or builds the form, puts it on top of its group and runs its hooks. A close request
 * ends in DoClose, which takes the form out of its group and parks its node tree in the pool's
 * Instance for the next open. After each such change FormGroup::Refresh works out depth, cover and
 * pause again for the whole group. Hooks run inside Guard, so one failing form does not stop the
 * others.
 */
#include "engine/services/FormManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/services/RequestQueue.h"
#include "engine/services/Resources.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A hook that throws is logged with the form and the hook's name, and the frame goes on.
template <class F>
void Guard(const FormLogic& form, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Form '{}' (serial {}) threw in {}: {}", form.AssetName(), form.SerialId(), hook, e.what());
    }
}

// Names the root after the file without folder or extension: "ui/Shop.json" gives "Shop(Clone)".
std::string CloneName(const std::string& assetName) {
    return std::filesystem::path(assetName).stem().string() + "(Clone)";
}

}  // namespace

// FormLogic ------------------------------------------------------------------------------------

void FormLogic::Close() {
    // This only queues the close, so a form can call it from inside one of its own hooks.
    if (manager_) manager_->CloseForm(*this);
}

// FormGroup ------------------------------------------------------------------------------------

void FormGroup::SetDepth(int depth) {
    depth_ = depth;
    if (helper_) helper_->SetDepth(*this, depth);
    for (auto& form : forms_)
        if (form) Guard(*form, "OnDepthChanged", [&] { form->OnDepthChanged(depth_, form->depthInGroup_); });
}

// A copy of the pointers, so Shutdown can walk it while DoClose erases from forms_. Unlike
// FindForm, it includes forms that are closing.
std::vector<FormLogic*> FormGroup::Forms() const {
    std::vector<FormLogic*> out;
    for (auto& form : forms_)
        if (form) out.push_back(form.Get());
    return out;
}

FormLogic* FormGroup::FindForm(const std::string& assetName) const {
    for (auto& form : forms_)
        if (form && !form->closing_ && form->assetName_ == assetName) return form.Get();
    return nullptr;
}

// Walks from the top form, at index 0, downwards. The first form is uncovered and those under it
// are covered; below a form with pauseCoveredForm_ they are also paused and hidden. With A, B, C
// where only B has the flag, A runs free, B is covered but runs, and C is covered and paused.
// Hooks fire only where a flag or depth differs from the stored one, so repeating the call without
// a change calls none.
void FormGroup::Refresh() {
    // Drops references whose form is gone; the loop below dereferences each entry unchecked.
    std::erase_if(forms_, [](const Ref<FormLogic>& f) { return !f; });
    const int count = int(forms_.size());
    bool pause = false, cover = false;
    for (int i = 0; i < count; ++i) {
        FormLogic& form = *forms_[i];
        const int depth = count - i;
        // Sibling order is the reverse of list order: of 3 forms, index 0 gets depth 3 and sibling
        // index 2, and the last gets depth 1 and sibling index 0.
        if (node_ && form.GetNode().Parent() == node_.Get()) form.GetNode().SetSiblingIndex(std::size_t(count - 1 - i));
        if (form.depthInGroup_ != depth) {
            form.depthInGroup_ = depth;
            Guard(form, "OnDepthChanged", [&] { form.OnDepthChanged(depth_, depth); });
        }
        if (pause) {
            if (!form.covered_) {
                form.covered_ = true;
                Guard(form, "OnCover", [&] { form.OnCover(); });
            }
            if (!form.paused_) {
                form.paused_ = true;
                Guard(form, "OnPause", [&] { form.OnPause(); });
                form.InternalSetVisible(false);
            }
        } else {
            if (form.paused_) {
                form.paused_ = false;
                // Mirrors the pause branch: a form is hidden after OnPause and shown again before
                // OnResume.
                form.InternalSetVisible(true);
                Guard(form, "OnResume", [&] { form.OnResume(); });
            }
            if (cover != form.covered_) {
                form.covered_ = cover;
                if (cover)
                    Guard(form, "OnCover", [&] { form.OnCover(); });
                else
                    Guard(form, "OnReveal", [&] { form.OnReveal(); });
            }
            if (form.pauseCoveredForm_) pause = true;
        }
        cover = true;
    }
}

// Instances ------------------------------------------------------------------------------------

/// One built form kept by the pool: its node tree, parked here while the form is closed.
class FormManager::Instance : public PoolObject {
public:
    // The logic is the pool object's target, which is how DoClose finds the instance from a form.
    // parked is declared before node, so parked.get() already sees the tree.
    Instance(std::string assetName, std::unique_ptr<Node> root, FormLogic& logic)
        : PoolObject(std::move(assetName), &logic), parked(std::move(root)), node(parked.get()), logic(&logic) {}

    // Owns the tree while the form is closed; null while it is open, when the group's node owns
    // it.
    std::unique_ptr<Node> parked;
    Ref<Node> node;
    Ref<FormLogic> logic;
    // Belongs to the instance, not to one opening, so OnInit runs once however often the form is
    // reopened.
    bool initialised = false;

protected:
    void Release(bool isShutdown) override {
        (void)isShutdown;
        if (logic) Guard(*logic, "OnRecycle", [&] { logic->OnRecycle(); });
        // An unparked tree is owned by its parent node, so it is told to destroy itself; a parked
        // one is freed by the reset below. OnRecycle comes before both, while the nodes still
        // exist.
        if (!parked && node) node->Destroy();
        parked.reset();
    }
};

// FormManager ----------------------------------------------------------------------------------

FormManager::FormManager(Resources& resources, const ui::LayoutLibrary& layouts, Node& uiRoot)
    : resources_(resources),
      layouts_(layouts),
      uiRoot_(&uiRoot),
      assets_(resources),
      pool_(std::make_unique<ObjectPool<Instance>>("Form Instance Pool", false, ObjectPoolBase::kNever,
                                                   std::numeric_limits<int>::max(), ObjectPoolBase::kNever, 0)) {}

FormManager::~FormManager() {
    Shutdown();
}

bool FormManager::AddGroup(const std::string& name, int depth, std::unique_ptr<FormGroupHelper> helper) {
    if (name.empty() || groups_.contains(name) || !uiRoot_) return false;
    auto group = std::make_unique<FormGroup>();
    group->name_ = name;
    Node& node = uiRoot_->AddChild("UI Form Group - " + name);
    ui::RectTransform& rt = ui::Rt(node);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    group->node_ = &node;
    group->helper_ = std::move(helper);
    // Taken before the move; the group itself stays where it is on the heap, so the reference
    // remains valid.
    FormGroup& result = *group;
    groups_.emplace(name, std::move(group));
    // Comes after node and helper are in place, so that the helper receives this first depth.
    result.SetDepth(depth);
    return true;
}

ObjectPoolBase& FormManager::InstancePool() {
    return *pool_;
}

FormGroup* FormManager::GetGroup(const std::string& name) const {
    const auto* group = groups_.Get(name);
    return group ? group->get() : nullptr;
}

// Returns the serial id at once, while the form appears in a later step of Update. A bad group or
// name throws before a serial id is used or anything is queued.
int FormManager::OpenForm(const std::string& assetName, const std::string& groupName, int priority,
                          bool pauseCoveredForm, std::any userData) {
    FormGroup* group = GetGroup(groupName);
    if (!group) throw std::invalid_argument("UI group '" + groupName + "' is not exist.");
    if (assetName.empty()) throw std::invalid_argument("UI form asset name is invalid.");
    Request request;
    request.serialId = ++serial_;
    request.assetName = assetName;
    request.group = group;
    request.priority = priority;
    request.pauseCoveredForm = pauseCoveredForm;
    request.userData = std::move(userData);
    // Loading starts here instead of when the request reaches the front, so assets of waiting
    // requests can load meanwhile.
    if (!pool_->CanSpawn(assetName)) assets_.Request(assetName, priority);
    queue_.push_back(std::move(request));
    return serial_;
}

bool FormManager::CloseForm(int serialId, std::any userData) {
    // An open still waiting in the queue is simply withdrawn: no form is built, no hook runs and
    // userData goes unused.
    if (RequestQueue::TakeBack(queue_, Request::Kind::Open, serialId)) return true;
    FormLogic* form = GetForm(serialId);
    return form && CloseForm(*form, std::move(userData));
}

bool FormManager::CloseForm(FormLogic& form, std::any userData) {
    if (!form.open_ || form.closing_ || form.manager_ != this) return false;
    // Set at once, although the close itself waits its turn: from now on lookups skip the form,
    // OnUpdate stops and a second CloseForm returns false.
    form.closing_ = true;
    Request request;
    request.kind = Request::Kind::Close;
    request.serialId = form.serialId_;
    request.userData = std::move(userData);
    request.form = &form;
    queue_.push_back(std::move(request));
    return true;
}

void FormManager::CloseAllLoadedForms(const std::any& userData) {
    // Opens still waiting in the queue are untouched; each form gets its own copy of userData.
    for (FormLogic* form : GetAllLoadedForms()) CloseForm(*form, userData);
}

void FormManager::RefocusForm(FormLogic& form, std::any userData) {
    if (!form.open_ || form.closing_ || !form.group_) return;
    auto& forms = form.group_->forms_;
    auto it = std::find(forms.begin(), forms.end(), &form);
    if (it == forms.end()) return;
    // Moves the form to the front and keeps the order of the rest: A, B, C with C refocused
    // becomes C, A, B. This happens immediately, not through the queue.
    std::rotate(forms.begin(), it, it + 1);
    form.group_->Refresh();
    Guard(form, "OnRefocus", [&] { form.OnRefocus(userData); });
}

// Any open still in the queue counts as loading, even when its asset is ready and it only waits
// behind another request.
bool FormManager::IsLoadingForm(int serialId) const {
    return RequestQueue::IsWaiting(queue_, Request::Kind::Open, serialId);
}

bool FormManager::IsLoadingForm(const std::string& assetName) const {
    return std::any_of(queue_.begin(), queue_.end(),
                       [&](const Request& r) { return r.kind == Request::Kind::Open && r.assetName == assetName; });
}

FormLogic* FormManager::GetForm(int serialId) const {
    for (const auto& [name, group] : groups_)
        for (auto& form : group->forms_)
            if (form && !form->closing_ && form->serialId_ == serialId) return form.Get();
    return nullptr;
}

FormLogic* FormManager::GetForm(const std::string& assetName) const {
    for (const auto& [name, group] : groups_)
        if (FormLogic* form = group->FindForm(assetName)) return form;
    return nullptr;
}

std::vector<FormLogic*> FormManager::GetAllLoadedForms() const {
    std::vector<FormLogic*> out;
    for (const auto& [name, group] : groups_)
        for (auto& form : group->forms_)
            if (form && !form->closing_) out.push_back(form.Get());
    return out;
}

std::vector<int> FormManager::GetAllLoadingFormSerialIds() const {
    std::vector<int> out;
    for (const Request& r : queue_)
        if (r.kind == Request::Kind::Open) out.push_back(r.serialId);
    return out;
}

void FormManager::Update(float elapsed, float realElapsed) {
    // Only the requests made before this update run now; those their hooks make wait a frame.
    for (std::size_t due = queue_.size(); due > 0 && !queue_.empty(); --due) {
        // False means the front request is still in the queue, waiting for its asset, and is tried
        // again next update.
        if (!Process(queue_.front())) break;  // request order: later requests wait for this one
    }
    pool_->Update(elapsed, realElapsed);
    // A snapshot, as hooks may open and close forms; the buffer is kept so an idle frame allocates nothing.
    updating_.clear();
    for (const auto& [name, group] : groups_)
        for (auto& form : group->forms_)
            if (form) updating_.push_back(form.Get());
    for (std::size_t i = 0; i < updating_.size(); ++i) {
        FormLogic* form = updating_[i];
        // Tested per form and not when the snapshot is taken, so a form closed or paused by an
        // earlier OnUpdate in this pass is skipped.
        if (!form->paused_ && !form->closing_) Guard(*form, "OnUpdate", [&] { form->OnUpdate(elapsed, realElapsed); });
    }
}

bool FormManager::Process(Request& front) {
    if (front.kind == Request::Kind::Close) {
        // Moved out before the pop, which destroys the element front refers to; the hooks may then
        // add requests of their own.
        Request request = std::move(front);
        queue_.pop_front();
        if (request.form) DoClose(*request.form, false, request.userData);
        return true;
    }
    if (!pool_->CanSpawn(front.assetName)) {
        switch (assets_.StateOf(front.assetName)) {
            case AssetCache::State::Missing:
                // Happens when two opens were queued while one closed instance was free: neither
                // asked for the asset, the first took the instance, and the second has to load it
                // now.
                assets_.Request(front.assetName, front.priority);
                return false;
            case AssetCache::State::Loading:
                return false;
            // Loaded and failed assets both go on; Build turns a failed one into an error.
            default:
                break;
        }
    }
    Request request = std::move(front);
    queue_.pop_front();
    Show(request);
    return true;
}

std::unique_ptr<FormManager::Instance> FormManager::Build(const Request& request, std::string& error) {
    if (assets_.StateOf(request.assetName) == AssetCache::State::Failed) {
        // Copied before Forget drops the entry.
        error = assets_.Error(request.assetName);
        assets_.Forget(request.assetName);  // a later open tries again
        return nullptr;
    }
    std::unique_ptr<Node> root;
    try {
        root = layouts_.Build(assets_.Text(request.assetName), request.assetName);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    // The layout's root node carries the form class name; it is kept as a copy because the node is
    // renamed below. An unknown name logs a warning and an empty one does not, and both get a
    // plain FormLogic.
    const std::string logicName = root->Name();
    FormLogic* logic = FormClasses::AddTo(logicName, *root);
    if (!logic) {
        if (!logicName.empty())
            Log::Warning("Form class '{}' of '{}' is not registered.", logicName, request.assetName);
        logic = &root->Add<FormLogic>();
    }
    root->SetName(CloneName(request.assetName));
    return std::make_unique<Instance>(request.assetName, std::move(root), *logic);
}

void FormManager::Show(Request& request) {
    Instance* instance = pool_->Spawn(request.assetName);
    if (!instance) {
        std::string error;
        auto built = Build(request, error);
        if (!built) {
            Log::Error("Open UI form '{}' failure: {}", request.assetName, error);
            if (onOpenFailure) onOpenFailure(request.serialId, request.assetName, request.group->Name(), error);
            return;
        }
        // Read before the move, which leaves built null.
        instance = built.get();
        pool_->Register(std::move(built), true);
    }
    FormLogic& form = *instance->logic;
    FormGroup& group = *request.group;
    form.serialId_ = request.serialId;
    form.assetName_ = request.assetName;
    form.group_ = &group;
    form.manager_ = this;
    form.pauseCoveredForm_ = request.pauseCoveredForm;
    form.open_ = true;
    form.closing_ = false;
    // A reused instance still has values from its last opening. Flags start clear and depth at 0,
    // below the lowest real depth of 1, so Refresh reports OnDepthChanged on every opening.
    form.paused_ = form.covered_ = false;
    form.depthInGroup_ = 0;
    // Has to precede Refresh, which sets the sibling index only for children of the group's node.
    if (instance->parked) group.GetNode().AddChild(std::move(instance->parked));
    form.InternalSetVisible(true);
    group.forms_.insert(group.forms_.begin(), &form);
    if (!instance->initialised) {
        // Set before the hook, so an OnInit that throws is not run again on the next open.
        instance->initialised = true;
        Guard(form, "OnInit", [&] { form.OnInit(request.userData); });
    }
    Guard(form, "OnOpen", [&] { form.OnOpen(request.userData); });
    // Comes after OnOpen, so the new form is open before the forms beneath it hear OnCover or
    // OnPause.
    group.Refresh();
}

void FormManager::DoClose(FormLogic& form, bool isShutdown, const std::any& userData) {
    FormGroup* group = form.group_;
    // Makes a repeated close do nothing.
    if (!group || !form.open_) return;
    std::erase_if(group->forms_, [&](const Ref<FormLogic>& f) { return f == &form; });
    // Cleared before OnClose, so a CloseForm call from that hook is refused instead of queued.
    form.open_ = false;
    form.closing_ = false;
    Guard(form, "OnClose", [&] { form.OnClose(isShutdown, userData); });
    form.connections_.ReleaseAll();
    form.paused_ = form.covered_ = false;
    // Forms below may be revealed or resumed now. At shutdown they are about to close too, so
    // those hooks are left out.
    if (!isShutdown) group->Refresh();
    Instance* instance = pool_->Get(&form);
    if (!instance) return;
    form.InternalSetVisible(false);
    Node& node = form.GetNode();
    // The parent gives up ownership and the instance takes it. This precedes Unspawn, because Show
    // expects to find the tree in parked when it spawns the instance again.
    if (Node* parent = node.Parent()) instance->parked = parent->Release(node);
    pool_->Unspawn(&form);
}

void FormManager::Shutdown() {
    if (shutdown_) return;
    // Set first, so a call from a hook, or the destructor after an explicit Shutdown, returns at
    // once.
    shutdown_ = true;
    queue_.clear();
    for (FormLogic* form : GetAllLoadedForms()) DoClose(*form, true, {});
    // The first pass leaves out forms marked closing, and their close requests were just cleared,
    // so this second pass closes them.
    for (const auto& [name, group] : groups_)
        for (FormLogic* form : group->Forms()) DoClose(*form, true, {});
    // Comes last, when the closed forms have been parked in their instances.
    pool_->Shutdown();
}

}  // namespace engine
