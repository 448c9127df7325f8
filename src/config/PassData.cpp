#include "config/PassData.h"

#include "framework/DataComponent.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataLumberPass);
VARNOK_DATA_MODULE(DataLumberPassMission);

}  // namespace Varnok
