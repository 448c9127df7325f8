#pragma once
// Fills every saved field of a record, through its field list, so that no field is forgotten.

#include <memory>
#include <string>

#include "player/SavedRecord.h"

namespace Varnok::testing {

/// Gives every field a value that differs from its initial one and from every other field's:
/// numbers from one counter, flipped flags, two entries in every list and map (the second owned
/// entry null), big integers beyond 64 bits and ticks beyond 32 bits.
class DistinctFiller {
public:
    template <class V>
    void Fill(V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            value = !value;
        } else if constexpr (std::is_same_v<V, float>) {
            value = float(Next()) + 0.25f;
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
            value = (std::int64_t(1) << 40) + Next();
        } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
            value = static_cast<V>(Next());
        } else if constexpr (std::is_same_v<V, std::string>) {
            value = "key" + std::to_string(Next());
        } else if constexpr (std::is_same_v<V, engine::BigInt>) {
            value = engine::BigInt(10).Pow(25) + Next();
        } else if constexpr (Saved<V>) {
            ForEachField<V>([&](const char*, auto member) { Fill(value.*member); });
        } else if constexpr (kIsUniquePtr<V>) {
            value = std::make_unique<typename V::element_type>();
            Fill(*value);
        } else if constexpr (kIsOrderedMap<V>) {
            value.clear();
            for (int i = 0; i < 2; ++i) {
                typename V::key_type key{};
                Fill(key);
                auto& entry = value[key];
                if (!(kIsUniquePtr<typename V::mapped_type> && i == 1)) Fill(entry);
            }
        } else if constexpr (kIsOrderedSet<V>) {
            value.clear();
            for (int i = 0; i < 2; ++i) value.insert(Next());
        } else if constexpr (Sequence<V>) {
            value.clear();
            for (int i = 0; i < 2; ++i) {
                auto& entry = value.emplace_back();
                if (!(kIsUniquePtr<typename V::value_type> && i == 1)) Fill(entry);
            }
        } else if constexpr (TupleLike<V>) {
            std::apply([&](auto&... entry) { (Fill(entry), ...); }, value);
        } else {
            static_assert(sizeof(V) == 0, "no way to fill this type");
        }
    }

private:
    int Next() { return next_++; }
    int next_ = 100;
};

}  // namespace Varnok::testing
