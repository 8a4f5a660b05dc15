// Lives and their refill timer. A stamp is a moment kept as six fields of
// local time (second, minute, hour, day, month, years since 1900); the time
// zone's own rules say whether daylight saving was in effect then, so the
// change to or from summer time neither refills lives nor holds them back.
// A change of the clock or of the time zone still moves the timers.

#include "player/Database.h"

#include "engine/Clock.h"
#include "util/Saturating.h"
#include "util/TextUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

std::array<int, 6> stampOf(std::time_t moment) {
    std::tm local = engine::Clock::toLocalTime(moment);
    return {local.tm_sec, local.tm_min, local.tm_hour, local.tm_mday, local.tm_mon, local.tm_year};
}

std::tm fieldsOf(const std::array<int, 6>& stamp, int daylightSaving) {
    std::tm fields{};
    fields.tm_sec = stamp[0];
    fields.tm_min = stamp[1];
    fields.tm_hour = stamp[2];
    fields.tm_mday = stamp[3];
    fields.tm_mon = stamp[4];
    fields.tm_year = stamp[5];
    fields.tm_isdst = daylightSaving;
    return fields;
}

// The moment a stamp stands for. In the hour that the autumn change repeats,
// the same six fields name two moments; a stamp is always set in the past,
// so the later of the two that is not after now is the one.
std::time_t momentOf(const std::array<int, 6>& stamp, std::time_t now) {
    std::optional<std::time_t> latestPast, earliest;
    for (int daylightSaving : {0, 1}) {
        std::time_t moment = engine::Clock::fromLocalTime(fieldsOf(stamp, daylightSaving));
        if (moment == static_cast<std::time_t>(-1) || stampOf(moment) != stamp) {
            continue; // not a moment of this time zone with that daylight saving
        }
        if (moment <= now && (!latestPast || moment > *latestPast)) {
            latestPast = moment;
        }
        if (!earliest || moment < *earliest) {
            earliest = moment;
        }
    }
    if (latestPast) {
        return *latestPast;
    }
    // Fields that are no moment at all (the hour the spring change skips)
    // are left to the standard conversion.
    return earliest ? *earliest : engine::Clock::fromLocalTime(fieldsOf(stamp, -1));
}

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

long long Database::secondsSince(const std::array<int, 6>& stamp) const {
    std::time_t now = engine::clock().now();
    return static_cast<long long>(now) - static_cast<long long>(momentOf(stamp, now));
}

void Database::updateLifeTime(std::time_t moment) {
    lifeTime = stampOf(moment);
}

void Database::updateLifeAdTime() {
    lifeAdTime = stampOf(engine::clock().now());
}

void Database::setLife(int n) {
    if (n >= maxLife) {
        life = maxLife;
    } else {
        // Only spending the first life below the maximum starts a fresh
        // interval; while refilling, the running interval keeps counting.
        if (life == maxLife && n == maxLife - 1) {
            updateLifeTime(engine::clock().now());
        }
        life = n;
    }
    Write();
}

void Database::addLife() {
    life = saturatingAdd(life, 1);
    Write();
}

std::array<int, 6> Database::lifeTimeToSave() const {
    if (clockSetBack_.owed <= 0) {
        return lifeTime;
    }
    std::time_t now = engine::clock().now();
    return stampOf(static_cast<std::time_t>(momentOf(lifeTime, now) + clockSetBack_.owed));
}

void Database::rememberClockSetBack(long long seconds) {
    clockSetBack_.owed += seconds;
    clockSetBack_.wallAtMark = engine::clock().now();
    clockSetBack_.steadyAtMark = engine::clock().steadySeconds();
    clockSetBack_.forwardSoFar = 0;
}

// The wall clock moving faster than time really passes is the clock being
// set forward: as far as it was set back, the stamp moves with it.
void Database::absorbClockComingForward() {
    ClockSetBack& back = clockSetBack_;
    if (back.owed <= 0) {
        return;
    }
    std::time_t now = engine::clock().now();
    double wallMoved = static_cast<double>(now - back.wallAtMark);
    double reallyPassed = engine::clock().steadySeconds() - back.steadyAtMark;
    auto forward = std::llround(wallMoved - reallyPassed);
    if (forward <= back.forwardSoFar) {
        return;
    }
    long long step = std::min<long long>(forward - back.forwardSoFar, back.owed);
    back.forwardSoFar = forward;
    back.owed -= step;
    updateLifeTime(static_cast<std::time_t>(momentOf(lifeTime, now) + step));
}

void Database::refillLives() {
    absorbClockComingForward();
    long long elapsed = secondsSince(lifeTime);
    if (elapsed < -static_cast<long long>(lifeInterval)) {
        // A stamp from a clock that ran ahead and was set right: setting the
        // clock back gains nothing, but the wait is one interval, not years.
        // Should the clock come forward again, that is no time waited.
        rememberClockSetBack(-elapsed);
        updateLifeTime(engine::clock().now());
        Write();
        return;
    }
    long long due = elapsed / lifeInterval;
    if (due < 1) {
        return; // also when the clock was set back before the stamp
    }
    std::time_t now = engine::clock().now();
    if (life + due < maxLife) {
        // Advance by whole intervals only, so the part of the running one
        // that has already passed still counts.
        updateLifeTime(static_cast<std::time_t>(now + due * lifeInterval - elapsed));
    } else {
        updateLifeTime(now);
    }
    setLife(clampToInt(std::min<long long>(life + due, maxLife)));
}

std::string Database::getLifeString() const {
    std::string lives = integer2string(life, 2);
    if (life >= maxLife) {
        return lives + "| MAX";
    }
    // Past the end of an interval (before Update has refilled) the wait is over, not negative.
    int remaining = clampToInt(std::max<long long>(lifeInterval - secondsSince(lifeTime), 0));
    return lives + "| " + integer2string(remaining / 60, 2) + ":" + integer2string(remaining % 60, 2);
}

int Database::getTimeLeftToAddLife() const {
    long long elapsed = secondsSince(lifeAdTime);
    return elapsed < lifeAdInterval ? clampToInt(lifeAdInterval - elapsed) : 0;
}
