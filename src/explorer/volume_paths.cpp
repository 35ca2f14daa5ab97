#include "explorer/volume_paths.h"

#include <cstring>

#include "explorer/monitor.h"
#include "platform/volumes.h"

void path_argument(const char* line, char* path) {
    line = skip_blanks(line);
    size_t n = 0;
    if (*line == '"') {
        line++;
        while (*line && *line != '"' && n < PATH_ARGUMENT_CAPACITY - 1) path[n++] = *line++;
    } else {
        while (*line && n < PATH_ARGUMENT_CAPACITY - 1) path[n++] = *line++;
        while (n > 0 && (path[n - 1] == ' ' || path[n - 1] == '\t')) n--;
    }
    path[n] = 0;
}

bool build_volume_path(uint32_t volume, const char* path, char* out) {
    VolumeInfo v;
    if (volume > INT32_MAX || !platform_volume(static_cast<int>(volume), &v)) return false;
    size_t n = std::strlen(v.root);
    if (n >= VOLUME_PATH_CAPACITY - 1) return false;
    std::memcpy(out, v.root, n);
    if (n == 0 || out[n - 1] != '/') out[n++] = '/';
    while (*path == '/' || *path == '\\') path++;
    for (; *path; path++) {
        if (n == VOLUME_PATH_CAPACITY - 1) return false;
        out[n++] = *path == '\\' ? '/' : *path;
    }
    out[n] = 0;
    return true;
}
