#pragma once
// The account's alerts in pages of 10, one bubble each; root of the alert stack and also pushed from
// home and the alert categories. While it shows, every alert push reloads the first page quietly.

#include "alerts/BubbleListController.h"
#include "net/Models.h"

class SOSMessageController : public BubbleListController<AlarmItemData>
{
    Q_OBJECT
public:
    explicit SOSMessageController(QObject* parent = nullptr);
    // Shared by every alert list of the process; starts as showing.
    static bool isListShowing();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void fetchPage(int page, int pageSize, List::Done done) override;
    void fillCell(SOSMessageCell* cell, const AlarmItemData& alert) override;

private:
    void addNotification();
    void receiveSOSMessageNotification();

    // Set by a push just before its reload, which then shows no busy indicator.
    bool m_isRecSOS = false;
};
