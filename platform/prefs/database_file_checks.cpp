// Reading the store's file as bytes: its first bytes, its header and its length.
#include <platform/prefs/database_file_checks.h>

#include <array>
#include <cstring>
#include <fstream>

namespace tp::prefs_sqlite {
namespace {

uintmax_t sizeOrZero(const std::filesystem::path& file) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

std::filesystem::path logOf(const std::filesystem::path& path) {
    std::filesystem::path log = path;
    log += "-wal";
    return log;
}

uint32_t bigEndian(const unsigned char* bytes, int32_t count) {
    uint32_t value = 0;
    for (int32_t n = 0; n < count; ++n) {
        value = value << 8 | bytes[n];
    }
    return value;
}

} // namespace

std::optional<std::string> checkBeforeOpening(const std::filesystem::path& path) {
    const uintmax_t size = sizeOrZero(path);
    if (size == 0) {
        if (sizeOrZero(logOf(path)) > 0) {
            return "an empty database with a log beside it";
        }
        return std::nullopt;
    }
    static constexpr char kMagic[] = "SQLite format 3"; // with its terminating zero: 16 bytes
    char header[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt; // unreadable for permissions: let SQLite say so
    }
    in.read(header, sizeof header);
    if (in.gcount() != sizeof header || std::memcmp(header, kMagic, sizeof header) != 0) {
        return "not an SQLite database";
    }
    return std::nullopt;
}

std::optional<FileHeader> readHeader(const std::filesystem::path& path) {
    std::array<unsigned char, 100> bytes{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return std::nullopt;
    }
    FileHeader header;
    const uint32_t size = bigEndian(&bytes[16], 2);
    header.pageSize = size == 1 ? 65536 : size;
    if (header.pageSize < 512 || (header.pageSize & (header.pageSize - 1)) != 0) {
        return std::nullopt;
    }
    // The count holds only while the change counter matches the version it is valid for.
    if (bigEndian(&bytes[24], 4) == bigEndian(&bytes[92], 4)) {
        header.pageCount = bigEndian(&bytes[28], 4);
    }
    return header;
}

std::optional<std::string> cutShort(const std::filesystem::path& path, const FileHeader& header) {
    // With a log beside it the file may lawfully lag the header until the log is written back.
    if (header.pageCount == 0 || sizeOrZero(logOf(path)) > 0) {
        return std::nullopt;
    }
    const uintmax_t expected = uintmax_t{header.pageCount} * header.pageSize;
    const uintmax_t size = sizeOrZero(path);
    if (size >= expected) {
        return std::nullopt;
    }
    return "it is " + std::to_string(expected - size) + " bytes shorter than its header says";
}

} // namespace tp::prefs_sqlite
