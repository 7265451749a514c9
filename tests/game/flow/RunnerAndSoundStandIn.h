// The calls the flow made to the runner, in order (see RunnerAndSoundStandIn.cpp).
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& RunnerAndSoundCalls();
