/*
 * Turns a shell's input into lines of text on a stream. Frames are counted as they run, and the
 * count is written as one "frames" line just before the next command or when the recorder is
 * destroyed, so input and frames keep the order in which they happened. The input methods format
 * their line and hand it to command(), which writes and flushes it at once.
 */
#include "app/player/SessionRecorder.h"

#include "app/run/MessageText.h"

#include <charconv>

namespace velquora {

namespace {

// The shortest text that reads back as the same float.
std::string exactNumber(float value) {
    // The shortest form of a float is well under 32 characters, for example -1.1754944e-38, and
    // to_chars ignores the locale, so the decimal mark stays a point.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

// A word of the scenario language, quoted when it must be.
std::string word(const std::string& text) {
    // An empty text is quoted too, since written bare it would leave no word on the line.
    const bool plain = !text.empty() && text.find_first_of(" \t\"\\#\n") == std::string::npos;
    return plain ? text : quoteScenarioText(text);
}

}  // namespace

std::string keyName(Key key) {
    if (key == Key::Back) return "back";
    if (key == Key::Space) return "space";
    // Relies on the letters following Key::A in order: two past it gives "c". A new key that is no
    // letter needs its own case above.
    return std::string(1, static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(Key::A))));
}

SessionRecorder::SessionRecorder(std::ostream& out, const RunOptions& options) : out_(out) {
    out_ << "# args: --scene " << word(options.scene) << " --fps " << options.fps << " --screen-width "
         << options.screenWidth;
    for (const auto& [key, value] : options.prefs) out_ << " --pref " << word(key + "=" + std::to_string(value));
    out_ << "\n# A session recorded by velquora; velquora-sim replays it to the same trace.\n";
    out_.flush();
}

void SessionRecorder::key(Key key, bool down) {
    command(std::string("key ") + (down ? "down " : "up ") + keyName(key));
}

void SessionRecorder::stick(Vec2 axes) { command("stick " + exactNumber(axes.x) + " " + exactNumber(axes.y)); }

void SessionRecorder::click(const std::string& path) { command("click " + word(path)); }

void SessionRecorder::reward() { command("reward"); }

void SessionRecorder::dismiss() { command("dismiss"); }

void SessionRecorder::command(const std::string& line) {
    // The counted frames ran before this input, so they go out first: three frameRun() calls and
    // then reward() give "frames 3" and "reward".
    flushFrames();
    out_ << line << '\n';
    out_.flush();
}

void SessionRecorder::flushFrames() {
    if (frames_ == 0) return;
    out_ << "frames " << frames_ << '\n';
    out_.flush();
    frames_ = 0;
}

}  // namespace velquora
