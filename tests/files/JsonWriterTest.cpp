/*
 * Checks JsonWriter, which builds JSON text from Begin/End calls and named value calls and returns
 * it through Text. The tests cover separators, rounding of numbers and string escaping.
 */
#include "files/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(JsonWriterTest, NestedObjectsAndArraysGetTheirCommasAndNames) {
    JsonWriter json;
    json.BeginObject();
    json.Integer("count", 2);
    json.BeginArray("items");
    json.BeginObject();
    json.String("name", "a");
    json.Bool("on", true);
    json.EndObject();
    // Inside an array the name is dropped and a comma precedes each element after the first. A
    // null name stands where no name applies.
    json.Integer("ignored name in an array", -7);
    json.Null(nullptr);
    json.EndArray();
    json.BeginObject("empty");
    json.EndObject();
    json.EndObject();
    EXPECT_EQ(json.Text(), R"({"count":2,"items":[{"name":"a","on":true},-7,null],"empty":{}})");
}

TEST(JsonWriterTest, NumbersAreRoundedAsTheTextShowsThemAndNeverInvalid) {
    struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.6954, 1, "2.7"},
        {4.5, 2, "4.50"},
        {-0.001, 2, "0.00"},
        {-1.5, 1, "-1.5"},
        {117, 0, "117"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "null"},
        {std::numeric_limits<double>::infinity(), 2, "null"},
    };
    for (const auto& c : cases) {
        JsonWriter json;
        json.Number(nullptr, c.value, c.decimals);
        EXPECT_EQ(json.Text(), c.text) << c.value;
    }
}

TEST(JsonWriterTest, StringsEscapeQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(JsonWriter::Quoted("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(JsonWriter::Quoted("line\nnext\ttab\x01"), R"("line\nnext\ttab\u0001")");
    EXPECT_EQ(JsonWriter::Quoted("Spa\xC8\x9Biu"), "\"Spa\xC8\x9Biu\""); // UTF-8 stays
}

} // namespace
