#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Modules::General {

// Facts about the build: flags fixed when the app is built, and the build metadata ("BuildNumber",
// "GitBranch", "GitCommitHash", ...) that the build server writes into the text resource
// "jenkins_build_info" as a JSON object. Main thread only.
class BuildInfo {
public:
    static constexpr std::string_view BuildNumberKey = "BuildNumber";
    static constexpr std::string_view BranchKey = "GitBranch";
    static constexpr std::string_view GitCommitHashKey = "GitCommitHash";
    static constexpr std::string_view BuildInfoFileResourcePath = "jenkins_build_info";

    BuildInfo() = delete;

    static constexpr bool IsDebugBuild() { return false; }
    static constexpr bool IsUaBuild() { return false; }
    static constexpr bool IsChinaBuild() { return false; }

    // Read from the resource on first use and kept; empty when the resource is absent. Text values are
    // taken as they are and numbers as their JSON text; other values, or a resource that is not a JSON
    // object, are left out with a logged error.
    static const std::unordered_map<std::string, std::string>& BuildInfoDictionary();
    // The value under the key, else the empty text.
    static std::string GetInfoByKey(std::string_view key);

    // Forgets the table, so that the next use reads the resource again (tests and a restarted host).
    static void Reset();
};

}  // namespace Modules::General
