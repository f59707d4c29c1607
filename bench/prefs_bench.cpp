// A benchmark of the preference store: the flush at the end of a frame that changed 50 keys.
#include <platform/prefs/preference_store.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the engine pays at the end of a frame in which 50 keys changed.
void BM_PrefsFlush50Keys(benchmark::State& state) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "tp-prefs-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    {
        tp::PreferenceStore store(std::filesystem::path(folder) / "prefs.sqlite");
        std::vector<std::string> keys;
        for (int32_t n = 0; n < 50; ++n) {
            keys.push_back("level_" + std::to_string(n) + "_best");
        }
        int32_t round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            for (const std::string& key : keys) {
                store.setInt(key, round);
            }
            state.ResumeTiming();
            if (!store.flush()) {
                state.SkipWithError("flush failed");
                break;
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_PrefsFlush50Keys);

} // namespace
