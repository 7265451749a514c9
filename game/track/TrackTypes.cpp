/*
 * Registers the track's component classes with the engine, each under a string equal to its class
 * name, and one state machine behaviour through a registry call of its own. It only registers
 * types: it creates no objects and keeps no state here. The pairs are grouped by the part of the
 * track they serve, and no call uses the result of another.
 */
#include "game/track/TrackTypes.h"

#include "engine/animation/StateMachineBehaviourType.h"
#include "engine/data/ComponentRegistration.h"
#include "game/track/AutoDestructorFX.h"
#include "game/track/Collectibles.h"
#include "game/track/FireBoxes.h"
#include "game/track/HazardContact.h"
#include "game/track/LevelSound.h"
#include "game/track/MovingHazards.h"
#include "game/track/ObjectLife.h"
#include "game/track/PrefabStorage.h"
#include "game/track/Scenery.h"
#include "game/track/SceneryMotion.h"
#include "game/track/SimplePool.h"
#include "game/track/Starplayer.h"
#include "game/track/SwingingHazards.h"
#include "game/track/TrackSegments.h"
#include "game/track/finish.h"
#include "game/track/touch.h"
#include "game/track/volumesouce.h"

// A new track component needs its header included above and a line here. The compiler does not
// compare the string with the class, so a line copied with the old string still builds but
// registers the class under the wrong name.
void RegisterTrackTypes() {
    using engine::ComponentType;
    // Track segments and finish.
    ComponentType::Register<WAY>("WAY");
    ComponentType::Register<Testway>("Testway");
    ComponentType::Register<WAYLEVELCHOICE>("WAYLEVELCHOICE");
    ComponentType::Register<deleteway>("deleteway");
    // This class only raises a flag when the runner enters, whereas Goal below loads a scene.
    ComponentType::Register<finish>("finish");
    ComponentType::Register<Goal>("Goal");
    ComponentType::Register<LevelSelector>("LevelSelector");
    // This marker and the next have no methods of their own, but they are component classes like
    // the others and are registered the same way.
    ComponentType::Register<wayadd>("wayadd");
    ComponentType::Register<waylevel>("waylevel");
    // Collectibles and score.
    ComponentType::Register<Coinplayer>("Coinplayer");
    ComponentType::Register<quaycoin>("quaycoin");
    ComponentType::Register<resetcoin>("resetcoin");
    ComponentType::Register<Starplayer>("Starplayer");
    ComponentType::Register<ScorePlayer>("ScorePlayer");
    ComponentType::Register<Starcoreplayer>("Starcoreplayer");
    ComponentType::Register<FollowRunner>("FollowRunner");
    // Swinging and moving hazards.
    ComponentType::Register<hammermain>("hammermain");
    ComponentType::Register<hammersc>("hammersc");
    // The hammer's place, spin and sound are three separate classes that do not refer to each
    // other, so each needs its own line.
    ComponentType::Register<soundhammer>("soundhammer");
    ComponentType::Register<conlac>("conlac");
    // Works apart from conlac: each makes its own random draw in Start, so the facing and the
    // swing state combine freely.
    ComponentType::Register<resetconlac>("resetconlac");
    ComponentType::Register<xoayquanhno>("xoayquanhno");
    ComponentType::Register<wallupdown>("wallupdown");
    ComponentType::Register<resetwall1>("resetwall1");
    ComponentType::Register<resetwall2>("resetwall2");
    ComponentType::Register<playwall>("playwall");
    ComponentType::Register<barmove>("barmove");
    ComponentType::Register<resetbarmove>("resetbarmove");
    ComponentType::Register<bar>("bar");
    ComponentType::Register<bar1>("bar1");
    ComponentType::Register<chocrachocvao>("chocrachocvao");
    ComponentType::Register<startgai>("startgai");
    ComponentType::Register<arrow>("arrow");
    // Fire boxes.
    ComponentType::Register<startboxfire>("startboxfire");
    ComponentType::Register<boxfire>("boxfire");
    ComponentType::Register<resetmainboxfire>("resetmainboxfire");
    ComponentType::Register<firescale>("firescale");
    ComponentType::Register<startboxfire_hard>("startboxfire_hard");
    ComponentType::Register<boxfirehard>("boxfirehard");
    // Names here differ by a single ending, such as firescale and firescale1, so check that the
    // type and the string carry the same one.
    ComponentType::Register<firescale1>("firescale1");
    ComponentType::Register<resetmainboxfire1>("resetmainboxfire1");
    ComponentType::Register<boxfire1>("boxfire1");
    ComponentType::Register<boxfirex>("boxfirex");
    // Hazard contact, enemies and breakables.
    ComponentType::Register<touch>("touch");
    ComponentType::Register<touchandjump>("touchandjump");
    ComponentType::Register<jumpshell>("jumpshell");
    ComponentType::Register<deletewithshell>("deletewithshell");
    ComponentType::Register<enemywithlevel>("enemywithlevel");
    ComponentType::Register<enermy>("enermy");
    ComponentType::Register<blockbreak>("blockbreak");
    // Scenery and level helpers.
    ComponentType::Register<GrassRandom>("GrassRandom");
    ComponentType::Register<GrassRandom2>("GrassRandom2");
    ComponentType::Register<changeskybox>("changeskybox");
    ComponentType::Register<randommas>("randommas");
    ComponentType::Register<MaterialModifier>("MaterialModifier");
    ComponentType::Register<AutoScrollUV>("AutoScrollUV");
    ComponentType::Register<MaterialValueModifier>("MaterialValueModifier");
    ComponentType::Register<Spinner>("Spinner");
    // Goes through StateMachineBehaviourType rather than ComponentType, so it must not be folded
    // into the pattern of the lines around it.
    engine::StateMachineBehaviourType::Register<AutoRandomValue>("AutoRandomValue");
    ComponentType::Register<AutoDestructor>("AutoDestructor");
    ComponentType::Register<PresetPositioner>("PresetPositioner");
    ComponentType::Register<TestCompression>("TestCompression");
    ComponentType::Register<PrefabStorage>("PrefabStorage");
    // Pool and SimplePool have no line of their own because they are not components; this class is
    // the one that sits on a pooled copy and holds the pool that takes it back.
    ComponentType::Register<PoolMember>("PoolMember");
    ComponentType::Register<AutoDestructorFX>("AutoDestructorFX");
    // Level sounds.
    ComponentType::Register<volumesouce>("volumesouce");
    ComponentType::Register<turnonoffsound>("turnonoffsound");
    ComponentType::Register<jumpsound>("jumpsound");
    ComponentType::Register<playsound>("playsound");
    ComponentType::Register<playeraudio>("playeraudio");
}
