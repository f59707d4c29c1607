// Writes frames to a store until killed: frame n sets "k0".."k19" and "frame" to n, then
// flushes; prints the first frame it has flushed. Continues from the frame already stored, so a
// file survives several kills.
#include <platform/prefs/preference_store.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_crash_writer STORE_PATH\n");
        return 2;
    }
    tp::PreferenceStore store{std::filesystem::path(argv[1])};
    std::vector<std::string> keys;
    for (int32_t n = 0; n < 20; ++n) {
        keys.push_back("k" + std::to_string(n));
    }
    bool told = false;
    for (int32_t frame = store.getInt("frame") + 1; frame < std::numeric_limits<int32_t>::max();
         ++frame) {
        for (const std::string& key : keys) {
            store.setInt(key, frame);
        }
        store.setInt("frame", frame);
        if (!store.flush()) {
            return 1;
        }
        // The store is held while it is open, so the test cannot look: it is told, once.
        if (!told) {
            std::printf("%d\n", static_cast<int>(frame));
            std::fflush(stdout);
            told = true;
        }
    }
    return 0;
}
