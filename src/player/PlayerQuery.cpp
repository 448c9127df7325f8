/*
 * Compares values of the player record with text from outside by working on its JSON save form
 * instead of the C++ fields. Expect checks the operator, fetches the value through Get, then tries
 * an integer, a floating-point and a text comparison in that order.
 */
#include "player/PlayerQuery.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/BigInt.h"
#include "player/SaveForm.h"
#include "player/UserData.h"

namespace Varnok {

namespace {

using Json = nlohmann::ordered_json;

// A JSON number or a decimal string, as an integer; nothing for anything else.
std::optional<engine::BigInt> AsInteger(const std::string& text) {
    std::string digits = text;
    // A stored big integer arrives as "120" with its quotes, while the expected side is usually
    // bare; the length test keeps a lone quote from counting as a pair.
    if (digits.size() >= 2 && digits.front() == '"' && digits.back() == '"')
        digits = digits.substr(1, digits.size() - 2);
    return engine::BigInt::Parse(digits);
}

std::optional<double> AsNumber(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Trailing text such as "12abc" leaves end short of the terminator. Empty text would pass that
    // test, so it is refused separately.
    if (text.empty() || *end != '\0') return std::nullopt;
    return value;
}

template <class T>
bool Holds(const T& a, const std::string& op, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    // Whatever is not matched above lands here as >=, so the operator must already be checked, as
    // Expect does.
    return a >= b;
}

}  // namespace

std::string PlayerQuery::Pointer(const std::string& path) {
    return !path.empty() && path.front() == '/' ? path : "/" + path;
}

std::optional<std::string> PlayerQuery::Get(const UserData& record, const std::string& path) {
    try {
        // Each call serialises and parses the whole record.
        Json json = Json::parse(ToSaveJson(record));
        Json::json_pointer pointer(Pointer(path));
        if (!json.contains(pointer)) return std::nullopt;
        return json.at(pointer).dump();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> PlayerQuery::Expect(const UserData& record, const std::string& path, const std::string& op,
                                               const std::string& expected) {
    static const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">="};
    if (std::find(std::begin(kOps), std::end(kOps), op) == std::end(kOps)) return "unknown comparison '" + op + "'";
    auto actual = Get(record, path);
    if (!actual) return "the player record has no value at " + Pointer(path);
    bool holds = false;
    // Integers go first because doubles merge large neighbours: 9007199254740993 and
    // 9007199254740992 would compare equal.
    if (auto a = AsInteger(*actual), e = AsInteger(expected); a && e) {
        holds = Holds(*a, op, *e);
    } else if (auto an = AsNumber(*actual), en = AsNumber(expected); an && en) {
        holds = Holds(*an, op, *en);
    } else if (op == "==" || op == "!=") {
        std::string text = *actual;
        // Expected text may come with or without JSON quotes, so != must differ from both forms.
        if (text.size() >= 2 && text.front() == '"') text = Json::parse(text).get<std::string>();
        holds = op == "==" ? (text == expected || *actual == expected) : (text != expected && *actual != expected);
    } else {
        return "'" + op + "' compares numbers, not " + *actual + " and " + expected;
    }
    if (holds) return std::nullopt;
    return "expected " + Pointer(path) + " " + op + " " + expected + ", but it is " + *actual;
}

}  // namespace Varnok
