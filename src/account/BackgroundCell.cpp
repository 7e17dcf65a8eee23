/*
 * Draws one grid cell from three child labels: the picture on top, a title strip of fixed height
 * below, and a mark over the picture's lower right corner that starts hidden. The original picture
 * is kept in m_picture, and both setPicture and each resize cut a fresh copy from it, so repeated
 * resizing doesn't degrade the image.
 */
#include "account/BackgroundCell.h"

#include "platform/ui/Images.h"
#include "widgets/Theme.h"

#include <QLabel>

namespace {

constexpr int kTitleHeight = 24;
constexpr int kMarkSide = 28;
constexpr int kMarkInset = 6;

// Scales until both sides cover the target, then cuts the middle out at two pixels per point. For
// a 400 by 200 picture in a 100 by 100 frame, the scaled size stays 400 by 200, and the cut takes
// 200 by 200 from x 100. A null picture or empty size comes back unchanged.
QPixmap filling(const QPixmap& picture, const QSize& size)
{
    if (picture.isNull() || size.isEmpty())
        return picture;
    const qreal ratio = 2.0;
    const QPixmap scaled = picture.scaled(size * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap cut = scaled.copy((scaled.width() - size.width() * ratio) / 2,
        (scaled.height() - size.height() * ratio) / 2, size.width() * ratio, size.height() * ratio);
    cut.setDevicePixelRatio(ratio);
    return cut;
}

} // namespace

BackgroundCell::BackgroundCell(QWidget* parent)
    : QWidget(parent)
    , m_backgroundImage(new QLabel(this))
    , m_titleLabel(new QLabel(this))
    , m_selectImage(new QLabel(this))
{
    m_backgroundImage->setStyleSheet(QStringLiteral("border: 1px solid %1;").arg(Theme::lightGray.name()));
    Theme::setPixelSize(m_titleLabel, 13);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_selectImage->setPixmap(Images::named(QStringLiteral("背景_选中"), QSize(kMarkSide, kMarkSide)));
    m_selectImage->hide();
    layoutContent();
}

void BackgroundCell::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    m_backgroundImage->setPixmap(filling(m_picture, m_backgroundImage->size()));
}

void BackgroundCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void BackgroundCell::layoutContent()
{
    // The image label is sized first because the cut and the mark's position both read its size.
    // In a cell of 100 by 124 the image is 100 high and the mark sits at 66, 66.
    m_backgroundImage->setGeometry(0, 0, width(), qMax(0, height() - kTitleHeight));
    m_backgroundImage->setPixmap(filling(m_picture, m_backgroundImage->size()));
    m_titleLabel->setGeometry(0, height() - kTitleHeight, width(), kTitleHeight);
    m_selectImage->setGeometry(
        width() - kMarkSide - kMarkInset, m_backgroundImage->height() - kMarkSide - kMarkInset, kMarkSide, kMarkSide);
}
