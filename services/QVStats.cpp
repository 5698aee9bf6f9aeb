// The statistics reporter's batches, cache files and reports.
#include "services/QVStats.h"

#include <cstdint>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/IoTaskQueue.h"
#include "model/MsgPack.h"
#include "services/AccountStore.h"
#include "services/GenUuid.h"
#include "services/NetworkUtils.h"

namespace vantor {

namespace {

using json = nlohmann::json;

// Events the waiting batch already holds beyond which new ones are dropped.
constexpr size_t kMaxEvents = 100;

bool isEmptyJson(const json& v) { return v.is_null() || ((v.is_object() || v.is_array()) && v.empty()); }

int32_t nowSeconds() { return static_cast<int32_t>(engine::now()); }

std::string cachePath(const char* name) { return engine::FileUtils::shared().writablePathFor(name); }

// A cache file decoded into a batch, or null when it is missing, does not decode or is not a batch.
json readBatch(const char* name, const char* failure) {
    engine::Data data = engine::FileUtils::shared().getDataFromFile(cachePath(name));
    if (!data.isPresent()) return nullptr;
    json batch;
    bool decoded = msgpack::decode(data.bytes(), batch);
    bool shaped = decoded && batch.is_object() && batch.contains("uuid") && batch["uuid"].is_string() &&
                  batch.contains("events") && batch["events"].is_array();
    if (!shaped) {
        engine::log("%s", failure);
        return nullptr;
    }
    return batch;
}

}  // namespace

QVStatsImpl::QVStatsImpl() : sessionStart_(engine::steadySeconds()) {}

void QVStatsImpl::addEvent(const json& event) {
    if (pending_.is_object() && pending_.contains("events") && pending_["events"].is_array() &&
        pending_["events"].size() > kMaxEvents) {
        engine::log("too many events to report, ignore");
        return;
    }
    if (!pending_.is_object()) pending_ = json::object();
    if (!pending_.contains("uuid")) pending_["uuid"] = genUuid();
    if (!pending_.contains("events") || !pending_["events"].is_array()) pending_["events"] = json::array();
    pending_["events"].push_back(event);
    saveToCache();
    reportToServerIfNeed();
}

void QVStatsImpl::saveToCache() {
    if (isEmptyJson(pending_)) return;
    std::vector<uint8_t> bytes = msgpack::encode(pending_);
    std::string path = cachePath(kCacheFile);
    engine::IoTaskQueue::shared().post([path, bytes = std::move(bytes)] {
        engine::FileUtils::shared().writeFileAtomic(path, bytes.data(), bytes.size());
    });
}

void QVStatsImpl::loadCached() {
    inFlight_ = readBatch(kReportingFile, "failed to parse stats reporting");
    pending_ = readBatch(kCacheFile, "failed to parse stats cache");
}

void QVStatsImpl::clearCache() {
    std::string path = cachePath(kReportingFile);
    engine::IoTaskQueue::shared().post([path] { engine::FileUtils::shared().removeFile(path); });
}

bool QVStatsImpl::shouldReportNow() const {
    if (AccountStore::shared()->getToken().empty()) return false;
    if (!isEmptyJson(inFlight_)) return true;
    if (isEmptyJson(pending_) || inBackground_) return false;
    if (std::difftime(engine::now(), lastReport_) > 300.0) return true;
    auto events = pending_.find("events");
    return events != pending_.end() && events->is_array() && events->size() > 4;
}

void QVStatsImpl::reportToServerIfNeed() {
    if (!shouldReportNow()) return;
    if (isEmptyJson(inFlight_)) {
        inFlight_ = pending_;
        pending_ = json::object();
        // "statsRep.dat" gets the batch as it was waiting, and "stats.dat" goes; both behind the
        // writes queued before, so that each file ends up holding only its own batch. Writing the
        // bytes (rather than renaming) keeps the file right even when an earlier write failed.
        std::vector<uint8_t> bytes = msgpack::encode(inFlight_);
        std::string waiting = cachePath(kCacheFile);
        std::string reporting = cachePath(kReportingFile);
        engine::IoTaskQueue::shared().post([waiting, reporting, bytes = std::move(bytes)] {
            auto& files = engine::FileUtils::shared();
            if (files.writeFileAtomic(reporting, bytes.data(), bytes.size())) files.removeFile(waiting);
        });
    }
    inFlight_["clientTimestamp"] = nowSeconds();
    // A reply settles only the batch it was sent for: an old copy's late reply must not clear
    // a newer batch that has gone out since.
    std::string uuid = inFlight_.value("uuid", std::string());
    std::weak_ptr<int> alive = alive_;
    NetworkUtils::POST("stats/events", inFlight_, [this, alive, uuid](bool ok, std::string) {
        if (!ok || alive.expired()) return;
        if (isEmptyJson(inFlight_) || inFlight_.value("uuid", std::string()) != uuid) return;
        clearCache();
        inFlight_ = json::object();
        lastReport_ = engine::now();
    });
}

void QVStatsImpl::onAppEnterBackground() {
    inBackground_ = true;
    double d = engine::steadySeconds() - sessionStart_;
    if (d < 5) return;
    addEvent({{"eventType", "end_session"}, {"createdAt", nowSeconds()}, {"params", {{"duration", d}}}});
}

void QVStatsImpl::onAppEnterForeground() {
    sessionStart_ = engine::steadySeconds();
    inBackground_ = false;
    reportToServerIfNeed();
}

namespace {
QVStatsImpl* impl = nullptr;
}

QVStatsImpl* QVStats::getImpl() { return impl; }

void QVStats::stopForTesting() {
    delete impl;
    impl = nullptr;
}

void QVStats::onAppLaunch() {
    if (impl) return;
    impl = new QVStatsImpl();
    impl->loadCached();
    impl->reportToServerIfNeed();
}

void QVStats::onAppEnterBackground() {
    if (impl) impl->onAppEnterBackground();
}

void QVStats::onAppEnterForeground() {
    if (impl) impl->onAppEnterForeground();
}

void QVStats::onEvent(const std::string& name) {
    if (impl) impl->addEvent({{"eventType", name}, {"createdAt", nowSeconds()}});
}

void QVStats::onEvent(const std::string& name, const json& params) {
    if (impl) impl->addEvent({{"eventType", name}, {"createdAt", nowSeconds()}, {"params", params}});
}

}  // namespace vantor
