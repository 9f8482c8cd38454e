// One JSON object a line, for scripts that read ordano-cli's answers.
#pragma once

#include <string>
#include <string_view>

namespace ordano {

// The string quoted for JSON: quotes, backslashes and control bytes escaped,
// a byte that is no part of valid UTF-8 replaced by U+FFFD, so that any file
// name gives a valid line.
std::string jsonString(std::string_view s);

// Builds {"key": value, ...} in the order the keys are added.
class TJsonObject {
  public:
    TJsonObject& add(std::string_view key, std::string_view value);
    TJsonObject& add(std::string_view key, const char* value) {
        return add(key, std::string_view(value));
    }
    TJsonObject& add(std::string_view key, long value);
    TJsonObject& add(std::string_view key, int value) { return add(key, long{value}); }
    TJsonObject& add(std::string_view key, bool value);
    // value is JSON already (an array, an object, null).
    TJsonObject& addRaw(std::string_view key, std::string_view value);
    std::string text() const { return text_ + "}"; }

  private:
    void key(std::string_view k);
    std::string text_ = "{";
};

} // namespace ordano
