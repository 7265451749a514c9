#include "engine/data/FieldTable.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"

namespace engine {

namespace detail {

void ThrowFieldType(std::string_view expected, const Json& value) {
    throw FieldError("expected " + std::string(expected) + ", found " + JsonExcerpt(value));
}

namespace {

std::string Shown(double x) {
    std::ostringstream text;
    text << x;
    return text.str();
}

}  // namespace

void CheckLimits(const Json& value, const std::optional<FieldRange>& range, std::optional<size_t> maxCount) {
    if (maxCount && value.is_array() && value.size() > *maxCount)
        throw FieldError("a list of at most " + std::to_string(*maxCount) + " elements, found " +
                         std::to_string(value.size()));
    if (!range) return;
    const auto check = [&](const Json& number) {
        if (!number.is_number()) return;
        const double x = number.get<double>();
        if (!(x >= range->min && x <= range->max))
            throw FieldError("must be from " + Shown(range->min) + " to " + Shown(range->max) + ", found " +
                             JsonExcerpt(number));
    };
    check(value);
    if (value.is_array())
        for (const Json& element : value)
            check(element);
}

float ReadFloat(const Json& value) {
    if (!value.is_number()) ThrowFieldType("a number", value);
    const double x = value.get<double>();
    if (!(std::abs(x) <= std::numeric_limits<float>::max()))
        ThrowFieldType("a number within a float's range", value);
    return static_cast<float>(x);
}

std::vector<float> ReadFloats(const Json& value, size_t minCount, size_t maxCount, std::string_view what) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) ThrowFieldType(what, value);
    std::vector<float> out;
    out.reserve(value.size());
    for (const auto& x : value) {
        if (!x.is_number()) ThrowFieldType(what, value);
        out.push_back(ReadFloat(x));
    }
    return out;
}

}  // namespace detail

void FieldCodec<Color>::Read(Color& out, const Json& v, FieldContext&) {
    if (v.is_string()) {
        if (!Color::TryParseHtmlString(v.get<std::string>(), out))
            throw FieldError("'" + v.get<std::string>() + "' is not a colour");
        return;
    }
    auto f = detail::ReadFloats(v, 3, 4, "[r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    out = Color(f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f);
}

void FieldCodec<Ref<GameObject>>::Read(Ref<GameObject>& out, const Json& v, FieldContext& context) {
    out = nullptr;
    if (v.is_null()) return;
    if (v.is_object() && v.size() == 1 && v.contains("template") && v["template"].is_string()) {
        out = context.ResolveTemplate(v["template"].get<std::string>());
        return;
    }
    if (!v.is_string()) detail::ThrowFieldType("an object path or {\"template\": path}", v);
    context.Defer([&out, path = v.get<std::string>(), &context] { out = context.ResolvePath(path); });
}

}  // namespace engine

namespace engine {

const FieldTable& FieldsOf(const ComponentType& type) {
    static const FieldTable empty;
    return type.fields() ? *type.fields() : empty;
}

bool Operations::Invoke(Component& component, std::string_view name, const OperationArg& arg) {
    const ComponentType* type = component.type();
    const FieldTable::Operation* op = type ? FieldsOf(*type).FindOperation(name) : nullptr;
    if (!op) return false;
    try {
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
    for (size_t i = 0; i < count && i < object.components().size(); ++i)
        if (Invoke(*object.components()[i], name, arg)) ++called;
    return called;
}

void OperationCall::Invoke() const {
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
    out.arg.emplace<std::monostate>();
    if (v.contains("arg")) {
        const Json& a = v["arg"];
        using Arg = FieldTable::Operation::Arg;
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
    context.Defer([&out, &context, type, typeName, path = v["target"].get<std::string>()] {
        GameObject* target = context.ResolvePath(path);
        Component* c = target->GetComponentByType(*type);
        if (!c) throw FieldError("'" + path + "' has no " + typeName);
        out.target = c;
    });
}

}  // namespace engine
