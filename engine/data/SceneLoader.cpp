/*
 * Builds a detached object tree from scene JSON in two passes. ReadObject walks the entries depth
 * first, making nodes, components and field values; Load then runs the work queued through Defer,
 * when all objects of the file exist and paths to them can be resolved. Loader is itself the
 * FieldContext handed to the field codecs, and objectPath_, component_ and field_ track the place
 * being read, so they must be set before a step that can fail. A FieldError carries no place: it
 * is caught near its source and rethrown as a LoadError, which LoadText turns into the result's
 * error text.
 */
#include "engine/data/SceneLoader.h"

#include <set>

#include "engine/core/TextFile.h"
#include "engine/data/FieldTable.h"
#include "engine/json/JsonText.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

// An error that already carries its full place (file, object, field).
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keys outside these sets are errors, so a misspelt "postion" fails the load instead of being
// ignored. A new key must be added here as well as where it is read.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "template", "components", "children"};
const std::set<std::string, std::less<>> kComponentKeys = {"type", "enabled", "fields"};

class Loader final : public FieldContext {
public:
    Loader(std::string_view fileName, Resources& resources) : file_(fileName), resources_(resources) {}

    ObjectTree Load(const Json& document) {
        // The order of the tests matters: "objects" is indexed only once it is known to be there.
        // An empty list passes and gives an empty tree.
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
            throw LoadError(file_ + ": expected {\"objects\": [...]}");
        for (const auto& entry : document["objects"])
            ReadObject(entry, nullptr, "");
        // The current place now names whatever was read last, so errors use the place saved with
        // each entry. A resolver must not call Defer, since growing the vector would invalidate
        // this loop.
        for (auto& d : deferred_) {
            try {
                d.resolve();
            } catch (const FieldError& e) {
                throw LoadError(Where(d.objectPath, d.component, d.field) + e.what());
            }
        }
        // A member is not moved implicitly on return, hence the std::move. It leaves the loader
        // spent, good for one Load.
        return std::move(tree_);
    }

    void Defer(std::function<void()> resolve) override {
        deferred_.push_back({objectPath_, component_, field_, std::move(resolve)});
    }

    // The part before the first slash must name a root, and the rest is searched below it:
    // "Canvas/Lobby" looks for "Lobby" under the root "Canvas". Roots sharing a name are tried in
    // file order until one has the rest of the path. During the walk only the objects read so far
    // can be found.
    GameObject* ResolvePath(std::string_view path) override {
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        throw FieldError("no object at path '" + std::string(path) + "' in this file");
    }

    GameObject* ResolveTemplate(std::string_view resourcePath) override {
        std::string error;
        GameObject* root = resources_.Load(resourcePath, error);
        if (!root) throw FieldError("template '" + std::string(resourcePath) + "': " + error);
        return root;
    }

private:
    struct Deferred {
        std::string objectPath, component, field;
        std::function<void()> resolve;
    };

    // Empty parts are left out. With all three set, the prefix reads like "a.json: object
    // 'Track/Hammer': component Hammer: field 'speed': ".
    std::string Where(std::string_view objectPath, std::string_view component, std::string_view field) const {
        std::string s = file_ + ": object '" + std::string(objectPath) + "'";
        if (!component.empty()) s += ": component " + std::string(component);
        if (!field.empty()) s += ": field '" + std::string(field) + "'";
        return s + ": ";
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw LoadError(Where(objectPath_, component_, field_) + message);
    }

    // A missing key gives the fallback, which for a template copy is the value it already has.
    // field_ is set only around the codec call; on failure it stays set, because Fail puts it in
    // the message.
    template <class T>
    T Read(const Json& entry, const char* key, const char* what, T fallback) {
        if (!entry.contains(key)) return fallback;
        field_ = key;
        T value = fallback;
        try {
            FieldCodec<T>::Read(value, entry[key], *this);
        } catch (const FieldError& e) {
            Fail(std::string(what) + ": " + e.what());
        }
        field_.clear();
        return value;
    }

    void ReadObject(const Json& entry, GameObject* parent, const std::string& parentPath) {
        if (!entry.is_object()) {
            objectPath_ = parentPath + "/?";
            Fail("an object entry must be a JSON object");
        }
        // The name is settled before the other checks so that their errors can name the object.
        // Without a "name", the template "Track/Coin" gives "Coin"; with neither, it is
        // "GameObject".
        const std::string name = entry.contains("name") && entry["name"].is_string()
                                     ? entry["name"].get<std::string>()
                                 : entry.contains("template") && entry["template"].is_string()
                                     ? LastPart(entry["template"].get<std::string>())
                                     : "GameObject";
        objectPath_ = parentPath.empty() ? name : parentPath + "/" + name;
        component_.clear();
        field_.clear();
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!kObjectKeys.contains(it.key())) Fail("unknown key '" + it.key() + "'");

        GameObject* node = nullptr;
        if (entry.contains("template")) {
            field_ = "template";
            if (!entry["template"].is_string()) Fail("expected a resource path");
            GameObject* original = nullptr;
            try {
                original = ResolveTemplate(entry["template"].get<std::string>());
            } catch (const FieldError& e) {
                Fail(e.what());
            }
            field_.clear();
            node = CopyInto(*original, parent);
            // Paths are matched by name, so the copy takes the entry's name in place of its
            // original's.
            node->SetName(name);
        } else {
            node = tree_.Add(name, parent);
        }
        if (!parent) roots_.push_back(node);

        // Kept in a local because reading a child overwrites objectPath_, and the next sibling
        // still needs its parent's path.
        const std::string path = objectPath_;
        Transform* t = node->transform();
        if (entry.contains("tag")) node->SetTag(Read<std::string>(entry, "tag", "tag", node->tag()));
        t->SetLocalPosition(Read<Vector3>(entry, "position", "position", t->localPosition()));
        t->SetLocalRotation(Read<Quaternion>(entry, "rotation", "rotation", t->localRotation()));
        t->SetLocalScale(Read<Vector3>(entry, "scale", "scale", t->localScale()));
        if (!Read<bool>(entry, "active", "active", true)) node->SetActive(false);

        if (entry.contains("components")) {
            if (!entry["components"].is_array()) Fail("\"components\" must be a list");
            for (const auto& c : entry["components"])
                ReadComponent(c, *node, entry.contains("template"));
        }
        // Otherwise an error about "children" would name the last component read.
        component_.clear();
        if (entry.contains("children")) {
            if (!entry["children"].is_array()) Fail("\"children\" must be a list");
            for (const auto& child : entry["children"])
                ReadObject(child, node, path);
        }
    }

    void ReadComponent(const Json& entry, GameObject& node, bool templateCopy) {
        component_.clear();
        field_.clear();
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            Fail("a component entry needs a \"type\"");
        const std::string typeName = entry["type"].get<std::string>();
        component_ = typeName;
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!kComponentKeys.contains(it.key())) Fail("unknown key '" + it.key() + "'");
        const ComponentType* type = ComponentType::Find(typeName);
        if (!type) Fail("unknown component type '" + typeName + "'");

        // On a template copy the entry sets fields of the component it already has; an object of this
        // file gets one component per entry (two colliders, say).
        Component* component = templateCopy ? node.GetComponentByType(*type) : nullptr;
        // Only a component of exactly this type is reused, as the fields below are looked up in
        // this type's own table.
        if (!component || component->type() != type) {
            // create() returns the factory, which is empty for types that data cannot make; the
            // second pair of parentheses runs it.
            if (!type->create()) Fail("this component type cannot be made from scene data");
            component = node.AddComponentInstance(type->create()(), *type);
        }
        if (entry.contains("enabled")) {
            field_ = "enabled";
            if (!entry["enabled"].is_boolean()) Fail("expected true or false");
            component->SetEnabled(entry["enabled"].get<bool>());
            field_.clear();
        }
        if (!entry.contains("fields")) return;
        const Json& fields = entry["fields"];
        if (!fields.is_object()) Fail("\"fields\" must be an object");
        // The field readers take an untyped pointer, so it must come from the same type whose
        // table is searched below.
        void* target = type->FieldTargetOf(*component);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            field_ = it.key();
            const FieldTable::Entry* f = FieldsOf(*type).Find(it.key());
            if (!f) Fail("no such field");
            try {
                f->read(target, it.value(), *this);
            } catch (const FieldError& e) {
                Fail(e.what());
            }
        }
        field_.clear();
    }

    // A template copy made inside this file's tree, so that paths reach into it.
    GameObject* CopyInto(const GameObject& original, GameObject* parent) {
        ObjectTree copy = ObjectTree::CopyOf(original);
        // Taken before Release gives the nodes away. Without a parent the copy is not linked and
        // stays a root.
        GameObject* root = copy.roots().front();
        for (auto& n : copy.Release())
            tree_.Adopt(std::move(n));
        if (parent) tree_.Link(root, parent);
        return root;
    }

    static std::string LastPart(const std::string& path) {
        const auto slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    std::string file_;
    Resources& resources_;
    ObjectTree tree_;
    // The tree's roots as they are added: paths are resolved often, and the tree would find them by
    // going through all of its objects.
    std::vector<GameObject*> roots_;
    std::vector<Deferred> deferred_;
    std::string objectPath_, component_, field_;
};

}  // namespace

void SceneLoader::Install() {
    SceneFiles::SetReader(&SceneLoader::LoadFile);
}

LoadResult SceneLoader::LoadText(std::string_view text, std::string_view fileName, Resources& resources) {
    // Templates that this file names are read through the scene's reader.
    Install();
    LoadResult result;
    Json document;
    if (std::string error; !ParseJson(text, document, error)) {
        result.error = std::string(fileName) + ": " + error;
        return result;
    }
    // A partly built tree belongs to the loader and goes with it when an error is thrown. Only
    // LoadError is caught, so a FieldError has to be converted inside Loader.
    try {
        Loader loader(fileName, resources);
        result.tree = loader.Load(document);
    } catch (const LoadError& e) {
        result.error = e.what();
        result.tree = ObjectTree{};
    }
    return result;
}

LoadResult SceneLoader::LoadFile(const std::string& path, Resources& resources) {
    std::string text;
    LoadResult result;
    // The reason for a failed read arrives in result.error and is then prefixed with the path.
    if (!ReadTextFile(path, text, result.error)) {
        result.error = path + ": " + result.error;
        return result;
    }
    return LoadText(text, path, resources);
}

}  // namespace engine
