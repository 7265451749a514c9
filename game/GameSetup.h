// What a program does once before it loads the main scene: every component type of the engine and the
// game made known to scene data, the game's sound recipes made into clips and its designer data assets
// (reward table, icons) read.
#pragma once

#include <string>

// Registers every component type; calling it again is harmless.
void RegisterGameTypes();
// Synthesises every sound recipe file of <contentRoot>/audio. Returns the clips added.
int LoadGameSounds(const std::string& contentRoot);
// Reads every designer data asset of <contentRoot>/data and the sprites' natural sizes from
// <contentRoot>/sprites. Returns the data assets added.
int LoadGameData(const std::string& contentRoot);
