#pragma once
// The trace: one line per observable effect of a program run, stamped with the frame and
// the real and game clocks. Tests assert on it; the runner prints it.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace velquora {

enum class TraceKind {
    SceneRequest,
    SceneLoaded,
    Analytics,
    Ads,
    Link,
    Share,
    Quit,
    Log,
    PrefSet,
    PrefDelete,
    TimeScale,
    Error,
};

// The kind as written in a line: "scene-request", "pref-set", …
std::string_view traceKindName(TraceKind kind);

struct TraceLine {
    long frame = 0;
    double realTime = 0;  // seconds
    double gameTime = 0;  // seconds of scaled game time
    TraceKind kind = TraceKind::Log;
    std::vector<std::string> args;

    // `FRAME REAL GAME KIND ARGS…`; see quoteTraceArg for the arguments.
    std::string format() const;
    // The arguments unquoted and joined by single spaces.
    std::string joinedArgs() const;
};

// An argument that is empty or holds a space, tab, quote, backslash or line break is written in
// double quotes, with \" \\ \n \r \t escapes; any other argument is written as it stands.
std::string quoteTraceArg(std::string_view arg);

class Trace {
public:
    struct Stamp {
        long frame = 0;
        double realTime = 0;
        double gameTime = 0;
    };

    // `clock` stamps each line; `out`, when set, receives each formatted line as it is written.
    explicit Trace(std::function<Stamp()> clock, std::ostream* out = nullptr);

    void write(TraceKind kind, std::vector<std::string> args = {});
    void setOutput(std::ostream* out) { out_ = out; }
    // Whether written lines are kept for lines() and argsOf() (they are unless told otherwise).
    // A run whose readers need none keeps none, and its memory stays flat however long it runs.
    void keepLines(bool keep);
    // `listener` (none to stop) sees each line as it is written, kept or not.
    void setListener(std::function<void(const TraceLine&)> listener) { listener_ = std::move(listener); }

    // Every line written so far, oldest first, while lines are kept.
    const std::vector<TraceLine>& lines() const { return lines_; }
    // The lines of one kind, as "ARGS" joined by spaces, oldest first.
    std::vector<std::string> argsOf(TraceKind kind) const;

private:
    std::function<Stamp()> clock_;
    std::ostream* out_;
    std::function<void(const TraceLine&)> listener_;
    bool keep_ = true;
    std::vector<TraceLine> lines_;
};

}  // namespace velquora
