/*
 * Reads JSON values into typed fields and calls operations on components by name. Codecs check a
 * value's type before storing it and report a misfit by throwing FieldError. Object paths are not
 * resolved while reading: they go to the context's Defer and are filled in later, so a field must
 * stay at its address until then. Operation calls use the same tables twice: reading checks the
 * name and argument, and invoking looks the name up again on the target's own type.
 */
#include "engine/data/FieldTable.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"

namespace engine {

namespace detail {

void ThrowFieldType(std::string_view expected, const Json& value) {
    throw FieldError("expected " + std::string(expected) + ", found " + JsonExcerpt(value));
}

namespace {

// A stream prints 10 as "10", where std::to_string would give "10.000000".
std::string Shown(double x) {
    std::ostringstream text;
    text << x;
    return text.str();
}

}  // namespace

void CheckLimits(const Json& value, const std::optional<FieldRange>& range, std::optional<size_t> maxCount) {
    // The count is tested first, so an overlong list is refused before its elements are walked.
    if (maxCount && value.is_array() && value.size() > *maxCount)
        throw FieldError("a list of at most " + std::to_string(*maxCount) + " elements, found " +
                         std::to_string(value.size()));
    if (!range) return;
    const auto check = [&](const Json& number) {
        // Anything but a number passes, so that the field's codec, which runs after this check,
        // reports the wrong type in its own words.
        if (!number.is_number()) return;
        const double x = number.get<double>();
        // Written as a negation so that a NaN, for which both comparisons are false, is refused
        // too.
        if (!(x >= range->min && x <= range->max))
            throw FieldError("must be from " + Shown(range->min) + " to " + Shown(range->max) + ", found " +
                             JsonExcerpt(number));
    };
    // A list is skipped by this call and its elements are checked below, one level deep: numbers
    // in a list inside the list are not looked at.
    check(value);
    if (value.is_array())
        for (const Json& element : value)
            check(element);
}

float ReadFloat(const Json& value) {
    if (!value.is_number()) ThrowFieldType("a number", value);
    const double x = value.get<double>();
    // JSON numbers are read as doubles, and converting one beyond a float's range is undefined:
    // 1e39 fits a double but is refused here.
    if (!(std::abs(x) <= std::numeric_limits<float>::max()))
        ThrowFieldType("a number within a float's range", value);
    return static_cast<float>(x);
}

std::vector<float> ReadFloats(const Json& value, size_t minCount, size_t maxCount, std::string_view what) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) ThrowFieldType(what, value);
    std::vector<float> out;
    out.reserve(value.size());
    for (const auto& x : value) {
        // Tested here although ReadFloat would refuse it as well, so that the message shows the
        // whole form expected, such as "[x, y]", and the whole list found.
        if (!x.is_number()) ThrowFieldType(what, value);
        out.push_back(ReadFloat(x));
    }
    return out;
}

std::optional<std::string> TextOf(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

int64_t ReadInteger(const Json& value, std::string_view expected) {
    if (!value.is_number_integer()) ThrowFieldType(expected, value);
    return value.get<int64_t>();
}

// Null means an empty reference and is told apart from an empty text, which is returned as a name.
std::optional<std::string> ReadNameOrNull(const Json& value, std::string_view expected) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) ThrowFieldType(expected, value);
    return value.get<std::string>();
}

size_t ListSize(const Json& value, size_t maxCount) {
    if (!value.is_array()) ThrowFieldType("a list", value);
    CheckLimits(value, std::nullopt, maxCount);
    return value.size();
}

// The index must be below the count ListSize gave; the lookup itself does not check it.
const Json& ListElement(const Json& value, size_t index) {
    return value[index];
}

// Members come sorted by name, not as written in the file, because nlohmann::json keeps an object
// in a sorted map.
void ForEachMember(const Json& value, std::string_view expected,
                   const std::function<void(const std::string&, const Json&)>& member) {
    if (!value.is_object()) ThrowFieldType(expected, value);
    for (auto it = value.begin(); it != value.end(); ++it)
        member(it.key(), it.value());
}

}  // namespace detail

void FieldCodec<double>::Read(double& out, const Json& v, FieldContext&) {
    if (!v.is_number()) detail::ThrowFieldType("a number", v);
    out = v.get<double>();
}

void FieldCodec<int>::Read(int& out, const Json& v, FieldContext&) {
    // The test is on how the number is written: 3 is an integer, 3.0 is not and is refused.
    if (!v.is_number_integer()) detail::ThrowFieldType("an integer", v);
    // Read unsigned first: above INT64_MAX, get<int64_t> would wrap to a small negative number.
    const bool tooLarge = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t{INT32_MAX};
    // The 0 only fills the place of a value that is not read, since tooLarge throws on the next
    // line. 3000000000 is unsigned and above 2147483647, so it takes that way; -5 is not unsigned
    // and is read directly.
    const auto value = tooLarge ? int64_t{0} : v.get<int64_t>();
    if (tooLarge || value < INT32_MIN || value > INT32_MAX) throw FieldError("integer out of range");
    out = static_cast<int>(value);
}

void FieldCodec<bool>::Read(bool& out, const Json& v, FieldContext&) {
    if (!v.is_boolean()) detail::ThrowFieldType("true or false", v);
    out = v.get<bool>();
}

void FieldCodec<std::string>::Read(std::string& out, const Json& v, FieldContext&) {
    if (!v.is_string()) detail::ThrowFieldType("a text", v);
    out = v.get<std::string>();
}

void FieldCodec<Vector2>::Read(Vector2& out, const Json& v, FieldContext&) {
    auto f = detail::ReadFloats(v, 2, 2, "[x, y]");
    out = {f[0], f[1]};
}

void FieldCodec<Vector3>::Read(Vector3& out, const Json& v, FieldContext&) {
    auto f = detail::ReadFloats(v, 3, 3, "[x, y, z]");
    out = {f[0], f[1], f[2]};
}

void FieldCodec<Quaternion>::Read(Quaternion& out, const Json& v, FieldContext&) {
    auto f = detail::ReadFloats(v, 3, 3, "[x, y, z] in degrees");
    out = Quaternion::Euler(f[0], f[1], f[2]);
}

void FieldCodec<Color>::Read(Color& out, const Json& v, FieldContext&) {
    // A text is tried as an HTML colour; anything else must be a list of numbers.
    if (v.is_string()) {
        if (!Color::TryParseHtmlString(v.get<std::string>(), out))
            throw FieldError("'" + v.get<std::string>() + "' is not a colour");
        return;
    }
    auto f = detail::ReadFloats(v, 3, 4, "[r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    // Alpha is 1 when left out: [1, 0, 0] becomes (1, 0, 0, 1).
    out = Color(f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f);
}

void FieldCodec<Ref<GameObject>>::Read(Ref<GameObject>& out, const Json& v, FieldContext& context) {
    // Cleared first, so null empties the field and a path that fails to resolve leaves no earlier
    // reference behind.
    out = nullptr;
    if (v.is_null()) return;
    // "template" must be the only member; an object with a second one falls through to the type
    // error. Templates are resolved at once, as they do not depend on the file's own objects.
    if (v.is_object() && v.size() == 1 && v.contains("template") && v["template"].is_string()) {
        out = context.ResolveTemplate(v["template"].get<std::string>());
        return;
    }
    if (!v.is_string()) detail::ThrowFieldType("an object path or {\"template\": path}", v);
    // The path may name an object that comes later in the file, so the lookup waits. The path is
    // copied, but the field and the context are held by reference and must both still exist when
    // it runs.
    context.Defer([&out, path = v.get<std::string>(), &context] { out = context.ResolvePath(path); });
}

}  // namespace engine

namespace engine {

// Types without a table share one empty one, so callers can search the result without a null test.
const FieldTable& FieldsOf(const ComponentType& type) {
    static const FieldTable empty;
    return type.fields() ? *type.fields() : empty;
}

// True means the operation was found, not that it succeeded: a std::exception it throws is logged
// and still gives true. False means the component has no type or the type has no operation of that
// name.
bool Operations::Invoke(Component& component, std::string_view name, const OperationArg& arg) {
    const ComponentType* type = component.type();
    const FieldTable::Operation* op = type ? FieldsOf(*type).FindOperation(name) : nullptr;
    if (!op) return false;
    try {
        // The table's functions cast the untyped pointer straight to the component's own class, so
        // it must come from FieldTargetOf and not from the component's address.
        op->call(type->FieldTargetOf(component), arg);
    } catch (const std::exception& e) {
        Log::Error("Exception in " + std::string(name) + " of '" + component.name() + "' (" + type->name() +
                   "): " + e.what());
    }
    return true;
}

int Operations::SendMessage(GameObject& object, std::string_view name, const OperationArg& arg) {
    int called = 0;
    // An operation may add components; only those present at the start are called.
    const size_t count = object.components().size();
    // The current size is tested on each turn as well, since an operation may also remove
    // components and leave the index past the end.
    for (size_t i = 0; i < count && i < object.components().size(); ++i)
        if (Invoke(*object.components()[i], name, arg)) ++called;
    return called;
}

void OperationCall::Invoke() const {
    // An empty or vanished target makes the call do nothing.
    if (Component* c = target.get()) Operations::Invoke(*c, method, arg);
}

void FieldCodec<OperationCall>::Read(OperationCall& out, const Json& v, FieldContext& context) {
    if (!v.is_object() || !v.contains("target") || !v["target"].is_string() || !v.contains("component") ||
        !v["component"].is_string() || !v.contains("method") || !v["method"].is_string())
        detail::ThrowFieldType("{\"target\": path, \"component\": type, \"method\": name}", v);
    const std::string typeName = v["component"].get<std::string>();
    const ComponentType* type = ComponentType::Find(typeName);
    if (!type) throw FieldError("unknown component type '" + typeName + "'");
    const std::string method = v["method"].get<std::string>();
    const FieldTable::Operation* op = FieldsOf(*type).FindOperation(method);
    if (!op) throw FieldError(typeName + " has no operation '" + method + "'");
    out.method = method;
    // Drops any earlier argument. If "arg" is left out the call carries none, and a method that
    // takes one then gets 0 or an empty text.
    out.arg.emplace<std::monostate>();
    if (v.contains("arg")) {
        const Json& a = v["arg"];
        using Arg = FieldTable::Operation::Arg;
        // The operation's declared kind decides what fits: a float operation takes 2 as 2.0, an
        // int operation refuses 2.0, and one without an argument refuses any "arg", even null.
        if (op->arg == Arg::Int && a.is_number_integer()) {
            int value = 0;
            FieldCodec<int>::Read(value, a, context);
            out.arg.emplace<int>(value);
        } else if (op->arg == Arg::Float && a.is_number()) {
            out.arg.emplace<float>(detail::ReadFloat(a));
        } else if (op->arg == Arg::Text && a.is_string()) {
            out.arg.emplace<std::string>(a.get<std::string>());
        } else {
            throw FieldError("argument of '" + method + "' does not fit it");
        }
    }
    // Type, operation and argument are already checked; only the target waits for the file's
    // objects. ResolvePath throws rather than return null, so its result is used without a test.
    context.Defer([&out, &context, type, typeName, path = v["target"].get<std::string>()] {
        GameObject* target = context.ResolvePath(path);
        Component* c = target->GetComponentByType(*type);
        if (!c) throw FieldError("'" + path + "' has no " + typeName);
        out.target = c;
    });
}

}  // namespace engine
