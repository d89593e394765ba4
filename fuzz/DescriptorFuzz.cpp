// The application descriptor reader over arbitrary bytes: it must end, and never store more
// properties than its table holds.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/midlet/AppDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    auto bytes = makeRef<ByteArray>(static_cast<int32_t>(size));
    if (size > 0) std::memcpy(bytes->data(), data, size);
    auto in = makeRef<ByteArrayInputStream>(bytes);
    auto keys = makeRef<StringArray>(kAppDescriptorCapacity);
    auto values = makeRef<StringArray>(kAppDescriptorCapacity);
    int32_t count = readAppDescriptor(*in, *keys, *values);
    if (count < 0 || count > kAppDescriptorCapacity) std::abort();
    for (int32_t i = 0; i < count; ++i) {
        if (!(*keys)[i] || !(*values)[i]) std::abort();
    }
    return 0;
}
