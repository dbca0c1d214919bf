/*
 * Makes one static call on the Java class named by javaClass.
 */
#include "game/online/android_network_config.h"

#include "engine/device/permissions_bridge.h"

namespace game {

void AndroidNetworkConfig::Start() { engine::PermissionsBridge::Get().CallStatic(javaClass, "NetworkStatus"); }

}  // namespace game
