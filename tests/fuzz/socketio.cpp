// Socket.IO's JSON: handshake answers and incoming frames of both protocol versions (events,
// acknowledgements, errors), read as a server would send them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/network/VXSocketIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first reference stands for SocketIO::connect's, which a close drops; the second is ours.
    auto* connection = new vexel::network::SIOClientImpl("127.0.0.1", 9, false);
    connection->retain();
    connection->parseHandshake(text);
    connection->handleFrame(text);
    // The first line of the input chooses the protocol; the rest are frames.
    const size_t newline = text.find('\n');
    if (newline != std::string::npos) {
        connection->parseHandshake(text.substr(0, newline));
        connection->handleFrame(text.substr(newline + 1));
    }
    if (connection->getReferenceCount() > 1) connection->onClose(nullptr);
    connection->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
