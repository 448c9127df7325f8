#pragma once
// The rules that create and price the saved vehicle records of a stage.

#include "config/ProductionData.h"
#include "player/CarBaseData.h"

namespace Varnok {

/// Creates the current stage's vehicle records from the Vehicle table and recomputes speed, load
/// and price after a level-up. A vehicle that the table gives a manager card takes its speed and
/// load from that card's skills; the others follow the table's curves.
class CarTool {
public:
    /// A record for every Vehicle row, in table order, that the current stage has none of yet.
    static void InitCarBaseData();
    /// Speed, capacity and price for the record's level, which the caller has already raised.
    static CarBaseData& CarUpgrade(CarBaseData& carBaseData);
    /// One more unit owned.
    static CarBaseData& CarAdd(CarBaseData& carBaseData);
    /// The new record of one Vehicle row.
    static CarBaseData Create(const VehicleData& vehicleData);
};

}  // namespace Varnok
