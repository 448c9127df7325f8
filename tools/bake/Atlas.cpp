// SVG sources to atlases: rigs cut into parts, recoloured variants, trimmed and packed sprites.

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "AtlasSettings.h"
#include "Folders.h"
#include "Png.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace bake {
namespace {

// Turns one atlas folder of SVG sources into packed PNG pages and a tab-separated index. BakeAtlas
// drives it: LoadSvg parses each file, CutSprites renders the picture and its parts for the
// sources first and then for the recoloured variants, and Trim crops the pixels and hands them to
// Images, which keeps equal pictures once. Sprites refer to images by number, so Pack can place
// the images afterwards and the index can look up where each one landed. Lengths come in three
// units: SVG user space, canvas pixels, and texture pixels, which are canvas pixels times the
// density.
constexpr int kBorder = 2;  // extruded pixels around every sprite, so filtering never reaches a neighbour

/// A group of a rig that turns about its own pivot.
struct Part {
    std::string id;
    double pivotX = 0, pivotY = 0;  // user space of the SVG
    int line = 1;
};

/// One parsed SVG file and the geometry needed to place its pixels.
struct SvgSource {
    fs::path file;
    std::string name;  // sprite name: stem, or sub/stem
    // Kept after parsing because LineOfNode counts lines in it for error messages.
    std::string text;
    pugi::xml_document doc;
    double vbX = 0, vbY = 0, vbW = 0, vbH = 0;  // viewBox
    double width = 0, height = 0;               // canvas pixels
    double pivotX = 0, pivotY = 0;              // user space
    double slice[4] = {0, 0, 0, 0};             // top right bottom left, canvas pixels
    bool whole = false;                         // a rig that bakes its whole picture too
    std::vector<Part> parts;
    // Borrowed, not owned: the settings must outlive the source and be complete before any size is
    // asked for.
    const AtlasSettings* settings = nullptr;

    double Density() const { return settings->density; }
    // Rounded up to whole trim cells; what lies beyond the canvas is transparent and trimmed away.
    int TextureW() const { return CellsOf(width) * settings->cellTexture; }
    // The height follows the same rule as the width. A 101 pixel canvas at density 1.5 with cells
    // of 3 texture pixels needs 151.5 / 3 = 50.5 cells, so 51 cells or 153 texture pixels.
    int TextureH() const { return CellsOf(height) * settings->cellTexture; }
    // From user space to texture pixels: the offset from the viewBox edge is scaled to the canvas
    // and then by the density. With a viewBox 50 wide starting at 10, a canvas of 100 and density
    // 1.5, x = 20 gives 10 * 100 * 1.5 / 50 = 30.
    double ToTextureX(double x) const { return (x - vbX) * width * Density() / vbW; }
    double ToTextureY(double y) const { return (y - vbY) * height * Density() / vbH; }

private:
    // The small subtraction keeps rounding noise in the division from adding a cell when the
    // canvas fills its cells exactly.
    int CellsOf(double canvas) const { return int(std::ceil(canvas * Density() / settings->cellTexture - 1e-9)); }
};

/// Trimmed pixels as they go onto a page; sprites with the same pixels share one.
struct Image {
    int w = 0, h = 0;
    // Row by row without padding, so the bytes alone do not tell a 2 x 8 image from a 4 x 4 one.
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB, w * h
    std::string name;                   // the first sprite that showed it, for errors
    fs::path file;
    int line = 1;
    // Filled in by Pack; x and y are the corner of the picture itself, inside its border.
    int page = 0, x = 0, y = 0;
    std::size_t group = 0;  // the pages it goes on: the first group of the sprites that show it
};

/// One line of the index: a name, where it turns and stretches, and the image it shows.
struct Sprite {
    std::string name;
    fs::path file;
    int line = 1;
    double pivotX = 0, pivotY = 0;  // 0..1 of the trimmed image, y up
    double slice[4] = {0, 0, 0, 0};
    // An index into Images rather than a pointer, because the image list may move in memory as it
    // grows.
    std::size_t image = 0;
};

/// Every distinct image of an atlas, found again by its pixels.
class Images {
public:
    // Returns the number of an equal image if there is one, and drops the new one; the name, file
    // and line kept for errors are then those of the first.
    std::size_t Add(Image image) {
        std::string_view bytes(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size() * 4);
        std::size_t key = std::hash<std::string_view>{}(bytes) ^ (std::size_t(image.w) << 32 | std::size_t(image.h));
        // The hash only narrows the search. Images with the same key are still compared by size
        // and pixels, so a collision cannot merge two different pictures.
        auto& candidates = byHash_[key];
        for (std::size_t i : candidates)
            if (all_[i].w == image.w && all_[i].h == image.h && all_[i].pixels == image.pixels) return i;
        candidates.push_back(all_.size());
        all_.push_back(std::move(image));
        return all_.size() - 1;
    }
    std::vector<Image>& All() { return all_; }
    const Image& operator[](std::size_t i) const { return all_[i]; }

private:
    std::vector<Image> all_;
    std::unordered_map<std::size_t, std::vector<std::size_t>> byHash_;
};

/// A recolouring of one source: class name to colour.
struct Variant {
    std::string name, source;
    // May be empty: the variant is then the source under a second name.
    std::vector<std::pair<std::string, std::string>> colours;
    int line = 1;
    fs::path file;
};

// Pulls the numbers out of an attribute and skips whatever cannot start one, so "0 0 64,32" gives
// four values and "64px" gives 64. A missing attribute reads as an empty string and gives an empty
// list, which callers detect by the count.
std::vector<double> Numbers(const char* text) {
    std::vector<double> values;
    while (text && *text) {
        char* end = nullptr;
        double v = std::strtod(text, &end);
        // Nothing was read here, so step over one character; without this the loop would stay on
        // it forever.
        if (end == text) {
            ++text;
            continue;
        }
        values.push_back(v);
        text = end;
    }
    return values;
}

// The node must belong to svg.doc, since its offset is a position in the text that document was
// loaded from; the edited copies made for rendering have no such offset.
int LineOfNode(const SvgSource& svg, pugi::xml_node node) {
    return LineOf(svg.text, node.offset_debug());
}

// Settles viewBox, canvas size, pivot and slice insets. The viewBox and the size stand in for each
// other when one is missing, and later divisions by vbW and vbH rely on the check that they are
// above zero.
void ReadGeometry(SvgSource& svg) {
    pugi::xml_node root = svg.doc.document_element();
    if (std::strcmp(root.name(), "svg") != 0) throw BakeError(svg.file, 1, "the root element is not <svg>");
    auto box = Numbers(root.attribute("viewBox").value());
    auto w = Numbers(root.attribute("width").value()), h = Numbers(root.attribute("height").value());
    if (box.size() == 4) {
        svg.vbX = box[0], svg.vbY = box[1], svg.vbW = box[2], svg.vbH = box[3];
    } else if (!w.empty() && !h.empty()) {
        // Without a viewBox, user space starts at 0,0 and one unit is one canvas pixel.
        svg.vbW = w[0], svg.vbH = h[0];
    }
    svg.width = w.empty() ? svg.vbW : w[0];
    svg.height = h.empty() ? svg.vbH : h[0];
    if (svg.vbW <= 0 || svg.vbH <= 0 || svg.width <= 0 || svg.height <= 0)
        throw BakeError(svg.file, LineOfNode(svg, root), "the <svg> needs a viewBox or a width and height");

    auto pivot = Numbers(root.attribute("data-pivot").value());
    // Edges count as inside, so a viewBox of "0 0 100 50" keeps the default pivot 0,0, its top
    // left corner. One of "10 10 100 50" does not contain the origin and gets its centre, 60,35.
    bool originInside = svg.vbX <= 0 && 0 <= svg.vbX + svg.vbW && svg.vbY <= 0 && 0 <= svg.vbY + svg.vbH;
    if (pivot.size() == 2) {
        svg.pivotX = pivot[0], svg.pivotY = pivot[1];
    } else if (!originInside) {
        svg.pivotX = svg.vbX + svg.vbW / 2, svg.pivotY = svg.vbY + svg.vbH / 2;
    }
    svg.whole = std::strcmp(root.attribute("data-whole").value(), "true") == 0;
    if (auto slice = root.attribute("data-slice")) {
        auto insets = Numbers(slice.value());
        // Only a present attribute is checked; without data-slice all four insets stay 0.
        if (insets.size() != 4)
            throw BakeError(svg.file, LineOfNode(svg, root), "data-slice needs four insets: top right bottom left");
        std::copy(insets.begin(), insets.end(), svg.slice);
    }
}

// A group counts as a part by having data-pivot at all; whether its value is usable is checked in
// FindParts.
bool IsPart(pugi::xml_node node) {
    return std::strcmp(node.name(), "g") == 0 && node.attribute("data-pivot");
}

void FindParts(SvgSource& svg, pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (IsPart(child)) {
            int line = LineOfNode(svg, child);
            auto pivot = Numbers(child.attribute("data-pivot").value());
            if (pivot.size() != 2) throw BakeError(svg.file, line, "data-pivot needs two numbers: x y");
            std::string id = child.attribute("id").value();
            if (id.empty()) throw BakeError(svg.file, line, "a rig part needs an id");
            // Added before descending, so a part comes ahead of the parts nested in it.
            // CollectParts walks the same way, and KeepOnlyPart needs both orders to agree because
            // it finds a part by its number.
            svg.parts.push_back(Part{id, pivot[0], pivot[1], line});
        }
        FindParts(svg, child);
    }
}

std::unique_ptr<SvgSource> LoadSvg(const fs::path& file, std::string name, const AtlasSettings& settings) {
    auto svg = std::make_unique<SvgSource>();
    svg->settings = &settings;
    svg->file = file;
    svg->name = std::move(name);
    svg->text = ReadFile(file);
    // Parses a copy of the text, leaving svg->text unchanged for counting lines.
    pugi::xml_parse_result parsed = svg->doc.load_buffer(svg->text.data(), svg->text.size());
    if (!parsed)
        throw BakeError(file, LineOf(svg->text, parsed.offset),
                        std::string("the SVG does not parse: ") + parsed.description());
    ReadGeometry(*svg);
    FindParts(*svg, svg->doc.document_element());
    return svg;
}

// Tells what may be removed around a part. Definitions such as gradients, masks and styles stay,
// because the part may refer to them from anywhere in the document; text and comments between
// elements are not elements and stay too.
bool Graphic(pugi::xml_node node) {
    static const char* kept[] = {"style",          "defs",           "title",    "desc", "metadata",
                                 "linearGradient", "radialGradient", "clipPath", "mask", "pattern",
                                 "symbol",         "filter",         "marker"};
    if (node.type() != pugi::node_element) return false;
    return std::none_of(std::begin(kept), std::end(kept),
                        [&](const char* k) { return std::strcmp(k, node.name()) == 0; });
}

// Removes the parts below the node but not the node itself, even if it is a part.
void RemoveNestedParts(pugi::xml_node node) {
    // Collected first and removed after the loop, because removing a child while walking the
    // children would break the iteration.
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node child : node.children()) {
        if (IsPart(child))
            doomed.push_back(child);
        else
            RemoveNestedParts(child);
    }
    // Parts inside a removed part go with it, which is why the walk does not descend into one.
    for (auto d : doomed) node.remove_child(d);
}

// The parts in document order, the order FindParts lists them in.
void CollectParts(pugi::xml_node node, std::vector<pugi::xml_node>& parts) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (IsPart(child)) parts.push_back(child);
        CollectParts(child, parts);
    }
}

// Leaves only the part, its ancestors and the non-drawing elements (styles, gradients) in the document.
void KeepOnlyPart(pugi::xml_document& doc, std::size_t index) {
    std::vector<pugi::xml_node> parts;
    CollectParts(doc.document_element(), parts);
    pugi::xml_node part = parts.at(index);
    // A nested part is a sprite of its own, so its drawing must not appear in the outer part's
    // picture as well.
    RemoveNestedParts(part);
    // Climbs from the part to the root and clears the drawn siblings at each level. The ancestors
    // themselves remain, since their transforms and inherited styles decide where and how the part
    // is drawn.
    for (pugi::xml_node node = part; node != doc.document_element(); node = node.parent()) {
        std::vector<pugi::xml_node> doomed;
        for (pugi::xml_node sibling : node.parent().children())
            if (sibling != node && Graphic(sibling)) doomed.push_back(sibling);
        for (auto d : doomed) node.parent().remove_child(d);
    }
}

// Appends a style sheet instead of editing the shapes. A class hull with #AA3322 becomes
// .hull{fill:#AA3322 !important}, where !important lets it win over fills set in attributes or
// ordinary rules. Strokes keep their colour.
void Recolour(pugi::xml_document& doc, const Variant& variant) {
    std::string css;
    for (const auto& [cls, colour] : variant.colours) css += fmt::format(".{}{{fill:{} !important}}", cls, colour);
    doc.document_element().append_child("style").append_child(pugi::node_pcdata).set_value(css.c_str());
}

std::string Serialise(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

// Draws the document into a surface of whole trim cells and returns its pixels without row
// padding. The where and line arguments serve errors only, so a variant's failure points at its
// line in the variants file.
std::vector<std::uint32_t> Render(const SvgSource& svg, const std::string& text, const fs::path& where, int line) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle) {
        std::string reason = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw BakeError(where, line, "the SVG does not render: " + reason);
    }
    int w = svg.TextureW(), h = svg.TextureH();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The viewport is the exact canvas times the density, not the rounded-up surface, so the
    // picture is not stretched and the extra pixels at the right and bottom stay transparent.
    RsvgRectangle viewport{0, 0, svg.width * svg.Density(), svg.height * svg.Density()};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels(std::size_t(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo chooses the stride, which may be larger than the row's own
    // bytes.
    for (int y = 0; y < h; ++y) std::memcpy(&pixels[std::size_t(y) * w], data + std::size_t(y) * stride, w * 4);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    // Checked only after the surface and the handle are released, so throwing here does not leak
    // them.
    if (!ok) {
        std::string reason = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw BakeError(where, line, "the SVG does not render: " + reason);
    }
    return pixels;
}

// Cuts away transparent edges in whole trim cells, so sizes and insets stay whole canvas pixels. An empty picture
// gives no sprite.
std::optional<Sprite> Trim(const SvgSource& svg, std::vector<std::uint32_t> pixels, double pivotX, double pivotY,
                           std::string name, const fs::path& where, int line, bool sliced, Images& images) {
    int w = svg.TextureW(), h = svg.TextureH();
    // Starts as an inside-out box that the first visible pixel turns the right way round; if no
    // pixel has any alpha, x0 stays at or above x1.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[std::size_t(y) * w + x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    if (x0 >= x1) return std::nullopt;
    const int cell = svg.settings->cellTexture;
    // Start edges move down and end edges up to the next cell border. With cells of 3, columns 7
    // to 10 become 6 to 12. The end cannot pass the texture, whose sides are whole cells.
    x0 -= x0 % cell, y0 -= y0 % cell;
    x1 += (cell - x1 % cell) % cell, y1 += (cell - y1 % cell) % cell;

    // Copies the name, which is moved into the sprite only afterwards.
    Image image{x1 - x0, y1 - y0, {}, name, where, line};
    image.pixels.resize(std::size_t(image.w) * image.h);
    for (int y = 0; y < image.h; ++y)
        std::memcpy(&image.pixels[std::size_t(y) * image.w], &pixels[std::size_t(y + y0) * w + x0], image.w * 4);
    Sprite sprite;
    sprite.name = std::move(name);
    sprite.file = where;
    sprite.line = line;
    // The pivot becomes a fraction of the trimmed box and may lie below 0 or above 1 when it is
    // outside the visible pixels.
    sprite.pivotX = (svg.ToTextureX(pivotX) - x0) / image.w;
    // Flipped because texture rows run down and the index counts up: a pivot at row 18 in a box
    // that starts at row 6 and is 48 high gives 1 - 12 / 48 = 0.75.
    sprite.pivotY = 1 - (svg.ToTextureY(pivotY) - y0) / image.h;
    if (sliced) {
        double cut[4] = {double(y0), double(w - x1), double(h - y1), double(x0)};
        // Insets were measured from the canvas edge, so what was trimmed there comes off: 10 at
        // the left with 6 texture pixels cut at density 1.5 leaves 10 - 4 = 6. An inset that was
        // trimmed away entirely becomes 0.
        for (int i = 0; i < 4; ++i) sprite.slice[i] = std::max(0.0, svg.slice[i] - cut[i] / svg.Density());
    }
    sprite.image = images.Add(std::move(image));
    return sprite;
}

bool UsesClass(pugi::xml_node node, const std::string& cls);

// True when none of the variant's classes is drawn in the document, so recolouring cannot change a pixel.
bool Untouched(const pugi::xml_document& doc, const Variant& variant) {
    return std::none_of(variant.colours.begin(), variant.colours.end(),
                        [&](const auto& c) { return UsesClass(doc, c.first); });
}

// For a rig, every part `<name>/<part>` and what it draws outside its parts as `<name>`; the whole picture as
// `<name>` only when the rig asks for it with data-whole. A picture that is no rig is `<name>`. A variant's part
// that no recoloured class reaches shows the source's part, without rendering it again.
void CutSprites(const SvgSource& svg, const Variant* variant, std::vector<Sprite>& sprites, Images& images) {
    std::string name = variant ? variant->name : svg.name;
    int line = variant ? variant->line : 1;
    const fs::path& where = variant ? variant->file : svg.file;
    // Remembered so the end can tell whether this source or variant produced any sprite.
    std::size_t before = sprites.size();
    bool wholePicture = svg.parts.empty() || svg.whole;
    pugi::xml_document picture;
    // Every edit is made on a copy, because svg.doc is used again for each part and each variant.
    picture.reset(svg.doc);
    if (!wholePicture) RemoveNestedParts(picture.document_element());
    if (variant) Recolour(picture, *variant);
    auto sprite = Trim(svg, Render(svg, Serialise(picture), where, line), svg.pivotX, svg.pivotY, name, where, line,
                       true, images);
    if (sprite) sprites.push_back(std::move(*sprite));
    // Moving the sprite out does not empty the optional, so this still tells whether anything was
    // drawn. A rig with nothing outside its parts is fine and simply has no sprite of its own
    // name.
    if (!sprite && wholePicture) throw BakeError(where, line, fmt::format("sprite '{}' draws nothing", name));
    for (std::size_t i = 0; i < svg.parts.size(); ++i) {
        const Part& part = svg.parts[i];
        std::string partName = name + "/" + part.id;
        int partLine = variant ? line : part.line;
        pugi::xml_document doc;
        doc.reset(svg.doc);
        KeepOnlyPart(doc, i);
        // Asked after the cut, so only classes on the part, its ancestors and the kept definitions
        // count. A variant without colours passes for every part.
        if (variant && Untouched(doc, *variant)) {
            std::string original = svg.name + "/" + part.id;
            auto same =
                std::find_if(sprites.begin(), sprites.end(), [&](const Sprite& s) { return s.name == original; });
            if (same != sprites.end()) {
                // Copied before the push, which may reallocate the vector and invalidate the
                // iterator. The copy keeps the image number and pivot, so both names show the same
                // pixels.
                Sprite copy = *same;
                copy.name = partName, copy.file = where, copy.line = partLine;
                sprites.push_back(std::move(copy));
            }
            continue;  // a part the source does not show is a mount point in the variant too
        }
        if (variant) Recolour(doc, *variant);
        auto sprite = Trim(svg, Render(svg, Serialise(doc), where, partLine), part.pivotX, part.pivotY, partName, where,
                           partLine, false, images);
        // An empty part is a mount point, such as where goods sit on a ship; it has no picture of its own.
        if (sprite) sprites.push_back(std::move(*sprite));
    }
    if (sprites.size() == before) throw BakeError(where, line, fmt::format("sprite '{}' draws nothing", name));
}

// Compares whole words of the class attribute: "hull dark" contains hull but not hul. Starting
// from a document, it covers the root element too.
bool UsesClass(pugi::xml_node node, const std::string& cls) {
    for (pugi::xml_node n : node.children()) {
        std::istringstream classes(n.attribute("class").value());
        for (std::string c; classes >> c;)
            if (c == cls) return true;
        if (UsesClass(n, cls)) return true;
    }
    return false;
}

// Reads one variant per line and checks it against the loaded SVG files, so a variant cannot be
// based on another variant. The colour column may be left out.
std::vector<Variant> ReadVariants(const fs::path& file, const std::map<std::string, SvgSource*>& sources) {
    std::vector<Variant> variants;
    std::istringstream in(ReadFile(file));
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream cells(text);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() < 2 || fields[0].empty())
            throw BakeError(file, line, "expected name<TAB>source<TAB>class=#RRGGBB,...");
        Variant variant{fields[0], fields[1], {}, line, file};
        auto source = sources.find(variant.source);
        if (source == sources.end())
            throw BakeError(file, line, fmt::format("variant '{}' names no source '{}'", variant.name, variant.source));
        std::istringstream pairs(fields.size() > 2 ? fields[2] : "");
        for (std::string pair; std::getline(pairs, pair, ',');) {
            // An entry of spaces alone is erased completely and then rejected for its empty class
            // name.
            pair.erase(0, pair.find_first_not_of(' '));
            auto eq = pair.find('=');
            // Without an equals sign the colour is empty and fails the hex test, so that case
            // needs no error of its own.
            std::string cls = pair.substr(0, eq), colour = eq == std::string::npos ? "" : pair.substr(eq + 1);
            bool hex = colour.size() == 7 && colour[0] == '#' &&
                       colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (cls.empty() || !hex) throw BakeError(file, line, fmt::format("'{}' is not class=#RRGGBB", pair));
            // A misspelt class would otherwise recolour nothing without a word.
            if (!UsesClass(source->second->doc, cls))
                throw BakeError(file, line, fmt::format("source '{}' has no class '{}'", variant.source, cls));
            variant.colours.emplace_back(cls, colour);
        }
        variants.push_back(std::move(variant));
    }
    return variants;
}

// Places images on pages with stb_rect_pack, each group on pages of its own after the pages of the groups
// before it; a page takes what fits and the rest goes on the next one. Returns the number of pages.
int Pack(std::vector<Image>& images, int side, std::size_t groups) {
    int page = 0;
    for (std::size_t group = 0; group < groups; ++group) {
        std::vector<std::size_t> waiting;
        for (std::size_t i = 0; i < images.size(); ++i)
            if (images[i].group == group) waiting.push_back(i);
        // The page number goes up after each pass and carries on into the next group, so groups do
        // not share a page and an empty group takes none. Groups needing 2, 0 and 1 pages use
        // pages 0, 1 and 2, and the result is 3.
        for (; !waiting.empty(); ++page) {
            std::vector<stbrp_rect> rects;
            for (std::size_t i : waiting) {
                Image& m = images[i];
                // Also what lets the loop end: once every image fits an empty page, each pass
                // places at least one. On a page of side 1024 the largest image is 1020, because
                // the border takes 2 on each side.
                if (m.w + 2 * kBorder > side || m.h + 2 * kBorder > side)
                    throw BakeError(m.file, m.line,
                                    fmt::format("sprite '{}' is larger than a page ({} x {} with its border, pages are "
                                                "at most {} x {})",
                                                m.name, m.w + 2 * kBorder, m.h + 2 * kBorder, side, side));
                rects.push_back(stbrp_rect{int(i), m.w + 2 * kBorder, m.h + 2 * kBorder, 0, 0, 0});
            }
            // One node per pixel of width lets stb_rect_pack place rectangles at any column
            // without rounding widths up.
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(side));
            stbrp_context context;
            stbrp_init_target(&context, side, side, nodes.data(), int(nodes.size()));
            stbrp_pack_rects(&context, rects.data(), int(rects.size()));
            waiting.clear();
            for (const auto& r : rects) {
                Image& m = images[std::size_t(r.id)];
                if (!r.was_packed) {
                    waiting.push_back(std::size_t(r.id));
                    continue;
                }
                // The packed rectangle includes the border, so the picture starts kBorder further
                // in.
                m.page = page, m.x = r.x + kBorder, m.y = r.y + kBorder;
            }
            std::sort(waiting.begin(), waiting.end());
        }
    }
    return page;
}

struct PageSize {
    int w = 1, h = 1;
};

// A page is cropped to what it holds.
std::vector<PageSize> PageSizes(const std::vector<Image>& images, int pages) {
    std::vector<PageSize> sizes(static_cast<std::size_t>(pages));
    for (const auto& m : images) {
        PageSize& s = sizes[std::size_t(m.page)];
        // The right and bottom borders count as content: an image at x = 2 that is 6 wide makes
        // the page at least 10 wide.
        s.w = std::max(s.w, m.x + m.w + kBorder), s.h = std::max(s.h, m.y + m.h + kBorder);
    }
    return sizes;
}

void WritePage(const std::vector<Image>& images, int page, PageSize size, const fs::path& file) {
    std::vector<std::uint32_t> data(std::size_t(size.w) * size.h, 0);
    for (const auto& m : images) {
        if (m.page != page) continue;
        // The border repeats the nearest edge pixel.
        for (int y = -kBorder; y < m.h + kBorder; ++y) {
            // Does not go negative, since Pack leaves at least kBorder in front of every image.
            std::uint32_t* row = &data[std::size_t(m.y + y) * size.w];
            int sy = std::clamp(y, 0, m.h - 1);
            for (int x = -kBorder; x < m.w + kBorder; ++x)
                row[m.x + x] = m.pixels[std::size_t(sy) * m.w + std::clamp(x, 0, m.w - 1)];
        }
    }
    WritePng(file, size.w, size.h, data);
}

// Four decimals at most, without trailing zeros: 1.5000 becomes 1.5 and 100.0000 becomes 100, as
// the point stops the stripping. A tiny negative value would print as -0 and is written as 0.
std::string Number(double v) {
    std::string s = fmt::format("{:.4f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Needs the pages and positions from Pack. Position and size are in texture pixels; sizeW, sizeH
// and the slices are in canvas pixels.
std::string Index(const std::vector<Sprite>& sprites, const Images& images, double density) {
    std::string text =
        "# name\tpage\tx\ty\tw\th\tsizeW\tsizeH\tpivotX\tpivotY\tsliceTop\tsliceRight\tsliceBottom\tsliceLeft\t"
        "density\n";
    for (const auto& s : sprites) {
        const Image& m = images[s.image];
        text += fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", s.name, m.page, m.x, m.y,
                            m.w, m.h, Number(m.w / density), Number(m.h / density), Number(s.pivotX), Number(s.pivotY),
                            Number(s.slice[0]), Number(s.slice[1]), Number(s.slice[2]), Number(s.slice[3]),
                            Number(density));
    }
    return text;
}

}  // namespace

BakeResult BakeAtlas(const BakeContext& ctx, const Unit& unit) {
    const fs::path folder = fs::path(unit.key);
    const std::string atlas = folder.filename().string();
    AtlasSettings settings;
    // A pass of its own, because loading a source already needs the density, wherever atlas.txt
    // stands among the inputs.
    for (const auto& input : unit.inputs)
        if (fs::path(input).lexically_relative(folder) == "atlas.txt") settings = ReadAtlasSettings(ctx.source / input);
    std::vector<std::unique_ptr<SvgSource>> sources;
    std::map<std::string, SvgSource*> byName;
    fs::path variantsFile;
    for (const auto& input : unit.inputs) {
        fs::path rel = fs::path(input).lexically_relative(folder);
        if (rel == "variants.tsv") variantsFile = ctx.source / input;
        if (rel.extension() != ".svg") continue;
        // The name is the path below the atlas folder without its extension, so ship/hull.svg
        // becomes ship/hull.
        sources.push_back(LoadSvg(ctx.source / input, Generic(rel.parent_path() / rel.stem()), settings));
        byName[sources.back()->name] = sources.back().get();
    }
    std::vector<Variant> variants;
    // Waits until all sources are loaded, because each variant must find its source by name.
    if (!variantsFile.empty()) variants = ReadVariants(variantsFile, byName);

    std::vector<Sprite> sprites;
    Images images;
    for (const auto& svg : sources) CutSprites(*svg, nullptr, sprites, images);
    // After all sources, since an untouched part of a variant is looked up among the sprites
    // already cut.
    for (const auto& variant : variants) CutSprites(*byName.at(variant.source), &variant, sprites, images);
    std::map<std::string, const Sprite*> seen;
    // Names can meet in several ways: part hull of ship.svg and the file ship/hull.svg both give
    // ship/hull. The map points into the vector, so this must come before the sort.
    for (const auto& s : sprites) {
        auto [it, fresh] = seen.emplace(s.name, &s);
        if (!fresh)
            throw BakeError(s.file, s.line,
                            fmt::format("duplicate sprite '{}' in atlas {} (also from {}:{})", s.name, atlas,
                                        it->second->file.string(), it->second->line));
    }
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });

    // An image shared by sprites of several groups goes with the first of those groups.
    const std::size_t groups = settings.groups.size() + 1;  // the last takes what no group names
    // Starts at the last group so that the minimum below can only move an image forward; one shown
    // by sprites of groups 2 and 0 ends in group 0.
    for (auto& image : images.All()) image.group = groups - 1;
    for (const auto& s : sprites) {
        Image& image = images.All()[s.image];
        image.group = std::min(image.group, GroupOf(settings, s.name));
    }
    int pages = Pack(images.All(), settings.page, groups);
    std::vector<PageSize> sizes = PageSizes(images.All(), pages);
    double megabytes = 0;
    // Four bytes per pixel of the cropped page: 1024 x 512 counts as 2 MB. The check comes before
    // the first page is written.
    for (const auto& s : sizes) megabytes += double(s.w) * s.h * 4 / (1 << 20);
    if (settings.budgetMb > 0 && megabytes > settings.budgetMb)
        throw BakeError(settings.file, settings.budgetLine,
                        fmt::format("atlas {} needs {:.1f} MB of textures in {} pages, over its budget of {} MB", atlas,
                                    megabytes, pages, Number(settings.budgetMb)));
    BakeResult result;
    for (int page = 0; page < pages; ++page) {
        std::string name = fmt::format("art/{}_{}.png", atlas, page);
        WritePage(images.All(), page, sizes[std::size_t(page)], ctx.out / name);
        result.outputs.push_back(name);
    }
    std::string index = fmt::format("art/{}.atlas", atlas);
    WriteFile(ctx.out / index, Index(sprites, images, settings.density));
    result.outputs.push_back(index);
    result.summary = fmt::format("atlas {}: {} sprites, {} images, {} pages, {:.1f} MB", atlas, sprites.size(),
                                 images.All().size(), pages, megabytes);
    return result;
}

}  // namespace bake
