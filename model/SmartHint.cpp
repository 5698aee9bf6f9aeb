// The hint record.
#include "model/SmartHint.h"

void SmartHint::reset() {
    rows.clear();
    columns.clear();
    boxes.clear();
}
