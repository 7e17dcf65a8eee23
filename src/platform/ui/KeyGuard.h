#pragma once
// Keeps the keyboard from what a cover lies over, as the cover keeps touches from it: an
// application-wide filter that drops every key aimed at a widget the cover's test names. The lock
// and the busy indicator each stand on one, so no key acts on a screen they hide.

#include <QObject>

#include <functional>

class QWidget;

class KeyGuard : public QObject
{
    Q_OBJECT
public:
    using Covers = std::function<bool(const QWidget* widget)>;

    // Guards for as long as parent lives.
    KeyGuard(QObject* parent, Covers covers);

    // The cover's parent widget and what of it is stacked beneath the cover.
    static bool liesBeneath(const QWidget* cover, const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Covers m_covers;
};
