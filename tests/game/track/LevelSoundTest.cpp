/*
 * Checks the sounds of a level: the fade by distance, and scripts that start or stop an emitter
 * when static flags change. A test sets the flags by hand, runs a frame or more and reads the
 * emitter's volume, time or playing state. For the sound switch 1 is on and -1 is off; a runffect
 * of 1 means running and a cobao of 1 means paused. Jump, lane and death sounds also keep an armed
 * state, so a frame with the flag cleared must pass before they answer again.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioTestSupport.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameFlags.h"
#include "game/track/LevelSound.h"
#include "game/track/TrackTestSupport.h"
#include "game/track/finish.h"
#include "game/track/volumesouce.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Vector3;

class LevelSoundTest : public game::testing::TrackTest {
protected:
    LevelSoundTest() {
        reference = world.CreateGameObject("Hazard");
        reference->transform()->SetPosition({0, 0, 100});
        emitter = reference->AddComponent<AudioSource>();
        emitter->clip = engine::Assets::Find<engine::AudioClip>("bar_roll");
        emitter->loop = true;
        // The fade is silent for a runner who is not running, so without this the expected volumes
        // above 0 would fail.
        Playermove::runffect = 1;
    }

    // One frame's fade with the runner at (0, y, z), starting from `volume`.
    float FadeWith(float z, float y = 0, float volume = 0.42f, bool restart = false) {
        PutRunner({0, y, z});
        // The default of 0.42 appears nowhere in the fade table, so finding it afterwards proves
        // that the fade left the volume alone.
        emitter->volume = volume;
        DistanceFade(*emitter, *reference->transform(), restart);
        return emitter->volume;
    }

    // A sound script on an object with its own emitter.
    template <class T>
    AudioSource* Script(const char* clip, T** script = nullptr) {
        GameObject* o = world.CreateGameObject(clip);
        auto* source = o->AddComponent<AudioSource>();
        source->clip = engine::Assets::Find<engine::AudioClip>(clip);
        // An emitter that started by itself would make isPlaying say nothing about the script
        // under test.
        source->playOnAwake = false;
        T* t = o->AddComponent<T>();
        if (script) *script = t;
        return source;
    }

    GameObject* reference = nullptr;
    AudioSource* emitter = nullptr;
};

TEST_F(LevelSoundTest, FadeTableAtEveryBoundary) {
    struct Case {
        float dz;  // runner's z minus the reference's
        float volume;
    };
    // Each row's lower end belongs to it, its upper end to the next; outside +-60 the sound is off.
    for (const Case c : {Case{-61, 0},
                         {-60, 0},
                         {-59.9f, 0.1f},
                         {-50, 0.3f},
                         {-40, 0.4f},
                         {-30, 0.5f},
                         {-20, 0.775f},
                         {-10, 1},
                         {0, 1},
                         {9.9f, 1},
                         {10, 0.775f},
                         {20, 0.5f},
                         {30, 0.4f},
                         {40, 0.3f},
                         {50, 0.1f},
                         {59.9f, 0.1f},
                         {60, 0},
                         {75, 0}}) {
        // The reference stands at z 100. A dz of -20 puts the runner at 80, in the row from -20 up
        // to -10, which gives 0.775; a dz of 20 puts it at 120 in the row from 20 up to 30, which
        // gives 0.5. Equal distances can therefore differ at a boundary.
        EXPECT_FLOAT_EQ(FadeWith(100 + c.dz), c.volume) << c.dz;
    }
    // Out of range the result is empty, not a row with volume 0. The far mark belongs to the
    // outermost rows, between 50 and 60 on either side.
    EXPECT_FALSE(FadeAt(60, 0));
    EXPECT_FALSE(FadeAt(-60.5f, 0));
    EXPECT_TRUE(FadeAt(-55, 0)->far);
    EXPECT_TRUE(FadeAt(55, 0)->far);
    EXPECT_FALSE(FadeAt(-45, 0)->far);
}

TEST_F(LevelSoundTest, FadeLeavesTheVolumeForARunnerOnAnotherFloorAndSilencesWhenNotRunning) {
    // A height difference above 5 leaves the volume as it was, while exactly 5 still counts as the
    // same floor and gets the full 1.
    EXPECT_FLOAT_EQ(FadeWith(100, 5.5f), 0.42f);
    EXPECT_FLOAT_EQ(FadeWith(100, -5.5f), 0.42f);
    EXPECT_FLOAT_EQ(FadeWith(100, 5), 1);
    EXPECT_FLOAT_EQ(FadeWith(30, 5.5f), 0);  // far away it is off on any floor
    GameFlags::cobao = 1;                    // paused
    EXPECT_FLOAT_EQ(FadeWith(100), 0);
    // Each condition is put back before the next is tried, so a volume of 0 has one cause at a
    // time.
    GameFlags::cobao = 0;
    EXPECT_FLOAT_EQ(FadeWith(100), 1);
    volumesouce::volumesound = -1;
    EXPECT_FLOAT_EQ(FadeWith(100), 0);
    volumesouce::volumesound = 1;
    Playermove::runffect = 0;
    EXPECT_FLOAT_EQ(FadeWith(100), 0);
}

TEST_F(LevelSoundTest, RestartingFadeHoldsTheSoundAtItsStartInTheFarRowsOnly) {
    emitter->Play();
    // Ten frames bring the playing time to about 0.17 s, so that a later value near 0 can only
    // come from a restart.
    Frames(10);
    auto fadeFrames = [&](float z, bool restart) {
        for (int i = 0; i < 20; ++i) {
            // Passing the current volume back in keeps the helper from resetting it to 0.42 on
            // each round.
            FadeWith(z, 0, emitter->volume, restart);
            Frames(1);
        }
    };
    fadeFrames(45, true);  // 55 before: started again every frame
    // Each round restarts the sound and then plays one frame, about 0.017 s, so the time stays
    // below 0.02. Without a restart, the twenty frames would reach about 0.33 s.
    EXPECT_LT(emitter->time(), 0.02f);
    EXPECT_FLOAT_EQ(emitter->volume, 0.1f);
    fadeFrames(55, true);  // 45 before: it plays on
    EXPECT_GT(emitter->time(), 0.25f);
    EXPECT_FLOAT_EQ(emitter->volume, 0.3f);
    fadeFrames(155, true);  // 55 past: held again
    EXPECT_LT(emitter->time(), 0.02f);
    fadeFrames(155, false);  // the plain fade never starts a sound again
    EXPECT_GT(emitter->time(), 0.25f);
    EXPECT_FLOAT_EQ(emitter->volume, 0.1f);
}

TEST_F(LevelSoundTest, JumpAndLaneSoundsAnswerEachRequestOnceAndOnlyWithTheSoundOn) {
    jumpsound* jump = nullptr;
    jumpsound* lane = nullptr;
    jumpsound* idle = nullptr;
    AudioSource* jumpSound = Script<jumpsound>("jump_whoosh", &jump);
    AudioSource* laneSound = Script<jumpsound>("lane_swish", &lane);
    AudioSource* idleSound = Script<jumpsound>("jump_whoosh", &idle);
    // The flag picks the request a script listens to: 2 answers dangsang, while 3 answers neither
    // request in this test. The first script keeps its default and answers dangnhay.
    lane->flag = 2;
    idle->flag = 3;
    Frames(1);

    Playermove::dangnhay = 1;
    Frames(1);
    EXPECT_TRUE(jumpSound->isPlaying());
    EXPECT_FALSE(laneSound->isPlaying());
    EXPECT_FALSE(idleSound->isPlaying());
    EXPECT_EQ(Playermove::dangnhay, 0);  // the request is consumed
    Frames(1);                           // and seen cleared: armed again

    // Stopped by hand, so that a sound heard later must be a new start.
    jumpSound->Stop();
    volumesouce::volumesound = -1;
    Playermove::dangsang = 1;
    Playermove::dangnhay = 1;
    Frames(2);
    EXPECT_FALSE(jumpSound->isPlaying());
    EXPECT_FALSE(laneSound->isPlaying());
    EXPECT_EQ(Playermove::dangsang, 1);  // kept for the runner to clear
    EXPECT_EQ(Playermove::dangnhay, 1);
    volumesouce::volumesound = 1;
    // Both requests were left standing while the switch was off, so one frame with it on answers
    // both.
    Frames(1);
    EXPECT_TRUE(laneSound->isPlaying());
    EXPECT_TRUE(jumpSound->isPlaying());
    EXPECT_EQ(Playermove::dangsang, 0);
}

TEST_F(LevelSoundTest, DeathSoundPlaysOncePerDeathAndWaitsForTheSwitch) {
    AudioSource* death = Script<playsound>("death_hit");
    Frames(1);
    EXPECT_FALSE(death->isPlaying());
    Playermove::gameflag = 0;
    Frames(1);
    EXPECT_TRUE(death->isPlaying());
    death->Stop();
    Frames(3);
    EXPECT_FALSE(death->isPlaying());  // once per death
    Playermove::gameflag = 1;          // revived: armed again
    // The script needs a frame with gameflag at 1 to arm again; going straight back to 0 would
    // look like the same death.
    Frames(1);
    volumesouce::volumesound = -1;
    Playermove::gameflag = 0;
    Frames(3);
    EXPECT_FALSE(death->isPlaying());
    volumesouce::volumesound = 1;  // turned on while still dead: it plays now
    Frames(1);
    EXPECT_TRUE(death->isPlaying());
}

TEST_F(LevelSoundTest, RunSoundPlaysWhileRunningAndStopsAtTheFinishInAPauseAndWithTheSwitchOff) {
    AudioSource* run = Script<playeraudio>("run_steps");
    run->loop = true;
    Playermove::runffect = 0;
    Frames(2);
    EXPECT_FALSE(run->isPlaying());
    Playermove::runffect = 1;
    Frames(10);
    EXPECT_TRUE(run->isPlaying());
    // Ten frames are about 0.17 s of play; a sound started anew on each frame would stay near
    // 0.017.
    EXPECT_GT(run->time(), 0.1f);  // started once, not again every frame
    Playermove::runffect = 0;
    Frames(1);
    EXPECT_FALSE(run->isPlaying());

    // Still running by its flag, but past the finish, paused or with the sound switched off.
    Playermove::runffect = 1;
    // Each flag alone must stop the sound. The sound switch trips at -1 and the other two at 1,
    // and the old value is restored before the next flag, after which the sound comes back without
    // a change of runffect.
    for (int* flag : {&finish::finishflag, &GameFlags::cobao, &volumesouce::volumesound}) {
        const int was = *flag;
        *flag = flag == &volumesouce::volumesound ? -1 : 1;
        Frames(1);
        EXPECT_FALSE(run->isPlaying());
        *flag = was;
        Frames(1);
        EXPECT_TRUE(run->isPlaying());
    }
}

TEST_F(LevelSoundTest, SoundButtonFlipsTheSwitchAndTwoPressesRestoreIt) {
    GameObject* soundObject = world.CreateGameObject("Sound");
    // Kept inactive while its fields are filled in, so the manager does not wake up before its
    // data and channel are set.
    soundObject->SetActive(false);
    auto* data = soundObject->AddComponent<SoundData>();
    data->AudioClickBtn = engine::testing::SineClip("Click", 0.5f);
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->soundData = data;
    sound->fxSound = soundObject->AddComponent<AudioSource>();  // the one channel a button uses
    sound->fxSound->playOnAwake = false;
    soundObject->SetActive(true);
    auto* button = world.CreateGameObject("SoundButton")->AddComponent<turnonoffsound>();
    engine::Operations::Invoke(*button, "turnon");
    EXPECT_EQ(volumesouce::volumesound, -1);
    // The click is heard even though this press has just turned the switch to -1.
    EXPECT_TRUE(sound->fxSound->isPlaying());  // the button sound
    sound->fxSound->Stop();
    button->turnon();
    EXPECT_EQ(volumesouce::volumesound, 1);
    EXPECT_TRUE(sound->fxSound->isPlaying());
}

}  // namespace
