#pragma once
// The last step of adding a device: power the device on, then back home.

#include "screenbase/FCBaseController.h"

#include <QPointer>
#include <QPushButton>


class ActivateViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit ActivateViewController(QObject* parent = nullptr);

    // YES: return to the stack's first screen (home); NO (after registration): switch the root.
    bool isFirst() const { return m_isFirst; }
    void setIsFirst(bool isFirst) { m_isFirst = isFirst; }

    QPushButton* finishBtn() const { return m_finishBtn; }

protected:
    void viewDidLoad() override;

private:
    void nextClick();

    bool m_isFirst = false;
    bool m_finished = false;
    QPointer<QPushButton> m_finishBtn;
};
