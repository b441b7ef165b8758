#pragma once
// Writes a shell's session as a scenario of the headless runner's language, so that
// velquora-sim replays it to the same trace, frame for frame: the input the shell gave the
// engine between two frames, then the frames it ran.

#include "app/run/InputRecord.h"
#include "app/run/RunOptions.h"
#include "platform/Input.h"
#include "platform/Math.h"

#include <ostream>
#include <string>

namespace velquora {

class SessionRecorder final : public InputRecord {
public:
    // Writes the `# args:` line for `options` at once.
    SessionRecorder(std::ostream& out, const RunOptions& options);
    ~SessionRecorder() override { flushFrames(); }
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    void frameRun() { ++frames_; }
    void key(Key key, bool down) override;
    void stick(Vec2 axes) override;
    void click(const std::string& path) override;
    void reward() override;
    void dismiss() override;
    void command(const std::string& line) override;

private:
    void flushFrames();

    std::ostream& out_;
    long frames_ = 0;
};

// The name the runner gives `key` ("back", "space", "a" …).
std::string keyName(Key key);

}  // namespace velquora
