/*
 * Turns saved records into JSON text and back, choosing the form of each value at compile time
 * from its C++ type. ToSaveJson lets TextWriter recurse through the record's fields and append to
 * one string. FromSaveJson parses the text and lets Reader walk the same field lists, overwriting
 * the record in place and collecting the paths it could not use, which are then logged. The two
 * type switches mirror each other, so a change to the form of a type has to be made in both. The
 * templates are defined here, so a record type can be saved on its own from elsewhere only if it
 * is instantiated at the end.
 */
#include "player/SaveForm.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/Log.h"
#include "player/UserData.h"

namespace Varnok {
namespace {

using Json = nlohmann::ordered_json;

// False for every type, for the static_assert of a type that has no save form.
template <class>
struct NoSaveForm : std::false_type {};

// Builds the dotted paths of the report: "dicStageData" and "1" give "dicStageData.1", while an
// empty root path adds no leading dot.
std::string Child(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
}

// The shortest text of a float can round differently once read as a double; the exact value never does.
Json FloatToJson(float value) {
    // JSON numbers cannot express these values, so they become strings that ReadFloat turns back.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    auto read = std::from_chars(text, written.ptr, shortest);
    // 0.1f is stored as 0.1, not 0.10000000149011612, because 0.1 casts back to the same float.
    // The largest float has the shortest text 3.4028235e+38, which as a double lies above FLT_MAX;
    // ReadFloat would refuse it, so the exact value is written instead.
    if (read.ec == std::errc() && std::fabs(shortest) <= FLT_MAX && static_cast<float>(shortest) == value)
        return shortest;
    return static_cast<double>(value);
}

// JSON object keys must be strings, so integer keys are written in decimal and enum keys as their
// underlying number. ParseKey is the inverse.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

template <class K>
bool ParseKey(const std::string& text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else {
        using Integer =
            typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        // The alias above picks a trait first and takes its ::type afterwards, so
        // std::underlying_type is not evaluated for a plain integer key.
        Integer value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be one number in range: an empty key, "12x" or an overflowing
        // number is refused and key stays untouched.
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        key = static_cast<K>(value);
        return true;
    }
}

/// Writes a value's JSON text straight into one string: the same text as dumping what Write builds,
/// without building it. Numbers and plain strings are written here; floats and strings that need
/// escaping go through the JSON library's own writer, so that they come out exactly as it writes them.
class TextWriter {
public:
    // The library's writer appends to the same string as the direct writes, so both kinds of
    // output land in call order.
    explicit TextWriter(std::string& out)
        : out_(out), json_(nlohmann::detail::output_adapter<char, std::string>(out), ' ') {}

    template <class V>
    void Put(const V& value) {
        // The order of the branches matters: bool is also an integral type and would come out as a
        // number if that test came first.
        if constexpr (std::is_same_v<V, bool>) {
            out_ += value ? "true" : "false";
        } else if constexpr (std::is_same_v<V, std::string>) {
            PutString(value);
        } else if constexpr (std::is_same_v<V, float>) {
            json_.dump(FloatToJson(value), false, false, 0);
        } else if constexpr (std::is_enum_v<V>) {
            PutInteger(static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (std::is_integral_v<V>) {
            PutInteger(value);
        } else if constexpr (std::is_same_v<V, engine::BigInt>) {
            PutString(value.ToString());
        } else if constexpr (Saved<V>) {
            // The separator doubles as a flag for an empty record: it starts as the opening brace
            // and turns into a comma after the first field. If it is still a brace at the end,
            // nothing was written and the full "{}" is added.
            char separator = '{';
            ForEachField<V>([&](const char* name, auto member) {
                out_ += separator;
                separator = ',';
                PutString(name);
                out_ += ':';
                Put(value.*member);
            });
            out_ += separator == '{' ? "{}" : "}";
        } else if constexpr (kIsUniquePtr<V>) {
            // An empty pointer is written as null, which Read turns back into an empty pointer.
            if (value)
                Put(*value);
            else
                out_ += "null";
        } else if constexpr (kIsOrderedMap<V>) {
            char separator = '{';
            for (const auto& [key, entry] : value) {
                out_ += separator;
                separator = ',';
                PutString(KeyText(key));
                out_ += ':';
                Put(entry);
            }
            out_ += separator == '{' ? "{}" : "}";
        } else if constexpr (Sequence<V>) {
            char separator = '[';
            for (const auto& entry : value) {
                out_ += separator;
                separator = ',';
                Put(entry);
            }
            out_ += separator == '[' ? "[]" : "]";
        } else if constexpr (TupleLike<V>) {
            char separator = '[';
            // The comma fold runs left to right, so the entries keep the tuple's order, which is
            // the only thing that identifies them on reading.
            std::apply([&](const auto&... entry) { ((out_ += separator, separator = ',', Put(entry)), ...); }, value);
            out_ += separator == '[' ? "[]" : "]";
        } else {
            static_assert(NoSaveForm<V>::value, "this type has no save form");
        }
    }

private:
    template <class I>
    void PutInteger(I value) {
        // The longest 64-bit values, signed or unsigned, take 20 characters, so the conversion
        // cannot run out of room and its error code needs no check.
        char text[24];
        auto written = std::to_chars(text, text + sizeof text, value);
        out_.append(text, written.ptr);
    }
    void PutString(std::string_view text) {
        // Where char is signed, bytes above 0x7F are negative and fail the first test, so
        // non-ASCII text also goes through the library's writer.
        bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c != '"' && c != '\\'; });
        if (plain) {
            out_ += '"';
            out_ += text;
            out_ += '"';
        } else {
            json_.dump(Json(std::string(text)), false, false, 0);
        }
    }

    std::string& out_;
    nlohmann::detail::serializer<Json> json_;
};

/// Reads stored values into a record, noting what it cannot use instead of stopping.
class Reader {
public:
    explicit Reader(SaveFormReport& report) : report_(report) {}

    // Returns false, with the path noted, when the value as a whole cannot be used. Faults inside
    // a container or record are noted under their own paths and do not make the outer read fail.
    template <class V>
    bool Read(const Json& json, V& out, const std::string& path) {
        if constexpr (std::is_same_v<V, bool>) {
            if (!json.is_boolean()) return Unreadable(path);
            out = json.get<bool>();
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!json.is_string()) return Unreadable(path);
            out = json.get<std::string>();
        } else if constexpr (std::is_same_v<V, float>) {
            return ReadFloat(json, out, path);
        } else if constexpr (std::is_enum_v<V>) {
            // The range check is that of the underlying type; the number is not compared with the
            // enum's named members.
            std::underlying_type_t<V> value{};
            if (!ReadInteger(json, value, path)) return false;
            out = static_cast<V>(value);
        } else if constexpr (std::is_integral_v<V>) {
            return ReadInteger(json, out, path);
        } else if constexpr (std::is_same_v<V, engine::BigInt>) {
            return ReadBigInt(json, out, path);
        } else if constexpr (Saved<V>) {
            return ReadFields(json, out, path);
        } else if constexpr (kIsUniquePtr<V>) {
            if (json.is_null()) {
                out.reset();
                return true;
            }
            // Reading into a new object keeps the old one if the stored value has the wrong kind.
            // On success the old object is replaced entirely, so fields the save omits take their
            // initial values, not the old object's.
            auto fresh = std::make_unique<typename V::element_type>();
            if (!Read(json, *fresh, path)) return false;
            out = std::move(fresh);
        } else if constexpr (kIsOrderedMap<V>) {
            return ReadMap(json, out, path);
        } else if constexpr (kIsOrderedSet<V>) {
            if (!json.is_array()) return Unreadable(path);
            V fresh;
            for (std::size_t i = 0; i < json.size(); ++i) {
                typename V::const_iterator::value_type key{};
                // An unreadable element is left out, since a set has no positions to preserve.
                if (Read(json[i], key, Child(path, std::to_string(i)))) fresh.insert(key);
            }
            out = std::move(fresh);
        } else if constexpr (Sequence<V>) {
            if (!json.is_array()) return Unreadable(path);
            V fresh;
            fresh.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                typename V::value_type entry{};
                // The result is ignored on purpose: an unreadable entry stays as a default value
                // so that later entries keep their index. Reading [5, "x", 7] into integers gives
                // 5, 0, 7 and reports the path ending in ".1".
                Read(json[i], entry, Child(path, std::to_string(i)));
                fresh.push_back(std::move(entry));
            }
            out = std::move(fresh);
        } else if constexpr (TupleLike<V>) {
            // The length must match exactly, because entries are told apart by position alone.
            // They are then read in place, so one that is unreadable keeps the value it had.
            if (!json.is_array() || json.size() != std::tuple_size_v<V>) return Unreadable(path);
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                (Read(json[I], std::get<I>(out), Child(path, std::to_string(I))), ...);
            }
            (std::make_index_sequence<std::tuple_size_v<V>>());
        } else {
            static_assert(NoSaveForm<V>::value, "this type has no save form");
        }
        return true;
    }

private:
    bool Unreadable(const std::string& path) {
        report_.unreadableValues.push_back(path);
        return false;
    }

    template <class I>
    bool ReadInteger(const Json& json, I& out, const std::string& path) {
        // Non-negative numbers parse as unsigned and are tested first: the library also counts
        // them as integers, and one above the signed 64-bit maximum would not survive the signed
        // read below. For a 32-bit field, 3000000000 exceeds 2147483647 and is reported, not
        // truncated.
        if (json.is_number_unsigned()) {
            auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return Unreadable(path);
            out = static_cast<I>(value);
            return true;
        }
        // A number written with a fraction or exponent, even 5.0, is not an integer to the library
        // and is refused.
        if (!json.is_number_integer()) return Unreadable(path);
        auto value = json.get<std::int64_t>();
        if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max()) return Unreadable(path);
        out = static_cast<I>(value);
        return true;
    }

    bool ReadFloat(const Json& json, float& out, const std::string& path) {
        if (json.is_string()) {
            const auto& text = json.get_ref<const std::string&>();
            if (text == "inf")
                out = std::numeric_limits<float>::infinity();
            else if (text == "-inf")
                out = -std::numeric_limits<float>::infinity();
            else if (text == "nan")
                out = std::numeric_limits<float>::quiet_NaN();
            else
                return Unreadable(path);
            return true;
        }
        if (!json.is_number()) return Unreadable(path);
        double value = json.get<double>();
        // Values such as 1e39 are refused before the cast, whose result would be undefined outside
        // float's range. The negated form makes NaN fail as well.
        if (!(std::fabs(value) <= FLT_MAX)) return Unreadable(path);
        out = static_cast<float>(value);
        return true;
    }

    // The writer stores decimal strings, but plain integers are accepted too. Unsigned ones need
    // their own conversion, because values above the signed 64-bit maximum do not fit the other
    // constructor. Numbers with a fraction are refused.
    bool ReadBigInt(const Json& json, engine::BigInt& out, const std::string& path) {
        if (json.is_string()) {
            auto value = engine::BigInt::Parse(json.get_ref<const std::string&>());
            if (!value) return Unreadable(path);
            out = std::move(*value);
        } else if (json.is_number_unsigned()) {
            out = engine::BigInt::FromUint64(json.get<std::uint64_t>());
        } else if (json.is_number_integer()) {
            out = engine::BigInt(json.get<std::int64_t>());
        } else {
            return Unreadable(path);
        }
        return true;
    }

    // Stored fields are read over the record one by one; a field that is missing or unreadable
    // keeps the value it had before.
    template <class V>
    bool ReadFields(const Json& json, V& out, const std::string& path) {
        if (!json.is_object()) return Unreadable(path);
        std::vector<std::string_view> known;
        ForEachField<V>([&](const char* name, auto member) {
            known.emplace_back(name);
            if (auto it = json.find(name); it != json.end()) Read(*it, out.*member, Child(path, name));
        });
        // Unknown names are only reported. Their values do not enter the record, so a later
        // ToSaveJson will not write them back.
        for (const auto& [name, value] : json.items()) {
            if (std::find(known.begin(), known.end(), name) == known.end())
                report_.unknownFields.push_back(Child(path, name));
        }
        return true;
    }

    template <class K, class V>
    bool ReadMap(const Json& json, engine::OrderedMap<K, V>& out, const std::string& path) {
        if (!json.is_object()) return Unreadable(path);
        // The stored map replaces the old one as a whole: entries that exist only in the old map
        // disappear, and nothing is merged.
        engine::OrderedMap<K, V> fresh;
        for (const auto& [text, value] : json.items()) {
            K key{};
            if (!ParseKey(text, key)) {
                Unreadable(Child(path, text));
                continue;
            }
            // A record that is built from its key (a manager card from its id) gets that key's initial values.
            auto slot = [&] {
                if constexpr (Saved<V> && std::is_constructible_v<V, const K&>)
                    return fresh.try_emplace(key, key);
                else
                    return fresh.try_emplace(key);
            }();
            // An entry with a usable key stays even if its value is unreadable, and then holds its
            // initial values. Only a bad key drops the entry.
            Read(value, slot.first->second, Child(path, text));
        }
        out = std::move(fresh);
        return true;
    }

    SaveFormReport& report_;
};

// Enough paths to find the fault; the count tells the rest.
constexpr std::size_t kShown = 8;

// Writes at most one warning per kind of fault. With ten unknown fields it gives the count 10, the
// first eight paths and then ", ...".
void LogReport(const SaveFormReport& report) {
    auto first = [](const std::vector<std::string>& paths) {
        // The joined view refers to the report's strings without copying them, so it must be used
        // while the report is alive, as both calls below do.
        return fmt::join(paths.begin(), paths.begin() + std::min(paths.size(), kShown), ", ");
    };
    if (!report.unknownFields.empty())
        engine::Log::Warning("The save holds {} fields this game does not know; they are ignored: {}{}",
                             report.unknownFields.size(), first(report.unknownFields),
                             report.unknownFields.size() > kShown ? ", ..." : "");
    if (!report.unreadableValues.empty())
        engine::Log::Warning("The save holds {} values that cannot be read; those fields keep their value: {}{}",
                             report.unreadableValues.size(), first(report.unreadableValues),
                             report.unreadableValues.size() > kShown ? ", ..." : "");
}

}  // namespace

template <Saved T>
std::string ToSaveJson(const T& record) {
    std::string text;
    // Reserves 65,536 characters up front to spare the repeated regrowing that many small appends
    // would cause.
    text.reserve(1 << 16);
    TextWriter(text).Put(record);
    return text;
}

template <Saved T>
SaveFormReport FromSaveJson(std::string_view json, T& record) {
    SaveFormReport report;
    // The last argument turns exceptions off, so malformed text gives a discarded value, which the
    // next test catches together with valid JSON that is not an object.
    Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning("A saved record is not a JSON object; it is left as it was.");
        return report;
    }
    // From here on the result counts as parsed, even if single fields turn out unreadable;
    // PlayerSave::Take relies on this flag alone.
    report.parsed = true;
    Reader(report).Read(parsed, record, "");
    LogReport(report);
    return report;
}

// Every record that can be saved or loaded on its own; the records inside them need no line.
// T is a type, which cannot stand in parentheses. NOLINTBEGIN(bugprone-macro-parentheses)
#define VARNOK_SAVE_FORM(T)                       \
    template std::string ToSaveJson<T>(const T&); \
    template SaveFormReport FromSaveJson<T>(std::string_view, T&);
// NOLINTEND(bugprone-macro-parentheses)
VARNOK_SAVE_FORM(UserData)
VARNOK_SAVE_FORM(StageData)
VARNOK_SAVE_FORM(MachineBaseData)
VARNOK_SAVE_FORM(CarBaseData)
VARNOK_SAVE_FORM(ManagerCardInfo)
VARNOK_SAVE_FORM(SkillInfo)
VARNOK_SAVE_FORM(FishCommodityData)
VARNOK_SAVE_FORM(ProductOrder)
VARNOK_SAVE_FORM(MissionRecordUnit)
VARNOK_SAVE_FORM(WorkshopOrder)
VARNOK_SAVE_FORM(Fish)
VARNOK_SAVE_FORM(Fishpond)
VARNOK_SAVE_FORM(FishEntityLocalData)
VARNOK_SAVE_FORM(Privilege)
VARNOK_SAVE_FORM(ShopGoldBuyInfo)
VARNOK_SAVE_FORM(StarPassLocationData)
VARNOK_SAVE_FORM(StarPassMissionLocationData)
#undef VARNOK_SAVE_FORM

}  // namespace Varnok
