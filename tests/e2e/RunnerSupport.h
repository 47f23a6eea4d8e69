#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the desktop runner as a separate process and collects what it printed.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together

    // The output without the lines that report the time taken, which differ between runs.
    std::string WithoutTimings() const {
        std::istringstream lines(output);
        std::string line, kept;
        while (std::getline(lines, line)) {
            if (line.rfind("time:", 0) != 0) {
                kept += line + "\n";
            }
        }
        return kept;
    }
};

inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs it from `folder` when one is given, else from the test's own folder.
inline RunResult RunCreamline(const std::vector<std::string>& arguments, const std::filesystem::path& folder = {}) {
    std::string command = folder.empty() ? "" : "cd " + ShellQuote(folder.string()) + " && ";
    command += ShellQuote(CREAMLINE_RUNNER);
    for (const auto& argument : arguments) {
        command += " " + ShellQuote(argument);
    }
    command += " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The rest of each output line that starts with the prefix, in order.
inline std::vector<std::string> LinesStartingWith(const std::string& output, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line.substr(prefix.size()));
        }
    }
    return found;
}

// A fresh, empty folder removed when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "creamline-e2e-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The journal lines of the last run in a data folder: each run appends its records after a header line.
inline std::vector<std::string> LastRunJournal(const std::filesystem::path& folder) {
    std::vector<std::string> lines;
    std::ifstream journal(folder / "journal.jsonl");
    std::string line;
    while (std::getline(journal, line)) {
        if (line.find("\"sdk\":\"runner\",\"call\":\"RunStarted\"") != std::string::npos) {
            lines.clear();
        }
        lines.push_back(line);
    }
    return lines;
}

inline std::string Assets() { return std::string(CREAMLINE_SOURCE_DIR) + "/assets"; }
