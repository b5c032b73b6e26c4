#pragma once

#include "record/MemberDecoder.h"

#include <array>
#include <cstdint>
#include <vector>

// Deflate64 (ZIP method 9): Deflate with a 64 KiB window, length code 285 meaning 3 plus 16
// extra bits, and distance codes 30 and 31. Output stops between two symbols once enough is
// pending, so memory stays at the window whatever the stream holds.
class Inflate64 final : public MemberDecoder {
public:
    explicit Inflate64(CompressedInput input);
    qint64 read(char* into, qint64 size) override;

    // A canonical Huffman code: how many codes of each length, and the symbols in code order.
    struct Code {
        std::array<quint16, 16> counts{};
        std::array<quint16, 288> symbols{};
    };

private:
    enum class State { BlockHeader, Stored, Codes, Done };

    quint32 bits(int count);
    int decode(const Code& code);
    void startBlock();
    void readDynamicCodes();
    void produce();
    void put(unsigned char byte);
    void copyBack(quint32 distance, quint32 length);

    CompressedInput m_input;
    std::vector<char> m_in;
    qint64 m_inPos = 0;
    qint64 m_inEnd = 0;
    quint64 m_bitBuffer = 0;
    int m_bitCount = 0;

    State m_state = State::BlockHeader;
    bool m_lastBlock = false;
    quint32 m_storedLeft = 0;
    Code m_literals;
    Code m_distances;

    std::vector<unsigned char> m_window; // a ring of the output, history and pending
    quint64 m_written = 0;               // all bytes produced
    quint64 m_pending = 0;               // of those, the ones not yet handed out
};
