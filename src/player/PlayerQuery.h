#pragma once
// Reading and comparing values of the player record by JSON pointer, for development tools.

#include <optional>
#include <string>

namespace Varnok {

class UserData;

/// The player record as its save form shows it: `/diamond`, `/dicStageData/1/fishingCatAmount`.
/// Big integers are decimal strings there, and compare as integers here.
class PlayerQuery {
public:
    /// "coin" and "/coin" name the same value.
    static std::string Pointer(const std::string& path);
    /// The value at the path as one line of JSON; nothing when the record has no such value.
    static std::optional<std::string> Get(const UserData& record, const std::string& path);
    /// Nothing when `value OP expected` holds (==, !=, <, <=, >, >=), else the reason it does not.
    static std::optional<std::string> Expect(const UserData& record, const std::string& path, const std::string& op,
                                             const std::string& expected);
};

}  // namespace Varnok
