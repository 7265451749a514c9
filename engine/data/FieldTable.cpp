#include "engine/data/FieldTable.h"

namespace engine {

namespace detail {

void ThrowFieldType(std::string_view expected, const Json& value) {
    std::string shown = value.dump();
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    throw FieldError("expected " + std::string(expected) + ", found " + shown);
}

float ReadFloat(const Json& value) {
    if (!value.is_number()) ThrowFieldType("a number", value);
    return value.get<float>();
}

std::vector<float> ReadFloats(const Json& value, size_t minCount, size_t maxCount, std::string_view what) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) ThrowFieldType(what, value);
    std::vector<float> out;
    out.reserve(value.size());
    for (const auto& x : value) {
        if (!x.is_number()) ThrowFieldType(what, value);
        out.push_back(x.get<float>());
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
