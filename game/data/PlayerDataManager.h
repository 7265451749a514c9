// The player data store: typed reads and writes of everything the game remembers between launches, over
// the engine's stored settings. Every read names its default; every write goes through at once. Only the
// level progress record is cached. It also holds the wallet's change event and the draw bags that hand
// out names, skins and roles to the other players of a level.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/scene/Component.h"
#include "game/core/TypeEquipment.h"
#include "game/data/DataLevel.h"
#include "game/data/DataLuckyWheel.h"
#include "game/data/DataTexture.h"
#include "game/data/RewardEndGame.h"

// Which part of the wallet changed.
enum class TypeItem { Coin = 0, Key = 1 };

// Roles handed to the other players of a level.
enum class Role { CatMan = 0, Sword = 1, Assassin = 2, Gunner = 3, Hunter = 4, Captain = 5, Trapper = 6 };

class PlayerDataManager : public engine::Component {
public:
    // Raised by the wallet when coins or keys change; the top bar listens.
    engine::Event<TypeItem> actionUITop;
    // The icon asset; none until the scene names one.
    std::shared_ptr<const DataTexture> dataTexture;
    // The end-of-level reward table; none until the scene names one (read as an empty table).
    std::shared_ptr<const DataRewardEndGame> dataRewardEndGame;
    // The lucky wheel's table; none until the scene names one (read as an empty wheel).
    std::shared_ptr<const DataLuckyWheel> dataLuckyWheel;
    // Shows the player a message (the game's message box); false when it cannot. Set by the game
    // manager, which knows the screens.
    std::function<bool(const std::string&)> tellPlayer;

    // ---- level progress ----
    // The cached record, read from "DataLevel" on first use (a fresh one when absent). A stored text that
    // is not a record is logged and read as a fresh record that is not cached, so the next call reads the
    // text again. A stored levelType outside LevelType is logged and read as NormalLevel.
    std::shared_ptr<DataLevel> GetDataLevel();
    // Caches the record, writes it under "DataLevel" and raises "DataMaxLevelReached" to its level.
    void SetDataLevel(std::shared_ptr<DataLevel> record);
    // "DataMaxLevelReached", 1 when absent.
    int GetMaxLevelReached() const;
    // Writes the larger of the stored value and currentLevel: the value never goes down.
    void SetMaxLevelReached(int currentLevel);

    // ---- items; keys are built from the kind's name ("DataTypeSkinHAT3") ----
    // "DataTypeSkin" + kind + id: owned when non-zero (0 when absent).
    bool GetUnlockSkin(TypeEquipment type, int id) const;
    // Marks the item owned and equips it.
    void SetUnlockSkin(TypeEquipment type, int id);
    // "DataEquipSkin" + kind: the id of the equipped item of that kind, -1 when none.
    int GetIdEquipSkin(TypeEquipment type) const;
    void SetIdEquipSkin(TypeEquipment type, int id);
    // "DataNumberWatchVideo" + kind + id: rewarded videos watched toward the item, 0 when absent.
    int GetNumberWatchVideoSkin(TypeEquipment type, int id) const;
    void SetNumberWatchVideoSkin(TypeEquipment type, int id, int number);

    // ---- wallet; only Profile calls these ----
    // "GOLD": the coin balance, 0 when absent.
    int GetGold() const;
    void SetGold(int balance);
    // "KEY": the key count, 0 when absent.
    int GetKey() const;
    void SetKey(int count);

    // ---- end-of-level rewards ----
    // "CurrentRewardEndGame": the index of the reward being earned, 0 when absent.
    int GetCurrentIndexRewardEndGame() const;
    void SetCurrentIndexRewardEndGame(int index);
    // "ProcessReceiveEndGame": wins counted toward it, 0 when absent.
    int GetProcessReceiveRewardEndGame() const;
    void SetProcessReceiveRewardEndGame(int wins);
    // The entries of the reward table; empty without one.
    const std::vector<RewardEndGame>& RewardEndGames() const;

    // ---- lucky wheel ----
    // "NumberWatchDailyVideo": video spins left today; when absent, the wheel table's NumberSpinDaily as
    // it is at the call (0 without a table).
    int GetNumberWatchDailyVideo() const;
    void SetNumberWatchDailyVideo(int number);
    // "FreeSpin": the first free spin is available while the stored value is above 0 (1 when absent).
    bool GetFreeSpin() const;
    void SetFreeSpin(bool available);
    // "NumberWatchVideoSpin": spins made so far, 0 when absent.
    int GetNumberWatchVideoSpin() const;
    void SetNumberWatchVideoSpin(int number);

    // ---- time stamps (texts as the reading code wrote them; empty when absent) ----
    // "TimeSpinFreeWheel": the last free spin.
    std::string GetTimeLoginSpinFreeWheel() const;
    void SetTimeLoginSpinFreeWheel(const std::string& time);
    // "TimeLoginSpinVideo": the last refill of the daily video spins.
    std::string GetTimeLoginSpinVideo() const;
    void SetTimeLoginSpinVideo(const std::string& time);
    // "TimeLoginOpenGift": the last opening of the lobby gift box.
    std::string GetTimeLoginOpenGift() const;
    void SetTimeLoginOpenGift(const std::string& time);

    // ---- switches and counters ----
    // "SoundSetting" / "MusicSetting": written as 1 or 0; on only when the stored value is 1 (1 when absent).
    bool GetSoundSetting() const;
    void SetSoundSetting(bool on);
    bool GetMusicSetting() const;
    void SetMusicSetting(bool on);
    // "NumberPlay", 0 when absent.
    int GetNumberPlay() const;
    void SetNumberPlay(int number);

    // ---- the other players of a level ----
    // "LastLevelRoles": the roles' values joined by "," ("1,4"). An empty list writes the empty text.
    void SetLastLevelRoles(const std::vector<Role>& roles);
    // The stored roles in order; none when the text is empty or absent, and none (logged) when a piece is
    // not the decimal value of a role.
    std::optional<std::vector<Role>> GetLastLevelRoles() const;
    // Each draw takes a random entry out of its bag, refilling the bag when empty: every entry comes out
    // once before any comes out again.
    // A display name from NameGenerator::Names.
    std::string GetName();
    // A skin id from 1 to 20 (skin 0 is the player's own default).
    int GetIdSkinOtherPlayer();
    // Empties the draw bag of skin ids, so that the next draw refills it.
    void ClearListIdSkin() { listIdSkin.clear(); }
    // A role value from 0 to 6.
    int GetRoleRandom();

    // The player's message for a damaged settings file that the engine set aside at start-up.
    static constexpr const char* kDamagedSaveMessage =
        "Your saved game was damaged and could not be read. A new one has begun; the old file is kept.";

    static void BindFields(engine::Fields<PlayerDataManager>& f);

protected:
    // Tells the player, once, that the saved game was damaged and a fresh one begun; the message box is
    // the one place the player reads (the file name is in the log).
    void Start() override;

private:
    std::shared_ptr<DataLevel> dataLevel;
    std::vector<int> listIdSkin;
    std::vector<std::string> listNamePlayer;
    std::vector<int> listIdRoles;
};
