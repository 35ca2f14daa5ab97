// The process's own memory on Windows: copies through the process-memory
// calls, which fail instead of faulting, and the map from VirtualQuery.
#include "platform/process_memory.h"

#include <windows.h>
#include <psapi.h>

namespace {

void* pointer(uint64_t address) { return reinterpret_cast<void*>(static_cast<uintptr_t>(address)); }

bool writable(DWORD protect) {
    if (protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
    return protect & (PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY);
}

// WriteProcessMemory would lift a page's write protection on its own (it is
// made for debuggers planting breakpoints in code): only ranges whose every
// page is committed and writable are written.
bool range_writable(uint64_t address, size_t n) {
    uint64_t at = address, end = address + n;
    if (end < address) return false;
    while (at < end) {
        MEMORY_BASIC_INFORMATION info;
        if (VirtualQuery(pointer(at), &info, sizeof info) != sizeof info) return false;
        if (info.State != MEM_COMMIT || !writable(info.Protect)) return false;
        at = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
    }
    return true;
}

RegionState region_state(DWORD state) {
    if (state == MEM_COMMIT) return REGION_COMMIT;
    if (state == MEM_RESERVE) return REGION_RESERVE;
    return REGION_FREE;
}

RegionType region_type(DWORD type) {
    if (type == MEM_IMAGE) return REGION_IMAGE;
    if (type == MEM_MAPPED) return REGION_MAPPED;
    if (type == MEM_PRIVATE) return REGION_PRIVATE;
    return REGION_TYPE_NONE;
}

}  // namespace

bool platform_read_memory(uint64_t address, void* out, size_t n) {
    if (n == 0) return true;
    SIZE_T got = 0;
    return ReadProcessMemory(GetCurrentProcess(), pointer(address), out, n, &got) && got == n;
}

bool platform_write_memory(uint64_t address, const void* in, size_t n) {
    if (n == 0) return true;
    if (!range_writable(address, n)) return false;
    SIZE_T put = 0;
    return WriteProcessMemory(GetCurrentProcess(), pointer(address), in, n, &put) && put == n;
}

uint64_t platform_lowest_application_address() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return reinterpret_cast<uintptr_t>(info.lpMinimumApplicationAddress);
}

uint64_t platform_highest_application_address() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return reinterpret_cast<uintptr_t>(info.lpMaximumApplicationAddress);
}

bool platform_query_region(uint64_t address, MemoryRegion* out) {
    if (address > platform_highest_application_address()) return false;
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(pointer(address), &info, sizeof info) != sizeof info) return false;
    uint64_t base = reinterpret_cast<uintptr_t>(info.BaseAddress);
    DWORD protect = info.State == MEM_FREE ? PAGE_NOACCESS : info.Protect;
    *out = {base, info.RegionSize, region_state(info.State), region_type(info.Type), protect};
    return true;
}

bool platform_image_range(uint64_t* base, uint64_t* end) {
    MODULEINFO module;
    if (!K32GetModuleInformation(GetCurrentProcess(), GetModuleHandleW(nullptr), &module, sizeof module))
        return false;
    *base = reinterpret_cast<uintptr_t>(module.lpBaseOfDll);
    *end = *base + module.SizeOfImage;
    return true;
}

const char* platform_system_name() { return "Windows"; }
const char* platform_system_tag() { return "WINDOWS"; }
const char* platform_architecture() { return "x64"; }
