/*
 * Keeps scores in memory by leaderboard and mirrors them to one text file. The first accepted
 * record or scoresOn call reads the file; each recorded score then rewrites it whole through the
 * guard. Loading must come before any change, because a save writes just what the map holds and
 * would drop scores not yet read.
 */
#include "player/ScoreBook.h"

#include "util/FileHelpers.h"
#include "util/TextUtils.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kFieldsPerLine = 5;

// The whole field as a decimal integer, or nothing.
std::optional<long long> wholeNumber(const std::string& field) {
    // from_chars takes no leading space or plus sign and reports overflow, so " 5", "+5" and "5x"
    // make the line damaged, while "-5" is read.
    long long value = 0;
    const char* end = field.data() + field.size();
    auto [stop, error] = std::from_chars(field.data(), end, value);
    if (error != std::errc{} || stop != end || field.empty()) {
        return std::nullopt;
    }
    return value;
}

// One leaderboard's line, or nothing when it is damaged.
std::optional<std::pair<std::string, LeaderboardScores>> parseLine(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Tabs side by side yield an empty field rather than being merged, so a lost number cannot
    // shift the ones after it.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    if (fields.size() != kFieldsPerLine || fields[0].empty()) {
        return std::nullopt;
    }
    auto best = wholeNumber(fields[1]);
    auto bestAt = wholeNumber(fields[2]);
    auto latest = wholeNumber(fields[3]);
    auto latestAt = wholeNumber(fields[4]);
    if (!best || !bestAt || !latest || !latestAt) {
        return std::nullopt;
    }
    LeaderboardScores scores{{*best, static_cast<std::time_t>(*bestAt)},
                             {*latest, static_cast<std::time_t>(*latestAt)}};
    // A best below the latest cannot be: the latest was the best when it came.
    if (scores.latest.value > scores.best.value) {
        // With best 50 and latest 70 the best becomes 70 and takes the latest's moment too; the
        // line does not count as damaged.
        scores.best = scores.latest;
    }
    return std::make_pair(fields[0], scores);
}

// A tab or line break in the identifier would split its line on reading, and a leading '#' would
// make loadOnce skip it as a comment.
bool fitsOnALine(const std::string& leaderboard) {
    return !leaderboard.empty() && leaderboard.find_first_of("\t\r\n") == std::string::npos &&
           leaderboard.front() != '#';
}

} // namespace

void ScoreBook::loadOnce() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    SavedFile saved = readSavedFile(save_.name());
    std::string damage;
    if (saved.state == SavedFile::State::Unreadable) {
        damage = "cannot be read (" + saved.problem + ")";
    } else if (saved.state == SavedFile::State::Read) {
        std::vector<std::string> lines = linesOf(saved.content);
        int damagedLines = 0;
        for (const std::string& line : lines) {
            if (trim(line).empty() || line.front() == '#') {
                continue;
            }
            if (auto entry = parseLine(line)) {
                // When two lines name the same leaderboard, the later one wins.
                scores_[entry->first] = entry->second;
            } else {
                ++damagedLines;
            }
        }
        if (damagedLines > 0) {
            damage = "is damaged (" + std::to_string(damagedLines) + " of its lines)";
        }
    }
    if (!damage.empty()) {
        // The copy has to come before save(), which writes over the file. If none could be made,
        // the guard tries again inside that save and leaves the file alone when it fails.
        std::string outcome = save_.keepDamagedFile();
        std::fprintf(stderr, "%s %s: %s; the leaderboards keep the scores that could be read\n",
                     save_.name().c_str(), damage.c_str(), outcome.c_str());
        save();
    }
}

void ScoreBook::record(const std::string& leaderboard, long long value, std::time_t at) {
    if (!fitsOnALine(leaderboard)) {
        return;
    }
    loadOnce();
    Score score{value, at};
    auto found = scores_.find(leaderboard);
    if (found == scores_.end()) {
        scores_[leaderboard] = {score, score};
    } else {
        found->second.latest = score;
        if (value > found->second.best.value) {
            found->second.best = score;
        }
    }
    save();
}

std::optional<LeaderboardScores> ScoreBook::scoresOn(const std::string& leaderboard) {
    loadOnce();
    auto found = scores_.find(leaderboard);
    if (found == scores_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void ScoreBook::save() {
    std::vector<std::string> lines;
    for (const auto& [leaderboard, scores] : scores_) {
        lines.push_back(leaderboard + '\t' + std::to_string(scores.best.value) + '\t' +
                        std::to_string(static_cast<long long>(scores.best.at)) + '\t' +
                        std::to_string(scores.latest.value) + '\t' +
                        std::to_string(static_cast<long long>(scores.latest.at)));
    }
    // A refused write leaves the scores in memory, and the next recorded score tries again with
    // all of them.
    save_.write(lines);
}
