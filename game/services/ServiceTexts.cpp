/*
 * Builds a map from key to name, description and icon out of a text asset. load finds and reads
 * the file, parse cuts it into lines and each line into fields, and find hands out copies of the
 * entries.
 */
#include "services/ServiceTexts.h"

#include "engine/FileUtils.h"
#include "util/TextUtils.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace {
const char* const kTextsFile = "achievements.txt";

// An empty field in the middle keeps its place as "", but nothing follows a closing '|': "a | b |"
// gives two fields.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '|');) {
        fields.push_back(trim(field));
    }
    return fields;
}

// The optional "name=value" fields after the description.
void readOptions(const std::vector<std::string>& fields, ServiceText& text) {
    for (std::size_t i = 3; i < fields.size(); ++i) {
        // Only the first '=' splits, so "icon=a=b.png" gives the value "a=b.png".
        auto equals = fields[i].find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string option = trim(fields[i].substr(0, equals));
        std::string value = trim(fields[i].substr(equals + 1));
        if (option == "icon") {
            text.icon = value;
        }
    }
}
} // namespace

ServiceTexts ServiceTexts::parse(const std::string& text) {
    ServiceTexts texts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (trim(line).empty() || trim(line).front() == '#') {
            continue;
        }
        std::vector<std::string> fields = fieldsOf(line);
        if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
            continue;
        }
        ServiceText entry;
        entry.name = fields[1];
        entry.description = fields.size() > 2 ? fields[2] : std::string{};
        readOptions(fields, entry);
        // When a key appears twice the later line replaces the whole entry; an icon given only on
        // the earlier line is lost with it.
        texts.texts_[fields[0]] = std::move(entry);
    }
    return texts;
}

ServiceTexts ServiceTexts::load() {
    engine::FileUtils& files = engine::files();
    if (files.fullPathForFilename(kTextsFile).empty()) {
        std::fprintf(stderr, "%s is missing: achievements and leaderboards show without their names\n",
                     kTextsFile);
        return {};
    }
    return parse(files.getStringFromFile(kTextsFile));
}

std::optional<ServiceText> ServiceTexts::find(const std::string& key) const {
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        return std::nullopt;
    }
    return found->second;
}
