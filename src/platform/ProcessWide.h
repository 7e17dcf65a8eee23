#pragma once
// Every piece of process-wide state (the objects behind sharedInstance(), settings overrides, the
// state of static helpers) lives in a ProcessWide slot: made on first use and kept for the run. A
// host that runs many independent runs in one process (the test main, between tests) renews them
// all at once, so each run starts from fresh objects as a process of its own would; the
// application never renews, and never destroys them (objects torn down at exit may still reach
// them).

#include <QRecursiveMutex>

#include <atomic>
#include <memory>
#include <utility>

class ProcessWideSlot
{
public:
    // Discards every slot's object, the newest made first (what was made later may hold on to what
    // was made earlier); an object one of them makes again while it goes is discarded too. Call on
    // the main thread with no other thread using the slots.
    static void renewAll();

protected:
    constexpr ProcessWideSlot() = default;
    ~ProcessWideSlot() = default; // slots are never destroyed: see above

    // Lists the slot for the next renewal, unless it is listed already; its object has just been
    // made. Called with makingMutex() held, which a maker may take again for what it needs.
    void enlist();
    static QRecursiveMutex& makingMutex();

private:
    virtual void discard() = 0;

    bool m_enlisted = false;
};

template <class T>
class ProcessWide final : public ProcessWideSlot
{
public:
    using Maker = T* (*)();

    constexpr ProcessWide()
        : m_make([]() -> T* { return new T; })
    {
    }
    constexpr explicit ProcessWide(Maker make)
        : m_make(make)
    {
    }
    ProcessWide(const ProcessWide&) = delete;
    ProcessWide& operator=(const ProcessWide&) = delete;

    // The object, made now when there is none.
    T* get()
    {
        if (T* object = m_object.load(std::memory_order_acquire))
            return object;
        QMutexLocker locker(&makingMutex());
        if (!m_object.load(std::memory_order_relaxed)) {
            m_object.store(m_make(), std::memory_order_release);
            enlist();
        }
        return m_object.load(std::memory_order_relaxed);
    }
    T* operator->() { return get(); }
    T& operator*() { return *get(); }
    // The object if one is made; none is made for asking.
    T* peek() const { return m_object.load(std::memory_order_acquire); }

    // Replaces the object (the old one is destroyed); it is renewed like a made one.
    void set(std::unique_ptr<T> object)
    {
        T* old = nullptr;
        {
            QMutexLocker locker(&makingMutex());
            old = m_object.exchange(object.release(), std::memory_order_acq_rel);
            enlist();
        }
        delete old;
    }

private:
    void discard() override { delete m_object.exchange(nullptr, std::memory_order_acq_rel); }

    Maker m_make;
    std::atomic<T*> m_object = nullptr;
};
