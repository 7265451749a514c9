// The runner's set-up, move step, input, lanes, jump and slide, and what happens to it: stars, death,
// revive, win, its running sound and its pet.
#include "game/runner/Playermove.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/TypeEquipment.h"
#include "game/core/Yielders.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/runner/PetController.h"
#include "game/runner/TypePet.h"
#include "game/track/Starplayer.h"
#include "game/track/finish.h"
#include "game/track/touch.h"
#include "game/track/volumesouce.h"

void Playermove::BindFields(engine::Fields<Playermove>& f) {
    f.Field("speed", &Playermove::speed)
        .Field("swipeRange", &Playermove::swipeRange)
        .Field("gravity", &Playermove::gravity)
        .Field("Lanechoice", &Playermove::Lanechoice)
        .Field("lanedis", &Playermove::lanedis)
        .Field("jumper", &Playermove::jumper)
        .Field("characterclone", &Playermove::characterclone)
        .Field("characterstock", &Playermove::characterstock)
        .Field("animator", &Playermove::animator)
        // What the level scene's buttons and animation events may call.
        .Method("IDEpose", &Playermove::IDEpose)
        .Method("RUNpose", &Playermove::RUNpose)
        .Method("Winpose", &Playermove::Winpose)
        .Method("tatvolume", &Playermove::tatvolume)
        .Method("batvolume", &Playermove::batvolume)
        .Method("initpetchage", &Playermove::initpetchage);
}

void Playermove::Start() {
    using namespace engine;
    // It faces the camera in the lobby; the first move step turns it back.
    transform()->Rotate(Vector3(0, 180, 0));
    // Every try starts from the same flags, whatever the last try left in them: hazards that wait for
    // the runner read its position before its first move step, and a death mid-slide or mid-pick-up
    // leaves its flag behind.
    getx = transform()->position().x;
    gety = transform()->position().y;
    getz = transform()->position().z;
    slideplayer = "n";
    nocation.clear();
    dangnhay = dangsang = 0;
    runffect = 0;
    live = 0;
    // Cleared before InitPet: a pet destroys itself in its Update while this is 1.
    xoapet = 0;
    Starplayer::starcheck = 0;
    touch::reason.reset();
    touch::by.clear();
    InitPet();
    gameflag = 1;
    finish::finishflag = 0;
    // Reviveplayer restores this value, so the 10 that each star adds to speed is lost at a
    // revive.
    trunggian = speed;
    speedstart = speed;

    audioscalenho = GetComponent<AudioSource>();
    tranget = transform();
    controller = GetComponent<CharacterController>();
    boxscale = scalestock = GetComponent<BoxCollider>();
    // A runner put together without one of its parts still plays, without what that part does.
    const std::string who = "Playermove on '" + gameObject()->name() + "' ";
    if (CharacterController* c = controller.get())
        heightcon = c->height;
    else
        Log::Error(who + "has no CharacterController: it will not move");
    if (BoxCollider* box = boxscale.get())
        stock = box->size;
    else
        Log::Error(who + "has no BoxCollider: slides keep its shape");
    if (AudioSource* sound = audioscalenho.get())
        sound->volume = 0.7f;
    else
        Log::Error(who + "has no AudioSource: it runs silently");
    if (!animator) Log::Error(who + "has no animator: it keeps its pose");
}

void Playermove::UpdateMove() {
    if (engine::AudioSource* sound = audioscalenho.get())
        sound->volume = volumesouce::volumesound == 1 ? 0.7f : 0.0f;
    if (gameflag == 1) gameplayer();
}

void Playermove::IDEpose() {
    Play("IDE2");
}

void Playermove::RUNpose() {
    Play("RUN");
}

// One step of play, in a fixed order: move with the direction the last step left, publish the
// position, take stars and hits, read input, then change lane, jump or slide. A jump or slide
// therefore moves the runner from the next step on.
void Playermove::gameplayer() {
    using namespace engine;
    const float dt = Time::deltaTime();
    Transform* self = transform();

    runffect = 1;
    if (daplay == 1) {
        StartRunSound();
        daplay = 0;
    }
    // Must come before the lane glide below, which builds its target from forward(): still facing
    // back, a runner at z 40 would be drawn towards z -40.
    if (self->eulerAngles() == Vector3(0, 180, 0)) self->Rotate(Vector3(0, 180, 0));

    CharacterController* mover = controller.get();
    if (mover) mover->Move(direction * dt);
    // A change of speed shows from the next step on.
    direction.z = speed;

    const Transform* published = tranget ? tranget.get() : self;
    // Published after Move but before the lane glide, so getx does not yet include this step's
    // glide.
    getz = self->position().z;
    gety = published->position().y;
    getx = published->position().x;

    if (Starplayer::starcheck == 1) Starchecker();
    if (touch::flagtouch == 1) {
        tranget = self;
        Touchchecker();
    }
    if (speed != 0) {
        Swipe();
        Swipe1();
    }

    // Swipes must pass the lane and checkswipe tests; the key commands, ending in 1, skip them.
    // Lanes are 0, 1 and 2: a left from 0 gives -1 and is put back to 0.
    if ((nocation == "LEFT" && lane == "n" && checkswipe == 1) || nocation == "LEFT1") {
        --Lanechoice;
        if (jump == "y") Play("JUMP_RIGHT");
        if (Lanechoice == -1) Lanechoice = 0;
    } else if ((nocation == "RIGHT" && lane == "n" && checkswipe == 1) || nocation == "RIGHT1") {
        ++Lanechoice;
        if (jump == "y") Play("JUMP_LEFT");
        if (Lanechoice == 3) Lanechoice = 2;
    }

    const Vector3 position = self->position();
    // Leaves x out, so the middle lane is x 0. With lanedis 3 the lanes lie at -3, 0 and 3.
    target = position.z * self->forward() + position.y * self->up();
    if (Lanechoice == 0) target += Vector3(-lanedis, 0, 0);
    if (Lanechoice == 2) target += Vector3(lanedis, 0, 0);
    // At 60 frames a second the factor is 0.5, so each step halves the distance left to the lane.
    self->SetPosition(Vector3::Lerp(position, target, dt * 30));

    if (mover && mover->isGrounded()) {
        // Replaces built-up fall speed with a slight downward push. Up() has to come after it, to
        // overwrite it with the jump speed.
        direction.y = -1;
        if ((nocation == "UP" && jump == "n" && checkswipe == 1) || nocation == "UP1") {
            dangnhay = 1;
            Up();
            StopRunSound();
            jump = "y";
        }
    } else {
        direction.y += gravity * dt;
    }

    if ((nocation == "DOWN" && slide == "n" && checkswipe == 1) || nocation == "DOWN1") {
        dangnhay = 1;
        slide = "y";
        slideplayer = "y";
        // A runner in the air drops at once.
        direction.y = -50;
        StopRunSound();
        Down();
    }

    // A command not carried out in this step is dropped.
    lane = "n";
    nocation.clear();

    // direction.z still holds the old speed, so the next step's Move goes forward once more before
    // the zero takes effect.
    if (finish::finishflag == 1) {
        speed = 0;
        StopRunSound();
        Play("IDE2");
        onOutcome.Invoke(RunnerOutcome::Finish, {}, {});
    }
}

// Turns a drag of the first finger into one command. Distance counts from where the touch began,
// so a slow drag adds up over frames; checkswipe then blocks further commands until the touch
// ends.
void Playermove::Swipe() {
    using namespace engine;
    if (gameflag != 1 || Input::touchCount() == 0) return;
    const Touch touch0 = Input::GetTouch(0);
    if (touch0.phase == TouchPhase::Began) {
        Touchbegan = touch0.position;
        lane = "y";
    }
    if (touch0.phase == TouchPhase::Moved && checkswipe == 0) {
        Nowbegan = touch0.position;
        const Vector2 delta = Nowbegan - Touchbegan;
        x1 = Mathf::Abs(delta.x);
        y1 = Mathf::Abs(delta.y);
        if (x1 > y1 && delta.x < -swipeRange) {
            nocation = "LEFT";
            checkswipe = 1;
            lane = "n";
            dangsang = 1;
        } else if (x1 > y1 && delta.x > swipeRange) {
            nocation = "RIGHT";
            checkswipe = 1;
            lane = "n";
            dangsang = 1;
        } else if (x1 < y1 && delta.y > swipeRange + 5) {
            // The 5 shifts both vertical limits the same way: with swipeRange 50, up needs more
            // than 55 and down more than 45.
            nocation = "UP";
            checkswipe = 1;
        } else if (x1 < y1 && delta.y < 5 - swipeRange) {
            nocation = "DOWN";
            checkswipe = 1;
        }
    }
    // A finger the system took away ends the touch as lifting it does, or no later touch could swipe.
    if (touch0.phase == TouchPhase::Ended || touch0.phase == TouchPhase::Canceled) checkswipe = 0;
}

// Runs after Swipe, so a key pressed in the same frame replaces the swipe's command.
void Playermove::Swipe1() {
    using engine::Input, engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::UpArrow)) {
        nocation = "UP1";
    } else if (Input::GetKeyDown(KeyCode::DownArrow)) {
        nocation = "DOWN1";
    } else if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        nocation = "LEFT1";
        dangsang = 1;
    } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
        nocation = "RIGHT1";
        dangsang = 1;
    }
}

void Playermove::Up() {
    direction.y = jumper;
    Play("Jump");
    StartCoroutine(stopjump());
}

// The jump lock ends by time, not by landing: upward swipes are ignored for 0.75 seconds even if
// the runner lands sooner. With speed at 0 the lock still opens, but the run pose stays off.
engine::Coroutine Playermove::stopjump() {
    co_await Yielders::Get(0.75f);
    jump = "n";
    if (speed != 0) {
        Play("RUN");
        StartRunSound();
        dangnhay = 0;
    }
}

void Playermove::Down() {
    using engine::Vector3;
    Play("Slide");
    if (engine::BoxCollider* box = boxscale.get()) {
        // The box shrinks to a third: 1.8 high centred at 0.85 becomes 0.6 high centred at about
        // 0.78.
        const Vector3 c = box->center;
        const Vector3 s = box->size;
        box->center = Vector3(c.x, c.y / 3 + 0.5f, c.z);
        box->size = Vector3(s.x, s.y / 3, s.z);
    }
    if (engine::CharacterController* mover = controller.get()) {
        mover->center = Vector3(0, 0.4f, 0);
        mover->height = 0.75f;
    }
    StartCoroutine(Stopslide());
}

// Ends a slide in two waits of 0.25 seconds. After the first, a new swipe may start another slide;
// slideplayer and the low shape last until the end. With speed at 0 the second wait is skipped.
engine::Coroutine Playermove::Stopslide() {
    using engine::Vector3;
    co_await Yielders::Get(0.25f);
    slide = "n";
    if (speed != 0) {
        Play("Slide end");
        co_await Yielders::Get(0.25f);
        // Tested afresh because the runner may die or finish during the second wait.
        if (gameflag == 1 && finish::finishflag == 0) {
            Play("RUN");
            dangnhay = 0;
            StartRunSound();
        } else {
            StopAnimation();
        }
    }
    slideplayer = "n";
    if (engine::BoxCollider* box = boxscale.get()) {
        // Sets full values rather than multiplying by 3: a key can start a slide within a slide
        // and shrink the box twice, and this still restores the full shape.
        box->center = Vector3(0, 0.85f, 0);
        box->size = stock;
    }
    if (engine::CharacterController* mover = controller.get()) {
        mover->height = heightcon;
        mover->center = Vector3(0, 1, 0);
    }
}

// starplayer climbs from 0 to 3 and later stars go to coinplayer: five stars at normal size give 3
// and 2. At 0 with another scale, the star is spent on resetting the size. Speed rises by 10 in
// each case.
void Playermove::Starchecker() {
    using engine::Vector3;
    if (starplayer != 0) {
        if (starplayer >= 3)
            ++coinplayer;
        else
            ++starplayer;
    } else if (transform()->localScale() == Vector3(1, 1, 1)) {
        ++starplayer;
    } else {
        // A star first gives the runner back its normal size.
        transform()->SetLocalScale(Vector3(1, 1, 1));
    }
    speed += 10;
    Starplayer::starcheck = 0;
}

// gameflag 0 stops the move steps and makes the pet remove itself; runffect 0 keeps batvolume from
// restarting the sound. The outcome goes out last, so listeners find the final pose and flags.
void Playermove::Touchchecker() {
    runffect = 0;
    gameflag = 0;
    speed = 0;
    live = 0;
    touch::flagtouch = 3;
    StopRunSound();
    StopAnimation();
    Gameover();
    onOutcome.Invoke(RunnerOutcome::Death, touch::reason.value_or(""), touch::by);
}

// Picks the death pose by touch::reason. The roller swaps two objects instead of playing a state,
// and an unknown or absent reason plays "Stop".
void Playermove::Gameover() {
    using engine::Vector3;
    StopAnimation();
    const std::string reason = touch::reason.value_or("");
    if (reason == "hammer")
        Play("front");
    else if (reason == "wall")
        Play("dead1");
    else if (reason == "roller")
        dieflat();
    else
        Play("Stop");
    const engine::Transform* at = tranget ? tranget.get() : transform();
    transform()->SetPosition(at->position() + Vector3(0, 0.3f, 0));
}

void Playermove::dieflat() {
    SetActive(characterstock, true);
    SetActive(characterclone, false);
}

// Needs live at 1, which LevelManager::Revive sets just before, and clears it so that each revive
// needs a new request. Only a roller death swapped the character objects, so only that one is
// undone.
void Playermove::Reviveplayer() {
    if (live != 1) return;
    runffect = 1;
    if (touch::reason == "roller") {
        SetActive(characterclone, true);
        SetActive(characterstock, false);
    }
    gameflag = 1;
    live = 0;
    speed = trunggian;
    touch::flagtouch = 3;
    // Comes after gameflag is 1 again, since a pet that updates while it is 0 destroys itself.
    InitPet();
    // A revive soon after another gets its full two seconds: the earlier timer would end them early.
    StopCoroutine(protection_);
    protection_ = StartCoroutine(Protection());
    onOutcome.Invoke(RunnerOutcome::Revive, {}, {});
}

engine::Coroutine Playermove::Protection() {
    co_await Yielders::Get(2.0f);
    touch::flagtouch = 0;
}

void Playermove::Winpose() {
    StopAnimation();
    Play("WIN");
}

void Playermove::tatvolume() {
    StopRunSound();
}

// runffect is 0 before the first move step and after a death, so unmuting then starts no sound.
void Playermove::batvolume() {
    if (volumesouce::volumesound == 1 && runffect == 1)
        StartRunSound();
    else
        StopRunSound();
}

// Brings the pet in line with the equipped id, where -1 means none. A different id destroys the
// old pet and makes another, while a matching pet is kept and only joined to the runner again.
void Playermove::InitPet() {
    using namespace engine;
    const int id = EquippedPetId();
    const auto create = [](int petId) -> PetController* {
        const std::string_view name = PetName(petId);
        if (name.empty()) {
            if (petId != -1) Log::Error("Playermove: no pet has the id " + std::to_string(petId));
            return nullptr;
        }
        const std::string path = "Pets/" + std::string(name);
        GameObject* original = Resources::LoadTemplate(path);
        if (!original) return nullptr;
        GameObject* copy = Instantiate(*original);
        auto* pet = copy->GetComponent<PetController>();
        if (!pet) {
            Log::Error(path + " has no PetController");
            Destroy(copy);
            return nullptr;
        }
        pet->SetId(petId);
        return pet;
    };
    PetController* pet = petController.get();
    if (pet && pet->Id() != id) {
        Destroy(pet->gameObject());
        pet = create(id);
    } else if (!pet && id != -1) {
        pet = create(id);
    }
    petController = pet;
    if (pet) {
        pet->Init(*this);
        // The pet is an object of its own, so it must be given the runner's active state.
        pet->gameObject()->SetActive(gameObject()->activeInHierarchy());
    }
}

void Playermove::initpetchage() {
    InitPet();
}

// Only raises a flag; a live pet destroys itself in its next Update and lowers it.
void Playermove::XoaPet() {
    xoapet = 1;
}

void Playermove::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void Playermove::Play(std::string_view state) {
    if (engine::Animator* a = animator.get()) a->Play(state);
}

void Playermove::StopAnimation() {
    if (engine::Animator* a = animator.get()) a->StopPlayback();
}

void Playermove::StartRunSound() {
    if (engine::AudioSource* sound = audioscalenho.get()) sound->Play();
}

void Playermove::StopRunSound() {
    if (engine::AudioSource* sound = audioscalenho.get()) sound->Stop();
}

int Playermove::EquippedPetId() {
    PlayerDataManager* data = PlayerData::Store();
    // A level played without the main scene (a tool, a test) has no player data, so no pet.
    return data ? data->GetIdEquipSkin(TypeEquipment::PET) : -1;
}
