#include "engine/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

std::time_t Clock::now() const {
    double base = manual_ ? manualNow_ : static_cast<double>(std::time(nullptr));
    return static_cast<std::time_t>(std::floor(base + offset_));
}

double Clock::steadySeconds() const {
    if (manual_) {
        return manualNow_;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Clock::useManualTime(std::time_t start) {
    manual_ = true;
    manualNow_ = static_cast<double>(start);
    offset_ = 0;
}

void Clock::useSystemTime() {
    manual_ = false;
    offset_ = 0;
}

void Clock::advance(double seconds) {
    if (manual_) {
        manualNow_ += seconds;
    }
}

void Clock::jump(double seconds) {
    offset_ += seconds;
}

std::tm Clock::toLocalTime(std::time_t moment) {
    std::tm fields{};
    localtime_r(&moment, &fields);
    return fields;
}

std::time_t Clock::fromLocalTime(std::tm fields) {
    return std::mktime(&fields);
}

Clock& clock() {
    static Clock instance;
    return instance;
}

} // namespace engine
