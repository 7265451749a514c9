/*
 * Runs the level's pick-ups and the labels that count them. A coin's trigger handler calls PickUp,
 * which raises Playermove::coinplayer at once and sets flagcoin_; the coin's next Update turns
 * that flag into one gold in the wallet. The star only sets its starcheck flag and removes itself
 * later. The labels hold no link to coins or stars: they read the static counters in Playermove
 * every frame.
 */
#include "game/track/Collectibles.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Yielders.h"
#include "game/data/PlayerData.h"
#include "game/data/Profile.h"
#include "game/runner/Playermove.h"
#include "game/track/Starplayer.h"
#include "game/track/TrackParts.h"
#include "game/track/volumesouce.h"

namespace {

// Coins and stars spin about the vertical axis.
constexpr engine::Vector3 kSpin{0, 45, 0};
// Distance of a side lane from the middle one, which lies at x 0.
constexpr float kLaneX = 2.5f;

// The text mesh a score label writes to, on its own object; logged when there is none.
engine::Ref<engine::TextMesh> OwnLabel(const engine::Component& label, const std::string& labelName) {
    engine::TextMesh* mesh = label.GetComponent<engine::TextMesh>();
    if (!mesh)
        engine::Log::Error(labelName + " on '" + label.name() +
                           "' has no TextMesh on its object; its count is not shown");
    return mesh;
}

// A label without a mesh is skipped quietly, since OwnLabel has already logged it once at Start.
void Show(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
    if (engine::TextMesh* mesh = label.get()) mesh->text = text;
}

}  // namespace

// ---- SpinningCoin ------------------------------------------------------------------------------------

void SpinningCoin::Start() {
    audiocoin_ = OwnEmitter(*this, type()->name());
    body_ = OwnBody(*this, type()->name());
    look_ = OwnLook(*this, type()->name(), "Mesh");
    SetAngularVelocity(body_, kSpin);
}

void SpinningCoin::Update() {
    // Set again every frame, so drag or a collision cannot slow the spin for long.
    SetAngularVelocity(body_, kSpin);
    if (flagcoin_ == 1) {
        // Cleared before the wallet is looked up, so without a wallet the credit is dropped, not
        // retried.
        flagcoin_ = 0;
        if (Profile* wallet = PlayerData::Wallet()) wallet->AddGold(1, "");
    }
}

void SpinningCoin::PickUp() {
    if (volumesouce::volumesound == 1 && audiocoin_) audiocoin_->Play();
    // Blocks a second pick-up until Update has credited this one; both trigger handlers test it
    // for 0.
    flagcoin_ = 1;
    ++Playermove::coinplayer;
    PlayEffect(coin);
    Hide();
}

void SpinningCoin::Hide() {
    // Only the look is switched off. The coin's own object stays active, so Update still runs and
    // can pay the credit.
    if (look_) look_->SetActive(false);
}

void SpinningCoin::BindFields(engine::Fields<SpinningCoin>& f) {
    f.Field("coin", &SpinningCoin::coin);
}

// ---- Coinplayer and quaycoin -------------------------------------------------------------------------

void Coinplayer::Start() {
    // This override replaces the base Start, so it must call it for the sound, body and look to be
    // found. quaycoin has no Start of its own and uses the base one directly.
    SpinningCoin::Start();
    ahihi_ = engine::Random::Range(0, 3);
    SetWorldX(*transform(), ahihi_ == 1 ? kLaneX : ahihi_ == 2 ? -kLaneX : 0.0f);
}

void Coinplayer::OnTriggerEnter(engine::Collider& other) {
    // The runner is tested first, so touching a coin already hidden in a hazard still collects it.
    if (IsRunner(other) && flagcoin_ == 0)
        PickUp();
    else if (other.CompareTag("Trap"))
        Hide();  // kept out of sight inside the hazard, yet still there to be picked up
}

void Coinplayer::BindFields(engine::Fields<Coinplayer>& f) {
    f.Inherit<SpinningCoin>();
}

void quaycoin::OnTriggerEnter(engine::Collider& other) {
    if (IsRunner(other) && flagcoin_ == 0) PickUp();
}

void quaycoin::BindFields(engine::Fields<quaycoin>& f) {
    f.Inherit<SpinningCoin>();
}

// ---- resetcoin ---------------------------------------------------------------------------------------

void resetcoin::Start() {
    // Only the sign of x matters, not the distance: -0.3 goes to -2.5 and 1.7 goes to 2.5.
    const float x = transform()->position().x;
    if (x < 0)
        SetWorldX(*transform(), -kLaneX);
    else if (x > 0)
        SetWorldX(*transform(), kLaneX);
}

// ---- Starplayer --------------------------------------------------------------------------------------

void Starplayer::Start() {
    audiocoin_ = OwnEmitter(*this, "Starplayer");
    body_ = OwnBody(*this, "Starplayer");
    SetAngularVelocity(body_, kSpin);
}

void Starplayer::Update() {
    SetAngularVelocity(body_, kSpin);
}

void Starplayer::OnTriggerEnter(engine::Collider& other) {
    if (!IsRunner(other)) return;
    if (volumesouce::volumesound == 1 && audiocoin_) audiocoin_->Play();
    // Moves the star to the world origin instead of hiding it; the object itself lives on until
    // DestroyLater ends.
    transform()->SetPosition(engine::Vector3::zero());
    starcheck = 1;
    // Destroying the star at once would take its audio source with it while the pick-up sound is
    // starting.
    StartCoroutine(DestroyLater());
}

engine::Coroutine Starplayer::DestroyLater() {
    co_await Yielders::Get(1);
    engine::Destroy(gameObject());
}

// ---- score labels ------------------------------------------------------------------------------------

void ScorePlayer::Start() {
    test_ = OwnLabel(*this, "ScorePlayer");
}

void ScorePlayer::Update() {
    scorecoin = std::to_string(Playermove::coinplayer);
    // Overwrites the last n characters: 7 gives n = 1 and turns "0000" into "0007"; 123 gives n =
    // 3 and "0123". At 12345, n exceeds the four characters and the text is replaced whole.
    const size_t n = scorecoin.size();
    // Right-aligned over the zeros; the counter never falls, so no digit ever needs clearing. Past 9999
    // the label shows the whole number.
    if (n <= stock_.size())
        stock_.replace(stock_.size() - n, n, scorecoin);
    else
        stock_ = scorecoin;
    Show(test_, stock_);
}

void ScorePlayer::BindFields(engine::Fields<ScorePlayer>& f) {
    f.Field("scorecoin", &ScorePlayer::scorecoin);
}

void Starcoreplayer::Start() {
    test_ = OwnLabel(*this, "Starcoreplayer");
}

void Starcoreplayer::Update() {
    // The text keeps its length as long as the counter has one digit: with 2, the character at
    // position 6 of "Star x0" is replaced, giving "Star x2".
    scorestar = std::to_string(Playermove::starplayer);
    // One character suffices: the runner counts at most 3 stars.
    stock_.replace(stock_.size() - 1, 1, scorestar);
    Show(test_, stock_);
}

void Starcoreplayer::BindFields(engine::Fields<Starcoreplayer>& f) {
    f.Field("scorestar", &Starcoreplayer::scorestar);
}

// ---- FollowRunner ------------------------------------------------------------------------------------

void FollowRunner::Start() {
    engine::GameObject* runner = engine::GameObject::FindWithTag("Player");
    if (!runner) {
        engine::Log::Error("FollowRunner on '" + name() +
                           "': no object is tagged \"Player\"; it stays where it is");
        return;
    }
    runner_ = runner->transform();
    // Measured once, so the object must already stand where it should appear relative to the
    // runner when Start runs.
    offset_ = transform()->position() - runner_->position();
}

// Late in the frame, so a move the runner makes in its Update is already included and the label
// does not trail behind.
void FollowRunner::LateUpdate() {
    const engine::Transform* runner = runner_.get();
    if (!runner) return;
    // For example, a label at (0, 5, 10) and a runner at (0, 0, 4) give the offset (0, 5, 6). When
    // the runner is at (2.5, 1, 20), the sum is (2.5, 6, 26), but the label goes to (2.5, 5, 26)
    // because its own height is kept.
    const engine::Vector3 at = runner->position() + offset_;
    transform()->SetPosition({at.x, transform()->position().y, at.z});
}
