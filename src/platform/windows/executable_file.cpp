// Executable files on Windows. A handle is kept in the record's integer;
// INVALID_HANDLE_VALUE is -1 there, which the interpreter reads as none.
#include "platform/executable_file.h"

#include <windows.h>

#include "platform/windows/wide_names.h"

namespace {

HANDLE handle_of(ExecutableFile file) { return reinterpret_cast<HANDLE>(file.handle); }
ExecutableFile file_of(HANDLE h) { return {reinterpret_cast<intptr_t>(h)}; }

constexpr int NAME_UNITS = 1040;

// A file read in place of the running image (the fuzz harness of packed
// programs); null for the image itself.
const char* stand_in = nullptr;

}  // namespace

void read_as_own_executable(const char* name) { stand_in = name; }

ExecutableFile open_own_executable() {
    wchar_t path[NAME_UNITS];
    if (stand_in) {
        if (!wide_name(stand_in, path, NAME_UNITS)) return {-1};
    } else {
        DWORD n = GetModuleFileNameW(nullptr, path, NAME_UNITS);
        if (n == 0 || n >= NAME_UNITS - 1) return {-1};
    }
    return file_of(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool close_executable_file(ExecutableFile& file) {
    bool ok = file.handle < 0 || CloseHandle(handle_of(file));
    file.handle = -1;
    return ok;
}

bool executable_file_size(ExecutableFile file, uint64_t* size) {
    LARGE_INTEGER s;
    if (!GetFileSizeEx(handle_of(file), &s) || s.QuadPart < 0) return false;
    *size = static_cast<uint64_t>(s.QuadPart);
    return true;
}

bool executable_file_seek(ExecutableFile file, uint64_t offset) {
    if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(handle_of(file), to, nullptr, FILE_BEGIN);
}

int64_t executable_file_read(ExecutableFile file, void* buffer, size_t n) {
    DWORD got = 0;
    DWORD want = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
    if (!ReadFile(handle_of(file), buffer, want, &got, nullptr)) return -1;
    return got;
}

int64_t executable_file_write(ExecutableFile file, const void* buffer, size_t n) {
    DWORD put = 0;
    DWORD want = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
    if (!WriteFile(handle_of(file), buffer, want, &put, nullptr)) return -1;
    return put;
}
