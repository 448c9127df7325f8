/*
 * Builds packaged asset paths from short names and translates such paths into names in the baked
 * data folder. The getters only format text and check nothing, so a misspelt name still yields a
 * path. ResourceName does the second step by searching one ordered table, where the first row that
 * fits in both folder and ending decides. A getter's folder and ending must therefore agree with a
 * row of that table, or its paths translate to an empty name.
 */
#include "framework/AssetUtility.h"

#include <fmt/format.h>

#include <array>

namespace Varnok {
namespace {

// The getters spell this root out in their own format strings, so it has to change together with
// them. The closing slash matters: table folders are compared with what follows it.
constexpr std::string_view kRoot = "Assets/GameMain/";

const char* Ending(bool fromBytes, const char* text) {
    return fromBytes ? "bytes" : text;
}

// One packaged folder and file ending, and where the baker puts such files.
struct Placement {
    // An empty ending accepts whatever the folder holds, so such a row must stand after the rows
    // of the same folder that name an ending.
    std::string_view folder, ending;
    // The baked ending is used only when the row names an ending; otherwise the file keeps its
    // own.
    std::string_view bakedFolder, bakedEnding;
};

// Longer folders first, so that a folder inside another is matched before it.
constexpr std::array kPlacements = {
    Placement{"Res/Materials/UI/", ".mat", "materials/", ".mat"},
    Placement{"Res/Skeletons/", ".asset", "skeletons/", ".xml"},
    Placement{"Res/Skeletons/", "", "skeletons/", ""},
    Placement{"Res/Fonts/", ".asset", "fonts/", ".font"},
    Placement{"Res/Fonts/", ".mat", "fonts/", ".mat"},
    Placement{"Res/Atlas/", ".spriteatlas", "art/", ".atlas"},
    Placement{"Res/Prefab/", ".prefab", "prefabs/", ".xml"},
    Placement{"Res/Prefab/", "", "prefabs/", ""},
    Placement{"UI/UISounds/", ".wav", "audio/ui/", ".ogg"},
    Placement{"UI/UIForms/", ".prefab", "layouts/", ".xml"},
    Placement{"UI/UIItems/", ".prefab", "layouts/", ".xml"},
    Placement{"Localization/", "", "dictionaries/", ""},
    Placement{"DataTables/", "", "tables/", ""},
    Placement{"Configs/", "", "config/", ""},
    Placement{"Scenes/", ".scene", "scenes/", ".xml"},
    Placement{"Scenes/", "", "scenes/", ""},
    Placement{"Music/", ".mp3", "audio/music/", ".ogg"},
    Placement{"Sounds/", ".wav", "audio/sfx/", ".ogg"},
    Placement{"Entities/", ".prefab", "entities/", ".xml"},
};

}  // namespace

std::string AssetUtility::GetConfigAsset(std::string_view assetName, bool fromBytes) {
    return fmt::format("Assets/GameMain/Configs/{}.{}", assetName, Ending(fromBytes, "txt"));
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName, bool fromBytes) {
    return fmt::format("Assets/GameMain/DataTables/{}.{}", assetName, Ending(fromBytes, "txt"));
}

std::string AssetUtility::GetDictionaryAsset(engine::Language language, std::string_view assetName, bool fromBytes) {
    return fmt::format("Assets/GameMain/Localization/{}/Dictionaries/{}.{}", engine::LanguageName(language), assetName,
                       Ending(fromBytes, "json"));
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Res/Fonts/{}.asset", assetName);
}

std::string AssetUtility::GetFontMaterialAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Res/Fonts/{}.mat", assetName);
}

std::string AssetUtility::GetUIAtlasAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Res/Atlas/{}.spriteatlas", assetName);
}

std::string AssetUtility::GetSkeletonDataAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Res/Skeletons/{}.asset", assetName);
}

// Having no file ending, this path passes over the .asset row and lands on the open skeleton row:
// "cat" becomes "skeletons/cat".
std::string AssetUtility::GetSkeletonDataDirectory(std::string_view directoryName) {
    return fmt::format("Assets/GameMain/Res/Skeletons/{}", directoryName);
}

// The name serves as both folder and file, so "Main" gives "Scenes/Main/Main.xml" under the root.
// The .scene row does not fit that, and the open row keeps it as "scenes/Main/Main.xml".
std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
    // Scenes are layout files like the screens.
    return fmt::format("Assets/GameMain/Scenes/{0}/{0}.xml", assetName);
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Music/{}.mp3", assetName);
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Sounds/{}.wav", assetName);
}

std::string AssetUtility::GetUISoundAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/UI/UISounds/{}.wav", assetName);
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Entities/{}.prefab", assetName);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/UI/UIForms/{}.prefab", assetName);
}

std::string AssetUtility::GetUIMaterialAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Res/Materials/UI/{}.mat", assetName);
}

std::string AssetUtility::GetPrefabDirectory(std::string_view directoryName) {
    return fmt::format("Assets/GameMain/Res/Prefab/{}", directoryName);
}

std::string AssetUtility::GetPrefabAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Res/Prefab/{}.prefab", assetName);
}

std::string AssetUtility::ResourceName(std::string_view assetPath) {
    if (!assetPath.starts_with(kRoot)) return {};
    std::string_view rest = assetPath.substr(kRoot.size());
    for (const auto& p : kPlacements) {
        if (!rest.starts_with(p.folder)) continue;
        std::string_view name = rest.substr(p.folder.size());
        // A bare folder path names no asset, so it ends up with the empty result.
        if (name.empty()) continue;
        if (p.ending.empty()) return fmt::format("{}{}", p.bakedFolder, name);
        if (!name.ends_with(p.ending)) continue;
        // For "Res/Fonts/Main.asset" the name shrinks from "Main.asset" to "Main", and the result
        // is "fonts/Main.font".
        name.remove_suffix(p.ending.size());
        return fmt::format("{}{}{}", p.bakedFolder, name, p.bakedEnding);
    }
    // Also reached in a known folder when no row takes the ending, as with a .wav under "Music/".
    return {};
}

}  // namespace Varnok
