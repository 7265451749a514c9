// The icons of the customisation items, coins and keys: a designer data asset (content/data) whose
// pictures are sprite names for an image's `sprite`. The code never changes it.
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"

struct DataTexture {
    // Item icons, indexed by item id.
    std::vector<std::string> ListIconHats;
    std::vector<std::string> ListIconSkins;
    std::vector<std::string> ListIconPets;
    std::vector<std::string> ListIconSkills;
    // Shop cell backgrounds: 0 normal, 1 equipped.
    std::vector<std::string> ListSprBgItemShops;
    // Shown wherever an item reward is replaced by coins.
    std::string IconCoin;
    // The lucky wheel's coin slices and its owned-hat slices.
    std::string IconCoinLuckyWheel;
    // Key icon: 0 active, 1 inactive.
    std::vector<std::string> ListIconSprKey;

    // The icon at that id; the empty name (no picture) when the id is negative or past the list's end.
    std::string GetIconHat(int id) const;
    std::string GetIconSkin(int id) const;
    std::string GetIconPet(int id) const;
    // The same, with -1 (no skill equipped) showing the icon of skill 0.
    std::string GetIconSkill(int id) const;
    // Position 0 of the key icons when active, 1 otherwise; the empty name (logged) when the list is short.
    std::string GetIconKey(bool active) const;

    static void BindFields(engine::Fields<DataTexture>& f);
};
