#pragma once
// Just enough JSON to hand the page what the core works out: objects,
// arrays, strings, integers and booleans, written in one pass.

#include <cstdint>
#include <string>
#include <string_view>

namespace velorith::web {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value in an object.
    void Key(std::string_view key);

    // UTF-8 in, escaped so that no character of it ends the string early.
    void String(std::string_view utf8);
    void Integer(std::int64_t value);
    // A number given in hundredths, written as a decimal: 2833 is 28.33.
    void Hundredths(std::int64_t hundredths);
    // A number to two decimals, the nearest (halves away from zero).
    void Number(double value);
    void Boolean(bool value);
    void Null();

    const std::string &Text() const { return m_out; }

private:
    void BeforeValue();

    std::string m_out;
    bool m_needComma = false;
};

} // namespace velorith::web
