#include "player/SaveFile.h"

#include "engine/Clock.h"
#include "player/BalanceLines.h"
#include "player/Database.h"
#include "util/TextUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <optional>
#include <variant>

namespace {

using Stamp = std::array<int, 6>;

// One of the six fields of a stamp.
struct StampPart {
    Stamp Database::*stamp;
    std::size_t index;
};

// How a line's number becomes its field.
enum class Reading {
    Number,     // the number itself
    Switch,     // music and effects: on when the number is exactly 1
    LessonFlag, // done only when the line is exactly "1" ("01" is not)
};

// The values a line may hold. A count of items is held to its cap, a balance value.
struct Range {
    long long least;
    long long most;
    int capLine = -1; // when not -1, the most is this balance value
};

struct SavedField {
    const char* name; // for the line on standard error
    std::variant<int Database::*, bool Database::*, StampPart> field;
    Reading reading;
    Range range;
};

constexpr Range kAnyInt{INT_MIN, INT_MAX};
constexpr Range kCount{0, INT_MAX};
constexpr Range kSwitch{0, 1};
constexpr Range kVolume{0, 100};
// Lives are never saved above the most the timer refills to.
constexpr Range kLives{0, 10};
// The balance lines of the most undo, reset and hammer items a player may hold.
constexpr Range kUndoItems{0, 0, Balance::MostUndos};
constexpr Range kResetItems{0, 0, Balance::MostResets};
constexpr Range kHammerItems{0, 0, Balance::MostHammers};
// A stamp's fields, as local time keeps them (a second of 60 is a leap second).
constexpr std::array<Range, 6> kStampRanges{{{0, 60}, {0, 59}, {0, 23}, {1, 31}, {0, 11}, {0, 9999 - 1900}}};
constexpr std::array<const char*, 6> kLifeStampNames{"life stamp's second", "life stamp's minute",
                                                     "life stamp's hour",   "life stamp's day",
                                                     "life stamp's month",  "life stamp's year"};
constexpr std::array<const char*, 6> kAdStampNames{"ad-life stamp's second", "ad-life stamp's minute",
                                                   "ad-life stamp's hour",   "ad-life stamp's day",
                                                   "ad-life stamp's month",  "ad-life stamp's year"};

constexpr SavedField stampField(Stamp Database::*stamp, std::size_t index) {
    const auto& names = stamp == &Database::lifeTime ? kLifeStampNames : kAdStampNames;
    return {names[index], StampPart{stamp, index}, Reading::Number, kStampRanges[index]};
}

// Every line of the file, in line order: the one place that names them.
const std::array<SavedField, kSaveLineCount> kFields{{
    {"lives", &Database::life, Reading::Number, kLives},
    stampField(&Database::lifeTime, 0),
    stampField(&Database::lifeTime, 1),
    stampField(&Database::lifeTime, 2),
    stampField(&Database::lifeTime, 3),
    stampField(&Database::lifeTime, 4),
    stampField(&Database::lifeTime, 5),
    {"coins", &Database::money, Reading::Number, kCount},
    {"diamonds", &Database::diamond, Reading::Number, kCount},
    stampField(&Database::lifeAdTime, 0),
    stampField(&Database::lifeAdTime, 1),
    stampField(&Database::lifeAdTime, 2),
    stampField(&Database::lifeAdTime, 3),
    stampField(&Database::lifeAdTime, 4),
    stampField(&Database::lifeAdTime, 5),
    {"music", &Database::music, Reading::Switch, kSwitch},
    {"music volume", &Database::musicVol, Reading::Number, kVolume},
    {"effects", &Database::soundFX, Reading::Switch, kSwitch},
    {"effects volume", &Database::soundFXVol, Reading::Number, kVolume},
    {"play count", &Database::playCount, Reading::Number, kCount},
    {"undo items", &Database::undoCount, Reading::Number, kUndoItems},
    {"reset items", &Database::resetCount, Reading::Number, kResetItems},
    {"hammer items", &Database::hammerCount, Reading::Number, kHammerItems},
    {"spare value", &Database::spare1, Reading::Number, kAnyInt},
    {"spare value", &Database::spare2, Reading::Number, kAnyInt},
    {"spare value", &Database::spare3, Reading::Number, kAnyInt},
    {"first lesson", &Database::guideArcadeDone, Reading::LessonFlag, kSwitch},
    {"dark-mode lesson", &Database::guideDarkDone, Reading::LessonFlag, kSwitch},
    {"undo lesson", &Database::guideUndoDone, Reading::LessonFlag, kSwitch},
    {"reset lesson", &Database::guideResetDone, Reading::LessonFlag, kSwitch},
    {"hammer lesson", &Database::guideHammerDone, Reading::LessonFlag, kSwitch},
}};

// The whole line as one decimal number: white space, an optional sign, the
// digits, and nothing after them but spaces. A number too long for any field
// reads as far past the int range.
std::optional<long long> wholeNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t digitsFrom = i;
    constexpr long long kFarPastInt = 1LL << 40;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kFarPastInt);
    }
    if (i == digitsFrom) {
        return std::nullopt;
    }
    for (; i < text.size(); ++i) {
        if (text[i] != ' ') {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

// A line as the message shows it: short, and only printable characters.
std::string shown(const std::string& line) {
    constexpr std::size_t kLongest = 24;
    std::string text;
    for (char c : line.substr(0, kLongest)) {
        text += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    }
    return "\"" + text + (line.size() > kLongest ? "...\"" : "\"");
}

long long mostOf(const Range& range, const Database& record) {
    return range.capLine < 0 ? range.most : record.balance(range.capLine);
}

// A line's value when its field can take it; else why not, in `damage`.
std::optional<long long> checkedValue(const std::vector<std::string>& lines, int line, const Database& record,
                                      SaveDamage& damage) {
    const SavedField& field = kFields[static_cast<std::size_t>(line)];
    std::string why;
    std::optional<long long> value;
    if (static_cast<std::size_t>(line) >= lines.size()) {
        why = "is missing: the file has " + std::to_string(lines.size()) + " of its " +
              std::to_string(kSaveLineCount) + " lines";
    } else if (!(value = wholeNumber(lines[static_cast<std::size_t>(line)]))) {
        why = "reads " + shown(lines[static_cast<std::size_t>(line)]) + ", not a number";
    } else if (long long most = mostOf(field.range, record); *value < field.range.least || *value > most) {
        why = "reads " + shown(lines[static_cast<std::size_t>(line)]) + ", outside " +
              std::to_string(field.range.least) + " to " + std::to_string(most);
        value.reset();
    }
    if (!value && !damage.found()) {
        damage = {line, "line " + std::to_string(line) + ", " + field.name + ", " + why};
    }
    return value;
}

void setField(Database& record, const SavedField& field, const std::string& text, long long value) {
    if (auto number = std::get_if<int Database::*>(&field.field)) {
        record.** number = static_cast<int>(value);
    } else if (auto flag = std::get_if<bool Database::*>(&field.field)) {
        record.** flag = field.reading == Reading::LessonFlag ? text == "1" : value == 1;
    } else {
        const auto& part = std::get<StampPart>(field.field);
        (record.*part.stamp)[part.index] = static_cast<int>(value);
    }
}

std::string textOf(const Database& record, const SavedField& field, const Stamp& lifeStampToSave) {
    if (auto number = std::get_if<int Database::*>(&field.field)) {
        return integer2string(record.**number);
    }
    if (auto flag = std::get_if<bool Database::*>(&field.field)) {
        return record.**flag ? "1" : "0";
    }
    const auto& part = std::get<StampPart>(field.field);
    const Stamp& stamp = part.stamp == &Database::lifeTime ? lifeStampToSave : record.*part.stamp;
    return integer2string(stamp[part.index]);
}

bool isStampStart(const SavedField& field) {
    const auto* part = std::get_if<StampPart>(&field.field);
    return part && part->index == 0;
}

} // namespace

std::vector<std::string> saveLines(const Database& r) {
    const Stamp lifeStamp = r.lifeTimeToSave();
    std::vector<std::string> lines;
    lines.reserve(kSaveLineCount);
    for (const SavedField& field : kFields) {
        lines.push_back(textOf(r, field, lifeStamp));
    }
    return lines;
}

void setNewPlayer(Database& r) {
    r.life = 5;
    r.updateLifeTime(engine::clock().now());
    r.updateLifeAdTime();
    r.money = 0;
    r.diamond = 0;
    r.music = true;
    r.musicVol = 50;
    r.soundFX = true;
    r.soundFXVol = 50;
    r.playCount = 0;
    r.undoCount = r.resetCount = r.hammerCount = 0;
    r.spare1 = r.spare2 = r.spare3 = 0;
    r.guideArcadeDone = false;
    // A new player skips the dark-mode lesson.
    r.guideDarkDone = true;
    r.guideUndoDone = false;
    r.guideResetDone = false;
    r.guideHammerDone = false;
}

SaveDamage readSaveLines(const std::vector<std::string>& lines, Database& r) {
    SaveDamage damage;
    std::array<std::optional<long long>, kSaveLineCount> values;
    for (int line = 0; line < kSaveLineCount; ++line) {
        values[static_cast<std::size_t>(line)] = checkedValue(lines, line, r, damage);
    }
    for (int line = 0; line < kSaveLineCount; ++line) {
        const SavedField& field = kFields[static_cast<std::size_t>(line)];
        if (isStampStart(field)) {
            // A stamp is one moment: half of one mixed with the present would
            // be a moment that never was, so a single bad line discards all six.
            bool whole = true;
            for (int part = line; part < line + 6; ++part) {
                whole = whole && values[static_cast<std::size_t>(part)].has_value();
            }
            if (!whole) {
                line += 5;
                continue;
            }
        }
        if (const auto& value = values[static_cast<std::size_t>(line)]) {
            setField(r, field, lines[static_cast<std::size_t>(line)], *value);
        }
    }
    return damage;
}
