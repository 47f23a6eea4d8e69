/*
 * Bridges a Java class to NetworkStatus. Construction registers the class name, wraps the static
 * handler in a proxy and passes it to the Java init method; pushed numbers are then cast and
 * forwarded.
 */
#include "framework/reachability/ReachabilityAndroid.h"

#include <string>
#include <utility>

#include "framework/android/ZqAndroidJavaCallback.h"
#include "framework/android/ZqAndroidJavaSingletone.h"

namespace Modules::General {
namespace {

using Java = ZqAndroidJavaSingletone<ReachabilityAndroid>;

}  // namespace

ReachabilityAndroid::ReachabilityAndroid(Engine::Action<NetworkStatus> setter)
    : Reachability(std::move(setter)) {
    Java::RegisterClassName(std::string(ClassName));
    auto proxy =
        ZqAndroidJavaCallback::ProxyCallback(Engine::Action<int32_t>(&NetworkReachabilityChanged), -1.0f);
    Java::CallStatic(MethodInit, {std::move(proxy)});
}

NetworkStatus ReachabilityAndroid::GetNetworkStatus() {
    return static_cast<NetworkStatus>(Java::CallStatic<int32_t>(MethodGetNetworkStatus));
}

void ReachabilityAndroid::NetworkReachabilityChanged(int32_t networkStatus) {
    // Needs no live object: ReachabilityHandler's local source is gone by the time later pushes
    // arrive here.
    networkStatusSetter()(static_cast<NetworkStatus>(networkStatus));
}

}  // namespace Modules::General
