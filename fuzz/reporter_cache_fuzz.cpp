// Fuzzes the statistics reporter's caches "stats.dat" (the waiting batch) and "statsRep.dat" (the
// batch being sent): the input holds both, split at a "----" line.
#include "fuzz/support/FuzzEnv.h"
#include "services/QVStats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    auto [waiting, sending] = fuzz::splitParts(fuzz::text(data, size));
    fuzz::writeFile(vantor::QVStatsImpl::kCacheFile, waiting);
    fuzz::writeFile(vantor::QVStatsImpl::kReportingFile, sending);
    vantor::QVStatsImpl reporter;
    reporter.loadCached();
    reporter.shouldReportNow();
    reporter.addEvent({{"eventType", "fuzz"}, {"createdAt", 1}});
    fuzz::settle();
    return 0;
}
