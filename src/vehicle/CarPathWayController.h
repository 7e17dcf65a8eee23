#pragma once
// One trip's driven path on the shared map, with the trip's summary in a panel below it; "Play"
// opens the animated playback of the path.

#include "net/Models.h"
#include "screenbase/FCBaseController.h"

#include <QPointer>

#include "platform/ui/ImageButton.h"
#include "vehicle/PathwayBottomView.h"
class ZVMapViewProtocol;

class CarPathWayController : public FCBaseController
{
    Q_OBJECT
public:
    explicit CarPathWayController(QObject* parent = nullptr);

    const SegmentByTimeData& segment() const { return m_segment; }
    void setSegment(const SegmentByTimeData& segment) { m_segment = segment; }

    // The trip's points in the map's coordinates, from the last successful reply.
    const QList<TrackByTime>& dataArray() const { return m_dataArray; }
    ImageButton* mapTypeButton() const { return m_mapTypeButton; }
    PathwayBottomView* bottomView() const { return m_bottomView; }

    void refreshData();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void leftItemClick(QObject* sender) override;
    void rightItemClick(QObject* sender) override;

private:
    static ZVMapViewProtocol* map();
    void takePoints(const QList<TrackByTime>& points);
    void updateMap();
    void addBottomViews();
    void layoutMap();

    SegmentByTimeData m_segment;
    QList<TrackByTime> m_dataArray;
    QPointer<ImageButton> m_mapTypeButton;
    QPointer<PathwayBottomView> m_bottomView;
};
