// Reads back the frames a run wrote with `--trace`, one JSON object a line, and finds the frame
// at a moment of the run. Tests only; it checks nothing about the lines it reads.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// Every line of the trace file, a line that is no JSON kept as a discarded value.
inline std::vector<nlohmann::json> ReadTrace(const std::string& path) {
    std::vector<nlohmann::json> frames;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        frames.push_back(nlohmann::json::parse(line, nullptr, false));
    return frames;
}

// The first frame at or after `unscaled` seconds of the run, else the last one.
inline const nlohmann::json& FrameAt(const std::vector<nlohmann::json>& frames, double unscaled) {
    for (const nlohmann::json& f : frames)
        if (f["unscaledTime"].get<double>() >= unscaled) return f;
    return frames.back();
}

}  // namespace testing_support
