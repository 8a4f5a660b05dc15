#include "services/ServiceIds.h"

#include "engine/FileUtils.h"

#include <sstream>

namespace {
std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}
} // namespace

ServiceIds ServiceIds::parse(const std::string& text) {
    ServiceIds ids;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string key = trimmed(line.substr(0, equals));
        if (!key.empty()) {
            ids.values_[key] = trimmed(line.substr(equals + 1));
        }
    }
    return ids;
}

const ServiceIds& ServiceIds::get() {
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
