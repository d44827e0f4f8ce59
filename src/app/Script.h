// The script language of the headless runner (and of a window run with --script): one
// command a line, `#` starts a comment, words with spaces go in double quotes.
//
//   wait S                 advance S seconds of real time, frame by frame
//   frames N               advance N frames
//   tap OBJ | tap X Y      press, one frame, release (a tap on a button clicks it)
//   press OBJ | press X Y  finger down;  move OBJ | move X Y  finger moves;  release
//   cancel                 the finger lifts cancelled, as when the window loses focus
//   drag OBJ1 OBJ2 [S]     press on OBJ1, move to OBJ2 over S s (default 0.5), release
//   key back               the system back key
//   load PLACE             load a place by name or build index
//   click TYPE.OP [ARG]    tap the first active button whose listener calls TYPE.OP (with ARG)
//   call OBJ TYPE.OP [ARG] run a named operation as a bound control would
//   dump OBJ               write an "object" trace event with OBJ's state
//   screenshot FILE        write a PNG of the current frame
//   setting KEY VALUE      set a remote setting
//   network on|off         device reachability;  ping MS  round-trip time of the next pings
//   adfill NETWORK FORMAT on|off [late S] [thread]
//                          whether a simulated ad network ("applovin", "admob") fills that
//                          format ("banner", "interstitial", "rewarded", "appopen", "init"
//                          or "*"), answering S seconds late (default 0.5) and, with
//                          `thread`, from the network's own thread
//   adclose                close the advertisement on screen, as its close button would
//                          (before its countdown has run, a rewarded video earns nothing)
//
// X Y are world coordinates; OBJ is an object reference (see ObjectRef.h). The whole file is
// parsed before it runs, so a misspelt command fails at once; a command that cannot be done
// (no such object, type or operation) fails when it is reached. Either way the message is
// "script:LINE: what".
//
// A tap lands where the finger would: on the middle of the object's collider, else of its
// rect, else on its origin. `click` taps its button like a finger, so a button under a panel
// is not clicked; a warning in the trace says so.
//
// Each of press, move, release, cancel and key takes one frame; tap takes two (down, then up over
// the same point); drag takes one for the press, one per frame of its movement and one for
// the release. The finger stays where it was left through waits.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Result.h"

namespace town {

// Where a finger goes: an object's position or a point in world coordinates.
struct ScriptTarget {
    bool isPoint = false;
    Vec2 point;
    std::string ref;
};

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Press,
        Move,
        Release,
        Cancel,
        Drag,
        KeyBack,
        Load,
        Click,
        Call,
        Dump,
        Screenshot,
        Setting,
        Network,
        Ping,
        AdFill,
        AdClose
    };
    int line = 0;
    Kind kind = Kind::Frames;
    ScriptTarget target, target2;  // tap/press/move/dump/call; drag's second
    double seconds = 0;            // wait, drag, adfill's lateness
    int count = 0;                 // frames, ping
    bool on = false;               // network, adfill
    bool thread = false;           // adfill
    bool hasArg = false;           // click, call
    std::string type, op, arg;     // click, call
    std::string text, text2;       // load, screenshot, setting key/value, adfill network/format
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// Splits a line into words: spaces separate, double quotes group, `#` ends the line.
Result<std::vector<std::string>> SplitScriptLine(const std::string& line);
Result<Script> ParseScript(const std::string& text);
Result<Script> LoadScript(const std::filesystem::path& file);

// What the runner needs from the program around it.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // Screen pixels of a world point, through the place's camera.
    virtual Result<Vec2> WorldToScreen(Vec2 world) = 0;
    // Draws the current state and writes it as a PNG.
    virtual Status Screenshot(const std::filesystem::path& file) = 0;
    // Loads a place by name or build index now, between frames.
    virtual Status LoadPlace(const std::string& nameOrIndex) = 0;
    // Length of one frame in seconds.
    virtual double FrameSeconds() const = 0;
};

class ScriptRunner {
  public:
    ScriptRunner(Script script, ScriptHost& host) : script_(std::move(script)), host_(host) {}

    enum class State { Frame, Finished, Failed };
    // Called at the start of every frame: runs the commands that need no frame, then feeds
    // this frame's input. Frame: step a frame; Finished: the script is done; Failed: see
    // error().
    State BeginFrame();
    const std::string& error() const { return error_; }

    // This frame's input, valid after BeginFrame returned Frame: where the finger is
    // (pixels), whether it is down, and whether the back key was pressed.
    Vec2 pointer() const { return pointer_; }
    bool pointerDown() const { return down_; }
    bool backPressed() const { return back_; }
    // Whether this frame the finger lifts cancelled instead (the window lost focus).
    bool cancelled() const { return cancel_; }

  private:
    struct PlannedFrame {
        bool down = false;
        Vec2 pixels;
        bool back = false;
        bool cancel = false;
    };
    Status Run(const ScriptCommand& c);
    Result<Vec2> TargetPixels(const ScriptTarget& t);
    Status Click(const ScriptCommand& c);
    Status Call(const ScriptCommand& c);
    void Hold(int frames);
    int FramesFor(double seconds) const;

    Script script_;
    ScriptHost& host_;
    size_t next_ = 0;
    std::deque<PlannedFrame> planned_;
    Vec2 pointer_;
    bool down_ = false;
    bool back_ = false;
    bool cancel_ = false;
    std::string error_;
    bool failed_ = false;
};

}  // namespace town
