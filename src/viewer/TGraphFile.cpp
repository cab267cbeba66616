#include "viewer/TGraphFile.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

#include "viewer/ViewerTexts.h"

namespace {

std::uint32_t LittleEndian32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Fills the header fields and the status that they alone decide.
TGraphFile ParseHeader(std::string_view bytes)
{
    TGraphFile file;
    if (static_cast<std::int64_t>(bytes.size()) < GraphHeaderSize) {
        file.Status = TGraphFileStatus::NoHeader;
        return file;
    }
    const unsigned char* p = Bytes(bytes);
    file.Curves = std::bit_cast<std::int32_t>(LittleEndian32(p));
    file.AnnouncedPoints = std::bit_cast<std::int32_t>(LittleEndian32(p + 4));
    file.TimeStep = std::bit_cast<float>(LittleEndian32(p + 8));
    const bool sane = file.Curves >= 0 && file.Curves <= MaxGraphCurves && file.AnnouncedPoints >= 0;
    file.Status = sane ? TGraphFileStatus::Loaded : TGraphFileStatus::BadHeader;
    return file;
}

// Room for the values; false, with the file marked, when the memory does not hold them.
bool MakeRoom(TGraphFile& file, std::int64_t values)
{
    try {
        file.Data.resize(static_cast<std::size_t>(values));
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    std::vector<float>().swap(file.Data);
    file.Points = 0;
    file.Status = TGraphFileStatus::NoMemory;
    return false;
}

} // namespace

std::int64_t GraphRecordSize(std::int32_t curves)
{
    return 4 * (static_cast<std::int64_t>(curves) + 1);
}

TGraphFile ParseGraphFile(std::string_view bytes)
{
    TGraphFile file = ParseHeader(bytes);
    if (file.Status != TGraphFileStatus::Loaded)
        return file;
    const std::int64_t record = GraphRecordSize(file.Curves);
    const std::int64_t complete = (static_cast<std::int64_t>(bytes.size()) - GraphHeaderSize) / record;
    file.Points = static_cast<std::int32_t>(std::min<std::int64_t>(file.AnnouncedPoints, complete));
    const std::int64_t values = static_cast<std::int64_t>(file.Points) * (record / 4);
    if (!MakeRoom(file, values))
        return file;
    const unsigned char* p = Bytes(bytes) + GraphHeaderSize;
    for (std::int64_t k = 0; k < values; ++k)
        file.Data[static_cast<size_t>(k)] = std::bit_cast<float>(LittleEndian32(p + 4 * k));
    return file;
}

TGraphFile ReadGraphFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    TGraphFile file;
    if (status.type() == fs::file_type::not_found)
        return file;
    file.Status = TGraphFileStatus::CannotOpen;
    // A folder or a pipe of that name would fail or block the reads below.
    if (error || status.type() != fs::file_type::regular)
        return file;
    const std::uintmax_t size = fs::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in)
        return file;

    char head[GraphHeaderSize];
    in.read(head, GraphHeaderSize);
    TGraphFile loaded = ParseHeader(std::string_view(head, static_cast<std::size_t>(in.gcount())));
    if (loaded.Status != TGraphFileStatus::Loaded)
        return loaded;
    // The records go straight into the array the viewer keeps: a big file is held once.
    const std::int64_t record = GraphRecordSize(loaded.Curves);
    const std::int64_t present = std::max<std::int64_t>(0, static_cast<std::int64_t>(size) - GraphHeaderSize) / record;
    const std::int64_t points = std::min<std::int64_t>(loaded.AnnouncedPoints, present);
    const std::int64_t floatsPerRecord = record / 4;
    if (!MakeRoom(loaded, points * floatsPerRecord))
        return loaded;
    in.read(reinterpret_cast<char*>(loaded.Data.data()), static_cast<std::streamsize>(points * record));
    // A file cut short while we read it just holds fewer records.
    loaded.Points = static_cast<std::int32_t>(in.gcount() / record);
    loaded.Data.resize(static_cast<std::size_t>(loaded.Points * floatsPerRecord));
    if constexpr (std::endian::native != std::endian::little)
        for (float& value : loaded.Data)
            value = std::bit_cast<float>(LittleEndian32(reinterpret_cast<const unsigned char*>(&value)));
    return loaded;
}

std::string GraphFileMessage(const TGraphFile& file, const std::string& name)
{
    switch (file.Status) {
    case TGraphFileStatus::CannotOpen:
        return CannotOpenFileText(name);
    case TGraphFileStatus::NoHeader:
        return FileNoHeaderText(name);
    case TGraphFileStatus::BadHeader:
        return FileBadHeaderText(name, file.Curves, file.AnnouncedPoints);
    case TGraphFileStatus::NoMemory:
        return FileTooBigText(name);
    case TGraphFileStatus::Loaded:
    case TGraphFileStatus::Missing:
        break;
    }
    return {};
}
