#include "player/SaveFile.h"

#include "engine/Clock.h"
#include "player/Database.h"
#include "util/TextUtils.h"

#include <cctype>

namespace {

// True when the standard integer conversion finds digits at the start of the
// text: white space, an optional sign, then at least one digit.
bool holdsNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// Reads the file's lines into fields, remembering the first line it could not use.
class SaveReader {
  public:
    explicit SaveReader(const std::vector<std::string>& lines) : lines_(lines) {}

    void integer(int line, int& field) {
        if (readable(line)) {
            field = toInt(text(line));
        }
    }
    // Music and effects: on when the line's integer is exactly 1.
    void flagFromInteger(int line, bool& field) {
        if (readable(line)) {
            field = toInt(text(line)) == 1;
        }
    }
    // Lesson flags: done only when the line is exactly "1" ("01" is not).
    void flagFromText(int line, bool& field) {
        if (readable(line)) {
            field = text(line) == "1";
        }
    }
    // A stamp is one moment: half of one mixed with the present would be a
    // moment that never was, so a single bad line discards all six.
    void stamp(int firstLine, std::array<int, 6>& field) {
        bool whole = true;
        for (int line = firstLine; line < firstLine + 6; ++line) {
            whole = readable(line) && whole;
        }
        if (whole) {
            for (int i = 0; i < 6; ++i) {
                field[static_cast<std::size_t>(i)] = toInt(text(firstLine + i));
            }
        }
    }

    int firstBadLine() const { return firstBad_; }

  private:
    const std::string& text(int line) const { return lines_[static_cast<std::size_t>(line)]; }

    bool readable(int line) {
        bool ok = static_cast<std::size_t>(line) < lines_.size() && holdsNumber(text(line));
        if (!ok && (firstBad_ < 0 || line < firstBad_)) {
            firstBad_ = line;
        }
        return ok;
    }

    const std::vector<std::string>& lines_;
    int firstBad_ = -1;
};

void appendStamp(std::vector<std::string>& lines, const std::array<int, 6>& stamp) {
    for (int field : stamp) {
        lines.push_back(integer2string(field));
    }
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

} // namespace

std::vector<std::string> saveLines(const Database& r) {
    std::vector<std::string> lines;
    lines.reserve(kSaveLineCount);
    lines.push_back(integer2string(r.life));
    appendStamp(lines, r.lifeTime);
    lines.push_back(integer2string(r.money));
    lines.push_back(integer2string(r.diamond));
    appendStamp(lines, r.lifeAdTime);
    lines.push_back(flag(r.music));
    lines.push_back(integer2string(r.musicVol));
    lines.push_back(flag(r.soundFX));
    lines.push_back(integer2string(r.soundFXVol));
    lines.push_back(integer2string(r.playCount));
    for (int value : {r.undoCount, r.resetCount, r.hammerCount, r.spare1, r.spare2, r.spare3}) {
        lines.push_back(integer2string(value));
    }
    for (bool done :
         {r.guideArcadeDone, r.guideDarkDone, r.guideUndoDone, r.guideResetDone, r.guideHammerDone}) {
        lines.push_back(flag(done));
    }
    return lines;
}

void setNewPlayer(Database& r) {
    r.life = 5;
    r.updateLifeTime(engine::clock().now());
    r.updateLifeAdTime();
    r.money = 0;
    r.diamond = 0;
    r.music = true;
    r.musicVol = 50;
    r.soundFX = true;
    r.soundFXVol = 50;
    r.playCount = 0;
    r.undoCount = r.resetCount = r.hammerCount = 0;
    r.spare1 = r.spare2 = r.spare3 = 0;
    r.guideArcadeDone = false;
    // A new player skips the dark-mode lesson.
    r.guideDarkDone = true;
    r.guideUndoDone = false;
    r.guideResetDone = false;
    r.guideHammerDone = false;
}

int readSaveLines(const std::vector<std::string>& lines, Database& r) {
    SaveReader read(lines);
    read.integer(0, r.life);
    read.stamp(1, r.lifeTime);
    read.integer(7, r.money);
    read.integer(8, r.diamond);
    read.stamp(9, r.lifeAdTime);
    read.flagFromInteger(15, r.music);
    read.integer(16, r.musicVol);
    read.flagFromInteger(17, r.soundFX);
    read.integer(18, r.soundFXVol);
    read.integer(19, r.playCount);
    read.integer(20, r.undoCount);
    read.integer(21, r.resetCount);
    read.integer(22, r.hammerCount);
    read.integer(23, r.spare1);
    read.integer(24, r.spare2);
    read.integer(25, r.spare3);
    read.flagFromText(26, r.guideArcadeDone);
    read.flagFromText(27, r.guideDarkDone);
    read.flagFromText(28, r.guideUndoDone);
    read.flagFromText(29, r.guideResetDone);
    read.flagFromText(30, r.guideHammerDone);
    return read.firstBadLine();
}
