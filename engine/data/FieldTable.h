// How scene data meets code: each component type declares its fields once, by name and member. Its header
// declares the table against engine/data/FieldsFwd.h and its .cpp, which includes this header, fills it:
//
//     void Hammer::BindFields(Fields<Hammer>& f) { f.Field("speed", &Hammer::speed).Field("target",
//     &Hammer::target); }
//
// and the scene loader, template copies and tools all use that one table. A field's C++ type decides
// the JSON form it accepts (see FieldCodec below).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Operations.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"

namespace engine {

using Json = nlohmann::json;

// A field's value does not fit the field; the loader adds the file, object and field to the message.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What reading a field may need from the file being loaded.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Runs `resolve` once every object of the file exists (references are resolved then).
    virtual void Defer(std::function<void()> resolve) = 0;
    // The object at a path of names within the file ("Canvas/Lobby/Play"); throws FieldError if none.
    virtual GameObject* ResolvePath(std::string_view path) = 0;
    // The root of a template by resource path ("Pets/PET_1"); throws FieldError if none.
    virtual GameObject* ResolveTemplate(std::string_view resourcePath) = 0;
};

template <class T, class = void>
struct FieldCodec;

namespace detail {
template <class M>
struct IsComponentRef : std::false_type {};
template <class C>
struct IsComponentRef<Ref<C>> : std::is_base_of<Component, C> {};
template <class M>
struct IsComponentRefList : std::false_type {};
template <class C>
struct IsComponentRefList<std::vector<Ref<C>>> : std::is_base_of<Component, C> {};
}  // namespace detail

// The bounds a field declares for the numbers it takes (Fields::Range).
struct FieldRange {
    double min = 0;
    double max = 0;
};

namespace detail {
// Throws FieldError when `value` (a number, or a list of numbers) leaves `range`, or a list holds more
// than `maxCount` elements; other values are left to the field's codec.
void CheckLimits(const Json& value, const std::optional<FieldRange>& range, std::optional<size_t> maxCount);
}  // namespace detail

class FieldTable {
public:
    // A public operation that data may call by name, with no argument or one int, float or text.
    struct Operation {
        enum class Arg { None, Int, Float, Text };
        std::string name;
        Arg arg = Arg::None;
        std::function<void(void* target, const OperationArg& arg)> call;
    };

    struct Entry {
        std::string name;
        std::string typeName;
        std::function<void(void* target, const Json& value, FieldContext& context)> read;
        // Points references into a copied tree at the copy; empty for fields without references.
        std::function<void(void* target, const CopyMap& map)> remap;
        // For a field holding a component reference (Ref<SomeComponent>): the component it names now,
        // nullptr when empty or gone. Empty for every other field. For tools that find things by name.
        std::function<Component*(void* target)> component;
        // For a list of component references: the components its entries name now, in order, each
        // nullptr when empty or gone. Empty for every other field.
        std::function<std::vector<Component*>(void* target)> components;
        // The declared bounds of a number field (or of each number of a list), checked by `read`.
        std::optional<FieldRange> range;
        // The most elements a list field takes, checked by `read`.
        std::optional<size_t> maxCount;
    };

    void Add(Entry entry) { entries_.push_back(std::move(entry)); }
    Entry& Last() { return entries_.back(); }
    void AddOperation(Operation operation) { operations_.push_back(std::move(operation)); }
    const Operation* FindOperation(std::string_view name) const {
        for (const auto& o : operations_)
            if (o.name == name) return &o;
        return nullptr;
    }
    const std::vector<Operation>& operations() const { return operations_; }
    const Entry* Find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }
    // Remaps every reference field of a copied component.
    void Remap(void* target, const CopyMap& map) const {
        for (const auto& e : entries_)
            if (e.remap) e.remap(target, map);
    }

private:
    std::vector<Entry> entries_;
    std::vector<Operation> operations_;
};

// The fields of a component type: an empty table for a type that binds none or never registered.
const FieldTable& FieldsOf(const ComponentType& type);

// The builder handed to a type's BindFields.
template <class T>
class Fields {
public:
    explicit Fields(FieldTable& table) : table_(table) {}

    template <class M>
    Fields& Field(std::string name, M T::*member) {
        using Codec = FieldCodec<M>;
        FieldTable::Entry e;
        e.name = std::move(name);
        e.typeName = Codec::Name();
        e.read = [member](void* target, const Json& value, FieldContext& context) {
            Codec::Read(static_cast<T*>(target)->*member, value, context);
        };
        if constexpr (Codec::kHasReferences)
            e.remap = [member](void* target, const CopyMap& map) {
                Codec::Remap(static_cast<T*>(target)->*member, map);
            };
        if constexpr (detail::IsComponentRef<M>::value)
            e.component = [member](void* target) -> Component* {
                return (static_cast<T*>(target)->*member).get();
            };
        if constexpr (detail::IsComponentRefList<M>::value)
            e.components = [member](void* target) {
                std::vector<Component*> out;
                for (const auto& ref : static_cast<T*>(target)->*member)
                    out.push_back(ref.get());
                return out;
            };
        table_.Add(std::move(e));
        return *this;
    }

    // Bounds the field just added: its number, or each number of its list, must lie in [min, max]. Every
    // count and size that content gives gets bounds, so that no file can make the game loop or allocate
    // without end; a value outside is a load error naming the file, object and field.
    Fields& Range(double min, double max) { return Limit(FieldRange{min, max}, std::nullopt); }
    // Bounds the number of elements of the list field just added (every list takes at most
    // kMaxListElements anyway).
    Fields& MaxCount(size_t count) { return Limit(std::nullopt, count); }

    // Makes a public operation callable by name from data (animation events, button bindings).
    Fields& Method(std::string name, void (T::*method)()) {
        return AddOperation(std::move(name), FieldTable::Operation::Arg::None,
                            [method](T& t, const OperationArg&) { (t.*method)(); });
    }
    Fields& Method(std::string name, void (T::*method)(int)) {
        return AddOperation(std::move(name), FieldTable::Operation::Arg::Int,
                            [method](T& t, const OperationArg& a) {
                                (t.*method)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
                            });
    }
    Fields& Method(std::string name, void (T::*method)(float)) {
        return AddOperation(
            std::move(name), FieldTable::Operation::Arg::Float, [method](T& t, const OperationArg& a) {
                (t.*method)(std::holds_alternative<float>(a) ? std::get<float>(a)
                            : std::holds_alternative<int>(a) ? static_cast<float>(std::get<int>(a))
                                                             : 0.0f);
            });
    }
    Fields& Method(std::string name, void (T::*method)(const std::string&)) {
        return AddOperation(std::move(name), FieldTable::Operation::Arg::Text,
                            [method](T& t, const OperationArg& a) {
                                (t.*method)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a)
                                                                                   : std::string());
                            });
    }

    // Adds the fields and operations of a base class (which has its own BindFields).
    template <class Base>
    Fields& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        FieldTable baseTable;
        Fields<Base> base(baseTable);
        Base::BindFields(base);
        for (const auto& be : baseTable.entries()) {
            FieldTable::Entry e = be;
            e.read = [read = be.read](void* target, const Json& value, FieldContext& context) {
                read(static_cast<Base*>(static_cast<T*>(target)), value, context);
            };
            if (be.remap)
                e.remap = [remap = be.remap](void* target, const CopyMap& map) {
                    remap(static_cast<Base*>(static_cast<T*>(target)), map);
                };
            if (be.component)
                e.component = [component = be.component](void* target) {
                    return component(static_cast<Base*>(static_cast<T*>(target)));
                };
            if (be.components)
                e.components = [components = be.components](void* target) {
                    return components(static_cast<Base*>(static_cast<T*>(target)));
                };
            table_.Add(std::move(e));
        }
        for (const auto& bo : baseTable.operations()) {
            FieldTable::Operation o = bo;
            o.call = [call = bo.call](void* target, const OperationArg& arg) {
                call(static_cast<Base*>(static_cast<T*>(target)), arg);
            };
            table_.AddOperation(std::move(o));
        }
        return *this;
    }

private:
    Fields& Limit(std::optional<FieldRange> range, std::optional<size_t> maxCount) {
        FieldTable::Entry& e = table_.Last();
        if (range) e.range = range;
        if (maxCount) e.maxCount = maxCount;
        e.read = [read = std::move(e.read), range, maxCount](void* target, const Json& value,
                                                             FieldContext& context) {
            detail::CheckLimits(value, range, maxCount);
            read(target, value, context);
        };
        return *this;
    }

    template <class F>
    Fields& AddOperation(std::string name, FieldTable::Operation::Arg arg, F call) {
        table_.AddOperation({std::move(name), arg, [call](void* target, const OperationArg& a) {
                                 call(*static_cast<T*>(target), a);
                             }});
        return *this;
    }

    FieldTable& table_;
};

// ---- codecs: one per field type ------------------------------------------------------------------------
// A codec reads a JSON value into its field. The JSON itself is only declared here: the readers of
// plain values live in FieldTable.cpp, and the templates reach their JSON through the small functions
// of `detail`, so that a component's .cpp does not compile the JSON library.

namespace detail {
[[noreturn]] void ThrowFieldType(std::string_view expected, const Json& value);
float ReadFloat(const Json& value);
std::vector<float> ReadFloats(const Json& value, size_t minCount, size_t maxCount, std::string_view what);
// The text of a string value; none for any other value.
std::optional<std::string> TextOf(const Json& value);
// An integer value as is; throws FieldError (expecting `expected`) for any other value.
int64_t ReadInteger(const Json& value, std::string_view expected);
// None for null, the text of a string value; throws FieldError (expecting `expected`) otherwise.
std::optional<std::string> ReadNameOrNull(const Json& value, std::string_view expected);
// The element count of a list of at most `maxCount` elements, and one element of it; throws FieldError
// for any other value.
size_t ListSize(const Json& value, size_t maxCount);
const Json& ListElement(const Json& value, size_t index);
// Calls `member` with every name and value of an object; throws FieldError (expecting `expected`) for
// any other value.
void ForEachMember(const Json& value, std::string_view expected,
                   const std::function<void(const std::string&, const Json&)>& member);
}  // namespace detail

template <class T>
struct PlainCodec {
    static constexpr bool kHasReferences = false;
    static void Remap(T&, const CopyMap&) {}
};

template <>
struct FieldCodec<float> : PlainCodec<float> {
    static std::string Name() { return "number"; }
    static void Read(float& out, const Json& v, FieldContext&) { out = detail::ReadFloat(v); }
};

template <>
struct FieldCodec<double> : PlainCodec<double> {
    static std::string Name() { return "number"; }
    static void Read(double& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<int> : PlainCodec<int> {
    static std::string Name() { return "integer"; }
    static void Read(int& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static std::string Name() { return "boolean"; }
    static void Read(bool& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static std::string Name() { return "text"; }
    static void Read(std::string& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<Vector2> : PlainCodec<Vector2> {
    static std::string Name() { return "vector2"; }
    static void Read(Vector2& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<Vector3> : PlainCodec<Vector3> {
    static std::string Name() { return "vector3"; }
    static void Read(Vector3& out, const Json& v, FieldContext&);
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> : PlainCodec<Quaternion> {
    static std::string Name() { return "euler angles"; }
    static void Read(Quaternion& out, const Json& v, FieldContext&);
};

// Colours are [r, g, b], [r, g, b, a] (0 to 1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static std::string Name() { return "colour"; }
    static void Read(Color& out, const Json& v, FieldContext&);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static std::string Name() { return "enumeration"; }
    static void Read(E& out, const Json& v, FieldContext&) {
        if constexpr (NamedEnum<E>) {
            if (const std::optional<std::string> text = detail::TextOf(v)) {
                const std::optional<E> value = EnumValue<E>(*text);
                if (!value) throw FieldError("'" + *text + "' is not a value of this enumeration");
                out = *value;
                return;
            }
        }
        const int64_t raw = detail::ReadInteger(v, "an enumeration value");
        if constexpr (NamedEnum<E>) {
            for (const auto& [value, name] : EnumNames(E{}))
                if (static_cast<int64_t>(value) == raw) {
                    out = value;
                    return;
                }
            throw FieldError(std::to_string(raw) + " is not a value of this enumeration");
        } else {
            out = static_cast<E>(raw);
        }
    }
};

// Far above any list of ours; a field whose list size matters more declares its own MaxCount.
inline constexpr size_t kMaxListElements = 10000;

template <class X>
struct FieldCodec<std::vector<X>> {
    using Inner = FieldCodec<X>;
    static constexpr bool kHasReferences = Inner::kHasReferences;
    static std::string Name() { return "list of " + Inner::Name(); }
    static void Read(std::vector<X>& out, const Json& v, FieldContext& context) {
        const size_t count = detail::ListSize(v, kMaxListElements);
        // Elements are read in place, so references deferred by an element stay valid.
        out.clear();
        out.resize(count);
        for (size_t i = 0; i < count; ++i) {
            try {
                Inner::Read(out[i], detail::ListElement(v, i), context);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static void Remap(std::vector<X>& values, const CopyMap& map) {
        for (auto& x : values)
            Inner::Remap(x, map);
    }
};

// A map keyed by a named enumeration, written as a JSON object from value names to values:
// {"SKIN_0": "#FF0000", "SKIN_1": ...}.
template <NamedEnum K, class V>
struct FieldCodec<std::map<K, V>> {
    using Inner = FieldCodec<V>;
    static constexpr bool kHasReferences = Inner::kHasReferences;
    static std::string Name() { return "map of " + Inner::Name(); }
    static void Read(std::map<K, V>& out, const Json& v, FieldContext& context) {
        out.clear();
        detail::ForEachMember(v, "an object of enumeration names",
                              [&](const std::string& name, const Json& value) {
                                  const std::optional<K> key = EnumValue<K>(name);
                                  if (!key)
                                      throw FieldError("'" + name + "' is not a value of this enumeration");
                                  try {
                                      Inner::Read(out[*key], value, context);
                                  } catch (const FieldError& e) {
                                      throw FieldError("entry " + name + ": " + e.what());
                                  }
                              });
    }
    static void Remap(std::map<K, V>& values, const CopyMap& map) {
        for (auto& [key, x] : values)
            Inner::Remap(x, map);
    }
};

// An object of the same file by path, a template by {"template": "Res/Path"}, or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr bool kHasReferences = true;
    static std::string Name() { return "object path"; }
    static void Read(Ref<GameObject>& out, const Json& v, FieldContext& context);
    static void Remap(Ref<GameObject>& ref, const CopyMap& map) {
        if (auto it = map.objects.find(ref.raw()); it != map.objects.end()) ref = it->second;
    }
};

// The first component of that type on the object at a path of the same file, or null.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr bool kHasReferences = true;
    static std::string Name() { return "path to a " + ComponentType::Of<C>().name(); }
    static void Read(Ref<C>& out, const Json& v, FieldContext& context) {
        out = nullptr;
        std::optional<std::string> name = detail::ReadNameOrNull(v, "an object path");
        if (!name) return;
        context.Defer([&out, path = std::move(*name), &context] {
            GameObject* target = context.ResolvePath(path);
            C* component = target->GetComponent<C>();
            if (!component) throw FieldError("'" + path + "' has no " + ComponentType::Of<C>().name());
            out = component;
        });
    }
    static void Remap(Ref<C>& ref, const CopyMap& map) {
        if (auto it = map.components.find(ref.raw()); it != map.components.end())
            ref = dynamic_cast<C*>(it->second);
    }
};

// An asset by name, from the Assets registry.
template <class A>
struct FieldCodec<std::shared_ptr<const A>> : PlainCodec<std::shared_ptr<const A>> {
    static std::string Name() { return "asset name"; }
    static void Read(std::shared_ptr<const A>& out, const Json& v, FieldContext&) {
        out = nullptr;
        const std::optional<std::string> name = detail::ReadNameOrNull(v, "an asset name");
        if (!name) return;
        out = Assets::Find<A>(*name);
        if (!out) throw FieldError("no asset named '" + *name + "'");
    }
};

template <>
struct FieldCodec<OperationCall> {
    static constexpr bool kHasReferences = true;
    static std::string Name() { return "operation call"; }
    static void Read(OperationCall& out, const Json& v, FieldContext& context);
    static void Remap(OperationCall& call, const CopyMap& map) {
        if (auto it = map.components.find(call.target.raw()); it != map.components.end())
            call.target = it->second;
    }
};

// A plain record with its own BindFields, written as a JSON object.
template <class S>
requires(!std::is_base_of_v<Component, S> &&
         requires(Fields<S> & f) { S::BindFields(f); }) struct FieldCodec<S> {
    static const FieldTable& Table() {
        static const FieldTable table = [] {
            FieldTable t;
            Fields<S> f(t);
            S::BindFields(f);
            return t;
        }();
        return table;
    }
    static constexpr bool kHasReferences = true;  // remapping a record without references is a no-op
    static std::string Name() { return "record"; }
    static void Read(S& out, const Json& v, FieldContext& context) {
        detail::ForEachMember(v, "an object", [&](const std::string& key, const Json& value) {
            const FieldTable::Entry* e = Table().Find(key);
            if (!e) throw FieldError("unknown member '" + key + "'");
            try {
                e->read(&out, value, context);
            } catch (const FieldError& err) {
                throw FieldError("member '" + key + "': " + err.what());
            }
        });
    }
    static void Remap(S& value, const CopyMap& map) { Table().Remap(&value, map); }
};

}  // namespace engine
