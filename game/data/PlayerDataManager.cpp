/*
 * Keeps the game's lasting values in PlayerPrefs, under a fixed key or one built from an item's
 * kind and id. The plain accessors go straight to the settings and hold no state, so a read sees
 * the last write. The level record is the exception: it is parsed once, cached, and written back
 * as JSON only through SetDataLevel. Separately, three bags in memory deal out names, skins and
 * roles to the other players; they are not stored, so they start empty on each launch.
 */
#include "game/data/PlayerDataManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldTable.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Helper.h"
#include "game/data/NameGenerator.h"

using engine::PlayerPrefs;

namespace {

// Stored-settings keys of this store that no other code names.
constexpr const char* kNumberWatchDailyVideo = "NumberWatchDailyVideo";
// Changing the text of a key makes values already saved under it read as absent, so the default
// applies again: a renamed "FreeSpin" would give every player the free spin once more.
constexpr const char* kFreeSpin = "FreeSpin";
constexpr const char* kNumberWatchVideoSpin = "NumberWatchVideoSpin";
constexpr const char* kTimeSpinFreeWheel = "TimeSpinFreeWheel";
constexpr const char* kTimeLoginSpinVideo = "TimeLoginSpinVideo";
constexpr const char* kTimeLoginOpenGift = "TimeLoginOpenGift";
constexpr const char* kNumberPlay = "NumberPlay";
constexpr const char* kLastLevelRoles = "LastLevelRoles";

// Skins SKIN_0 to SKIN_20, and the roles CatMan to Trapper.
constexpr int kSkinCount = 21;
// Must equal the number of Role values. It bounds both the random draw and the check on stored
// roles, so a role added to the enum alone would not be drawn, and a saved list holding it would
// read as none.
constexpr int kRoleCount = 7;

// The kind's value name, as stored keys spell it; an undefined kind is the caller's fault.
std::string TypeName(TypeEquipment type) {
    if (const auto name = engine::EnumName(type)) return std::string(*name);
    throw std::invalid_argument("PlayerDataManager: " + std::to_string(static_cast<int>(type)) +
                                " is not a TypeEquipment value");
}

// Kind and id are joined without a separator, so kind names should not end in a digit, or two
// items could come to share a key.
std::string ItemKey(const char* prefix, TypeEquipment type, int id) {
    return prefix + TypeName(type) + std::to_string(id);
}

// The key of the item equipped of a kind: read every frame by the dressed characters, so each is made once.
const std::string& EquipKey(TypeEquipment type) {
    // The enum value serves as the index, so the kinds must be numbered from 0 without gaps;
    // otherwise a write could land outside the array.
    static const auto keys = [] {
        std::array<std::string, EnumNames(TypeEquipment{}).size()> made;
        for (const auto& [value, name] : EnumNames(TypeEquipment{}))
            made[static_cast<size_t>(value)] = Helper::DataEquipSkin + std::string(name);
        return made;
    }();
    const auto index = static_cast<size_t>(type);
    // A negative value becomes a huge size_t in the cast, so this one comparison catches both ends
    // of the range.
    if (index >= keys.size()) TypeName(type);  // throws, naming the value
    return keys[index];
}

// Takes a random entry out of the bag, refilling it first when empty.
template <class T, class Fill>
T Draw(std::vector<T>& bag, Fill fill) {
    // The fill must add at least one entry, since an empty bag has no valid index to draw.
    if (bag.empty()) fill(bag);
    // Relies on Range leaving out its upper bound, as an index equal to the size would be past the
    // end.
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bag.size())));
    // The entry is moved out before the erase, which shifts the later entries down over its slot.
    T entry = std::move(bag[index]);
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(index));
    return entry;
}

void SetSwitch(const char* key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
}

}  // namespace

void PlayerDataManager::Start() {
    if (PlayerPrefs::TakeDamagedCopy().empty()) return;
    // The test for an unset function comes first because calling an empty std::function throws.
    // tellPlayer has to be set before Start runs, or the message ends up only in the log.
    if (!tellPlayer || !tellPlayer(kDamagedSaveMessage))
        engine::Log::Error(std::string("PlayerDataManager: no message box to say: ") + kDamagedSaveMessage);
}

std::shared_ptr<DataLevel> PlayerDataManager::GetDataLevel() {
    if (dataLevel) return dataLevel;
    const std::string text = PlayerPrefs::GetString(Helper::DataLevel, "");
    auto record = std::make_shared<DataLevel>();
    if (!text.empty()) {
        if (const engine::JsonResult read = engine::FromJsonOverwrite(text, *record); !read) {
            engine::Log::Error(std::string("Stored \"") + Helper::DataLevel + "\" is not a level record (" +
                               read.error + "); a fresh record is used until the next level is won");
            // A new object is returned because the failed parse may have left the first one half
            // filled. The stored text stays as it was, and changes made to this object are lost
            // unless it is handed to SetDataLevel.
            return std::make_shared<DataLevel>();
        }
        // No level scene answers to an unknown kind; the record's numbers still say where the player is.
        if (!IsDefined(record->GetLevelType())) {
            engine::Log::Error(std::string("Stored \"") + Helper::DataLevel + "\" has levelType " +
                               ::ToString(record->GetLevelType()) +
                               ", which is not a level type; played as a normal level");
            // Corrects only the object in memory. The stored text keeps the unknown value until
            // SetDataLevel writes the record, so a relaunch before that logs it again.
            record->SetLevelType(LevelType::NormalLevel);
        }
    }
    // Callers share this one object: an edit is seen by later calls at once but reaches the
    // settings only through SetDataLevel.
    dataLevel = record;
    return dataLevel;
}

// The record must not be null, since it is dereferenced for its JSON and its level. Saving a lower
// level leaves the maximum alone: with 12 reached, a record at level 5 is stored as 5 while the
// maximum stays 12.
void PlayerDataManager::SetDataLevel(std::shared_ptr<DataLevel> record) {
    dataLevel = std::move(record);
    PlayerPrefs::SetString(Helper::DataLevel, engine::ToJson(*dataLevel));
    SetMaxLevelReached(dataLevel->GetLevel());
}

int PlayerDataManager::GetMaxLevelReached() const {
    return PlayerPrefs::GetInt(Helper::DataMaxLevelReached, 1);
}

void PlayerDataManager::SetMaxLevelReached(int currentLevel) {
    PlayerPrefs::SetInt(Helper::DataMaxLevelReached, std::max(GetMaxLevelReached(), currentLevel));
}

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) const {
    return PlayerPrefs::GetInt(ItemKey(Helper::DataTypeSkin, type, id), 0) != 0;
}

void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
    PlayerPrefs::SetInt(ItemKey(Helper::DataTypeSkin, type, id), 1);
    SetIdEquipSkin(type, id);
}

int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const {
    // Nothing equipped is -1 rather than 0 because 0 is a valid item id.
    return PlayerPrefs::GetInt(EquipKey(type), -1);
}

void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
    PlayerPrefs::SetInt(EquipKey(type), id);
}

int PlayerDataManager::GetNumberWatchVideoSkin(TypeEquipment type, int id) const {
    return PlayerPrefs::GetInt(ItemKey(Helper::DataNumberWatchVideo, type, id), 0);
}

void PlayerDataManager::SetNumberWatchVideoSkin(TypeEquipment type, int id, int number) {
    PlayerPrefs::SetInt(ItemKey(Helper::DataNumberWatchVideo, type, id), number);
}

int PlayerDataManager::GetGold() const {
    return PlayerPrefs::GetInt(Helper::GOLD, 0);
}

void PlayerDataManager::SetGold(int balance) {
    PlayerPrefs::SetInt(Helper::GOLD, balance);
}

int PlayerDataManager::GetKey() const {
    return PlayerPrefs::GetInt(Helper::KEY, 0);
}

void PlayerDataManager::SetKey(int count) {
    PlayerPrefs::SetInt(Helper::KEY, count);
}

int PlayerDataManager::GetCurrentIndexRewardEndGame() const {
    return PlayerPrefs::GetInt(Helper::CurrentRewardEndGame, 0);
}

void PlayerDataManager::SetCurrentIndexRewardEndGame(int index) {
    PlayerPrefs::SetInt(Helper::CurrentRewardEndGame, index);
}

int PlayerDataManager::GetProcessReceiveRewardEndGame() const {
    return PlayerPrefs::GetInt(Helper::ProcessReceiveEndGame, 0);
}

void PlayerDataManager::SetProcessReceiveRewardEndGame(int wins) {
    PlayerPrefs::SetInt(Helper::ProcessReceiveEndGame, wins);
}

const std::vector<RewardEndGame>& PlayerDataManager::RewardEndGames() const {
    // Static, so that the returned reference stays valid when there is no table. With a table the
    // reference points into the asset and is good only while the asset lives.
    static const std::vector<RewardEndGame> none;
    return dataRewardEndGame ? dataRewardEndGame->Datas : none;
}

int PlayerDataManager::GetNumberWatchDailyVideo() const {
    return PlayerPrefs::GetInt(kNumberWatchDailyVideo, dataLuckyWheel ? dataLuckyWheel->NumberSpinDaily : 0);
}

void PlayerDataManager::SetNumberWatchDailyVideo(int number) {
    PlayerPrefs::SetInt(kNumberWatchDailyVideo, number);
}

bool PlayerDataManager::GetFreeSpin() const {
    return PlayerPrefs::GetInt(kFreeSpin, 1) > 0;
}

void PlayerDataManager::SetFreeSpin(bool available) {
    SetSwitch(kFreeSpin, available);
}

int PlayerDataManager::GetNumberWatchVideoSpin() const {
    return PlayerPrefs::GetInt(kNumberWatchVideoSpin, 0);
}

void PlayerDataManager::SetNumberWatchVideoSpin(int number) {
    PlayerPrefs::SetInt(kNumberWatchVideoSpin, number);
}

std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const {
    return PlayerPrefs::GetString(kTimeSpinFreeWheel, "");
}

void PlayerDataManager::SetTimeLoginSpinFreeWheel(const std::string& time) {
    PlayerPrefs::SetString(kTimeSpinFreeWheel, time);
}

std::string PlayerDataManager::GetTimeLoginSpinVideo() const {
    return PlayerPrefs::GetString(kTimeLoginSpinVideo, "");
}

void PlayerDataManager::SetTimeLoginSpinVideo(const std::string& time) {
    PlayerPrefs::SetString(kTimeLoginSpinVideo, time);
}

std::string PlayerDataManager::GetTimeLoginOpenGift() const {
    return PlayerPrefs::GetString(kTimeLoginOpenGift, "");
}

void PlayerDataManager::SetTimeLoginOpenGift(const std::string& time) {
    PlayerPrefs::SetString(kTimeLoginOpenGift, time);
}

bool PlayerDataManager::GetSoundSetting() const {
    return PlayerPrefs::GetInt(Helper::SoundSetting, 1) == 1;
}

void PlayerDataManager::SetSoundSetting(bool on) {
    SetSwitch(Helper::SoundSetting, on);
}

bool PlayerDataManager::GetMusicSetting() const {
    return PlayerPrefs::GetInt(Helper::MusicSetting, 1) == 1;
}

void PlayerDataManager::SetMusicSetting(bool on) {
    SetSwitch(Helper::MusicSetting, on);
}

int PlayerDataManager::GetNumberPlay() const {
    return PlayerPrefs::GetInt(kNumberPlay, 0);
}

void PlayerDataManager::SetNumberPlay(int number) {
    PlayerPrefs::SetInt(kNumberPlay, number);
}

void PlayerDataManager::SetLastLevelRoles(const std::vector<Role>& roles) {
    std::string text;
    for (const Role role : roles) {
        // The comma goes before each role but the first; a trailing one would leave an empty
        // piece, which GetLastLevelRoles rejects.
        if (!text.empty()) text += ',';
        text += std::to_string(static_cast<int>(role));
    }
    PlayerPrefs::SetString(kLastLevelRoles, text);
}

std::optional<std::vector<Role>> PlayerDataManager::GetLastLevelRoles() const {
    const std::string text = PlayerPrefs::GetString(kLastLevelRoles, "");
    if (text.empty()) return std::nullopt;
    std::vector<Role> roles;
    std::size_t start = 0;
    while (true) {
        // Without a further comma find gives npos, which min turns into the end of the text. For
        // "1,4" the pieces run from 0 to 1 and from 2 to 3; the second end equals the size, so
        // Sword and Gunner are returned.
        const std::size_t end = std::min(text.find(',', start), text.size());
        int value = -1;
        const auto [last, error] = std::from_chars(text.data() + start, text.data() + end, value);
        // from_chars stops at the first character it cannot use, so the comparison of last rejects
        // "4x", and an empty piece, as in "1,", sets the error. One bad piece drops the whole
        // list, not just that role.
        if (error != std::errc{} || last != text.data() + end || value < 0 || value >= kRoleCount) {
            engine::Log::Error(std::string("Stored \"") + kLastLevelRoles + "\" is not a list of roles (\"" +
                               text + "\"); read as no roles");
            return std::nullopt;
        }
        roles.push_back(static_cast<Role>(value));
        if (end == text.size()) return roles;
        start = end + 1;
    }
}

std::string PlayerDataManager::GetName() {
    // The bag holds copies, so drawing leaves the table intact. A name that stands twice in the
    // table can come up twice in one round.
    return Draw(listNamePlayer, [](std::vector<std::string>& bag) {
        bag.assign(NameGenerator::Names.begin(), NameGenerator::Names.end());
    });
}

int PlayerDataManager::GetIdSkinOtherPlayer() {
    return Draw(listIdSkin, [](std::vector<int>& bag) {
        // Twenty ids fill the bag; the twenty-first draw refills it and can return the very id
        // drawn just before.
        for (int id = 1; id < kSkinCount; ++id)
            bag.push_back(id);
    });
}

int PlayerDataManager::GetRoleRandom() {
    return Draw(listIdRoles, [](std::vector<int>& bag) {
        for (int role = 0; role < kRoleCount; ++role)
            bag.push_back(role);
    });
}

void PlayerDataManager::BindFields(engine::Fields<PlayerDataManager>& f) {
    // The quoted names differ from the members in their first letter. Data is bound by the quoted
    // form, so renaming a member must leave its string alone.
    f.Field("DataTexture", &PlayerDataManager::dataTexture)
        .Field("DataRewardEndGame", &PlayerDataManager::dataRewardEndGame)
        .Field("DataLuckyWheel", &PlayerDataManager::dataLuckyWheel);
}
