/*
 * Builds JSON text by appending, without a tree of values. TJsonObject writes each member through
 * key(), which sets the comma and the quoted name, and then adds the value; text() closes the
 * brace on a copy, so more members can follow. Strings pass through jsonString, which uses
 * utf8Length to keep valid sequences whole and replace stray bytes.
 */
#include "json.h"

namespace ordano {
namespace {

// The length of the UTF-8 sequence at s[i], 0 when it is not valid there
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    // Tests the bound before the byte, so a sequence cut off by the end of s counts as invalid.
    const auto cont = [&](std::size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    // Starts at C2 because C0 and C1 could only begin overlong forms.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(1) >= 0xA0) return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
        if (c == 0xF4 && b(1) >= 0x90) return 0; // past U+10FFFF
        return 4;
    }
    return 0;
}

} // namespace

std::string jsonString(std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t length = utf8Length(s, i);
        if (length == 0) {
            // Skips one byte only, so the next gets its own try: E2 82 41 gives two replacements
            // and then "A".
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(s.substr(i, length));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
        i += length;
    }
    return out + "\"";
}

void TJsonObject::key(std::string_view k) {
    // text_ starts as "{", so a size of 1 means no member yet. Repeated keys are not detected.
    if (text_.size() > 1) text_ += ',';
    text_ += jsonString(k);
    text_ += ':';
}

TJsonObject& TJsonObject::add(std::string_view k, std::string_view value) {
    key(k);
    text_ += jsonString(value);
    return *this;
}

TJsonObject& TJsonObject::add(std::string_view k, long value) {
    key(k);
    text_ += std::to_string(value);
    return *this;
}

TJsonObject& TJsonObject::add(std::string_view k, bool value) {
    key(k);
    text_ += value ? "true" : "false";
    return *this;
}

// Nothing is checked or escaped here; the caller answers for valid JSON.
TJsonObject& TJsonObject::addRaw(std::string_view k, std::string_view value) {
    key(k);
    text_ += value;
    return *this;
}

} // namespace ordano
