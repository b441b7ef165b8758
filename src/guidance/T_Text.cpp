#include "guidance/T_Text.h"

#include "guidance/TypedCharacter.h"
#include "levelplay/GameManager.h"

namespace velquora {

namespace {
constexpr double CharacterInterval = 0.04;  // seconds per character
}  // namespace

void T_Text::start() {
    GM = findFirstScript<GameManager>();
    startSequence(TextComplete());
}

Sequence T_Text::TextComplete() {
    // Typed from a copy, so that the text cannot change under the reveal.
    const std::string statement = Statement;
    for (std::size_t at = 0; at < statement.size();) {
        const std::size_t length = characterLength(statement, at);
        GM->ButtonClick();
        MyText.append(statement.substr(at, length));
        at += length;
        co_await wait(CharacterInterval);
    }
}

}  // namespace velquora
