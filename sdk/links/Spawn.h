// Starting a program of the desktop with its arguments as they are: no shell, nothing joined into a
// command line, so no text in an argument can become a command.
#pragma once

#include <string>
#include <vector>

namespace sdk {

// Starts argv[0] (looked up on PATH) with argv as its arguments and does not wait for it; its exit is
// collected in the background. False (logged) when it could not be started.
bool SpawnProgram(const std::vector<std::string>& argv);

}  // namespace sdk
