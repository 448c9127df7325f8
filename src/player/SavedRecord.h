#pragma once
// Saved records name their fields once; that list drives saving, loading, comparing and filling.

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/BigInt.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "framework/BIorF.h"

namespace Varnok {

/// One saved field: the name it is stored under and the member that holds it.
template <class T, class M>
struct SavedField {
    const char* name;
    M T::*member;
};

/// One field of a field list: Field("level", &S::level).
template <class T, class M>
constexpr SavedField<T, M> Field(const char* name, M T::*member) {
    return {name, member};
}

/// The field list of a record, in declaration order: MakeFields(Field("id", &S::id), Field("level", &S::level)).
template <class T, class M, class... More>
constexpr auto MakeFields(SavedField<T, M> first, More... more) {
    return std::tuple<SavedField<T, M>, More...>{first, more...};
}

/// The same from a flat list of names and members: MakeFields(Field("id", &S::id), Field("level", &S::level)).
/// The pairs are picked out of one flat tuple by index, since nesting would cost the compiler a
/// tuple type per field; long records should prefer the form above, which needs no flat tuple.
template <class... Args>
requires(sizeof...(Args) % 2 == 1) constexpr auto MakeFields(const char* name, Args... args) {
    const std::tuple<const char*, Args...> flat{name, args...};
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::make_tuple(Field(std::get<2 * I>(flat), std::get<2 * I + 1>(flat))...);
    }
    (std::make_index_sequence<(sizeof...(Args) + 1) / 2>{});
}

/// The field list of a saved type: its static Fields(), or a specialisation for a type of a lower layer.
template <class T>
struct FieldsOf {};
template <class T>
requires requires {
    T::Fields();
}
struct FieldsOf<T> {
    static constexpr auto Get() { return T::Fields(); }
};
template <>
struct FieldsOf<BIorF> {
    static constexpr auto Get() { return MakeFields(Field("bi", &BIorF::bi), Field("f", &BIorF::f)); }
};
template <>
struct FieldsOf<engine::Vec3> {
    static constexpr auto Get() {
        return MakeFields(Field("x", &engine::Vec3::x), Field("y", &engine::Vec3::y), Field("z", &engine::Vec3::z));
    }
};

/// A type saved as an object of named fields.
template <class T>
concept Saved = requires {
    FieldsOf<T>::Get();
};

/// Calls fn(name, member) for every saved field of T, in declaration order.
template <Saved T, class Fn>
void ForEachField(Fn&& fn) {
    std::apply([&](auto... field) { (fn(field.name, field.member), ...); }, FieldsOf<T>::Get());
}

template <class T>
inline constexpr bool kIsUniquePtr = false;
template <class T>
inline constexpr bool kIsUniquePtr<std::unique_ptr<T>> = true;

template <class T>
inline constexpr bool kIsOrderedMap = false;
template <class K, class V>
inline constexpr bool kIsOrderedMap<engine::OrderedMap<K, V>> = true;

template <class T>
inline constexpr bool kIsOrderedSet = false;
template <class K>
inline constexpr bool kIsOrderedSet<engine::OrderedSet<K>> = true;

/// Fixed-size values stored as arrays: pairs, tuples and std::array.
template <class T>
concept TupleLike = requires {
    std::tuple_size<T>::value;
};

/// Variable-size sequences stored as arrays.
template <class T>
concept Sequence = !TupleLike<T> && !std::is_same_v<T, std::string> && requires(const T& t) {
    t.begin();
    t.end();
    t.size();
};

/// True when a save could not tell the two values apart: floats compare by bits (every NaN is
/// alike), maps and lists in order, owned records by content, and null only equals null.
template <class V>
bool SameSaved(const V& a, const V& b) {
    if constexpr (std::is_same_v<V, float>) {
        return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    } else if constexpr (Saved<V>) {
        bool same = true;
        ForEachField<V>([&](const char*, auto member) { same = same && SameSaved(a.*member, b.*member); });
        return same;
    } else if constexpr (kIsUniquePtr<V>) {
        return a && b ? SameSaved(*a, *b) : !a && !b;
    } else if constexpr (kIsOrderedMap<V>) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (!(i->first == j->first) || !SameSaved(i->second, j->second)) return false;
        return true;
    } else if constexpr (Sequence<V>) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (!SameSaved(*i, *j)) return false;
        return true;
    } else if constexpr (TupleLike<V>) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (SameSaved(std::get<I>(a), std::get<I>(b)) && ...);
        }
        (std::make_index_sequence<std::tuple_size_v<V>>());
    } else {
        return a == b;
    }
}

/// Base of the saved records: equality comes from the field list.
template <class T>
class SavedRecord {
public:
    friend bool operator==(const T& a, const T& b) { return SameSaved(a, b); }
};

/// A two-component integer vector, such as a cell's place in a grid.
class Vector2Int : public SavedRecord<Vector2Int> {
public:
    int x = 0;
    int y = 0;

    static constexpr auto Fields() {
        using S = Vector2Int;
        return MakeFields(Field("x", &S::x), Field("y", &S::y));
    }
};

}  // namespace Varnok
