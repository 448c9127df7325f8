/*
 * Turns plain values into little-endian bytes and back, with a reader and a writer whose methods
 * mirror each other. Wider reads are built from narrower ones, and reading passes through Need
 * before touching the span, so short input raises ArchiveError. The stream carries no type tags,
 * so values must be read in the order they were written.
 */
#include "engine/core/Archive.h"

#include <fmt/format.h>

#include <bit>

namespace engine {

// Comparing with Remaining() avoids position_ + count, which could wrap for a huge count.
void ByteReader::Need(std::size_t count) const {
    if (count > Remaining())
        throw ArchiveError(fmt::format("Cannot read {} bytes at offset {}: only {} of {} bytes are left.", count,
                                       position_, Remaining(), bytes_.size()));
}

void ByteReader::Skip(std::size_t count) {
    Need(count);
    position_ += count;
}

std::uint8_t ByteReader::ReadByte() {
    Need(1);
    return bytes_[position_++];
}

std::int32_t ByteReader::Read7BitInt() {
    std::uint32_t value = 0;
    // Shifts run 0, 7, 14, 21, 28. The bytes AC 02 give 0x2C + (2 << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
        std::uint8_t b = ReadByte();
        value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return static_cast<std::int32_t>(value);
    }
    throw ArchiveError("7 bit encoded int is invalid.");
}

std::string ByteReader::ReadString() {
    std::int32_t count = Read7BitInt();
    // Five-byte encodings can be negative, and the cast to size_t would turn that into an enormous
    // count.
    if (count < 0) throw ArchiveError(fmt::format("Text length {} at offset {} is negative.", count, position_));
    auto bytes = ReadBytes(static_cast<std::size_t>(count));
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool ByteReader::ReadBool() {
    return ReadByte() != 0;
}

std::int32_t ByteReader::ReadInt32() {
    auto b = ReadBytes(4);
    std::uint32_t v =
        std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    return static_cast<std::int32_t>(v);
}

std::int64_t ByteReader::ReadInt64() {
    // Casting through uint32_t prevents sign extension; a low half of FFFFFFFF would otherwise
    // fill the high half with ones.
    std::uint64_t low = static_cast<std::uint32_t>(ReadInt32());
    std::uint64_t high = static_cast<std::uint32_t>(ReadInt32());
    return static_cast<std::int64_t>(low | high << 32);
}

float ByteReader::ReadFloat() {
    return std::bit_cast<float>(ReadInt32());
}

std::vector<int> ByteReader::ReadIntList() {
    std::int32_t count = ReadInt32();
    if (count < 0) throw ArchiveError(fmt::format("Int list count {} at offset {} is negative.", count, position_ - 4));
    // Checked before the vector is made, so a corrupt count fails here and not in a huge
    // allocation.
    Need(static_cast<std::size_t>(count) * 4);
    std::vector<int> values(static_cast<std::size_t>(count));
    for (auto& v : values) v = ReadInt32();
    return values;
}

// The view lives only as long as the source bytes. A failed read leaves the position unchanged.
std::span<const std::uint8_t> ByteReader::ReadBytes(std::size_t count) {
    Need(count);
    auto result = bytes_.subspan(position_, count);
    position_ += count;
    return result;
}

void ByteWriter::Write7BitInt(std::int32_t value) {
    // Unsigned, so the right shift brings in zeros and the loop ends; -1 takes five bytes.
    auto v = static_cast<std::uint32_t>(value);
    while (v >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
}

void ByteWriter::WriteString(std::string_view text) {
    Write7BitInt(static_cast<std::int32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::WriteBool(bool value) {
    bytes_.push_back(value ? 1 : 0);
}

void ByteWriter::WriteByte(std::uint8_t value) {
    bytes_.push_back(value);
}

void ByteWriter::WriteInt32(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::WriteInt64(std::int64_t value) {
    auto v = static_cast<std::uint64_t>(value);
    WriteInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    WriteInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(v >> 32)));
}

void ByteWriter::WriteFloat(float value) {
    WriteInt32(std::bit_cast<std::int32_t>(value));
}

void ByteWriter::WriteIntList(const std::vector<int>& values) {
    WriteInt32(static_cast<std::int32_t>(values.size()));
    for (int v : values) WriteInt32(v);
}

// Writes no count, so the reader must already know the length.
void ByteWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace engine
