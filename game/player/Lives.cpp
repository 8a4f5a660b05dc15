// Lives and their refill timer. A stamp is a moment kept as six fields of
// local time (second, minute, hour, day, month, years since 1900), so the save
// file reads the same wherever it is opened; the time between a stamp and now
// is measured by turning both into seconds the same way.

#include "player/Database.h"

#include "engine/Clock.h"
#include "util/TextUtils.h"

#include <algorithm>
#include <climits>

namespace {

std::array<int, 6> stampOf(std::time_t moment) {
    std::tm local = engine::Clock::toLocalTime(moment);
    return {local.tm_sec, local.tm_min, local.tm_hour, local.tm_mday, local.tm_mon, local.tm_year};
}

std::time_t secondsOf(const std::array<int, 6>& stamp) {
    std::tm fields{};
    fields.tm_sec = stamp[0];
    fields.tm_min = stamp[1];
    fields.tm_hour = stamp[2];
    fields.tm_mday = stamp[3];
    fields.tm_mon = stamp[4];
    fields.tm_year = stamp[5];
    return engine::Clock::fromLocalTime(fields);
}

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

long long Database::secondsSince(const std::array<int, 6>& stamp) const {
    // Now goes through its own local fields too, so both sides share the
    // same daylight-saving treatment.
    std::time_t now = secondsOf(stampOf(engine::clock().now()));
    return static_cast<long long>(now) - static_cast<long long>(secondsOf(stamp));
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
    ++life;
    Write();
}

void Database::refillLives() {
    long long elapsed = secondsSince(lifeTime);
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
