// Registers the track's component types for scene data.
#pragma once

void RegisterTrackTypes();
