// Rules of the framework tables (forms, sounds, entities, assets) and of the configuration.

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "Checks.h"
#include "config/ConfigKeys.h"
#include "config/FrameworkRows.h"

namespace bake {
namespace {

using namespace Varnok;

// Every id of [first, last] that the table lacks is reported against the table.
template <class T>
void NeedIds(const engine::DataTable<T>* table, std::string_view name, int first, int last, Problems& p) {
    // A null table makes the condition false at once, so an absent table adds nothing here and
    // callers may pass the result of Get unchecked. Each missing id gets a report of its own:
    // without rows 103 and 105 there are two.
    for (int id = first; table && id <= last; ++id)
        if (!table->Has(id)) p.Table(name, fmt::format("row {} is missing; {}-{} must all be there", id, first, last));
}

// The mission shortcut has a group of its own, so that it stays above the main screen and below the pop-ups.
void CheckShortcutGroup(const Content& content, const engine::DataTable<DRUIForm>& forms, Problems& p) {
    auto* groups = content.Get<DRUIGroup>("UIGroup");
    if (!groups) return;
    // Finds the first group with exactly this Name, or null. The pointer is borrowed from the
    // table's own row, so it must not outlive content.
    auto named = [&](const char* name) -> const DRUIGroup* {
        auto it =
            std::find_if(groups->Rows().begin(), groups->Rows().end(), [&](const auto& g) { return g->Name == name; });
        return it == groups->Rows().end() ? nullptr : it->get();
    };
    const DRUIGroup* shortcut = named("UIMissionShortcut");
    if (!shortcut) {
        p.Table("UIGroup", "group 'UIMissionShortcut' is missing");
        return;
    }
    // The rule is held from both sides: form 139 must be in the group, and a form with another id
    // must not be. A new form put into this group is therefore reported until this loop allows it.
    for (const auto& f : forms.Rows()) {
        if (f->Id == 139 && f->UIGroupId != shortcut->Id) p.Row("UIForm", 139, "must be in group 'UIMissionShortcut'");
        if (f->Id != 139 && f->UIGroupId == shortcut->Id)
            p.Row("UIForm", f->Id, "group 'UIMissionShortcut' is for form 139 alone");
    }
    // Each of the three may be null, and a comparison runs only when the pointers it tests are
    // set. A greater Depth counts as nearer the front, and equal depths fail. Page 0, Main 1,
    // shortcut 2 and Popup 3 would pass; Popup 2 would be reported.
    const DRUIGroup *main = named("Main"), *page = named("Page"), *popup = named("Popup");
    if (main && page && page->Depth >= main->Depth) p.Row("UIGroup", page->Id, "full pages lie below the main screen");
    if (main && popup && popup->Depth <= shortcut->Depth) p.Row("UIGroup", popup->Id, "pop-ups lie above the shortcut");
    if (main && shortcut->Depth <= main->Depth)
        p.Row("UIGroup", shortcut->Id, "the shortcut lies above the main screen");
}

void CheckForms(const Content& content, Problems& p) {
    auto* forms = content.Get<DRUIForm>("UIForm");
    auto* paths = content.Get<DRAssetsPath>("AssetsPath");
    // These calls stand before the null test because NeedIds accepts a null table. Ids 147-200 lie
    // between the two ranges and are not demanded.
    NeedIds(forms, "UIForm", 101, 146, p);
    NeedIds(forms, "UIForm", 201, 216, p);
    if (!forms) return;
    // Maps an asset to the first form that uses it. A failed emplace leaves that first entry in
    // place, so if forms 105, 110 and 112 share one asset, 110 and 112 are reported and both
    // messages name 105.
    std::map<int, int> byAsset;
    for (const auto& f : forms->Rows())
        if (auto [it, fresh] = byAsset.emplace(f->AssetId, f->Id); !fresh)
            p.Row("UIForm", f->Id, fmt::format("shares asset {} with form {}", f->AssetId, it->second));
    // These ids are tied to asset names, so renaming one of the assets means changing this map
    // too.
    const std::map<int, std::string> named = {{101, "UIMainForm"}, {139, "UIMissionShortcut"}, {114, "UIGuideMask"}};
    for (const auto& [id, asset] : named) {
        const auto* form = forms->Get(id);
        // Stays null when the form, the AssetsPath table or the path row is absent, and the name
        // test is then skipped. A missing form has been reported by NeedIds already, since all
        // three ids lie in 101-146.
        const auto* path = form && paths ? paths->Get(form->AssetId) : nullptr;
        // The stem drops the folders and the last extension, so "UI/UIMainForm.prefab" compares as
        // "UIMainForm". Case matters.
        if (path && fs::path(path->AssetPath).stem() != asset)
            p.Row("UIForm", id, fmt::format("must name the asset {}", asset));
    }
    if (const auto* fly = forms->Get(141); fly && !fly->AllowMultiInstance)
        p.Row("UIForm", 141, "AllowMultiInstance must be True");
    CheckShortcutGroup(content, *forms, p);
}

void CheckSounds(const Content& content, Problems& p) {
    auto* sounds = content.Get<DRSound>("Sound");
    auto* groups = content.Get<DRSoundGroup>("SoundGroup");
    auto* params = content.Get<DRSoundPlayParam>("SoundPlayParam");
    if (sounds && sounds->Has(131)) p.Row("Sound", 131, "row 131 stays free");
    if (sounds && params)
        for (const auto& s : sounds->Rows()) {
            // "effect_fish" has 11 characters, so a size of 12 means exactly one more:
            // "effect_fish3" must loop, while "effect_fish" and "effect_fish12" are not held to
            // it.
            bool loops = s->Name == "BGM" || (s->Name.starts_with("effect_fish") && s->Name.size() == 12);
            // A SoundPlayParamId without a row gives null here and leaves the loop rule untested
            // for that sound.
            const auto* param = params->Get(s->SoundPlayParamId);
            if (loops && param && !param->Loop) p.Row("Sound", s->Id, "must use a SoundPlayParam with Loop True");
        }
    if (!groups) return;
    for (const char* name : {"Music", "SFX"})
        if (std::none_of(groups->Rows().begin(), groups->Rows().end(), [&](const auto& g) { return g->Name == name; }))
            p.Table("SoundGroup", fmt::format("group '{}' is missing", name));
    // The settings screen switches these groups; another group would ignore the switches.
    const std::set<std::string> switched = {
        "Music",    "SFX",           "SFX/UI", "fish_1", "Fish_SFX", "SFX/GameSFX/Towers",
        "Work_SFX", "SceneGoin_SFX", "fish_2", "fish_3", "fish_4",   "fish_5"};
    // Names are compared whole, so a group under a listed one needs its own entry: "SFX/UI" is
    // accepted because it is listed, not because "SFX" is.
    for (const auto& g : groups->Rows())
        if (!switched.count(g->Name))
            p.Row("SoundGroup", g->Id, fmt::format("'{}' is no group the settings switch", g->Name));
    // Scans all the sounds once per group. Without the Sound table no group is called empty.
    for (const auto& g : groups->Rows())
        if (sounds && std::none_of(sounds->Rows().begin(), sounds->Rows().end(),
                                   [&](const auto& s) { return s->SoundGroupId == g->Id; }))
            p.Row("SoundGroup", g->Id, "no sound plays in the group");
}

void CheckAssets(const Content& content, Problems& p) {
    NeedIds(content.Get<DREntity>("Entity"), "Entity", 101, 134, p);
    NeedIds(content.Get<DRItem>("Item"), "Item", 1001, 1018, p);
    if (auto* paths = content.Get<DRAssetsPath>("AssetsPath")) {
        // Remembers the first row of each path, so a repeat is reported against the later row and
        // names the earlier one. Paths that differ in case count as different.
        std::map<std::string, int> seen;
        for (const auto& row : paths->Rows())
            if (auto [it, fresh] = seen.emplace(row->AssetPath, row->Id); !fresh)
                p.Row("AssetsPath", row->Id, fmt::format("path '{}' is row {} already", row->AssetPath, it->second));
    }
}

void CheckConfig(const Content& content, Problems& p) {
    // Without a configuration there is nothing to compare, and going on would report each fixed
    // key as missing.
    if (!content.hasConfig) return;
    for (const auto& key : ConfigKeys::AllFixedKeys()) {
        // An entry is a variant of pointers to different key types; the visit needs only that each
        // of them has a name.
        std::string name = std::visit([](const auto* k) { return k->name; }, key);
        if (!content.config.count(name)) p.Config(name, "the game reads this key; it is missing");
    }
    // Passes most + 1 as the second argument, a value that breaks the limit, so a fallback to it
    // is reported and not let through. An absent key is skipped.
    auto atMost = [&](const char* key, double most) {
        if (content.config.count(key) && content.Number(key, most + 1) > most)
            p.Config(key, fmt::format("must be at most {}", most));
    };
    // Uses value + 1 in the same way. Comparing doubles with != works here because whole numbers
    // such as 3 and 200 are held exactly.
    auto exactly = [&](const char* key, double value) {
        if (content.config.count(key) && content.Number(key, value + 1) != value)
            p.Config(key, fmt::format("must be {}", value));
    };
    atMost("piggiy_bank_deposit_usegem", 0.25);
    // The limit comes from another key: with tree_add_need_slot at 4, tree_add_min_count may be 5
    // but not 6.
    atMost("tree_add_min_count", content.Number("tree_add_need_slot", 0) + 1);
    exactly("adcamp_box_need_value", 3);
    exactly("adcamp_revenue_multiple", 200);
    // Feeders weigh the cells by these; a large first weight makes them always pick the first cell.
    if (auto it = content.config.find("fishpond_fish_x_weight"); it != content.config.end()) {
        std::vector<long long> weights;
        // The split runs first, so the range is tested on parsed numbers. "3_2_1" passes; "30_2_1"
        // and "3_0_1" are reported.
        if (!SplitInts(it->second.value, '_', weights) ||
            std::any_of(weights.begin(), weights.end(), [](long long w) { return w < 1 || w > 9; }))
            p.Config("fishpond_fish_x_weight", "must be small whole weights 1-9 joined by _, such as 3_2_1");
    }
    // The 0 handed to Number is itself below 1, so falling back to it is reported as well. A key
    // that is absent is not reported by this loop.
    for (const char* key : {"offline_reward_diamond_cost", "offline_reward_diamond_cost_no_ads",
                            "manager_purchase_biz_dia", "lumberpass_exp_cost_base"})
        if (content.config.count(key) && content.Number(key, 0) < 1)
            p.Config(key, "a diamond price must be at least 1");
}

}  // namespace

// The four checks share just the read-only content and the problem list, so their order decides no
// more than the order of the reports.
void CheckFramework(const Content& content, Problems& problems) {
    CheckForms(content, problems);
    CheckSounds(content, problems);
    CheckAssets(content, problems);
    CheckConfig(content, problems);
}

}  // namespace bake
