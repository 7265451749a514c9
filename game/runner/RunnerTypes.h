// Registers the runner's component types for scene data, and its animator state behaviours.
#pragma once

void RegisterRunnerTypes();
