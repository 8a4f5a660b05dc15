/*
 * Turns draws from the caller's generator into one player or service event, written as automation
 * script lines. One draw from 0 to 99 picks the branch, which writes its lines and sets the kind
 * where it is not a touch, and a shared wait ends the script. The generator is the only state
 * carried between calls.
 */
#include "RandomEvents.h"

#include <algorithm>
#include <sstream>

RandomEvent randomEvent(std::mt19937& random) {
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    RandomEvent event;
    std::ostringstream script;
    int kind = between(0, 99);
    // Drawn before the branch is chosen, even for events that use no position, so moving this line
    // changes what a given seed plays.
    int x = between(0, 440), y = between(0, 660);
    if (kind < 45) {
        script << "tap " << x << ' ' << y << '\n';
    } else if (kind < 75) {
        // A drag over the board, cell-sized steps in any direction.
        x = between(60, 380);
        y = between(130, 500);
        script << "down " << x << ' ' << y << '\n';
        for (int step = between(1, 10); step > 0; --step) {
            // The clamp keeps the finger within 0 to 440 across and 0 to 660 down: from x 420, a
            // step of +60 ends at 440.
            x = std::clamp(x + 60 * between(-1, 1), 0, 440);
            y = std::clamp(y + 60 * between(-1, 1), 0, 660);
            script << "move " << x << ' ' << y << "\nwait 1\n";
        }
        script << "up " << x << ' ' << y << '\n';
    } else if (kind < 82) {
        script << "tap " << between(0, 120) << ' ' << between(0, 80) << '\n'; // the item row
    } else if (kind < 85) {
        event.kind = RandomEvent::Kind::Back;
        script << "back\n";
    } else if (kind < 89) {
        event.kind = RandomEvent::Kind::Clock;
        script << "clock +" << between(1, 900) << '\n';
    } else if (kind < 92) {
        event.kind = RandomEvent::Kind::Background;
        script << "background\nwait 2\nforeground\n";
    } else if (kind < 95) {
        bool watched = between(0, 1) != 0;
        event.kind = watched ? RandomEvent::Kind::VideoWatched : RandomEvent::Kind::AdPreloaded;
        script << (watched ? "video-watched\n" : "ad-preloaded\n");
    } else {
        static const char* outcomes[] = {"success", "fail", "cancel"};
        event.kind = RandomEvent::Kind::Purchase;
        event.purchaseOutcome = outcomes[between(0, 2)];
        script << "purchase " << event.purchaseOutcome << '\n';
    }
    script << "wait " << between(1, 20) << '\n';
    event.script = script.str();
    return event;
}
