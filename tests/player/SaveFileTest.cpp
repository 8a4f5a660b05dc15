// The save file: what a first start writes, how a save is read back, what a
// damaged save turns into, and which operations write it at once.

#include "PlayerTest.h"

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"

#include <functional>

namespace {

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
                                           LessonLineCase{" 1", false}, LessonLineCase{"0", false},
                                           LessonLineCase{"2", false}));

struct DamagedSaveCase {
    const char* name;
    std::string content;
    int life;
    int money;
    int diamond;
    int musicVol;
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
    EXPECT_EQ(readSave("database.txt.bak"), c.content);
    // The repaired record is whole again.
    EXPECT_EQ(savedLines().size(), 31u);
    EXPECT_EQ(savedLine(0), std::to_string(c.life));
    EXPECT_EQ(savedLine(7), std::to_string(c.money));
    EXPECT_EQ(savedLine(16), std::to_string(c.musicVol));
}

namespace {
std::vector<std::string> firstLines(std::size_t count) {
    auto lines = returningPlayerSave();
    lines.resize(count);
    return lines;
}
} // namespace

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

TEST_F(SaveFileTest, SecondGetInstanceReadsNoFile) {
    writeSaveLines(returningPlayerSave());
    Database* first = Database::getInstance();
    auto readsAfterLoading = engine::files().readCount();

    Database* second = Database::getInstance();

    EXPECT_EQ(second, first);
    EXPECT_EQ(engine::files().readCount(), readsAfterLoading);
}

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

    record.setLife(record.getLife());

    EXPECT_EQ(savedLine(20), "9");
    EXPECT_EQ(savedLine(30), "1");
    EXPECT_EQ(savedLine(19), "4");
    EXPECT_EQ(savedLine(16), "20");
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
                                               engine::clock().jump(300);
                                               d.Update();
                                           })));
