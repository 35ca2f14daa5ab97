// A fixed table of open handles; only the interpreter thread uses it.
#include "platform/windows/handle_table.h"

namespace {

constexpr int TABLE_SIZE = 64;

struct Slot {
    HANDLE handle;
    uint32_t extra;
    bool used;
};
Slot slots[TABLE_SIZE];

}  // namespace

int handle_table_add(HANDLE handle, uint32_t extra) {
    for (int i = 0; i < TABLE_SIZE; i++)
        if (!slots[i].used) {
            slots[i] = {handle, extra, true};
            return i;
        }
    CloseHandle(handle);
    return -1;
}

HANDLE handle_table_get(int number, uint32_t* extra) {
    if (number < 0 || number >= TABLE_SIZE || !slots[number].used) return INVALID_HANDLE_VALUE;
    if (extra) *extra = slots[number].extra;
    return slots[number].handle;
}

void handle_table_close(int number) {
    if (number < 0 || number >= TABLE_SIZE || !slots[number].used) return;
    CloseHandle(slots[number].handle);
    slots[number] = {};
}
