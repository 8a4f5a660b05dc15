/*
 * Reads a saved list and mends it against the list the game ships, so the result has at least as
 * many entries as the shipped one. A missing save gives the shipped list with no damage, an
 * unreadable one the shipped list with a reason.
 */
#include "player/SavedList.h"

#include "util/FileHelpers.h"
#include "util/TextUtils.h"

namespace {

std::string outsideRange(std::size_t index, int value, EntryRange range) {
    return "is damaged (entry " + std::to_string(index + 1) + " is " + std::to_string(value) + ", outside " +
           std::to_string(range.least) + " to " + std::to_string(range.most) + ")";
}

} // namespace

CheckedList loadCheckedList(const std::string& name, const ListRule& rule) {
    std::vector<std::string> shipped = readAssetLines(name);
    SavedFile saved = readSavedFile(name);
    if (saved.state == SavedFile::State::Missing) {
        return {shipped, ""};
    }
    if (saved.state == SavedFile::State::Unreadable) {
        return {shipped, "cannot be read (" + saved.problem + ")"};
    }
    CheckedList list{linesOf(saved.content), ""};
    if (list.entries.size() < shipped.size()) {
        list.damage = "is damaged (" + std::to_string(list.entries.size()) + " of its " +
                      std::to_string(shipped.size()) + " entries)";
    }
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        int value = toInt(list.entries[i]);
        EntryRange range = rule.range(i);
        if (value < range.least || value > range.most) {
            // The first fault found is the one told: a short list's message stays even when
            // entries are also out of range.
            if (list.damage.empty()) {
                list.damage = outsideRange(i, value, range);
            }
            // With 100 shipped entries, a bad one at index 99 takes the shipped value and one at
            // index 100 takes pastShipped.
            list.entries[i] = i < shipped.size() ? shipped[i] : rule.pastShipped;
        }
    }
    for (std::size_t i = list.entries.size(); i < shipped.size(); ++i) {
        list.entries.push_back(shipped[i]);
    }
    return list;
}
