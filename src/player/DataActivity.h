#pragma once
// The ad-campaign screens' module: it holds the player-state module for them.

#include "framework/DataBase.h"

namespace Varnok {

class DataPlayer;

/// Holds the player-state module once the modules have loaded.
class DataActivity final : public DataBase {
public:
    DataPlayer* dataPlayer() const { return dataPlayer_; }
    int patternId() const { return patternId_; }

protected:
    void OnLoad() override;

private:
    DataPlayer* dataPlayer_ = nullptr;
    int patternId_ = 1;
};

}  // namespace Varnok
