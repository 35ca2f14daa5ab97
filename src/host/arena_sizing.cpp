// The data-arena sizing rule, apart from the calls that measure memory.
#include "host/arena_sizing.h"

#include <algorithm>

namespace {

constexpr uint64_t MB = 1024 * 1024;
constexpr uint64_t FALLBACK_FLOOR = 16 * MB;
constexpr uint64_t FALLBACK_UNKNOWN = 256 * MB;  // the most tried when no figure is known

// The smallest of the physical-memory estimates that are known.
uint64_t physical_memory(const MemoryFigures& m) {
    uint64_t p = 0;
    auto consider = [&p](uint64_t v) {
        if (v && (p == 0 || v < p)) p = v;
    };
    if (m.installed_kb >= 1 && m.installed_kb < (1ull << 54)) consider(m.installed_kb * 1024);
    consider(m.total_physical);
    uint64_t product;
    if (!__builtin_mul_overflow(m.physical_pages, m.page_size, &product)) consider(product);
    return p;
}

}  // namespace

Region allocate_descending(uint64_t wanted, uint64_t step, uint64_t minimum, uint64_t maximum,
                           RegionAllocator allocate) {
    uint64_t size = std::min(maximum, wanted);
    size -= size % step;
    while (size >= minimum) {
        if (void* base = allocate(size)) return {base, size};
        if (size < step + minimum) break;
        size -= step;
    }
    return {nullptr, 0};
}

namespace {

Region sizing_rule(const MemoryFigures& m, RegionAllocator allocate) {
    if (!m.status_ok) return {nullptr, 0};
    uint64_t p = physical_memory(m);
    if (p < 128 * MB) return {nullptr, 0};
    uint64_t half = p / 2, a = m.available_commit;
    if (p > 4096 * MB) {
        uint64_t reserve = std::clamp<uint64_t>(a / 4, 512 * MB, 4096 * MB);
        if (a > reserve) {
            Region r = allocate_descending(std::min(a - reserve, half), 512 * MB, 512 * MB, half, allocate);
            if (r.base) return r;
        }
    }
    uint64_t reserve = std::max<uint64_t>(a / 4, 128 * MB);
    if (a <= reserve) return {nullptr, 0};
    return allocate_descending(std::min(a - reserve, half), 64 * MB, 128 * MB, half, allocate);
}

}  // namespace

Region size_data_arena(const MemoryFigures& m, RegionAllocator allocate) {
    Region r = sizing_rule(m, allocate);
    if (r.base) return r;
    // Figures that leave nothing (commit accounting near its limit, as on
    // shared machines, or a small container) do not mean that no memory can
    // be had: the largest arena that can be mapped, up to half the physical
    // memory, down to a floor.
    uint64_t p = physical_memory(m);
    uint64_t most = p ? std::max(p / 2, FALLBACK_FLOOR) : FALLBACK_UNKNOWN;
    return allocate_descending(most, FALLBACK_FLOOR, FALLBACK_FLOOR, most, allocate);
}
