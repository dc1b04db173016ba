/*
 * Keeps one atomic counter per TalliedResource, indexed by the enum's value; the array's four
 * slots match the enum's four members.
 */
#include "device/resource_tally.h"

#include <atomic>

namespace {

std::atomic<long> g_counts[4];

std::atomic<long>& CountOf(TalliedResource kind)
{
    return g_counts[static_cast<int>(kind)];
}

} // namespace

void TallyResource(TalliedResource kind, int change)
{
    CountOf(kind).fetch_add(change, std::memory_order_relaxed);
}

long TalliedCount(TalliedResource kind)
{
    return CountOf(kind).load(std::memory_order_relaxed);
}
