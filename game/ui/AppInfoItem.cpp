/*
 * Runs one promotion tile, from being given an app to showing its creative and opening its link.
 * LoadInfo and OnEnable both lead to LoadData, which starts the image or the video coroutine only
 * while nowState is None. Each coroutine looks for a cached file of the right version first and
 * goes to the web otherwise. Pictures are shown by the coroutine itself, while videos are shown
 * from OnVideoReady once the player is prepared. After a web download the bytes are written to the
 * cache, and then the version is stored.
 */
#include "game/ui/AppInfoItem.h"

#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldTable.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/ImageDecoder.h"
#include "game/core/ConfigGame.h"
#include "game/core/DebugCustom.h"
#include "game/ui/PromoWeb.h"
#include "sdk/links/LinkOpener.h"

namespace {

// Creatives come from the web only; anything else (file:, javascript:) is not fetched.
bool IsWebAddress(const std::string& url) {
    return HasScheme(url, {"http", "https"});
}

// Replaces the cached file with `bytes`; false with the reason in `error`.
bool WriteCache(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    // The error_code overloads report trouble through `code` instead of throwing, so a disk
    // problem ends as a false return. Removing a file that does not exist is not an error, so a
    // first write into an existing folder passes.
    std::error_code code;
    if (!std::filesystem::exists(file.parent_path(), code))
        std::filesystem::create_directories(file.parent_path(), code);
    else
        std::filesystem::remove(file, code);
    if (code) {
        error = code.message();
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open is already in a failed state, so this one test also covers a
    // file that could not be created.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// A GET whose answer the sequence waits for.
std::shared_ptr<std::optional<PromoAnswer>> Download(const std::string& url) {
    auto answer = std::make_shared<std::optional<PromoAnswer>>();
    // The callback holds its own share of the answer, so it can still write there after the
    // waiting coroutine has been stopped and its frame is gone.
    PromoWeb::Get(url, [answer](const PromoAnswer& a) { *answer = a; });
    return answer;
}

}  // namespace

// Scene references win, and the tile's own components only fill the gaps. A player added here gets
// playOnAwake off, because playback is started by OnVideoReady.
void AppInfoItem::Awake() {
    if (!Icon) Icon = GetComponent<engine::RawImage>();
    if (!videoPlayer) videoPlayer = GetComponent<engine::VideoPlayer>();
    if (!videoPlayer) {
        videoPlayer = gameObject()->AddComponent<engine::VideoPlayer>();
        videoPlayer->playOnAwake = false;
    }
    // Dropping the earlier subscription first keeps a repeated call from making OnVideoReady run
    // twice for one video.
    videoPlayer->prepareCompleted.Remove(videoReady_);
    videoReady_ = videoPlayer->prepareCompleted.Add([this](engine::VideoPlayer& vp) { OnVideoReady(vp); });
}

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel _typeMoreGamePanel) {
    // A download of the app shown before must not land on this one.
    StopAllCoroutines();
    // This has to come before LoadData, which refuses to start in any other state.
    nowState = State::None;
    config = info;
    SetShown(false);
    if (Name) Name->text = info.Name;
    if (Des) Des->text = info.Description;
    typeMoreGamePanel = _typeMoreGamePanel;
    if (videoPlayer) {
        videoPlayer->playOnAwake = false;
        // Ends the previous app's video, which stopping the coroutines does not do.
        videoPlayer->Stop();
    }
    LoadData();
}

void AppInfoItem::LoadData() {
    // OnEnable can come before LoadInfo has supplied an app, hence the config test. A tile filled
    // while inactive stops here too, and its next OnEnable starts the load. The state test keeps
    // re-enabling a tile from loading again what is loading or playing.
    if (!config || nowState != State::None || !gameObject()->activeInHierarchy()) return;
    if (config->Type == CreativeType::Video) StartCoroutine(PlayVideo());
    if (config->Type == CreativeType::Image) StartCoroutine(LoadImage());
}

// Each part is switched through its own object, so the texts and the icon need not be children of
// gAds. Parts that are not set are skipped.
void AppInfoItem::SetShown(bool shown) {
    if (gAds) gAds->SetActive(shown);
    if (Name) Name->gameObject()->SetActive(shown);
    if (Icon) Icon->gameObject()->SetActive(shown);
    if (Des) Des->gameObject()->SetActive(shown);
}

void AppInfoItem::ShowContent(std::shared_ptr<const engine::Texture> picture) {
    SetShown(true);
    if (!Icon) return;
    Icon->color = engine::Color::white();
    Icon->pixels = std::move(picture);
}

engine::Coroutine AppInfoItem::LoadImage() {
    if (!config || nowState != State::None) co_return;
    // Set before the first wait, so a LoadData call made while this coroutine is suspended starts
    // no second load.
    nowState = State::Loading;
    // A copy, so the address, file name and version compared stay the same across the waits below.
    const PromotionConfig app = *config;
    // Package name and id together make the name: a package "a.b" with Id 7 is kept as "a.b7". It
    // has no extension, and the decoder is given only the bytes.
    const std::filesystem::path file = ImageFolder() / (app.PackageName + std::to_string(app.Id));
    std::error_code missing;
    // The cache counts only with a data folder, an existing file and an equal version. With 2
    // stored and 3 in the config, the picture is downloaded again.
    if (!ImageFolder().empty() && std::filesystem::exists(file, missing) && Version() == app.Version) {
        std::string bytes, error;
        std::shared_ptr<const engine::ImageDecoder::Job> job;
        if (engine::ReadTextFile(file.string(), bytes, error)) {
            job = engine::ImageDecoder::DecodeAsync(std::move(bytes));
            // Named: GCC 12 destroys a lambda in a temporary of a co_await twice.
            const engine::WaitUntil wait1{[job] { return job->done(); }};
            co_await wait1;
            error = job->error();
        }
        // A null job means the file could not be read, and `error` then holds the read failure.
        // Otherwise it holds what the decoder reported.
        if (!job || !job->texture()) {
            engine::Log::Error("cache load error.\n" + file.string() + ": " + error);
            co_return;
        }
        engine::Log::Info("use file from cache");
        nowState = State::Playing;
        ShowContent(job->texture());
        co_return;
    }
    DebugCustom::Log("nowState " + std::string(engine::EnumName(nowState).value_or("?")));
    if (app.Creative.empty()) {
        DebugCustom::LogError("URL is nothing.");
        co_return;
    }
    if (!IsWebAddress(app.Creative)) {
        engine::Log::Error("Cross promotion: creative '" + app.Creative + "' of " + app.PackageName +
                           " is not an http or https address; not downloaded");
        co_return;
    }
    // The request and the wait share the answer, which stays without a value until the callback
    // has run.
    const auto answer = Download(app.Creative);
    // Named: GCC 12 destroys a lambda in a temporary of a co_await twice.
    const engine::WaitUntil wait2{[answer] { return answer->has_value(); }};
    co_await wait2;
    // An empty `failure` means success so far. Decoding runs only after a good answer and puts its
    // own error in the same string, so one test below handles both kinds of failure.
    std::string failure = (*answer)->ok() ? "" : (*answer)->Failure();
    std::shared_ptr<const engine::ImageDecoder::Job> job;
    if (failure.empty()) {
        // The body is passed without a move, unlike the cached bytes above, because WriteCache
        // needs it afterwards.
        job = engine::ImageDecoder::DecodeAsync((*answer)->body);
        // Named: GCC 12 destroys a lambda in a temporary of a co_await twice.
        const engine::WaitUntil wait3{[job] { return job->done(); }};
        co_await wait3;
        failure = job->error();
    }
    if (!failure.empty()) {
        engine::Log::Error("File load error.\n" + app.Creative + ": " + failure);
        DebugCustom::LogError("File load error.\n" + failure);
        // Back to None, so the next LoadData, such as the one from OnEnable, can try again.
        nowState = State::None;
        co_return;
    }
    DebugCustom::Log("use file from url");
    nowState = State::Playing;
    // The picture is shown before anything is saved, so a missing data folder or a failed write
    // costs only the cache entry.
    ShowContent(job->texture());
    if (ImageFolder().empty()) co_return;
    std::string error;
    // The version is stored only after a successful write, so a failed write never records the new
    // version as cached.
    if (WriteCache(file, (*answer)->body, error))
        SetVersion(app.Version);
    else
        DebugCustom::LogError("File write error " + error);
}

engine::Coroutine AppInfoItem::PlayVideo() {
    DebugCustom::Log("PlayVideo");
    if (!videoPlayer || !config || nowState != State::None) {
        DebugCustom::LogError("Already loading. | ", videoPlayer.raw(), " | ", config.has_value());
        co_return;
    }
    nowState = State::Loading;
    const PromotionConfig app = *config;
    // Named by the package alone, without the id that picture files carry.
    const std::filesystem::path file = VideoFolder() / (app.PackageName + ".mp4");
    DebugCustom::Log("LoadVideo " + file.string());
    std::error_code missing;
    if (!VideoFolder().empty() && std::filesystem::exists(file, missing)) {
        DebugCustom::Log("cache exist Version ", Version());
        if (Version() == app.Version) {
            DebugCustom::Log("Use cache file " + file.string());
            videoPlayer->url = "file://" + file.string();
            // The coroutine's work ends here for a cached file. The state stays Loading until
            // prepareCompleted brings control to OnVideoReady.
            videoPlayer->Prepare();
            co_return;
        }
    }
    if (app.Creative.empty()) {
        DebugCustom::LogError("URL is nothing.");
        co_return;
    }
    if (!IsWebAddress(app.Creative)) {
        engine::Log::Error("Cross promotion: creative '" + app.Creative + "' of " + app.PackageName +
                           " is not an http or https address; not played");
        co_return;
    }
    DebugCustom::Log("load new file " + app.Creative);
    // The player is given the web address directly, so the video can be shown without waiting for
    // the separate download that fills the cache.
    videoPlayer->url = app.Creative;
    videoPlayer->Prepare();
    // The wait captures this reference and not the tile. A player that no longer exists ends the
    // wait instead of holding it forever.
    engine::Ref<engine::VideoPlayer> player = videoPlayer;
    // Named: GCC 12 destroys a lambda in a temporary of a co_await twice.
    const engine::WaitUntil wait4{[player] { return !player || player->isPrepared(); }};
    co_await wait4;
    // The download starts only after the wait for the player, so preparing the video for display
    // comes first.
    const auto answer = Download(app.Creative);
    // Named: GCC 12 destroys a lambda in a temporary of a co_await twice.
    const engine::WaitUntil wait5{[answer] { return answer->has_value(); }};
    co_await wait5;
    // A failure here concerns only the copy for the cache. The player works from the address it
    // was given.
    if (!(*answer)->ok()) {
        engine::Log::Error("File load error.\n" + app.Creative + ": " + (*answer)->Failure());
        co_return;
    }
    DebugCustom::Log("Save new file " + file.string());
    if (VideoFolder().empty()) co_return;
    std::string error;
    if (WriteCache(file, (*answer)->body, error))
        SetVersion(app.Version);
    else
        DebugCustom::LogError("File write error " + error);
}

// Both the cached and the web path arrive here through prepareCompleted. The icon receives the
// player's own texture, and LoadInfo turns playOnAwake off again before the next app.
void AppInfoItem::OnVideoReady(engine::VideoPlayer& vp) {
    DebugCustom::Log("OnVideoReady");
    nowState = State::Playing;
    vp.playOnAwake = true;
    vp.Play();
    ShowContent(vp.texture());
}

void AppInfoItem::OnOpenButtonClick() {
    if (!config) return;
    try {
        sdk::LinkOpener::Current().Open(ClickLink(*config, typeMoreGamePanel));
    } catch (const std::exception& e) {
        DebugCustom::LogError(e.what(), "không có package name làm ơn điền vào");
    }
}

// Parameters are appended with "&", continuing the address that OpenURL returns. An enum value
// without a name leaves its parameter present but empty.
std::string AppInfoItem::ClickLink(const PromotionConfig& app, TypeMoreGamePanel panel) {
    return app.OpenURL() + "&c=" + ConfigGame::package_name() +
           "&af_adset=" + std::string(engine::EnumName(panel).value_or("")) +
           "&af_ad=" + std::string(engine::EnumName(app.Type).value_or(""));
}

// 0 is returned both without an app and when nothing is stored for its package.
int AppInfoItem::Version() const {
    return config ? engine::PlayerPrefs::GetInt(kVersionKeyPrefix + config->PackageName, 0) : 0;
}

void AppInfoItem::SetVersion(int version) const {
    if (config) engine::PlayerPrefs::SetInt(kVersionKeyPrefix + config->PackageName, version);
}

// An empty root is returned as it is, not extended to a relative path, because the loaders take an
// empty folder to mean that there is no cache.
std::filesystem::path AppInfoItem::ImageFolder() {
    const auto& root = engine::DataFolder::Persistent();
    return root.empty() ? root : root / "AppPromotion" / "Image";
}

std::filesystem::path AppInfoItem::VideoFolder() {
    const auto& root = engine::DataFolder::Persistent();
    return root.empty() ? root : root / "AppPromotion" / "Video";
}

// These strings are the names scene data uses, so renaming a member must leave them unchanged.
void AppInfoItem::BindFields(engine::Fields<AppInfoItem>& f) {
    f.Field("gAds", &AppInfoItem::gAds)
        .Field("Icon", &AppInfoItem::Icon)
        .Field("Name", &AppInfoItem::Name)
        .Field("Des", &AppInfoItem::Des)
        .Field("videoPlayer", &AppInfoItem::videoPlayer)
        .Method("OnOpenButtonClick", &AppInfoItem::OnOpenButtonClick);
}
