#pragma once
// Small helpers shared by the audio tests: a scratch folder, capturing what is written to
// standard error, and reading a MIDI file back through Debian's midicsv.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvan-audio-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Sends file descriptor 2 to a temporary file while it lives; Text() gives what arrived.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() {
        Restore();
        std::fclose(file_);
    }
    std::string Text() {
        Restore();
        std::string text;
        std::rewind(file_);
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
        return text;
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

// Standard output of a shell command.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// One line of midicsv's output: "track, time, Type, values...".
struct CsvEvent {
    int track = 0;
    long time = 0;
    std::string type;
    std::vector<long> values;
};

inline std::vector<CsvEvent> ReadMidiCsv(const std::string& midiPath) {
    std::vector<CsvEvent> events;
    std::istringstream lines(CommandOutput("midicsv '" + midiPath + "' 2>&1"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        CsvEvent event;
        std::string field;
        std::vector<std::string> parts;
        while (std::getline(fields, field, ',')) {
            const auto first = field.find_first_not_of(' ');
            parts.push_back(first == std::string::npos ? std::string() : field.substr(first));
        }
        if (parts.size() < 3) {
            events.push_back({-1, 0, line, {}});  // not an event: midicsv's complaint, kept for the report
            continue;
        }
        event.track = std::atoi(parts[0].c_str());
        event.time = std::atol(parts[1].c_str());
        event.type = parts[2];
        for (std::size_t i = 3; i < parts.size(); ++i) event.values.push_back(std::atol(parts[i].c_str()));
        events.push_back(event);
    }
    return events;
}

inline std::string Describe(const std::vector<CsvEvent>& events) {
    std::ostringstream out;
    for (const CsvEvent& e : events) {
        out << e.track << ", " << e.time << ", " << e.type;
        for (long v : e.values) out << ", " << v;
        out << "\n";
    }
    return out.str();
}

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
