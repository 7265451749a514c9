// Registers the player-data component types and data asset kinds for scene and content data.
#pragma once

// PlayerDataManager as a component; DataRewardEndGame, DataTexture and DataLuckyWheel as data asset
// kinds, read from content/data by engine::DataAssets::LoadFolder. Calling it again is harmless.
void RegisterDataTypes();
