#pragma once
// One instruction line of the test-mode wizard: a blue bullet and the wrapped text beside it.

#include <QWidget>

class QLabel;

class LableAndImgView : public QWidget
{
    Q_OBJECT
public:
    // The text's room: the row less the bullet column on the left and a margin on the right.
    static constexpr int kTextLeft = 27;
    static constexpr int kTextRightMargin = 10;

    LableAndImgView(const QRect& frame, const QString& text, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
};
