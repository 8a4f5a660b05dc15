/*
 * Checks how text files are read, listed, written and cleaned up, using the overlay and save
 * folders of GameTest. Fixtures go in through writeAsset and writeSave, and results are read back
 * from disk. Later tests make a write fail or kill its process to show that the old file survives,
 * and use ended child processes to name temporaries whose writer is gone. Such a temporary is the
 * file's name, then ".tmp" and the writer's process id.
 */
#include "GameTest.h"

#include "util/FileHelpers.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using FileHelpers = GameTest;
}

TEST_F(FileHelpers, ReadAllLineTrimsLineEndsAndKeepsBlankLinesInPlace) {
    // The second line holds only blanks: it is trimmed to "" but keeps its place, so "b" stays at
    // index 2.
    writeAsset("data.txt", "a\r\n \t \r\nb  \n\nc");
    // Starts with an entry to show that reading replaces the list rather than adding to it.
    std::vector<std::string> lines{"stale"};
    readAllLine("data.txt", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b", "", "c"}));
    // A line end at the very end starts no further line: two entries, not three.
    writeAsset("ends.txt", "x\ny\n");
    readAllLine("ends.txt", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"x", "y"}));
    readAllLine("missing.txt", lines);
    EXPECT_TRUE(lines.empty());
}

TEST_F(FileHelpers, ReadOneLineKeepsItsCarriageReturnAndIsEmptyPastTheEnd) {
    writeAsset("data.txt", "zero\r\none\n");
    // Only "\n" ends the line here, so "\r" stays, unlike in readAllLine.
    EXPECT_EQ(readOneLine("data.txt", 0), "zero\r");
    EXPECT_EQ(readOneLine("data.txt", 1), "one");
    EXPECT_EQ(readOneLine("data.txt", 2), "");
}

TEST_F(FileHelpers, ASaveShadowsTheAssetOfTheSameName) {
    writeAsset("Map/level.txt", "0\n-1");
    writeSave("Map/level.txt", "3\n0");
    std::vector<std::string> lines;
    // The save folder is not among the search paths that GameTest sets, yet its copy wins over the
    // overlay's.
    readAllLine("Map/level.txt", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"3", "0"}));
}

TEST_F(FileHelpers, WriteJoinsLinesAndCreatesMissingFolders) {
    EXPECT_TRUE(write("a/b/two.txt", std::vector<std::string>{"a", "b"}));
    // Line ends go between the lines, with none after the last.
    EXPECT_EQ(readSave("a/b/two.txt"), "a\nb");
    EXPECT_EQ(getFilePath("x.txt"), saveFolder() + "x.txt");
    EXPECT_TRUE(write("empty.txt", std::vector<std::string>{}));
    EXPECT_EQ(readSave("empty.txt"), "");
}

TEST_F(FileHelpers, GetFilesStopsAtTheFirstGap) {
    writeAsset("Map/p0.txt", "");
    writeAsset("Map/p1.txt", "");
    writeAsset("Map/p3.txt", "");
    // Numbering starts at 0 and p2 is missing, so p3 is never reached.
    auto found = getFiles("Map/p", "txt");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1], assetOverlay() + "Map/p1.txt");
}

TEST_F(FileHelpers, AFailedWriteKeepsTheOldFileAndSaysSo) {
    write("database.txt", "old");
    // A folder squatting on the temporary name makes the write fail half-way.
    std::filesystem::create_directory(saveFolder() + "database.txt.tmp" + std::to_string(getpid()));
    EXPECT_FALSE(write("database.txt", "new"));
    EXPECT_EQ(readSave("database.txt"), "old");
}

TEST_F(FileHelpers, AFailedWriteGivesTheCauseOfTheCallThatFailed) {
    // The rename fails: a folder holds the file's name. An earlier call's
    // error must not stand in for its own.
    std::filesystem::create_directories(saveFolder() + "database.txt/inside");
    // Set beforehand so that a message built from a leftover errno would show the wrong cause.
    errno = EACCES;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(write("database.txt", "new"));
    std::string said = testing::internal::GetCapturedStderr();
    // Renaming a file onto a folder fails with EISDIR, so that is the text expected.
    EXPECT_NE(said.find(std::strerror(EISDIR)), std::string::npos) << said;
    EXPECT_EQ(said.find(std::strerror(EACCES)), std::string::npos) << said;
    // Nothing of the attempt is left beside it.
    EXPECT_FALSE(std::filesystem::exists(saveFolder() + "database.txt.tmp" + std::to_string(getpid())));
}

namespace {
// The pid of a process that has ended.
pid_t endedProcess() {
    pid_t child = fork();
    if (child == 0) {
        // _exit skips the exit handlers and stream buffers that fork copied from the test process.
        _exit(0);
    }
    // An ended child keeps its process id until it is waited for; only after this does the id
    // belong to no process.
    waitpid(child, nullptr, 0);
    return child;
}
} // namespace

TEST_F(FileHelpers, StaleTemporariesOfEndedWritersAreRemovedAndLiveOnesKept) {
    std::string dead = std::to_string(endedProcess());
    std::string alive = std::to_string(getpid());
    // The parent is a running process other than the test itself, so its temporary must stay too.
    std::string parent = std::to_string(getppid());
    const std::vector<std::string> stale = {"database.txt.tmp" + dead, "Map/level.txt.tmp" + dead};
    // The kept names also include one with no process id after ".tmp" and one with an extra letter
    // before the number.
    const std::vector<std::string> kept = {"database.txt.tmp" + alive,
                                           "Achiev_Data.txt.tmp" + parent,
                                           "notes.tmp",
                                           "a.tmpx" + dead,
                                           "database.txt",
                                           "Map/level.txt"};
    for (const auto& name : stale) {
        writeSave(name, "half");
    }
    for (const auto& name : kept) {
        writeSave(name, "whole");
    }

    EXPECT_EQ(removeStaleTemporaries(), 2);

    for (const auto& name : stale) {
        EXPECT_FALSE(saveExists(name)) << name;
    }
    for (const auto& name : kept) {
        EXPECT_EQ(readSave(name), "whole") << name;
    }
}

// The save folder may hold files that are not the game's: their temporary
// names are not the game's to remove.
TEST_F(FileHelpers, OnlyTheTemporariesOfTheGamesOwnFilesAreRemoved) {
    std::string dead = std::to_string(endedProcess());
    // Backups count as the game's own, plain or numbered: ".bak", ".bak12" and ".bak100" are all
    // accepted.
    const std::vector<std::string> ours = {
        "database.txt.tmp" + dead,           "Achiev_Data.txt.tmp" + dead,  "Map/level.txt.tmp" + dead,
        "save.journal.tmp" + dead,           "database.txt.bak.tmp" + dead, "Map/level.txt.bak12.tmp" + dead,
        "Achiev_Data.txt.bak100.tmp" + dead, "window.txt.tmp" + dead};
    // Near misses: a known name in the wrong folder, a backup numbered 101, and "backup" in place
    // of "bak".
    const std::vector<std::string> others = {
        "notes.txt.tmp" + dead,          "photos/beach.png.tmp" + dead, "level.txt.tmp" + dead,
        "Map/7.txt.tmp" + dead,          "old/database.txt.tmp" + dead, "database.txt.bak101.tmp" + dead,
        "database.txt.backup.tmp" + dead};
    for (const auto& name : ours) {
        writeSave(name, "half");
    }
    for (const auto& name : others) {
        writeSave(name, "someone's");
    }

    EXPECT_EQ(removeStaleTemporaries(), static_cast<int>(ours.size()));

    for (const auto& name : ours) {
        EXPECT_FALSE(saveExists(name)) << name;
    }
    for (const auto& name : others) {
        EXPECT_EQ(readSave(name), "someone's") << name;
    }
}

TEST_F(FileHelpers, AWriteKilledHalfWayLeavesTheOldFileWhole) {
    std::string old(1000, 'o');
    write("database.txt", old);
    // 64 MiB, so that the write is likely to be still running when the signal comes.
    std::string big(64 * 1024 * 1024, 'n');
    pid_t child = fork();
    if (child == 0) {
        write("database.txt", big);
        _exit(0);
    }
    usleep(20000); // kill it while it is still writing
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so nothing is still writing when the file is read.
    waitpid(child, &status, 0);
    std::string after = readSave("database.txt");
    // Timing decides whether the write finished, so either whole content passes, but no mixture or
    // part.
    EXPECT_TRUE(after == old || after == big) << "a file of " << after.size() << " bytes";
    EXPECT_EQ(after.size(), WIFSIGNALED(status) ? old.size() : after.size());
}

TEST_F(FileHelpers, GlobalSpriteFramesCoverTheWholeImage) {
    // Null when the image cannot be found; the test is then skipped rather than failed.
    auto frame = getGlobalSpriteFrame("images/block.png");
    if (!frame) {
        GTEST_SKIP() << "the built art is not in the asset folder";
    }
    EXPECT_EQ(frame->getRect().origin, engine::Vec2(0, 0));
    EXPECT_EQ(frame->getRect().size, frame->getTexture()->getContentSize());
    EXPECT_EQ(getGlobalSpriteFrame("images/none.png"), nullptr);
}
