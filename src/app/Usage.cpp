#include "app/Usage.h"

#include "app/Scenario.h"
#include "content/Catalog.h"

#ifndef VELQUORA_VERSION
#define VELQUORA_VERSION "unknown"
#endif

namespace velquora {

std::string simUsage() {
    SceneCatalog catalog;
    registerScenes(catalog);
    return std::string(
               "Usage: velquora-sim [OPTIONS] [SCENARIO]\n"
               "\n"
               "Plays the game headless: starts a program run, loads the first scene, runs the\n"
               "scenario's commands at a fixed frame rate and writes the trace, one line per\n"
               "observable effect. The scenario is read from the file SCENARIO, or from standard\n"
               "input when it is absent or \"-\".\n"
               "\n"
               "Options:\n"
               "  --scene NAME       the first scene to load (default MainMenu)\n"
               "                     scenes: ") +
           sceneList(catalog) +
           "\n"
           "  --prefs PATH       use the SQLite preference store at PATH, created when absent\n"
           "                     (default: a fresh in-memory store)\n"
           "  --pref KEY=VALUE   store the integer VALUE under KEY before the first scene loads;\n"
           "                     repeatable\n"
           "  --fps N            frames per real second, 1 to 1000 (default 60)\n"
           "  --screen-width N   the screen width in pixels (default 1280)\n"
           "  --trace PATH       write the trace to PATH instead of standard output\n"
           "  --help             print this help and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "Scenario commands, one per line; '#' starts a comment; times are real seconds;\n"
           "quoted texts may hold \\\" \\\\ \\n \\t:\n"
           "  wait S                  run frames for S seconds (the nearest whole number of frames)\n"
           "  frames N                run N frames\n"
           "  click NAME              press the one interactable button the player sees (shown, under\n"
           "                          no disabled canvas) whose object is named NAME, or whose path\n"
           "                          ends in NAME when NAME holds a '/' (winGameImage/restart); the\n"
           "                          click runs between frames\n"
           "  key down K, key up K    hold or release key K from the next frame on;\n"
           "                          keys: back, space, a to z\n"
           "  tap K                   hold K for one frame, then release it\n"
           "  stick X Y               hold the joystick Move_Turn_Joystick at axes X, Y (-1 to 1)\n"
           "                          until the next stick; stick 0 0 releases it\n"
           "  reward                  the advertising service reports the rewarded video's reward\n"
           "  raise win, raise damage\n"
           "                          set the level controller's win or damage flag, as a task\n"
           "                          would (a testing aid)\n"
           "  goto NAME               place the avatar rig at the one shown object NAME matches;\n"
           "                          its triggers fire from the next physics step (a testing aid)\n"
           "  expect shown NAME       exactly one object matches NAME (as for click), and the player\n"
           "                          sees it: shown, under no disabled canvas\n"
           "  expect hidden NAME      at least one object matches NAME, and the player sees none\n"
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
           "A quit (the back key on the privacy notice, Exit) ends the program run at the end of its\n"
           "frame: no further frame runs, a later click, stick, raise, goto or reward fails naming\n"
           "the quit, and later expect lines are checked against the final state.\n"
           "\n"
           "Exit status: 0 when the scenario ran to its end with every expectation met; 1 when an\n"
           "expectation failed, a click, stick, raise or goto found nothing to act on, or a command\n"
           "acted on the game after a quit (the message names the line, what was expected and what\n"
           "was found); 2 for a usage error, a scenario line that cannot be parsed, or a preference\n"
           "store or trace file that cannot be used.\n"
           "Messages go to standard error; the trace to standard output unless --trace.\n";
}

std::string simVersion() { return std::string(SimProgramName) + ' ' + VELQUORA_VERSION + '\n'; }

std::string sceneList(const SceneCatalog& catalog) { return commaList(catalog.names(), 100); }

}  // namespace velquora
