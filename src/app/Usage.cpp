/*
 * Builds the texts the program prints about itself and returns them as strings; writing them is
 * left to the caller. The help is two fixed blocks of text around a list of scenes taken from a
 * catalog filled on the spot, so a newly registered scene appears in it without an edit here. The
 * rest of the help is typed by hand: defaults, ranges, commands and exit statuses have to be
 * changed here whenever the code behind them changes.
 */
#include "app/Usage.h"

#include "app/Scenario.h"
#include "content/Catalog.h"

#ifndef VELQUORA_VERSION
// Used when the build does not define the macro. A build that does must define it as a quoted
// string, since simVersion joins it to a std::string.
#define VELQUORA_VERSION "unknown"
#endif

namespace velquora {

// Several values here repeat others by hand. MainMenu, 60 and 1280 are the defaults of RunOptions,
// and 0, 1 and 2 are the values of ExitStatus. The limit for wait is 10 days of 86400 seconds,
// 864000, and the limit for frames is that times the highest rate, 864000 * 1000 = 864000000, so
// raising the top of --fps changes the second as well.
std::string simUsage() {
    SceneCatalog catalog;
    // The catalog starts out local and is filled for this call alone, so the help needs no engine
    // and no loaded scene.
    registerScenes(catalog);
    // The first block ends in "scenes: " without a line break and the second begins with one, so
    // the list completes that line. Backslashes meant for the reader are doubled: the source's \\n
    // prints as \n, and \\\" prints as \". Columns are aligned with spaces inside the literals, so
    // count printed characters, not source ones, when editing a line that holds escapes.
    return std::string(
               "Usage: velquora-sim [OPTIONS] [SCENARIO]\n"
               "\n"
               "Plays the game headless: starts a program run, loads the first scene, runs the\n"
               "scenario's commands at a fixed frame rate and writes the trace, one line per\n"
               "observable effect. The scenario is read from the file SCENARIO, or from standard\n"
               "input when it is absent or \"-\". Its first line may give options, which those\n"
               "given here override: # args: --scene Loading --pref Quest=1 (only --scene, --pref,\n"
               "--fps and --screen-width).\n"
               "\n"
               "Options:\n"
               "  --scene NAME       the first scene to load (default MainMenu); a name no scene\n"
               "                     has is a usage error\n"
               "                     scenes: ") +
           sceneList(catalog) +
           "\n"
           "  --prefs PATH       use the SQLite preference store at PATH, created when absent\n"
           "                     (default: a fresh in-memory store)\n"
           "  --pref KEY=VALUE   store the integer VALUE under KEY before the first scene loads;\n"
           "                     repeatable\n"
           "  --fps N            frames per real second, 1 to 1000 (default 60)\n"
           "  --screen-width N   the screen width in pixels, 1 to 100000 (default 1280)\n"
           "  --trace PATH       write the trace to PATH instead of standard output; not the\n"
           "                     store, its journal or the scenario\n"
           "  --help             print this help and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "Scenario commands, one per line; '#' starts a comment; times are real seconds;\n"
           "quoted texts may hold \\\" \\\\ \\n \\t:\n"
           "  wait S                  run frames for S seconds (the nearest whole number of frames),\n"
           "                          at most 864000 (ten days)\n"
           "  frames N                run N frames, at most 864000000 (ten days at 1000 fps)\n"
           "  click NAME              press the one shown, interactable button whose object is\n"
           "                          named NAME, or whose path ends in NAME when NAME holds a '/'\n"
           "                          (winGameImage/restart); the click runs between frames\n"
           "  key down K, key up K    hold or release key K from the next frame on;\n"
           "                          keys: back, space, a to z\n"
           "  tap K                   hold K for one frame, then release it\n"
           "  stick X Y               hold the joystick Move_Turn_Joystick at axes X, Y (-1 to 1)\n"
           "                          until the next stick; stick 0 0 releases it\n"
           "  reward                  the advertising service reports the rewarded video's reward\n"
           "  raise win, raise damage\n"
           "                          set the level controller's win or damage flag, as a task\n"
           "                          would (a testing aid)\n"
           "  expect shown NAME       exactly one object matches NAME (as for click), and it is shown\n"
           "  expect hidden NAME      at least one object matches NAME, and none is shown\n"
           "  expect absent NAME      no object matches NAME\n"
           "  expect text NAME \"TEXT\" the one matching object's text widget shows exactly TEXT\n"
           "  expect pref KEY VALUE   the store holds VALUE under KEY (absent reads 0)\n"
           "  expect trace KIND \"ARGS\"\n"
           "                          a trace line of kind KIND whose arguments, joined by single\n"
           "                          spaces, equal ARGS was written after the line that the previous\n"
           "                          expect trace of the same KIND and ARGS matched; ARGS may be\n"
           "                          left out for a line without arguments\n"
           "  expect timescale V      the time scale is V\n"
           "  expect position NAME X Y Z TOL\n"
           "                          the object's world position lies within TOL of (X, Y, Z)\n"
           "  expect flag NAME FLAG true|false\n"
           "                          the animator on NAME has FLAG set (an unset flag reads false)\n"
           "  expect enabled NAME TYPE, expect disabled NAME TYPE\n"
           "                          the script of class TYPE on NAME is enabled / disabled\n"
           "  print NAME              write the object's state to standard error:\n"
           "                          NAME shown=… pos=X,Y,Z euler=P,H,R [text=\"…\"] [flags=F:0|1,…]\n"
           "\n"
           "Exit status: 0 when the scenario ran to its end with every expectation met; 1 when an\n"
           "expectation failed or a click, stick or raise found nothing to act on (the message names\n"
           "the line, what was expected and what was found); 2 for a usage error, a scenario line\n"
           "that cannot be parsed, or a preference store or trace file that cannot be used (also\n"
           "when the store fails or the trace cannot be written during the run, which then stops\n"
           "at the end of that frame).\n"
           "Messages go to standard error; the trace to standard output unless --trace.\n";
}

// The conversion to std::string has to come first: SimProgramName is a plain character pointer,
// and adding ' ' to it would move the pointer instead of appending a space. The line break is part
// of the result, so the caller adds none. Without a version from the build the line reads
// "velquora-sim unknown".
std::string simVersion() { return std::string(SimProgramName) + ' ' + VELQUORA_VERSION + '\n'; }

// Reads only the catalog it is given, so the caller must have registered the scenes first.
std::string sceneList(const SceneCatalog& catalog) { return commaList(catalog.names(), 100); }

}  // namespace velquora
