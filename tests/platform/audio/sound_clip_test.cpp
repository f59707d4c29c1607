// Sound clips under test: the committed sounds' format, WAV headers, and sounds named by content.
#include <platform/audio/audio.h>
#include <platform/audio/audio_source.h>
#include <platform/audio/sound_clip.h>
#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tp {
namespace {

namespace fs = std::filesystem;

// Reads WAV headers from three kinds of input: the committed sounds, files assembled byte by byte
// in a scratch folder, and sounds that a scene refers to by name. Small builders put chunks
// together and riff() wraps them into a file, which lets a test state a wrong size, leave a chunk
// out or change the order. The scene tests then go through the content library and the engine, to
// show that a good sound plays on load and a broken one stops the load.
const fs::path kSounds = fs::path(TP_CONTENT_DIR) / "sounds";

// A scratch folder per test, removed afterwards.
class WavFileTest : public ::testing::Test {
protected:
    // The view is given its size explicitly, because WAV bytes contain zeros that would end a C
    // string early.
    fs::path write(const std::string& name, const std::vector<uint8_t>& bytes) {
        return folder.write(
            name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    test_support::TempContentFolder folder;
    // Refers into folder, so it has to be declared after it.
    const fs::path& dir = folder.root();
};

// Little-endian pieces of a RIFF file.
struct Bytes {
    std::vector<uint8_t> data;
    // Stops at the terminating zero without writing it, so a four-letter chunk id takes exactly
    // four bytes.
    Bytes& text(const char* s) {
        for (; *s; ++s)
            data.push_back(static_cast<uint8_t>(*s));
        return *this;
    }
    // Writes the low byte first and drops anything above 16 bits: 44100 is 0xAC44 and goes out as
    // 44 AC.
    Bytes& u16(uint32_t v) {
        data.push_back(static_cast<uint8_t>(v));
        data.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    // The low half goes first, which keeps all four bytes little-endian.
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& zeros(size_t n) {
        data.insert(data.end(), n, 0);
        return *this;
    }
};

Bytes fmtChunk(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits) {
    // Bytes per frame across all channels: 2 channels of 16 bits give 4, and at 44100 Hz a byte
    // rate of 176400. The 16 written after the id is the size of the fields that follow it.
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    Bytes b;
    b.text("fmt ")
        .u32(16)
        .u16(encoding)
        .u16(channels)
        .u32(rate)
        .u32(rate * block)
        .u16(block)
        .u16(bits);
    return b;
}

Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    body.text("WAVE");
    for (const auto& c : chunks)
        body.data.insert(body.data.end(), c.data.begin(), c.data.end());
    Bytes file;
    // The RIFF size counts what follows the size field itself, so it includes the WAVE tag and all
    // chunks but not these first eight bytes.
    file.text("RIFF").u32(static_cast<uint32_t>(body.data.size()));
    file.data.insert(file.data.end(), body.data.begin(), body.data.end());
    return file;
}

// The declared size and the bytes really present are separate, so a test can make a chunk that
// claims 1000 bytes and holds 10.
Bytes dataChunk(uint32_t size, size_t present) {
    Bytes b;
    b.text("data").u32(size).zeros(present);
    return b;
}

struct GeneratedClip {
    std::string name;
    double length;
};

TEST(GeneratedSoundsTest, EveryClipIsMono22050Hz16BitOfItsLength) {
    const std::vector<GeneratedClip> clips = {
        {"click", 0.03}, {"coin", 0.28}, {"merge", 0.25},       {"hit", 0.12},
        {"whoosh", 0.4}, {"jump", 0.18}, {"land", 0.15},        {"perfect", 0.54},
        {"win", 1.05},   {"lose", 0.8},  {"music_battle", 4.0}, {"music_jumping", 4.0},
    };
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        const SoundClip clip = readWavHeader(kSounds / (c.name + ".wav"), "sounds/" + c.name);
        EXPECT_EQ(clip.name, c.name);
        EXPECT_EQ(clip.sampleRate, 22050);
        EXPECT_EQ(clip.channels, 1);
        EXPECT_EQ(clip.bitsPerSample, 16);
        EXPECT_NEAR(clip.length, c.length, 1e-3);
        // Ties the length tightly to the frame count; the listed lengths are matched only to a
        // millisecond, about 22 frames.
        EXPECT_NEAR(static_cast<double>(clip.frames) / 22050, clip.length, 1e-9);
    }
}

TEST_F(WavFileTest, HeaderReadingSkipsOtherChunksAndTheirPadding) {
    Bytes list;
    // The size says 3 but four bytes follow, as RIFF chunks are padded to an even length. A reader
    // that moved on by 3 would look for the next chunk id one byte too early.
    list.text("LIST").u32(3).text("abc").zeros(1); // odd length, padded
    const fs::path file =
        write("stereo.wav",
              riff({list, fmtChunk(1, 2, 44100, 16), dataChunk(44100 * 4, 44100 * 4)}).data);
    const SoundClip clip = readWavHeader(file, "sounds/stereo.wav");
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.sampleRate, 44100);
    // 176400 data bytes at 4 bytes per frame make 44100 frames, which is one second.
    EXPECT_EQ(clip.frames, 44100);
    EXPECT_DOUBLE_EQ(clip.length, 1.0);
    EXPECT_EQ(clip.file, file);
}

struct BadFile {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string reason;
};

TEST_F(WavFileTest, NonWavFilesAreRejectedNamingTheFile) {
    Bytes notWave;
    // A well-formed RIFF header of another kind: its size, 4, covers only the form type.
    notWave.text("RIFF").u32(4).text("AVI ");
    const std::vector<BadFile> cases = {
        {"text", Bytes().text("hello, not a sound").data, "not a WAV"},
        {"empty", {}, "not a WAV"},
        {"other riff", notWave.data, "not a WAV"},
        {"no data", riff({fmtChunk(1, 1, 22050, 16)}).data, "no sample data"},
        {"no format", riff({dataChunk(4, 4)}).data, "before the format"},
        {"cut short", riff({fmtChunk(1, 1, 22050, 16), dataChunk(1000, 10)}).data, "cut short"},
        {"compressed", riff({fmtChunk(2, 1, 22050, 4), dataChunk(4, 4)}).data, "encoding 2"},
        {"no channels", riff({fmtChunk(1, 0, 22050, 16), dataChunk(4, 4)}).data, "no channels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = write("bad.wav", c.bytes);
        try {
            readWavHeader(file, "sounds/bad.wav");
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // The error carries the name passed as second argument, not the path of the scratch
            // file.
            EXPECT_EQ(e.file(), "sounds/bad.wav");
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

class SoundContentTest : public WavFileTest {
protected:
    // Scene text names components by type, so AudioSource must be registered before any scene here
    // is read.
    SoundContentTest() { registerAudio(); }
    static std::vector<uint8_t> bytesOf(const std::string& text) {
        return {text.begin(), text.end()};
    }
    // The name is pasted between JSON quotes as it is, so it must not need escaping.
    void writeScene(const std::string& clipName) {
        folder.writeScene(R"({"name": "Music", "components": [{"type": "AudioSource",
                  "clip": ")" +
                          clipName + R"(", "loop": true, "volume": 0.5}]})");
    }
};

TEST_F(SoundContentTest, ASceneSourcePlaysItsClipWhenLoaded) {
    fs::create_directories(dir / "sounds");
    // The scene says only "music_battle"; the folder and the extension come from the library's
    // lookup, so the copy has to sit under this exact path.
    fs::copy_file(kSounds / "music_battle.wav", dir / "sounds" / "music_battle.wav");
    writeScene("music_battle");
    // The library and the preferences are declared before the engine that is given them, and so
    // outlive it.
    ContentLibrary library(dir);
    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine(prefs, &library);
    installAudio(engine);
    engine.loadSceneNow(0);
    AudioSource* source = engine.find("Music")->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip);
    EXPECT_NEAR(source->clip->length, 4.0, 1e-3);
    // Neither play() nor a frame came before this: loading the scene is enough to start the
    // source.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->volume, 0.5f);
}

TEST_F(SoundContentTest, ABrokenSoundStopsTheLoadNamingItsFile) {
    write("sounds/broken.wav", bytesOf("not a sound"));
    writeScene("broken");
    ContentLibrary library(dir);
    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine(prefs, &library);
    try {
        // The sound is read as part of the load, so its fault surfaces here and not when something
        // tries to play it.
        engine.loadSceneNow(0);
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/broken.wav"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace tp
