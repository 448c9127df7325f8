#pragma once
// A table row naming a pooled record class and its fields in Create order, and the check every
// row goes through: Create sets each field from its own argument, the class has no field beyond
// the row's, fields construct at the expected values, and the pool's Clear restores them.

#include <gtest/gtest.h>

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BigInt.h"
#include "engine/core/Math.h"
#include "engine/core/TypeName.h"
#include "engine/services/ReferencePool.h"
#include "framework/events/GoodsEvents.h"

namespace Varnok::testing {

template <class T, auto... Fields>
struct Row {};

template <class C, class M>
M MemberTypeOf(M C::*);
template <auto Field>
using MemberType = decltype(MemberTypeOf(Field));

/// Converts to anything; only used unevaluated, to ask whether a class takes N initializers.
struct AnyInit {
    template <class U>
    operator U() const;
};

template <class T, std::size_t... I>
constexpr bool TakesInitializers(std::index_sequence<I...>) {
    return requires {
        T{{}, ((void)I, AnyInit{})...};
    };
}

template <class F>
struct IsFunction : std::false_type {};
template <class S>
struct IsFunction<std::function<S>> : std::true_type {};

// Distinct addresses to carry; records never dereference what they carry.
alignas(16) inline unsigned char carried[32][16];

/// A value of type M that differs from its zero value and from the samples of other indexes.
template <class M>
M Sample(int i) {
    if constexpr (std::is_same_v<M, bool>) {
        return true;
    } else if constexpr (std::is_enum_v<M>) {
        return static_cast<M>(2 + i);
    } else if constexpr (std::is_arithmetic_v<M>) {
        return static_cast<M>(100 + i) + static_cast<M>(std::is_floating_point_v<M> ? 0.5 : 0);
    } else if constexpr (std::is_pointer_v<M>) {
        return reinterpret_cast<M>(carried[i]);
    } else if constexpr (std::is_same_v<M, std::string>) {
        return "sample " + std::to_string(i);
    } else if constexpr (std::is_same_v<M, engine::BigInt>) {
        return engine::BigInt(10000 + i);
    } else if constexpr (std::is_same_v<M, engine::Vec3>) {
        return engine::Vec3{1.0f + i, 2, 3};
    } else if constexpr (IsFunction<M>::value) {
        return M([](auto&&...) {});
    } else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) {
        return {i, i + 1};
    } else if constexpr (std::is_same_v<M, CommodityCopy>) {
        return {100 + i, 200 + i, FishCommodityState(1 + i % 5)};
    } else if constexpr (std::is_same_v<M, std::vector<CommodityCopy>>) {
        return {Sample<CommodityCopy>(i), Sample<CommodityCopy>(i + 1)};
    } else {
        // a list of shared descriptors, which the records carry but never own alone
        using Element = typename M::value_type::element_type;
        return {typename M::value_type(reinterpret_cast<Element*>(carried[i]), [](Element*) {})};
    }
}

template <class M>
bool Same(const M& a, const M& b) {
    if constexpr (IsFunction<M>::value) {
        return static_cast<bool>(a) == static_cast<bool>(b);
    } else {
        return a == b;
    }
}

/// The value a field constructs with and is reset to; a few classes override it.
template <auto Field>
MemberType<Field> ExpectedDefault() {
    return {};
}

/// Report one field's check and a record's pooling. They are out of line so that a row's check
/// compiles to a few calls: a catalogue of a hundred classes otherwise takes a minute to compile.
void ExpectField(bool ok, const std::string& type, const char* what, std::size_t field);
void ExpectPooled(const std::string& type, bool created, bool inPoolAfterCreate, bool reused);

template <class T, auto... Fields, std::size_t... I>
void CheckRecord(std::index_sequence<I...>) {
    constexpr std::size_t n = sizeof...(Fields);
    static_assert(TakesInitializers<T>(std::make_index_sequence<n>()), "a field of the row is missing");
    static_assert(!TakesInitializers<T>(std::make_index_sequence<n + 1>()), "the class has a field the row lacks");
    const std::string type = engine::TypeName<T>();

    [[maybe_unused]] const T fresh{};
    (ExpectField(Same(fresh.*Fields, ExpectedDefault<Fields>()), type, "construction value of field ", I), ...);

    T* record = T::Create(Sample<MemberType<Fields>>(static_cast<int>(I))...);
    if (record == nullptr) return ExpectPooled(type, false, false, false);
    const bool inPool = record->InPool();
    (ExpectField(Same(record->*Fields, Sample<MemberType<Fields>>(static_cast<int>(I))), type, "field ", I), ...);

    engine::ReferencePool::Release(record);
    (ExpectField(Same(record->*Fields, ExpectedDefault<Fields>()), type, "reset of field ", I), ...);
    const bool reused = T::Create() == record;
    engine::ReferencePool::Release(record);
    ExpectPooled(type, true, inPool, reused);
}

template <class T, auto... Fields>
void Check(Row<T, Fields...>) {
    CheckRecord<T, Fields...>(std::make_index_sequence<sizeof...(Fields)>());
}

template <class... Rows>
void CheckAll(std::tuple<Rows...>) {
    (Check(Rows{}), ...);
}

}  // namespace Varnok::testing
