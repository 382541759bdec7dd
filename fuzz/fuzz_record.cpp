// The save record from outside: read, and a record that reads is written and read again to
// the same text.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/data/JsonRecord.h"
#include "game/data/PersistentDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    PersistentDataJson record;
    std::string error;
    if (!JsonRecord::Read(fuzz::Text(data, size), record, &error)) return 0;
    std::string written = JsonRecord::Write(record);
    PersistentDataJson again;
    if (!JsonRecord::Read(written, again, &error) || JsonRecord::Write(again) != written)
        std::abort();  // what the game writes, it must read back
    return 0;
}
