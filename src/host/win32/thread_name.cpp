// Thread names on Windows. The call exists from Windows 10 on, so it is
// looked up; Wine passes the name on to the host system's tools.
#include <windows.h>

#include "host/thread_name.h"

void name_this_thread(const char* name) {
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto set = kernel ? reinterpret_cast<SetDescription>(
                            reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")))
                      : nullptr;
    wchar_t wide[64];
    if (set && MultiByteToWideChar(CP_ACP, 0, name, -1, wide, 64) > 0) set(GetCurrentThread(), wide);
}
