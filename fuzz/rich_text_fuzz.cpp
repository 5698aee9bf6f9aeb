// Fuzzes rich-text markup: parsing and laying it out, adapting and at a fixed width.
#include "engine/base/ReleasePool.h"
#include "engine/ui/RichText.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (auto* r = engine::ui::RichText::createWithXML(fuzz::text(data, size))) {
        r->formatText();
        r->ignoreContentAdaptWithSize(false);
        r->setContentSize({200, 100});
        r->formatText();
    }
    engine::ReleasePool::shared().drain();
    return 0;
}
