/*
 * Binds a rectangle's corner and size to the names scene data uses.
 */
#include "engine/ui/Rect.h"

#include "engine/data/FieldTable.h"

namespace engine {

void Rect::BindFields(Fields<Rect>& f) {
    f.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

}  // namespace engine
