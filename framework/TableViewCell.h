// The base of every table cell; cell kinds are told apart by their dynamic type.
#pragma once

#include "engine/ui/Widget.h"

namespace vantor {

class TableViewCell : public engine::ui::Widget {};

}  // namespace vantor
