#include "player/DataPlayer.h"

#include "framework/DataComponent.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataPlayer);

DataPlayer::DataPlayer() : userData_(std::make_unique<UserData>()) {}

DataPlayer::~DataPlayer() = default;

void DataPlayer::OnInit() {
    userData_ = std::make_unique<UserData>();
}

void DataPlayer::OnLoad() {}

}  // namespace Varnok
