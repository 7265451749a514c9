// The runner: the player's character in a level scene. It runs forward by itself, changes lane, jumps
// and slides on swipes or arrow keys, and picks up stars, dies, revives and wins as the run flags tell
// it. Its run flags (below) are how the level's scripts hear of its state and position.
#pragma once

#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/Coroutine.h"

class PetController;

// The moments of a run that a watcher of the game (a tool, the headless runner's event log) is told of.
enum class RunnerOutcome { Death, Finish, Revive };

class Playermove : public engine::Component {
public:
    // ---- run flags: process-wide, never stored, not reset by a new level unless a setter says so ----
    // 1: alive and under the player's control; 0: dead.
    static inline int gameflag = 1;
    // 1: a revive has been granted and not yet carried out.
    static inline int live = 0;
    // Movement command of the current move step: "LEFT", "RIGHT", "UP", "DOWN" (swipes), "LEFT1",
    // "RIGHT1", "UP1", "DOWN1" (arrow keys), "" for none.
    static inline std::string nocation;
    // 1: a jump or a slide has just started (its sound is due).
    static inline int dangnhay = 0;
    // 1: a lane change has just been commanded (its sound is due).
    static inline int dangsang = 0;
    // "y" while sliding, "n" otherwise.
    static inline std::string slideplayer = "n";
    // 1 while running, 0 after death.
    static inline int runffect = 0;
    // 1: the running sound is to be started on the next move step.
    static inline int daplay = 0;
    // The runner's position, refreshed every move step.
    static inline float getx = 0, gety = 0, getz = 0;
    // The runner's own transform.
    static inline engine::Ref<engine::Transform> tranget;
    // Forward speed at the runner's first activation.
    static inline float speedstart = 0;
    // Coins picked up since the program started.
    static inline int coinplayer = 0;
    // Stars counted since the program started, at most 3.
    static inline int starplayer = 0;
    // 1: the pet must remove itself.
    static inline int xoapet = 0;

    // Told when the runner dies (with the hazard's cause word and the level's object that hit it: "wall",
    // "Wall1"), stops at the finish line or comes back from a revive (both with empty words). Within the game
    // only the runner's effects listen.
    static inline engine::Event<RunnerOutcome, std::string_view, std::string_view> onOutcome;

    // ---- the runner ----
    float heightcon = 0;    // controller height saved at first activation
    engine::Vector3 stock;  // box collider size saved at first activation
    int checkswipe = 0;     // 1 from a recognised swipe until the finger is lifted
    float trunggian = 0;    // forward speed saved at first activation, given back on revive
    float speed = 10;       // forward speed, units per second; 0 after death or the finish
    engine::Ref<engine::CharacterController> controller;
    engine::Vector3 direction;   // velocity handed to the controller: y vertical, z forward
    engine::Vector2 Touchbegan;  // where the current touch began, pixels (y up)
    std::string lane = "n";      // "y" in the move step in which a touch began
    std::string jump = "n";      // "y" while a jump runs
    engine::Vector2 Nowbegan;    // where the moving touch is now
    float x1 = 0, y1 = 0;        // horizontal and vertical distance of the touch from its start
    float swipeRange = 10;       // swipe threshold, pixels
    std::string slide = "n";     // "y" while a slide runs
    float gravity = -35;         // vertical acceleration while airborne
    engine::Ref<engine::BoxCollider> boxscale, scalestock;  // both the runner's own box collider
    engine::Ref<engine::AudioSource> audioscalenho;         // the running sound
    int Lanechoice = 1;                                     // 0 left, 1 middle, 2 right
    float lanedis = 2.5f;                                   // distance between lanes
    engine::Vector3 target;                                 // where this step pulls the runner
    float jumper = 15;                                      // upward speed at the start of a jump
    engine::Ref<engine::GameObject> characterclone;         // the normal body
    engine::Ref<engine::GameObject> characterstock;         // the flattened body
    engine::Ref<engine::Animator> animator;
    engine::Ref<PetController> petController;  // the current pet, if any

    static void BindFields(engine::Fields<Playermove>& f);

    // First activation: face the camera, set up the pet, save the shape and speed, fetch the parts.
    void Start() override;

    // The move step; the level manager calls it once per frame while the game is in play.
    void UpdateMove();
    // Idle pose ("IDE2").
    void IDEpose();
    // Running pose ("RUN").
    void RUNpose();

    // A star was picked up: counts it (at most 3, then coins) and makes the runner faster.
    void Starchecker();
    // A hit: the runner dies in the pose of `touch::reason`.
    void Touchchecker();
    // Death pose and placement.
    void Gameover();
    // Shows the flattened body in place of the normal one.
    void dieflat();
    // Back into play after a granted revive (`live` 1), protected from `touch` hazards for two seconds.
    void Reviveplayer();
    // Win pose ("WIN").
    void Winpose();
    // Running sound off.
    void tatvolume();
    // Running sound back on when effects are on and the runner runs; otherwise off.
    void batvolume();
    // Makes the runner's pet the equipped one (none, the same, or a new copy of its template).
    void InitPet();
    void initpetchage();
    // Asks the pet to remove itself in its next frame.
    void XoaPet();

private:
    void Swipe();
    void Swipe1();
    void Up();
    void Down();
    void gameplayer();
    engine::Coroutine stopjump();
    engine::Coroutine Stopslide();
    engine::Coroutine Protection();

    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    void Play(std::string_view state);
    void StopAnimation();
    void StartRunSound();
    void StopRunSound();
    // The equipped pet's id from the player's data, -1 for none.
    static int EquippedPetId();

    engine::SequenceHandle protection_ = 0;  // the timer of the protection after a revive
};
