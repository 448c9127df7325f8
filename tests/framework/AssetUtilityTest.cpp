/*
 * Checks the two halves of asset naming as plain string work: the getters build a project path
 * from a short name, and ResourceName turns such a path into the one used in the baked folder.
 * Both tests are tables of input and expected text, and no file is opened. Several paths the first
 * table expects from a getter are inputs of the second, so together they trace a name to its baked
 * file: Icon becomes Assets/GameMain/Res/Atlas/Icon.spriteatlas and then art/Icon.atlas.
 */
#include "framework/AssetUtility.h"

#include <gtest/gtest.h>

using Varnok::AssetUtility;

// The flag picks the extension: true gives .bytes, false gives .txt for configurations and tables
// but .json for dictionaries. A scene name is used twice, as folder and as file, so Stage1 gives
// Scenes/Stage1/Stage1.xml. The two directory getters add neither an extension nor a closing
// slash.
TEST(AssetUtility, BuildsThePathOfEveryKind) {
    using engine::Language;
    struct Case {
        std::string path, expected;
    } cases[] = {
        {AssetUtility::GetConfigAsset("DefaultConfig", false), "Assets/GameMain/Configs/DefaultConfig.txt"},
        {AssetUtility::GetConfigAsset("DefaultConfig", true), "Assets/GameMain/Configs/DefaultConfig.bytes"},
        {AssetUtility::GetDataTableAsset("Stage", true), "Assets/GameMain/DataTables/Stage.bytes"},
        {AssetUtility::GetDataTableAsset("Stage", false), "Assets/GameMain/DataTables/Stage.txt"},
        {AssetUtility::GetDictionaryAsset(Language::ChineseSimplified, "Default", false),
         "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.json"},
        {AssetUtility::GetDictionaryAsset(Language::English, "Default", true),
         "Assets/GameMain/Localization/English/Dictionaries/Default.bytes"},
        {AssetUtility::GetFontAsset("Heavy-EN SDF"), "Assets/GameMain/Res/Fonts/Heavy-EN SDF.asset"},
        {AssetUtility::GetFontMaterialAsset("Heavy-EN_Outline_White"),
         "Assets/GameMain/Res/Fonts/Heavy-EN_Outline_White.mat"},
        {AssetUtility::GetUIAtlasAsset("Icon"), "Assets/GameMain/Res/Atlas/Icon.spriteatlas"},
        {AssetUtility::GetSkeletonDataAsset("cat"), "Assets/GameMain/Res/Skeletons/cat.asset"},
        {AssetUtility::GetSkeletonDataDirectory("machines"), "Assets/GameMain/Res/Skeletons/machines"},
        {AssetUtility::GetSceneAsset("Stage1"), "Assets/GameMain/Scenes/Stage1/Stage1.xml"},
        {AssetUtility::GetMusicAsset("BGM"), "Assets/GameMain/Music/BGM.mp3"},
        {AssetUtility::GetSoundAsset("effect_car"), "Assets/GameMain/Sounds/effect_car.wav"},
        {AssetUtility::GetUISoundAsset("ui_button"), "Assets/GameMain/UI/UISounds/ui_button.wav"},
        {AssetUtility::GetEntityAsset("Car"), "Assets/GameMain/Entities/Car.prefab"},
        {AssetUtility::GetUIFormAsset("UIMainForm"), "Assets/GameMain/UI/UIForms/UIMainForm.prefab"},
        {AssetUtility::GetUIMaterialAsset("Grey"), "Assets/GameMain/Res/Materials/UI/Grey.mat"},
        {AssetUtility::GetPrefabDirectory("Cells"), "Assets/GameMain/Res/Prefab/Cells"},
        {AssetUtility::GetPrefabAsset("Coin"), "Assets/GameMain/Res/Prefab/Coin.prefab"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.path, c.expected);
}

TEST(AssetUtility, MapsPathsOntoTheBakedFolders) {
    struct Case {
        std::string path, expected;
    } cases[] = {
        {"Assets/GameMain/DataTables/Stage.bytes", "tables/Stage.bytes"},
        {"Assets/GameMain/Configs/DefaultConfig.txt", "config/DefaultConfig.txt"},
        {"Assets/GameMain/Res/Atlas/Icon.spriteatlas", "art/Icon.atlas"},
        {"Assets/GameMain/Res/Atlas/TileMap_1.spriteatlas", "art/TileMap_1.atlas"},
        {"Assets/GameMain/Res/Fonts/Heavy-EN SDF.asset", "fonts/Heavy-EN SDF.font"},
        {"Assets/GameMain/Res/Fonts/Heavy-EN Atlas Material.mat", "fonts/Heavy-EN Atlas Material.mat"},
        {"Assets/GameMain/Res/Skeletons/cat.asset", "skeletons/cat.xml"},
        {"Assets/GameMain/Music/BGM.mp3", "audio/music/BGM.ogg"},
        {"Assets/GameMain/Sounds/effect_car.wav", "audio/sfx/effect_car.ogg"},
        {"Assets/GameMain/UI/UISounds/ui_button.wav", "audio/ui/ui_button.ogg"},
        {"Assets/GameMain/UI/UIForms/UIMainForm.prefab", "layouts/UIMainForm.xml"},
        {"Assets/GameMain/Localization/English/Dictionaries/Default.json",
         "dictionaries/English/Dictionaries/Default.json"},
        // Outside the known folders, or of a kind the folder does not hold.
        {"Assets/GameMain/Res/Atlas/Icon.png", ""},
        {"Assets/GameMain/Res/Atlas/", ""},
        {"Assets/Other/Stage.bytes", ""},
        {"tables/Stage.bytes", ""},
    };
    // The input is printed on failure because several cases share the empty result.
    for (const auto& c : cases) EXPECT_EQ(AssetUtility::ResourceName(c.path), c.expected) << c.path;
}
