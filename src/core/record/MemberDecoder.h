#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// Reads a member's stored (compressed) bytes into the buffer given, at most size of them;
// returns how many, 0 at their end.
using CompressedInput = std::function<qint64(char* into, qint64 size)>;

// What the archive says of a member whose data a decoder is to read.
struct MemberCoding {
    quint16 method = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
};

// Decodes one member's data, a chunk at a time, with bounded memory whatever the member holds.
class MemberDecoder {
public:
    virtual ~MemberDecoder() = default;
    // Up to size decoded bytes; 0 at the data's end. Damaged data throws VelmoraError.
    virtual qint64 read(char* into, qint64 size) = 0;
};

// What a decoder throws for data that its method cannot have written.
[[noreturn]] void throwDamagedData();

// The ZIP compression methods that 7-Zip writes and the archive library does not read.
namespace ZipMethod {
constexpr quint16 Deflate64 = 9;
constexpr quint16 Lzma = 14;
constexpr quint16 Xz = 95;
constexpr quint16 Ppmd = 98;
} // namespace ZipMethod

// Whether makeMemberDecoder reads the method.
bool decoderReadsMethod(quint16 method);
std::unique_ptr<MemberDecoder> makeMemberDecoder(const MemberCoding& coding, CompressedInput input);
