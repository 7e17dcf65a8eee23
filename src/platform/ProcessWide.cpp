#include "platform/ProcessWide.h"

#include <vector>

namespace {

// The slots whose objects are made, in the order they were made. Never destroyed, like the slots.
std::vector<ProcessWideSlot*>& enlisted()
{
    static auto* slots = new std::vector<ProcessWideSlot*>;
    return *slots;
}

} // namespace

QRecursiveMutex& ProcessWideSlot::makingMutex()
{
    static auto* mutex = new QRecursiveMutex;
    return *mutex;
}

void ProcessWideSlot::enlist()
{
    if (m_enlisted)
        return;
    m_enlisted = true;
    enlisted().push_back(this);
}

void ProcessWideSlot::renewAll()
{
    QMutexLocker locker(&makingMutex());
    auto& slots = enlisted();
    while (!slots.empty()) {
        ProcessWideSlot* newest = slots.back();
        slots.pop_back();
        newest->m_enlisted = false;
        newest->discard();
    }
}
