#pragma once
// Asset paths by short name, and where each kind of asset sits in the baked data folder.

#include <string>
#include <string_view>

#include "engine/services/Localization.h"

namespace Varnok {

/// Turns short asset names into the packaged asset paths the game names its assets by, and
/// those paths into the resource names of the data folder. All functions are pure.
class AssetUtility {
public:
    static std::string GetConfigAsset(std::string_view assetName, bool fromBytes);
    static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
    /// Dictionaries sit in a folder per language, named as the language is in dictionary data.
    static std::string GetDictionaryAsset(engine::Language language, std::string_view assetName, bool fromBytes);
    static std::string GetFontAsset(std::string_view assetName);
    static std::string GetFontMaterialAsset(std::string_view assetName);
    static std::string GetUIAtlasAsset(std::string_view assetName);
    static std::string GetSkeletonDataAsset(std::string_view assetName);
    static std::string GetSkeletonDataDirectory(std::string_view directoryName);
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetMusicAsset(std::string_view assetName);
    static std::string GetSoundAsset(std::string_view assetName);
    static std::string GetUISoundAsset(std::string_view assetName);
    static std::string GetEntityAsset(std::string_view assetName);
    static std::string GetUIFormAsset(std::string_view assetName);
    static std::string GetUIMaterialAsset(std::string_view assetName);
    static std::string GetPrefabDirectory(std::string_view directoryName);
    static std::string GetPrefabAsset(std::string_view assetName);

    /// The name under which the resource service finds an asset path: its folder and file ending
    /// in the baked data ("Assets/GameMain/Res/Atlas/Icon.spriteatlas" is "art/Icon.atlas").
    /// Empty for a path outside the known folders.
    static std::string ResourceName(std::string_view assetPath);
    /// The baked name of an asset path, or the path itself when it names no baked folder (as the
    /// small tables of tests do).
    static std::string ResourceNameOrSame(std::string_view assetPath) {
        std::string name = ResourceName(assetPath);
        return name.empty() ? std::string(assetPath) : name;
    }
};

}  // namespace Varnok
