// Makes the track's level scripts known to scene data by their names.
#pragma once

void RegisterTrackTypes();
