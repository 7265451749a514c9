// Registers the game-flow component types for scene data.
#pragma once

void RegisterFlowTypes();
