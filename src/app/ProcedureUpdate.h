#pragma once
// The updatable-resource path of start-up: the version check, the version-list update, the
// resource check and the resource update.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/StartupScreens.h"
#include "engine/core/Ref.h"
#include "engine/services/Procedures.h"

namespace Varnok {

/// The version server's reply; keys are the field names.
struct VersionInfo {
    bool ForceUpdateGame = false;
    std::string LatestGameVersion;
    int InternalGameVersion = 0;
    int InternalResourceVersion = 0;
    std::string UpdatePrefixUri;
    int VersionListLength = 0;
    int VersionListHashCode = 0;
    int VersionListZipLength = 0;
    int VersionListZipHashCode = 0;

    /// Nothing when the text is not a JSON object.
    static std::optional<VersionInfo> Parse(const std::string& json);
};

/// Asks the version server for the current versions and whether the local version list is out of date.
class ProcedureCheckVersion : public engine::ProcedureBase, public engine::Trackable {
public:
    bool CheckVersionComplete() const { return checkVersionComplete_; }
    bool NeedUpdateVersion() const { return needUpdateVersion_; }

    void OnWebRequestSuccess(const std::vector<std::uint8_t>& bytes);
    void OnWebRequestFailure(const std::string& errorMessage);

protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;

private:
    bool checkVersionComplete_ = false;
    bool needUpdateVersion_ = false;
    std::optional<VersionInfo> versionInfo_;
};

/// Downloads the new version list.
class ProcedureUpdateVersion : public engine::ProcedureBase, public engine::Trackable {
public:
    void OnUpdateVersionListSuccess(const std::string& downloadUri);
    void OnUpdateVersionListFailure(const std::string& downloadUri, const std::string& errorMessage);

protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;

private:
    bool updateVersionComplete_ = false;
};

/// Compares the resources on disk with the version list.
class ProcedureCheckResources : public engine::ProcedureBase {
public:
    void OnCheckResourcesComplete(int readyCount, int updateCount, std::int64_t updateTotalLength,
                                  std::int64_t updateTotalZipLength);

protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;

private:
    bool checkResourcesComplete_ = false;
    bool needUpdateResources_ = false;
    std::int32_t updateResourceCount_ = 0;
    std::int64_t updateResourceTotalZipLength_ = 0;
};

/// Downloads the resources that are missing or out of date, with the loading bar.
class ProcedureUpdateResources : public engine::ProcedureBase, public engine::Trackable {
public:
    /// One resource whose download has started.
    struct UpdateLengthData {
        std::string Name;
        std::int32_t TotalZipLength = 0;
        std::int32_t Length = 0;
    };

    static std::string GetByteLengthString(std::int64_t byteLength);

    const std::vector<UpdateLengthData>& LengthData() const { return updateLengthData_; }
    int UpdateSuccessCount() const { return updateSuccessCount_; }
    /// The progress last shown, 0 to 1.
    float Progress() const { return progress_; }
    /// The download tip last built.
    const std::string& Tips() const { return tips_; }

    void OnResourceUpdateStart(const std::string& name, std::int64_t zipLength);
    void OnResourceUpdateChanged(const std::string& name, std::int64_t currentLength);
    void OnResourceUpdateSuccess(const std::string& name, std::int64_t zipLength);
    void OnResourceUpdateFailure(const std::string& name, const std::string& uri, const std::string& errorMessage,
                                 int retryCount, int totalRetryCount);
    void OnUpdateResourcesComplete(bool result);

protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;
    void OnLeave(engine::ProcedureFsm& fsm, bool isShutdown) override;

private:
    void StartUpdateResources(const std::string& resourceGroupName);
    void RefreshProgress();
    UpdateLengthData* Find(const std::string& name);

    bool updateResourcesComplete_ = false;
    int updateCount_ = 0;
    int updateSuccessCount_ = 0;
    std::vector<UpdateLengthData> updateLengthData_;
    engine::Ref<UIUpdateResourceForm> updateResourceForm_;
    float progress_ = 0;
    std::string tips_;
    // Bytes received, measured over real time for the download speed.
    std::int64_t receivedAtLastSample_ = 0;
    float sampleSeconds_ = 0;
    float bytesPerSecond_ = 0;
};

}  // namespace Varnok
