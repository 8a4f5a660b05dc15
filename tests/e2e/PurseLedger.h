#pragma once
// The ledger of random play: after every step of a game running in this
// process, each change of the player's lives, coins, diamonds and items must
// be explained by something that happened in that step — what the player
// did, what the game reported to the outside services ("services.log"), and
// the screens it shows (a result popup, a lesson, a new level). A change that
// nothing explains is value lost or made from nothing.
//
// The ledger reads the one player record of the running game and its saves;
// it never changes them.

#include "RandomEvents.h"

#include <array>
#include <ctime>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class GamingArcade;
class ResultScreen;

// What the player holds that the ledger follows.
struct Purse {
    int lives = 0, coins = 0, diamonds = 0, undos = 0, resets = 0, hammers = 0;
    bool operator==(const Purse&) const = default;
};

// Faults of the game that are known and being mended elsewhere. While one is
// tolerated, a change that only it explains is noted, not failed; once its
// mend is in, its line in PurseLedger.cpp stops tolerating it.
enum class KnownFault {
    WinLeftOnResultPopup, // a win left by Back (or by closing the game) on its result popup is never recorded
    LessonOverwritesItems, // an item lesson sets the player's count instead of adding to it
    LessonGiftAgain,       // an item lesson left unfinished gives its gift again on the next entry
    LifePackOverMaximum,   // a life pack that passes the maximum takes its full price for fewer lives
    LifeSpentOnClosing,    // closing the game during the page turn into a level spends that level's life
};

class PurseLedger {
  public:
    // `saveFolder` is the running game's writable folder.
    explicit PurseLedger(std::string saveFolder);

    // A run of the game has just started on the saves, before its first
    // frame: the record it loaded must hold what the last run left.
    // Returns what is wrong, or "" when nothing is.
    std::string beginRun();
    // One step has run (the event, then the game's frames). Returns what is
    // unexplained, or "" when every change is explained.
    std::string afterStep(const RandomEvent& event);

    long changesExplained() const { return changesExplained_; }
    // How often each kind of event explained a change (digits left out).
    const std::map<std::string, long>& explainedBy() const { return explainedBy_; }
    // The tolerated known faults that explained a change, one line each.
    const std::vector<std::string>& knownFaultsSeen() const { return knownFaultsSeen_; }

    // A way a step may have changed the purse, and what it was.
    struct Option;
    // Something of a step that changed the purse in one of its ways.
    struct Contribution;

  private:
    // What the game showed and reported in the step just run.
    struct StepEvidence {
        std::vector<std::pair<std::string, std::string>> analytics; // category, action
        std::vector<std::string> purchaseRequests;                  // products
        GamingArcade* playLayer = nullptr;
        bool newPlayLayer = false;
        ResultScreen* result = nullptr;
        bool newResult = false;
    };

    StepEvidence gatherEvidence();
    std::vector<Contribution> contributionsOf(const RandomEvent& event, const StepEvidence& seen,
                                              std::string& inconsistency);
    void addLessonContributions(const StepEvidence& seen, std::vector<Contribution>& into);
    std::optional<Contribution> resultContribution(const StepEvidence& seen, std::string& inconsistency);
    std::string savedRecordDiffers() const;
    void takeSnapshot();
    // The record had the level locked at the last snapshot.
    bool wasLocked(int level) const;

    std::string saveFolder_;
    std::size_t servicesLogRead_ = 0;

    // The record as it stood after the last step.
    Purse purse_;
    std::array<int, 17> achievements_{};
    std::vector<int> stars_;
    std::array<bool, 3> lessonsDone_{}; // undo, reset, hammer
    int videoRewardKind_ = 0;
    std::time_t clockAtSnapshot_ = 0;
    std::time_t lifeStampAtSnapshot_ = 0;
    int lessonItemAtSnapshot_ = -1; // the item of the lesson being played, or -1

    // Within one run of the game.
    const GamingArcade* lastPlayLayer_ = nullptr; // compared only, never followed
    const ResultScreen* lastResult_ = nullptr;    // compared only, never followed
    bool entryLifeDue_ = false;
    bool pageTurningIntoLevel_ = false;        // at the last step: a level's page turn, its life not spent
    std::deque<std::string> pendingPurchases_; // products asked for and not yet answered

    // Across runs: what the player has done so far.
    std::set<int> levelsWon_;
    std::array<bool, 3> lessonGiftGiven_{};
    bool started_ = false;

    long changesExplained_ = 0;
    std::map<std::string, long> explainedBy_;
    std::vector<std::string> knownFaultsSeen_;
};
