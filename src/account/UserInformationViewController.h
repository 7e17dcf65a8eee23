#pragma once
// The account screen, root of the account stack: the user's name and account, the name edit, the
// way to the password change, and the log-out.

#include "screenbase/FCBaseController.h"
#include "widgets/AlertCell.h"
#include "widgets/MyPopBox.h"

#include <QPointer>

class FittingLabel;
class ImageButton;
class QLabel;

class UserInformationViewController : public FCBaseController, public AlertCellDelegate
{
    Q_OBJECT
public:
    explicit UserInformationViewController(QObject* parent = nullptr);

    FittingLabel* user() const { return m_user; }
    FittingLabel* accountLabel() const { return m_accountLabel; }
    QWidget* passwordRow() const { return m_passwordRow; }
    ImageButton* exitBtn() const { return m_exitBtn; }
    MyPopBox* box() const { return m_box; }
    AlertCell* alertView() const { return m_alertView; }

    void chengeName();
    void ChengeYesFeedView(const QString& text) override;
    void ChengeNoFeedView() override;
    // Opens the password change.
    void nextClick();
    void confirmExit();
    void exitClick();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Opens the side menu instead of popping.
    void goBack() override;

private:
    QWidget* addRow(int top, const QString& caption);
    FittingLabel* addValueLabel(QWidget* row, const QString& text);
    void sendName(const QString& name);

    FittingLabel* m_user = nullptr;
    FittingLabel* m_accountLabel = nullptr;
    QWidget* m_passwordRow = nullptr;
    ImageButton* m_exitBtn = nullptr;
    QPointer<MyPopBox> m_box;
    QPointer<AlertCell> m_alertView;
};
