// The save record from outside: read (straight from the text and through the library's
// tree, which must agree), and a record that reads is written and read again to the same
// text.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/data/JsonRecord.h"
#include "game/data/PersistentDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    PersistentDataJson record;
    std::string error;
    const bool read = JsonRecord::Read(fuzz::Text(data, size), record, &error);
    // The direct read must agree with the library's in verdict, message and record.
    PersistentDataJson tree;
    std::string treeError;
    if (JsonRecord::ReadWithLibrary(fuzz::Text(data, size), tree, &treeError) != read ||
        treeError != error || (read && JsonRecord::Write(tree) != JsonRecord::Write(record)))
        std::abort();
    if (!read) return 0;
    std::string written = JsonRecord::Write(record);
    PersistentDataJson again;
    if (!JsonRecord::Read(written, again, &error) || JsonRecord::Write(again) != written)
        std::abort();  // what the game writes, it must read back
    return 0;
}
