#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/shop/DataTextureSkin.h"
#include "game/shop/SkinCharacterController.h"
#include "game/shop/characterskin.h"
#include "game/track/PrefabStorage.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;

class Owner : public engine::Component {};

// A character with a head attachment point, a store, two skin looks and a storage of three hats (each a
// one-part model named after its id), handed out as the game manager would.
class SkinCharacterControllerTest : public game::testing::GameTest {
protected:
    SkinCharacterControllerTest() {
        looks.dictColorSkin = {{Skin::SKIN_0, engine::Color(1, 0, 0, 1)},
                               {Skin::SKIN_3, engine::Color(0, 0, 1, 1)}};
        looks.dictTextureSkin = {{Skin::SKIN_0, "Skin0"}, {Skin::SKIN_3, "Skin3"}};
        PlayerData::Set(owner, store, &wallet);
        SkinLooks::Set(owner, &looks);
        for (const char* name : {"Hat0", "Hat1", "Hat2"})
            storage->Hats.push_back(HatModel(name));
        skin->hatParentPosition = head->transform();
    }

    GameObject* HatModel(const char* name) {
        GameObject* model = world.CreateGameObject(name);
        model->AddComponent<MeshRenderer>();
        return model;
    }

    // The hats standing under the attachment point once the frame's destructions are done.
    std::vector<std::string> HatsWorn() {
        Frames(1);
        std::vector<std::string> names;
        for (engine::Transform* child : head->transform()->children())
            names.push_back(child->gameObject()->name());
        return names;
    }

    GameObject* ownerObject = world.CreateGameObject("Game");
    Owner& owner = *ownerObject->AddComponent<Owner>();
    PlayerDataManager* store = world.CreateGameObject("Data")->AddComponent<PlayerDataManager>();
    Profile wallet{store};
    DataTextureSkin looks;
    PrefabStorage* storage = world.CreateGameObject("Storage")->AddComponent<PrefabStorage>();
    GameObject* character = world.CreateGameObject("Runner");
    GameObject* head = world.CreateGameObject("Head");
    SkinCharacterController* skin = character->AddComponent<SkinCharacterController>();
};

TEST_F(SkinCharacterControllerTest, WithNoSkinStoredInitSkinStoresAndAppliesSkinZero) {
    auto* body = world.CreateGameObject("Body")->AddComponent<MeshRenderer>();
    skin->renderer = body;
    ASSERT_EQ(store->GetIdEquipSkin(TypeEquipment::SKIN), -1);
    skin->InitSkin();
    EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::SKIN), 0);
    EXPECT_EQ(skin->GetSkin(), Skin::SKIN_0);
    EXPECT_EQ(body->drawnTexture(), "Skin0");
}

TEST_F(SkinCharacterControllerTest, ASkinPutsItsTextureOnEachBodyRendererAndItsColourOnTheFieldOfView) {
    // Only renderer2 set: it alone is dressed; the others' absence is no error.
    auto* legs = world.CreateGameObject("Legs")->AddComponent<MeshRenderer>();
    legs->material.color = engine::Color(0.2f, 0.3f, 0.4f, 1);
    legs->material.texture = "Plain";
    auto* fov = world.CreateGameObject("Fov")->AddComponent<MeshRenderer>();
    skin->renderer2 = legs;
    skin->meshFov = fov;

    skin->ChangeSkin(3);
    EXPECT_EQ(legs->drawnTexture(), "Skin3");
    EXPECT_EQ(legs->drawnColor(), engine::Color::white());
    EXPECT_EQ(legs->drawnEmissive(), engine::Color(0.7f, 0.7f, 0.7f, 1));
    EXPECT_EQ(fov->drawnEmissive(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(fov->drawnTexture(), "");  // the field of view keeps its own texture
    EXPECT_EQ(skin->SkinColor(), engine::Color(0, 0, 1, 1));
    // The shared material is not touched: every skin draws from the same one.
    EXPECT_EQ(legs->material.texture, "Plain");
    EXPECT_EQ(legs->material.color, engine::Color(0.2f, 0.3f, 0.4f, 1));

    skin->ChangeSkin(0);
    EXPECT_EQ(legs->drawnTexture(), "Skin0");
    EXPECT_EQ(fov->drawnEmissive(), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

TEST_F(SkinCharacterControllerTest, ChangeSkinOfAPetOrASkillChangesNothing) {
    auto* body = world.CreateGameObject("Body")->AddComponent<MeshRenderer>();
    skin->renderer = body;
    skin->ChangeSkin(TypeEquipment::SKIN, 3);
    skin->ChangeSkin(TypeEquipment::HAT, 1);
    skin->ChangeSkin(TypeEquipment::PET, 0);
    skin->ChangeSkin(TypeEquipment::SKILL, 0);
    EXPECT_EQ(skin->GetSkin(), Skin::SKIN_3);
    EXPECT_EQ(body->drawnTexture(), "Skin3");
    EXPECT_EQ(skin->idHat, 1);
    EXPECT_EQ(HatsWorn(), std::vector<std::string>{"Hat1"});
}

TEST_F(SkinCharacterControllerTest, EachChangeHatReplacesTheHatModel) {
    skin->ChangeHat(2);
    skin->ChangeHat(2);
    EXPECT_EQ(HatsWorn(), std::vector<std::string>{"Hat2"});
    ASSERT_NE(skin->MeshHat(), nullptr);
    EXPECT_EQ(skin->MeshHat()->gameObject()->transform()->parent(), head->transform());
    EXPECT_TRUE(skin->MeshHat()->gameObject()->activeInHierarchy());

    // No hat equipped (-1) shows the default hat; without one, no hat at all.
    storage->DefaultHat = HatModel("Default");
    skin->ChangeHat(-1);
    EXPECT_EQ(HatsWorn(), std::vector<std::string>{"Default"});
    storage->DefaultHat = nullptr;
    skin->ChangeHat(-1);
    EXPECT_TRUE(HatsWorn().empty());
    EXPECT_EQ(skin->MeshHat(), nullptr);
    EXPECT_EQ(skin->idHat, -1);

    // Without an attachment point no hat is shown and the id stays.
    skin->hatParentPosition = nullptr;
    skin->ChangeHat(1);
    EXPECT_EQ(skin->idHat, -1);
}

TEST_F(SkinCharacterControllerTest, TheLookRefreshDressesTheCharacterInWhatIsEquippedNow) {
    auto* body = world.CreateGameObject("Body")->AddComponent<MeshRenderer>();
    skin->renderer = body;
    character->AddComponent<characterskin>()->skinCharacter = skin;
    store->SetIdEquipSkin(TypeEquipment::HAT, 0);
    EXPECT_EQ(HatsWorn(), std::vector<std::string>{"Hat0"});

    store->SetUnlockSkin(TypeEquipment::HAT, 2);  // a reward equips what it unlocks
    store->SetIdEquipSkin(TypeEquipment::SKIN, 3);
    EXPECT_EQ(HatsWorn(), std::vector<std::string>{"Hat2"});
    EXPECT_EQ(body->drawnTexture(), "Skin3");
}

TEST_F(SkinCharacterControllerTest, TheLookRefreshKeepsTheHatWornUntilAnotherIsEquippedOrItIsGone) {
    character->AddComponent<characterskin>()->skinCharacter = skin;
    store->SetIdEquipSkin(TypeEquipment::HAT, 1);
    Frames(2);
    ASSERT_NE(skin->MeshHat(), nullptr);
    // By reference, not address: a hat made again may take the freed one's memory.
    const auto wornNow = [&] { return engine::Ref<GameObject>(skin->MeshHat()->gameObject()); };
    const engine::Ref<GameObject> worn = wornNow();
    Frames(3);
    EXPECT_TRUE(wornNow() == worn);
    EXPECT_EQ(HatsWorn(), std::vector<std::string>{"Hat1"});

    engine::Destroy(worn.get());  // taken off by something else: put on again
    EXPECT_EQ(HatsWorn(), std::vector<std::string>{"Hat1"});
    Frames(1);
    ASSERT_NE(skin->MeshHat(), nullptr);
    EXPECT_FALSE(wornNow() == worn);

    store->SetIdEquipSkin(TypeEquipment::HAT, 2);
    EXPECT_EQ(HatsWorn(), std::vector<std::string>{"Hat2"});
}

TEST_F(SkinCharacterControllerTest, TwoStoragesFoundGiveOneWarningAndTheFirstIsKept) {
    world.CreateGameObject("Storage2")->AddComponent<PrefabStorage>();
    // The last storage made is the registered one; once it is gone the others are looked for.
    engine::Destroy(world.CreateGameObject("Registered")->AddComponent<PrefabStorage>()->gameObject());
    Frames(1);
    EXPECT_EQ(PrefabStorage::Instance(), storage);
    EXPECT_EQ(PrefabStorage::Instance(), storage);
    Frames(1);
    int warnings = 0;
    for (const auto& line : log.lines)
        warnings += line.text.find("There shouldn't be more than one PrefabStorage!") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(world.FindObjectsOfType<PrefabStorage>().size(), 1u);
}

}  // namespace
