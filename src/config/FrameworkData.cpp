/*
 * Loads the framework tables and joins their rows into wrappers that carry an asset path and, for
 * most kinds, a shared group. OnPreload requests a module's tables, OnLoad builds the wrappers and
 * OnUnload drops both. The joins reach into DataAssetsPath and DataPoolParam through
 * GameEntry::Data(), so the data of those two has to be available before the other modules run
 * OnLoad. An asset or group id without a row stops a load with an exception, while missing pool
 * parameters only leave a null pointer.
 */
#include "config/FrameworkData.h"

#include "framework/AssetUtility.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/AssetUtility.h"
#include "framework/DataComponent.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataAssetsPath);
VARNOK_DATA_MODULE(DataPoolParam);
VARNOK_DATA_MODULE(DataScene);
VARNOK_DATA_MODULE(DataSound);
VARNOK_DATA_MODULE(DataUI);
VARNOK_DATA_MODULE(DataEntity);
VARNOK_DATA_MODULE(DataItem);

namespace {

// Throws for an id without a row, so one bad AssetId ends the OnLoad that asked for it. The
// reference points into the table's row; the wrappers take the path as a string of their own.
const std::string& AssetPathOf(int assetId) {
    return GameEntry::Data()->Get<DataAssetsPath>().GetAssetsPathByAssetsId(assetId);
}

const PoolParamData* PoolParamOf(int id) {
    return GameEntry::Data()->Get<DataPoolParam>().GetPoolParamData(id);
}

// The shared wrapper of group `id`, created from its row at its first use.
template <class W, class R, class Make>
const W& GroupOf(DataIndex<W>& index, const engine::DataTable<R>& table, int id, const char* missing, Make make) {
    // Ten rows naming group 3 get the same wrapper: the first call creates it and the other nine
    // return here.
    if (const W* found = index.Find(id)) return *found;
    const R* row = table.Get(id);
    // The id is appended to the caller's text, giving for example "Can not find SoundGroup id :7".
    if (!row) throw std::runtime_error(fmt::format("{0}{1}", missing, id));
    return index.Add(id, make(*row));
}

template <class R>
std::unique_ptr<RowData<R>> Plain(const R& row) {
    return std::make_unique<RowData<R>>(row);
}

// The pool pointer may be null and is stored as it is, so users of PoolParam() must test it. It is
// borrowed from DataPoolParam, whose rows must therefore outlive the group.
template <class R>
std::unique_ptr<PooledGroupData<R>> WithPool(const R& row) {
    return std::make_unique<PooledGroupData<R>>(row, PoolParamOf(row.PoolParamId));
}

}  // namespace

const DRAssetsPath& DataAssetsPath::GetDRAssetsPathByAssetsId(int assetId) const {
    const auto* table = GetAssetsPathDataTable();
    // A table that is not loaded and an id without a row end in the same exception.
    const DRAssetsPath* row = table ? table->Get(assetId) : nullptr;
    if (!row) throw std::runtime_error(fmt::format("Can not find assetId {} from data table AssetsPath", assetId));
    return *row;
}

const engine::DataTable<DRAssetsPath>* DataAssetsPath::GetAssetsPathDataTable() const {
    return Table<DRAssetsPath>("AssetsPath");
}

// Gives an empty list when the table is not loaded. The pointers are borrowed from the table, so
// they must not be kept past its unloading.
std::vector<const DRAssetsPath*> DataAssetsPath::GetAllAssetsPathDataRaw() const {
    std::vector<const DRAssetsPath*> rows;
    if (const auto* table = GetAssetsPathDataTable())
        for (const auto& row : table->Rows()) rows.push_back(row.get());
    return rows;
}

void DataAssetsPath::OnLoad() {
    // The result is dropped because this module keeps no index; lookups ask for the table again.
    RequireTable<DRAssetsPath>("AssetsPath", "Can not get data table AssetsPath");
}

void DataAssetsPath::OnUnload() {
    DestroyTable("AssetsPath");
}

void DataScene::OnLoad() {
    scenes_.Clear();
    for (const auto& row : RequireTable<DRScene>("Scene", "Can not get data table Scene").Rows())
        scenes_.Add(row->Id, std::make_unique<SceneData>(*row, AssetPathOf(row->AssetId)));
}

void DataScene::OnUnload() {
    DestroyTable("Scene");
    scenes_.Clear();
}

void DataSound::OnPreload() {
    LoadDataTable("Sound");
    LoadDataTable("SoundGroup");
    LoadDataTable("SoundPlayParam");
}

// All three tables are obtained before the indexes are cleared, so an exception at that stage
// leaves the earlier contents in place.
void DataSound::OnLoad() {
    const auto& sounds = RequireTable<DRSound>("Sound", "Can not get data table Sound");
    const auto& groups = RequireTable<DRSoundGroup>("SoundGroup", "Can not get data table SoundGroup");
    const auto& playParams = RequireTable<DRSoundPlayParam>("SoundPlayParam", "Can not get data table SoundPlayParam");
    sounds_.Clear();
    groups_.Clear();
    playParams_.Clear();
    // Walking the sounds instead of the groups is what leaves unused groups and parameter sets
    // out. Both wrappers must exist before the SoundData, which keeps their addresses.
    for (const auto& row : sounds.Rows()) {
        const auto& group =
            GroupOf(groups_, groups, row->SoundGroupId, "Can not find SoundGroup id :", Plain<DRSoundGroup>);
        const auto& playParam = GroupOf(playParams_, playParams, row->SoundPlayParamId,
                                        "Can not find SoundPlayParam id :", Plain<DRSoundPlayParam>);
        sounds_.Add(row->Id, std::make_unique<SoundData>(*row, AssetPathOf(row->AssetId), group, playParam));
    }
}

// Null means only that the sound is unknown: an indexed sound always has a group, since OnLoad
// throws without one.
const SoundGroupData* DataSound::GetSoundGroupDataBySoundId(int soundId) const {
    const auto* sound = sounds_.Find(soundId);
    return sound ? &sound->GetSoundGroupData() : nullptr;
}

const SoundPlayParamData* DataSound::GetSoundPlayParamDataBySoundId(int soundId) const {
    const auto* sound = sounds_.Find(soundId);
    return sound ? &sound->SoundPlayParam() : nullptr;
}

void DataSound::OnUnload() {
    for (const char* name : {"Sound", "SoundGroup", "SoundPlayParam"}) DestroyTable(name);
    // Sounds go first because they hold raw pointers to the groups and parameter sets cleared
    // after them.
    sounds_.Clear();
    groups_.Clear();
    playParams_.Clear();
}

void DataUI::OnPreload() {
    LoadDataTable("UIForm");
    LoadDataTable("UIGroup");
}

void DataUI::OnLoad() {
    const auto& forms = RequireTable<DRUIForm>("UIForm", "Can not get data table UIForm");
    const auto& groups = RequireTable<DRUIGroup>("UIGroup", "Can not get data table UIGroup");
    forms_.Clear();
    groups_.Clear();
    for (const auto& row : forms.Rows()) {
        const auto& group = GroupOf(groups_, groups, row->UIGroupId, "Can not find UIGroup id :", Plain<DRUIGroup>);
        forms_.Add(row->Id, std::make_unique<UIData>(*row, AssetPathOf(row->AssetId), group));
    }
}

std::optional<UIFormRow> DataUI::FindUIForm(int uiFormId) const {
    const UIData* form = GetUIData(uiFormId);
    // An unknown screen id gives an empty result instead of an exception. Past this test, Group()
    // needs no check, because a form is indexed only once its group was found.
    if (!form) return std::nullopt;
    return UIFormRow{AssetUtility::ResourceNameOrSame(form->AssetPath()), form->Group().Row().Name,
                     form->Row().AllowMultiInstance, form->Row().PauseCoveredUIForm};
}

void DataUI::OnUnload() {
    DestroyTable("UIForm");
    DestroyTable("UIGroup");
    forms_.Clear();
    groups_.Clear();
}

void DataEntity::OnPreload() {
    LoadDataTable("Entity");
    LoadDataTable("EntityGroup");
}

void DataEntity::OnLoad() {
    const auto& entities = RequireTable<DREntity>("Entity", "Can not get data table Entity");
    const auto& groups = RequireTable<DREntityGroup>("EntityGroup", "Can not get data table EntityGroup");
    entities_.Clear();
    groups_.Clear();
    // Groups are built with WithPool, so the pool parameters are looked up once per group, not
    // once per entity.
    for (const auto& row : entities.Rows()) {
        const auto& group =
            GroupOf(groups_, groups, row->EntityGroupId, "Can not find EntityGroup id :", WithPool<DREntityGroup>);
        entities_.Add(row->Id, std::make_unique<Data::EntityData>(*row, AssetPathOf(row->AssetId), group));
    }
}

void DataEntity::OnUnload() {
    DestroyTable("Entity");
    DestroyTable("EntityGroup");
    entities_.Clear();
    groups_.Clear();
}

void DataItem::OnPreload() {
    LoadDataTable("Item");
    LoadDataTable("ItemGroup");
}

void DataItem::OnLoad() {
    const auto& items = RequireTable<DRItem>("Item", "Can not get data table Item");
    const auto& groups = RequireTable<DRItemGroup>("ItemGroup", "Can not get data table ItemGroup");
    items_.Clear();
    groups_.Clear();
    // A missing ItemGroup row throws here, but a group whose PoolParamId matches nothing still
    // loads, with a null PoolParam().
    for (const auto& row : items.Rows()) {
        const auto& group =
            GroupOf(groups_, groups, row->ItemGroupId, "Can not find ItemGroup id :", WithPool<DRItemGroup>);
        items_.Add(row->Id, std::make_unique<ItemData>(*row, AssetPathOf(row->AssetId), group));
    }
}

void DataItem::OnUnload() {
    DestroyTable("Item");
    DestroyTable("ItemGroup");
    // Items are dropped before the groups they point to, the same order as in OnLoad.
    items_.Clear();
    groups_.Clear();
}

}  // namespace Varnok
