#pragma once
// The framework tables: which asset an id names, and how screens, sounds, list cells and scene entities are grouped and
// pooled.

#include <string>
#include <vector>

#include "config/RowClass.h"

namespace Varnok {

/// The asset path behind an asset id.
struct DRAssetsPath : engine::Row<DRAssetsPath> {
    static constexpr std::array NoteCells{2};
    std::string AssetPath, ResourceGroupIndexs;
    VARNOK_COLUMNS(AssetPath, ResourceGroupIndexs)
};
VARNOK_ROW(DRAssetsPath);

/// A scene asset and the procedure entered once it has loaded.
struct DRScene : engine::Row<DRScene> {
    static constexpr std::array NoteCells{2};
    std::string Name;
    int AssetId = 0;
    std::string Procedure;
    VARNOK_COLUMNS(Name, AssetId, Procedure)
};
VARNOK_ROW(DRScene);

/// A sound asset with its group and play settings.
struct DRSound : engine::Row<DRSound> {
    static constexpr std::array NoteCells{2};
    std::string Name;
    int AssetId = 0, SoundGroupId = 0, SoundPlayParamId = 0;
    VARNOK_COLUMNS(Name, AssetId, SoundGroupId, SoundPlayParamId)
};
VARNOK_ROW(DRSound);

/// A group that sounds play in, with its agent count, mute and volume.
struct DRSoundGroup : engine::Row<DRSoundGroup> {
    static constexpr std::array NoteCells{2};
    std::string Name;
    int SoundAgentCount = 0;
    bool AvoidBeingReplacedBySamePriority = false, Mute = false;
    float Volume = 0;
    VARNOK_COLUMNS(Name, SoundAgentCount, AvoidBeingReplacedBySamePriority, Mute, Volume)
};
VARNOK_ROW(DRSoundGroup);

/// The settings handed with every play request of a sound.
struct DRSoundPlayParam : engine::Row<DRSoundPlayParam> {
    static constexpr std::array NoteCells{2};
    float Time = 0;
    bool Mute = false, Loop = false;
    int Priority = 0;
    float Volume = 0, FadeInSeconds = 0, Pitch = 0, PanStereo = 0, SpatialBlend = 0, MaxDistance = 0, DopplerLevel = 0;
    VARNOK_COLUMNS(Time, Mute, Loop, Priority, Volume, FadeInSeconds, Pitch, PanStereo, SpatialBlend, MaxDistance,
                   DopplerLevel)
};
VARNOK_ROW(DRSoundPlayParam);

/// A screen asset, its group and how it opens.
struct DRUIForm : engine::Row<DRUIForm> {
    static constexpr std::array NoteCells{2};
    std::string Name;
    int UIGroupId = 0, AssetId = 0;
    bool AllowMultiInstance = false, PauseCoveredUIForm = false;
    VARNOK_COLUMNS(Name, UIGroupId, AssetId, AllowMultiInstance, PauseCoveredUIForm)
};
VARNOK_ROW(DRUIForm);

/// A group of screens and its depth.
struct DRUIGroup : engine::Row<DRUIGroup> {
    static constexpr std::array NoteCells{2};
    std::string Name;
    int Depth = 0;
    VARNOK_COLUMNS(Name, Depth)
};
VARNOK_ROW(DRUIGroup);

/// A scene entity asset and its pool group.
struct DREntity : engine::Row<DREntity> {
    static constexpr std::array NoteCells{2};
    std::string Name;
    int AssetId = 0, EntityGroupId = 0;
    VARNOK_COLUMNS(Name, AssetId, EntityGroupId)
};
VARNOK_ROW(DREntity);

/// A pool group of scene entities.
struct DREntityGroup : engine::Row<DREntityGroup> {
    static constexpr std::array NoteCells{2};
    std::string Name;
    int PoolParamId = 0;
    VARNOK_COLUMNS(Name, PoolParamId)
};
VARNOK_ROW(DREntityGroup);

/// A list-cell asset and its pool group.
struct DRItem : engine::Row<DRItem> {
    static constexpr std::array NoteCells{2};
    std::string Name;
    int AssetId = 0, ItemGroupId = 0;
    VARNOK_COLUMNS(Name, AssetId, ItemGroupId)
};
VARNOK_ROW(DRItem);

/// A pool group of list cells.
struct DRItemGroup : engine::Row<DRItemGroup> {
    static constexpr std::array NoteCells{2};
    std::string Name;
    int PoolParamId = 0;
    VARNOK_COLUMNS(Name, PoolParamId)
};
VARNOK_ROW(DRItemGroup);

/// The pool settings of an entity or list-cell group.
struct DRPoolParam : engine::Row<DRPoolParam> {
    static constexpr std::array NoteCells{2};
    std::string GroupName;
    float InstanceAutoReleaseInterval = 0;
    int InstanceCapacity = 0;
    float InstanceExpireTime = 0;
    int InstancePriority = 0;
    VARNOK_COLUMNS(GroupName, InstanceAutoReleaseInterval, InstanceCapacity, InstanceExpireTime, InstancePriority)
};
VARNOK_ROW(DRPoolParam);

}  // namespace Varnok
