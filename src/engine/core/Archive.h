#pragma once
// Little-endian byte streams for baked files: compact integers, texts, flags, floats and int lists.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// Raised when bytes cannot be read as asked: past the end, a bad compact integer, a negative count.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads values from a byte span it does not own, front to back.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return position_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    void Skip(std::size_t count);

    /// A 32-bit value in groups of 7 bits, lowest first; at most five bytes.
    std::int32_t Read7BitInt();
    /// 7-bit byte count, then that many bytes of UTF-8.
    std::string ReadString();
    bool ReadBool();
    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    float ReadFloat();
    /// Plain 4-byte count, then that many 4-byte items.
    std::vector<int> ReadIntList();
    /// The next `count` bytes, as a view into the source.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);

private:
    void Need(std::size_t count) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

/// Appends values in the same encodings that ByteReader reads.
class ByteWriter {
public:
    void Write7BitInt(std::int32_t value);
    void WriteString(std::string_view text);
    void WriteBool(bool value);
    void WriteByte(std::uint8_t value);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteFloat(float value);
    void WriteIntList(const std::vector<int>& values);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
