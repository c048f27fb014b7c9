/*
 * Builds compact JSON by appending to one string. A stack of open containers lets Key decide,
 * before each value, whether a comma and a quoted name are needed. Every Begin call must be
 * matched by its End call, innermost first.
 */
#include "files/JsonWriter.h"

#include <cmath>
#include <cstdio>

// A comma goes before every member after the first one. Only objects get a quoted name, so a key
// given inside an array is dropped.
void JsonWriter::Key(const char* key) {
    if (m_open.empty()) {
        return; // the top value is not named
    }
    if (m_open.back().hasMember) {
        m_text += ',';
    }
    m_open.back().hasMember = true;
    if (m_open.back().isObject) {
        m_text += Quoted(key != nullptr ? key : "");
        m_text += ':';
    }
}

void JsonWriter::BeginObject(const char* key) {
    Key(key);
    m_text += '{';
    m_open.push_back({true, false});
}

void JsonWriter::EndObject() {
    m_text += '}';
    m_open.pop_back();
}

void JsonWriter::BeginArray(const char* key) {
    Key(key);
    m_text += '[';
    m_open.push_back({false, false});
}

void JsonWriter::EndArray() {
    m_text += ']';
    m_open.pop_back();
}

void JsonWriter::String(const char* key, const std::string& value) {
    Key(key);
    m_text += Quoted(value);
}

void JsonWriter::Integer(const char* key, long long value) {
    Key(key);
    m_text += std::to_string(value);
}

void JsonWriter::Number(const char* key, double value, int decimals) {
    Key(key);
    if (!std::isfinite(value)) {
        m_text += "null";
        return;
    }
    char buffer[64];
    // "%.*f" rounds to the requested digits; for example, -0.001 with 2 decimals gives "-0.00".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    // "-0.00" is valid JSON, but the text output never shows a negative zero either.
    std::string number = buffer;
    // The text is a negative zero only when it holds nothing but '-', '0' and '.'. So "-0.00"
    // loses its sign, while "-0.01" keeps it.
    if (number[0] == '-' && number.find_first_not_of("-0.") == std::string::npos) {
        number.erase(0, 1);
    }
    m_text += number;
}

void JsonWriter::Bool(const char* key, bool value) {
    Key(key);
    m_text += value ? "true" : "false";
}

void JsonWriter::Null(const char* key) {
    Key(key);
    m_text += "null";
}

std::string JsonWriter::Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}
