// What a header needs to declare a type's scene-data fields,
//
//     static void BindFields(engine::Fields<Hammer>& f);
//
// without the field table's templates and JSON: the .cpp that defines BindFields includes
// engine/data/FieldTable.h.
#pragma once

namespace engine {

template <class T>
class Fields;

}  // namespace engine
