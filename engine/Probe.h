/*
 * Times the scope it lives in: the destructor notes the label and elapsed microseconds in the
 * frame log, skipping anything under 150.
 */
#pragma once
#include "engine/FrameLog.h"
#include <chrono>
#include <string>
namespace engine {
struct Probe {
    std::string what;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    explicit Probe(std::string w) : what(std::move(w)) {}
    ~Probe() {
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        if (us >= 150) frameLog().note("probe " + what + " " + std::to_string(us));
    }
};
}
