#include "engine/Plist.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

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
        result.values_[key->GetText()] = text;
    }
    return result;
}

std::string PlistDictionary::getString(const std::string& key, const std::string& fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

float PlistDictionary::getFloat(const std::string& key, float fallback) const {
    auto found = values_.find(key);
    if (found == values_.end() || found->second.empty()) {
        return fallback;
    }
    return std::strtof(found->second.c_str(), nullptr);
}

int PlistDictionary::getInt(const std::string& key, int fallback) const {
    auto found = values_.find(key);
    if (found == values_.end() || found->second.empty()) {
        return fallback;
    }
    return static_cast<int>(std::strtol(found->second.c_str(), nullptr, 10));
}

} // namespace engine
