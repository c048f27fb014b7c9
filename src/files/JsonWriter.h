#pragma once
#include <string>
#include <vector>

// Writes one JSON value (objects, arrays, strings, numbers, booleans, null) as compact text for
// the tools' --json output. Members are written in the order they are given; the writer puts
// the commas. Numbers that are not finite are written as null, which JSON can carry.
class JsonWriter {
public:
    // key is ignored inside an array and at the top.
    void BeginObject(const char* key = nullptr);
    void EndObject();
    void BeginArray(const char* key = nullptr);
    void EndArray();

    void String(const char* key, const std::string& value); // UTF-8
    void Integer(const char* key, long long value);
    // A number with the given digits after the point, as the text output rounds it.
    void Number(const char* key, double value, int decimals);
    void Bool(const char* key, bool value);
    void Null(const char* key);

    const std::string& Text() const { return m_text; }

    static std::string Quoted(const std::string& text);

private:
    void Key(const char* key);

    std::string m_text;
    struct Open {
        bool isObject;
        bool hasMember;
    };
    std::vector<Open> m_open; // the objects and arrays not closed yet, innermost last
};
