/*
 * Decodes a Deflate64 stream on demand, handing out its output in pieces. read takes from the
 * pending bytes and, when none are left, has produce decode until enough are waiting or the last
 * block ends. produce steps through a small state machine: a block header, then stored bytes or
 * coded symbols, then the next header or Done. Input comes through bits, which refills its buffer
 * from the callback; output goes through put into a ring that is also the history copyBack reads.
 * Damaged data, or input that ends early, ends in throwDamagedData.
 */
#include "record/Inflate64.h"

#include <cstring>

namespace {

constexpr quint64 WindowSize = 1 << 18; // a power of two: 64 KiB of history, the rest pending
constexpr quint64 HistorySize = 1 << 16;
// Decoding pauses once this much is pending; a symbol adds at most 65,538 more.
constexpr quint64 PendingTarget = 1 << 16;
// At worst 65,536 + 65,536 + 65,538 = 196,610 of the 262,144 bytes are in use, so put cannot
// overwrite history still within reach or output not yet handed out.
static_assert(HistorySize + PendingTarget + 65538 <= WindowSize);

constexpr int MaxCodeLength = 15;

// Indexed by symbol minus 257: symbol 266 is entry 9, base 13 with one extra bit, so a length of
// 13 or 14.
constexpr std::array<quint16, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                67, 83, 99, 115, 131, 163, 195, 227, 3};
constexpr std::array<quint8, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
// The last code reaches up to 49,153 + 16,383 = 65,536, exactly HistorySize.
constexpr std::array<quint16, 32> DistanceBase = {
    1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
    49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::array<quint8, 32> DistanceExtra = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3, 4,
                                                  4,  5,  5,  6,  6,  7,  7,  8,  8,  9, 9,
                                                  10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
constexpr std::array<quint8, 19> CodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};

// Builds the code from the symbols' code lengths; false where the lengths are over-subscribed,
// or incomplete beyond the single code that Deflate allows.
bool buildCode(Inflate64::Code& code, const quint8* lengths, int count)
{
    code.counts.fill(0);
    for (int symbol = 0; symbol < count; ++symbol)
        ++code.counts[lengths[symbol]];
    if (code.counts[0] == count)
        return true; // no codes: any use of it is an error, found when decoding
    // Counts the codes still free at each length; one more bit doubles them. Lengths 1, 2, 2 leave
    // 1 and then 0, a complete code; lengths 1, 1, 1 give 2 - 3 = -1, too many.
    int left = 1;
    for (int length = 1; length <= MaxCodeLength; ++length) {
        left = left * 2 - code.counts[length];
        if (left < 0)
            return false;
    }
    // Where each length's symbols begin, so that they end up ordered by length and then by symbol,
    // as decode expects.
    std::array<quint16, MaxCodeLength + 1> offsets{};
    for (int length = 1; length < MaxCodeLength; ++length)
        offsets[length + 1] = quint16(offsets[length] + code.counts[length]);
    for (int symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] != 0)
            code.symbols[offsets[lengths[symbol]]++] = quint16(symbol);
    }
    return left == 0 || count - code.counts[0] == 1;
}

} // namespace

Inflate64::Inflate64(CompressedInput input)
    : m_input(std::move(input)), m_in(64 * 1024), m_window(WindowSize)
{
}

quint32 Inflate64::bits(int count)
{
    // Bytes are taken only as needed, so fewer than 8 bits are left over after a call. The lowest
    // bit comes first: from a byte of 5, bits(1) gives 1 and bits(2) then gives 2. A count of 0
    // reads nothing and gives 0.
    while (m_bitCount < count) {
        if (m_inPos == m_inEnd) {
            m_inPos = 0;
            m_inEnd = m_input(m_in.data(), qint64(m_in.size()));
            if (m_inEnd <= 0) {
                m_inEnd = 0;
                throwDamagedData(); // the stream ends inside a block
            }
        }
        m_bitBuffer |= quint64(static_cast<unsigned char>(m_in[size_t(m_inPos++)])) << m_bitCount;
        m_bitCount += 8;
    }
    const quint32 value = quint32(m_bitBuffer & ((quint64(1) << count) - 1));
    m_bitBuffer >>= count;
    m_bitCount -= count;
    return value;
}

// Canonical decoding a bit at a time: the codes of each length follow those of the one before.
int Inflate64::decode(const Code& code)
{
    int value = 0; // the bits read so far
    int first = 0; // the first code of this length
    int index = 0; // its place among the symbols
    for (int length = 1; length <= MaxCodeLength; ++length) {
        value |= int(bits(1));
        const int count = code.counts[length];
        // Lengths 1, 2, 2 make the codes 0, 10 and 11. For the bits 1, 1: at length 1, 1 - 1 is
        // not below 0, so index becomes 1 and first 2; at length 2, value is 3 and 3 - 2 is below
        // 2, which picks place 1 + 1 = 2.
        if (value - count < first)
            return code.symbols[size_t(index + (value - first))];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    throwDamagedData(); // a code that the lengths do not define
}

void Inflate64::startBlock()
{
    m_lastBlock = bits(1) != 0;
    switch (bits(2)) {
    case 0: {
        const int skip = m_bitCount % 8; // to the next byte
        bits(skip);
        const quint32 length = bits(16);
        if ((length ^ 0xffff) != bits(16))
            throwDamagedData();
        m_storedLeft = length;
        m_state = State::Stored;
        return;
    }
    case 1: {
        // These fixed lengths form complete codes, so buildCode's result needs no check. Symbols
        // 286 and 287 only fill the code up; produce refuses them.
        std::array<quint8, 288> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.end(), 8);
        buildCode(m_literals, lengths.data(), 288);
        lengths.fill(5);
        buildCode(m_distances, lengths.data(), 32);
        m_state = State::Codes;
        return;
    }
    case 2:
        readDynamicCodes();
        m_state = State::Codes;
        return;
    default:
        throwDamagedData();
    }
}

void Inflate64::readDynamicCodes()
{
    const int literalCount = int(bits(5)) + 257;
    const int distanceCount = int(bits(5)) + 1; // all 32 are distances in Deflate64
    const int lengthCodeCount = int(bits(4)) + 4;
    // With at most 32 distances, this keeps total within the 318 entries of lengths below.
    if (literalCount > 286)
        throwDamagedData();
    std::array<quint8, 19> codeLengths{};
    for (int i = 0; i < lengthCodeCount; ++i)
        codeLengths[CodeLengthOrder[size_t(i)]] = quint8(bits(3));
    Code lengthCode;
    if (!buildCode(lengthCode, codeLengths.data(), 19))
        throwDamagedData();
    std::array<quint8, 286 + 32> lengths{};
    const int total = literalCount + distanceCount;
    // One run covers both tables, so a repeat may cross from the literal lengths into the distance
    // lengths.
    for (int i = 0; i < total;) {
        const int symbol = decode(lengthCode);
        if (symbol < 16) {
            lengths[size_t(i++)] = quint8(symbol);
            continue;
        }
        quint8 repeated = 0;
        int times = 0;
        if (symbol == 16) {
            if (i == 0)
                throwDamagedData(); // nothing to repeat
            repeated = lengths[size_t(i - 1)];
            times = 3 + int(bits(2));
        } else if (symbol == 17) {
            times = 3 + int(bits(3));
        } else {
            times = 11 + int(bits(7));
        }
        if (i + times > total)
            throwDamagedData();
        while (times-- > 0)
            lengths[size_t(i++)] = repeated;
    }
    if (lengths[256] == 0)
        throwDamagedData(); // a block that cannot end
    if (!buildCode(m_literals, lengths.data(), literalCount) ||
        !buildCode(m_distances, lengths.data() + literalCount, distanceCount))
        throwDamagedData();
}

void Inflate64::put(unsigned char byte)
{
    m_window[m_written & (WindowSize - 1)] = byte;
    ++m_written;
    ++m_pending;
}

void Inflate64::copyBack(quint32 distance, quint32 length)
{
    if (distance > m_written || distance > HistorySize)
        throwDamagedData(); // before the start of the output
    quint64 from = m_written - distance;
    // Copied byte by byte, since length may exceed distance and the copy then reads what it has
    // just written: distance 1 and length 5 repeat the last byte five times.
    for (quint32 i = 0; i < length; ++i, ++from)
        put(m_window[from & (WindowSize - 1)]);
}

void Inflate64::produce()
{
    while (m_pending < PendingTarget) {
        switch (m_state) {
        case State::Done:
            return;
        case State::BlockHeader:
            startBlock();
            break;
        case State::Stored:
            if (m_storedLeft == 0) {
                m_state = m_lastBlock ? State::Done : State::BlockHeader;
                break;
            }
            put(static_cast<unsigned char>(bits(8)));
            --m_storedLeft;
            break;
        case State::Codes: {
            const int symbol = decode(m_literals);
            if (symbol < 256) {
                put(static_cast<unsigned char>(symbol));
            } else if (symbol == 256) {
                m_state = m_lastBlock ? State::Done : State::BlockHeader;
            } else {
                const auto lengthCode = size_t(symbol - 257);
                if (lengthCode >= LengthBase.size())
                    throwDamagedData();
                // The length's extra bits come before the distance code in the stream, so these
                // reads must stay in this order.
                const quint32 length = LengthBase[lengthCode] + bits(LengthExtra[lengthCode]);
                const auto distanceCode = size_t(decode(m_distances));
                const quint32 distance =
                    DistanceBase[distanceCode] + bits(DistanceExtra[distanceCode]);
                copyBack(distance, length);
            }
            break;
        }
        }
    }
}

qint64 Inflate64::read(char* into, qint64 size)
{
    if (size <= 0)
        return 0;
    // Fewer bytes than asked may come back while more remain to be decoded; for a positive size, 0
    // means that the stream has ended.
    if (m_pending == 0)
        produce();
    const qint64 n = qMin<qint64>(size, qint64(m_pending));
    const quint64 start = m_written - m_pending;
    // The pending bytes may run past the ring's end and go on from its start, so the copy takes at
    // most two runs.
    for (qint64 done = 0; done < n;) {
        const quint64 at = (start + quint64(done)) & (WindowSize - 1);
        const qint64 run = qMin<qint64>(n - done, qint64(WindowSize - at));
        std::memcpy(into + done, m_window.data() + at, size_t(run));
        done += run;
    }
    m_pending -= quint64(n);
    return n;
}
