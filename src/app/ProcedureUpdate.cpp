/*
 * Walks start-up through four procedures that bring the local resources level with the server
 * before the preload begins. The version reply decides whether a new version list is fetched
 * first; the resource check then decides whether files are downloaded or the preload starts at
 * once. Answers arrive through callbacks that only store results and raise a completion flag, and
 * the next OnUpdate reads that flag and changes state. Numbers pass from one procedure to the next
 * as named values on the state machine, which the receiver removes after reading. The download
 * prefix travels separately, through the resource service, so the version check has to store it
 * before either download runs.
 */
#include "app/ProcedureUpdate.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

#include "app/BuiltinData.h"
#include "app/JsonFields.h"
#include "app/ProcedurePreload.h"
#include "app/StartupScreens.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"

namespace Varnok {

using engine::Log::Error;
using engine::Log::Info;
using engine::Log::Warning;

namespace {

constexpr const char* kResourceGroup = "0";

// The platform name the version check's address is formed with.
const char* PlatformName() {
#if defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "MacOS";
#else
    throw std::runtime_error(fmt::format("Platform '{0}' is not supported.", "unknown"));
#endif
}

// A request's user value is the procedure that made it, for as long as that procedure lives.
template <class P>
bool IsFrom(const std::any& user, const P* procedure) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a user
    // value of another kind simply counts as not ours. The stored type must be exactly
    // engine::Ref<P>, which is what the request passes.
    const auto* ref = std::any_cast<engine::Ref<P>>(&user);
    return ref && ref->Get() == procedure;
}

// Trims every trailing slash so that callers can add exactly one themselves: "cdn/res//" becomes
// "cdn/res", and the version list is then asked for under "cdn/res/". An empty prefix stays empty.
std::string DownloadPrefix() {
    std::string prefix = GameEntry::Resource()->UpdatePrefixUri();
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    return prefix;
}

}  // namespace

// Fills a local object through the field pointers and hands it out only when the read succeeds, so
// a caller gets either a filled VersionInfo or nothing, not a half-read one. The names are the
// keys of the server's reply and must match it letter for letter.
std::optional<VersionInfo> VersionInfo::Parse(const std::string& json) {
    VersionInfo info;
    if (!ReadJsonFields(json, {{"ForceUpdateGame", &info.ForceUpdateGame},
                               {"LatestGameVersion", &info.LatestGameVersion},
                               {"InternalGameVersion", &info.InternalGameVersion},
                               {"InternalResourceVersion", &info.InternalResourceVersion},
                               {"UpdatePrefixUri", &info.UpdatePrefixUri},
                               {"VersionListLength", &info.VersionListLength},
                               {"VersionListHashCode", &info.VersionListHashCode},
                               {"VersionListZipLength", &info.VersionListZipLength},
                               {"VersionListZipHashCode", &info.VersionListZipHashCode}}))
        return std::nullopt;
    return info;
}

// ---- Version check ----

void ProcedureCheckVersion::OnEnter(engine::ProcedureFsm&) {
    // Clears what an earlier visit left behind; a stale completion flag would let OnUpdate change
    // state before the new reply is in.
    checkVersionComplete_ = false;
    needUpdateVersion_ = false;
    versionInfo_.reset();
    const auto& buildInfo = GameEntry::BuiltinData()->GetBuildInfo();
    // Without build info there is no address to ask. The completion flag stays false, so OnUpdate
    // keeps returning early and the procedure remains current.
    if (!buildInfo) {
        Error("Can not check version, build info is missing.");
        return;
    }
    std::string url = buildInfo->CheckVersionUrl;
    // Replaces every "{0}", not just the first: "v/{0}/{0}.json" becomes "v/Linux/Linux.json". The
    // loop ends because no platform name contains the placeholder, and an address without one
    // never calls PlatformName.
    for (std::size_t at; (at = url.find("{0}")) != std::string::npos;) url.replace(at, 3, PlatformName());
    // The Ref travels as the request's user value, and both callbacks compare it with this before
    // touching a member. A reply that comes after the procedure is gone fails that comparison and
    // is dropped.
    GameEntry::WebRequest()->Get(
        url, engine::Ref<ProcedureCheckVersion>(this),
        [this](const std::vector<std::uint8_t>& bytes, const std::any& user) {
            if (IsFrom(user, this)) OnWebRequestSuccess(bytes);
        },
        [this](const std::string& reason, const std::any& user) {
            if (IsFrom(user, this)) OnWebRequestFailure(reason);
        });
}

void ProcedureCheckVersion::OnWebRequestSuccess(const std::vector<std::uint8_t>& bytes) {
    versionInfo_ = VersionInfo::Parse(std::string(bytes.begin(), bytes.end()));
    // A reply that cannot be parsed leaves the check incomplete, so no state change follows from
    // it.
    if (!versionInfo_) {
        Error("Parse VersionInfo failure.");
        return;
    }
    // Dereferenced below without a test: OnEnter sends the request only when build info exists,
    // and any other caller has to ensure the same.
    const auto& buildInfo = GameEntry::BuiltinData()->GetBuildInfo();
    Info("Latest game version is '{0} ({1})', local game version is '{2} ({3})'.", versionInfo_->LatestGameVersion,
         versionInfo_->InternalGameVersion, buildInfo->GameVersion, buildInfo->InternalGameVersion);
    std::string prefix = versionInfo_->UpdatePrefixUri;
    // Turns Windows separators into URL ones, for example "cdn\res" into "cdn/res". DownloadPrefix
    // trims only forward slashes, so this has to happen before the prefix is stored.
    std::replace(prefix.begin(), prefix.end(), '\\', '/');
    engine::Resources* resources = GameEntry::Resource();
    // Stored even when the version list turns out to be current, because the resource update may
    // still have files to fetch and builds their addresses from it.
    resources->SetUpdatePrefixUri(prefix);
    checkVersionComplete_ = true;
    needUpdateVersion_ = resources->NeedsVersionListUpdate(versionInfo_->InternalResourceVersion);
}

void ProcedureCheckVersion::OnWebRequestFailure(const std::string& errorMessage) {
    Warning("Check version failure, error message is '{0}'.", errorMessage);
}

void ProcedureCheckVersion::OnUpdate(engine::ProcedureFsm& fsm, float, float) {
    if (!checkVersionComplete_) return;
    // The four values are set only on the branch that downloads a list, since
    // ProcedureUpdateVersion is their reader. The names must match the ones it asks for, as a
    // mismatch would silently give it the default 0.
    if (needUpdateVersion_) {
        fsm.SetData<int>("VersionListLength", versionInfo_->VersionListLength);
        fsm.SetData<int>("VersionListHashCode", versionInfo_->VersionListHashCode);
        fsm.SetData<int>("VersionListZipLength", versionInfo_->VersionListZipLength);
        fsm.SetData<int>("VersionListZipHashCode", versionInfo_->VersionListZipHashCode);
        ChangeState<ProcedureUpdateVersion>(fsm);
    } else {
        ChangeState<ProcedureCheckResources>(fsm);
    }
}

// ---- Version-list update ----

void ProcedureUpdateVersion::OnEnter(engine::ProcedureFsm& fsm) {
    updateVersionComplete_ = false;
    fsm.GetData<int>("VersionListLength", 0);
    fsm.GetData<int>("VersionListHashCode", 0);
    // The list travels as it is, so its compressed length and hash are those of the download.
    int zipLength = fsm.GetData<int>("VersionListZipLength", 0);
    int zipHash = fsm.GetData<int>("VersionListZipHashCode", 0);
    // Removes the values once they are read, so a later pass through the state machine cannot pick
    // up those of an older reply.
    for (const char* name :
         {"VersionListLength", "VersionListHashCode", "VersionListZipLength", "VersionListZipHashCode"})
        fsm.RemoveData(name);
    std::string uri = DownloadPrefix() + "/" + engine::Resources::kVersionListName;
    // The callbacks capture a Ref rather than this and test it first, so a download that ends
    // after the procedure is destroyed does nothing.
    engine::Ref<ProcedureUpdateVersion> self(this);
    // The hash arrives as a signed int and is compared as unsigned; the cast keeps the bit
    // pattern, so -1 becomes 4294967295.
    GameEntry::Resource()->UpdateVersionList(
        *GameEntry::Download(), uri, zipLength, std::uint32_t(zipHash),
        [self, uri] {
            if (self) self->OnUpdateVersionListSuccess(uri);
        },
        [self, uri](const std::string& error) {
            if (self) self->OnUpdateVersionListFailure(uri, error);
        });
}

// Only raises the flag, because the callback has no state machine at hand; OnUpdate makes the
// change to the resource check.
void ProcedureUpdateVersion::OnUpdateVersionListSuccess(const std::string& downloadUri) {
    updateVersionComplete_ = true;
    Info("Update version list from '{0}' success.", downloadUri);
}

void ProcedureUpdateVersion::OnUpdateVersionListFailure(const std::string& downloadUri,
                                                        const std::string& errorMessage) {
    Warning("Update version list from '{0}' failure, error message is '{1}'.", downloadUri, errorMessage);
}

void ProcedureUpdateVersion::OnUpdate(engine::ProcedureFsm& fsm, float, float) {
    if (updateVersionComplete_) ChangeState<ProcedureCheckResources>(fsm);
}

// ---- Resource check ----

void ProcedureCheckResources::OnEnter(engine::ProcedureFsm&) {
    // Resets the results before the early return below, so a missing version list leaves the check
    // incomplete instead of repeating the last outcome.
    checkResourcesComplete_ = false;
    needUpdateResources_ = false;
    updateResourceCount_ = 0;
    updateResourceTotalZipLength_ = 0;
    engine::Resources* resources = GameEntry::Resource();
    if (!resources->Versions()) {
        Error("has no resource group '{0}',", kResourceGroup);
        return;
    }
    // The check gives its result directly, so completion is already recorded when OnEnter returns;
    // the state change still waits for the first OnUpdate.
    auto result = resources->CheckResources();
    std::int64_t total = 0;
    for (const auto& entry : resources->Versions()->entries) total += entry.length;
    OnCheckResourcesComplete(result.readyCount, int(result.toUpdate.size()), result.updateLength, total);
}

void ProcedureCheckResources::OnCheckResourcesComplete(int, int updateCount, std::int64_t updateTotalLength,
                                                       std::int64_t updateTotalZipLength) {
    checkResourcesComplete_ = true;
    needUpdateResources_ = updateCount > 0;
    updateResourceCount_ = updateCount;
    updateResourceTotalZipLength_ = updateTotalZipLength;
    Info("Check resources complete, '{0}' resources need to update,  unzip length is '{1}'.", updateCount,
         updateTotalLength);
}

void ProcedureCheckResources::OnUpdate(engine::ProcedureFsm& fsm, float, float) {
    if (!checkResourcesComplete_) return;
    if (needUpdateResources_) {
        // The count is the denominator of the "updated of total" tip; the update procedure does
        // not work out its own.
        fsm.SetData<int>("UpdateResourceCount", updateResourceCount_);
        ChangeState<ProcedureUpdateResources>(fsm);
    } else {
        ChangeState<ProcedurePreload>(fsm);
    }
}

// ---- Resource update ----

void ProcedureUpdateResources::OnEnter(engine::ProcedureFsm& fsm) {
    // All counters and records are cleared before StartUpdateResources, which comes last so that
    // its callbacks work on fresh state.
    updateResourcesComplete_ = false;
    updateCount_ = fsm.GetData<int>("UpdateResourceCount", 0);
    fsm.RemoveData("UpdateResourceCount");
    updateSuccessCount_ = 0;
    updateLengthData_.clear();
    updateResourceForm_ = nullptr;
    progress_ = 0;
    receivedAtLastSample_ = 0;
    sampleSeconds_ = 0;
    bytesPerSecond_ = 0;
    StartUpdateResources(kResourceGroup);
}

void ProcedureUpdateResources::StartUpdateResources(const std::string&) {
    // Reuses a form that is still alive and creates one only when there is none, so a second start
    // does not stack two bars.
    if (!updateResourceForm_) updateResourceForm_ = GameEntry::BuiltinData()->CreateUpdateResourceForm();
    Info("Start update resources...");
    engine::Resources::UpdateCallbacks callbacks;
    // One Ref is copied into all five callbacks, and each tests it before calling back, so
    // downloads that outlast the procedure have no effect on it.
    engine::Ref<ProcedureUpdateResources> self(this);
    callbacks.start = [self](const std::string& name, std::int64_t length) {
        if (self) self->OnResourceUpdateStart(name, length);
    };
    callbacks.changed = [self](const std::string& name, std::int64_t received) {
        if (self) self->OnResourceUpdateChanged(name, received);
    };
    callbacks.success = [self](const std::string& name, std::int64_t length) {
        if (self) self->OnResourceUpdateSuccess(name, length);
    };
    callbacks.failure = [self](const std::string& name, const std::string& uri, const std::string& error, int retry,
                               int limit) {
        if (self) self->OnResourceUpdateFailure(name, uri, error, retry, limit);
    };
    callbacks.complete = [self](bool allUpdated) {
        if (self) self->OnUpdateResourcesComplete(allUpdated);
    };
    GameEntry::Resource()->UpdateResources(*GameEntry::Download(), DownloadPrefix(), std::move(callbacks));
}

// Returns a pointer into the vector, valid only until a record is added or erased. Callers use it
// at once and do not keep it.
ProcedureUpdateResources::UpdateLengthData* ProcedureUpdateResources::Find(const std::string& name) {
    for (auto& data : updateLengthData_)
        if (data.Name == name) return &data;
    return nullptr;
}

void ProcedureUpdateResources::OnResourceUpdateStart(const std::string& name, std::int64_t zipLength) {
    // A resource that starts twice keeps its single record and begins again from zero received
    // bytes, so its size is not counted twice in the total.
    if (UpdateLengthData* data = Find(name)) {
        Warning("Update resource '{0}' is invalid.", name);
        data->Length = 0;
    } else {
        updateLengthData_.push_back({name, std::int32_t(zipLength), 0});
    }
    RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateChanged(const std::string& name, std::int64_t currentLength) {
    UpdateLengthData* data = Find(name);
    if (!data) {
        Warning("Update resource '{0}' is invalid.", name);
        return;
    }
    data->Length = std::int32_t(currentLength);
    RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateSuccess(const std::string& name, std::int64_t zipLength) {
    UpdateLengthData* data = Find(name);
    if (!data) {
        Warning("Update resource '{0}' is invalid.", name);
        return;
    }
    Info("Update resource '{0}' success.", name);
    // Sets the received length to the final size, so the record counts as full even if the last
    // change report fell short of it.
    data->Length = std::int32_t(zipLength);
    ++updateSuccessCount_;
    RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateFailure(const std::string& name, const std::string& uri,
                                                       const std::string& errorMessage, int retryCount,
                                                       int totalRetryCount) {
    // At the last retry the record stays in the list and only the error is logged. With a limit of
    // 3, failures 0 to 2 take the path below and failure 3 ends here.
    if (retryCount >= totalRetryCount) {
        Error("Update resource '{0}' failure from '{1}' with error message '{2}', retry count '{3}'.", name, uri,
              errorMessage, retryCount);
        return;
    }
    Info("Update resource '{0}' failure from '{1}' with error message '{2}', retry count '{3}'.", name, uri,
         errorMessage, retryCount);
    // Drops the record so that the retry's start report adds a new one with zero bytes received.
    // Leaving it would count the bytes of the failed attempt.
    updateLengthData_.erase(std::remove_if(updateLengthData_.begin(), updateLengthData_.end(),
                                           [&](const UpdateLengthData& d) { return d.Name == name; }),
                            updateLengthData_.end());
    RefreshProgress();
}

// Totals cover only the downloads that have started, so progress can move backwards: 50 of 100
// bytes shows 0.5, and starting another resource of 100 bytes makes it 50 of 200, or 0.25.
void ProcedureUpdateResources::RefreshProgress() {
    std::int64_t current = 0, total = 0;
    for (const auto& data : updateLengthData_) {
        current += data.Length;
        total += data.TotalZipLength;
    }
    // A retry may have removed the only record: nothing is known to download, so nothing shows done.
    progress_ = total > 0 ? float(current) / float(total) : 0.0f;
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    // The order is the contract with the localized "UpdateResource.Tips" text, whose placeholders
    // refer to these arguments by position: updated count, total count, received size, total size,
    // progress and speed.
    args.push_back(updateSuccessCount_);
    args.push_back(updateCount_);
    args.push_back(GetByteLengthString(current));
    args.push_back(GetByteLengthString(total));
    args.push_back(progress_);
    args.push_back(GetByteLengthString(std::int64_t(bytesPerSecond_)));
    tips_ = engine::TextTable::FormatWith(GameEntry::Localization()->Get("UpdateResource.Tips"), args);
    // The form is held by a Ref and may be gone already; progress_ and tips_ are kept up to date
    // regardless.
    if (UIUpdateResourceForm* form = updateResourceForm_.Get()) form->SetProgress(progress_, tips_);
}

// Picks the first unit whose next step exceeds the value: 1023 gives "1023 Bytes", 1024 gives
// "1.00 KB" and 1536 gives "1.50 KB". Rounding comes after the choice, so 1048575 shows as
// "1024.00 KB" rather than "1.00 MB".
std::string ProcedureUpdateResources::GetByteLengthString(std::int64_t byteLength) {
    constexpr double kKB = 1024.0, kMB = kKB * 1024.0, kGB = kMB * 1024.0, kTB = kGB * 1024.0, kPB = kTB * 1024.0,
                     kEB = kPB * 1024.0;
    const double n = double(byteLength);
    // Every unit but bytes divides in single precision and shows two decimals.
    auto in = [byteLength](double unit) { return fmt::format("{0:.2f}", float(byteLength) / float(unit)); };
    if (n < kKB) return fmt::format("{0} Bytes", byteLength);
    if (n < kMB) return fmt::format("{0} KB", in(kKB));
    if (n < kGB) return fmt::format("{0} MB", in(kMB));
    if (n < kTB) return fmt::format("{0} GB", in(kGB));
    if (n < kPB) return fmt::format("{0} TB", in(kTB));
    if (n < kEB) return fmt::format("{0} PB", in(kPB));
    return fmt::format("{0} EB", in(kEB));
}

// Only a run without errors raises the flag that lets OnUpdate go on to the preload.
void ProcedureUpdateResources::OnUpdateResourcesComplete(bool result) {
    if (result) {
        updateResourcesComplete_ = true;
        Info("Update resources complete with no errors.");
    } else {
        Error("Update resources complete with errors.");
    }
}

void ProcedureUpdateResources::OnUpdate(engine::ProcedureFsm& fsm, float, float realElapsed) {
    // The speed is the bytes received over the last second of real time.
    sampleSeconds_ += realElapsed;
    if (sampleSeconds_ >= 1) {
        std::int64_t received = 0;
        for (const auto& data : updateLengthData_) received += data.Length;
        // Divides by the time really elapsed, not by one second: 2560 bytes over 1.25 seconds give
        // 2048 per second. The sum can shrink when a retry drops a record, and the clamp then
        // gives a speed of 0 instead of a negative one. The tip shows the new speed at the next
        // RefreshProgress.
        bytesPerSecond_ = float(std::max<std::int64_t>(0, received - receivedAtLastSample_)) / sampleSeconds_;
        receivedAtLastSample_ = received;
        sampleSeconds_ = 0;
    }
    if (updateResourcesComplete_) ChangeState<ProcedurePreload>(fsm);
}

void ProcedureUpdateResources::OnLeave(engine::ProcedureFsm&, bool) {
    // Runs on shutdown as well as on a state change, so the bar does not outlive the procedure.
    // The form may already be gone, hence the test.
    if (UIUpdateResourceForm* form = updateResourceForm_.Get()) form->Destroy();
    updateResourceForm_ = nullptr;
}

}  // namespace Varnok
