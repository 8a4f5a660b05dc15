/*
 * Loads the single player record and repairs it where its files are damaged. getInstance builds
 * the record and runs load, which reads the achievement lists, the balance, the save and the
 * levels before it applies the volumes. A damaged save or list is set aside by its SaveGuard and
 * then replaced by the repaired one, while a bad balance value is replaced in memory only.
 * Afterwards Write saves the shared fields, and Update runs the sound start-up and the life
 * refill.
 */
#include "player/Database.h"

#include "engine/FileUtils.h"
#include "engine/SaveFiles.h"
#include "player/BalanceLines.h"
#include "player/SaveFile.h"
#include "services/ServiceIds.h"
#include "util/FileHelpers.h"
#include "util/Saturating.h"
#include "util/TextUtils.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<Database>& theRecord() {
    static std::unique_ptr<Database> record;
    return record;
}

void reportShortFile(const std::string& name, std::size_t have, std::size_t need, const char* what) {
    std::fprintf(stderr, "%s holds %zu of its %zu %s; the missing ones read as 0\n", name.c_str(), have, need,
                 what);
}

void reportOutOfRange(const std::string& name, const std::vector<std::size_t>& lines) {
    std::string listed;
    for (std::size_t line : lines) {
        listed += (listed.empty() ? "" : ", ") + std::to_string(line);
    }
    std::fprintf(stderr, "%s holds values out of range on line%s %s; they take the values the game ships\n",
                 name.c_str(), lines.size() == 1 ? "" : "s", listed.c_str());
}

} // namespace

Database* Database::getInstance() {
    auto& record = theRecord();
    if (!record) {
        // The constructor is private, so make_unique cannot reach it.
        record.reset(new Database());
        // The record is stored before it loads, so a getInstance call made during loading gets
        // this same record instead of starting a second load.
        record->load();
    }
    return record.get();
}

void Database::payVideoReward() {
    switch (videoRewardKind) {
    case 1:
        setMoney(saturatingAdd(getMoney(), balance(Balance::VideoGold)));
        break;
    case 2:
        // setLife holds the sum to maxLife: with 9 lives of 10, a reward of 3 ends at 10.
        setLife(saturatingAdd(getLife(), balance(Balance::VideoLives)));
        break;
    case 3:
        setDiamond(saturatingAdd(getDiamond(), balance(Balance::VideoDiamonds)));
        break;
    default:
        break;
    }
}

void Database::destroyInstance() {
    theRecord().reset();
}

void Database::load() {
    loadAchievementLists();
    // The balance first: it holds the most items a save may count.
    loadBalance();
    loadSave();
    loadLevels();
    loadDarkLevels();
    // The saved volumes decide whether music and effects are on, and start the music.
    setMusicVol(musicVol);
    setSoundFXVol(soundFXVol);
}

void Database::loadSave() {
    SavedFile saved = readSavedFile(dataFile);
    if (saved.state == SavedFile::State::Missing) {
        createNewPlayer();
        return;
    }
    // The new player's values go in first, so whatever readSaveLines does not set keeps a usable
    // value.
    setNewPlayer(*this);
    if (saved.state == SavedFile::State::Unreadable) {
        keepDamagedSave("cannot be read (" + saved.problem + ")");
        return;
    }
    SaveDamage damage = readSaveLines(linesOf(saved.content), *this);
    if (damage.found()) {
        keepDamagedSave("is damaged (" + damage.why + ")");
    }
}

void Database::createNewPlayer() {
    setNewPlayer(*this);
    Write();
}

// The damaged file is kept aside whole before the repaired record replaces
// it, so whatever the player had can still be recovered.
void Database::keepDamagedSave(const std::string& damage) {
    std::string outcome = recordSave_.keepDamagedFile();
    std::fprintf(stderr, "%s %s: %s; what could not be read takes a new player's values\n", dataFile.c_str(),
                 damage.c_str(), outcome.c_str());
    Write();
}

void Database::keepDamagedList(SaveGuard& save, const std::string& damage,
                               const std::vector<std::string>& repaired) {
    std::string outcome = save.keepDamagedFile();
    std::fprintf(stderr, "%s %s: %s; missing and damaged entries take a new player's values\n",
                 save.name().c_str(), damage.c_str(), outcome.c_str());
    // This must follow keepDamagedFile, or the repaired list would replace the damaged file before
    // it was kept.
    save.write(repaired);
}

// A balance value outside its line's range (player/BalanceLines.h) takes the
// value the game ships, held to the range.
void Database::loadBalance() {
    std::vector<std::string> lines;
    readAllLine(balanceFile, lines);
    std::vector<std::string> shipped = readAssetLines(balanceFile);
    // Lines that a short file lacks keep this 0. They count as missing, not as out of range, so
    // the shipped values do not fill them.
    balanceValues.fill(0);
    std::vector<std::size_t> outOfRange;
    // Lines past the last known one are ignored without a report.
    for (std::size_t line = 0; line < lines.size() && line < kBalanceRanges.size(); ++line) {
        const BalanceRange& range = kBalanceRanges[line];
        int value = toInt(lines[line]);
        if (value < range.least || value > range.most) {
            outOfRange.push_back(line);
            // The shipped value is clamped too. For a range starting at 0, a read value of -5
            // becomes 20 if the shipped line says 20, and 0 if that line says -3 or does not
            // exist.
            value = line < shipped.size() ? std::clamp(toInt(shipped[line]), range.least, range.most)
                                          : range.least;
        }
        balanceValues[line] = value;
    }
    if (!outOfRange.empty()) {
        reportOutOfRange(balanceFile, outOfRange);
    }
    if (lines.size() < kBalanceRanges.size()) {
        reportShortFile(balanceFile, lines.size(), kBalanceRanges.size(), "lines");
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
    std::string path = getFilePath(dataFile);
    // A save still queued for writing counts as existing, even when the file is not on disk yet.
    return engine::saves().queued(path) || engine::files().isFileExist(path);
}

void Database::Write() {
    // The lines are built from the whole record, so fields changed directly since the last write
    // are saved along with the rest.
    recordSave_.write(saveLines(*this));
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
    // Index 12 is entry 0 of achieLevels, so index 14 reads entry 2; past the end of the list the
    // result is empty.
    auto entry = static_cast<std::size_t>(index - kFirstLevelAchievement);
    return entry < achieLevels.size() ? achieLevels[entry] : std::string{};
}
