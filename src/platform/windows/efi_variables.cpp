// Firmware variables on Windows: the firmware-variable call, which needs
// the system-environment privilege enabled in the process token.
#include "platform/efi_variables.h"

#include <windows.h>

#include "platform/windows/wide_names.h"

namespace {

const wchar_t global_namespace[] = L"{8BE4DF61-93CA-11D2-AA0D-00E098032B8C}";

// Enables the privilege once; the call fails without it.
void enable_firmware_privilege() {
    static bool tried = false;
    if (tried) return;
    tried = true;
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueW(nullptr, L"SeSystemEnvironmentPrivilege", &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
}

}  // namespace

// A variable larger than the buffer fails (the call reports it too small)
// rather than coming back cut short.
size_t platform_read_efi_global_variable(const char* name, uint8_t* buffer, size_t capacity) {
    wchar_t wide[128];
    if (capacity == 0 || capacity > 0x7FFFFFFF || !wide_name(name, wide, 128)) return 0;
    enable_firmware_privilege();
    return GetFirmwareEnvironmentVariableW(wide, global_namespace, buffer, static_cast<DWORD>(capacity));
}
