#pragma once
// Compact texts of coin-like amounts: unit letters for big integers, K, M and B for counts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/BigInt.h"

namespace Varnok {

/// Writes amounts the way the screens show them.
class IntStringUtility {
public:
    /// The unit of 1000^index: "" for 0, then "a" to "z", "aa" to "az", "ba" ... "zz", "aaa" ...
    static std::string UnitSymbol(std::size_t index);

    /// Digits of the leading group, one more digit cut (never rounded) and the unit letter:
    /// 999 gives "999", 1234 gives "1.2a", 1234567 gives "1.2b"; a negative amount is "-" and the
    /// text of its magnitude.
    static std::string BigIntegerToString(const engine::BigInt& number);
    /// The same for a decimal text; a text that is no integer is written as 0.
    static std::string BigIntegerToString(std::string_view text);
    static std::string BigIntegerToString01(const engine::BigInt& number);

    /// Counts from 1000 up as K, M or B with up to two decimals ("1.23K").
    static std::string IntToString(std::int64_t number);
    /// The same with up to one decimal ("1.2K").
    static std::string IntToString2(std::int64_t number);
    /// The same with the band value rounded down ("1K" for 1999).
    static std::string IntToString3(std::int64_t number);
    /// The count rounded down to a whole number of its band's unit (1999 gives 1000).
    static std::int64_t longToUniform(std::int64_t number);
};

}  // namespace Varnok
