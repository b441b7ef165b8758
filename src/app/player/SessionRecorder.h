#pragma once
// Writes a shell's session as a scenario of the headless runner's language, so that
// velquora-sim replays it to the same trace, frame for frame: the input the shell gave the
// engine between two frames, then the frames it ran.

#include "app/run/RunOptions.h"
#include "platform/Input.h"
#include "platform/Math.h"

#include <ostream>
#include <string>

namespace velquora {

class SessionRecorder {
public:
    // Writes the `# args:` line for `options` at once.
    SessionRecorder(std::ostream& out, const RunOptions& options);
    ~SessionRecorder() { flushFrames(); }
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    void frameRun() { ++frames_; }
    void key(Key key, bool down);
    // The move joystick held at `axes`; (0, 0) is its release.
    void stick(Vec2 axes);
    // A button pressed between frames, by its object's path.
    void click(const std::string& path);
    void reward();
    // The service card over the game closed without its reward.
    void dismiss();

private:
    void command(const std::string& line);
    void flushFrames();

    std::ostream& out_;
    long frames_ = 0;
};

// The name the runner gives `key` ("back", "space", "a" …).
std::string keyName(Key key);

}  // namespace velquora
