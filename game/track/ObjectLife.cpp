/*
 * Retires objects after a delay and returns objects to a stored placement, both set off by
 * enabling. The countdown is a coroutine that waits and then pools, switches off or destroys the
 * object; disabling stops the wait. The placement works apart from it: SetPosition captures the
 * transform in the space chosen by isLocally, and ResetPosition writes it back in the space
 * isLocally names at that time.
 */
#include "game/track/ObjectLife.h"

#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Yielders.h"
#include "game/track/SimplePool.h"

void AutoDestructor::OnEnable() {
    StartCoroutine(Countdown());
}

void AutoDestructor::OnDisable() {
    // An object retired early, or brought back from the pool, counts afresh at its next enabling.
    StopAllCoroutines();
}

engine::Coroutine AutoDestructor::Countdown() {
    co_await Yielders::Get(timeDestroy_);
    AutoDestroy();
}

void AutoDestructor::AutoDestroy() {
    // isPutToPool_ wins over typeDestroy_: with the defaults (true and Disable) the object goes to
    // the pool, and Disable or Destroy count only once the flag is false.
    if (isPutToPool_ || typeDestroy_ == TypeDestroy::PutToPool)
        SimplePool::Despawn(gameObject());
    else if (typeDestroy_ == TypeDestroy::Disable)
        gameObject()->SetActive(false);
    else
        engine::Destroy(gameObject());
}

void AutoDestructor::BindFields(engine::Fields<AutoDestructor>& f) {
    f.Field("timeDestroy", &AutoDestructor::timeDestroy_)
        .Field("isPutToPool", &AutoDestructor::isPutToPool_)
        .Field("typeDestroy", &AutoDestructor::typeDestroy_);
}

void PresetPositioner::OnEnable() {
    if (canSet) ResetPosition();
}

void PresetPositioner::ResetPosition() {
    engine::Transform& t = *transform();
    if (isLocally) {
        t.SetLocalPosition(presetPosition);
        t.SetLocalRotation(presetRotation);
    } else {
        t.SetPosition(presetPosition);
        t.SetRotation(presetRotation);
    }
    // The scale is local in both modes, so a parent's scale still acts on a world placement.
    t.SetLocalScale(presetScale);
}

void PresetPositioner::SetPosition() {
    const engine::Transform& t = *transform();
    presetPosition = isLocally ? t.localPosition() : t.position();
    presetRotation = isLocally ? t.localRotation() : t.rotation();
    presetScale = t.localScale();
}

void PresetPositioner::BindFields(engine::Fields<PresetPositioner>& f) {
    f.Field("presetPosition", &PresetPositioner::presetPosition)
        .Field("presetRotation", &PresetPositioner::presetRotation)
        .Field("presetScale", &PresetPositioner::presetScale)
        .Field("canSet", &PresetPositioner::canSet)
        .Field("isLocally", &PresetPositioner::isLocally);
}
