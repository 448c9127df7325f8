/*
 * Parses the text of font and material files into engine objects and enters each loaded one in the
 * interface theme. LoadFont and LoadMaterial turn a name into an asset path and pass the request
 * to a cache, which was given ReadFont or ReadMaterial as its reader in the constructor. The
 * request's callback then fills the theme. Theme entries go by plain name and cache entries by
 * path, so the getters convert the name again before they look it up.
 */
#include "framework/FontLoadManage.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/core/Log.h"
#include "framework/LocalizationText.h"

namespace Varnok {
namespace {

// The art guide's finish of text on colour: a stroke of 22% of the size, repeated 2 px lower.
constexpr float kOutlineShare = 0.22f;
constexpr float kShadowDrop = 2;

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    // The view owns nothing, so it may be used only while the bytes behind the span exist.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Lines without comments and surrounding blanks.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // Counting '\r' as a blank lets files with Windows line ends parse. A '#' starts a comment
        // only as the first visible character: "latin # main" stays whole and ReadFont then
        // rejects it as an unknown face.
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        auto last = line.find_last_not_of(" \t\r");
        lines.push_back(line.substr(first, last - first + 1));
    }
    return lines;
}

}  // namespace

FontLoadManage::FontLoadManage(engine::Resources& resources, std::shared_ptr<engine::ui::UiTheme> theme)
    : resources_(resources),
      theme_(std::move(theme)),
      fonts_("font", [](const std::string&, std::span<const std::uint8_t> bytes,
                        std::string& error) { return ReadFont(AsText(bytes), error); }),
      materials_("material", [](const std::string&, std::span<const std::uint8_t> bytes, std::string& error) {
          return ReadMaterial(AsText(bytes), error);
      }) {}

std::shared_ptr<engine::Font> FontLoadManage::ReadFont(std::string_view text, std::string& error) {
    const auto game = engine::GameFontFaces();  // Latin face first, then Chinese
    std::vector<engine::FaceSource> faces;
    // The order of the lines becomes the order of the faces handed to the font, and a single
    // unknown line rejects the whole file.
    for (const auto& line : Lines(text)) {
        if (line == "latin") {
            faces.push_back(game.at(0));
        } else if (line == "chinese") {
            faces.push_back(game.at(1));
        } else {
            error = "unknown face '" + line + "'";
            return nullptr;
        }
    }
    if (faces.empty()) {
        error = "no faces listed";
        return nullptr;
    }
    auto font = std::make_shared<engine::Font>(faces);
    if (!font->Valid()) {
        error = "none of its faces could be read";
        return nullptr;
    }
    return font;
}

std::shared_ptr<engine::ui::TextMaterial> FontLoadManage::ReadMaterial(std::string_view text, std::string& error) {
    auto lines = Lines(text);
    // Lines has already dropped comments and blank lines, so a material file may hold those around
    // its one line.
    if (lines.size() != 1) {
        error = "expected one line";
        return nullptr;
    }
    auto material = std::make_shared<engine::ui::TextMaterial>();
    const std::string& line = lines[0];
    if (line == "plain") return material;
    // "outline 3C4AA5" leaves "3C4AA5". Any other start leaves an empty string, which fails the
    // length check below, as does a second blank before the digits.
    std::string digits = line.starts_with("outline ") ? line.substr(8) : std::string();
    // std::stoul throws on text without digits and accepts signs and a "0x" prefix, so the six
    // characters are checked first. The cast matters because std::isxdigit is undefined for
    // negative char values.
    bool hex = digits.size() == 6 && std::all_of(digits.begin(), digits.end(),
                                                 [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex) {
        error = "expected 'plain' or 'outline RRGGBB', not '" + line + "'";
        return nullptr;
    }
    auto rgb = std::uint32_t(std::stoul(digits, nullptr, 16));
    material->outlineShare = kOutlineShare;
    material->outlineColor = engine::Color::Hex(rgb);
    material->shadowDrop = kShadowDrop;
    return material;
}

void FontLoadManage::LoadDefaultFontAndMaterial() {
    LoadFont(LocalizationText::kEnglishFont);
    LoadFont(LocalizationText::kChineseFont);
    // The outer loop over languages sets the order of the requests. Reading front() relies on each
    // record naming at least one language, which LocalizationText's list does.
    for (int language : {int(engine::Language::English), int(engine::Language::ChineseSimplified)})
        for (const auto& record : LocalizationText::LocalFontList())
            if (record.language.front() == language) LoadMaterial(record.MaterialName);
}

void FontLoadManage::LoadFont(std::string_view fontName, Callback loadSuccessCallback) {
    fonts_.Request(resources_, AssetUtility::GetFontAsset(fontName),
                   [this, name = std::string(fontName), done = std::move(loadSuccessCallback)](const std::string& path,
                                                                                               engine::Font&) {
                       // The theme entry is set before `done` runs, so the caller's callback can
                       // already use the font by name.
                       theme_->fonts[name] = fonts_.Shared(path);
                       if (done) done();
                       engine::Log::Info("load font {0} success", path);
                   });
}

void FontLoadManage::LoadMaterial(std::string_view materialName, Callback loadSuccessCallback) {
    // The name is copied into the callback because the view may refer to text that is gone when it
    // runs. The callback also holds `this`, so this object must still exist then.
    materials_.Request(resources_, AssetUtility::GetFontMaterialAsset(materialName),
                       [this, name = std::string(materialName), done = std::move(loadSuccessCallback)](
                           const std::string& path, engine::ui::TextMaterial& material) {
                           theme_->materials[name] = material;
                           if (done) done();
                           engine::Log::Info("load material {0} success", path);
                       });
}

const engine::Font* FontLoadManage::GetFont(std::string_view fontName) const {
    return fonts_.Find(AssetUtility::GetFontAsset(fontName));
}

const engine::ui::TextMaterial* FontLoadManage::GetFontMaterial(std::string_view materialName) const {
    return materials_.Find(AssetUtility::GetFontMaterialAsset(materialName));
}

}  // namespace Varnok
