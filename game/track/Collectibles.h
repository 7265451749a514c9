// Coins and the in-level score labels. A coin counts itself into the run's coin counter when the runner
// touches it and credits the wallet in the next frame; the labels show the coin and star counters and
// travel along the track with the runner. The star itself is in Starplayer.h.
#pragma once

#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
class TextMesh;
class Transform;
}  // namespace engine

// What the two spinning coins share: the spin, the pick-up and the wallet credit one frame later.
class SpinningCoin : public engine::Component {
public:
    // Sparkle effect started on pick-up (with its child effects).
    engine::Ref<engine::GameObject> coin;

    void Start() override;
    void Update() override;

    static void BindFields(engine::Fields<SpinningCoin>& f);

protected:
    // The runner's touch: sound (when the switch is on), the count, the sparkle; the coin hides.
    void PickUp();
    // Hides the coin; it stays in the scene and can still be picked up.
    void Hide();
    // 1 from the pick-up until the wallet credit in the next frame.
    int flagcoin_ = 0;

private:
    engine::Ref<engine::AudioSource> audiocoin_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::GameObject> look_;
};

// The usual coin: takes a lane of its own and hides behind hazards that overlap it.
class Coinplayer : public SpinningCoin {
public:
    // Also draws its lane: 0 middle, 1 right (x +2.5), 2 left (x -2.5).
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void BindFields(engine::Fields<Coinplayer>& f);

private:
    int ahihi_ = 0;
};

// A coin that stays where it was placed and ignores hazards.
class quaycoin : public SpinningCoin {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    static void BindFields(engine::Fields<quaycoin>& f);
};

// Snaps its object to the nearest side lane (x -2.5 or +2.5; x 0 stays) at first activation.
class resetcoin : public engine::Component {
public:
    void Start() override;
};

// Shows the coin counter as four digits ("0007", "0123") in the text mesh of its object.
class ScorePlayer : public engine::Component {
public:
    // The counter as decimal text, refreshed every frame.
    std::string scorecoin;

    void Start() override;
    void Update() override;
    // The label's text.
    const std::string& text() const { return stock_; }

    static void BindFields(engine::Fields<ScorePlayer>& f);

private:
    engine::Ref<engine::TextMesh> test_;
    std::string stock_ = "0000";
};

// Shows the star counter as the last character of "Star x0" in the text mesh of its object.
class Starcoreplayer : public engine::Component {
public:
    // The counter as decimal text, refreshed every frame.
    std::string scorestar;

    void Start() override;
    void Update() override;
    // The label's text.
    const std::string& text() const { return stock_; }

    static void BindFields(engine::Fields<Starcoreplayer>& f);

private:
    engine::Ref<engine::TextMesh> test_;
    std::string stock_ = "Star x0";
};

// Keeps its object where it was at first activation from the runner (the object tagged "Player"), along
// the track and across the lanes, so that the score labels stay in view through the run; its height stays,
// so they do not bob with the runner's jumps.
class FollowRunner : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> runner_;
    engine::Vector3 offset_;
};
