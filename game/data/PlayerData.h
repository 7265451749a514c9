// The running game's player data store and wallet, for code that reads or pays into them without driving
// the game (screens, pick-ups, the sound settings, the ad rewards). The game manager sets them when it
// wakes; both read as nullptr before that and once its object is gone.
#pragma once

namespace engine {
class Component;
}
class PlayerDataManager;
class Profile;

namespace PlayerData {

// The data store; nullptr when there is none.
PlayerDataManager* Store();
// The wallet over the store; nullptr when there is none.
Profile* Wallet();
// Makes these the current ones for as long as `owner`'s object exists (the owner keeps the wallet alive).
void Set(const engine::Component& owner, PlayerDataManager* store, Profile* wallet);
// Forgets them (a fresh start of the program).
void Reset();

}  // namespace PlayerData
