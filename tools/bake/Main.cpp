// varnok-bake: turns the asset sources into what the game loads, re-baking only what changed.

#include <fmt/format.h>
#include <stdlib.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <thread>

#include "Bake.h"
#include "Checks.h"
#include "Folders.h"
#include "Manifest.h"

namespace bake {
namespace {

// Loads the record of the last bake, compares every source unit with it and hands only the
// differing units to their bakers. Units cross from Bake to BakeInParallel as pointers, and each
// finished one comes back as a record in the manifest, from which the version list is built. Bake
// drops vanished units first, then sorts the rest into unchanged and pending. The content checks
// run after a bake without errors, and the manifest and version list are written last, even after
// a failure, so that finished work is remembered.
constexpr const char* kManifestName = ".bake-manifest.json";
constexpr const char* kVersionName = "version.txt";
// Present while the content checks hold for the baked folder; a bake that changes nothing skips them then.
constexpr const char* kCheckedName = ".bake-checked";

// Stays all zero when Bake throws, because main assigns it only from a completed call.
struct Counts {
    int baked = 0, unchanged = 0, removed = 0;
    std::vector<std::string> summaries;  // of the units baked, in unit order
};

// True when every input and output is as the last bake left it. Touched files with equal content count as
// unchanged; their new times are kept so that the next check is quick again.
bool Unchanged(const BakeContext& ctx, const Unit& unit, UnitRecord& record) {
    // Equal counts plus a hit for each input mean the two sets are the same. An atlas folder that
    // went from three files to two fails here, although both remaining files would be found.
    if (record.inputs.size() != unit.inputs.size()) return false;
    for (const auto& input : unit.inputs) {
        auto it = record.inputs.find(input);
        if (it == record.inputs.end()) return false;
        Stamp now = StampOf(ctx.source / input);
        if (now.size != it->second.size) return false;
        // The hash is computed only when the size matches and the time does not, so an untouched
        // tree is checked without reading any content.
        if (now.mtime != it->second.mtime) {
            now.hash = Crc32File(ctx.source / input);
            if (now.hash != it->second.hash) return false;
            it->second = now;
        }
    }
    // Outputs are compared by size alone; their stored CRC is not consulted here. A missing output
    // sets the error code and so causes a new bake.
    for (const auto& output : record.outputs) {
        std::error_code ec;
        if (fs::file_size(ctx.out / output.path, ec) != output.size || ec) return false;
    }
    return true;
}

// A file that is already gone is no error here: the error code is taken and dropped.
void RemoveOutputs(const BakeContext& ctx, const std::vector<OutputRecord>& outputs,
                   const std::set<std::string>& keep = {}) {
    for (const auto& output : outputs) {
        std::error_code ec;
        if (!keep.count(output.path)) fs::remove(ctx.out / output.path, ec);
    }
}

UnitRecord BakeUnit(const BakeContext& ctx, const Unit& unit, const UnitRecord* previous, std::string& summary) {
    UnitRecord record;
    // Inputs are stamped before the baker runs. An edit made during the bake then differs from the
    // record, and the next run sees it.
    for (const auto& input : unit.inputs) {
        Stamp stamp = StampOf(ctx.source / input);
        stamp.hash = Crc32File(ctx.source / input);
        record.inputs[input] = stamp;
    }
    BakeResult result = unit.bake(ctx, unit);
    summary = std::move(result.summary);
    std::vector<std::string>& written = result.outputs;
    // Sorted so that the record does not depend on the order in which a baker lists its files.
    std::sort(written.begin(), written.end());
    for (const auto& path : written)
        record.outputs.push_back(OutputRecord{path, fs::file_size(ctx.out / path), Crc32File(ctx.out / path)});
    // Old outputs go only after the baker has succeeded and its new files were measured. Files
    // written again are kept; the others, which this unit no longer produces, would otherwise stay
    // in the out folder.
    if (previous) RemoveOutputs(ctx, previous->outputs, std::set<std::string>(written.begin(), written.end()));
    return record;
}

// The resource version list: every output's name, length and CRC32, sorted by name.
std::string VersionList(const Manifest& manifest) {
    std::vector<OutputRecord> all;
    for (const auto& [key, record] : manifest.units)
        all.insert(all.end(), record.outputs.begin(), record.outputs.end());
    // The manifest is ordered by unit key, which can differ from the output's name, so the paths
    // need a sort of their own.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    std::string text = "# name\tlength\tcrc32\n";
    // The CRC is padded to eight hex digits: 255 is written as 000000ff.
    for (const auto& o : all) text += fmt::format("{}\t{}\t{:08x}\n", o.path, o.size, o.crc);
    return text;
}

// Leaves the file and its time alone when the text is the same.
void WriteIfDifferent(const fs::path& file, const std::string& text) {
    std::error_code ec;
    if (fs::exists(file, ec) && ReadFile(file) == text) return;
    WriteFile(file, text);
}

// Bakes units on `jobs` threads; the manifest is updated in unit order, and the first failure in that order is
// the one reported, so the output does not depend on timing.
void BakeInParallel(const BakeContext& ctx, const std::vector<const Unit*>& pending, Manifest& manifest, int jobs,
                    std::vector<std::string>& summaries) {
    // All result vectors get their full size before a thread starts. Each worker writes only the
    // slots of the index it drew, so no lock is needed. The bits of hadPrevious share bytes, but
    // the workers only read them.
    std::vector<UnitRecord> previous(pending.size()), done(pending.size());
    std::vector<bool> hadPrevious(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        auto it = manifest.units.find(pending[i]->key);
        if (it == manifest.units.end()) continue;
        hadPrevious[i] = true;
        // The old record is moved out, not dropped, because BakeUnit needs its outputs to remove
        // the stale ones.
        previous[i] = std::move(it->second);
        manifest.units.erase(it);  // a failing bake leaves no record, so the next run tries again
    }
    std::vector<std::exception_ptr> errors(pending.size());
    std::vector<std::string> said(pending.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to exactly one thread; a thread stops when it
        // draws one past the end.
        for (std::size_t i; (i = next++) < pending.size();) {
            try {
                done[i] = BakeUnit(ctx, *pending[i], hadPrevious[i] ? &previous[i] : nullptr, said[i]);
            } catch (...) {
                // An exception that left a thread's function would end the whole program, so it is
                // kept for the calling thread.
                errors[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread works too. With 2 jobs and 5 units one
    // thread is added; with one unit or none, no thread is.
    for (int j = 1; j < std::min<int>(jobs, int(pending.size())); ++j) workers.emplace_back(work);
    work();
    for (auto& w : workers) w.join();
    std::exception_ptr first;
    // Runs after the joins, so the slots are final. Units that succeeded are recorded even when
    // another failed, and the error is thrown only after this loop.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (errors[i]) {
            if (!first) first = errors[i];
        } else {
            manifest.units[pending[i]->key] = std::move(done[i]);
            if (!said[i].empty()) summaries.push_back(std::move(said[i]));
        }
    }
    if (first) std::rethrow_exception(first);
}

// Two sources that bake to one file (a score and a recording of the same name) would overwrite each other.
void CheckOutputsApart(const BakeContext& ctx, const Manifest& manifest) {
    std::map<std::string, std::string> writer;
    for (const auto& [key, record] : manifest.units) {
        for (const auto& output : record.outputs) {
            // emplace leaves an existing entry as it is, so the iterator then names the earlier
            // unit. For audio/theme.abc and audio/theme.ogg the error is placed at the .ogg and
            // mentions the .abc, which sorts first.
            auto [it, fresh] = writer.emplace(output.path, key);
            if (!fresh)
                throw BakeError(ctx.source / key, 1, fmt::format("bakes to {}, as {} does", output.path, it->second));
        }
    }
}

Counts Bake(const BakeContext& ctx, Manifest& manifest, bool& changed, int jobs) {
    Counts counts;
    std::vector<Unit> units = CollectAllUnits(ctx.source);
    std::set<std::string> present;
    for (const auto& unit : units) present.insert(unit.key);
    // Must come before baking. If audio/theme.abc is replaced by audio/theme.ogg, the old unit's
    // output has the same path as the new unit's; removing it later would delete the fresh copy.
    for (auto it = manifest.units.begin(); it != manifest.units.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        RemoveOutputs(ctx, it->second.outputs);
        it = manifest.units.erase(it);
        ++counts.removed;
        changed = true;
    }
    // These pointers look into the units vector, which must not grow or shrink until the bake is
    // over.
    std::vector<const Unit*> pending;
    for (const auto& unit : units) {
        auto it = manifest.units.find(unit.key);
        if (it != manifest.units.end()) {
            // A copy, because Unchanged may write new times into the record.
            auto before = it->second.inputs;
            if (Unchanged(ctx, unit, it->second)) {
                ++counts.unchanged;
                // Detects that only times moved, so that the manifest is still saved. The
                // three-iterator form is enough: Unchanged neither adds nor removes inputs, so
                // both maps have the same keys.
                changed = changed || !std::equal(before.begin(), before.end(), it->second.inputs.begin(),
                                                 [](auto& a, auto& b) { return a.second.mtime == b.second.mtime; });
                continue;
            }
        }
        pending.push_back(&unit);
    }
    // Set before the bake, because a failing one throws past the rest of this function and main
    // must still save the manifest.
    if (!pending.empty()) changed = true;
    BakeInParallel(ctx, pending, manifest, jobs, counts.summaries);
    counts.baked = int(pending.size());
    CheckOutputsApart(ctx, manifest);
    return counts;
}

}  // namespace
}  // namespace bake

int main(int argc, char** argv) {
    using namespace bake;
    CLI::App cli{"Bakes the asset sources into the folder the game loads."};
    std::string source, out, soundFont;
    bool quiet = false;
    int jobs = 2;
    cli.add_option("--source", source, "The assets source folder")->required();
    cli.add_option("--out", out, "The baked data folder")->required();
    cli.add_option("--soundfont", soundFont, "Instruments for scores (default: the system's General MIDI set)");
    cli.add_flag("--quiet", quiet, "Print only errors");
    cli.add_option("--jobs", jobs, "Units baked at once")->check(CLI::PositiveNumber);
    // This macro returns from main by itself on a bad option or a request for help.
    CLI11_PARSE(cli, argc, argv);

    auto start = std::chrono::steady_clock::now();
    BakeContext ctx{fs::absolute(source), fs::absolute(out), {}, soundFont};
    fs::create_directories(ctx.out);
    // mkdtemp replaces the six X characters in this buffer, so afterwards the string holds the
    // real folder name.
    std::string tempPattern = (fs::temp_directory_path() / "varnok-bake-XXXXXX").string();
    if (!mkdtemp(tempPattern.data())) {
        std::fprintf(stderr, "varnok-bake: cannot make a scratch folder\n");
        return 1;
    }
    ctx.temp = tempPattern;

    Manifest manifest = Manifest::Load(ctx.out / kManifestName);
    bool changed = false;
    int status = 0;
    Counts counts;
    auto printSummaries = [&] {
        if (!quiet)
            for (const auto& line : counts.summaries) std::printf("varnok-bake: %s\n", line.c_str());
    };
    try {
        counts = Bake(ctx, manifest, changed, jobs);
        printSummaries();
        bool checked = fs::exists(ctx.out / kCheckedName);
        // A missing marker means that the last checks did not pass, so they run again even when
        // nothing was baked.
        if (counts.baked || counts.removed || !checked) {
            // Removed before the checks start, so a run that finds problems or breaks off leaves
            // no marker behind.
            fs::remove(ctx.out / kCheckedName);
            std::vector<std::string> warnings;
            auto problems = RunChecks(ctx, warnings);
            if (!quiet)
                for (const auto& w : warnings) std::printf("varnok-bake: warning: %s\n", w.c_str());
            for (const auto& p : problems)
                std::fprintf(stderr, "%s:%d: %s\n", p.file.string().c_str(), p.line, p.reason.c_str());
            if (problems.empty())
                WriteFile(ctx.out / kCheckedName, "");
            else
                status = 1;
        }
    } catch (const BakeError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", e.file.string().c_str(), e.line, e.what());
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "varnok-bake: %s\n", e.what());
        status = 1;
    }
    std::error_code ec;
    // Reached after success and after a caught failure alike; an error while deleting does not
    // affect the status.
    fs::remove_all(ctx.temp, ec);
    try {
        // Also runs when the bake failed. Failed units have no record by then, while the finished
        // ones need not be baked again.
        if (changed || !fs::exists(ctx.out / kManifestName)) manifest.Save(ctx.out / kManifestName);
        WriteIfDifferent(ctx.out / kVersionName, VersionList(manifest));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "varnok-bake: %s\n", e.what());
        status = 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status == 0 && !quiet)
        std::printf("varnok-bake: %d baked, %d unchanged, %d removed in %.3f s\n", counts.baked, counts.unchanged,
                    counts.removed, seconds);
    return status;
}
