#pragma once
// The settings module: a data module that loads nothing; the settings live in the settings service.

#include "framework/DataBase.h"

namespace Varnok {

/// A module with every hook empty, kept so that the list of modules names it.
class DataSetting : public DataBase {};

}  // namespace Varnok
