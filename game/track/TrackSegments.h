// Track content placed or removed while a level runs: the coin row ahead of the start, two copies of a
// segment, an optional object, segments that fall away behind the runner, and the scene switches of the
// level-choice scenes. The finish line is in finish.h.
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Coroutine.h"

namespace engine {
class GameObject;
}  // namespace engine

// Scatters copies of `Coin` along the middle of the track, one in each 60-unit block of z from z 60.
class WAY : public engine::Component {
public:
    // Alternation counter of the grass placers, kept on this class.
    static inline int chon = 0;

    engine::Ref<engine::GameObject> Coin;
    // Coin-count setting: socoin / 4 + 1 coins are placed (the quotient is stored back at first activation).
    int socoin = 40;

    void Start() override;

    static void BindFields(engine::Fields<WAY>& f);

private:
    engine::Vector3 NextWaySpawn_;
    engine::Vector3 nextCoin_;
};

// Places two copies of a segment template, at z 60 and z 120.
class Testway : public engine::Component {
public:
    engine::Ref<engine::GameObject> Wayobj;

    void Start() override;

    static void BindFields(engine::Fields<Testway>& f);

private:
    engine::Vector3 NextWaySpawn_;
    std::vector<float> Listplace_;
};

// Places `Obj` at the world origin when `choicelevel` is 1.
class WAYLEVELCHOICE : public engine::Component {
public:
    engine::Ref<engine::GameObject> Obj;
    int choicelevel = 0;

    void Start() override;

    static void BindFields(engine::Fields<WAYLEVELCHOICE>& f);
};

// Removes its segment 5 seconds after the runner touched it.
class deleteway : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Coroutine RemoveLater();
};

// Switches to the "SelectLevel" scene when the runner reaches it.
class Goal : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

// The buttons of a level-choice scene.
class LevelSelector : public engine::Component {
public:
    // Loads the scene of that name in place of every loaded scene.
    void SelectLevel(const std::string& levelname);

    static void BindFields(engine::Fields<LevelSelector>& f);
};

// Scene markers without behaviour.
class wayadd : public engine::Component {};
class waylevel : public engine::Component {};
