// The four kinds of character-shop cell. They share one state display and one set of actions (buy with
// coins, unlock by videos, remove, use, go to the lucky wheel); a kind says what it stores, how it
// previews its item and which part of the shop it redraws afterwards.
#pragma once

#include <string>

#include "game/core/TypeEquipment.h"
#include "game/shop/ItemSkinShop.h"

struct DataTexture;

class ItemShopCell : public ItemSkinShop {
public:
    void Init(const DataShop& data) override;
    void OnClickBtnView() override;
    void OnClickBtnBehaviour(int n) override;
    // A completed video toward the item (the amount is not used): one more counted, and the item owned
    // and equipped once the count reaches the videos it needs.
    void OnRewardedVideo(int amount);

    virtual TypeEquipment Kind() const = 0;

protected:
    // The advertising placement of the kind's video and the wallet's label for its price.
    virtual const char* VideoPlacement() const = 0;
    virtual const char* CoinSource() const = 0;
    virtual std::string Icon(const DataTexture& icons, int id) const = 0;
    // Skill cells have no state backgrounds.
    virtual bool HasBackgrounds() const { return true; }
    // Shows the item on the shop's preview (stores nothing).
    virtual void Preview() = 0;
    // Redraws the kind's whole page.
    virtual void ReloadPage() = 0;
    // After the item was paid for or a video was counted.
    virtual void AfterUnlockStep();
    // Stores the kind's "nothing equipped" and shows it.
    virtual void Remove() = 0;
    virtual void Use();

    int Id() const { return dataShop.idSkin; }
    // Item `id` of the kind on the shop's preview character.
    void ShowOnCharacter(int id);
    void Redraw() { Init(dataShop); }

private:
    void BuyWithCoins();
    void WatchVideo();
    void ShowBackground(int picture);
};

class ItemSkin : public ItemShopCell {
public:
    TypeEquipment Kind() const override { return TypeEquipment::SKIN; }
    static void BindFields(engine::Fields<ItemSkin>& f);

protected:
    const char* VideoPlacement() const override { return "video_shop_skin"; }
    const char* CoinSource() const override { return "shop_skin"; }
    std::string Icon(const DataTexture& icons, int id) const override;
    void Preview() override { ShowOnCharacter(Id()); }
    void ReloadPage() override;
    void Remove() override;
};

class ItemHat : public ItemShopCell {
public:
    TypeEquipment Kind() const override { return TypeEquipment::HAT; }
    static void BindFields(engine::Fields<ItemHat>& f);

protected:
    const char* VideoPlacement() const override { return "video_shop_hat"; }
    const char* CoinSource() const override { return "shop_skin_hat"; }
    std::string Icon(const DataTexture& icons, int id) const override;
    void Preview() override { ShowOnCharacter(Id()); }
    void ReloadPage() override;
    void Remove() override;
    // Through the view button: the click is heard again.
    void Use() override;
};

class ItemPet : public ItemShopCell {
public:
    TypeEquipment Kind() const override { return TypeEquipment::PET; }
    static void BindFields(engine::Fields<ItemPet>& f);

protected:
    const char* VideoPlacement() const override { return "video_shop_pet"; }
    const char* CoinSource() const override { return "shop_pet"; }
    std::string Icon(const DataTexture& icons, int id) const override;
    void Preview() override;
    void ReloadPage() override;
    void Remove() override;
};

class ItemSkill : public ItemShopCell {
public:
    TypeEquipment Kind() const override { return TypeEquipment::SKILL; }
    static void BindFields(engine::Fields<ItemSkill>& f);

protected:
    // Skills share the pets' placement.
    const char* VideoPlacement() const override { return "video_shop_pet"; }
    const char* CoinSource() const override { return "shop_skill"; }
    std::string Icon(const DataTexture& icons, int id) const override;
    bool HasBackgrounds() const override { return false; }
    void Preview() override { ShowOnCharacter(Id()); }
    void ReloadPage() override;
    // Only this cell changes.
    void AfterUnlockStep() override { Redraw(); }
    void Remove() override;
};
