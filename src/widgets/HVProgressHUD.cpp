/*
 * Paints a rounded box on a transparent widget as large as its host and stacks an indicator, a
 * title and details in it. Content setters rerun layoutSubviews, which places the children and
 * stores the box size that boxRect hands to paintEvent. Visibility runs separately: fadeTo and
 * setAlpha change m_alpha, which drives the opacity effect and whether touches pass through. The
 * newest alpha change wins, by way of m_fadeGeneration. A hide ends in finish, which tells the
 * delegate and, if so set, removes the widget.
 */
#include "widgets/HVProgressHUD.h"

#include "platform/Scheduler.h"
#include "platform/ui/KeyGuard.h"
#include "widgets/Animation.h"
#include "widgets/ColorExtras.h"
#include "widgets/HVRoundProgressView.h"
#include "widgets/Theme.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double fadeSeconds = 0.3;
constexpr float padding = 4.0f;

// The platform's large white spinner: twelve spokes, the brightest one turning.
class Spinner final : public QWidget
{
public:
    explicit Spinner(QWidget* parent)
        : QWidget(parent)
    {
        resize(37, 37);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void showEvent(QShowEvent*) override
    {
        // Twelve steps a second over twelve spokes make one full turn a second. The timer exists
        // only between show and hide, so a hidden spinner causes no repaints.
        m_turn = Scheduler::sharedInstance()->every(1.0 / 12.0, this, [this] {
            m_step = (m_step + 1) % spokes;
            update();
        });
    }

    void hideEvent(QHideEvent*) override
    {
        if (m_turn)
            m_turn->invalidate();
        m_turn.reset();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < spokes; ++i) {
            // Counts how many steps ago the bright spoke passed this one; adding spokes keeps the
            // remainder from going negative. At step 0, spoke 0 has age 0 and alpha 1, spoke 11
            // has age 1 and alpha 0.93, and spoke 1 has age 11 and alpha 0.23.
            const int age = (m_step - i + spokes) % spokes;
            QColor colour(Qt::white);
            colour.setAlphaF(1.0f - 0.07f * static_cast<float>(age));
            painter.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
            painter.save();
            painter.rotate(i * 360.0 / spokes);
            // The round cap adds 2 to the outer end, so a spoke reaches 18 from the centre, just
            // inside the 18.5 that a 37-pixel widget offers.
            painter.drawLine(QPointF(0, -9), QPointF(0, -16));
            painter.restore();
        }
    }

private:
    static constexpr int spokes = 12;
    int m_step = 0;
    std::shared_ptr<RepeatingTimer> m_turn;
};

float roundHalfAway(float value)
{
    return std::round(value);
}

QSizeF oneLineSize(const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, text);
    // Rounded up, as a label even a fraction narrower than its text could wrap or clip it.
    return QSizeF(std::ceil(size.width()), std::ceil(size.height()));
}

QSizeF wrappedSize(const QFont& font, const QString& text, float maxWidth, float maxHeight)
{
    // layoutSubviews can pass a height of zero or less when the other parts fill the host; the
    // text then takes no room.
    if (text.isEmpty() || maxWidth <= 0 || maxHeight <= 0)
        return QSizeF(0, 0);
    const QRectF bounds = QFontMetricsF(font).boundingRect(
        QRectF(0, 0, maxWidth, maxHeight), Qt::TextWordWrap | Qt::AlignHCenter, text);
    // A single word too long to break can make the bounds wider than asked, hence the limits.
    return QSizeF(std::ceil(qMin<qreal>(bounds.width(), maxWidth)), std::ceil(qMin<qreal>(bounds.height(), maxHeight)));
}

QLabel* makeLabel(QWidget* parent, const QFont& font)
{
    auto* label = new QLabel(parent);
    // Results and toasts carry server texts: plain text only.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setStyleSheet(Theme::clearLabelSheet(Qt::white));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

HVProgressHUD::HVProgressHUD(QWidget* view)
    : QWidget(view)
    , m_labelFont(Theme::boldFont(16))
    , m_detailsLabelFont(Theme::boldFont(12))
    , m_label(makeLabel(this, m_labelFont))
    , m_detailsLabel(makeLabel(this, m_detailsLabelFont))
    , m_opacityEffect(new QGraphicsOpacityEffect(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_label->setWordWrap(true);
    m_detailsLabel->setWordWrap(true);
    m_opacityEffect->setOpacity(0);
    setGraphicsEffect(m_opacityEffect);
    if (view)
        setGeometry(view->rect());
    updateIndicators();
    updateTouches();
    // Keys are kept from the first turn on: the box shows on the next one, its call runs already.
    new KeyGuard(this, [this](const QWidget* widget) {
        return m_takesTouches && !m_hidden && KeyGuard::liesBeneath(this, widget);
    });
    raise();
    // Qt counts the widget as visible from here on, while opacity 0 keeps it unseen; showAnimated
    // only has to raise the alpha.
    QWidget::show();
}

HVProgressHUD::~HVProgressHUD() = default;

HVProgressHUD* HVProgressHUD::showHUDAddedTo(QWidget* view, bool animated)
{
    auto* hud = new HVProgressHUD(view);
    hud->showAnimated(animated);
    return hud;
}

void HVProgressHUD::showAnimated(bool animated)
{
    update();
    m_hidden = false;
    m_showStarted = Scheduler::sharedInstance()->now();
    if (animated) {
        fadeTo(1.0, {});
        return;
    }
    setAlpha(1.0);
}

void HVProgressHUD::hideAnimated(bool animated)
{
    // A fade needs a show before it. Clearing the mark also means that a second hide during the
    // fade takes the direct path below: setAlpha makes the running fade stale, so its finish is
    // not called as well.
    if (animated && m_showStarted) {
        m_showStarted.reset();
        // The target 0.02 lies above the 0.01 limit in updateTouches, so a fully shown box that
        // takes touches keeps them until finish sets the alpha to 0.
        fadeTo(0.02, [this] { finish(); });
        return;
    }
    m_showStarted.reset();
    setAlpha(0);
    finish();
}

void HVProgressHUD::hideAfterDelay(bool animated, double delay)
{
    Scheduler::sharedInstance()->after(delay, this, [this, animated] { hideAnimated(animated); });
}

void HVProgressHUD::fadeTo(double alpha, std::function<void()> done)
{
    // Each fade remembers its own number. A later fade or setAlpha raises the counter, after which
    // the older callbacks neither touch the alpha nor run done; a show during a fading hide thus
    // calls that hide off.
    const int generation = ++m_fadeGeneration;
    // Starting from the current alpha avoids a jump when a fade is turned round halfway. From 1.0
    // to 0.02, half the progress gives 0.51.
    const double from = m_alpha;
    Animation::run(
        this, fadeSeconds,
        [this, generation, from, alpha](double progress) {
            if (generation == m_fadeGeneration)
                applyAlpha(from + (alpha - from) * progress);
        },
        [this, generation, done] {
            if (generation == m_fadeGeneration && done)
                done();
        });
}

void HVProgressHUD::finish()
{
    // Set before the delegate is called, so the key guard already lets keys through by then.
    m_hidden = true;
    applyAlpha(0);
    // The delegate must not delete the box directly, since members are still read after the call;
    // deleteLater is fine.
    if (HVProgressHUDDelegate* delegate = m_delegate.get())
        delegate->hudWasHidden(this);
    if (m_removeFromSuperViewOnHide) {
        QWidget::hide();
        // Leaves the host at once, while the deletion waits for the event loop so that callers
        // still on the stack can return.
        setParent(nullptr);
        deleteLater();
    }
}

void HVProgressHUD::setAlpha(double alpha)
{
    ++m_fadeGeneration; // like the platform, a value set outright ends a running fade
    applyAlpha(alpha);
}

void HVProgressHUD::applyAlpha(double alpha)
{
    m_alpha = alpha;
    m_opacityEffect->setOpacity(alpha);
    updateTouches();
}

void HVProgressHUD::setTakesTouches(bool takes)
{
    m_takesTouches = takes;
    updateTouches();
}

// Like the platform, an almost transparent view takes no touches.
void HVProgressHUD::updateTouches()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_takesTouches || m_alpha < 0.01);
}

void HVProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    // Comes before the layout, which measures the indicator chosen here.
    updateIndicators();
    contentChanged();
}

void HVProgressHUD::setCustomView(QWidget* view)
{
    // The box owns its custom view. An old one on display is left for updateIndicators, which
    // hides it and deletes it later; one not on display is deleted here.
    if (m_customView && m_customView != view && m_customView != m_indicator)
        delete m_customView;
    m_customView = view;
    if (view) {
        view->setParent(this);
        // Stays hidden unless updateIndicators picks it, which takes CustomView mode.
        view->setVisible(false);
    }
    updateIndicators();
    contentChanged();
}

void HVProgressHUD::setLabelText(const QString& text)
{
    m_labelText = text;
    m_label->setText(text);
    contentChanged();
}

void HVProgressHUD::setDetailsLabelText(const QString& text)
{
    m_detailsLabelText = text;
    m_detailsLabel->setText(text);
    contentChanged();
}

void HVProgressHUD::setDetailsLabelFont(const QFont& font)
{
    m_detailsLabelFont = font;
    m_detailsLabel->setFont(font);
    contentChanged();
}

void HVProgressHUD::setProgress(float progress)
{
    // Kept even when no round view exists, so that one made later starts at this value.
    m_progress = progress;
    if (auto* round = qobject_cast<HVRoundProgressView*>(m_indicator.data()))
        round->setProgress(progress);
}

void HVProgressHUD::setColor(const QColor& color)
{
    // Once a colour is set, its own alpha counts and m_opacity is no longer used.
    m_color = color;
    update();
}

void HVProgressHUD::setOpacity(float opacity)
{
    m_opacity = opacity;
    update();
}

void HVProgressHUD::setYOffset(float offset)
{
    m_yOffset = offset;
    layoutSubviews();
}

void HVProgressHUD::setXMargin(float margin)
{
    m_xMargin = margin;
    layoutSubviews();
}

void HVProgressHUD::setYMargin(float margin)
{
    m_yMargin = margin;
    layoutSubviews();
}

void HVProgressHUD::contentChanged()
{
    layoutSubviews();
    update();
}

// Chooses the widget for the current mode, reusing the present one if it is of the right kind, and
// retires the one it replaces. Text mode, or CustomView mode without a view, leaves m_indicator
// null.
void HVProgressHUD::updateIndicators()
{
    QWidget* next = nullptr;
    switch (m_mode) {
    case Indeterminate:
        next = dynamic_cast<Spinner*>(m_indicator.data()) ? m_indicator.data() : new Spinner(this);
        break;
    case Determinate:
    case AnnularDeterminate: {
        auto* round = qobject_cast<HVRoundProgressView*>(m_indicator.data());
        if (!round) {
            round = new HVRoundProgressView(this);
            round->setProgressTintColor(ColorExtras::colorWithHexString(QStringLiteral("4891e4")));
            round->setBackgroundTintColor(ColorExtras::colorWithHexString(QStringLiteral("dadada")));
        }
        round->setAnnular(m_mode == AnnularDeterminate);
        round->setProgress(m_progress);
        next = round;
        break;
    }
    case CustomView:
        next = m_customView;
        break;
    default:
        break;
    }
    if (m_indicator && m_indicator != next) {
        m_indicator->setVisible(false);
        // A custom view is only hidden when the mode changes, as m_customView still refers to it
        // and a later mode may show it again.
        if (m_indicator != m_customView)
            m_indicator->deleteLater();
    }
    m_indicator = next;
    if (next) {
        // Widgets given a size explicitly, such as the spinner, keep it; others take their size
        // hint. A plain QWidget's hint is -1 by -1, which expandedTo turns into 0 by 0.
        if (!next->testAttribute(Qt::WA_Resized))
            next->resize(next->sizeHint().expandedTo(QSize(0, 0)));
        next->setAttribute(Qt::WA_TransparentForMouseEvents);
        next->setVisible(true);
    }
}

void HVProgressHUD::resizeEvent(QResizeEvent*)
{
    layoutSubviews();
}

void HVProgressHUD::layoutSubviews()
{
    // The nested pass finds the geometry equal to the host's, so the recursion stops after one
    // level.
    if (QWidget* host = parentWidget(); host && geometry() != host->rect())
        setGeometry(host->rect()); // comes back through resizeEvent
    const float W = static_cast<float>(width());
    const float H = static_cast<float>(height());
    // Two margins lie inside the box and two outside it. A host 320 wide with margins of 20 leaves
    // 240 for content, so the box is at most 280 wide.
    const float maxWidth = W - 4 * m_xMargin;

    const QSizeF indicatorSize = m_indicator ? QSizeF(m_indicator->size()) : QSizeF(0, 0);
    const float iw = static_cast<float>(indicatorSize.width());
    const float ih = static_cast<float>(indicatorSize.height());
    QSizeF labelSize = oneLineSize(m_labelFont, m_labelText);
    // A result wider than the screen allows wraps rather than losing both its ends.
    if (labelSize.width() > maxWidth)
        labelSize = wrappedSize(m_labelFont, m_labelText, maxWidth, H - 4 * m_yMargin);
    const float lw = static_cast<float>(labelSize.width());
    const float lh = static_cast<float>(labelSize.height());

    // Padding counts only between two parts that are both present. With a host height of 480, an
    // indicator of 37, a title of 20 and no details, this gives 61; the two inner margins make it
    // 101.
    float height = ih + lh + ((lh > 0 && ih > 0) ? padding : 0);
    const float remaining = H - height - padding - 4 * m_yMargin;
    const QSizeF detailSize = wrappedSize(m_detailsLabelFont, m_detailsLabelText, maxWidth, remaining);
    const float dw = static_cast<float>(detailSize.width());
    const float dh = static_cast<float>(detailSize.height());
    height += dh + ((dh > 0 && (ih > 0 || lh > 0)) ? padding : 0);
    height += 2 * m_yMargin;

    const float iw2 = qMin(iw, maxWidth);
    const float lw2 = qMin(lw, maxWidth);
    const float width = qMax(qMax(iw2, lw2), dw) + 2 * m_xMargin;

    // In the same example the box starts at round(189.5) = 190, the indicator at 210 and the title
    // at 210 + 37 + 4 = 251.
    float y = roundHalfAway((H - height) / 2) + m_yMargin + m_yOffset;
    if (m_indicator)
        m_indicator->setGeometry(qRound(m_xOffset + roundHalfAway((W - iw2) / 2)), qRound(y), qRound(iw2), qRound(ih));
    y += ih + ((lh > 0 && ih > 0) ? padding : 0);
    m_label->setGeometry(qRound(m_xOffset + roundHalfAway((W - lw2) / 2)), qRound(y), qRound(lw2), qRound(lh));
    y += lh + ((dh > 0 && (ih > 0 || lh > 0)) ? padding : 0);
    m_detailsLabel->setGeometry(qRound(m_xOffset + roundHalfAway((W - dw) / 2)), qRound(y), qRound(dw), qRound(dh));

    m_size = QSizeF(width, height);
}

QRect HVProgressHUD::boxRect() const
{
    const float W = static_cast<float>(QWidget::width());
    const float H = static_cast<float>(QWidget::height());
    const float w = static_cast<float>(m_size.width());
    const float h = static_cast<float>(m_size.height());
    // Rounds the centring before adding the offset, as layoutSubviews does, so the painted box and
    // its content move together.
    return QRect(qRound(roundHalfAway((W - w) / 2) + m_xOffset), qRound(roundHalfAway((H - h) / 2) + m_yOffset),
        qRound(w), qRound(h));
}

void HVProgressHUD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_color.value_or(QColor(0, 0, 0));
    // Without a colour of its own the box is black at m_opacity, 0.8 by default.
    if (!m_color)
        fill.setAlphaF(m_opacity);
    QPainterPath box;
    box.addRoundedRect(QRectF(boxRect()), 3, 3);
    painter.fillPath(box, fill);
}
