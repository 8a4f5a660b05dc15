/*
 * Audits the player's lives, coins, diamonds and items while a game is driven step by step, and
 * reports a change that nothing in the step accounts for. beginRun compares a reopened game with
 * the state kept from its closing and takes a snapshot. After that, afterStep collects evidence
 * from the services log and the running scene, turns it into contributions that offer alternative
 * changes, and searches for a selection that adds up to the real change. It then takes a new
 * snapshot as the baseline of the next step. Both methods return an empty string when the books
 * agree.
 */
#include "PurseLedger.h"

#include "GameProcess.h"
#include "board/GamingArcade.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "lessons/GuideArcade.h"
#include "lessons/GuideHammer.h"
#include "lessons/GuideReset.h"
#include "lessons/GuideUndo.h"
#include "player/Database.h"
#include "screens/ResultScreen.h"
#include "util/TextUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace {

// With `tolerated` true, a change explained by this fault is merely noted in knownFaultsSeen_;
// with false, the same explanation is returned as an error. The text in `what` goes into either
// report.
struct Tolerance {
    KnownFault fault;
    const char* what;
    bool tolerated; // false once the game is mended: the ledger then fails on it
};

const std::array<Tolerance, 5> kKnownFaults{{
    // Mended: the result popup records the win with its rewards.
    {KnownFault::WinLeftOnResultPopup,
     "a win left on its result popup (Back, or closing the game) is never recorded, so the level pays its "
     "first win again",
     false},
    // Mended: a lesson plays with items of its own and hands over what is left once done.
    {KnownFault::LessonOverwritesItems,
     "an item lesson sets the player's count of its item, taking bought ones", false},
    {KnownFault::LessonGiftAgain, "an item lesson left unfinished gives its gift again", false},
    // Mended: a life pack that would pass the maximum is refused.
    {KnownFault::LifePackOverMaximum,
     "a life pack that passes the maximum takes its full price for fewer lives", false},
    // Closing the game finished the page turn, and the level's entry spent its life.
    {KnownFault::LifeSpentOnClosing,
     "closing the game during the page turn into a level spends that level's life", false},
}};

const Tolerance& toleranceOf(KnownFault fault) {
    // An array initialised with fewer rows than its size ends in zeroed ones, whose null `what`
    // keeps them from matching a fault by accident.
    auto known = std::find_if(kKnownFaults.begin(), kKnownFaults.end(),
                              [fault](const Tolerance& entry) { return entry.fault == fault && entry.what; });
    if (known == kKnownFaults.end()) {
        throw std::logic_error("a known fault without its line in the ledger's table");
    }
    return *known;
}

// The balance lines the ledger prices things with.
constexpr int kFirstWinBonus = 9, kVideoCoins = 10, kVideoDiamonds = 17, kVideoLives = 24;
constexpr int kUndoPrice = 39, kResetPrice = 41, kHammerPrice = 43;
constexpr int kMaxLives = 10;
constexpr int kFruitGoal = 666;
constexpr int kLessonCoins = 500;

// The three item lessons: undo, reset, hammer.
constexpr std::array<int, 3> kLessonGift{2, 1, 2};   // what the lesson gives to play with
constexpr std::array<int, 3> kLessonLeaves{1, 0, 2}; // what it leaves the player when done
constexpr std::array<int, 3> kItemCap{40, 42, 44};   // balance lines of the most held

// Purse is filled by position here and in operator-, so the order lives, coins, diamonds, undos,
// resets, hammers must hold in both.
Purse purseOf(const Database& record) {
    return {record.getLife(), record.getMoney(), record.getDiamond(),
            record.undoCount, record.resetCount, record.hammerCount};
}

// Returns a reference so that callers can write through it, as in itemOf(change, 0) = -1. Items
// are numbered 0 undo, 1 reset, 2 hammer throughout the ledger, and any other number lands on
// hammers.
int& itemOf(Purse& purse, int item) {
    return item == 0 ? purse.undos : item == 1 ? purse.resets : purse.hammers;
}
const char* itemName(int item) {
    return item == 0 ? "undo" : item == 1 ? "reset" : "hammer";
}

Purse operator+(Purse a, const Purse& b) {
    a.lives += b.lives;
    a.coins += b.coins;
    a.diamonds += b.diamonds;
    a.undos += b.undos;
    a.resets += b.resets;
    a.hammers += b.hammers;
    return a;
}
Purse operator-(const Purse& a, const Purse& b) {
    return a + Purse{-b.lives, -b.coins, -b.diamonds, -b.undos, -b.resets, -b.hammers};
}

std::string describe(const Purse& purse) {
    std::ostringstream text;
    text << "lives " << purse.lives << ", coins " << purse.coins << ", diamonds " << purse.diamonds
         << ", undos " << purse.undos << ", resets " << purse.resets << ", hammers " << purse.hammers;
    return text.str();
}

std::array<bool, 3> lessonsDoneOf(const Database& record) {
    return {record.guideUndoDone, record.guideResetDone, record.guideHammerDone};
}

// The item whose lesson a play layer is, or -1.
int lessonItemOf(const GamingArcade* layer) {
    if (dynamic_cast<const GuideUndo*>(layer)) {
        return 0;
    }
    if (dynamic_cast<const GuideReset*>(layer)) {
        return 1;
    }
    if (dynamic_cast<const GuideHammer*>(layer)) {
        return 2;
    }
    return -1;
}

// Rebuilds the time from six stored fields, seconds first and years last, copied as std::tm counts
// them. A tm_isdst of -1 leaves daylight saving to be worked out, since the record keeps no such
// field.
std::time_t lifeStampOf(const Database& record) {
    std::tm fields{};
    fields.tm_sec = record.lifeTime[0];
    fields.tm_min = record.lifeTime[1];
    fields.tm_hour = record.lifeTime[2];
    fields.tm_mday = record.lifeTime[3];
    fields.tm_mon = record.lifeTime[4];
    fields.tm_year = record.lifeTime[5];
    fields.tm_isdst = -1;
    return engine::Clock::fromLocalTime(fields);
}

// A line of a text file as an integer, or nothing when the file has no such line.
std::optional<int> numberAt(const std::string& path, std::size_t line) {
    if (!std::filesystem::exists(path)) {
        return std::nullopt;
    }
    auto lines = textLines(readTextFile(path));
    if (line >= lines.size()) {
        return std::nullopt;
    }
    return toInt(lines[line]);
}

} // namespace

// One way in which a contribution may have changed the purse. `fault` is set when this way amounts
// to a known fault, which makes the search prefer others.
struct PurseLedger::Option {
    Purse change;
    std::string what;
    std::optional<KnownFault> fault;
    // Updates the ledger once this option is part of the accepted explanation. It is kept apart
    // from the search, which tries many options it then drops and must leave the ledger alone.
    std::function<void(PurseLedger&)> whenChosen;
};

// Something of the step that may have changed the purse, in one of its ways.
// An optional one (the player may or may not have bought) has a way that
// changes nothing.
struct PurseLedger::Contribution {
    std::vector<Option> options;
};

PurseLedger::PurseLedger(std::string saveFolder) : saveFolder_(std::move(saveFolder)) {}

namespace {
// With a single option the search has no way round it: a credit that was owed and not paid leaves
// the sum off, and the step fails.
PurseLedger::Contribution certain(PurseLedger::Option option) {
    return {{std::move(option)}};
}
// The empty option goes first, so "it did not happen" is tried before the others and wins among
// selections with equally few faults.
PurseLedger::Contribution possible(std::vector<PurseLedger::Option> options) {
    options.insert(options.begin(), PurseLedger::Option{});
    return {std::move(options)};
}

// Lives are capped at the maximum whatever the order of the step's changes:
// a credit that passes the maximum loses the rest, a spending after it takes
// one below it.
bool livesExplained(int start, int end, int sum, int spendings, bool credited) {
    if (end < 0 || end > kMaxLives) {
        return false;
    }
    // Starting from 9 lives with a pack of 3 and one life spent, the plain sum is 11. Credit first
    // gives 10 and then 9; spending first gives 8 and then 10. The last test accepts both, as 9 >=
    // 10 - 1 and each is below 11.
    if (start + sum == end) {
        return true;
    }
    return credited && end < start + sum && end >= kMaxLives - spendings;
}

// The pointers lead into the contributions being searched, so those must stay alive and unchanged
// for as long as a Choice is used.
struct Choice {
    std::vector<const PurseLedger::Option*> options;
    int faults = 0;
};

// Every way of choosing one option per contribution, the first that explains
// `change` with the fewest known faults (none, when it can).
void search(const std::vector<PurseLedger::Contribution>& contributions, std::size_t next, const Purse& start,
            const Purse& change, Choice& current, std::optional<Choice>& best) {
    // A selection without faults cannot be beaten, so the remaining branches are cut. That matters
    // because the number of selections is the product of the option counts.
    if (best && best->faults == 0) {
        return;
    }
    if (next == contributions.size()) {
        Purse sum;
        int spendings = 0;
        bool credited = false;
        for (const auto* option : current.options) {
            sum = sum + option->change;
            spendings += option->change.lives < 0 ? -option->change.lives : 0;
            credited = credited || option->change.lives > 0;
        }
        // Coins, diamonds and items must match exactly, while lives have their own rule because of
        // the cap. Copying the real change in lives into the sum takes them out of the comparison.
        Purse withoutLives = sum;
        withoutLives.lives = change.lives;
        if (withoutLives == change &&
            livesExplained(start.lives, start.lives + change.lives, sum.lives, spendings, credited) &&
            (!best || current.faults < best->faults)) {
            best = current;
        }
        return;
    }
    for (const auto& option : contributions[next].options) {
        // `current` is shared by the whole recursion, so both the option and its fault count are
        // taken back after the call; otherwise they would leak into the next branch.
        current.options.push_back(&option);
        current.faults += option.fault ? 1 : 0;
        search(contributions, next + 1, start, change, current, best);
        current.faults -= option.fault ? 1 : 0;
        current.options.pop_back();
    }
}
} // namespace

// Call it once the game is open and before the first afterStep. The first run has nothing to
// compare with and just learns which levels are won; later runs are checked against the last
// snapshot. The comparison has to come before takeSnapshot, which overwrites the values from the
// closing.
std::string PurseLedger::beginRun() {
    Database& record = *Database::getInstance();
    std::string wrong;
    // A game opened straight in a level has spent the life of its entry already.
    GamingArcade* openedIn = nullptr;
    if (engine::Scene* scene = engine::director().getRunningScene()) {
        openedIn = dynamic_cast<GamingArcade*>(scene->getChildByName("gaming"));
    }
    if (started_) {
        Purse loaded = purseOf(record);
        // The lives the game may open with: what it closed with, less the life of
        // the level it opens in, and less the one a page turn cut short spent.
        std::optional<bool> spentOnClosing;
        // Closing 0 is tried first, so a life lost is put down to the closing only if nothing else
        // explains it. Closed with 5 lives during a page turn and opened in a level, 5 and 4 are
        // accepted as normal, and 3 needs the closing as well. The floor of 0 covers a game closed
        // without lives.
        for (int closing : {0, pageTurningIntoLevel_ ? 1 : 0}) {
            for (int opening : {0, openedIn ? 1 : 0}) {
                if (!spentOnClosing && loaded.lives == std::max(0, purse_.lives - closing - opening)) {
                    spentOnClosing = closing == 1;
                }
            }
        }
        // Coins and diamonds must come back unchanged. Items are left out of this test because a
        // lesson's gift may rightly be missing; they are compared one by one below.
        if (!spentOnClosing || loaded.coins != purse_.coins || loaded.diamonds != purse_.diamonds) {
            wrong = "the game closed with " + describe(purse_) + " and opened again with " + describe(loaded);
        } else if (*spentOnClosing) {
            const Tolerance& known = toleranceOf(KnownFault::LifeSpentOnClosing);
            if (known.tolerated) {
                knownFaultsSeen_.push_back(known.what);
            } else {
                wrong = std::string("only a fault explains the life lost: ") + known.what;
            }
        }
        for (int index = 0; index < 17 && wrong.empty(); ++index) {
            if (record.getAchieData(index) != achievements_[static_cast<std::size_t>(index)]) {
                wrong = "achievement " + std::to_string(index) + " was " +
                        std::to_string(achievements_[static_cast<std::size_t>(index)]) +
                        " when the game closed and " + std::to_string(record.getAchieData(index)) +
                        " when it opened again";
            }
        }
        for (int item = 0; item < 3 && wrong.empty(); ++item) {
            int before = itemOf(purse_, item), after = itemOf(loaded, item);
            // A lesson's gift that no save had written yet goes with the closed game.
            bool giftNotKept = lessonGiftGiven_[static_cast<std::size_t>(item)] &&
                               !lessonsDone_[static_cast<std::size_t>(item)] && after < before;
            if (giftNotKept) {
                // Forgetting the gift lets the lesson give it afresh in this run without counting
                // as a gift given twice.
                lessonGiftGiven_[static_cast<std::size_t>(item)] = false;
            } else if (after != before) {
                wrong = std::string("the game closed with ") + std::to_string(before) + " " + itemName(item) +
                        " items and opened again with " + std::to_string(after);
            }
        }
    } else {
        // stars[0] belongs to level 1, hence the + 1. Levels already won in the save are noted so
        // that a second first-win payment for them is recognised.
        for (std::size_t level = 0; level < record.stars.size(); ++level) {
            if (record.stars[level] > 0) {
                levelsWon_.insert(static_cast<int>(level) + 1);
            }
        }
        started_ = true;
    }
    // The level the game opened in counts as already seen, so the next step does not take it for a
    // newly entered one and expect another entry life.
    lastPlayLayer_ = openedIn;
    lastResult_ = nullptr;
    entryLifeDue_ = false;
    pageTurningIntoLevel_ = false;
    // Requests left unanswered at the closing are dropped, so an answer in this run cannot be
    // matched to one of them.
    pendingPurchases_.clear();
    takeSnapshot();
    lessonItemAtSnapshot_ = -1;
    return wrong;
}

// Levels count from 1, and a negative star entry means locked. A number outside the table is
// reported as not locked.
bool PurseLedger::wasLocked(int level) const {
    return level >= 1 && static_cast<std::size_t>(level) <= stars_.size() &&
           stars_[static_cast<std::size_t>(level) - 1] < 0;
}

// Stores what the next step is measured against. Whatever still needs the previous values, such as
// wasLocked or the lesson flags, must run before this.
void PurseLedger::takeSnapshot() {
    const Database& record = *Database::getInstance();
    purse_ = purseOf(record);
    for (int index = 0; index < 17; ++index) {
        achievements_[static_cast<std::size_t>(index)] = record.getAchieData(index);
    }
    stars_ = record.stars;
    lessonsDone_ = lessonsDoneOf(record);
    videoRewardKind_ = record.videoRewardKind;
    clockAtSnapshot_ = engine::clock().now();
    lifeStampAtSnapshot_ = lifeStampOf(record);
}

// Reads just the log lines written since the last call, then looks up the play layer and the
// result screen by their node names. A log that does not exist yet yields no lines.
PurseLedger::StepEvidence PurseLedger::gatherEvidence() {
    StepEvidence seen;
    std::ifstream log(saveFolder_ + "/services.log", std::ios::binary);
    log.seekg(static_cast<std::streamoff>(servicesLogRead_));
    for (std::string line; std::getline(log, line);) {
        // getline drops the line break, so a line of 40 characters moves the offset by 41. Binary
        // mode keeps characters and bytes the same for the seek above.
        servicesLogRead_ += line.size() + 1;
        auto call = nlohmann::json::parse(line, nullptr, false);
        // Parsing is told not to throw, so a line that is not JSON is skipped instead of ending
        // the run.
        if (call.is_discarded()) {
            continue;
        }
        if (call.value("call", "") == "sendEvent") {
            seen.analytics.emplace_back(call.value("category", ""), call.value("action", ""));
        } else if (call.value("call", "") == "purchase") {
            seen.purchaseRequests.push_back(call.value("product", ""));
        }
    }
    if (engine::Scene* scene = engine::director().getRunningScene()) {
        seen.playLayer = dynamic_cast<GamingArcade*>(scene->getChildByName("gaming"));
        seen.result = dynamic_cast<ResultScreen*>(scene->getChildByName("result"));
    }
    // New means a different address from the one kept after the previous step. The kept pointers
    // are compared or tested for null, not followed, since the screen behind them may be gone.
    seen.newPlayLayer = seen.playLayer && seen.playLayer != lastPlayLayer_;
    seen.newResult = seen.result && seen.result != lastResult_;
    return seen;
}

// Checks the result screen against the board before trusting it as an explanation. On a mismatch
// it fills `inconsistency` and returns nothing; otherwise the credit becomes a certain
// contribution.
std::optional<PurseLedger::Contribution> PurseLedger::resultContribution(const StepEvidence& seen,
                                                                         std::string& inconsistency) {
    const Database& record = *Database::getInstance();
    const ResultScreen& result = *seen.result;
    const int level = result.level();
    const bool won = result.isWon();
    // stars_ still holds the state before this step, so a win recorded during the step does not
    // hide that it was the first. 0 is open but not won; a locked level is negative and earns no
    // first-win bonus here.
    const int before = level >= 1 && static_cast<std::size_t>(level) <= stars_.size()
                           ? stars_[static_cast<std::size_t>(level) - 1]
                           : 0;
    const bool firstWin = won && before == 0;
    const int bonus = firstWin ? record.balance(kFirstWinBonus) : 0;
    std::ostringstream wrong;
    if (result.creditedCoins() != result.coins() + bonus) {
        wrong << "the result of level " << level << " credits " << result.creditedCoins() << " coins for "
              << result.coins() << " collected and a first-win bonus of " << bonus;
    } else if (seen.playLayer && dynamic_cast<const GuideArcade*>(seen.playLayer)) {
        // A lesson ends with a flat 500 coins and no diamonds, whatever its board collected.
        if (result.coins() != kLessonCoins || result.diamonds() != 0) {
            wrong << "the lesson of level " << level << " ends with " << result.coins() << " coins and "
                  << result.diamonds() << " diamonds";
        }
    } else if (seen.playLayer) {
        // A lost level hands over nothing, even if the board had collected something.
        const int coins = won ? seen.playLayer->getCoinsEarned() : 0;
        const int diamonds = won ? seen.playLayer->getDiamondsEarned() : 0;
        if (result.coins() != coins || result.diamonds() != diamonds) {
            wrong << "the result of level " << level << " hands over " << result.coins() << " coins and "
                  << result.diamonds() << " diamonds where the board collected " << coins << " and "
                  << diamonds;
        }
    }
    if (!wrong.str().empty()) {
        inconsistency = wrong.str();
        return std::nullopt;
    }
    Option settled;
    // A first win also gives one life. creditedCoins already contains the bonus, as checked above,
    // so it is not added again: 30 collected with a bonus of 20 enters as 50.
    settled.change = {firstWin ? 1 : 0, result.creditedCoins(), result.diamonds()};
    settled.what = "the result of level " + std::to_string(level) + (won ? " (won)" : " (lost)");
    // The level was seen won before, yet its stars still read 0, so the earlier win was never
    // recorded and this payment is a repeat.
    if (firstWin && levelsWon_.count(level)) {
        settled.fault = KnownFault::WinLeftOnResultPopup;
    }
    return certain(std::move(settled));
}

// Covers three moments of an item lesson: the gift at its start, an item used while it runs, and
// what it leaves once it is marked done. All are optional, because the count may change in another
// step than the one that shows the evidence.
void PurseLedger::addLessonContributions(const StepEvidence& seen, std::vector<Contribution>& into) {
    const Database& record = *Database::getInstance();
    const int lessonNow = lessonItemOf(seen.playLayer);
    if (seen.newPlayLayer && lessonNow >= 0) {
        const auto item = static_cast<std::size_t>(lessonNow);
        const int held = itemOf(purse_, lessonNow);
        const int cap = record.balance(kItemCap[item]);
        std::vector<Option> gifts;
        // The gift may set the count or add to it up to the cap. With 5 undos held and room below
        // the cap, that is 2 (a change of -3, the overwriting fault) or 7 (a change of +2). With
        // none held both give 2, and the second is skipped as a duplicate.
        for (int after : {kLessonGift[item], std::min(cap, held + kLessonGift[item])}) {
            if (after == held || (!gifts.empty() && itemOf(gifts.back().change, lessonNow) == after - held)) {
                continue;
            }
            Option gift;
            itemOf(gift.change, lessonNow) = after - held;
            gift.what = std::string("the ") + itemName(lessonNow) + " lesson's gift";
            if (after < held) {
                gift.fault = KnownFault::LessonOverwritesItems;
            } else if (lessonGiftGiven_[item] && !lessonsDone_[item]) {
                gift.fault = KnownFault::LessonGiftAgain;
            }
            // `item` is captured by value because the option is used long after this method has
            // returned.
            gift.whenChosen = [item](PurseLedger& ledger) { ledger.lessonGiftGiven_[item] = true; };
            gifts.push_back(std::move(gift));
        }
        if (!gifts.empty()) {
            into.push_back(possible(std::move(gifts)));
        }
    }
    // The lesson of the previous step stands in when none is running now, since an item may be
    // used in the very step that ends the lesson.
    if (const int item = lessonNow >= 0 ? lessonNow : lessonItemAtSnapshot_; item >= 0) {
        Option used;
        itemOf(used.change, item) = -1;
        used.what = std::string("one ") + itemName(item) + " item used in its lesson";
        into.push_back(possible({std::move(used)}));
    }
    const auto doneNow = lessonsDoneOf(record);
    for (int item = 0; item < 3; ++item) {
        const auto at = static_cast<std::size_t>(item);
        if (doneNow[at] && !lessonsDone_[at]) {
            const int held = itemOf(purse_, item);
            Option left;
            // The cap can cut the amount: a hammer lesson leaves 2, but a player one below the cap
            // gains 1.
            itemOf(left.change, item) =
                std::min(record.balance(kItemCap[at]), held + kLessonLeaves[at]) - held;
            left.what = std::string("what the ") + itemName(item) + " lesson leaves the player";
            into.push_back(possible({std::move(left)}));
        }
    }
}

// Lists what this step may have done to the purse, taking the snapshot as "before" and the record
// as "after", so it must run ahead of takeSnapshot. Evidence that contradicts itself is reported
// through `inconsistency`.
std::vector<PurseLedger::Contribution>
PurseLedger::contributionsOf(const RandomEvent& event, const StepEvidence& seen, std::string& inconsistency) {
    const Database& record = *Database::getInstance();
    std::vector<Contribution> into;

    // The outside services' reports.
    if (event.kind == RandomEvent::Kind::VideoWatched) {
        Option credit;
        credit.what = "a watched video";
        // The kind comes from the snapshot, because it is the reward that was set when the step
        // began; the record may have changed during the step.
        if (videoRewardKind_ == 1) {
            credit.change.coins = record.balance(kVideoCoins);
        } else if (videoRewardKind_ == 2) {
            credit.change.lives = record.balance(kVideoLives);
        } else if (videoRewardKind_ == 3) {
            credit.change.diamonds = record.balance(kVideoDiamonds);
        }
        into.push_back(certain(std::move(credit)));
    }
    if (event.kind == RandomEvent::Kind::Purchase && !pendingPurchases_.empty()) {
        // The answer goes to the oldest request, and a success pays that request's own pack.
        const std::string product = pendingPurchases_.front();
        pendingPurchases_.pop_front();
        // Another outcome has still used up its request above, so the next answer meets the next
        // request, but it pays nothing.
        if (event.purchaseOutcome == "success") {
            Option credit;
            const int line = product == "Small gems" ? 19 : product == "Medium gems" ? 21 : 23;
            credit.change.diamonds = record.balance(line);
            credit.what = "the purchase of " + product + " answered";
            into.push_back(certain(std::move(credit)));
        }
    }

    // What the player bought, as the game reported it.
    for (const auto& [category, action] : seen.analytics) {
        Option bought;
        bought.what = category + " " + action;
        if (category == "Shop") {
            // An action other than "Undo" and "Reset" counts as a hammer. Hammers are paid in
            // diamonds, the other two in coins.
            int item = action == "Undo" ? 0 : action == "Reset" ? 1 : 2;
            itemOf(bought.change, item) = 1;
            if (item == 2) {
                bought.change.diamonds = -record.balance(kHammerPrice);
            } else {
                bought.change.coins = -record.balance(item == 0 ? kUndoPrice : kResetPrice);
            }
            into.push_back(possible({std::move(bought)}));
        } else if ((category == "Store - Life" || category == "Store - Gold") && action != "Video" &&
                   action.size() > 5) {
            const int pack = action.back() - '0'; // "Life 1" .. "Life 3", "Gold 1" .. "Gold 3"
            const bool lives = category == "Store - Life";
            const int priceLine = (lives ? 23 : 9) + 2 * pack;
            bought.change.diamonds = -record.balance(priceLine);
            if (lives) {
                bought.change.lives = record.balance(priceLine + 1);
                if (purse_.lives + bought.change.lives > kMaxLives) {
                    bought.fault = KnownFault::LifePackOverMaximum;
                }
            } else {
                bought.change.coins = record.balance(priceLine + 1);
            }
            into.push_back(possible({std::move(bought)}));
        }
    }

    // Achievements pay their reward when they are marked.
    for (int index = 0; index < 17; ++index) {
        const int before = achievements_[static_cast<std::size_t>(index)], after = record.getAchieData(index);
        const bool fruit = index >= 4 && index <= 6;
        if (after < before) {
            inconsistency = "achievement " + std::to_string(index) + " went back from " +
                            std::to_string(before) + " to " + std::to_string(after);
        }
        // Entries 4 to 6 are running counts that pay on crossing 666: 660 to 670 pays, 670 to 680
        // does not. The others pay when they leave 0.
        const bool granted = fruit ? before < kFruitGoal && after >= kFruitGoal : before == 0 && after != 0;
        if (granted && index != 11) { // the level-15 achievement pays nothing
            Option reward;
            // An achievement without an entry in the reward table counts as paying 0.
            reward.change.diamonds = static_cast<std::size_t>(index) < record.achieReward.size()
                                         ? toInt(record.achieReward[index])
                                         : 0;
            reward.what = "the reward of achievement " + std::to_string(index);
            into.push_back(certain(std::move(reward)));
        }
    }

    // The end of a level, and the start of one.
    if (seen.newResult) {
        if (auto settled = resultContribution(seen, inconsistency)) {
            into.push_back(std::move(*settled));
        }
    }
    if (seen.newPlayLayer) {
        // The flag stays up until a spent life is accepted, because the life may go in a later
        // step than the one in which the layer appears.
        entryLifeDue_ = true;
    }
    if (entryLifeDue_) {
        Option spent;
        spent.change.lives = -1;
        spent.what = "the life spent on entering a level";
        spent.whenChosen = [](PurseLedger& ledger) { ledger.entryLifeDue_ = false; };
        into.push_back(possible({std::move(spent)}));
    }
    addLessonContributions(seen, into);
    // lastPlayLayer_ is asked too, since the touch may have closed the level whose item it used.
    if (event.kind == RandomEvent::Kind::Touch && (seen.playLayer || lastPlayLayer_)) {
        for (int item = 0; item < 3; ++item) {
            Option used;
            itemOf(used.change, item) = -1;
            used.what = std::string("one ") + itemName(item) + " item used";
            into.push_back(possible({std::move(used)}));
        }
    }

    // Lives come back with the clock, at most one per whole interval since the stamp.
    const std::time_t now = engine::clock().now();
    // Counting from the earlier of the two times gives the widest allowance. With an interval of
    // 600 seconds and a stamp 1500 seconds back, 2 lives may have returned; a clock set back gives
    // 0 instead of a negative count.
    const std::time_t since = std::min(lifeStampAtSnapshot_, clockAtSnapshot_);
    const long refills = std::min<long>(kMaxLives, std::max<long>(0, (now - since) / record.lifeInterval));
    if (refills > 0) {
        std::vector<Option> refilled;
        for (int lives = 1; lives <= refills; ++lives) {
            Option refill;
            refill.change.lives = lives;
            refill.what = std::to_string(lives) + " lives refilled by the clock";
            refilled.push_back(std::move(refill));
        }
        into.push_back(possible(std::move(refilled)));
    }
    return into;
}

// Compares the files with the record in memory and returns the first difference, or an empty
// string. A file or line that does not exist yet is passed over, so a game that has not saved is
// no error.
std::string PurseLedger::savedRecordDiffers() const {
    const Database& record = *Database::getInstance();
    const std::string database = saveFolder_ + "/database.txt";
    const std::pair<std::size_t, int> saved[] = {
        {0, record.getLife()}, {7, record.getMoney()}, {8, record.getDiamond()}};
    for (const auto& [line, value] : saved) {
        auto onDisk = numberAt(database, line);
        if (onDisk && *onDisk != value) {
            return "database.txt line " + std::to_string(line) + " holds " + std::to_string(*onDisk) +
                   " while the game holds " + std::to_string(value);
        }
    }
    for (int index = 0; index < 17; ++index) {
        auto onDisk = numberAt(saveFolder_ + "/Achiev_Data.txt", static_cast<std::size_t>(index));
        if (onDisk && *onDisk != record.getAchieData(index)) {
            return "Achiev_Data.txt line " + std::to_string(index) + " holds " + std::to_string(*onDisk) +
                   " while the game holds " + std::to_string(record.getAchieData(index));
        }
    }
    return "";
}

// Call it after every step, with the event that caused it. It judges the step in order:
// contradictions in the evidence, then unsaved values, then the search for an explanation. The
// ledger's own notes are brought up to date at the end.
std::string PurseLedger::afterStep(const RandomEvent& event) {
    const Database& record = *Database::getInstance();
    StepEvidence seen = gatherEvidence();
    // Requests are queued before the contributions are built, so an answer arriving in the same
    // step finds its request.
    pendingPurchases_.insert(pendingPurchases_.end(), seen.purchaseRequests.begin(),
                             seen.purchaseRequests.end());
    std::string inconsistency;
    auto contributions = contributionsOf(event, seen, inconsistency);
    const Purse now = purseOf(record);
    const Purse change = now - purse_;

    std::ostringstream wrong;
    if (!inconsistency.empty()) {
        wrong << inconsistency;
    } else if (std::string unsaved = savedRecordDiffers(); !unsaved.empty()) {
        wrong << unsaved;
    } else {
        // Searched even when nothing changed: a credit the step owes and did not pay is value lost.
        Choice current;
        std::optional<Choice> best;
        search(contributions, 0, purse_, change, current, best);
        std::vector<std::string> untolerated;
        if (best) {
            for (const auto* option : best->options) {
                if (option->fault && !toleranceOf(*option->fault).tolerated) {
                    untolerated.push_back(toleranceOf(*option->fault).what);
                }
            }
        }
        if (!best || !untolerated.empty()) {
            wrong << "from " << describe(purse_) << " to " << describe(now) << ": ";
            if (!untolerated.empty()) {
                wrong << "only a fault explains it: " << untolerated.front();
            } else {
                wrong << "nothing of the step explains it; the step could have done";
                for (const auto& contribution : contributions) {
                    for (const auto& option : contribution.options) {
                        if (!option.what.empty()) {
                            wrong << " [" << option.what << ": " << describe(option.change) << "]";
                        }
                    }
                }
            }
        } else {
            // Steps that left the purse as it was pass without being counted.
            changesExplained_ += change == Purse{} ? 0 : 1;
            for (const auto* option : best->options) {
                if (!option->what.empty() && !(option->change == Purse{})) {
                    std::string kind = option->what;
                    // Dropping the digits puts "the result of level 3 (won)" and "the result of
                    // level 12 (won)" under one heading in the tally.
                    kind.erase(std::remove_if(kind.begin(), kind.end(), ::isdigit), kind.end());
                    ++explainedBy_[kind];
                }
                if (option->fault) {
                    knownFaultsSeen_.push_back(std::string(toleranceOf(*option->fault).what) + " (" +
                                               option->what + ")");
                }
                // Reached only when the step is fully explained, so a failed step leaves these
                // flags as they were.
                if (option->whenChosen) {
                    option->whenChosen(*this);
                }
            }
        }
    }
    // A level still locked in the record (played straight from the command
    // line) is won for nothing: its stars are not kept, and its first real win
    // still pays.
    if (seen.newResult && seen.result->isWon() && !wasLocked(seen.result->level())) {
        levelsWon_.insert(seen.result->level());
    }
    // Must follow the callbacks above: entryLifeDue_ still being set means that the entry life has
    // not been seen spent. If the game closes now, beginRun allows for that life.
    pageTurningIntoLevel_ = engine::director().isInTransition() && seen.playLayer && entryLifeDue_;
    lastPlayLayer_ = seen.playLayer;
    lastResult_ = seen.result;
    lessonItemAtSnapshot_ = lessonItemOf(seen.playLayer);
    // Taken after a failed step too, so that the next step is judged from the present state and
    // does not report the same difference again.
    takeSnapshot();
    return wrong.str();
}
