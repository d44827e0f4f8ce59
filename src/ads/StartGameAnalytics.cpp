/*
 * Passes the component's start on to the shared Analytics service.
 */
#include "ads/StartGameAnalytics.h"

#include "platform/services/Analytics.h"

namespace town {

TOWN_REGISTER(StartGameAnalytics)

void StartGameAnalytics::Start() {
    Analytics::Get().Initialize();
}

}  // namespace town
