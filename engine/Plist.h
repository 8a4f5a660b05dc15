#pragma once
// Property-list files: the top-level dictionary of an Apple XML plist, with
// numbers, strings and booleans read as text.

#include <map>
#include <optional>
#include <string>

namespace engine {

class PlistDictionary {
  public:
    // Nothing when the text is not a plist whose root holds a dictionary.
    static std::optional<PlistDictionary> parse(const std::string& xml);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    // Numbers: the fallback when the key is missing or its value is not a
    // finite number in the type's range.
    float getFloat(const std::string& key, float fallback = 0) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::size_t size() const { return values_.size(); }

  private:
    std::map<std::string, std::string> values_;
};

} // namespace engine
