#pragma once
// The saved records of privileges, the star pass and the old shop bookkeeping.

#include "framework/BIorF.h"
#include "player/PlayerTypes.h"
#include "player/SavedRecord.h"

namespace Varnok {

/// One lasting privilege: whether it is active and the amount it has gathered.
class Privilege : public SavedRecord<Privilege> {
public:
    EnumPrivilegeType privilegeType = EnumPrivilegeType::None;
    bool isActive = false;
    BIorF value;

    static constexpr auto Fields() {
        using S = Privilege;
        return MakeFields(Field("privilegeType", &S::privilegeType), Field("isActive", &S::isActive),
                          Field("value", &S::value));
    }
};

/// A countdown of the old gold shop; kept in the record although nothing creates one.
class ShopGoldBuyInfo : public SavedRecord<ShopGoldBuyInfo> {
public:
    float CountDownTime = 0;

    static constexpr auto Fields() { return MakeFields(Field("CountDownTime", &ShopGoldBuyInfo::CountDownTime)); }
};

/// Which rewards of one star-pass level have been claimed.
class StarPassLocationData : public SavedRecord<StarPassLocationData> {
public:
    int cid = 0;
    bool normalRecive = false;
    bool premiumRecive = false;

    static constexpr auto Fields() {
        using S = StarPassLocationData;
        return MakeFields(Field("cid", &S::cid), Field("normalRecive", &S::normalRecive),
                          Field("premiumRecive", &S::premiumRecive));
    }
};

/// The progress of one star-pass mission.
class StarPassMissionLocationData : public SavedRecord<StarPassMissionLocationData> {
public:
    int cid = 0;
    int finishTimes = 0;
    int exp = 0;

    static constexpr auto Fields() {
        using S = StarPassMissionLocationData;
        return MakeFields(Field("cid", &S::cid), Field("finishTimes", &S::finishTimes), Field("exp", &S::exp));
    }
};

}  // namespace Varnok
