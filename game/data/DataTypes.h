// Registers the player-data component types for scene data.
#pragma once

void RegisterDataTypes();
