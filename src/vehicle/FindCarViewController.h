#pragma once
// The route from the phone to the current vehicle on the shared map (screen type 5). Each time it is
// shown it takes the phone's first fix, reloads the vehicle list, asks for the vehicle's position
// and has the map plan and draw one driving route.

#include "net/RequestScope.h"
#include "platform/ui/ImageButton.h"
#include "screenbase/FCBaseController.h"

#include <QPointer>

class ZVBaiduMapView;

class FindCarViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit FindCarViewController(QObject* parent = nullptr);

    ImageButton* mapTypeButton() const { return m_mapTypeButton; }
    // Counts the appearances. The calls of one end with it: a late reply of an earlier visit would
    // otherwise plan a second route, or recentre a map that another screen now shows.
    int visit() const { return m_visit; }

    // Vehicle list, then the vehicle's position, then the route.
    void refreshCarLocation();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftItemClick(QObject* sender) override;

private:
    static ZVBaiduMapView* map();

    void requestCarPosition();
    void changeMapType(ImageButton* button);

    QPointer<ImageButton> m_mapTypeButton;
    int m_visit = 0;
    RequestScope m_visitRequests;
};
