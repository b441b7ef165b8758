/*
 * Reads a scenario, a text script with one command per line, into a list of typed actions, each
 * kept with its line number and source text. The stream is read line by line under a size limit;
 * each line is split into words at once, and a recursive set of small readers then consumes those
 * words from left to right. The readers share a position in the word list and a usage text that
 * error messages quote. The first problem found throws a ScenarioSyntaxError, so no partial
 * scenario is returned.
 */
#include "app/sim/Scenario.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <string_view>
#include <type_traits>

namespace velquora {

namespace {

// `text` has its quotes removed and its escapes resolved, so `quoted` is what tells "5" in quotes
// from a plain 5. `begin` and `end` are offsets into the raw line, `end` one past the word, with
// the quotes included.
struct Word {
    std::string text;
    bool quoted = false;
    std::size_t begin = 0, end = 0;  // where it stands in the line
};

// Serves both to recognise the kind after "expect trace" and to list the kinds in its error; a
// kind missing here is rejected as unknown.
constexpr TraceKind AllTraceKinds[] = {
    TraceKind::SceneRequest, TraceKind::SceneLoaded, TraceKind::Analytics, TraceKind::Ads,
    TraceKind::Link,         TraceKind::Share,       TraceKind::Quit,      TraceKind::Log,
    TraceKind::PrefSet,      TraceKind::PrefDelete,  TraceKind::TimeScale, TraceKind::Error,
};

template <class T>
std::string numberText(T value) {
    if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else {
        // Six significant digits without trailing zeros: a limit of 1.0 prints as "1", and the
        // largest float as "3.40282e+38".
        return fmt::format("{:g}", static_cast<double>(value));
    }
}

// The carriage return counts as a blank because readLine cuts only at '\n', so lines ending in
// "\r\n" parse the same.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string traceKindList() {
    std::vector<std::string> names;
    for (TraceKind kind : AllTraceKinds) names.emplace_back(traceKindName(kind));
    return commaList(names, names.size());
}

// Parses one line: splits it into words, then reads one command from them.
class LineParser {
public:
    // Splitting happens here, so quoting mistakes throw from the constructor. `file` and the
    // characters behind `text` are not copied and must outlive the parser.
    LineParser(const std::string& file, int line, std::string_view text) : file_(file), line_(line), text_(text) {
        split();
    }

    // True for a line that is blank or holds only a comment; command() and source() may be called
    // only when this is false.
    bool empty() const { return words_.empty(); }
    std::vector<std::string> words() const {
        std::vector<std::string> texts;
        for (const Word& word : words_) texts.push_back(word.text);
        return texts;
    }
    // Cuts from the raw line, so quotes and escapes stay as written. For "  wait 2  # rest" the
    // words span offsets 2 to 8, which gives "wait 2" without the indent or the comment.
    std::string source() const {
        return std::string(text_.substr(words_.front().begin, words_.back().end - words_.front().begin));
    }

    // Each branch sets usage_ before it reads operands, since their errors quote it, and calls
    // end() before returning, so that surplus words are refused. A new command also needs its name
    // in the list of the final error.
    ScenarioAction command() {
        const std::string word = plainWord("a command");
        if (word == "wait") {
            usage_ = "wait S";
            const double seconds = number<double>("S, the seconds to wait", 0, MaxWaitSeconds);
            end();
            return WaitSeconds{seconds};
        }
        if (word == "frames") {
            usage_ = "frames N";
            const long frames = number<long>("N, the number of frames", 0, MaxRunFrames);
            end();
            return RunFrames{frames};
        }
        if (word == "click") {
            usage_ = "click NAME";
            ClickButton click{name("NAME, the button's object name or path")};
            end();
            return click;
        }
        if (word == "key") {
            usage_ = "key down K | key up K";
            // Read into locals because the words come in the opposite order to SetKey's fields:
            // the direction first, then the key.
            const bool down = either("down", "up", "key");
            const Key pressed = key();
            end();
            return SetKey{pressed, down};
        }
        if (word == "tap") {
            usage_ = "tap K";
            const Key pressed = key();
            end();
            return TapKey{pressed};
        }
        if (word == "stick") {
            usage_ = "stick X Y";
            // Checked as a double before it is narrowed, so the limits apply to the number as
            // written.
            const float x = static_cast<float>(number<double>("X, the horizontal axis from -1 to 1", -1, 1));
            const float y = static_cast<float>(number<double>("Y, the vertical axis from -1 to 1", -1, 1));
            end();
            return HoldStick{{x, y}};
        }
        if (word == "reward") {
            usage_ = "reward";
            end();
            return EarnReward{};
        }
        if (word == "dismiss") {
            usage_ = "dismiss";
            end();
            return DismissCard{};
        }
        if (word == "raise") {
            usage_ = "raise win | raise damage";
            const bool win = either("win", "damage", "raise");
            end();
            return RaiseFlag{win ? RaiseFlag::Flag::Win : RaiseFlag::Flag::Damage};
        }
        if (word == "goto") {
            usage_ = "goto NAME";
            GotoObject place{objectName()};
            end();
            return place;
        }
        if (word == "expect") return expectation();
        if (word == "print") {
            usage_ = "print NAME";
            PrintObject print{objectName()};
            end();
            return print;
        }
        fail(word, "unknown command " + quoteScenarioText(word) +
                       " (commands: wait, frames, click, key, tap, stick, reward, dismiss, raise, goto, expect, print)");
    }

private:
    // Called with "expect" already consumed. usage_ starts out general and is narrowed once the
    // next word tells which expectation it is.
    ScenarioAction expectation() {
        usage_ = "expect WHAT ...";
        const std::string what = plainWord("what to expect");
        if (what == "shown" || what == "hidden" || what == "absent") {
            usage_ = "expect " + what + " NAME";
            // Absent needs no test of its own, since only these three words reach this point.
            const auto state = what == "shown"    ? ExpectVisibility::State::Shown
                               : what == "hidden" ? ExpectVisibility::State::Hidden
                                                  : ExpectVisibility::State::Absent;
            ExpectVisibility expect{state, objectName()};
            end();
            return expect;
        }
        if (what == "text") {
            usage_ = "expect text NAME \"TEXT\"";
            ExpectText expect;
            expect.name = objectName();
            expect.text = quotedText("\"TEXT\", the text in double quotes");
            end();
            return expect;
        }
        if (what == "pref") {
            usage_ = "expect pref KEY VALUE";
            ExpectPref expect;
            expect.key = name("KEY, the preference key");
            // The limits are those of int, so the cast cannot change the value; a number beyond
            // them is reported as out of range.
            expect.value = static_cast<int>(
                number<long>("VALUE, an integer", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            end();
            return expect;
        }
        if (what == "trace") {
            usage_ = "expect trace KIND \"ARGS\"";
            ExpectTrace expect;
            const std::string kind = plainWord("KIND, the trace line's kind");
            bool known = false;
            for (TraceKind candidate : AllTraceKinds) {
                // Kinds are compared by the names traceKindName gives, so the scenario spells them
                // exactly as those names do.
                if (traceKindName(candidate) == kind) {
                    expect.kind = candidate;
                    known = true;
                }
            }
            if (!known)
                fail(kind, "unknown trace kind " + quoteScenarioText(kind) + " (kinds: " + traceKindList() + ")");
            // A line without arguments (quit) may leave ARGS out.
            if (next_ < words_.size()) expect.args = quotedText("\"ARGS\", the arguments in double quotes");
            end();
            return expect;
        }
        if (what == "timescale") {
            usage_ = "expect timescale V";
            // Capping the double at the largest float keeps the cast below within range; a
            // negative scale is refused by the minimum of 0.
            const double scale = number<double>("V, the time scale", 0, std::numeric_limits<float>::max());
            end();
            return ExpectTimeScale{static_cast<float>(scale)};
        }
        if (what == "position") {
            usage_ = "expect position NAME X Y Z TOL";
            ExpectPosition expect;
            expect.name = objectName();
            // Bounds each coordinate to what a float can hold: 1e39 fits a double but is refused
            // here before the cast.
            constexpr double Huge = std::numeric_limits<float>::max();
            expect.position.x = static_cast<float>(number<double>("X", -Huge, Huge));
            expect.position.y = static_cast<float>(number<double>("Y", -Huge, Huge));
            expect.position.z = static_cast<float>(number<double>("Z", -Huge, Huge));
            expect.tolerance = static_cast<float>(number<double>("TOL, the tolerance on each axis", 0, Huge));
            end();
            return expect;
        }
        if (what == "flag") {
            usage_ = "expect flag NAME FLAG true|false";
            ExpectFlag expect;
            expect.name = objectName();
            expect.flag = name("FLAG, the animator flag");
            expect.value = either("true", "false");
            end();
            return expect;
        }
        if (what == "enabled" || what == "disabled") {
            usage_ = "expect " + what + " NAME TYPE";
            ExpectScript expect;
            expect.name = objectName();
            expect.type = name("TYPE, the script's class name");
            expect.enabled = what == "enabled";
            end();
            return expect;
        }
        fail(what, "unknown expectation " + quoteScenarioText(what) +
                       " (expect shown, hidden, absent, text, pref, trace, timescale, position, flag, enabled, "
                       "disabled)");
    }

    // Being noreturn, it can end a function that returns a value, as in command() and
    // expectation(). The offending word is passed apart from the message so that the exception can
    // carry both.
    [[noreturn]] void fail(const std::string& word, const std::string& problem) const {
        throw ScenarioSyntaxError(file_, line_, word, problem);
    }

    // The next word; fails naming the last word read when the line has ended.
    const Word& next(const std::string& what) {
        // Looking back one word is valid because command() runs only on a line with words, so at
        // least one was consumed before the list can run out. "key down" fails here, naming "down"
        // as the last word read.
        if (next_ >= words_.size()) {
            const std::string& last = words_[next_ - 1].text;
            fail(last, "missing " + what + " after " + quoteScenarioText(last) + " (" + usage_ + ")");
        }
        return words_[next_++];
    }

    // A keyword or number: written without quotes.
    std::string plainWord(const std::string& what) {
        const Word& word = next(what);
        // Quoting marks a word as data, so "wait" in quotes is no command and "5" in quotes is no
        // number.
        if (word.quoted)
            fail(word.text, "expected " + what + ", found the quoted text " + quoteScenarioText(word.text));
        return word.text;
    }

    // Whether the next plain word is `first` rather than `second`; anything else fails, naming
    // the command word it follows when `after` is given.
    bool either(const std::string& first, const std::string& second, const char* after = nullptr) {
        // The result tells only which of the two was read, so the caller's order gives it its
        // meaning: either("win", "damage") is true for win.
        const std::string choices = first + " or " + second;
        const std::string word = plainWord(choices);
        if (word != first && word != second)
            fail(word, "expected " + choices + (after ? std::string(" after \"") + after + "\"" : std::string()) +
                           ", found " + quoteScenarioText(word) + " (" + usage_ + ")");
        return word == first;
    }

    // An object name, key or class name: plain or quoted, never empty.
    std::string name(const std::string& what) {
        const Word& word = next(what);
        // Only a quoted "" can be empty, because split() starts a plain word at a character that
        // belongs to it.
        if (word.text.empty()) fail(word.text, "expected " + what + ", found an empty name");
        return word.text;
    }

    std::string objectName() { return name("NAME, the object's name or path"); }

    std::string quotedText(const std::string& what) {
        const Word& word = next(what);
        // Quotes are required even for a single word, but the text between them may be empty,
        // unlike a name.
        if (!word.quoted)
            fail(word.text,
                 "expected " + what + ", found " + quoteScenarioText(word.text) + " without quotes (" + usage_ + ")");
        return word.text;
    }

    // A plain word read as a T from min to max; a leading '+' is allowed.
    template <class T>
    T number(const std::string& what, T min, T max) {
        const std::string word = plainWord(what);
        T value = 0;
        const char* first = word.data();
        const char* last = first + word.size();
        // std::from_chars reads a leading '-' but not a '+', so the plus is stepped over first.
        if (!word.empty() && *first == '+') ++first;
        const auto [end, error] = std::from_chars(first, last, value);
        // An integer too large to hold is out of range; a real one too large to hold is no number.
        const bool tooLarge = std::is_integral_v<T> && error == std::errc::result_out_of_range;
        // Each test catches a different mistake: "abc" gives an error, "5s" leaves characters
        // unread, and "inf" and "nan" are read successfully but are not finite. NaN has to be
        // stopped here, since both range comparisons below are false for it.
        if (!tooLarge && (error != std::errc() || end != last || !std::isfinite(static_cast<double>(value))))
            fail(word, "expected " + what + ", found " + quoteScenarioText(word) + " (" + usage_ + ")");
        // When an integer overflows, `value` keeps its initial 0, which could lie within the
        // limits, so tooLarge must be tested as well.
        if (tooLarge || value < min || value > max)
            fail(word, quoteScenarioText(word) + " is out of range for " + what + " (" + numberText(min) + " to " +
                           numberText(max) + ")");
        return value;
    }

    Key key() {
        const std::string word = plainWord("K, the key");
        const std::optional<Key> key = keyFromName(word);
        if (!key) fail(word, "unknown key " + quoteScenarioText(word) + " (keys: back, space, a to z)");
        return *key;
    }

    // Refuses leftover words, so "wait 5 6" fails on the 6 rather than ignoring it.
    void end() const {
        if (next_ < words_.size()) {
            const std::string& extra = words_[next_].text;
            fail(extra, "unexpected " + quoteScenarioText(extra) + " after the command (" + usage_ + ")");
        }
    }

    // One pass over the line, with `i` at the next unread character. A '#' outside quotes ends the
    // line even without a blank before it: "wait 2#x" yields "wait" and "2".
    void split() {
        std::size_t i = 0;
        const std::size_t n = text_.size();
        while (i < n) {
            while (i < n && isBlank(text_[i])) ++i;
            if (i >= n || text_[i] == '#') break;
            Word word;
            word.begin = i;
            if (text_[i] == '"') {
                word.quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = text_[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c != '\\') {
                        word.text += c;
                        continue;
                    }
                    // A backslash as the last character leaves `closed` false, so the line is
                    // reported as unterminated.
                    if (i >= n) break;
                    // The escaped character is consumed together with its backslash, so an escaped
                    // quote never reaches the test that closes the text.
                    const char escaped = text_[i++];
                    switch (escaped) {
                        case '"':
                            word.text += '"';
                            break;
                        case '\\':
                            word.text += '\\';
                            break;
                        case 'n':
                            word.text += '\n';
                            break;
                        case 't':
                            word.text += '\t';
                            break;
                        default:
                            fail(std::string("\\") + escaped, "unknown escape " +
                                                                  quoteScenarioText(std::string("\\") + escaped) +
                                                                  " in quoted text (use \\\" \\\\ \\n or \\t)");
                    }
                }
                // Taken from the raw line, so the messages show the text as typed, with its quotes
                // and escapes.
                const std::string written(text_.substr(word.begin, i - word.begin));
                if (!closed) fail(written, "unterminated quoted text " + written);
                // Without this, a closing quote followed directly by letters would silently start
                // a second word.
                if (i < n && !isBlank(text_[i]) && text_[i] != '#')
                    fail(written, "expected a blank after the quoted text " + written);
            } else {
                while (i < n && !isBlank(text_[i]) && text_[i] != '#') {
                    if (text_[i] == '"') {
                        // Runs on to the next blank so that the message shows the whole word: for
                        // Play"Now" it quotes all of it, not just the part before the quote.
                        std::size_t stop = i;
                        while (stop < n && !isBlank(text_[stop])) ++stop;
                        const std::string written(text_.substr(word.begin, stop - word.begin));
                        fail(written, "stray double quote in " + quoteScenarioText(written) + "; quote the whole word");
                    }
                    word.text += text_[i++];
                }
            }
            // `i` is now just past the word, and past the closing quote of a quoted one, as
            // source() expects.
            word.end = i;
            words_.push_back(std::move(word));
        }
    }

    const std::string& file_;
    int line_;
    // A view of the caller's line; parseScenario keeps that string unchanged for as long as the
    // parser lives.
    std::string_view text_;
    std::vector<Word> words_;
    // Index of the next unread word. It only moves forward, one word for each next(), so the
    // readers must be called in the order the words are written.
    std::size_t next_ = 0;
    std::string usage_;
};

// It begins with '#', so on any line but the first the same text is an ordinary comment.
constexpr std::string_view ArgsPrefix = "# args:";

// Reads the next line of `in` into `text`, without its line break, but stops one byte past
// MaxLineBytes so that a huge line is never held whole. False at the end of the input.
bool readLine(std::istream& in, std::string& text) {
    text.clear();
    // Passing true keeps leading blanks, which the sentry would otherwise skip along with empty
    // lines, upsetting the line count. It also fails once the end was reached, which ends the
    // caller's loop.
    std::istream::sentry ready(in, true);
    if (!ready) return false;
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading the buffer directly bypasses the stream's own state, so the end is recorded
            // by hand. A last line without a line break still counts; after a final line break
            // there is no extra empty line.
            in.setstate(std::ios::eofbit);
            return !text.empty();
        }
        // At the limit the byte just read is dropped, which loses nothing of use because the
        // caller rejects a line of that length.
        if (c == '\n' || text.size() > MaxLineBytes) return true;
        text += static_cast<char>(c);
    }
}

}  // namespace

// The message has the form "file:line: problem", as in "demo.txt:3: unknown command"; the line and
// the word are also kept as separate values.
ScenarioSyntaxError::ScenarioSyntaxError(const std::string& file, int line, std::string word,
                                         const std::string& problem)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + problem), line_(line), word_(std::move(word)) {}

Scenario parseScenario(std::istream& in, const std::string& file) {
    Scenario scenario{file, {}, {}};
    std::string text;
    int line = 0;
    while (readLine(in, text)) {
        // Blank and comment lines count too, so the numbers match those an editor shows.
        ++line;
        if (text.size() > MaxLineBytes)
            throw ScenarioSyntaxError(
                file, line, text.substr(0, 16),
                "the line is longer than " + std::to_string(MaxLineBytes) + " bytes; is this a scenario file?");
        // Columns count bytes from 1, so a NUL at offset 0 is at column 1. This runs before the
        // byte-order mark is removed, so its three bytes are counted.
        if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
            throw ScenarioSyntaxError(
                file, line, std::string(1, '\0'),
                "a NUL byte at column " + std::to_string(nul + 1) + "; a scenario is text: is this a scenario file?");
        // Editors on some systems start a file with a byte-order mark.
        if (line == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        // Tested after the byte-order mark is gone, which would otherwise hide the prefix and turn
        // the options into a comment. They are split by the same quoting rules as commands but are
        // not interpreted here.
        if (line == 1 && text.rfind(ArgsPrefix, 0) == 0) {
            const std::string options = text.substr(ArgsPrefix.size());
            scenario.args = LineParser(file, line, options).words();
            continue;
        }
        LineParser parser(file, line, text);
        if (parser.empty()) continue;
        ScenarioAction action = parser.command();
        // The source text and line number are stored beside the action, as the action itself holds
        // only the parsed values.
        scenario.commands.push_back({line, parser.source(), std::move(action)});
    }
    // A broken stream ends the loop just as the end of the input does; this tells the two apart.
    // The error names the line after the last one read.
    if (in.bad()) throw ScenarioSyntaxError(file, line + 1, "", "the scenario could not be read to its end");
    return scenario;
}

}  // namespace velquora
