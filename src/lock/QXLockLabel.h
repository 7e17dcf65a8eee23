#pragma once
// The lock screen's message line: a normal message in light grey, a warning in red that shakes.

#include <QLabel>

class QXLockLabel : public QLabel
{
    Q_OBJECT
public:
    static const QColor kWarnColor;

    explicit QXLockLabel(QWidget* parent = nullptr);

    void showNormalMsg(const QString& text);
    void showWarnMsg(const QString& text);

    bool isWarning() const { return m_warning; }

private:
    void showMsg(const QString& text, const QColor& color);

    bool m_warning = false;
};
