// The player's score file ("scores.txt"): read by the score book, which then
// records a score; what it saved must read back as the same scores.
#include "FuzzWorld.h"

#include "player/ScoreBook.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    fuzz::writeSave("scores.txt", fuzz::text(data, size));
    ScoreBook book;
    (void)book.scoresOn("leaderboard_stars");
    book.record("leaderboard_gold", 120, 1767225600);
    ScoreBook again;
    for (const char* leaderboard : {"leaderboard_gold", "leaderboard_stars"}) {
        if (again.scoresOn(leaderboard) != book.scoresOn(leaderboard)) {
            std::abort();
        }
    }
    return 0;
}
