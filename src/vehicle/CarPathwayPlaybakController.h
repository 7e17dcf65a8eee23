#pragma once
// Replays one trip on the shared map: a car travels the track points in small steps on a
// 0.05-second tick and the driven line grows behind it, with the current point's time, course and
// speed above; play and pause, a position slider, three speeds, and a box at the end.

#include "net/Models.h"
#include "screenbase/FCBaseController.h"
#include "vehicle/PlaybackTrackLine.h"

#include <QLabel>
#include <QPointer>
#include <QSlider>

#include <functional>
#include <memory>

#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "vehicle/PlaybackFinishBox.h"
class RepeatingTimer;
class ZVBaiduMapView;

class CarPathwayPlaybakController : public FCBaseController
{
    Q_OBJECT
public:
    static constexpr double kTickSeconds = 0.05;
    // The slider keeps hundredths of a point, so a drag can stop between two points.
    static constexpr int kSliderScale = 100;

    explicit CarPathwayPlaybakController(QObject* parent = nullptr);
    ~CarPathwayPlaybakController() override;

    const SegmentByTimeData& segment() const { return m_segment; }
    void setSegment(const SegmentByTimeData& segment) { m_segment = segment; }
    const QList<TrackByTime>& allArray() const { return m_allArray; }
    void setAllArray(const QList<TrackByTime>& points);
    const QList<TrackByTime>& dataArray() const { return m_dataArray; }

    // The one-in-five draw that brings the car back into view; the default is the global generator.
    void setRandomSource(std::function<quint32()> random) { m_random = std::move(random); }

    // Position v (1 to N) and the points reached, k.
    double position() const;
    void setPosition(double value);
    int reached() const;
    double playSpeed() const { return m_playSpeed; }
    bool isPlaying() const;
    const PlaybackTrackLine& trackLine() const { return m_line; }

    QSlider* slider() const { return m_slider; }
    ImageButton* playButton() const { return m_playButton; }
    ImageButton* speedButton() const { return m_speedButton; }
    ImageButton* mapTypeButton() const { return m_mapTypeButton; }
    QLabel* numLabel() const { return m_numLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* positionLabel() const { return m_positionLabel; }
    QLabel* lengthLabel() const { return m_lengthLabel; }
    QLabel* speedLabel() const { return m_speedLabel; }
    QLabel* runTimeLabel() const { return m_runTimeLabel; }
    PlaybackFinishBox* finishBox() const { return m_finishBox; }

    void playSwitch();
    void play();
    void dragSlider();
    void clickToChangeSpeed();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void leftItemClick(QObject* sender) override;

private:
    static ZVBaiduMapView* map();
    void addPlayViews();
    void addDetailView();
    void addSpeedButton();
    void refreshData();
    // Runs move; a car the user saw before it stays in sight after it.
    void followCar(const std::function<void()>& move);
    bool isFinishedPlayPoint();
    void upadteUI();
    void updateDetail();
    // The strip's texts in one size, the largest at which each fits its label.
    void fitDetailTexts();
    void updateMap();
    void showWholeTrip();
    void playOver();
    void showPlayFinish();
    void dismissPlayFinish();
    void layoutViews();

    SegmentByTimeData m_segment;
    QList<TrackByTime> m_allArray;
    QList<TrackByTime> m_dataArray;
    std::shared_ptr<RepeatingTimer> m_timer;
    double m_playSpeed = 0;
    std::function<quint32()> m_random;
    PlaybackTrackLine m_line;

    QPointer<QWidget> m_topBar;
    QPointer<QWidget> m_detailPanel;
    QPointer<QSlider> m_slider;
    QPointer<ImageButton> m_playButton;
    QPointer<ImageButton> m_speedButton;
    QPointer<ImageButton> m_mapTypeButton;
    QPointer<QLabel> m_numLabel;
    QPointer<FittingLabel> m_timeLabel;
    QPointer<FittingLabel> m_positionLabel;
    QPointer<FittingLabel> m_lengthLabel;
    QPointer<FittingLabel> m_speedLabel;
    QPointer<FittingLabel> m_runTimeLabel;
    QPointer<PlaybackFinishBox> m_finishBox;
};
