#pragma once
// How the programs' messages show a name, a path or a text, and a list of them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velquora {

// `text` in double quotes with the escapes a scenario uses, as messages show names and texts;
// control bytes and bytes that are not UTF-8 are shown by code (\x01), so a message never
// carries them raw.
std::string quoteScenarioText(std::string_view text);

// "a, b, c" as messages list names: at most `limit` of them, then ", and N more".
std::string commaList(const std::vector<std::string>& items, std::size_t limit = 12);

}  // namespace velquora
