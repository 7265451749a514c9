/*
 * Checks the shop's unlock flags, how they are read from JSON, and that the shipped catalogue can
 * be shown in full. The flag tests use small values and a one-hat asset built in memory. The
 * catalogue test joins several sources by item id: the shop lists, the icon lists, the skin looks,
 * the hat models named in Main.json and the template files on disk. An item added to the shop
 * therefore needs its matching entries in the other places before this passes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/data/DataAssets.h"
#include "game/data/DataShop.h"
#include "game/data/DataTexture.h"
#include "game/data/DataTypes.h"
#include "game/shop/DataTextureSkin.h"
#include "game/shop/ShopRegistration.h"
#include "support/GameFixture.h"

namespace {

using engine::Assets;

class ShopCatalogueTest : public game::testing::GameTest {
protected:
    // The types must be registered before a test loads an asset that names them, and the fixture
    // is built again for each test.
    ShopCatalogueTest() {
        RegisterDataTypes();
        RegisterShopTypes();
    }
};

// The ways are separate bits, so COIN and VIDEO together make 12 without touching SPIN. NONE is 0
// and shares no bit with any way.
TEST(UnlockWays, FlagsCombineAndNoneOffersNothing) {
    const TypeUnlockSkin both = TypeUnlockSkin::COIN | TypeUnlockSkin::VIDEO;
    EXPECT_EQ(static_cast<int>(both), 12);
    EXPECT_TRUE(OffersUnlock(both, TypeUnlockSkin::COIN));
    EXPECT_TRUE(OffersUnlock(both, TypeUnlockSkin::VIDEO));
    EXPECT_FALSE(OffersUnlock(both, TypeUnlockSkin::SPIN));
    for (TypeUnlockSkin way : {TypeUnlockSkin::SPIN, TypeUnlockSkin::COIN, TypeUnlockSkin::VIDEO})
        EXPECT_FALSE(OffersUnlock(TypeUnlockSkin::NONE, way));
}

TEST_F(ShopCatalogueTest, UnlockWaysReadAsANameAListOrTheirSumAndNothingElse) {
    struct Case {
        const char* json;
        bool ok;
        int ways;
    };
    // SPIN is 2, and COIN with VIDEO is 12, given as a list or as the sum. The numbers 1 and 16
    // fall outside the known bits, -4 is negative, GEMS is no known name, and a list may not mix
    // names with numbers.
    const Case cases[] = {
        {"\"NONE\"", true, 0},      {"\"SPIN\"", true, 2}, {"[\"COIN\", \"VIDEO\"]", true, 12},
        {"12", true, 12},           {"0", true, 0},        {"1", false, 0},
        {"16", false, 0},           {"-4", false, 0},      {"\"GEMS\"", false, 0},
        {"[\"COIN\", 4]", false, 0}};
    for (const Case& c : cases) {
        // The row's JSON is spliced in as the unlock way of a single hat, so that value alone
        // decides whether the asset loads.
        const std::string text = std::string(R"({"type": "DataShopSkin", "fields": {"listDataShopHats": [)") +
                                 R"({"idSkin": 1, "typeUnlock": )" + c.json + "}]}}";
        log.lines.clear();
        const bool ok = engine::DataAssets::LoadText(text, "Shop", "Shop.json");
        EXPECT_EQ(ok, c.ok) << c.json;
        if (!ok) {
            EXPECT_TRUE(log.Contains("Shop.json")) << c.json;
            // A failed load has nothing to look up, and the name Shop may still lead to an earlier
            // row's asset.
            continue;
        }
        // All rows load under the one name Shop, so this also needs a later load to replace the
        // earlier asset.
        EXPECT_EQ(static_cast<int>(Assets::Find<DataShopSkin>("Shop")->listDataShopHats[0].typeUnlock),
                  c.ways)
            << c.json;
    }
}

// Every item the catalogue offers can be shown and worn: an icon for each, a model for each hat, a
// texture and a colour for each skin, and a pet template for each pet.
TEST_F(ShopCatalogueTest, EveryItemOfTheCatalogueHasItsIconAndItsLook) {
    engine::DataAssets::LoadFolder(RUNNER_SOURCE_DIR "/content/data");
    // A fatal check, because the id checks below mean little if the data did not load cleanly.
    ASSERT_TRUE(log.lines.empty()) << log.lines.front().text;
    const auto shop = Assets::Find<DataShopSkin>("DataShopSkin");
    const auto icons = Assets::Find<DataTexture>("DataTexture");
    const auto looks = Assets::Find<DataTextureSkin>("DataTextureSkin");
    ASSERT_TRUE(shop && icons && looks);

    std::ifstream mainFile(RUNNER_SOURCE_DIR "/content/scenes/Main.json");
    // If the file cannot be opened the stream is empty and parse throws, which fails the test
    // here.
    const nlohmann::json main = nlohmann::json::parse(mainFile);
    nlohmann::json hatModels;
    for (const auto& object : main["objects"])
        if (object.value("name", "") == "PrefabStorage")
            hatModels = object["components"][0]["fields"]["Hats"];
    // The value stays null when no PrefabStorage object is found in the scene, and this stops the
    // test before it is indexed.
    ASSERT_TRUE(hatModels.is_array());
    const std::filesystem::path resources = RUNNER_SOURCE_DIR "/content/resources";

    EXPECT_GE(shop->listDataShopHats.size(), 10u);
    EXPECT_EQ(shop->listDataShopSkins.size(), 21u);
    EXPECT_EQ(shop->listDataShopPets.size(), 6u);
    EXPECT_GE(shop->listDataShopSkills.size(), 4u);
    for (const DataShop& hat : shop->listDataShopHats) {
        EXPECT_FALSE(icons->GetIconHat(hat.idSkin).empty()) << "hat " << hat.idSkin;
        // The upper bound is checked first because indexing a non-const JSON array past its end
        // would add null entries instead of failing.
        ASSERT_LT(hat.idSkin, static_cast<int>(hatModels.size())) << "hat " << hat.idSkin;
        // A hat's id is its position in the Hats list, so reordering that list changes which model
        // a hat gets.
        const std::string model = hatModels[static_cast<size_t>(hat.idSkin)]["template"];
        EXPECT_TRUE(std::filesystem::exists(resources / (model + ".json"))) << model;
    }
    for (const DataShop& skin : shop->listDataShopSkins) {
        EXPECT_FALSE(icons->GetIconSkin(skin.idSkin).empty()) << "skin " << skin.idSkin;
        // A skin needs both entries, a colour and a texture, under its id cast to Skin.
        EXPECT_TRUE(looks->dictColorSkin.contains(static_cast<Skin>(skin.idSkin))) << "skin " << skin.idSkin;
        EXPECT_TRUE(looks->dictTextureSkin.contains(static_cast<Skin>(skin.idSkin)))
            << "skin " << skin.idSkin;
    }
    for (const DataShop& pet : shop->listDataShopPets) {
        EXPECT_FALSE(icons->GetIconPet(pet.idSkin).empty()) << "pet " << pet.idSkin;
        // The template files count from 1 while the ids here count from 0: pet 0 needs PET_1.json
        // and pet 5 needs PET_6.json.
        EXPECT_TRUE(std::filesystem::exists(resources / "Pets" /
                                            ("PET_" + std::to_string(pet.idSkin + 1) + ".json")));
    }
    for (const DataShop& skill : shop->listDataShopSkills)
        EXPECT_FALSE(icons->GetIconSkill(skill.idSkin).empty()) << "skill " << skill.idSkin;

    // Every unlock way is used somewhere, and the first hat, skin and skill are free.
    int used = 0;
    // Each combination sets the bit at its own value, so an item with ways 12 sets bit 12, not the
    // bits for 4 and 8.
    for (const auto* list : {&shop->listDataShopHats, &shop->listDataShopSkins, &shop->listDataShopPets})
        for (const DataShop& item : *list)
            used |= 1 << static_cast<int>(item.typeUnlock);
    // Because 12 has its own bit, some item must offer coins and video together. Separate items
    // for each would not satisfy it.
    for (int ways : {0, 2, 4, 8, 12})
        EXPECT_TRUE(used & (1 << ways)) << "no item unlocks with " << ways;
    // This list differs from the one above: skills take the place of pets, as the first pet need
    // not be free.
    for (const auto* list : {&shop->listDataShopHats, &shop->listDataShopSkins, &shop->listDataShopSkills})
        EXPECT_EQ(list->front().typeUnlock, TypeUnlockSkin::NONE);
}

}  // namespace
