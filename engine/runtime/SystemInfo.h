#pragma once

#include <cstdint>
#include <string>

namespace Engine {

enum class DeviceType : int32_t { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

// What the game can learn about the device. Every value is fixed until the host or a test sets it, so
// runs are repeatable and nothing about the real machine leaks into the game: by default a phone running
// Android 13 with a full battery, whose unique identifier is 32 zeros. Main thread only.
class SystemInfo {
public:
    static void Reset();

    // Megabytes.
    [[nodiscard]] static int32_t graphicsMemorySize();
    static void SetGraphicsMemorySize(int32_t megabytes);
    [[nodiscard]] static int32_t systemMemorySize();
    static void SetSystemMemorySize(int32_t megabytes);

    [[nodiscard]] static std::string deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string identifier);
    [[nodiscard]] static std::string deviceModel();
    static void SetDeviceModel(std::string model);
    [[nodiscard]] static std::string deviceName();
    static void SetDeviceName(std::string name);
    [[nodiscard]] static DeviceType deviceType();
    static void SetDeviceType(DeviceType type);
    [[nodiscard]] static std::string operatingSystem();
    static void SetOperatingSystem(std::string text);

    [[nodiscard]] static int32_t processorCount();
    static void SetProcessorCount(int32_t count);
    [[nodiscard]] static std::string processorType();
    static void SetProcessorType(std::string type);
    [[nodiscard]] static std::string graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);

    // From 0 (empty) to 1 (full); -1 when the device cannot tell.
    [[nodiscard]] static float batteryLevel();
    static void SetBatteryLevel(float level);
    [[nodiscard]] static bool supportsVibration();
    static void SetSupportsVibration(bool value);
};

}  // namespace Engine
