#pragma once
// Screens and cells read from layout files, with shared templates.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/world/Node.h"
#include "engine/world/Sprite.h"

namespace engine::ui {

/// A layout that cannot be built; the message starts with the file and line.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a layout needs from the game: sprites by "Atlas/sprite" name and texts by key. A text
/// lookup that returns nothing leaves the key as the text, for the audit to find.
struct LayoutLookups {
    std::function<const Sprite*(std::string_view)> sprite;
    std::function<std::string(std::string_view)> text;
};

/// Builds node trees from layout XML (the format is described in docs/layouts.md). Templates
/// come from their own files and are instantiated with <use>; unknown elements or attributes,
/// unknown parameters and missing templates are errors naming the file and line.
class LayoutLibrary {
public:
    explicit LayoutLibrary(LayoutLookups lookups = {});
    ~LayoutLibrary();
    LayoutLibrary(const LayoutLibrary&) = delete;
    LayoutLibrary& operator=(const LayoutLibrary&) = delete;

    /// Reads the templates of one file, or of every .xml file in a folder.
    void LoadTemplates(const std::filesystem::path& path);
    void AddTemplates(std::string_view xml, const std::string& fileName);
    bool HasTemplate(std::string_view name) const;

    /// Builds a form or a cell from a file or from text. The root carries a NameIndex.
    std::unique_ptr<Node> Load(const std::filesystem::path& file) const;
    std::unique_ptr<Node> Build(std::string_view xml, const std::string& fileName) const;
    /// Builds one template on its own, as a cell or a piece.
    std::unique_ptr<Node> Instantiate(std::string_view templateName) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
