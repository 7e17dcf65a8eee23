#pragma once
// The text panel of the pop-up box: a title line, one text field (secure from the start) and
// confirm and cancel buttons whose answers go to the delegate. The field has the keyboard while
// the panel shows, and Return confirms. The panel never closes itself.

#include "platform/ui/DelegatePointer.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class TextField;

class AlertCellDelegate
{
public:
    virtual ~AlertCellDelegate() = default;
    virtual void ChengeYesFeedView(const QString& text) = 0;
    virtual void ChengeNoFeedView() = 0;
};

class AlertCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 187;
    static constexpr int kCornerRadius = 8;
    static constexpr int kCancelTag = 100;

    explicit AlertCell(QWidget* parent = nullptr);

    QLabel* title() const { return m_title; }
    TextField* nameText() const { return m_nameText; }
    QAbstractButton* yesBtn() const { return m_yesBtn; }
    QAbstractButton* noBtn() const { return m_noBtn; }

    AlertCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(AlertCellDelegate* delegate) { m_delegate = delegate; }

    void selectClick(QAbstractButton* button);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_title;
    TextField* m_nameText;
    QAbstractButton* m_yesBtn;
    QAbstractButton* m_noBtn;
    DelegatePointer<AlertCellDelegate> m_delegate;
};
