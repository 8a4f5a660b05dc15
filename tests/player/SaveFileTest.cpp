// The save file: what a first start writes, how a save is read back, what a
// damaged save turns into, and which operations write it at once.

#include "PlayerTest.h"

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <functional>

namespace {

// Writes save files, loads them through the player record and compares its fields, the file left
// on disk and the ".bak" copy beside it. A typical case takes the lines of returningPlayerSave(),
// swaps one by its index from 0 with this helper, and writes the result before the first db()
// call, because that call does the loading. Damaged text has to give new player values, a copy of
// the old file and a whole file of 31 lines; text that is merely unusual must leave no copy. The
// last tests separate changes that stay in memory from operations that save the record.
std::vector<std::string> with(std::vector<std::string> lines, int line, const std::string& text) {
    lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

} // namespace

class SaveFileTest : public PlayerTest {};

TEST_F(SaveFileTest, FirstStartWritesTheNewPlayerRecord) {
    ASSERT_FALSE(saveExists("database.txt"));

    db();

    std::vector<std::string> expected = {"5"};
    auto now = stampLines(kStart);
    expected.insert(expected.end(), now.begin(), now.end());
    expected.insert(expected.end(), {"0", "0"});
    expected.insert(expected.end(), now.begin(), now.end());
    expected.insert(expected.end(),
                    {"1", "50", "1", "50", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0"});
    ASSERT_EQ(expected.size(), 31u);
    EXPECT_EQ(readSave("database.txt"), joinLines(expected));
    // A missing file is a first start and not damage, so there is nothing to copy.
    EXPECT_FALSE(saveExists("database.txt.bak"));
    EXPECT_TRUE(db().showAdOnMap);
    EXPECT_EQ(db().videoRewardKind, 0);
}

TEST_F(SaveFileTest, ReturningPlayerLoadsEveryField) {
    writeSaveLines(returningPlayerSave());

    Database& record = db();

    EXPECT_EQ(record.life, 7);
    EXPECT_EQ(record.lifeTime, stampAt(kStart - 100));
    EXPECT_EQ(record.money, 120);
    EXPECT_EQ(record.diamond, 30);
    EXPECT_EQ(record.lifeAdTime, stampAt(kStart - 5000));
    EXPECT_EQ(record.musicVol, 60);
    EXPECT_EQ(record.soundFXVol, 40);
    EXPECT_EQ(record.playCount, 3);
    EXPECT_EQ(record.undoCount, 2);
    EXPECT_EQ(record.spare1, 11);
    EXPECT_EQ(record.spare3, 13);
    EXPECT_TRUE(record.guideArcadeDone);
    EXPECT_TRUE(record.guideDarkDone);
    EXPECT_FALSE(record.guideHammerDone);
    EXPECT_EQ(record.balance(0), 100);
    EXPECT_EQ(record.balance(44), 144);
    EXPECT_EQ(record.balance(45), 0);
    EXPECT_EQ(record.stars, (std::vector<int>{3, 2, 0, -1, -1}));
    EXPECT_EQ(record.darkLevels, std::vector<int>{10});
    // A whole save is neither backed up nor rewritten by loading it.
    EXPECT_FALSE(saveExists("database.txt.bak"));
    EXPECT_EQ(readSave("database.txt"), joinLines(returningPlayerSave()));
}

struct SoundLinesCase {
    const char* music;
    const char* musicVol;
    const char* soundFX;
    const char* soundFXVol;
    bool musicOn;
    bool effectsOn;
    float musicVolume;
    float effectsVolume;
};

class SoundLinesTest : public PlayerTest, public ::testing::WithParamInterface<SoundLinesCase> {};

TEST_P(SoundLinesTest, VolumesDecideTheFlagsAfterLoading) {
    const auto& c = GetParam();
    auto save = with(with(with(with(returningPlayerSave(), 15, c.music), 16, c.musicVol), 17, c.soundFX), 18,
                     c.soundFXVol);
    writeSaveLines(save);

    EXPECT_EQ(db().getMusic(), c.musicOn);
    EXPECT_EQ(db().getSoundFX(), c.effectsOn);
    // Music that is off still plays, at volume 0, so this holds for every row.
    EXPECT_TRUE(engine::audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), c.musicVolume);
    EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), c.effectsVolume);
}

INSTANTIATE_TEST_SUITE_P(Saves, SoundLinesTest,
                         ::testing::Values(SoundLinesCase{"1", "0", "1", "50", false, true, 0.0f, 0.5f},
                                           SoundLinesCase{"0", "30", "0", "0", true, false, 0.3f, 0.0f},
                                           SoundLinesCase{"1", "80", "0", "100", true, true, 0.8f, 1.0f}));

struct LessonLineCase {
    const char* text;
    bool done;
};

class LessonLineTest : public PlayerTest, public ::testing::WithParamInterface<LessonLineCase> {};

// Blanks, tabs and carriage returns after the 1 are ignored, but nothing may stand before it. This
// is stricter than the coin line, where leading spaces are accepted.
TEST_P(LessonLineTest, OnlyAnExactOneMarksALessonDone) {
    auto save = returningPlayerSave();
    for (int line = 26; line <= 30; ++line) {
        save = with(save, line, GetParam().text);
    }
    writeSaveLines(save);

    Database& record = db();
    for (bool flag : {record.guideArcadeDone, record.guideDarkDone, record.guideUndoDone,
                      record.guideResetDone, record.guideHammerDone}) {
        EXPECT_EQ(flag, GetParam().done) << "line text '" << GetParam().text << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, LessonLineTest,
                         ::testing::Values(LessonLineCase{"1", true}, LessonLineCase{"1   ", true},
                                           LessonLineCase{"1\t\r", true}, LessonLineCase{"01", false},
                                           LessonLineCase{" 1", false}, LessonLineCase{"0", false}));

struct DamagedSaveCase {
    const char* name;
    std::string content;
    int life;
    int money;
    int diamond;
    int musicVol;
    // True when the life stamp could not be read whole and became the start moment; false when the
    // save's own stamp, 100 s older, must survive.
    bool lifeStampIsNow;
};

class DamagedSaveTest : public PlayerTest, public ::testing::WithParamInterface<DamagedSaveCase> {};

TEST_P(DamagedSaveTest, LoadsWithNewPlayerValuesAndKeepsTheOldFile) {
    const auto& c = GetParam();
    writeSave("database.txt", c.content);

    Database& record = db();

    EXPECT_EQ(record.life, c.life);
    EXPECT_EQ(record.money, c.money);
    EXPECT_EQ(record.diamond, c.diamond);
    EXPECT_EQ(record.musicVol, c.musicVol);
    EXPECT_EQ(record.lifeTime, c.lifeStampIsNow ? stampAt(kStart) : stampAt(kStart - 100));
    ASSERT_TRUE(saveExists("database.txt.bak"));
    // The copy has to match the damaged content byte for byte, while database.txt itself already
    // holds the repaired record.
    EXPECT_EQ(readSave("database.txt.bak"), c.content);
    // The repaired record is whole again.
    EXPECT_EQ(savedLines().size(), 31u);
    EXPECT_EQ(savedLine(0), std::to_string(c.life));
    EXPECT_EQ(savedLine(7), std::to_string(c.money));
    EXPECT_EQ(savedLine(16), std::to_string(c.musicVol));
}

namespace {
// The count must not exceed 31, or resize() would add empty lines instead of cutting the save
// short.
std::vector<std::string> firstLines(std::size_t count) {
    auto lines = returningPlayerSave();
    lines.resize(count);
    return lines;
}
} // namespace

// Each field is rescued by itself. Nine lines reach up to the diamonds, so 7, 120 and 30 survive
// and the music volume falls back to 50. Four lines hold only three of the six stamp fields, so
// the stamp becomes now while the 7 lives stay. One blank stamp line has the same effect on the
// stamp, but the coins and the volume after it are still read.
INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSaveTest,
    ::testing::Values(DamagedSaveCase{"Empty", "", 5, 0, 0, 50, true},
                      DamagedSaveCase{"CutAfterTheDiamonds", joinLines(firstLines(9)), 7, 120, 30, 50, false},
                      DamagedSaveCase{"CutInsideTheLifeStamp", joinLines(firstLines(4)), 7, 0, 0, 50, true},
                      DamagedSaveCase{"WordForCoins", joinLines(with(returningPlayerSave(), 7, "lots")), 7, 0,
                                      30, 60, false},
                      DamagedSaveCase{"BlankStampLine", joinLines(with(returningPlayerSave(), 3, "")), 7, 120,
                                      30, 60, true},
                      DamagedSaveCase{"BinaryNoise", std::string("\x01\x02\xff\n\x7f", 5), 5, 0, 0, 50,
                                      true}),
    CaseName());

// One field of a returning player's save holds a value it cannot have.
struct OutOfRangeCase {
    const char* name;
    int line;
    const char* text;
    // Returns int for every kind of field, so that flags and stamps fit the same table as amounts.
    std::function<int(const Database&)> field;
    int newPlayerValue;
};

class OutOfRangeSaveTest : public PlayerTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(OutOfRangeSaveTest, TheFieldTakesTheNewPlayersValueAndTheFileIsKept) {
    const auto& c = GetParam();
    auto damaged = with(returningPlayerSave(), c.line, c.text);
    writeSaveLines(damaged);

    // The capture has to open before the first db() call, because loading prints the message.
    testing::internal::CaptureStderr();
    Database& record = db();
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(c.field(record), c.newPlayerValue);
    // The rest of the record is the player's own.
    EXPECT_EQ(record.diamond, c.line == 8 ? 0 : 30);
    EXPECT_EQ(record.undoCount, c.line == 20 ? 0 : 2);
    // The copy keeps what was there, for recovery.
    EXPECT_EQ(readSave("database.txt.bak"), joinLines(damaged));
    EXPECT_EQ(savedLines().size(), 31u);
    // rfind() from position 0 can only match at the start, so the message must begin with the
    // file's name. A single line feed means a single message.
    EXPECT_EQ(said.rfind("database.txt", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

namespace {
int lives(const Database& r) {
    return r.life;
}
int coins(const Database& r) {
    return r.money;
}
// Gives 1 when all six fields equal the start moment, which is why the stamp rows expect 1.
int lifeStampIsNow(const Database& r) {
    return r.lifeTime == stampAt(PlayerTest::kStart);
}
} // namespace

// A bad value is replaced, not clamped: 11 lives become 5 and not 10, and 141 undos become 0 and
// not 140. "12s4" is refused whole instead of being read as 12, and 99999999999 does not fit an
// int. The fallback is the new player's value, so it is 1 for the music switch and the dark lesson
// but 0 for the arcade lesson. Months count from 0, which puts 12 outside the calendar.
INSTANTIATE_TEST_SUITE_P(
    Saves, OutOfRangeSaveTest,
    ::testing::Values(
        OutOfRangeCase{"NegativeLives", 0, "-3", lives, 5}, OutOfRangeCase{"ElevenLives", 0, "11", lives, 5},
        // One bit from "1234": not a number, though it starts like one.
        OutOfRangeCase{"LetterInTheCoins", 7, "12s4", coins, 0},
        OutOfRangeCase{"CoinsPastTheIntRange", 7, "99999999999", coins, 0},
        OutOfRangeCase{"NegativeDiamonds", 8, "-56", [](const Database& r) { return r.diamond; }, 0},
        OutOfRangeCase{"MusicVolumeOf1000", 16, "1000", [](const Database& r) { return r.musicVol; }, 50},
        OutOfRangeCase{"NegativeEffectsVolume", 18, "-50", [](const Database& r) { return r.soundFXVol; },
                       50},
        OutOfRangeCase{"MusicSwitchOfTwo", 15, "2", [](const Database& r) { return int(r.music); }, 1},
        OutOfRangeCase{"NegativePlayCount", 19, "-1", [](const Database& r) { return r.playCount; }, 0},
        // The fixture's balance lets a player hold 140 undos and 144 hammers.
        OutOfRangeCase{"UndosPastTheirCap", 20, "141", [](const Database& r) { return r.undoCount; }, 0},
        OutOfRangeCase{"AMillionHammers", 22, "1000000", [](const Database& r) { return r.hammerCount; }, 0},
        OutOfRangeCase{"LessonFlagOfTwo", 26, "2", [](const Database& r) { return int(r.guideArcadeDone); },
                       0},
        OutOfRangeCase{"DarkLessonFlagOfTwo", 27, "2", [](const Database& r) { return int(r.guideDarkDone); },
                       1},
        // A stamp is one moment: one field outside the calendar and the stamp is now.
        OutOfRangeCase{"SixtyOneSeconds", 1, "61", lifeStampIsNow, 1},
        OutOfRangeCase{"SixtyMinutes", 2, "60", lifeStampIsNow, 1},
        OutOfRangeCase{"MonthTwelve", 5, "12", lifeStampIsNow, 1},
        OutOfRangeCase{"DayZero", 4, "0", lifeStampIsNow, 1}),
    CaseName());

struct InRangeCase {
    const char* name;
    int line;
    const char* text;
    std::function<int(const Database&)> field;
    int value;
};

class InRangeSaveTest : public PlayerTest, public ::testing::WithParamInterface<InRangeCase> {};

// The reading rules of the file stay: what they accept is no damage.
TEST_P(InRangeSaveTest, IsReadAsItWasWithNoCopy) {
    const auto& c = GetParam();
    writeSaveLines(with(returningPlayerSave(), c.line, c.text));

    EXPECT_EQ(c.field(db()), c.value);
    EXPECT_FALSE(saveExists("database.txt.bak"));
}

// These rows sit on the accepted side of the limits: 0 and 10 lives, 140 undos and the largest int
// for coins. "01" on a lesson line leaves the lesson undone, yet it is no damage, while "2" on
// that line is. The spare value has no lower limit at 0.
INSTANTIATE_TEST_SUITE_P(
    Saves, InRangeSaveTest,
    ::testing::Values(
        InRangeCase{"TenLives", 0, "10", lives, 10}, InRangeCase{"NoLives", 0, "0", lives, 0},
        InRangeCase{"SpacesAfterTheCoins", 7, "1234   ", coins, 1234},
        InRangeCase{"SpacesBeforeTheCoins", 7, "  1234", coins, 1234},
        InRangeCase{"AllTheCoins", 7, "2147483647", coins, 2147483647},
        InRangeCase{"UndosAtTheirCap", 20, "140", [](const Database& r) { return r.undoCount; }, 140},
        InRangeCase{"LessonFlagWithALeadingZero", 26, "01",
                    [](const Database& r) { return int(r.guideArcadeDone); }, 0},
        InRangeCase{"SpareValueBelowZero", 23, "-7", [](const Database& r) { return r.spare1; }, -7}),
    CaseName());

// A "balance.txt" in the save folder shadows the shipped one; a price or an
// amount below 0 in it would pay the player for buying.
TEST_F(SaveFileTest, ABalanceValueBelowZeroTakesTheShippedOne) {
    // The shadow file holds 200 plus the line number and the shipped one 100 plus it, so a result
    // shows its source: 212 comes from the shadow, 111 from the shipped file.
    std::vector<std::string> shadow;
    for (int line = 0; line < 45; ++line) {
        shadow.push_back(std::to_string(200 + line));
    }
    shadow[11] = "-2147483648";
    shadow[25] = "-5";
    shadow[44] = "-1";
    writeSave("balance.txt", joinLines(shadow));

    testing::internal::CaptureStderr();
    Database& record = db();
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(record.balance(11), 111);
    EXPECT_EQ(record.balance(25), 125);
    EXPECT_EQ(record.balance(44), 144);
    EXPECT_EQ(record.balance(12), 212);
    EXPECT_EQ(record.balance(0), 200);
    EXPECT_EQ(said.rfind("balance.txt", 0), 0u) << said;
    // Three values were replaced, but they share one message.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(SaveFileTest, ABalanceValueBelowZeroInTheShippedFileToo) {
    std::vector<std::string> shipped;
    for (int line = 0; line < 45; ++line) {
        shipped.push_back(line == 39 ? "-250" : std::to_string(100 + line));
    }
    writeAsset("balance.txt", joinLines(shipped));

    testing::internal::CaptureStderr();
    EXPECT_EQ(db().balance(39), 0);
    // The text is dropped on purpose; the call is still needed, since a capture left open would
    // make the next CaptureStderr() abort.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(db().balance(40), 140);
}

TEST_F(SaveFileTest, SecondGetInstanceReadsNoFile) {
    writeSaveLines(returningPlayerSave());
    Database* first = Database::getInstance();
    // Taken after the first load, so an unchanged count proves that the second call read no file.
    auto readsAfterLoading = engine::files().readCount();

    Database* second = Database::getInstance();

    EXPECT_EQ(second, first);
    EXPECT_EQ(engine::files().readCount(), readsAfterLoading);
}

// Fields set directly and the setters used here change only the record in memory; the file must
// stay exactly as it was until an operation that saves comes along.
TEST_F(SaveFileTest, ChangesWaitForTheNextWritingOperation) {
    writeSaveLines(returningPlayerSave());
    Database& record = db();
    record.undoCount = 9;
    record.guideHammerDone = true;
    record.setPlayCount(4);
    record.setMusicVol(20);
    record.setSoundFXVol(0);
    record.setSoundFX(true);
    record.updateLifeTime(kStart);
    record.updateLifeAdTime();

    EXPECT_EQ(readSave("database.txt"), joinLines(returningPlayerSave()));

    // Sets the lives to the value they already have: even that saves, and it takes the waiting
    // changes with it.
    record.setLife(record.getLife());

    EXPECT_EQ(savedLine(20), "9");
    EXPECT_EQ(savedLine(30), "1");
    EXPECT_EQ(savedLine(19), "4");
    EXPECT_EQ(savedLine(16), "20");
    // Switching the effects on after setting their volume to 0 leaves the saved volume at 0.
    EXPECT_EQ(savedLine(18), "0");
}

using Operation = std::function<void(Database&)>;

class WritingOperationTest : public PlayerTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(WritingOperationTest, WritesTheWholeRecordAtOnce) {
    writeSaveLines(returningPlayerSave());
    db().undoCount = 9;

    GetParam()(db());

    EXPECT_EQ(savedLine(20), "9");
}

INSTANTIATE_TEST_SUITE_P(Operations, WritingOperationTest,
                         ::testing::Values(Operation([](Database& d) { d.Write(); }),
                                           Operation([](Database& d) { d.setLife(3); }),
                                           Operation([](Database& d) { d.addLife(); }),
                                           Operation([](Database& d) { d.setMoney(500); }),
                                           Operation([](Database& d) { d.setDiamond(1); }),
                                           Operation([](Database& d) { d.getReward(0); }),
                                           Operation([](Database& d) {
                                               // The saved life stamp is already 100 s old, so it
                                               // lies 400 s back when Update() runs; the jump has
                                               // to come first.
                                               engine::clock().jump(300);
                                               d.Update();
                                           })));
