/*
 * Turns program events into single-line text records and passes them on. Trace::write stamps an
 * event using the clock, then offers it to an optional stream, an optional listener and, while
 * keeping is on, an in-memory list that argsOf searches. The text form quotes arguments, so a
 * space or line break inside one cannot split a record.
 */
#include "platform/Trace.h"

#include <fmt/format.h>

#include <ostream>

namespace velquora {

std::string_view traceKindName(TraceKind kind) {
    switch (kind) {
    case TraceKind::SceneRequest: return "scene-request";
    case TraceKind::SceneLoaded: return "scene-loaded";
    case TraceKind::Analytics: return "analytics";
    case TraceKind::Ads: return "ads";
    case TraceKind::Link: return "link";
    case TraceKind::Share: return "share";
    case TraceKind::Quit: return "quit";
    case TraceKind::Log: return "log";
    case TraceKind::PrefSet: return "pref-set";
    case TraceKind::PrefDelete: return "pref-delete";
    case TraceKind::TimeScale: return "timescale";
    case TraceKind::Error: return "error";
    }
    return "unknown";
}

std::string quoteTraceArg(std::string_view arg) {
    // An empty argument counts as not plain and comes out as "", since otherwise it would vanish
    // between two separators.
    bool plain = !arg.empty();
    for (char c : arg) {
        if (c == ' ' || c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\t') {
            plain = false;
            break;
        }
    }
    if (plain) return std::string(arg);

    std::string quoted = "\"";
    for (char c : arg) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::string TraceLine::format() const {
    std::string line = fmt::format("{} {:.3f} {:.3f} ", frame, realTime, gameTime);
    line += traceKindName(kind);
    for (const std::string& arg : args) {
        line += ' ';
        line += quoteTraceArg(arg);
    }
    return line;
}

std::string TraceLine::joinedArgs() const {
    std::string joined;
    for (const std::string& arg : args) {
        // The address test covers leading empty arguments: {"", "a"} gives " a", though joined is
        // still empty at the second one.
        if (!joined.empty() || &arg != &args.front()) joined += ' ';
        joined += arg;
    }
    return joined;
}

Trace::Trace(std::function<Stamp()> clock, std::ostream* out) : clock_(std::move(clock)), out_(out) {}

void Trace::write(TraceKind kind, std::vector<std::string> args) {
    const Stamp stamp = clock_();
    TraceLine line{stamp.frame, stamp.realTime, stamp.gameTime, kind, std::move(args)};
    if (out_) *out_ << line.format() << '\n' << std::flush;
    if (listener_) listener_(line);
    // Must come last, because the move empties the line that the stream and listener read.
    if (keep_) lines_.push_back(std::move(line));
}

void Trace::keepLines(bool keep) {
    keep_ = keep;
    // Swapping with a temporary also frees the capacity, which clear() would keep.
    if (!keep) std::vector<TraceLine>().swap(lines_);
}

std::vector<std::string> Trace::argsOf(TraceKind kind) const {
    std::vector<std::string> found;
    for (const TraceLine& line : lines_)
        if (line.kind == kind) found.push_back(line.joinedArgs());
    return found;
}

}  // namespace velquora
