// Registers the runner's component types for scene data.
#pragma once

void RegisterRunnerTypes();
