// A mediation controller the scene may hold for a network the game does not use: no fields, no behaviour.
#pragma once

#include "engine/scene/Component.h"

class AdMobController : public engine::Component {};
