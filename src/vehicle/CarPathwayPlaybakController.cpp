/*
 * Replays a trip on the shared map by moving a car marker a little on each timer tick. The slider
 * holds the one record of how far the playback is: upadteUI() cuts the reached points out of the
 * full list by it and updateMap() draws that cut, so the two are called in this order after each
 * change of position. Between two points a tick moves just the car and the end of the line. The
 * timer lives from one appearance to the following disappearance and is paused, not replaced, when
 * the user stops the playback or the trip ends.
 */
#include "vehicle/CarPathwayPlaybakController.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "vehicle/PlaybackFinishBox.h"
#include "vehicle/PlaybackRules.h"
#include "vehicle/TripMapTypeSwitch.h"
#include "widgets/Theme.h"

#include <QRandomGenerator>

#include <cmath>

namespace {

constexpr int kBarHeight = 50;

// Used for the labels' first size and again as the size the fitting works from, so both stay
// equal.
constexpr int kDetailPixels = 14;

FittingLabel* detailLabel(QWidget* parent)
{
    auto* label = new FittingLabel(FittingLabel::Fit::ShrinkThenWrap, parent);
    // Low enough that the longest run time fits a third of a narrow screen on one line.
    label->setMinimumPixelSize(7);
    Theme::setBoldPixelSize(label, kDetailPixels);
    Theme::setTextColor(label, Qt::white);
    return label;
}

// "k/N" with k in the accent colour; both are numbers.
QString counterHtml(int reached, qsizetype total)
{
    // The text starts with the reached number, so cutting that many characters leaves the rest:
    // for 3 of 12, "3/12" is split into a coloured "3" and a plain "/12".
    const QString text = PlaybackRules::counterText(reached, total);
    const QString k = QString::number(reached);
    return QStringLiteral("<span style=\"color:%1\">%2</span>%3").arg(Theme::systemBlue.name(), k, text.mid(k.size()));
}

} // namespace

CarPathwayPlaybakController::CarPathwayPlaybakController(QObject* parent)
    : FCBaseController(parent)
    , m_random([] { return QRandomGenerator::global()->generate(); })
{
}

CarPathwayPlaybakController::~CarPathwayPlaybakController()
{
    // The timer's callback holds a bare pointer to this controller, so the timer is stopped before
    // the object goes. After a normal disappearance it is gone already.
    if (m_timer)
        m_timer->invalidate();
}

ZVBaiduMapView* CarPathwayPlaybakController::map()
{
    return MapViewManager::sharedInstance()->manager();
}

void CarPathwayPlaybakController::setAllArray(const QList<TrackByTime>& points)
{
    // The points are expected in map coordinates, as the path screen converted them; nothing is
    // converted here.
    m_allArray = points;
    QList<QGeoCoordinate> positions;
    positions.reserve(points.size());
    for (const TrackByTime& point : points)
        positions.append(PlaybackRules::positionOf(point));
    m_line.setPoints(positions);
    // Before the view is loaded there is no slider yet, and addPlayViews() sets the same range
    // from the stored points. The floor of 1 gives an empty trip the range 100 to 100 instead of
    // an end below its start.
    if (m_slider)
        m_slider->setRange(kSliderScale, int(std::max<qsizetype>(1, m_allArray.size())) * kSliderScale);
}

// The slider counts in hundredths: 250 is position 2.5, halfway between the second and the third
// point. Without a slider the answer is 1, the first point.
double CarPathwayPlaybakController::position() const
{
    // While a drag runs, the thumb is ahead of the value.
    return m_slider ? double(m_slider->sliderPosition()) / kSliderScale : 1.0;
}

void CarPathwayPlaybakController::setPosition(double value)
{
    // Rounded, not cut off, because a product can fall just short of the whole number: 1.15 * 100
    // gives 114.99999999999999 and has to become 115. The slider itself holds the value within its
    // range.
    if (m_slider)
        m_slider->setValue(int(std::lround(value * kSliderScale)));
}

int CarPathwayPlaybakController::reached() const
{
    // The fraction is dropped: at 3.75 three points are reached and the car is on its way to the
    // fourth.
    return int(position());
}

bool CarPathwayPlaybakController::isPlaying() const
{
    // The button's selected state is the record of playing; there is no second flag to keep in
    // step.
    return m_playButton && m_playButton->isSelected();
}

void CarPathwayPlaybakController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Path playback")));
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    m_dataArray.clear();
    addPlayViews();
    addDetailView();
    addSpeedButton();
    m_mapTypeButton = TripMapTypeSwitch::makeButton(view());
    connect(m_mapTypeButton, &ImageButton::clicked, this, [this] { TripMapTypeSwitch::toggle(m_mapTypeButton); });
    // layoutViews() uses the views without asking whether they exist, the finish box excepted, so
    // it has to follow the calls that make them.
    layoutViews();
}

void CarPathwayPlaybakController::addPlayViews()
{
    m_topBar = new QWidget(view());
    Theme::fillBackground(m_topBar, Qt::white);

    m_playButton = new ImageButton(m_topBar);
    m_playButton->setImageNamed(QStringLiteral("汽车回放_play"));
    connect(m_playButton, &ImageButton::clicked, this, &CarPathwayPlaybakController::playSwitch);

    m_numLabel = new QLabel(m_topBar);
    m_numLabel->setTextFormat(Qt::RichText);
    Theme::setPixelSize(m_numLabel, 15);
    m_numLabel->setAlignment(Qt::AlignCenter);

    m_slider = new QSlider(Qt::Horizontal, m_topBar);
    m_slider->setRange(kSliderScale, int(std::max<qsizetype>(1, m_allArray.size())) * kSliderScale);
    // sliderMoved comes from the user's drag and not from setValue(). Code that calls
    // setPosition() therefore has to call upadteUI() and updateMap() itself.
    connect(m_slider, &QSlider::sliderMoved, this, &CarPathwayPlaybakController::dragSlider);
}

void CarPathwayPlaybakController::addDetailView()
{
    m_detailPanel = new QWidget(view());
    Theme::fillBackground(m_detailPanel, Theme::blackVeil);
    m_timeLabel = detailLabel(m_detailPanel);
    m_positionLabel = detailLabel(m_detailPanel);
    m_lengthLabel = detailLabel(m_detailPanel);
    m_speedLabel = detailLabel(m_detailPanel);
    m_runTimeLabel = detailLabel(m_detailPanel);
}

void CarPathwayPlaybakController::addSpeedButton()
{
    m_speedButton = new ImageButton(view());
    const std::optional<PlaybackRules::Speed> speed = PlaybackRules::speedOfTag(PlaybackRules::kFirstSpeedTag);
    // The tag on the button is what clickToChangeSpeed() looks up the next speed by, so tag,
    // picture and m_playSpeed are set together. The optional is read unchecked: kFirstSpeedTag
    // must stay a tag that speedOfTag() knows.
    setTag(m_speedButton, speed->tag);
    m_speedButton->setBackgroundImageNamed(PlaybackRules::languageImage(speed->image));
    m_playSpeed = speed->degreesPerTick;
    connect(m_speedButton, &ImageButton::clicked, this, &CarPathwayPlaybakController::clickToChangeSpeed);
}

void CarPathwayPlaybakController::viewDidLayoutSubviews()
{
    layoutViews();
}

void CarPathwayPlaybakController::layoutViews()
{
    const int width = view()->width();
    m_topBar->setGeometry(0, 0, width, kBarHeight);
    m_playButton->setGeometry(20, (kBarHeight - 25) / 2, 25, 25);
    m_numLabel->setGeometry(width - 80, (kBarHeight - 20) / 2, 80, 20);
    // The slider fills what the play button and the counter leave: at width 320 it is 175 wide,
    // from 65 to 240, where the counter begins.
    m_slider->setGeometry(65, (kBarHeight - 20) / 2, width - 80 - 65, 20);

    m_detailPanel->setGeometry(0, kBarHeight, width, 50);
    // 10 is the left margin. At width 320 half is 155 and third is 103, so the upper texts start
    // at 10 and 165, the lower ones at 10, 113 and 216.
    const int half = (width - 10) / 2;
    const int third = (width - 10) / 3;
    // Each text keeps a gap before its neighbour, so shrunk texts never run together.
    constexpr int kGap = 6;
    m_timeLabel->setGeometry(10, 0, half - kGap, 25);
    m_positionLabel->setGeometry(10 + half, 0, half - kGap, 25);
    m_lengthLabel->setGeometry(10, 25, third - kGap, 25);
    m_speedLabel->setGeometry(10 + third, 25, third - kGap, 25);
    m_runTimeLabel->setGeometry(10 + 2 * third, 25, third - kGap, 25);
    // The common text size depends on the label widths, which have just changed.
    fitDetailTexts();

    m_speedButton->setGeometry(width - 50, 120, 40, 40);
    m_mapTypeButton->setGeometry(width - 50, 170, 40, 40);
    if (m_finishBox)
        m_finishBox->setGeometry(view()->rect());
}

void CarPathwayPlaybakController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    map()->setParentView(this);
    map()->viewWillAppear(MapScreenType::TripPlayback);
    // The installed map lies below the screen's own views.
    for (QWidget* above : { m_topBar.data(), m_detailPanel.data(), static_cast<QWidget*>(m_speedButton.data()),
             static_cast<QWidget*>(m_mapTypeButton.data()) })
        above->raise();
    // The map is fitted to what the bars and buttons leave free: they stand where the user sees them
    // before the view's first layout.
    layoutViews();
    if (!m_allArray.isEmpty()) {
        // refreshData() comes first because it makes the timer that playSwitch() resumes.
        refreshData();
        playSwitch();
    } else {
        map()->setCenterToLocation();
    }
    TripMapTypeSwitch::restore(m_mapTypeButton);
}

void CarPathwayPlaybakController::viewWillDisappear(bool animated)
{
    FCBaseController::viewWillDisappear(animated);
    // Stopped before the map is given up, so that no tick moves a marker on a map that another
    // screen uses. The next appearance makes a new timer in refreshData().
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    map()->viewWillDisappear();
    m_line.forget();
}

void CarPathwayPlaybakController::leftItemClick(QObject*)
{
    goBack();
}

void CarPathwayPlaybakController::refreshData()
{
    // Without this an earlier timer would go on beside the new one and the car would take two
    // steps per tick.
    if (m_timer)
        m_timer->invalidate();
    m_timer = Scheduler::sharedInstance()->every(kTickSeconds, this, [this] { play(); });
    // Kept still until playSwitch() resumes it, so the first state is drawn before the car moves.
    m_timer->pause();
    upadteUI();
    updateMap();
    showWholeTrip();
}

// The playback opens on the whole trip inside the part of the map the bars, panels and buttons
// leave free, so the car drives in sight from start to end unless the user moves the map.
void CarPathwayPlaybakController::showWholeTrip()
{
    QList<QGeoCoordinate> positions;
    positions.reserve(m_allArray.size());
    for (const TrackByTime& point : std::as_const(m_allArray))
        positions.append(PlaybackRules::positionOf(point));
    map()->showCoordinates(positions);
}

void CarPathwayPlaybakController::playSwitch()
{
    // The state is flipped first, and the branches below act on the new one.
    m_playButton->setSelected(!m_playButton->isSelected());
    if (m_playButton->isSelected()) {
        // Play pressed at the end starts again from the first point. A trip of one point is at its
        // end from the start: it is set to 1, and the first tick then ends the playback.
        if (reached() >= m_allArray.size()) {
            setPosition(1);
            upadteUI();
            updateMap();
        }
        m_playButton->setImageNamed(QStringLiteral("汽车回放_pause"));
        if (m_timer)
            m_timer->resume();
    } else {
        m_playButton->setImageNamed(QStringLiteral("汽车回放_play"));
        if (m_timer)
            m_timer->pause();
    }
}

void CarPathwayPlaybakController::play()
{
    // Has to come before the step, which reads the point after the reached one. Below N the
    // reached number is at most N - 1, so that index exists.
    if (position() >= double(m_allArray.size())) {
        playOver();
        return;
    }
    // One time in five a car the user moved the map away from comes back.
    if (m_random() % 5 == 0)
        map()->isLastAnnotationOverVisibleRect();
    followCar([this] {
        if (!isFinishedPlayPoint())
            return;
        // The fraction left by a drag is carried along: 2.5 becomes 3.5. The cap matters on the
        // last leg, where of 5 points 4.5 would become 5.5 and is held at 5.
        setPosition(std::min(position() + 1, double(m_allArray.size())));
        upadteUI();
        updateMap();
    });
}

// The map follows the car within the part the bars and panels leave free: a car that showed whole
// there and would drive under a bar (or off the map) comes back to the middle of that part.
void CarPathwayPlaybakController::followCar(const std::function<void()>& move)
{
    // Asked before the move, since afterwards it could no longer be told whether the user had the
    // car in view. A car that was out of view is left alone here; play() brings it back now and
    // then.
    const bool inSight = map()->isLastAnnotationInVisibleRect();
    move();
    if (inSight)
        map()->isLastAnnotationOverVisibleRect();
}

bool CarPathwayPlaybakController::isFinishedPlayPoint()
{
    // Points count from 1 and the list from 0, so the leg from point k to the next one lies
    // between indexes k - 1 and k. play() has made sure that k is below the number of points.
    const int k = reached();
    const QGeoCoordinate prev = PlaybackRules::positionOf(m_allArray.at(k - 1));
    const QGeoCoordinate next = PlaybackRules::positionOf(m_allArray.at(k));
    // The step starts from the markers on the map, which hold the car's place between ticks. Both
    // are passed because updateMap() leaves just the First marker while one point is reached.
    const QGeoCoordinate base = PlaybackRules::stepBase(map()->getAnnotationCoordWithTitle(MapMarkerTitle::Last),
        map()->getAnnotationCoordWithTitle(MapMarkerTitle::First));
    const PlaybackRules::Step step = PlaybackRules::step(prev, next, base, m_playSpeed);
    // The car is not moved in this case: the caller advances the position, and updateMap() then
    // sets the car exactly on the point.
    if (step.reached)
        return true;
    // Car and line end get the same position, so the line never runs ahead of the car or lags
    // behind it.
    map()->moveLastAnnotationToCoord(step.position);
    m_line.showLeg(map()->getMapView(), step.position);
    return false;
}

void CarPathwayPlaybakController::upadteUI()
{
    const int k = reached();
    m_numLabel->setText(counterHtml(k, m_allArray.size()));
    // The first k points, so the last entry is the current point, which updateDetail() and
    // updateMap() read.
    m_dataArray = m_allArray.mid(0, k);
    updateDetail();
}

void CarPathwayPlaybakController::updateDetail()
{
    if (m_dataArray.isEmpty())
        return;
    const PlaybackRules::DetailTexts texts = PlaybackRules::detailTexts(m_dataArray.last(), m_segment);
    m_timeLabel->setText(texts.time);
    m_positionLabel->setText(texts.position);
    m_lengthLabel->setText(texts.length);
    m_speedLabel->setText(texts.speed);
    m_runTimeLabel->setText(texts.runTime);
    fitDetailTexts();
}

void CarPathwayPlaybakController::fitDetailTexts()
{
    FittingLabel::fitToOneSize(
        { m_timeLabel, m_positionLabel, m_lengthLabel, m_speedLabel, m_runTimeLabel }, kDetailPixels);
}

void CarPathwayPlaybakController::updateMap()
{
    // Comes before the early return, so the line also follows when a drag or a new start goes back
    // to the first point.
    m_line.showReached(map()->getMapView(), m_dataArray.size());
    if (m_dataArray.size() < 2) {
        // With one point reached the car may still stand further along from before, so the markers
        // are cleared and the start is set anew.
        map()->removeAllAnnotation();
        if (!m_dataArray.isEmpty())
            map()->addAnnotation(PlaybackRules::positionOf(m_dataArray.first()), MapMarkerTitle::First);
        return;
    }
    map()->moveLastAnnotationToCoord(PlaybackRules::positionOf(m_dataArray.last()));
    // The direction is text in the record. The car turns when a point is reached; the ticks in
    // between leave its heading as it is.
    map()->changeCarDirection(PlaybackRules::wholeNumber(m_dataArray.last().direction));
}

void CarPathwayPlaybakController::dragSlider()
{
    // The slider already stands at its new place, so redrawing is enough. A running playback goes
    // on from there.
    followCar([this] {
        upadteUI();
        updateMap();
    });
}

void CarPathwayPlaybakController::clickToChangeSpeed()
{
    const std::optional<PlaybackRules::Speed> next = PlaybackRules::nextSpeed(tag(m_speedButton));
    // Without a following speed the button and the speed stay as they are.
    if (!next)
        return;
    setTag(m_speedButton, next->tag);
    m_speedButton->setBackgroundImageNamed(PlaybackRules::languageImage(next->image));
    // Read at the next tick, so a running playback changes its pace without a restart.
    m_playSpeed = next->degreesPerTick;
}

void CarPathwayPlaybakController::playOver()
{
    // Paused and not invalidated, because the play button resumes this same timer for another run.
    if (m_timer)
        m_timer->pause();
    m_playButton->setSelected(false);
    m_playButton->setImageNamed(QStringLiteral("汽车回放_play"));
    // The car stands now, so the last point's speed gives way to 0; the changed text needs a new
    // fitting.
    m_speedLabel->setText(PlaybackRules::speedText(QStringLiteral("0")));
    fitDetailTexts();
    showPlayFinish();
}

void CarPathwayPlaybakController::showPlayFinish()
{
    m_finishBox = new PlaybackFinishBox(PlaybackRules::finishText(m_segment), view());
    connect(m_finishBox, &PlaybackFinishBox::confirmed, this, &CarPathwayPlaybakController::dismissPlayFinish);
}

void CarPathwayPlaybakController::dismissPlayFinish()
{
    // Every box that stands goes (the view with tag 1).
    while (QWidget* box = viewWithTag(view(), PlaybackFinishBox::kTag)) {
        box->hide();
        box->deleteLater();
        // deleteLater() removes the box after control is back in the event loop, so until then it
        // is still a child of the view. Clearing the tag keeps viewWithTag() from finding the same
        // box again, which would make this loop endless.
        setTag(box, 0);
    }
}
