// The field list of a stored record, without the JSON library: a record's header lists its fields
//     ENGINE_JSON_RECORD(DataLevel, level, type, index)
// and only the .cpp that writes or reads the record includes engine/json/JsonRecord.h.
#pragma once

#include <tuple>

namespace engine {

// One listed field: its JSON name and its member (made by ENGINE_JSON_RECORD).
template <class Record, class Member>
struct JsonField {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr JsonField<Record, Member> MakeJsonField(const char* name, Member Record::*member) {
    return {name, member};
}

// Any type listed with ENGINE_JSON_RECORD.
template <class T>
concept JsonRecord = requires(const T* record) {
    EngineJsonFields(record);
};

}  // namespace engine

// Field-list machinery: ENGINE_JSON_FOR_EACH applies a macro to each field name (C++20 __VA_OPT__ recursion,
// ENGINE_JSON_EXPAND giving the 64 rescans that allow 64 fields).
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) \
    ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) \
    ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) \
    ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, Type, ...) \
    __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, Type, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, Type, first, ...) \
    macro(Type, first) __VA_OPT__(, ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, Type, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP
#define ENGINE_JSON_FIELD(Type, name) ::engine::MakeJsonField(#name, &Type::name)

// Lists the JSON fields of a record type, in declaration order.
#define ENGINE_JSON_RECORD(Type, ...)                                                       \
    inline constexpr auto EngineJsonFields(const Type*) {                                   \
        return std::make_tuple(ENGINE_JSON_FOR_EACH(ENGINE_JSON_FIELD, Type, __VA_ARGS__)); \
    }
