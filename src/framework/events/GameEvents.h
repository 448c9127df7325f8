#pragma once
// The whole catalogue of the game's events, for code that handles many topics.

#include "framework/events/AdEvents.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/FishFarmEvents.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/OrderEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/VehicleEvents.h"
#include "framework/events/WorkshopEvents.h"
