#pragma once
// The first procedures of start-up: launch, the choice of the resource path and the packaged
// resources' initialisation.

#include <map>
#include <string>

#include "engine/services/Procedures.h"

namespace Varnok {

/// Reads the build information, sets the language, the resource variant and the built-in dictionary.
class ProcedureLaunch : public engine::ProcedureBase {
public:
    ProcedureLaunch();
    /// Device culture names with a language of their own; every other culture plays in English.
    const std::map<std::string, int>& CultureNameList() const { return cultureNameList_; }

    void InitLanguageSettings();
    void InitCurrentVariant();

protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;

private:
    std::map<std::string, int> cultureNameList_;
};

/// Chooses the resource path: straight to preload, through the packaged resources, or through the
/// version check of updatable resources.
class ProcedureSplash : public engine::ProcedureBase {
protected:
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;
};

/// Prepares the packaged resources: reads the package's resource version.
class ProcedureInitResources : public engine::ProcedureBase {
public:
    bool Complete() const { return initResourcesComplete_; }

protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;

private:
    bool initResourcesComplete_ = false;
};

}  // namespace Varnok
