/*
 * Reads a plist's top-level dictionary into a flat map of text, which becomes a number only when a
 * getter asks. Malformed XML or a missing root dictionary fails the whole parse, while one bad
 * number surfaces later as its getter's fallback. Both numeric getters share one strict conversion
 * to double, then apply their own type's range.
 */
#include "engine/Plist.h"

#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

std::optional<PlistDictionary> PlistDictionary::parse(const std::string& xml) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = root ? root->FirstChildElement("dict") : nullptr;
    if (!dict) {
        return std::nullopt;
    }
    PlistDictionary result;
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        // Key and value are siblings in a plist, so the value is whichever element follows the
        // key.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value || !key->GetText()) {
            continue;
        }
        std::string text;
        if (std::strcmp(value->Name(), "true") == 0) {
            text = "1";
        } else if (std::strcmp(value->Name(), "false") == 0) {
            text = "0";
        } else if (value->GetText()) {
            text = value->GetText();
        }
        // A nested dictionary leaves the text empty, so its key exists but reads as no number. A
        // repeated key keeps its last value.
        result.values_[key->GetText()] = text;
    }
    return result;
}

std::string PlistDictionary::getString(const std::string& key, const std::string& fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

namespace {
// The value as a finite number, or nothing when the text is not one number
// (spaces around it are fine) or overflows.
std::optional<double> finiteNumber(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so a stale ERANGE would reject a good
    // number.
    errno = 0;
    double value = std::strtod(start, &end);
    if (end == start || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Only spaces may follow the number: "70 " gives 70, "70px" gives nothing.
    while (std::isspace(static_cast<unsigned char>(*end))) {
        ++end;
    }
    return *end == '\0' ? std::optional<double>(value) : std::nullopt;
}
} // namespace

float PlistDictionary::getFloat(const std::string& key, float fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    auto number = finiteNumber(found->second);
    // "1e39" is a finite double but too large for a float, where the cast would be undefined.
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) {
        return fallback;
    }
    return static_cast<float>(*number);
}

int PlistDictionary::getInt(const std::string& key, int fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    // Particle files often write whole numbers as reals ("70.0").
    auto number = finiteNumber(found->second);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    // The cast drops the fraction toward zero: "70.9" gives 70, "-0.5" gives 0.
    return static_cast<int>(*number);
}

} // namespace engine
