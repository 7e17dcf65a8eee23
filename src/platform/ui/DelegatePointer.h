#pragma once
// A reference to a delegate that its holder (a widget, a map view) does not own. When the delegate
// is a QObject the reference empties itself as the object goes away, so a late callback never
// reaches a released screen.

#include <QObject>
#include <QPointer>

template <typename Delegate>
class DelegatePointer
{
public:
    DelegatePointer& operator=(Delegate* delegate)
    {
        m_delegate = delegate;
        m_guard = dynamic_cast<QObject*>(delegate);
        m_guarded = m_guard != nullptr;
        return *this;
    }

    Delegate* get() const { return (m_guarded && !m_guard) ? nullptr : m_delegate; }
    Delegate* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Delegate* m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_guarded = false;
};
