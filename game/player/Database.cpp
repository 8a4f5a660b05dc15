#include "player/Database.h"

#include "engine/FileUtils.h"
#include "player/SaveFile.h"
#include "services/ServiceIds.h"
#include "util/FileHelpers.h"
#include "util/TextUtils.h"

#include <cstdio>
#include <memory>

namespace {

constexpr std::size_t kBalanceLineCount = 45;
constexpr std::size_t kAchievementCount = 17;

std::unique_ptr<Database>& theRecord() {
    static std::unique_ptr<Database> record;
    return record;
}

void reportShortFile(const std::string& name, std::size_t have, std::size_t need, const char* what) {
    std::fprintf(stderr, "%s holds %zu of its %zu %s; the missing ones read as 0\n", name.c_str(), have, need,
                 what);
}

} // namespace

Database* Database::getInstance() {
    auto& record = theRecord();
    if (!record) {
        // The constructor is private, so make_unique cannot reach it.
        record.reset(new Database());
        record->load();
    }
    return record.get();
}

void Database::destroyInstance() {
    theRecord().reset();
}

void Database::load() {
    loadAchievementLists();
    if (Exist()) {
        loadSave();
    } else {
        createNewPlayer();
    }
    loadBalance();
    loadLevels();
    loadDarkLevels();
    // The saved volumes decide whether music and effects are on, and start the music.
    setMusicVol(musicVol);
    setSoundFXVol(soundFXVol);
}

void Database::loadAchievementLists() {
    readAllLine("Achievement_Level.txt", achieLevels);
    readAllLine("Achiev_Reward.txt", achieReward);
    readAllLine("Achiev_Data.txt", achieData);
    if (achieData.size() < kAchievementCount) {
        reportShortFile("Achiev_Data.txt", achieData.size(), kAchievementCount, "achievements");
    }
}

void Database::loadSave() {
    std::vector<std::string> lines;
    readAllLine(dataFile, lines);
    setNewPlayer(*this);
    int firstBadLine = readSaveLines(lines, *this);
    if (firstBadLine >= 0) {
        keepDamagedSave(firstBadLine, lines.size());
    }
}

void Database::createNewPlayer() {
    setNewPlayer(*this);
    Write();
}

// The damaged file is copied aside whole, byte for byte, before the repaired
// record replaces it, so whatever the player had can still be recovered.
void Database::keepDamagedSave(int firstBadLine, std::size_t lineCount) {
    std::string path = getFilePath(dataFile);
    std::string backupName = dataFile + ".bak";
    bool kept = false;
    if (auto original = engine::files().readFile(path)) {
        kept = write(backupName, *original);
    } else {
        // Unreadable: move it aside instead, which needs no read.
        kept = std::rename(path.c_str(), getFilePath(backupName).c_str()) == 0;
    }
    std::string outcome = kept ? "the old file is kept as " + backupName : "no copy of it could be made";
    std::fprintf(stderr,
                 "%s is damaged (%zu of %d lines, line %d missing or not a number): %s; "
                 "lines that could not be read take a new player's values\n",
                 dataFile.c_str(), lineCount, kSaveLineCount, firstBadLine, outcome.c_str());
    if (kept) {
        Write();
    }
}

void Database::loadBalance() {
    std::vector<std::string> lines;
    readAllLine(balanceFile, lines);
    balanceValues.fill(0);
    for (std::size_t line = 0; line < lines.size() && line < kBalanceLineCount; ++line) {
        balanceValues[line] = toInt(lines[line]);
    }
    if (lines.size() < kBalanceLineCount) {
        reportShortFile(balanceFile, lines.size(), kBalanceLineCount, "lines");
    }
}

void Database::loadLevels() {
    readAllLine("Map/level.txt", levelData);
    stars.clear();
    for (const auto& line : levelData) {
        stars.push_back(toInt(line));
    }
}

void Database::loadDarkLevels() {
    std::vector<std::string> lines;
    readAllLine("Map/dark.txt", lines);
    darkLevels.clear();
    for (const auto& line : lines) {
        darkLevels.push_back(toInt(line));
    }
}

bool Database::Exist() const {
    return engine::files().isFileExist(getFilePath(dataFile));
}

void Database::Write() {
    write(dataFile, saveLines(*this));
}

void Database::Update() {
    startSounds();
    refillLives();
}

int Database::balance(int line) const {
    if (line < 0 || static_cast<std::size_t>(line) >= balanceValues.size()) {
        return 0;
    }
    return balanceValues[static_cast<std::size_t>(line)];
}

std::string Database::achievementId(int index) const {
    constexpr int kFirstLevelAchievement = 12;
    if (index < 0) {
        return {};
    }
    if (index < kFirstLevelAchievement) {
        return ServiceIds::get().achievement(index);
    }
    auto entry = static_cast<std::size_t>(index - kFirstLevelAchievement);
    return entry < achieLevels.size() ? achieLevels[entry] : std::string{};
}
