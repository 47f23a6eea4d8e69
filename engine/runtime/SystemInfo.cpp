/*
 * Serves device facts from one shared state instead of querying the machine. Each setter
 * overwrites a single value and the matching getter returns it from then on, until Reset restores
 * the defaults. Values are stored as given, with no range checks and no links between them, so
 * changing the device type leaves the model or operating system text as it was.
 */
#include "engine/runtime/SystemInfo.h"

#include <utility>

namespace Engine {

namespace {

// The member initializers are the only place the defaults are written; a new field needs just an
// initializer here for Reset to cover it.
struct SystemInfoState {
    int32_t graphicsMemorySize = 2048;
    int32_t systemMemorySize = 4096;
    std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    std::string deviceModel = "Desktop Host";
    std::string deviceName = "desktop";
    DeviceType deviceType = DeviceType::Handheld;
    std::string operatingSystem = "Android OS 13 / API-33";
    int32_t processorCount = 8;
    std::string processorType = "x86_64";
    std::string graphicsDeviceName = "Headless";
    float batteryLevel = 1.0f;
    bool supportsVibration = true;
};

// The static is built on the first call, so it is ready even when another file's static
// initialization asks for it.
SystemInfoState& State() {
    static SystemInfoState state;
    return state;
}

}  // namespace

void SystemInfo::Reset() {
    // Assigns a freshly built state, which discards every earlier override at once.
    State() = SystemInfoState{};
}

int32_t SystemInfo::graphicsMemorySize() {
    return State().graphicsMemorySize;
}
void SystemInfo::SetGraphicsMemorySize(int32_t megabytes) {
    State().graphicsMemorySize = megabytes;
}
int32_t SystemInfo::systemMemorySize() {
    return State().systemMemorySize;
}
void SystemInfo::SetSystemMemorySize(int32_t megabytes) {
    State().systemMemorySize = megabytes;
}

// Returns a copy, as the other text getters do, so a string already handed out is unaffected by a
// later set or Reset.
std::string SystemInfo::deviceUniqueIdentifier() {
    return State().deviceUniqueIdentifier;
}
void SystemInfo::SetDeviceUniqueIdentifier(std::string identifier) {
    // The parameter is already the function's own copy, so moving it avoids a second one.
    State().deviceUniqueIdentifier = std::move(identifier);
}
std::string SystemInfo::deviceModel() {
    return State().deviceModel;
}
void SystemInfo::SetDeviceModel(std::string model) {
    State().deviceModel = std::move(model);
}
std::string SystemInfo::deviceName() {
    return State().deviceName;
}
void SystemInfo::SetDeviceName(std::string name) {
    State().deviceName = std::move(name);
}
DeviceType SystemInfo::deviceType() {
    return State().deviceType;
}
void SystemInfo::SetDeviceType(DeviceType type) {
    State().deviceType = type;
}
std::string SystemInfo::operatingSystem() {
    return State().operatingSystem;
}
void SystemInfo::SetOperatingSystem(std::string text) {
    State().operatingSystem = std::move(text);
}

int32_t SystemInfo::processorCount() {
    return State().processorCount;
}
void SystemInfo::SetProcessorCount(int32_t count) {
    State().processorCount = count;
}
std::string SystemInfo::processorType() {
    return State().processorType;
}
void SystemInfo::SetProcessorType(std::string type) {
    State().processorType = std::move(type);
}
std::string SystemInfo::graphicsDeviceName() {
    return State().graphicsDeviceName;
}
void SystemInfo::SetGraphicsDeviceName(std::string name) {
    State().graphicsDeviceName = std::move(name);
}

float SystemInfo::batteryLevel() {
    return State().batteryLevel;
}
// Takes the -1 of a device that cannot tell as readily as a charge from 0 to 1.
void SystemInfo::SetBatteryLevel(float level) {
    State().batteryLevel = level;
}
bool SystemInfo::supportsVibration() {
    return State().supportsVibration;
}
void SystemInfo::SetSupportsVibration(bool value) {
    State().supportsVibration = value;
}

}  // namespace Engine
