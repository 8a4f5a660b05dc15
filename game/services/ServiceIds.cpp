/*
 * Parses "key = value" lines into a map and answers lookups from it, with an empty string for a
 * missing key.
 */
#include "services/ServiceIds.h"

#include "engine/FileUtils.h"
#include "util/TextUtils.h"

#include <sstream>

ServiceIds ServiceIds::parse(const std::string& text) {
    ServiceIds ids;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A '#' starts a comment anywhere in the line, so no value can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string key = trim(line.substr(0, equals));
        if (!key.empty()) {
            // The split is at the first '=', so "a = b=c" gives "b=c" for "a". A repeated key
            // keeps its last value.
            ids.values_[key] = trim(line.substr(equals + 1));
        }
    }
    return ids;
}

const ServiceIds& ServiceIds::get() {
    // Read once, on first use.
    static const ServiceIds ids = parse(engine::files().getStringFromFile("services.cfg"));
    return ids;
}

std::string ServiceIds::achievement(int index) const {
    return value("achievement." + std::to_string(index));
}

std::string ServiceIds::value(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? std::string{} : found->second;
}
