// A named store of byte records kept in one file in the install directory, the store name plus
// ".rs" (format in RecordStoreFormat.h). A store object lives for one use: it is opened, read or
// written once and dropped; it holds no open file between calls.
//
// Every write rewrites the whole file, safely: the new contents go to a temporary file in the same
// folder, which is checked, flushed to the device and then renamed over the old file. When any
// step fails the old file stays as it was and the operation reports the failure. A damaged file
// reads as a store without records and says what is wrong with it (fault), so that its owner can
// keep its bytes aside (recordstore::setAsideStoreFile) before a write replaces them.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/rms/RecordStoreFormat.h"

class RecordStore : public Object {
public:
    // The store of that name, or null when its file does not exist and create is 0, or when the
    // file could not be created.
    static Ref<RecordStore> openRecordStore(StringRef name, int32_t create);

    // Appends the first length bytes of data as a new record; answers its id, or -1 when the
    // store could not be written (the file then keeps its old contents). The offset is not used.
    int32_t addRecord(ArrayRef data, int32_t offset, int32_t length);
    // Replaces record id with the first length bytes of data, or appends them when id is above
    // the record count; false when the store could not be written. The offset is not used.
    bool setRecord(int32_t id, ArrayRef data, int32_t offset, int32_t length);
    // Copies record id into buffer from index 0, as far as the buffer reaches, and answers the
    // number of bytes copied; -1 when there is no such record or the file cannot be read.
    int32_t getRecord(int32_t id, ArrayRef buffer);

    // The number of records, as read at opening and raised by each record appended.
    int32_t recordCount() const { return recordCount_; }
    int32_t getNumRecords() const { return recordCount_; }
    // What kept the file from being read whole when the store was opened; None for a whole file
    // (and for a file of no bytes, which holds nothing).
    recordstore::StoreFault fault() const { return fault_; }

    StringRef storeName() const { return storeName_; }
    StringRef fileName() const { return fileName_; }

private:
    RecordStore(StringRef storeName, StringRef fileName, int32_t recordCount, recordstore::StoreFault fault);

    StringRef storeName_;
    StringRef fileName_;
    int32_t recordCount_ = 0;
    recordstore::StoreFault fault_ = recordstore::StoreFault::None;
};
