#pragma once
// Read-only modules over the framework tables: asset paths, pool parameters, scenes, sounds,
// screens, scene entities and list cells, each joined with its asset path and groups at load.

#include <optional>
#include <string>
#include <vector>

#include "config/FrameworkRows.h"
#include "config/TableData.h"
#include "framework/forms/UIFormTable.h"

namespace Varnok {

/// Asset paths by asset id, read from the loaded table at every lookup.
class DataAssetsPath : public DataBase {
public:
    /// The row of `assetId`; an id without a row raises "Can not find assetId {0} from data table AssetsPath".
    const DRAssetsPath& GetDRAssetsPathByAssetsId(int assetId) const;
    const std::string& GetAssetsPathByAssetsId(int assetId) const {
        return GetDRAssetsPathByAssetsId(assetId).AssetPath;
    }
    /// The loaded table, asked afresh from the table service (null when it is not loaded).
    const engine::DataTable<DRAssetsPath>* GetAssetsPathDataTable() const;
    std::vector<const DRAssetsPath*> GetAllAssetsPathDataRaw() const;

protected:
    void OnPreload() override { LoadDataTable("AssetsPath"); }
    void OnLoad() override;
    void OnUnload() override;
};

/// One set of pool parameters.
using PoolParamData = RowData<DRPoolParam>;

/// Pool parameters by id.
class DataPoolParam : public TableData<DRPoolParam, PoolParamData> {
public:
    DataPoolParam() : TableData("PoolParam", true) {}
    const PoolParamData* GetPoolParamData(int id) const { return Find(id); }
    std::vector<const PoolParamData*> GetAllPoolParamData() const { return All(); }
};

/// A row joined with the asset path of its AssetId.
template <class R>
class AssetRowData : public RowData<R> {
public:
    AssetRowData(const R& row, std::string assetPath) : RowData<R>(row), assetPath_(std::move(assetPath)) {}
    const std::string& AssetPath() const { return assetPath_; }

private:
    std::string assetPath_;
};

/// A group row with the pool parameters of its PoolParamId (null when that row is missing).
template <class R>
class PooledGroupData : public RowData<R> {
public:
    PooledGroupData(const R& row, const PoolParamData* poolParam) : RowData<R>(row), poolParam_(poolParam) {}
    const PoolParamData* PoolParam() const { return poolParam_; }

private:
    const PoolParamData* poolParam_;
};

/// A row joined with its asset path and its shared group wrapper.
template <class R, class G>
class GroupedAssetData : public AssetRowData<R> {
public:
    GroupedAssetData(const R& row, std::string assetPath, const G& group)
        : AssetRowData<R>(row, std::move(assetPath)), group_(&group) {}
    const G& Group() const { return *group_; }

private:
    const G* group_;
};

/// One scene: its asset and the procedure entered after it has loaded.
class SceneData : public AssetRowData<DRScene> {
public:
    using AssetRowData::AssetRowData;
    const std::string& Procedure() const { return Row().Procedure; }
};

/// Scenes by scene id.
class DataScene : public DataBase {
public:
    const SceneData* GetSceneData(int id) const { return scenes_.Find(id); }
    std::vector<const SceneData*> GetAllSceneData() const { return scenes_.All(); }

protected:
    void OnPreload() override { LoadDataTable("Scene"); }
    void OnLoad() override;
    void OnUnload() override;

private:
    DataIndex<SceneData> scenes_;
};

using SoundGroupData = RowData<DRSoundGroup>;
using SoundPlayParamData = RowData<DRSoundPlayParam>;

/// One sound: its asset, its group and its play parameters, both shared.
class SoundData : public AssetRowData<DRSound> {
public:
    SoundData(const DRSound& row, std::string assetPath, const SoundGroupData& group,
              const SoundPlayParamData& playParam)
        : AssetRowData(row, std::move(assetPath)), group_(&group), playParam_(&playParam) {}
    const SoundGroupData& GetSoundGroupData() const { return *group_; }
    const SoundPlayParamData& SoundPlayParam() const { return *playParam_; }

private:
    const SoundGroupData* group_;
    const SoundPlayParamData* playParam_;
};

/// Sounds, their groups and their play parameters by id; groups and parameter sets that no sound names are left out.
class DataSound : public DataBase {
public:
    const SoundData* GetSoundDataBySoundId(int soundId) const { return sounds_.Find(soundId); }
    const SoundGroupData* GetSoundGroupDataBySoundId(int soundId) const;
    const SoundPlayParamData* GetSoundPlayParamDataBySoundId(int soundId) const;
    const SoundGroupData* GetSoundGroupDataById(int id) const { return groups_.Find(id); }
    const SoundPlayParamData* GetSoundPlayParamDataById(int id) const { return playParams_.Find(id); }
    std::vector<const SoundData*> GetAllSoundData() const { return sounds_.All(); }
    std::vector<const SoundGroupData*> GetAllSoundGroupData() const { return groups_.All(); }
    std::vector<const SoundPlayParamData*> GetAllSoundPlayParamData() const { return playParams_.All(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    DataIndex<SoundData> sounds_;
    DataIndex<SoundGroupData> groups_;
    DataIndex<SoundPlayParamData> playParams_;
};

using UIGroupData = RowData<DRUIGroup>;
/// One screen: its asset, its shared group and how it opens.
using UIData = GroupedAssetData<DRUIForm, UIGroupData>;

/// Screens and screen groups by id; a group that no screen names is left out.
class DataUI : public DataBase, public UIFormTable {
public:
    /// The row of a screen as opening it by id reads it.
    std::optional<UIFormRow> FindUIForm(int uiFormId) const override;
    const UIData* GetUIData(int id) const { return forms_.Find(id); }
    const UIGroupData* GetUIGroupData(int id) const { return groups_.Find(id); }
    std::vector<const UIData*> GetAllUIData() const { return forms_.All(); }
    std::vector<const UIGroupData*> GetAllUIGroupData() const { return groups_.All(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    DataIndex<UIData> forms_;
    DataIndex<UIGroupData> groups_;
};

using EntityGroupData = PooledGroupData<DREntityGroup>;
namespace Data {
/// The table record of one scene entity kind (not the show record handed to an entity).
using EntityData = GroupedAssetData<DREntity, EntityGroupData>;
}  // namespace Data

/// Scene entity kinds and their pool groups by id.
class DataEntity : public DataBase {
public:
    const Data::EntityData* GetEntityData(int id) const { return entities_.Find(id); }
    const EntityGroupData* GetEntityGroupData(int id) const { return groups_.Find(id); }
    std::vector<const Data::EntityData*> GetAllEntityData() const { return entities_.All(); }
    std::vector<const EntityGroupData*> GetAllEntityGroupData() const { return groups_.All(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    DataIndex<Data::EntityData> entities_;
    DataIndex<EntityGroupData> groups_;
};

using ItemGroupData = PooledGroupData<DRItemGroup>;
/// One list-cell kind: its asset and its shared pool group.
using ItemData = GroupedAssetData<DRItem, ItemGroupData>;

/// List-cell kinds and their pool groups by id.
class DataItem : public DataBase {
public:
    const ItemData* GetItemData(int id) const { return items_.Find(id); }
    const ItemGroupData* GetItemGroupData(int id) const { return groups_.Find(id); }
    std::vector<const ItemData*> GetAllItemData() const { return items_.All(); }
    std::vector<const ItemGroupData*> GetAllItemGroupData() const { return groups_.All(); }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    DataIndex<ItemData> items_;
    DataIndex<ItemGroupData> groups_;
};

}  // namespace Varnok
