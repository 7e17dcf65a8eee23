#pragma once
// A reference to a delegate that its holder does not own. A delegate that is a QObject is
// forgotten as it goes, so a late callback never reaches it.

#include <QObject>
#include <QPointer>

template <typename Delegate> class MapDelegateRef
{
public:
    void set(Delegate* delegate)
    {
        m_delegate = delegate;
        m_guard = dynamic_cast<QObject*>(delegate);
        m_guarded = m_guard != nullptr;
    }

    Delegate* get() const { return m_guarded && !m_guard ? nullptr : m_delegate; }

private:
    Delegate* m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_guarded = false;
};
