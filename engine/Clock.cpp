#include "engine/Clock.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The conversions read the time zone's rules again on every call (mktime
// many times over), and the game asks for the same few every frame. Each is
// remembered for a second, and only while TZ says what it said: a zone
// changed under the game is seen within the second.
template <class Key, class Value> class RecentConversions {
  public:
    template <class Convert> Value get(const Key& key, Convert convert) {
        const char* zone = std::getenv("TZ");
        std::string zoneNow = zone ? zone : "\n(none)";
        auto now = std::chrono::steady_clock::now();
        for (const Entry& entry : entries_) {
            if (entry.used && entry.key == key && entry.zone == zoneNow &&
                now - entry.at < std::chrono::seconds(1)) {
                return entry.value;
            }
        }
        Entry& slot = entries_[next_++ % entries_.size()];
        slot = {true, key, convert(), std::move(zoneNow), now};
        return slot.value;
    }

  private:
    struct Entry {
        bool used = false;
        Key key{};
        Value value{};
        std::string zone;
        std::chrono::steady_clock::time_point at;
    };
    std::array<Entry, 4> entries_{};
    std::size_t next_ = 0;
};

using LocalFields = std::array<int, 7>;

LocalFields keyOf(const std::tm& fields) {
    return {fields.tm_sec, fields.tm_min,  fields.tm_hour, fields.tm_mday,
            fields.tm_mon, fields.tm_year, fields.tm_isdst};
}

} // namespace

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
    thread_local RecentConversions<std::time_t, std::tm> recent;
    return recent.get(moment, [moment] {
        std::tm fields{};
        localtime_r(&moment, &fields);
        return fields;
    });
}

std::time_t Clock::fromLocalTime(std::tm fields) {
    thread_local RecentConversions<LocalFields, std::time_t> recent;
    return recent.get(keyOf(fields), [&fields] { return std::mktime(&fields); });
}

Clock& clock() {
    static Clock instance;
    return instance;
}

} // namespace engine
