#pragma once
// The player record: lives and their timers, coins, diamonds, items, lesson
// flags, sound settings, achievement data, stars per level and the game's
// balance numbers. One record for the whole run, loaded from its text files on
// first use (or created for a new player) and never reloaded.
//
// Saving: every change of lives, coins or diamonds rewrites "database.txt" at
// once; other changes (items, lesson flags, sound settings, play count) are
// saved by the next such write or by an explicit Write().

#include "player/BalanceLines.h"
#include "player/SaveGuard.h"
#include "util/SaveFolderFiles.h"

#include <array>
#include <cstddef>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Database {
  public:
    // The record, created and loaded on the first call.
    static Database* getInstance();
    // Forgets the record so that the next getInstance() loads it again.
    // Only tests use it: the game keeps one record for the whole run.
    static void destroyInstance();

    bool Exist() const;
    void Write();

    // --- Lives (timers in the writable save) ---------------------------------
    int getLife() const { return life; }
    int getMaxLife() const { return maxLife; }
    void setLife(int n);
    void addLife();
    std::string getLifeString() const;
    int getTimeLeftToAddLife() const;
    void updateLifeTime(std::time_t moment);
    void updateLifeAdTime();
    // The life stamp as the save keeps it: while the clock is set back behind
    // it, where the stamp stands by the clock as it was before.
    std::array<int, 6> lifeTimeToSave() const;

    // --- Currencies and achievements -----------------------------------------
    int getMoney() const { return money; }
    int getDiamond() const { return diamond; }
    void setMoney(int n);
    void setDiamond(int n);
    // A rewarded video was watched to the end: pays what `videoRewardKind`
    // chose (gold, lives or diamonds); the kind stays set.
    void payVideoReward();
    // An index that the list does not hold reads as 0; setting one grows the list.
    int getAchieData(int index) const;
    void setAchieData(int index, int value);
    void writeAchievement();
    // Pays the diamonds of an achievement; an index without a reward pays nothing.
    void getReward(int index);
    // Unlocks an achievement with the game services, pays its reward (when it
    // has one) and then marks it granted. Paid before marked: a game killed
    // between the two saves pays the reward again on the next grant, and
    // never loses it. A grant that the payment itself sets off (a reward
    // that makes the player rich) is not granted twice.
    void grantAchievement(int index, bool paysReward = true);
    // The game-services identifier of an achievement index: 0 to 11 from the
    // services configuration, 12 to 16 (every twentieth level) from
    // achieLevels; "" for an index that neither has.
    std::string achievementId(int index) const;
    void addWatermelon(int count);
    void addPapaya(int count);
    void addChungCake(int count);
    // The fruit totals among the achievement data (4, 5 and 6), and the total
    // at which each pays its reward, once.
    static bool isFruitTotal(int index);
    static constexpr int kFruitRewardAt = 666;

    // --- Progress ---------------------------------------------------------------
    // What a level's result changed in the progress.
    struct LevelProgress {
        int level = 0;
        bool betterStars = false; // the stars beat the level's record
        bool wonCurrent = false;  // the current level was won: the next one opens (or all are done)
    };
    // Records the stars of a level just played as part of its result, saved
    // with the rest of it: better stars are kept, and a win of the current
    // level (the last open one) opens the next. A level still locked in the
    // record (played straight from the command line) earns nothing. The map
    // built next takes what changed, once, to show it.
    LevelProgress recordLevelResult(int level, int stars);
    // What the latest recordLevelResult changed, once; nothing after that.
    std::optional<LevelProgress> takeLatestProgress();
    // The last open level not yet won, or the number of levels when none is open.
    int currentLevel() const;
    void SaveLevel();
    int getHighestLevel() const;
    void submitRating();
    int getPlayCount() const { return playCount; }
    void setPlayCount(int count) { playCount = count; }

    // --- Sound settings -----------------------------------------------------------
    bool getMusic() const { return music; }
    bool getSoundFX() const { return soundFX; }
    int getMusicVol() const { return musicVol; }
    int getSoundFXVol() const { return soundFXVol; }
    void setMusic(bool on);
    void setSoundFX(bool on);
    void setMusicVol(int volume);
    void setSoundFXVol(int volume);

    // The per-frame step the screens call: sound start-up, music keep-alive, life refill.
    void Update();

    // Balance value B0..B44 (line of "balance.txt", named in player/BalanceLines.h);
    // 0 for a line that does not exist.
    int balance(int line) const;

    // --- The record's fields (other screens read and change them directly) ----
    std::string dataFile = kRecordFile;
    bool soundsLoaded = false;
    int maxLife = 10;
    int lifeInterval = 300;
    int life = 5;
    std::array<int, 6> lifeTime{}; // second, minute, hour, day, month (0-11), years since 1900
    int money = 0;
    int diamond = 0;
    int lifeAdInterval = 60;
    std::array<int, 6> lifeAdTime{};
    bool music = true;
    bool soundFX = true;
    int musicVol = 50;
    int soundFXVol = 50;
    int playCount = 0;
    std::vector<std::string> achieData;
    std::vector<std::string> achieReward;
    std::vector<std::string> levelData;
    bool showAdOnMap = true;
    std::string balanceFile = "balance.txt";
    std::array<int, Balance::LineCount> balanceValues{};
    std::vector<int> stars;
    int undoCount = 0;
    int resetCount = 0;
    int hammerCount = 0;
    int spare1 = 0, spare2 = 0, spare3 = 0;
    bool guideArcadeDone = false;
    bool guideDarkDone = true;
    bool guideUndoDone = false;
    bool guideResetDone = false;
    bool guideHammerDone = false;
    std::vector<int> darkLevels;
    std::vector<std::string> achieLevels;
    int videoRewardKind = 0; // what the last rewarded video pays: 1 gold, 2 lives, 3 diamonds

  private:
    Database() = default;

    // First use, step by step.
    void load();
    void loadAchievementLists();
    void loadSave();
    void createNewPlayer();
    void keepDamagedSave(const std::string& damage);
    void loadBalance();
    void loadLevels();
    void loadDarkLevels();
    // Keeps a damaged list aside and saves the repaired one at once, since
    // the map and the board read it from disk.
    void keepDamagedList(SaveGuard& save, const std::string& damage,
                         const std::vector<std::string>& repaired);

    // Seconds from a stamp to now.
    long long secondsSince(const std::array<int, 6>& stamp) const;
    void refillLives();
    void rememberClockSetBack(long long seconds);
    void absorbClockComingForward();
    void startSounds();

    void addFruit(int index, int count);

    // Each save file, written only through its guard.
    SaveGuard recordSave_{dataFile};
    SaveGuard achievementSave_{kAchievementFile};
    SaveGuard levelSave_{kLevelListFile};
    // Achievements whose reward is being paid right now.
    std::set<int> grantsBeingPaid_;
    // What the latest result changed, until the map shows it (never saved).
    std::optional<LevelProgress> latestProgress_;

    // A clock set back more than an interval behind the life stamp restarts
    // the interval at once; how far it was set back is remembered, so that
    // setting it forward again is not taken for time waited.
    struct ClockSetBack {
        long long owed = 0;         // seconds of a later forward jump that count for nothing
        std::time_t wallAtMark = 0; // the wall clock, and the steady one, when it was found
        double steadyAtMark = 0;
        long long forwardSoFar = 0; // how far the clock has come forward since then
    };
    ClockSetBack clockSetBack_;
};
