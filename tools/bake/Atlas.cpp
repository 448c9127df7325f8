// SVG sources to atlases: rigs cut into parts, recoloured variants, trimmed and packed sprites.

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "Folders.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace bake {
namespace {

constexpr int kDensity = 2;      // texture pixels per canvas pixel
constexpr int kPageSize = 2048;  // largest page side
constexpr int kBorder = 2;       // extruded pixels around every sprite, so filtering never reaches a neighbour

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
    std::string text;
    pugi::xml_document doc;
    double vbX = 0, vbY = 0, vbW = 0, vbH = 0;  // viewBox
    double width = 0, height = 0;               // canvas pixels
    double pivotX = 0, pivotY = 0;              // user space
    double slice[4] = {0, 0, 0, 0};             // top right bottom left, canvas pixels
    std::vector<Part> parts;

    int TextureW() const { return int(std::ceil(width * kDensity)); }
    int TextureH() const { return int(std::ceil(height * kDensity)); }
    double ToTextureX(double x) const { return (x - vbX) * width * kDensity / vbW; }
    double ToTextureY(double y) const { return (y - vbY) * height * kDensity / vbH; }
};

/// A trimmed picture on its way into a page.
struct Sprite {
    std::string name;
    fs::path file;
    int line = 1;
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB, w * h
    double pivotX = 0, pivotY = 0;      // 0..1 of the trimmed image, y up
    double slice[4] = {0, 0, 0, 0};
    int page = 0, x = 0, y = 0;
};

/// A recolouring of one source: class name to colour.
struct Variant {
    std::string name, source;
    std::vector<std::pair<std::string, std::string>> colours;
    int line = 1;
    fs::path file;
};

std::vector<double> Numbers(const char* text) {
    std::vector<double> values;
    while (text && *text) {
        char* end = nullptr;
        double v = std::strtod(text, &end);
        if (end == text) {
            ++text;
            continue;
        }
        values.push_back(v);
        text = end;
    }
    return values;
}

int LineOfNode(const SvgSource& svg, pugi::xml_node node) {
    return LineOf(svg.text, node.offset_debug());
}

void ReadGeometry(SvgSource& svg) {
    pugi::xml_node root = svg.doc.document_element();
    if (std::strcmp(root.name(), "svg") != 0) throw BakeError(svg.file, 1, "the root element is not <svg>");
    auto box = Numbers(root.attribute("viewBox").value());
    auto w = Numbers(root.attribute("width").value()), h = Numbers(root.attribute("height").value());
    if (box.size() == 4) {
        svg.vbX = box[0], svg.vbY = box[1], svg.vbW = box[2], svg.vbH = box[3];
    } else if (!w.empty() && !h.empty()) {
        svg.vbW = w[0], svg.vbH = h[0];
    }
    svg.width = w.empty() ? svg.vbW : w[0];
    svg.height = h.empty() ? svg.vbH : h[0];
    if (svg.vbW <= 0 || svg.vbH <= 0 || svg.width <= 0 || svg.height <= 0)
        throw BakeError(svg.file, LineOfNode(svg, root), "the <svg> needs a viewBox or a width and height");

    auto pivot = Numbers(root.attribute("data-pivot").value());
    bool originInside = svg.vbX <= 0 && 0 <= svg.vbX + svg.vbW && svg.vbY <= 0 && 0 <= svg.vbY + svg.vbH;
    if (pivot.size() == 2) {
        svg.pivotX = pivot[0], svg.pivotY = pivot[1];
    } else if (!originInside) {
        svg.pivotX = svg.vbX + svg.vbW / 2, svg.pivotY = svg.vbY + svg.vbH / 2;
    }
    if (auto slice = root.attribute("data-slice")) {
        auto insets = Numbers(slice.value());
        if (insets.size() != 4)
            throw BakeError(svg.file, LineOfNode(svg, root), "data-slice needs four insets: top right bottom left");
        std::copy(insets.begin(), insets.end(), svg.slice);
    }
}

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
            svg.parts.push_back(Part{id, pivot[0], pivot[1], line});
        }
        FindParts(svg, child);
    }
}

std::unique_ptr<SvgSource> LoadSvg(const fs::path& file, std::string name) {
    auto svg = std::make_unique<SvgSource>();
    svg->file = file;
    svg->name = std::move(name);
    svg->text = ReadFile(file);
    pugi::xml_parse_result parsed = svg->doc.load_buffer(svg->text.data(), svg->text.size());
    if (!parsed)
        throw BakeError(file, LineOf(svg->text, parsed.offset),
                        std::string("the SVG does not parse: ") + parsed.description());
    ReadGeometry(*svg);
    FindParts(*svg, svg->doc.document_element());
    return svg;
}

bool Graphic(pugi::xml_node node) {
    static const char* kept[] = {"style",          "defs",           "title",    "desc", "metadata",
                                 "linearGradient", "radialGradient", "clipPath", "mask", "pattern",
                                 "symbol",         "filter",         "marker"};
    if (node.type() != pugi::node_element) return false;
    return std::none_of(std::begin(kept), std::end(kept),
                        [&](const char* k) { return std::strcmp(k, node.name()) == 0; });
}

void RemoveNestedParts(pugi::xml_node node) {
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node child : node.children()) {
        if (IsPart(child))
            doomed.push_back(child);
        else
            RemoveNestedParts(child);
    }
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
    RemoveNestedParts(part);
    for (pugi::xml_node node = part; node != doc.document_element(); node = node.parent()) {
        std::vector<pugi::xml_node> doomed;
        for (pugi::xml_node sibling : node.parent().children())
            if (sibling != node && Graphic(sibling)) doomed.push_back(sibling);
        for (auto d : doomed) node.parent().remove_child(d);
    }
}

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
    RsvgRectangle viewport{0, 0, svg.width * kDensity, svg.height * kDensity};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels(std::size_t(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) std::memcpy(&pixels[std::size_t(y) * w], data + std::size_t(y) * stride, w * 4);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    if (!ok) {
        std::string reason = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw BakeError(where, line, "the SVG does not render: " + reason);
    }
    return pixels;
}

// Cuts away transparent edges in whole canvas pixels, so sizes and insets stay whole numbers.
// An empty picture gives a sprite of no pixels.
Sprite Trim(const SvgSource& svg, const std::vector<std::uint32_t>& pixels, double pivotX, double pivotY,
            std::string name, const fs::path& where, int line, bool sliced) {
    int w = svg.TextureW(), h = svg.TextureH();
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[std::size_t(y) * w + x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    if (x0 >= x1) x0 = x1 = y0 = y1 = 0;
    x0 -= x0 % kDensity, y0 -= y0 % kDensity;
    x1 = std::min(w, x1 + (kDensity - x1 % kDensity) % kDensity);
    y1 = std::min(h, y1 + (kDensity - y1 % kDensity) % kDensity);

    Sprite sprite;
    sprite.name = std::move(name);
    sprite.file = where;
    sprite.line = line;
    sprite.w = x1 - x0, sprite.h = y1 - y0;
    sprite.pixels.resize(std::size_t(sprite.w) * sprite.h);
    for (int y = 0; y < sprite.h; ++y)
        std::memcpy(&sprite.pixels[std::size_t(y) * sprite.w], &pixels[std::size_t(y + y0) * w + x0], sprite.w * 4);
    sprite.pivotX = (svg.ToTextureX(pivotX) - x0) / sprite.w;
    sprite.pivotY = 1 - (svg.ToTextureY(pivotY) - y0) / sprite.h;
    if (sliced) {
        double cut[4] = {double(y0), double(w - x1), double(h - y1), double(x0)};
        for (int i = 0; i < 4; ++i) sprite.slice[i] = std::max(0.0, svg.slice[i] - cut[i] / kDensity);
    }
    return sprite;
}

// The whole picture and, for a rig, every part: named `<name>` and `<name>/<part>`.
void CutSprites(const SvgSource& svg, const Variant* variant, std::vector<Sprite>& sprites) {
    std::string name = variant ? variant->name : svg.name;
    int line = variant ? variant->line : 1;
    const fs::path& where = variant ? variant->file : svg.file;
    pugi::xml_document whole;
    whole.reset(svg.doc);
    if (variant) Recolour(whole, *variant);
    sprites.push_back(
        Trim(svg, Render(svg, Serialise(whole), where, line), svg.pivotX, svg.pivotY, name, where, line, true));
    if (sprites.back().w == 0) throw BakeError(where, line, fmt::format("sprite '{}' draws nothing", name));
    for (std::size_t i = 0; i < svg.parts.size(); ++i) {
        const Part& part = svg.parts[i];
        pugi::xml_document doc;
        doc.reset(whole);
        KeepOnlyPart(doc, i);
        int partLine = variant ? line : part.line;
        Sprite sprite = Trim(svg, Render(svg, Serialise(doc), where, partLine), part.pivotX, part.pivotY,
                             name + "/" + part.id, where, partLine, false);
        // An empty part is a mount point, such as where goods sit on a ship; it has no picture of its own.
        if (sprite.w > 0) sprites.push_back(std::move(sprite));
    }
}

bool UsesClass(pugi::xml_node node, const std::string& cls) {
    for (pugi::xml_node n : node.children()) {
        std::istringstream classes(n.attribute("class").value());
        for (std::string c; classes >> c;)
            if (c == cls) return true;
        if (UsesClass(n, cls)) return true;
    }
    return false;
}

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
            pair.erase(0, pair.find_first_not_of(' '));
            auto eq = pair.find('=');
            std::string cls = pair.substr(0, eq), colour = eq == std::string::npos ? "" : pair.substr(eq + 1);
            bool hex = colour.size() == 7 && colour[0] == '#' &&
                       colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (cls.empty() || !hex) throw BakeError(file, line, fmt::format("'{}' is not class=#RRGGBB", pair));
            if (!UsesClass(source->second->doc, cls))
                throw BakeError(file, line, fmt::format("source '{}' has no class '{}'", variant.source, cls));
            variant.colours.emplace_back(cls, colour);
        }
        variants.push_back(std::move(variant));
    }
    return variants;
}

// Places sprites on pages with stb_rect_pack; a page takes what fits and the rest goes on the next one.
int Pack(std::vector<Sprite>& sprites) {
    std::vector<std::size_t> waiting(sprites.size());
    for (std::size_t i = 0; i < waiting.size(); ++i) waiting[i] = i;
    int page = 0;
    for (; !waiting.empty(); ++page) {
        std::vector<stbrp_rect> rects;
        for (std::size_t i : waiting) {
            Sprite& s = sprites[i];
            if (s.w + 2 * kBorder > kPageSize || s.h + 2 * kBorder > kPageSize)
                throw BakeError(s.file, s.line, fmt::format("sprite '{}' is larger than a page", s.name));
            rects.push_back(stbrp_rect{int(i), s.w + 2 * kBorder, s.h + 2 * kBorder, 0, 0, 0});
        }
        std::vector<stbrp_node> nodes(kPageSize);
        stbrp_context context;
        stbrp_init_target(&context, kPageSize, kPageSize, nodes.data(), int(nodes.size()));
        stbrp_pack_rects(&context, rects.data(), int(rects.size()));
        waiting.clear();
        for (const auto& r : rects) {
            Sprite& s = sprites[std::size_t(r.id)];
            if (!r.was_packed) {
                waiting.push_back(std::size_t(r.id));
                continue;
            }
            s.page = page, s.x = r.x + kBorder, s.y = r.y + kBorder;
        }
        std::sort(waiting.begin(), waiting.end());
    }
    return page;
}

void WritePage(const std::vector<Sprite>& sprites, int page, const fs::path& file) {
    int w = 1, h = 1;
    for (const auto& s : sprites)
        if (s.page == page) w = std::max(w, s.x + s.w + kBorder), h = std::max(h, s.y + s.h + kBorder);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::memset(data, 0, std::size_t(stride) * h);
    for (const auto& s : sprites) {
        if (s.page != page) continue;
        // The border repeats the nearest edge pixel.
        for (int y = -kBorder; y < s.h + kBorder; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(s.y + y) * stride);
            int sy = std::clamp(y, 0, s.h - 1);
            for (int x = -kBorder; x < s.w + kBorder; ++x)
                row[s.x + x] = s.pixels[std::size_t(sy) * s.w + std::clamp(x, 0, s.w - 1)];
        }
    }
    cairo_surface_mark_dirty(surface);
    fs::create_directories(file.parent_path());
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw BakeError(file, 1, "cannot write the page");
}

std::string Number(double v) {
    std::string s = fmt::format("{:.4f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Index(const std::vector<Sprite>& sprites) {
    std::string text =
        "# name\tpage\tx\ty\tw\th\tsizeW\tsizeH\tpivotX\tpivotY\tsliceTop\tsliceRight\tsliceBottom\tsliceLeft\t"
        "density\n";
    for (const auto& s : sprites)
        text += fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", s.name, s.page, s.x, s.y,
                            s.w, s.h, Number(double(s.w) / kDensity), Number(double(s.h) / kDensity), Number(s.pivotX),
                            Number(s.pivotY), Number(s.slice[0]), Number(s.slice[1]), Number(s.slice[2]),
                            Number(s.slice[3]), kDensity);
    return text;
}

}  // namespace

std::vector<std::string> BakeAtlas(const BakeContext& ctx, const Unit& unit) {
    const fs::path folder = fs::path(unit.key);
    const std::string atlas = folder.filename().string();
    std::vector<std::unique_ptr<SvgSource>> sources;
    std::map<std::string, SvgSource*> byName;
    fs::path variantsFile;
    for (const auto& input : unit.inputs) {
        fs::path rel = fs::path(input).lexically_relative(folder);
        if (rel == "variants.tsv") variantsFile = ctx.source / input;
        if (rel.extension() != ".svg") continue;
        sources.push_back(LoadSvg(ctx.source / input, Generic(rel.parent_path() / rel.stem())));
        byName[sources.back()->name] = sources.back().get();
    }
    std::vector<Variant> variants;
    if (!variantsFile.empty()) variants = ReadVariants(variantsFile, byName);

    std::vector<Sprite> sprites;
    for (const auto& svg : sources) CutSprites(*svg, nullptr, sprites);
    for (const auto& variant : variants) CutSprites(*byName.at(variant.source), &variant, sprites);
    std::map<std::string, const Sprite*> seen;
    for (const auto& s : sprites) {
        auto [it, fresh] = seen.emplace(s.name, &s);
        if (!fresh)
            throw BakeError(s.file, s.line,
                            fmt::format("duplicate sprite '{}' in atlas {} (also from {}:{})", s.name, atlas,
                                        it->second->file.string(), it->second->line));
    }
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });

    int pages = Pack(sprites);
    std::vector<std::string> outputs;
    for (int page = 0; page < pages; ++page) {
        std::string name = fmt::format("art/{}_{}.png", atlas, page);
        WritePage(sprites, page, ctx.out / name);
        outputs.push_back(name);
    }
    std::string index = fmt::format("art/{}.atlas", atlas);
    WriteFile(ctx.out / index, Index(sprites));
    outputs.push_back(index);
    return outputs;
}

}  // namespace bake
