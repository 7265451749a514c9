// Cost of the frame loop's Update dispatch over a scene made as a level is: eight component types of the
// track's kinds (coins turning, enemies walking, pendulums swinging, walls rising...), each reading and
// writing its own transform, loaded from scene data in the mixed order a level lists its objects, among
// scenery whose components have no Update and effect children that stay inactive until needed.
//
// Two sizes: Level20's scene as loaded (2,751 objects, 3,293 components, 508 of them with an Update, 290
// of those on active objects and so dispatched), and the same mix grown to 10,000 dispatched Updates.
// Each prints the time per dispatched Update and the same work called directly, in a plain loop over the
// same components in the same order: the floor of what the bodies cost. The dispatch's own share is the
// difference, and its goal is 5 ns. Also the heap allocations per steady frame (goal 0).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Samples.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistration.h"
#include "engine/data/SceneLoader.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

using engine::Component;
namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;

constexpr int kFrames = 2000;
constexpr double kFrameSeconds = 1.0 / 60;

// ---- the eight types: each Update is Step(), which the plain loop calls directly ----------------------

// A coin's mesh turning about y.
class Spin : public Component {
public:
    float speed = 180;
    void Update() override { Step(); }
    void Step() {
        angle_ += speed * Time::deltaTime();
        transform()->SetLocalEulerAngles({0, angle_, 0});
    }
    static void BindFields(engine::Fields<Spin>& f) { f.Field("speed", &Spin::speed); }

private:
    float angle_ = 0;
};

// A pick-up floating up and down about where it was placed.
class Bob : public Component {
public:
    float height = 0.25f;
    void Start() override { base_ = transform()->position().y; }
    void Update() override { Step(); }
    void Step() {
        phase_ += 3 * Time::deltaTime();
        Vector3 p = transform()->position();
        p.y = base_ + height * Mathf::Sin(phase_);
        transform()->SetPosition(p);
    }
    static void BindFields(engine::Fields<Bob>& f) { f.Field("height", &Bob::height); }

private:
    float base_ = 0, phase_ = 0;
};

// An enemy walking from side to side across the lanes.
class Patrol : public Component {
public:
    float speed = 2;
    void Update() override { Step(); }
    void Step() {
        Vector3 p = transform()->position();
        p.x += direction_ * speed * Time::deltaTime();
        if (p.x > 2.5f || p.x < -2.5f) {
            direction_ = -direction_;
            p.x = Mathf::Clamp(p.x, -2.5f, 2.5f);
        }
        transform()->SetPosition(p);
    }
    static void BindFields(engine::Fields<Patrol>& f) { f.Field("speed", &Patrol::speed); }

private:
    float direction_ = 1;
};

// A pendulum's arm swinging about the track's axis.
class Pendulum : public Component {
public:
    float amplitude = 60;
    void Update() override { Step(); }
    void Step() {
        time_ += Time::deltaTime();
        transform()->SetLocalRotation(
            Quaternion::AngleAxis(amplitude * Mathf::Sin(time_ * 2), Vector3::forward()));
    }
    static void BindFields(engine::Fields<Pendulum>& f) { f.Field("amplitude", &Pendulum::amplitude); }

private:
    float time_ = 0;
};

// A bar rolling towards the runner and back to where it started, turning as it goes.
class Roller : public Component {
public:
    float speed = 4;
    void Start() override { start_ = transform()->position().z; }
    void Update() override { Step(); }
    void Step() {
        const float dt = Time::deltaTime();
        Vector3 p = transform()->position();
        p.z = p.z - speed * dt < start_ - 10 ? start_ : p.z - speed * dt;
        transform()->SetPosition(p);
        transform()->Rotate({-speed * dt * 30, 0, 0});
    }
    static void BindFields(engine::Fields<Roller>& f) { f.Field("speed", &Roller::speed); }

private:
    float start_ = 0;
};

// A wall rising out of the ground and sinking back.
class Riser : public Component {
public:
    float speed = 1.5f;
    void Update() override { Step(); }
    void Step() {
        Vector3 p = transform()->position();
        p.y += direction_ * speed * Time::deltaTime();
        if (p.y > 2 || p.y < 0) direction_ = -direction_;
        transform()->SetPosition(p);
    }
    static void BindFields(engine::Fields<Riser>& f) { f.Field("speed", &Riser::speed); }

private:
    float direction_ = 1;
};

// A hammer's base held to the verge on its side of the track.
class LaneSnap : public Component {
public:
    float verge = 3;
    void Update() override { Step(); }
    void Step() {
        Vector3 p = transform()->position();
        p.x = p.x < 0 ? -verge : verge;
        transform()->SetPosition(p);
    }
    static void BindFields(engine::Fields<LaneSnap>& f) { f.Field("verge", &LaneSnap::verge); }
};

// A lantern's light swaying in the wind.
class Sway : public Component {
public:
    float degrees = 8;
    void Update() override { Step(); }
    void Step() {
        time_ += Time::deltaTime();
        transform()->SetLocalEulerAngles({0, 0, degrees * Mathf::Sin(time_)});
    }
    static void BindFields(engine::Fields<Sway>& f) { f.Field("degrees", &Sway::degrees); }

private:
    float time_ = 0;
};

// What the other components of a level are to the dispatch: data without an Update.
class Mesh : public Component {
public:
    std::string mesh, material;
    Vector3 tint{1, 1, 1};
    static void BindFields(engine::Fields<Mesh>& f) {
        f.Field("mesh", &Mesh::mesh).Field("material", &Mesh::material).Field("tint", &Mesh::tint);
    }
};
class Box : public Component {
public:
    Vector3 center, size{1, 1, 1};
    static void BindFields(engine::Fields<Box>& f) {
        f.Field("center", &Box::center).Field("size", &Box::size);
    }
};

void RegisterTypes() {
    engine::ComponentType::Register<Spin>("Spin");
    engine::ComponentType::Register<Bob>("Bob");
    engine::ComponentType::Register<Patrol>("Patrol");
    engine::ComponentType::Register<Pendulum>("Pendulum");
    engine::ComponentType::Register<Roller>("Roller");
    engine::ComponentType::Register<Riser>("Riser");
    engine::ComponentType::Register<LaneSnap>("LaneSnap");
    engine::ComponentType::Register<Sway>("Sway");
    engine::ComponentType::Register<Mesh>("Mesh");
    engine::ComponentType::Register<Box>("Box");
}

// ---- the scene -----------------------------------------------------------------------------------------

// The track's pieces as its templates are: where the moving part sits, and an inactive effect child (a
// burst shown on contact) with an Update of its own in six of the eight. The effects are the level's
// Updates that are never dispatched (218 of 508 in Level20).
struct Piece {
    const char* name;
    const char* root;    // the root's components
    const char* child;   // its one child's
    const char* effect;  // the inactive effect child's, or nullptr
};
constexpr Piece kPieces[] = {
    {"Coin", R"({"type": "Box", "fields": {"size": [0.8, 0.8, 0.8]}})",
     R"({"type": "Mesh", "fields": {"mesh": "coin", "material": "Gold"}}, {"type": "Spin"})",
     R"({"type": "Spin"})"},
    {"Star", R"({"type": "Box"}, {"type": "Bob"})", R"({"type": "Mesh", "fields": {"mesh": "star"}})",
     R"({"type": "Spin", "fields": {"speed": 360}})"},
    {"Enemy", R"({"type": "Box"}, {"type": "Patrol", "fields": {"speed": 1.5}})",
     R"({"type": "Mesh", "fields": {"mesh": "enemy"}})", R"({"type": "Bob"})"},
    {"Pendulum", R"({"type": "Mesh", "fields": {"mesh": "post"}})",
     R"({"type": "Pendulum"}, {"type": "Box", "fields": {"center": [0, -3, 0]}}, {"type": "Mesh"})",
     R"({"type": "Sway"})"},
    {"RollingBar", R"({"type": "Box", "fields": {"size": [2, 0.5, 0.5]}}, {"type": "Roller"})",
     R"({"type": "Mesh", "fields": {"mesh": "bar"}})", R"({"type": "Spin"})"},
    {"Wall", R"({"type": "Box", "fields": {"size": [2.5, 2, 0.5]}}, {"type": "Riser"})",
     R"({"type": "Mesh", "fields": {"mesh": "wall"}})", R"({"type": "Patrol"})"},
    {"Hammer", R"({"type": "LaneSnap"})",
     R"({"type": "Box"}, {"type": "Mesh", "fields": {"mesh": "hammer"}})", nullptr},
    {"Lantern", R"({"type": "Mesh", "fields": {"mesh": "lantern"}})",
     R"({"type": "Sway", "fields": {"degrees": 5}})", nullptr},
};
constexpr int kPieceKinds = static_cast<int>(std::size(kPieces));

struct Size {
    const char* name;
    int pieces;   // each has one dispatched Update
    int scenery;  // objects without an Update
};

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

// The scene file's text: pieces of every kind and scenery in a shuffled order along the track, as a
// level lists them.
std::string SceneText(const Size& size) {
    std::vector<int> order;  // a piece kind, or -1 for scenery
    for (int i = 0; i < size.pieces; ++i)
        order.push_back(i % kPieceKinds);
    order.insert(order.end(), static_cast<size_t>(size.scenery), -1);
    for (size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i) + 1))]);

    const float length = static_cast<float>(size.pieces + size.scenery) * 0.26f;
    std::string text = R"({"objects": [)";
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string position = "[" + Number(2.5f * static_cast<float>(engine::Random::Range(-1, 2))) +
                                     ", 0, " + Number(engine::Random::Range(0.0f, length)) + "]";
        if (i) text += ",\n";
        if (order[i] < 0) {
            // One in eight stands in the way (a verge's rock) and has a box too.
            text +=
                R"({"name": "Grass)" + std::to_string(i) + R"(", "position": )" + position +
                R"(, "components": [{"type": "Mesh", "fields": {"mesh": "grass", "material": "Meadow"}})" +
                (i % 8 ? "" : R"(, {"type": "Box"})") + "]}";
            continue;
        }
        const Piece& piece = kPieces[order[i]];
        text += R"({"name": ")" + std::string(piece.name) + std::to_string(i) + R"(", "position": )" +
                position + R"(, "components": [)" + piece.root +
                R"(], "children": [{"name": "Part", "components": [)" + piece.child + "]}";
        if (piece.effect)
            text +=
                R"(, {"name": "Effect", "active": false, "components": [)" + std::string(piece.effect) + "]}";
        text += "]}";
    }
    return text + "]}";
}

// ---- measuring -----------------------------------------------------------------------------------------

// The dispatched components as the plain loop calls them: kind and address, in the dispatch's order.
struct Direct {
    int kind;
    Component* component;
};

template <class T>
bool Is(const Component& c) {
    return c.type() == &engine::ComponentType::Of<T>();
}

std::vector<Direct> DispatchedInOrder(const engine::World& world) {
    std::vector<Direct> out;
    for (const auto& o : world.objects())
        for (const auto& c : o->components()) {
            if (!(c->type()->hooks() & engine::kHookUpdate) || !c->isActiveAndEnabled()) continue;
            const int kind = Is<Spin>(*c)       ? 0
                             : Is<Bob>(*c)      ? 1
                             : Is<Patrol>(*c)   ? 2
                             : Is<Pendulum>(*c) ? 3
                             : Is<Roller>(*c)   ? 4
                             : Is<Riser>(*c)    ? 5
                             : Is<LaneSnap>(*c) ? 6
                                                : 7;
            out.push_back({kind, c.get()});
        }
    return out;
}

// Fetching ahead as the engine's pass does, or the floor would stand above the dispatch in a large scene.
void CallDirectly(const std::vector<Direct>& list) {
    constexpr size_t kAhead = 8;
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead].component);
        const Direct& d = list[i];
        switch (d.kind) {
            case 0:
                static_cast<Spin*>(d.component)->Step();
                break;
            case 1:
                static_cast<Bob*>(d.component)->Step();
                break;
            case 2:
                static_cast<Patrol*>(d.component)->Step();
                break;
            case 3:
                static_cast<Pendulum*>(d.component)->Step();
                break;
            case 4:
                static_cast<Roller*>(d.component)->Step();
                break;
            case 5:
                static_cast<Riser*>(d.component)->Step();
                break;
            case 6:
                static_cast<LaneSnap*>(d.component)->Step();
                break;
            default:
                static_cast<Sway*>(d.component)->Step();
                break;
        }
    }
}

template <class Work>
double Nanoseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void Measure(const Size& size) {
    engine::Random::InitState(20);
    engine::World world;
    engine::LoadResult scene = engine::SceneLoader::LoadText(SceneText(size), "bench", world.resources());
    if (!scene.ok()) {
        std::printf("%s: the scene did not load: %s\n", size.name, scene.error.c_str());
        return;
    }
    world.Attach(std::move(scene.tree), world.NewObjectScene());
    for (int i = 0; i < 10; ++i)
        world.Tick(kFrameSeconds);  // Start runs, buffers settle

    size_t components = 0, updates = 0;
    for (const auto& o : world.objects()) {
        components += o->components().size();
        for (const auto& c : o->components())
            updates += (c->type()->hooks() & engine::kHookUpdate) != 0;
    }
    const std::vector<Direct> dispatched = DispatchedInOrder(world);
    const auto perUpdate = [&](double frameNanos) {
        return frameNanos / static_cast<double>(dispatched.size());
    };

    // Frames and plain loops take turns, so that both meet the caches in the same state.
    std::vector<double> frames, loops;
    frames.reserve(kFrames);
    loops.reserve(kFrames);
    long long allocations = 0;
    for (int i = 0; i < kFrames; ++i) {
        const long long before = bench::Allocations();
        frames.push_back(Nanoseconds([&] { world.Tick(kFrameSeconds); }));
        allocations += bench::Allocations() - before;
        loops.push_back(Nanoseconds([&] { CallDirectly(dispatched); }));
    }
    const double frame = bench::Summarise(frames).median;
    const double floor = bench::Summarise(loops).median;

    std::printf("%s: %zu objects, %zu components, %zu with an Update, %zu of them dispatched\n", size.name,
                world.objects().size(), components, updates, dispatched.size());
    std::printf(
        "  frame median %7.1f us: %5.2f ns per dispatched Update; the same bodies in a plain loop %5.2f ns\n",
        frame / 1000, perUpdate(frame), perUpdate(floor));
    std::printf("  the dispatch's own cost: %5.2f ns per Update (goal <= 5)\n", perUpdate(frame - floor));
    std::printf("  heap allocations per steady frame: %lld (goal 0)\n", allocations / kFrames);
}

}  // namespace

int main() {
    engine::Log::SetEnabled(false);
    RegisterTypes();
    // Level20: 2,751 objects in its scene, 508 Updates of which 290 dispatched; 10,000 keeps the mix.
    Measure({"Level20-sized scene", 290, 1954});
    Measure({"10,000 dispatched Updates", 10000, 67380});
    return 0;
}
