#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256, written out here so that the fake device needs nothing of the program.
class Sha256 {
public:
    Sha256();
    void update(const unsigned char* data, size_t size);
    std::string hexDigest(); // ends the hash

private:
    void block(const unsigned char* chunk);

    uint32_t m_state[8];
    unsigned char m_buffer[64];
    size_t m_buffered = 0;
    uint64_t m_length = 0;
};
