#pragma once
// The game's two font families and their outline materials, loaded during start-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/world/text/Font.h"
#include "framework/AssetCache.h"

namespace Varnok {

/// Loads fonts and text materials by name through the resource service and enters each into the
/// interface theme under its name, so a text that names it draws with it.
///
/// A font file lists its faces in fallback order, one line each: "latin" (Dosis ExtraBold) or
/// "chinese" (WenQuanYi Micro Hei, emboldened, at 94%). A material file is one line: "plain", or
/// "outline" and the stroke's colour as six hex digits.
class FontLoadManage {
public:
    using Callback = std::function<void()>;

    FontLoadManage(const FontLoadManage&) = delete;
    FontLoadManage& operator=(const FontLoadManage&) = delete;
    FontLoadManage(engine::Resources& resources, std::shared_ptr<engine::ui::UiTheme> theme);

    /// The two families, then the English materials, then the Chinese ones, in group order.
    void LoadDefaultFontAndMaterial();
    /// Asking for one font or material twice is a programming error.
    void LoadFont(std::string_view fontName, Callback loadSuccessCallback = {});
    void LoadMaterial(std::string_view materialName, Callback loadSuccessCallback = {});
    /// True when every requested font and material has loaded; true when none was requested.
    bool IsPreloadReady() const { return fonts_.IsReady() && materials_.IsReady(); }
    /// Null when not (yet) loaded.
    const engine::Font* GetFont(std::string_view fontName) const;
    const engine::ui::TextMaterial* GetFontMaterial(std::string_view materialName) const;

    /// Readers of the two file kinds; null with the reason in `error` for a file that cannot work.
    static std::shared_ptr<engine::Font> ReadFont(std::string_view text, std::string& error);
    static std::shared_ptr<engine::ui::TextMaterial> ReadMaterial(std::string_view text, std::string& error);

private:
    engine::Resources& resources_;
    std::shared_ptr<engine::ui::UiTheme> theme_;
    AssetCache<engine::Font> fonts_;
    AssetCache<engine::ui::TextMaterial> materials_;
};

}  // namespace Varnok
