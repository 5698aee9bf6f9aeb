// Fuzzes the checked formatter with any format text (a translation can hold anything, NUL bytes
// included) against a few argument lists.
#include "framework/Format.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string fmt = fuzz::text(data, size);
    vantor::format(fmt);
    vantor::format(fmt, 7);
    vantor::format(fmt, 1.5);
    vantor::format(fmt, "text");
    vantor::format(fmt, 3, "two", 2.5, int64_t(1) << 40);
    return 0;
}
