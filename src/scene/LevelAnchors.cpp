/*
 * Reads anchor nodes into static tables that the rest of the scene looks up by key. Each InitPos
 * clears its table first and then fills it from the children of the node it is given, storing
 * world positions, so a table describes the last node read and does not follow nodes that move
 * afterwards. Machine anchors get their key from KeyOf, manager points from a number in the name,
 * and arrow points from their place among the children.
 */
#include "scene/LevelAnchors.h"

#include <charconv>
#include <regex>

#include "engine/core/Log.h"
#include "engine/world/Node.h"

namespace Varnok {

engine::OrderedMap<std::string, engine::Vec3> MachinePositionData::dicAllCunChuPos;
engine::OrderedMap<int, std::vector<engine::Vec3>> ManagerPointData::dicAllManagerPos;
engine::OrderedMap<int, std::vector<engine::Vec3>> JianTouPointData::dicJianTouPos;

namespace {

std::vector<engine::Vec3> ChildPositions(const engine::Node& node) {
    std::vector<engine::Vec3> points;
    points.reserve(node.ChildCount());
    for (const auto& child : node.Children()) points.push_back(child->WorldPosition());
    return points;
}

}  // namespace

std::string MachinePositionData::KeyOf(std::string_view name) {
    static const std::regex pile(R"(cunchu_MachineCommodity_pos_(\d+_\d+))");
    static const std::regex machine(R"(cunchu_Machine_pos_(\d+))");
    static const std::regex area(R"(cunchu_BigArea_pos_(\d+))");
    std::match_results<std::string_view::const_iterator> m;
    // The pile pattern captures both numbers, and dropping the underscore joins them: "101_2"
    // becomes "1012". The other two patterns capture a single number that is returned unchanged.
    // The searches accept the pattern anywhere in the name, so a prefix or suffix does no harm.
    if (std::regex_search(name.begin(), name.end(), m, pile)) {
        std::string key = m[1].str();
        key.erase(key.find('_'), 1);
        return key;
    }
    if (std::regex_search(name.begin(), name.end(), m, machine)) return m[1].str();
    if (std::regex_search(name.begin(), name.end(), m, area)) return m[1].str();
    return {};
}

void MachinePositionData::InitPos(const engine::Node& node) {
    dicAllCunChuPos.clear();
    // Anchors sit two levels down: the direct children are groups whose own names are not read.
    for (const auto& group : node.Children())
        for (const auto& anchor : group->Children())
            dicAllCunChuPos.try_emplace(KeyOf(anchor->Name()), anchor->WorldPosition());
}

engine::Vec3 MachinePositionData::GetPosition(const std::string& areaId) {
    auto it = dicAllCunChuPos.find(areaId);
    return it == dicAllCunChuPos.end() ? engine::Vec3{} : it->second;
}

void ManagerPointData::InitPos(const engine::Node& node) {
    dicAllManagerPos.clear();
    for (const auto& child : node.Children()) {
        const std::string& name = child->Name();
        // The key is the text between the first and second underscore, or up to the end of the
        // name when there is no second one. "point_12_left" and "point_12" both give 12.
        std::size_t first = name.find('_');
        std::size_t end = first == std::string::npos ? first : name.find('_', first + 1);
        std::string_view part = first == std::string::npos
                                    ? std::string_view()
                                    : std::string_view(name).substr(
                                          first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
        int key = 0;
        auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), key);
        // The whole part must be a number: "point_12a" stops parsing at the "a", is logged and
        // skipped. An empty part is rejected as well.
        if (part.empty() || error != std::errc() || ptr != part.data() + part.size()) {
            engine::Log::Error("Manager point '{}' has no number after its first '_'.", name);
            continue;
        }
        // The first child of a key keeps its points; a later one is logged and dropped.
        if (!dicAllManagerPos.try_emplace(key, ChildPositions(*child)).second)
            engine::Log::Error("Manager point {} is named twice ('{}').", key, name);
    }
}

void JianTouPointData::InitPos(const engine::Node& node) {
    dicJianTouPos.clear();
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        dicJianTouPos.try_emplace(int(i), ChildPositions(node.Child(i)));
}

}  // namespace Varnok
