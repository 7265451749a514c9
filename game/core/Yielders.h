// Shared wait objects for timed sequences, so that waiting the same time again makes nothing new.
#pragma once

#include "engine/sequence/Wait.h"

class Yielders {
public:
    // The wait of that many seconds of game time, rounded to two decimals (halves to the even digit);
    // equal rounded lengths share one object.
    static const engine::WaitForSeconds& Get(float seconds);
    static const engine::WaitForEndOfFrame& EndOffFrame();
};
