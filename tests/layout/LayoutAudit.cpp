#include "LayoutAudit.h"

#include "platform/ui/DrawerController.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/map/MapView.h"
#include "platform/map/PanoramaView.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScroller>
#include <QSet>
#include <QStyle>
#include <QTextDocument>

#include <cmath>
#include <optional>

namespace {

// The audit draws as the pictures are drawn, two device pixels to the point, unless the run asks for
// another ratio. Set before the test's application starts.
[[maybe_unused]] const bool drawnAtTwoPixelsToThePoint
    = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") && qputenv("QT_SCALE_FACTOR", "2");

// Rounding of glyph boxes: a text this much larger than its room still shows whole.
constexpr int kWidthSlack = 1;
constexpr int kHeightSlack = 3;
// Overlaps thinner than this are anti-aliased edges, not a covered text.
constexpr int kOverlapSlack = 2;

QRect withSlack(const QRect& r)
{
    return r.adjusted(-kWidthSlack, -kHeightSlack, kWidthSlack, kHeightSlack);
}

struct TextItem
{
    QWidget* widget = nullptr;
    QString text;       // as the widget holds it
    QString shown;      // as drawn
    QRect textRect;     // where the shown text lies, widget coordinates
    QRect room;         // where the widget lets it lie
    QColor color;
    bool elidedOnPurpose = false;
    bool barTitle = false; // a navigation bar's title: one line or it does not fit
    // How the shown text is drawn in room, to find its ink; no font for rich text.
    std::optional<QFont> font;
    int flags = 0;
    QFont drawnFont; // also for rich text, whose ink its document draws
};

bool isRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

QSize richTextSize(const QString& html, const QFont& font, std::optional<int> wrapWidth)
{
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(html);
    if (wrapWidth)
        document.setTextWidth(*wrapWidth);
    const qreal width = wrapWidth ? document.idealWidth() : document.size().width();
    return QSize(int(std::ceil(width)), int(std::ceil(document.size().height())));
}

std::optional<TextItem> labelText(QLabel* label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return std::nullopt;
    TextItem item { label, label->text(), label->text(), {}, {}, label->palette().color(label->foregroundRole()), false,
        false, {}, 0, {} };
    QFont font = label->font();
    bool wraps = label->wordWrap();
    if (auto* fitting = qobject_cast<FittingLabel*>(label)) {
        font = fitting->fittedFont();
        item.shown = fitting->shownText();
        wraps = fitting->wrapsText();
        item.elidedOnPurpose = fitting->fit() == FittingLabel::Fit::Elide;
    }
    const int margin = label->margin();
    item.room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    item.drawnFont = font;
    item.flags = int(label->alignment()) | (wraps ? Qt::TextWordWrap : 0);
    if (isRichText(label)) {
        const QSize size = richTextSize(item.shown, font, wraps ? std::optional<int>(item.room.width()) : std::nullopt);
        item.textRect = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, item.room);
        return item;
    }
    item.font = font;
    item.textRect = QFontMetrics(font).boundingRect(item.room, item.flags, item.shown);
    item.barTitle = qobject_cast<NavigationBar*>(label->parentWidget()) != nullptr;
    return item;
}

std::optional<TextItem> buttonText(QAbstractButton* button)
{
    if (button->text().isEmpty())
        return std::nullopt;
    TextItem item { button, button->text(), button->text(), {}, button->rect(), {}, false, false, {}, 0, {} };
    if (auto* image = qobject_cast<ImageButton*>(button)) {
        const ImageButton::TitleLayout layout = image->titleLayout();
        item.shown = layout.text;
        item.color = image->titleColor(image->currentState());
        item.font = item.drawnFont = layout.font;
        item.flags = Qt::AlignCenter;
        const int height = QFontMetrics(layout.font).height();
        item.textRect = QRect(layout.textRect.x(), (button->height() - height) / 2, layout.textRect.width(), height);
        return item;
    }
    item.color = button->palette().color(QPalette::ButtonText);
    item.font = item.drawnFont = button->font();
    item.flags = Qt::AlignCenter;
    const QFontMetrics metrics(button->font());
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    const QSize size(metrics.horizontalAdvance(item.text) + iconWidth, metrics.height());
    item.room = button->rect().adjusted(2, 0, -2, 0);
    item.textRect = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, size, item.room);
    return item;
}

// A field draws its text as shown (a secret one as dots), or while empty its placeholder.
std::optional<TextItem> fieldText(QLineEdit* field)
{
    const bool empty = field->text().isEmpty();
    const QString text = empty ? field->placeholderText() : field->displayText();
    if (text.isEmpty())
        return std::nullopt;
    TextItem item { field, text, text, {}, {},
        field->palette().color(empty ? QPalette::PlaceholderText : QPalette::Text), false, false, {}, 0, {} };
    // QLineEdit's own inner margin is 2 points on each side, inside the frame and the text margins.
    const int frame = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
    const QMargins margins = field->textMargins();
    item.room = field->contentsRect().adjusted(frame + margins.left() + 2, frame + margins.top(),
        -(frame + margins.right() + 2), -(frame + margins.bottom()));
    item.font = item.drawnFont = field->font();
    item.flags = int(field->alignment());
    const QFontMetrics metrics(field->font());
    // A placeholder too long for its field is drawn cut short with "…", as Qt measures it.
    if (empty)
        item.shown = metrics.elidedText(text, Qt::ElideRight, item.room.width());
    const QSize size(metrics.horizontalAdvance(item.text), metrics.height());
    item.textRect = QStyle::alignedRect(field->layoutDirection(), field->alignment(), size, item.room);
    return item;
}

std::optional<TextItem> textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return labelText(label);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return buttonText(button);
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return fieldText(field);
    return std::nullopt;
}

void addScreens(ViewController* screen, QHash<const QWidget*, QString>& views, QSet<ViewController*>& seen)
{
    if (!screen || seen.contains(screen))
        return;
    seen.insert(screen);
    if (screen->isViewLoaded())
        views.insert(screen->view(), QString::fromLatin1(screen->metaObject()->className()));
    QList<ViewController*> next = screen->findChildren<ViewController*>(Qt::FindDirectChildrenOnly)
        + screen->childViewControllers();
    next << screen->presentedViewController();
    if (auto* stack = qobject_cast<NavigationController*>(screen))
        next += stack->viewControllers();
    if (auto* drawer = qobject_cast<DrawerController*>(screen))
        next << drawer->contentViewController();
    for (ViewController* other : next)
        addScreens(other, views, seen);
}

// The views of the screens on window, each named by its screen's class.
QHash<const QWidget*, QString> screenViews(QWidget* window)
{
    QHash<const QWidget*, QString> views;
    QSet<ViewController*> seen;
    if (auto* phoneWindow = qobject_cast<Window*>(window))
        addScreens(phoneWindow->rootViewController(), views, seen);
    return views;
}

QString nameOf(const QWidget* widget)
{
    const QString name = widget->objectName();
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    return name.isEmpty() || name.startsWith(QLatin1String("qt_")) ? className : className + QLatin1Char('#') + name;
}

// Where a widget lies: the screens and the widgets of a class or name of their own it lies in, from
// the window down, then its own class; plain containers say nothing and are left out.
QString pathOf(QWidget* window, const QWidget* widget, const QHash<const QWidget*, QString>& screens)
{
    QStringList parts { nameOf(widget) };
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (screens.contains(w))
            parts.prepend(screens.value(w));
        else if (nameOf(w) != QLatin1String("QWidget"))
            parts.prepend(nameOf(w));
    }
    return parts.join(QLatin1Char('/'));
}

// A rectangle of widget in window coordinates, also where widget lies in a separate window of its
// own (a tool window, a pop-up), which the phone's screen shows where it stands on it.
QRect toWindow(QWidget* window, const QWidget* widget, const QRect& r)
{
    const QPoint topLeft = widget->window() == window ? widget->mapTo(window, r.topLeft())
                                                      : window->mapFromGlobal(widget->mapToGlobal(r.topLeft()));
    return QRect(topLeft, r.size());
}

QRect fromWindow(QWidget* window, const QWidget* widget, const QRect& r)
{
    const QPoint topLeft = widget->window() == window ? widget->mapFrom(window, r.topLeft())
                                                      : widget->mapFromGlobal(window->mapToGlobal(r.topLeft()));
    return QRect(topLeft, r.size());
}

// A widget's class and a rectangle of it in window coordinates.
QString describe(const QWidget* widget, const QRect& r)
{
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(QString::fromLatin1(widget->metaObject()->className()))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

QString describe(const TextItem& item, QWidget* window)
{
    return describe(item.widget, toWindow(window, item.widget, item.textRect));
}

// Where the glyphs of a plain line lie: its box less the spaces that lead or trail it (a title that
// leaves room for an icon of its button's own).
QRect glyphRect(const TextItem& item)
{
    if (!item.font || (item.flags & Qt::TextWordWrap))
        return item.textRect;
    const QString& text = item.shown;
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead).isSpace())
        ++lead;
    qsizetype trail = 0;
    while (trail < text.size() - lead && text.at(text.size() - 1 - trail).isSpace())
        ++trail;
    const QFontMetrics metrics(*item.font);
    return item.textRect.adjusted(
        metrics.horizontalAdvance(text.left(lead)), 0, -metrics.horizontalAdvance(text.right(trail)), 0);
}

// The lines a plain text takes in its room.
int linesOf(const TextItem& item)
{
    if (!item.font)
        return 1;
    const QFontMetrics metrics(*item.font);
    const int oneLine = metrics.boundingRect(item.room, item.flags & ~Qt::TextWordWrap, item.shown).height();
    return qMax(1, qRound(double(item.textRect.height()) / qMax(1, oneLine)));
}

bool fits(const TextItem& item)
{
    if (item.barTitle && linesOf(item) > 1)
        return false;
    if (item.shown != item.text && !(item.elidedOnPurpose && item.shown.endsWith(QChar(0x2026))))
        return false;
    const QRect& r = item.textRect;
    const QRect& room = item.room;
    return r.left() >= room.left() - kWidthSlack && r.right() <= room.right() + kWidthSlack
        && r.top() >= room.top() - kHeightSlack && r.bottom() <= room.bottom() + kHeightSlack;
}

QString misfit(const TextItem& item)
{
    if (item.shown != item.text)
        return QStringLiteral("drawn as \"%1\"").arg(item.shown);
    if (item.barTitle && linesOf(item) > 1)
        return QStringLiteral("a bar title on %1 lines").arg(linesOf(item));
    return QStringLiteral("needs %1x%2 in %3x%4")
        .arg(item.textRect.width())
        .arg(item.textRect.height())
        .arg(item.room.width())
        .arg(item.room.height());
}

QList<QWidget*> chainFrom(QWidget* window, QWidget* widget)
{
    QList<QWidget*> chain;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        chain.prepend(w);
        if (w == window)
            break;
    }
    return chain;
}

// True when a is painted after b (so over it where they meet). A separate window stands above the
// window it belongs to.
bool drawnAbove(QWidget* window, QWidget* a, QWidget* b)
{
    if (a->window() != b->window() && (a->window() == window || b->window() == window))
        return b->window() == window;
    const QList<QWidget*> chainA = chainFrom(window, a);
    const QList<QWidget*> chainB = chainFrom(window, b);
    int i = 0;
    while (i < chainA.size() && i < chainB.size() && chainA.at(i) == chainB.at(i))
        ++i;
    if (i == chainB.size())
        return true; // a lies inside b
    if (i == chainA.size())
        return false;
    const QObjectList& siblings = chainA.at(i - 1)->children();
    return siblings.indexOf(chainA.at(i)) > siblings.indexOf(chainB.at(i));
}

bool isAncestor(const QWidget* ancestor, const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// The part of widget's rectangle its ancestors let show, in window coordinates. A separate window
// is cut by the screen (the window), not by the widget it belongs to.
QRect visibleRect(QWidget* window, QWidget* widget, const QRect& local)
{
    QRect r = toWindow(window, widget, local);
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget();) {
        w = w->parentWidget();
        r &= toWindow(window, w, w->rect());
    }
    return r & window->rect();
}

// Whether what its ancestors let show of a text (window coordinates) is too little to read anything:
// narrower than one of its letters on average (a sliver of one) or lower than half a line.
bool showsNothing(const TextItem& item, const QRect& visible)
{
    const QFontMetrics metrics(item.drawnFont);
    const int letter = item.font ? metrics.horizontalAdvance(item.shown) / qMax(1, int(item.shown.size()))
                                 : metrics.averageCharWidth();
    const int width = qMin(item.textRect.width() - kWidthSlack, letter);
    const int height = qMin(item.textRect.height() - kHeightSlack, metrics.height() / 2);
    return visible.width() <= qMax(kOverlapSlack, width) || visible.height() <= qMax(kOverlapSlack, height);
}

bool isPicture(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return !label->pixmap().isNull();
    if (auto* view = qobject_cast<ImageView*>(widget))
        return !view->pixmap().isNull();
    if (auto* button = qobject_cast<ImageButton*>(widget))
        return !button->backgroundImage(button->currentState()).isNull();
    return qobject_cast<MapView*>(widget) || qobject_cast<PanoramaView*>(widget);
}

// A text drawn on a background of its widget's own (a filled label, a button's bevel or image) is
// read against that, not against the picture further below.
bool hasOwnBackground(QWidget* widget)
{
    if (widget->autoFillBackground() || widget->testAttribute(Qt::WA_StyledBackground))
        return true;
    if (auto* image = qobject_cast<ImageButton*>(widget))
        return !image->backgroundImage(image->currentState()).isNull();
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget);
}

// Whether a widget fills its whole rectangle by itself: an opaque paint, a background brush that is
// not clear, or a separate window's background.
bool fillsItself(QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_OpaquePaintEvent) || isPicture(widget))
        return true;
    if (widget->isWindow())
        return !widget->testAttribute(Qt::WA_TranslucentBackground);
    return widget->autoFillBackground() && widget->palette().brush(widget->backgroundRole()).color().alpha() > 40;
}

// The pixels a widget draws by itself (no children, no backgrounds of its parents): a clear layer or
// a style sheet's transparent background leave none. Drawn once per widget and audit.
class OwnMarks
{
public:
    const QImage& of(QWidget* widget)
    {
        auto found = m_marks.find(widget);
        if (found == m_marks.end()) {
            QImage marks(widget->size(), QImage::Format_ARGB32_Premultiplied);
            marks.fill(Qt::transparent);
            widget->render(&marks, QPoint(), QRegion(), QWidget::RenderFlags());
            found = m_marks.insert(widget, marks);
        }
        return *found;
    }

    // Whether widget leaves a mark within area, in its own coordinates.
    bool marks(QWidget* widget, const QRect& area)
    {
        const QImage& image = of(widget);
        const QRect r = area & image.rect();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                if (qAlpha(line[x]) > 40)
                    return true;
            }
        }
        return false;
    }

private:
    QHash<QWidget*, QImage> m_marks;
};

// A label or a button drawing only its text; a field paints its frame and base whatever it holds.
bool paintsOnlyText(QWidget* widget)
{
    return textOf(widget) && !qobject_cast<QLineEdit*>(widget) && !widget->testAttribute(Qt::WA_StyledBackground);
}

// What a widget paints over what lies below it, in its own coordinates; empty when it paints
// nothing of its own (a bare container, a clear layer).
QRect paintedRect(QWidget* widget, OwnMarks& marks)
{
    if (fillsItself(widget))
        return widget->rect();
    if (auto* image = qobject_cast<ImageButton*>(widget)) {
        const ImageButton::TitleLayout layout = image->titleLayout();
        return image->image(image->currentState()).isNull() && image->image().isNull()
            ? (image->text().isEmpty() ? QRect() : layout.textRect)
            : layout.imageRect | (image->text().isEmpty() ? QRect() : layout.textRect);
    }
    const std::optional<TextItem> text = textOf(widget);
    const QRect textRect = text ? text->textRect & widget->rect() : QRect();
    const bool plain = qobject_cast<QLabel*>(widget) || qobject_cast<ScrollView*>(widget)
        || widget->metaObject() == &QWidget::staticMetaObject;
    if ((plain && !widget->testAttribute(Qt::WA_StyledBackground)) || paintsOnlyText(widget))
        return textRect;
    // Drawn by its own paint or a style sheet: as far as its marks reach.
    return marks.marks(widget, widget->rect()) ? widget->rect() | textRect : textRect;
}

// Whether other leaves its own marks (not its children's) on area, in window coordinates. A
// widget filling its background covers it all; a custom-drawn one (a pattern grid, a panel, a
// clear layer) only where it draws.
bool paintsOver(QWidget* window, QWidget* other, const QRect& area, OwnMarks& marks)
{
    if (fillsItself(other) || paintsOnlyText(other))
        return true;
    if (std::optional<TextItem> text = textOf(other)) {
        const QRect textInWindow = toWindow(window, other, text->textRect);
        if (textInWindow.intersects(area))
            return true;
    }
    return marks.marks(other, fromWindow(window, other, area));
}

bool isContentOf(QWidget* scroller, QWidget* widget)
{
    auto* scroll = qobject_cast<ScrollView*>(scroller);
    return scroll && (scroll->contentView() == widget || isAncestor(scroll->contentView(), widget));
}

// Whether viewport is the view of a scroll area that the finger drags (a pager's swipe) and widget
// lies in the area's content, where a drag reaches it.
bool isAreaContentOf(QWidget* viewport, QWidget* widget)
{
    auto* area = viewport->parentWidget() ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport && QScroller::hasScroller(viewport) && area->widget()
        && (area->widget() == widget || isAncestor(area->widget(), widget));
}

// The part of a scroller's content (content coordinates) that a finger can bring into its view: all
// of it where it scrolls, only what the view shows where it cannot.
QRect reachOf(const ScrollView* scroll)
{
    if (!scroll->isScrollEnabled())
        return QRect(-scroll->contentView()->pos(), scroll->size());
    const QPoint low = scroll->minimumOffset().toPoint();
    const QPoint high = scroll->maximumOffset().toPoint();
    return QRect(low, QSize(high.x() - low.x() + scroll->width(), high.y() - low.y() + scroll->height()));
}

bool reaches(const ScrollView* scroll, const QRect& inContent)
{
    return withSlack(reachOf(scroll)).contains(inContent);
}

struct Placement
{
    bool scrolledAway = false;
    QString cutBy; // the ancestor (or the window) that cuts the text
};

QString cutterName(QWidget* window, const QWidget* w)
{
    if (w == window)
        return QStringLiteral("the window");
    return w->isWindow() ? QStringLiteral("its own window") : QString::fromLatin1(w->metaObject()->className());
}

Placement placement(QWidget* window, const TextItem& item)
{
    Placement result;
    for (QWidget* w = item.widget->parentWidget(); w; w = w->parentWidget()) {
        const QRect r(item.widget->mapTo(w, item.textRect.topLeft()), item.textRect.size());
        auto* scroll = qobject_cast<ScrollView*>(w);
        if (scroll && isContentOf(scroll, item.widget)) {
            // Content above or below the fold is reached by scrolling, where the scroller scrolls to it.
            const bool outOfView = !r.intersects(w->rect()) || r.top() < 0 || r.bottom() >= w->height();
            const bool wide = scroll->contentSize().width() > w->width() + kWidthSlack;
            const bool outSideways = r.left() < 0 || r.right() >= w->width();
            if (outOfView || (wide && outSideways)) {
                const QRect inContent(item.widget->mapTo(scroll->contentView(), item.textRect.topLeft()),
                    item.textRect.size());
                if (!reaches(scroll, inContent)) {
                    result.cutBy = cutterName(window, w) + QStringLiteral(", which cannot scroll to it");
                    return result;
                }
                result.scrolledAway = outOfView;
                if (outOfView)
                    return result;
                continue;
            }
        }
        // What a scroller holds outside its view (a pull-to-refresh header, a pager's other pages) is
        // reached by dragging; a panel parked off the window anywhere else is never seen.
        if (((scroll && scroll->isScrollEnabled()) || isAreaContentOf(w, item.widget)) && !r.intersects(w->rect())) {
            result.scrolledAway = true;
            return result;
        }
        const bool insideScrolledContent = w->parentWidget() && isContentOf(w->parentWidget(), w);
        if (!insideScrolledContent && !withSlack(w->rect()).contains(r)) {
            result.cutBy = cutterName(window, w);
            return result;
        }
        if (w->isWindow()) {
            // A separate window shows only where it stands on the phone's screen.
            const QRect onScreen = toWindow(window, item.widget, item.textRect);
            if (w != window && !withSlack(window->rect()).contains(onScreen))
                result.cutBy = cutterName(window, window);
            break;
        }
    }
    return result;
}

double luminance(QColor c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Where the text leaves ink, within r (window coordinates): opaque where a glyph's core is.
QImage inkOf(QWidget* window, const TextItem& item, const QRect& r)
{
    QImage ink(r.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    QPainter painter(&ink);
    painter.translate(toWindow(window, item.widget, QRect()).topLeft() - r.topLeft());
    if (item.font) {
        painter.setFont(*item.font);
        painter.setPen(Qt::black);
        painter.drawText(item.room, item.flags, item.shown);
        return ink;
    }
    QTextDocument document;
    document.setDefaultFont(item.drawnFont);
    document.setDocumentMargin(0);
    document.setDefaultStyleSheet(QStringLiteral("* { color: black; }"));
    document.setHtml(item.shown);
    if (item.flags & Qt::TextWordWrap)
        document.setTextWidth(item.room.width());
    painter.translate(item.textRect.topLeft());
    document.drawContents(&painter);
    return ink;
}

int inkedPixels(const QImage& ink)
{
    int inked = 0;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x)
            inked += qAlpha(ink.pixel(x, y)) >= 128 ? 1 : 0;
    }
    return inked;
}

// What each window shows, grabbed once per audit at its own pixel ratio.
class Pictures
{
public:
    // The pixels the window widget lies in shows within r (window coordinates).
    QImage at(QWidget* window, QWidget* widget, const QRect& r)
    {
        QWidget* top = widget->window();
        auto found = m_pictures.find(top);
        if (found == m_pictures.end())
            found = m_pictures.insert(top, top->grab().toImage().convertToFormat(QImage::Format_RGB32));
        const qreal ratio = found->devicePixelRatio();
        const QRect local = fromWindow(window, top, r);
        return found->copy(QRect((QPointF(local.topLeft()) * ratio).toPoint(), (QSizeF(local.size()) * ratio).toSize()));
    }

private:
    QHash<QWidget*, QImage> m_pictures;
};

// The share of a text's ink that shows in the picture as drawn, within r (window coordinates): its
// pixels that stand apart from the colour most of its box has, against the pixels its glyphs
// cover. A text in its background's colour, in a clear colour or under an opacity of 0 shows none.
double shownInkShare(QWidget* window, const TextItem& item, const QRect& r, Pictures& pictures)
{
    const int inked = inkedPixels(inkOf(window, item, r));
    if (inked < LayoutAudit::kMinimumInk)
        return 1;
    const QImage picture = pictures.at(window, item.widget, r);
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const auto apart = [background](QRgb pixel) {
        return qMax(qMax(qAbs(qRed(pixel) - qRed(background)), qAbs(qGreen(pixel) - qGreen(background))),
                   qAbs(qBlue(pixel) - qBlue(background)))
            >= LayoutAudit::kMinimumInkDifference;
    };
    int standing = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        standing += apart(it.key()) ? it.value() : 0;
    const double ratio = double(picture.width()) / qMax(1, r.width());
    return standing / (inked * ratio * ratio);
}

// The share of the text's ink that lies on background (drawn without the text) too close to the
// text's colour.
double lowContrastShare(QWidget* window, const TextItem& item)
{
    const QRect r = visibleRect(window, item.widget, item.textRect);
    if (r.isEmpty())
        return 0;
    item.widget->hide();
    const QImage behind = window->grab(r).toImage().convertToFormat(QImage::Format_RGB32).scaled(r.size());
    item.widget->show();
    const QImage ink = inkOf(window, item, r);
    int inked = 0;
    int low = 0;
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            if (qAlpha(ink.pixel(x, y)) < 128)
                continue;
            ++inked;
            if (contrast(QColor(behind.pixel(x, y)), item.color) < LayoutAudit::kMinimumContrast)
                ++low;
        }
    }
    return double(low) / qMax(1, inked);
}

} // namespace

QString LayoutFinding::name(Check check)
{
    switch (check) {
    case Check::Fits:
        return QStringLiteral("fits");
    case Check::Inside:
        return QStringLiteral("inside");
    case Check::Shown:
        return QStringLiteral("shown");
    case Check::Uncovered:
        return QStringLiteral("uncovered");
    case Check::Contrast:
        return QStringLiteral("contrast");
    case Check::Visible:
        return QStringLiteral("visible");
    case Check::Reach:
        return QStringLiteral("reach");
    }
    return {};
}

QString LayoutFinding::toString() const
{
    return QStringLiteral("%1: \"%2\" %3 in %4: %5").arg(name(check), text, widget, path, detail);
}

namespace {

// What is drawn over a rectangle of a widget's (window coordinates).
struct Cover
{
    bool veiled = false;     // under a modal layer as large as the window
    QStringList coverers;    // the widgets painted over it
    bool onPicture = false;  // a picture lies beneath it
};

Cover coverOf(QWidget* window, QWidget* widget, const QRect& area, const QList<QWidget*>& shown, OwnMarks& marks)
{
    Cover cover;
    for (QWidget* other : shown) {
        // A widget's own children are drawn over it: an icon put on a button's title covers it.
        if (other == widget || isAncestor(other, widget))
            continue;
        const QRect painted = paintedRect(other, marks);
        if (painted.isEmpty())
            continue;
        const QRect otherRect = visibleRect(window, other, painted);
        const QRect overlap = otherRect & area;
        if (overlap.width() <= kOverlapSlack || overlap.height() <= kOverlapSlack)
            continue;
        if (!drawnAbove(window, other, widget)) {
            cover.onPicture = cover.onPicture || isPicture(other);
            continue;
        }
        if (!paintsOver(window, other, overlap, marks))
            continue;
        // A layer as large as the window that draws over the text (a pop-up's shade, a busy
        // indicator's box): the text is behind a modal layer, out of the user's reach. A clear
        // layer that only holds a toast is no veil for what it leaves in sight.
        if (visibleRect(window, other, other->rect()) == window->rect()) {
            cover.veiled = true;
            return cover;
        }
        const std::optional<TextItem> otherText = textOf(other);
        cover.coverers << QStringLiteral("%1 %2").arg(QString::fromLatin1(other->metaObject()->className()),
                                                otherText ? QStringLiteral("\"%1\"").arg(otherText->text) : QString());
    }
    return cover;
}

// The widgets shown on window, those of separate windows that belong to it (and the windows) included.
QList<QWidget*> shownOn(QWidget* window)
{
    QList<QWidget*> shown;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool apart = widget->window() != window;
        if (apart ? widget->isVisible() : widget->isVisibleTo(window))
            shown.append(widget);
    }
    return shown;
}

// A scroller that cannot scroll and whose content runs past its view cuts what lies there, also rows
// a list never builds while they are out of sight.
std::optional<QString> contentCut(const ScrollView* scroll)
{
    const QRect content(QPoint(0, 0), scroll->contentSize().toSize());
    const QRect reach = reachOf(scroll);
    if (withSlack(reach).contains(content) || content.isEmpty())
        return std::nullopt;
    return QStringLiteral("its content (%1x%2) runs past what it lets show (%3x%4 at %5,%6)%7")
        .arg(content.width())
        .arg(content.height())
        .arg(reach.width())
        .arg(reach.height())
        .arg(reach.x())
        .arg(reach.y())
        .arg(scroll->isScrollEnabled() ? QString() : QStringLiteral(" and it cannot scroll"));
}

// The scrollers in sight whose content runs past what they can scroll to.
QList<LayoutFinding> reachFindings(
    QWidget* window, const QList<QWidget*>& shown, const QHash<const QWidget*, QString>& screens, OwnMarks& marks)
{
    QList<LayoutFinding> findings;
    for (QWidget* widget : shown) {
        auto* scroll = qobject_cast<ScrollView*>(widget);
        if (!scroll)
            continue;
        const std::optional<QString> cut = contentCut(scroll);
        const QRect inWindow = visibleRect(window, scroll, scroll->rect());
        if (!cut || inWindow.isEmpty())
            continue;
        QList<QWidget*> around;
        for (QWidget* other : shown) {
            if (!isAncestor(scroll, other))
                around << other;
        }
        if (coverOf(window, scroll, inWindow, around, marks).veiled)
            continue;
        findings.append(
            { LayoutFinding::Check::Reach, QString(), describe(scroll, inWindow), pathOf(window, scroll, screens), *cut });
    }
    return findings;
}

} // namespace

QList<LayoutFinding> LayoutAudit::run(QWidget* window)
{
    const QList<QWidget*> shown = shownOn(window);
    QList<LayoutFinding> findings;
    OwnMarks marks;
    Pictures pictures;
    const QHash<const QWidget*, QString> screens = screenViews(window);
    findings += reachFindings(window, shown, screens, marks);
    for (QWidget* widget : shown) {
        const std::optional<TextItem> item = textOf(widget);
        if (!item || item->textRect.isEmpty())
            continue;
        const Placement place = placement(window, *item);
        if (place.scrolledAway)
            continue;
        const QString where = describe(*item, window);
        const QString path = pathOf(window, widget, screens);
        const QRect textInWindow = visibleRect(window, widget, item->textRect);
        const Cover cover = coverOf(window, widget, visibleRect(window, widget, glyphRect(*item)), shown, marks);
        if (cover.veiled)
            continue;
        if (!fits(*item)) {
            findings.append({ LayoutFinding::Check::Fits, item->text, where, path, misfit(*item) });
        }
        const bool nothingShows = showsNothing(*item, textInWindow);
        if (!place.cutBy.isEmpty() && nothingShows)
            findings.append({ LayoutFinding::Check::Shown, item->text, where, path,
                QStringLiteral("nothing of it shows, cut away by ") + place.cutBy });
        else if (!place.cutBy.isEmpty())
            findings.append(
                { LayoutFinding::Check::Inside, item->text, where, path, QStringLiteral("cut by ") + place.cutBy });
        if (!cover.coverers.isEmpty())
            findings.append({ LayoutFinding::Check::Uncovered, item->text, where, path,
                QStringLiteral("under ") + cover.coverers.join(QStringLiteral(", ")) });
        bool unreadable = false;
        if (cover.onPicture && item->color.isValid() && !hasOwnBackground(widget)) {
            const double share = lowContrastShare(window, *item);
            unreadable = share > kMaximumLowContrastShare;
            if (unreadable)
                findings.append({ LayoutFinding::Check::Contrast, item->text, where, path,
                    QStringLiteral("%1% of its ink lies on picture within contrast %2 of the text")
                        .arg(qRound(share * 100))
                        .arg(kMinimumContrast) });
        }
        // Read from the picture: a style sheet's colour or an opacity effect is in no palette. A plain
        // button's title is looked for on all of it, as a style sheet may align it anywhere.
        if (cover.coverers.isEmpty() && !unreadable && !nothingShows) {
            const bool plainButton = qobject_cast<QAbstractButton*>(widget) && !qobject_cast<ImageButton*>(widget);
            const QRect inked = plainButton ? visibleRect(window, widget, item->room) : textInWindow;
            const double share = shownInkShare(window, *item, inked, pictures);
            if (share < kMinimumShownInk)
                findings.append({ LayoutFinding::Check::Visible, item->text, where, path,
                    QStringLiteral("drawn invisible: only %1% of its ink stands apart from its background")
                        .arg(qRound(share * 100)) });
        }
    }
    return findings;
}
