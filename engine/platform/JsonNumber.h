// Number rendering shared by the platform's JSON files: the plain decimal text of a number (2 → "2",
// 1.5 → "1.5") and a float's shortest exact form. Used by the settings store and the remote-config fake.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Shortest decimal text that reads back as exactly `value`, never in exponent form.
std::string PlainDecimal(double value);
std::string PlainDecimal(float value);

// The JSON number to store for a finite float: the double nearest its shortest text when that reads back as
// the same float (so files show 0.1, not 0.10000000149011612), else the float's exact double value.
nlohmann::json FloatAsJson(float value);

// The plain decimal text of a JSON number (integer or not); "" for anything else.
std::string JsonNumberText(const nlohmann::json& number);

}  // namespace engine
