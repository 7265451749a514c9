/*
 * Drives the sound manager on a hand-built scene, frame by frame, and checks what its music,
 * effect and footstep channels do. A base fixture sets up the data store the settings are read
 * from. One derived fixture assembles a manager from generated sine clips, while the other loads
 * the game's own content and lets Instance() produce the manager. Tests send a request, step
 * frames by a fixed amount, then read clip, volume, mute and loop off the channels or search the
 * log. Stored preferences have to be written before the manager's first frame, since that is when
 * it picks them up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundManager.h"
#include "game/core/LevelResult.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "support/GameFixture.h"

namespace {

using engine::AudioSource;
using engine::PlayerPrefs;
using engine::testing::SineClip;
using GameSound = SoundManager::GameSound;
using Other = SoundManager::Other;

// A step that adds up exactly, so "after 1 s" is exactly the fade's end.
constexpr double kStep = 0.125;
// Frame counts at kStep: 4 × 0.125 s is 0.5 s and 8 × 0.125 s is 1 s, so changing the step means
// changing these too.
constexpr int kHalfSecond = 4;
constexpr int kSecond = 8;

// Kinds of sound the manager knows nothing about.
enum class WeaponKind { Sword = 0 };
// Supplies the text for the value, which is how the error can read "Sword is not supported". The
// enum below has no such table, so its value 7 is reported as the number instead.
constexpr auto EnumNames(WeaponKind) {
    return std::array{std::pair{WeaponKind::Sword, "Sword"}};
}
enum UnnamedKind { kSeven = 7 };

// The sound manager's surroundings in the main scene: the audio types and the game manager's data store.
class SoundTest : public game::testing::GameTest {
protected:
    explicit SoundTest(std::string contentRoot = {}) : GameTest(std::move(contentRoot)) {
        engine::RegisterEngineComponents();
        RegisterAudioTypes();
        // The settings are read through the game manager's data store; the game itself is not needed.
        engine::GameObject* game = world.CreateGameObject("GameManager");
        // Kept inactive while it is put together, so the data store pointer is set before
        // activation. The manager is disabled as well before the object goes active.
        game->SetActive(false);
        auto* manager = game->AddComponent<GameManager>();
        manager->playerDataManager = game->AddComponent<PlayerDataManager>();
        manager->SetEnabled(false);
        game->SetActive(true);
        engine::Log::SetEnabled(true);  // the game manager switches the log off when it is created
    }
};

class SoundManagerTest : public SoundTest {
protected:
    // The manager as the main scene holds it, with clips made here; its first frame reads the stored
    // settings.
    SoundManager& Make() {
        // Builds the manager in an inactive object, fills the fields, activates it and runs one
        // frame. Preferences a test wants applied must be stored before this call. A test that
        // calls it again destroys the earlier manager first and runs a frame.
        engine::GameObject* root = world.CreateGameObject("SoundManager");
        root->SetActive(false);  // wakes once its fields are set, as a loaded scene does
        auto* data = root->AddComponent<SoundData>();
        data->AudioClickBtn = effect;
        data->AudioReward = effect;
        data->AudioWin = win;
        data->AudioLose = lose;
        data->AudioLobby = lobby;
        data->AudioBgs = tracks;
        data->ListAudioCollects = {coin, speed};
        auto* manager = root->AddComponent<SoundManager>();
        manager->soundData = data;
        manager->bgMusic = Channel(*root, "BgMusic");
        manager->fxSound = Channel(*root, "FxSound");
        manager->fxSoundFootStep = Channel(*root, "FxSoundFootStep");
        manager->fxSoundFootStep->clip = footstep;
        manager->fxSoundFootStep->loop = true;
        // Same pairing the content test expects of the game's template: the first holds the win
        // clip, the second the lose clip.
        manager->ngoaile = win;
        manager->ngoaile2 = lose;
        root->SetActive(true);
        Frames(1, kStep);
        return *manager;
    }

    // Makes a channel as a child object of the manager. It does not play on waking, so any sound a
    // test hears comes from a request.
    AudioSource* Channel(engine::GameObject& root, const char* name) {
        engine::GameObject* o = world.CreateGameObject(name);
        o->transform()->SetParent(root.transform());
        auto* source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        return source;
    }

    // The volume expected at fraction t of a fade. OutQuad is 1 - (1 - t)², so halfway through, a
    // fade-in stands at 0.75 and a fade-out at 1 - 0.75 = 0.25.
    static float Eased(float t) { return engine::Easing::Evaluate(engine::Ease::OutQuad, t); }

    std::shared_ptr<const engine::AudioClip> effect = SineClip("Effect", 1);
    std::shared_ptr<const engine::AudioClip> win = SineClip("Win", 3);
    std::shared_ptr<const engine::AudioClip> lose = SineClip("Lose", 3);
    std::shared_ptr<const engine::AudioClip> lobby = SineClip("Lobby", 2);
    // A fourth track, which the in-game draw must never reach.
    std::vector<std::shared_ptr<const engine::AudioClip>> tracks = {
        SineClip("Game1", 2), SineClip("Game2", 2), SineClip("Game3", 2), SineClip("Game4", 2)};
    // Pick-ups of different lengths, so the one that sounds can be told by when it ends.
    std::shared_ptr<const engine::AudioClip> coin = SineClip("Coin", 0.2f);
    std::shared_ptr<const engine::AudioClip> speed = SineClip("Speed", 1);
    // Longer than the 0.25 s the footstep test lets it run, so the play position read there has
    // not wrapped round.
    std::shared_ptr<const engine::AudioClip> footstep = SineClip("Footstep", 0.5f);
};

TEST_F(SoundManagerTest, FirstActivationAppliesTheStoredSettings) {
    struct Case {
        const char* label;
        int sound, music;  // stored values; -1: absent
        bool fxOn, musicOn;
    };
    const Case cases[] = {
        {"nothing stored: both on", -1, -1, true, true},
        {"both off", 0, 0, false, false},
        {"only 1 reads as on", 2, 1, false, true},
    };
    // The third case stores 2 for sound and 1 for music: effects come out muted at volume 0 while
    // music plays at 1, which shows that the two settings are read separately and that a nonzero
    // value is not enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the previous case stored; a -1 case writes nothing and relies on the key
        // being absent.
        PlayerPrefs::DeleteAll();
        if (c.sound >= 0) PlayerPrefs::SetInt("SoundSetting", c.sound);
        if (c.music >= 0) PlayerPrefs::SetInt("MusicSetting", c.music);
        SoundManager& m = Make();
        for (AudioSource* fx : {m.fxSound.get(), m.fxSoundFootStep.get()}) {
            EXPECT_EQ(fx->mute, !c.fxOn);
            EXPECT_EQ(fx->volume, c.fxOn ? 1 : 0);
        }
        EXPECT_EQ(m.bgMusic->mute, !c.musicOn);
        EXPECT_EQ(m.bgMusic->volume, c.musicOn ? 1 : 0);
        EXPECT_EQ(m.bgVol, c.musicOn ? 1 : 0);
        EXPECT_FALSE(m.isPlayFootStep);
        // The frame after Destroy lets the old manager go before the next pass builds another.
        engine::Destroy(m.gameObject());
        Frames(1, kStep);
    }
}

TEST_F(SoundManagerTest, MusicFadesInOverASecondToTheMusicSetting) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off: muted, and the fade aims at 0");
        PlayerPrefs::SetInt("MusicSetting", musicOn ? 1 : 0);
        SoundManager& m = Make();
        m.PlayFxSound(GameSound::Lobby);
        AudioSource& music = *m.bgMusic;
        EXPECT_EQ(music.clip, lobby);
        EXPECT_TRUE(music.loop);
        // The request itself drops the volume to 0, although the stored setting had put it at 1
        // when music is on.
        EXPECT_EQ(music.volume, 0);
        EXPECT_TRUE(music.isPlaying());
        EXPECT_EQ(music.mute, !musicOn);
        Frames(kHalfSecond, kStep);
        EXPECT_FLOAT_EQ(music.volume, musicOn ? Eased(0.5f) : 0);
        Frames(kHalfSecond, kStep);
        EXPECT_EQ(music.volume, musicOn ? 1 : 0);
        // Together with the two half seconds above this makes 16 frames, or 2 s, the full length
        // of the lobby clip. Still playing at that point means it has looped.
        Frames(kSecond, kStep);
        EXPECT_TRUE(music.isPlaying());
        engine::Destroy(m.gameObject());
        Frames(1, kStep);
    }
}

TEST_F(SoundManagerTest, StoppingMusicFadesItOutAndStopsItAfterASecond) {
    for (GameSound kind : {GameSound::BGM, GameSound::Lobby}) {
        SoundManager& m = Make();
        m.PlayFxSound(kind);
        // Lets the fade-in finish, so the fade-out starts from volume 1 and the halfway value is
        // 0.25.
        Frames(kSecond, kStep);
        m.StopSound(kind);
        Frames(kHalfSecond, kStep);
        EXPECT_FLOAT_EQ(m.bgMusic->volume, 1 - Eased(0.5f));
        EXPECT_TRUE(m.bgMusic->isPlaying());
        Frames(kHalfSecond, kStep);
        EXPECT_EQ(m.bgMusic->volume, 0);
        EXPECT_FALSE(m.bgMusic->isPlaying());
        engine::Destroy(m.gameObject());
        Frames(1, kStep);
    }
}

TEST_F(SoundManagerTest, MusicRequestDuringAFadeOutCancelsItAndTheNewTrackPlaysOn) {
    SoundManager& m = Make();
    m.PlayFxSound(GameSound::Lobby);
    Frames(kSecond, kStep);
    m.StopSound(GameSound::Lobby);
    // Stops halfway, leaving 0.5 s of the fade-out. The 1.5 s run after the new request covers
    // both the moment the old fade would have stopped the channel and the whole second of the new
    // fade-in.
    Frames(kHalfSecond, kStep);
    m.PlayFxSound(GameSound::BGM);
    Frames(3 * kHalfSecond, kStep);  // well past the end the fade-out had
    AudioSource& music = *m.bgMusic;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NE(music.clip, lobby);
    EXPECT_EQ(music.volume, 1);
}

TEST_F(SoundManagerTest, InGameEntryVolumeHoldsThroughTheFade) {
    SoundManager& m = Make();
    m.PlayFxSound(GameSound::BGM);
    // Has to follow the music request, which sets the volume to 0 for its fade. This call raises
    // it to 1 at once, and a fade from 1 to 1 changes nothing.
    m.Chinhamluong();
    EXPECT_EQ(m.bgMusic->volume, 1);
    Frames(kHalfSecond, kStep);
    EXPECT_EQ(m.bgMusic->volume, 1);  // the fade starts from the volume it finds
}

TEST_F(SoundManagerTest, InGameMusicIsOneOfTheFirstThreeTracksDrawnAnewEachTime) {
    SoundManager& m = Make();
    std::multiset<size_t> drawn;
    // With an even draw among three tracks, the chance that 30 requests miss one of them is about
    // 3 × (2/3)^30, or 2 in 100,000. Index 3 is the extra track that must stay undrawn.
    for (int i = 0; i < 30; ++i) {
        m.PlayFxSound(GameSound::BGM);
        const auto it = std::find(tracks.begin(), tracks.end(), m.bgMusic->clip);
        // Ends the test on an unknown clip, whose position would otherwise be recorded as 4, a
        // track that does not exist.
        ASSERT_NE(it, tracks.end());
        drawn.insert(static_cast<size_t>(it - tracks.begin()));
    }
    EXPECT_EQ(drawn.count(3), 0u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_GT(drawn.count(i), 0u) << "track " << i;
}

TEST_F(SoundManagerTest, EachMusicKindPlaysItsClipAndOnlyTheEndingsPlayOnce) {
    struct Case {
        const char* label;
        SoundKind kind;
        std::shared_ptr<const engine::AudioClip> clip;
        bool loop;
    };
    const Case cases[] = {
        {"lobby", GameSound::Lobby, lobby, true},
        {"bonus", GameSound::BGM_BONUS, tracks[0], true},
        {"second bonus", GameSound::BGM_BONUS_2, tracks[0], true},
        {"won level", LevelResult::Win, win, false},
        {"lost level", LevelResult::Lose, lose, false},
    };
    // One manager serves the whole table, so a win right after the looping bonus music shows that
    // the request resets the loop flag instead of inheriting it. The bonus kinds take the first
    // track without a draw.
    SoundManager& m = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m.PlayFxSound(c.kind);
        EXPECT_EQ(m.bgMusic->clip, c.clip);
        EXPECT_EQ(m.bgMusic->loop, c.loop);
        EXPECT_TRUE(m.bgMusic->isPlaying());
    }
}

TEST_F(SoundManagerTest, PickUpsPlayTheirClipByValueMinusOne) {
    struct Case {
        const char* label;
        SoundKind kind;
        bool playing;      // right after the request
        bool playingLate;  // half a second later: the coin clip has ended, the speed clip has not
    };
    // PICK_COIN maps to index 0 and COLLECT_SPEED to index 1. After 0.5 s the 0.2 s coin clip is
    // over and the 1 s speed clip is still sounding, which tells the two apart.
    const Case cases[] = {
        {"coin: the first clip", TypeSoundIngame::PICK_COIN, true, false},
        {"speed: the second clip", TypeSoundIngame::COLLECT_SPEED, true, true},
        {"none: no sound", TypeSoundIngame::NONE, false, false},
        {"fire extinguished: no sound", Other::FireExtinguished, false, false},
    };
    SoundManager& m = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m.PlayFxSound(c.kind);
        EXPECT_EQ(m.fxSound->isPlaying(), c.playing);
        Frames(kHalfSecond, kStep);
        EXPECT_EQ(m.fxSound->isPlaying(), c.playingLate);
        // The speed clip is still running here and would make the silent case after it look as if
        // it played.
        m.fxSound->Stop();
    }
    // Kinds that are silent by design must not be reported as gaps in the catalogue.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SoundManagerTest, FootStepStartsOnceUntilStopped) {
    SoundManager& m = Make();
    // The play position shows whether a second request restarted the loop: after two frames it
    // must read 0.25 s, not 0. The event count shows the same from another side, since it grows
    // when the steps really start and not on a repeated request.
    AudioSource& steps = *m.fxSoundFootStep;
    // The analytics layer leaves a line for every event it is asked to send.
    auto joystickEvents = [&] {
        return std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
            return line.text.find("first_use_joystik") != std::string::npos;
        });
    };
    m.PlayFxSound(GameSound::Footstep);
    Frames(2, kStep);
    m.PlayFootStep();  // already playing: the loop is not restarted
    EXPECT_TRUE(m.isPlayFootStep);
    EXPECT_FLOAT_EQ(steps.time(), 0.25f);
    EXPECT_EQ(joystickEvents(), 1);
    m.StopSound(GameSound::Footstep);
    EXPECT_FALSE(steps.isPlaying());
    EXPECT_FALSE(m.isPlayFootStep);
    m.PlayFootStep();
    EXPECT_TRUE(steps.isPlaying());
    EXPECT_EQ(steps.time(), 0);
    EXPECT_EQ(joystickEvents(), 2);
}

TEST_F(SoundManagerTest, StoppingAnEffectKindStopsTheEffectChannelAndLeavesTheMusic) {
    // Stopping goes by the type of the kind more than its value: NotDecided and NONE have no sound
    // of their own to play, yet stopping them still silences the effect channel.
    const std::pair<const char*, SoundKind> cases[] = {
        {"spin", GameSound::Spin},
        {"a level result", LevelResult::NotDecided},
        {"a pick-up", TypeSoundIngame::NONE},
        {"the mine", Other::MineExplode},
    };
    SoundManager& m = Make();
    m.PlayFxSound(GameSound::Lobby);
    for (const auto& [label, kind] : cases) {
        SCOPED_TRACE(label);
        // Effects are started again in each pass, so a stop from the previous case cannot satisfy
        // the check.
        m.PlaySoundButton();
        m.PlaySoundReward();
        m.StopSound(kind);
        EXPECT_FALSE(m.fxSound->isPlaying());
        EXPECT_TRUE(m.bgMusic->isPlaying());
    }
}

// Two families of error are told apart. A type the manager knows, with a value it cannot handle,
// gives std::out_of_range. A type it does not know, or an empty kind, gives std::invalid_argument
// with the value's text in front of " is not supported"; for an empty kind that text is empty, so
// the message starts with the space.
TEST_F(SoundManagerTest, KindsWithoutASoundAreErrors) {
    enum class Call { Play, Stop };
    struct Case {
        const char* label;
        Call call;
        SoundKind kind;
        const char* notSupported;  // nullptr: an out-of-range error
    };
    const Case cases[] = {
        {"undecided result", Call::Play, LevelResult::NotDecided, nullptr},
        {"game sound out of its values", Call::Play, static_cast<GameSound>(9), nullptr},
        {"other out of its values", Call::Play, static_cast<Other>(3), nullptr},
        {"pick-up out of its values", Call::Play, static_cast<TypeSoundIngame>(3), nullptr},
        {"play another type", Call::Play, WeaponKind::Sword, "Sword is not supported"},
        {"play a value its type does not name", Call::Play, kSeven, "7 is not supported"},
        {"play no kind", Call::Play, SoundKind(), " is not supported"},
        {"stop the bonus music", Call::Stop, GameSound::BGM_BONUS, nullptr},
        {"stop the second bonus music", Call::Stop, GameSound::BGM_BONUS_2, nullptr},
        {"stop an explosion", Call::Stop, Other::ObjectExploded, nullptr},
        {"stop a fire", Call::Stop, Other::FireExtinguished, nullptr},
        {"stop another type", Call::Stop, WeaponKind::Sword, "Sword is not supported"},
        {"stop no kind", Call::Stop, SoundKind(), " is not supported"},
    };
    SoundManager& m = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto run = [&] { c.call == Call::Play ? m.PlayFxSound(c.kind) : m.StopSound(c.kind); };
        if (!c.notSupported) {
            EXPECT_THROW(run(), std::out_of_range);
            continue;
        }
        try {
            run();
            // Reached when the call returns normally. An out_of_range error is not caught below
            // either, because it is a sibling of invalid_argument and not derived from it, so it
            // leaves the test body and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.notSupported);
        }
    }
}

TEST_F(SoundManagerTest, GapsInTheCatalogueAreLoggedAndLeaveTheChannelsAsTheyAre) {
    SoundManager& m = Make();
    SoundData& data = *m.soundData;
    // The draw still covers indices 0 to 2, so with two tracks left it sooner or later picks the
    // missing index 2.
    data.AudioBgs.resize(2);
    data.ListAudioCollects.clear();
    // Starts music first, so that the channel has something to keep playing if the very first draw
    // hits the gap.
    m.PlayFxSound(GameSound::Lobby);
    // Repeats until the missing track is drawn. With an even draw, 30 tries all miss it about 5
    // times in a million.
    for (int i = 0; i < 30 && !log.Contains("AudioBgs has no track 2"); ++i) {
        m.PlayFxSound(GameSound::BGM);
        EXPECT_TRUE(m.bgMusic->isPlaying());
    }
    EXPECT_TRUE(log.Contains("AudioBgs has no track 2"));
    m.PlayFxSound(TypeSoundIngame::PICK_COIN);
    EXPECT_TRUE(log.Contains("ListAudioCollects has no clip for PICK_COIN"));
    EXPECT_FALSE(m.fxSound->isPlaying());
}

TEST_F(SoundManagerTest, AManagerWithoutItsPiecesSaysSoOnceAndStaysSilent) {
    auto problems = [&] {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [](const auto& line) { return line.level >= engine::LogLevel::Warning; });
    };
    // Added to an active object, so it wakes before any field could be set and its complaints are
    // in the log straight away. The calls that follow must run without channels or data and add no
    // further warning, while bgVol still follows the music setting.
    auto* bare = world.CreateGameObject("Bare")->AddComponent<SoundManager>();
    EXPECT_TRUE(log.Contains("no soundData"));
    EXPECT_TRUE(log.Contains("a missing channel stays silent"));
    const auto atCreation = problems();
    Frames(1, kStep);
    bare->PlayFxSound(GameSound::Lobby);
    bare->PlayFxSound(TypeSoundIngame::PICK_COIN);
    bare->PlayFootStep();
    bare->StopSound(GameSound::BGM);
    bare->SettingMusic(false);
    bare->SettingFxSound(false);
    EXPECT_EQ(bare->bgVol, 0);
    EXPECT_EQ(problems(), atCreation);
}

TEST_F(SoundManagerTest, VibrationIsOnUnlessStoredOtherThanOne) {
    const std::pair<int, bool> cases[] = {{-1, true}, {1, true}, {0, false}, {2, false}};
    // The same manager answers for the whole table, so the preference is read at the time of the
    // call and not remembered from the first frame.
    SoundManager& m = Make();
    for (const auto& [stored, on] : cases) {
        SCOPED_TRACE(stored);
        PlayerPrefs::DeleteKey("OnVibration");
        if (stored >= 0) PlayerPrefs::SetInt("OnVibration", stored);
        EXPECT_EQ(m.IsOnVibration(), on);
    }
}

const std::string kContent = RUNNER_SOURCE_DIR "/content";
// Built from kContent, so it must stay below it: globals in one source file are initialised in the
// order they are written.
const std::string kRecipes = kContent + "/audio/game.json";

// The game's own recipes and template.
class SoundContentTest : public SoundTest {
protected:
    SoundContentTest() : SoundTest(kContent) {}
};

TEST_F(SoundContentTest, EveryRecipeMakesAClipAndTheTemplateWiresThemAll) {
    // The expected number is counted from the file itself, so adding a recipe needs no change
    // here, while one that fails to load shows up as a difference.
    const size_t recipes = nlohmann::json::parse(std::ifstream(kRecipes)).at("sounds").size();
    EXPECT_EQ(engine::AudioLibrary::LoadRecipes(kRecipes), static_cast<int>(recipes));

    // The test adds no manager of its own, so this read has to produce one, and it must land in
    // the persistent scene.
    SoundManager* m = SoundManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->scene(), engine::kPersistentScene);
    const SoundData& data = *m->soundData;
    for (const auto& clip : {data.AudioClickBtn, data.AudioRevive, data.AudioReward, data.AudioSpinWheel,
                             data.AudioStartCrewmate, data.AudioStartGrivlet, data.AudioWin, data.AudioLose,
                             data.AudioLobby, data.AudioOverTime, data.AudioMineExplode, data.ObjectExploded})
        EXPECT_NE(clip, nullptr);
    // The in-game draw uses indices 0 to 2 and the pick-ups use indices 0 and 1, so shorter lists
    // would leave gaps that are logged during play.
    EXPECT_GE(data.AudioBgs.size(), 3u);
    EXPECT_GE(data.ListAudioCollects.size(), 2u);
    EXPECT_EQ(m->ngoaile, data.AudioWin);
    EXPECT_EQ(m->ngoaile2, data.AudioLose);
    ASSERT_NE(m->fxSoundFootStep->clip, nullptr);
    EXPECT_TRUE(m->fxSoundFootStep->loop);

    // The first frame applies the stored settings; it runs before the requests so that it cannot
    // overwrite the volume of a fade already under way.
    Frames(1);
    m->PlayFxSound(SoundManager::GameSound::Lobby);
    m->PlayFxSound(TypeSoundIngame::PICK_COIN);
    m->PlayFootStep();
    EXPECT_TRUE(m->fxSound->isPlaying());
    Frames(30);
    EXPECT_TRUE(m->bgMusic->isPlaying());
    EXPECT_GT(m->bgMusic->volume, 0.5f);
    EXPECT_TRUE(m->fxSoundFootStep->isPlaying());
    // A warning logged at any point up to here fails the test and is quoted in the failure.
    for (const auto& line : log.lines)
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
