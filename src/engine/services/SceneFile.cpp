/*
 * Turns scene or prefab XML into a tree of nodes with their components. BuildSceneTree parses the
 * text and checks the root, then Reader walks the elements: Contents handles the children of a
 * node, calls itself for nested nodes and passes component elements to Component. Attributes are
 * checked against the known names before they are read, and each problem ends the build with a
 * SceneError that gives file and line. Sprites and skeletons come from the caller's lookups, and
 * their names are noted as dependencies on the way.
 */
#include "engine/services/SceneFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TileLayer.h"

namespace engine {

namespace {

// The transparent comparator lets these sets and the map below be searched with a string_view,
// without building a string. An attribute that is read but not listed here would be refused as
// unknown.
const std::set<std::string, std::less<>> kNodeAttributes = {"name", "pos",   "rotation", "scale",
                                                            "tag",  "layer", "active"};
const std::set<std::string, std::less<>> kDrawAttributes = {"order", "sorting-layer", "color"};
// The component elements and the attributes that are theirs alone; <tiles> has none beyond the
// drawing ones. A new kind needs an entry here and a branch in Component, whose last branch takes
// whatever is left as a collider.
const std::map<std::string, std::set<std::string, std::less<>>, std::less<>> kComponents = {
    {"sprite", {"sprite", "flip-x", "flip-y", "size"}},
    {"tiles", {}},
    {"skeleton", {"file", "animation", "loop", "time-scale"}},
    {"collider", {"size", "offset"}},
};

// Holds views and references to the arguments of BuildSceneTree, so it must not outlive that call.
// Its methods are const, yet they add to the caller's dependency list through the pointer.
class Reader {
public:
    Reader(std::string_view source, const std::string& file, const SceneLookups& lookups,
           std::vector<std::string>* dependencies)
        : source_(source), file_(file), lookups_(lookups), dependencies_(dependencies) {}

    [[noreturn]] void Fail(const pugi::xml_node& x, const std::string& message) const {
        throw SceneError(fmt::format("{}:{}: {}", file_, LineOf(std::size_t(x.offset_debug())), message));
    }

    int LineOf(std::size_t offset) const {
        offset = std::min(offset, source_.size());
        return 1 + int(std::count(source_.begin(), source_.begin() + std::ptrdiff_t(offset), '\n'));
    }

    // Splits the attribute at whitespace and wants between `min` and `max` numbers. An absent
    // attribute reads as empty text and so fails the count when `min` is 1 or more; callers with
    // an optional attribute test for it first.
    std::vector<float> Numbers(const pugi::xml_node& x, const char* attribute, std::size_t min, std::size_t max) const {
        std::string_view text = x.attribute(attribute).value();
        std::vector<float> out;
        std::istringstream in{std::string(text)};
        std::string word;
        while (in >> word) {
            float value = 0;
            auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
            // The whole word has to be used up: "1.5px" or "1,2" stops early and is refused, where
            // a plain parse would quietly take the first number.
            if (error != std::errc() || end != word.data() + word.size())
                Fail(x, fmt::format("{}=\"{}\" is not a number list", attribute, text));
            out.push_back(value);
        }
        if (out.size() < min || out.size() > max)
            Fail(x, fmt::format("{}=\"{}\" needs {} to {} numbers", attribute, text, min, max));
        return out;
    }
    // The fallback serves only an absent attribute; one that is present but empty is an error.
    // Integer and Flag follow the same rule.
    float Number(const pugi::xml_node& x, const char* attribute, float fallback) const {
        if (!x.attribute(attribute)) return fallback;
        return Numbers(x, attribute, 1, 1)[0];
    }
    int Integer(const pugi::xml_node& x, const char* attribute, int fallback) const {
        if (!x.attribute(attribute)) return fallback;
        std::string_view text = x.attribute(attribute).value();
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // "2.0" is refused, as parsing stops at the point, and so is a number too large for an
        // int.
        if (error != std::errc() || end != text.data() + text.size())
            Fail(x, fmt::format("{}=\"{}\" is not a whole number", attribute, text));
        return value;
    }
    bool Flag(const pugi::xml_node& x, const char* attribute, bool fallback) const {
        if (!x.attribute(attribute)) return fallback;
        std::string_view text = x.attribute(attribute).value();
        if (text == "true") return true;
        if (text == "false") return false;
        Fail(x, fmt::format("{}=\"{}\" is neither true nor false", attribute, text));
    }
    // The length check leaves six or eight hex digits, which always fit the 32-bit value.
    Color ParseColor(const pugi::xml_node& x) const {
        std::string_view text = x.attribute("color").value();
        std::uint32_t value = 0;
        bool ok = text.size() >= 7 && text[0] == '#' && (text.size() == 7 || text.size() == 9);
        if (ok) {
            auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
            ok = error == std::errc() && end == text.data() + text.size();
        }
        if (!ok) Fail(x, fmt::format("color=\"{}\" is not #RRGGBB or #RRGGBBAA", text));
        // "#FF800080" parses to 0xFF800080: the shift leaves the colour 0xFF8000 and the low byte
        // gives alpha 0x80, or 128. Six digits are passed on without an alpha.
        return text.size() == 7 ? Color::Hex(value) : Color::Hex(value >> 8, std::uint8_t(value & 0xFF));
    }
    const Sprite& FindSprite(const pugi::xml_node& x, std::string_view name) const {
        // "Scene/vip_house" notes "Scene"; a name without a slash is noted whole. This comes
        // before the lookup, so the atlas is listed even when the sprite is then missing.
        Depend(name.substr(0, name.find('/')));
        const Sprite* sprite = lookups_.sprite ? lookups_.sprite(name) : nullptr;
        if (!sprite) Fail(x, fmt::format("no sprite '{}'", name));
        return *sprite;
    }

    // Accepts the element's own names, plus the node or drawing names when the flags say so. It
    // makes a misspelt attribute an error instead of a silently used default.
    void CheckAttributes(const pugi::xml_node& x, const std::set<std::string, std::less<>>& own, bool node,
                         bool drawable) const {
        for (pugi::xml_attribute a : x.attributes()) {
            std::string_view name = a.name();
            bool known =
                own.count(name) || (node && kNodeAttributes.count(name)) || (drawable && kDrawAttributes.count(name));
            if (!known) Fail(x, fmt::format("unknown attribute {} on <{}>", name, x.name()));
        }
    }

    // Shared by the root, nodes and points. Position and scale are left alone when absent, while
    // rotation, tag and layer are always set, to 0 or an empty tag if not given.
    void Transform(const pugi::xml_node& x, Node& node) const {
        if (x.attribute("pos")) {
            auto p = Numbers(x, "pos", 2, 3);
            node.SetPosition(Vec3{p[0], p[1], p.size() > 2 ? p[2] : 0.0f});
        }
        node.SetRotation(Number(x, "rotation", 0));
        if (x.attribute("scale")) {
            auto s = Numbers(x, "scale", 1, 2);
            // A single number scales both axes: "2" becomes 2 by 2.
            node.SetScale(Vec2{s[0], s.size() > 1 ? s[1] : s[0]});
        }
        node.SetTag(x.attribute("tag").value());
        node.SetLayer(Integer(x, "layer", 0));
    }

    // Colour is left to the callers, which set it only when the attribute is present and so keep
    // the component's own default.
    void Draw(const pugi::xml_node& x, Drawable& drawable) const {
        drawable.order = Integer(x, "order", 0);
        drawable.sortingLayer = Integer(x, "sorting-layer", 0);
    }

    // Each <row> gives a starting cell and a list of sprite names separated by whitespace, laid
    // out along increasing x.
    void Tiles(const pugi::xml_node& x, Node& node) const {
        auto& layer = node.Add<TileLayer>();
        Draw(x, layer);
        if (x.attribute("color")) layer.color = ParseColor(x);
        for (pugi::xml_node row : x.children()) {
            if (row.type() != pugi::node_element) continue;
            if (std::string_view(row.name()) != "row")
                Fail(row, fmt::format("unknown element <{}> in <tiles>", row.name()));
            CheckAttributes(row, {"x", "y"}, false, false);
            Cell cell{Integer(row, "x", 0), Integer(row, "y", 0)};
            std::istringstream in{std::string(row.child_value())};
            std::string name;
            // A "." leaves its cell empty but still moves on by one: from x="2" y="5", the text
            // "Scene/a . Scene/b" fills cells (2, 5) and (4, 5).
            for (; in >> name; ++cell.x)
                if (name != ".") layer.SetTile(cell, FindSprite(row, name));
        }
    }

    // `kind` must be a key of kComponents, as the result of find is used unchecked; Contents makes
    // sure of it.
    void Component(const pugi::xml_node& x, std::string_view kind, Node& node) const {
        // A collider is not drawn, so order, sorting layer and colour are refused on it.
        CheckAttributes(x, kComponents.find(kind)->second, false, kind != "collider");
        if (kind == "tiles") return Tiles(x, node);
        if (kind == "sprite") {
            if (!x.attribute("sprite")) Fail(x, "<sprite> needs sprite=\"Atlas/name\"");
            auto& sprite = node.Add<SpriteRenderer>(FindSprite(x, x.attribute("sprite").value()));
            Draw(x, sprite);
            if (x.attribute("color")) sprite.color = ParseColor(x);
            sprite.flipX = Flag(x, "flip-x", false);
            sprite.flipY = Flag(x, "flip-y", false);
            if (x.attribute("size")) {
                auto s = Numbers(x, "size", 2, 2);
                sprite.SetSlicedSize({s[0], s[1]});
            }
        } else if (kind == "skeleton") {
            std::string_view file = x.attribute("file").value();
            // Noted under its file name, before the lookup, just as FindSprite does with atlases.
            Depend(file);
            auto data = lookups_.skeleton ? lookups_.skeleton(file) : nullptr;
            if (!data) Fail(x, fmt::format("no skeleton '{}'", file));
            // A skeleton names its sprites within its own atlas; a sprite attached by the game (the
            // goods a vehicle carries) may name its own atlas.
            // The full name is put together in a buffer of its own, as an animation that swaps
            // attachments looks them up again at every swap.
            auto inAtlas = [lookup = lookups_.sprite, atlas = data->atlas,
                            full = std::string()](std::string_view name) mutable -> const Sprite* {
                // This function holds its own copies of the lookup and the atlas name, as
                // attachment swaps call it after the reader is gone.
                if (!lookup) return nullptr;
                if (atlas.empty()) return lookup(name);
                full.assign(atlas).append("/").append(name);
                // For the atlas "Cars", the name "Goods/box" is tried as "Cars/Goods/box" first
                // and as "Goods/box" only if that fails. A name without a slash gets no second try
                // and gives null.
                if (const Sprite* own = lookup(full)) return own;
                return name.find('/') != std::string_view::npos ? lookup(name) : nullptr;
            };
            auto& skeleton = node.Add<SkeletonRenderer>(data, inAtlas);
            Draw(x, skeleton);
            if (x.attribute("color")) skeleton.color = ParseColor(x);
            skeleton.SetTimeScale(Number(x, "time-scale", 1));
            if (auto animation = x.attribute("animation")) {
                // Checked here so that a wrong name is reported with its line in the scene file.
                if (!data->FindAnimation(animation.value()))
                    Fail(x, fmt::format("skeleton '{}' has no animation '{}'", file, animation.value()));
                // The animation goes on track 0 and repeats unless loop="false"; `loop` is read
                // only together with an animation.
                skeleton.State().SetAnimation(0, animation.value(), Flag(x, "loop", true));
            }
        } else {
            auto& collider = node.Add<BoxCollider>();
            // Without these attributes the collider keeps its own default size and offset.
            if (x.attribute("size")) {
                auto s = Numbers(x, "size", 2, 2);
                collider.size = {s[0], s[1]};
            }
            if (x.attribute("offset")) {
                auto o = Numbers(x, "offset", 2, 2);
                collider.offset = {o[0], o[1]};
            }
        }
    }

    // The contents of a node element: components on it, child nodes and named points under it.
    void Contents(const pugi::xml_node& x, Node& node) const {
        for (pugi::xml_node child : x.children()) {
            // Skips comments and text between the elements.
            if (child.type() != pugi::node_element) continue;
            std::string_view kind = child.name();
            if (kind == "node") {
                CheckAttributes(child, {}, true, false);
                Node& sub = node.AddChild(child.attribute("name").value());
                Transform(child, sub);
                Contents(child, sub);
                // Set last, when everything under the node is built; an inactive node still gets
                // all its components and children.
                sub.SetActive(Flag(child, "active", true));
            } else if (kind == "point") {
                CheckAttributes(child, {"name", "pos"}, false, false);
                // A missing attribute and an empty one both read as "", so this refuses either.
                if (!*child.attribute("name").value()) Fail(child, "<point> needs a name");
                Node& point = node.AddChild(child.attribute("name").value());
                Transform(child, point);
                // Has to follow Transform, which sets the tag to empty because a point may not
                // carry a tag attribute.
                point.SetTag("point");
            } else if (kComponents.count(kind)) {
                Component(child, kind, node);
            } else {
                Fail(child, fmt::format("unknown element <{}>", kind));
            }
        }
    }

private:
    // An atlas or skeleton the tree draws from, noted once, in order of first use.
    void Depend(std::string_view asset) const {
        // A linear search keeps the order of first use, which a set would lose. Names the caller
        // already had in the list are not added again.
        if (dependencies_ && std::find(dependencies_->begin(), dependencies_->end(), asset) == dependencies_->end())
            dependencies_->emplace_back(asset);
    }

    std::string_view source_;
    const std::string& file_;
    const SceneLookups& lookups_;
    std::vector<std::string>* dependencies_;
};

}  // namespace

// Raises SceneError at the first problem; the part of the tree built so far is freed on the way
// out, but `dependencies` keeps the names noted until then.
std::unique_ptr<Node> BuildSceneTree(std::string_view xml, const std::string& fileName, const SceneLookups& lookups,
                                     std::vector<std::string>* dependencies) {
    // Made before parsing, as its LineOf also turns the offset of an XML syntax error into a line.
    Reader reader(xml, fileName, lookups, dependencies);
    pugi::xml_document doc;
    // pugixml parses a copy of the buffer, so `xml` stays unchanged and LineOf can count its
    // newlines afterwards.
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result)
        throw SceneError(
            fmt::format("{}:{}: {}", fileName, reader.LineOf(std::size_t(result.offset)), result.description()));
    pugi::xml_node root = doc.document_element();
    std::string_view kind = root.name();
    if (kind != "scene" && kind != "prefab")
        reader.Fail(root, fmt::format("unknown element <{}>: the root is a <scene> or a <prefab>", kind));
    // The root takes the same attributes as a <node> and is built by the same steps, with `active`
    // again last.
    reader.CheckAttributes(root, {}, true, false);
    auto node = std::make_unique<Node>(root.attribute("name").value());
    reader.Transform(root, *node);
    reader.Contents(root, *node);
    node->SetActive(reader.Flag(root, "active", true));
    return node;
}

}  // namespace engine
