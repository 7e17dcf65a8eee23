#pragma once
// The server's messages in pages of 10, one bubble each; root of the message stack and also pushed
// from home. Every appearance reloads the first page; leaving asks whether anything is still unread.

#include "alerts/BubbleListController.h"
#include "net/Models.h"

class MessageViewController : public BubbleListController<MessageItemData>
{
    Q_OBJECT
public:
    explicit MessageViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
    // Neither reports a page view, unlike the other screens.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void fetchPage(int page, int pageSize, List::Done done) override;
    void fillCell(SOSMessageCell* cell, const MessageItemData& message) override;

private:
    void requestUnreadCount();
};
