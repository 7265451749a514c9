// The game's process-wide state in one place: the run flags and the static fields of the level scripts,
// put back to their initial values (what a fresh start of the program has). Tests call it before each case.
#pragma once

void ResetGameStatics();
