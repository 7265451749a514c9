// Makes the audio subsystem's component types known to scene data.
#pragma once

// Registers SoundManager and SoundData; calling it again is harmless.
void RegisterAudioTypes();
