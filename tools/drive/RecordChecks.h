#pragma once
// What must hold in the player record whatever the player does: no balance below zero, and no
// good in two places at once.

#include <string>
#include <vector>

namespace Varnok {
class UserData;
}

namespace drive {

/// Every breach found, one sentence each; empty when the record is sound.
std::vector<std::string> RecordBreaches(const Varnok::UserData& record);

}  // namespace drive
